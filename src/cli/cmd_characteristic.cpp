// vrx2ctl characteristic ...: the characteristic controller from the command
// line.
//
//   characteristic image FILE.vxe          the slot image, upper-case hex, one line
//   characteristic send FILE.vxe --slot N [--verify]
//                                          writes the file's characteristic into slot N;
//                                          --verify reads it back and compares
//   characteristic read --slot N FILE.vxe  reads slot N into a new ".vxe" file
//   characteristic select N                sets the select voltage (output 4) to slot N
//   characteristic export FILE.vxe OUT.txt the points as a tab-separated text file
//   characteristic import IN.txt OUT.vxe   a text file as a new ".vxe" file
//
// A ".vxe" file carries its configuration; image and send convert with it,
// as the program does after taking that configuration over.

#include "base/services.h"
#include "characteristic/kennlinie_datei.h"
#include "characteristic/kennlinie_transfer.h"
#include "cli/commands.h"
#include "config/konfig.h"

#include <iostream>

namespace {

constexpr const char *kUsage = "characteristic image FILE.vxe | send FILE.vxe --slot N [--verify] | "
                               "read --slot N FILE.vxe | select N | export FILE.vxe OUT.txt | import IN.txt OUT.vxe";

// The words after the subcommand: positional arguments, "--slot N" and
// "--verify".
struct Worte {
    std::vector<std::string> positional;
    int slot = 0; // 0: not given
    bool pruefen = false;
    bool ok = true;
};

Worte zerlegen(const cli::Args &args) {
    Worte w;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--verify") {
            w.ok = w.ok && !w.pruefen;
            w.pruefen = true;
        } else if (args[i] == "--slot") {
            const auto n = i + 1 < args.size() ? cli::parseNumber(args[i + 1]) : std::nullopt;
            if (!n || *n < 1 || *n > kennlinie::kSlots || w.slot != 0)
                w.ok = false;
            else
                w.slot = int(*n);
            ++i;
        } else {
            w.positional.push_back(args[i]);
        }
    }
    return w;
}

// Loads a ".vxe" file and makes its configuration the one conversions use.
int laden(const std::string &path, kennlinie::Kennlinie &k, kennlinie::Felder &f) {
    kennlinie::VxeInhalt inhalt;
    if (int r = kennlinie::VxeLesen(path, inhalt); r != 0)
        return r;
    gKonfig = inhalt.konfig;
    k = kennlinie::KennlinieErzeugen();
    kennlinie::VxeUebernehmen(k, f, inhalt);
    return 0;
}

int image(const Worte &w) {
    if (w.positional.size() != 1 || w.pruefen || w.slot != 0)
        return cli::usageError("characteristic image FILE.vxe");
    kennlinie::Kennlinie k;
    kennlinie::Felder f;
    if (int r = laden(w.positional[0], k, f); r != 0)
        return cli::fehler(r);
    std::vector<std::uint8_t> bild;
    if (int r = kennlinie::SlotBildErzeugen(k.points, f.ausgang2, f.zeitkonstante, bild); r != 0)
        return cli::fehler(r);
    std::cout << cli::hexString(bild.data(), bild.size()) << "\n";
    return std::cout.flush() ? cli::kExitOk : cli::kExitFehler;
}

int send(const cli::Options &o, const Worte &w) {
    if (w.positional.size() != 1 || w.slot == 0)
        return cli::usageError("characteristic send FILE.vxe --slot N [--verify]");
    kennlinie::Kennlinie k;
    kennlinie::Felder f;
    if (int r = laden(w.positional[0], k, f); r != 0)
        return cli::fehler(r);
    f.kurveNr = w.slot;
    cli::OpenPort port(o);
    if (port.code())
        return cli::fehler(port.code());
    if (int r = kennlinie::KennlinieSenden(k, f, port.port(), o.address, w.pruefen); r != 0)
        return cli::fehler(r);
    if (int r = shell::letzterComFehler(); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int read(const cli::Options &o, const Worte &w) {
    if (w.positional.size() != 1 || w.pruefen || w.slot == 0)
        return cli::usageError("characteristic read --slot N FILE.vxe");
    kennlinie::Kennlinie k = kennlinie::KennlinieErzeugen();
    kennlinie::Felder f;
    f.kurveNr = w.slot;
    int punkteFehler = 0;
    {
        cli::OpenPort port(o);
        if (port.code())
            return cli::fehler(port.code());
        if (int r = kennlinie::KennlinieLesen(k, f, port.port(), o.address, &punkteFehler); r != 0)
            return cli::fehler(r);
    }
    // Unlike the window, which keeps what it had, the tool has nothing to keep:
    // any problem of the slot is a failure and no file is written.
    if (int r = shell::letzterComFehler(); r != 0)
        return cli::fehler(r);
    if (punkteFehler != 0)
        return cli::kExitFehler; // already shown as "Fehler #..."
    if (int r = kennlinie::VxeSchreiben(w.positional[0], k, f, gKonfig); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int select(const cli::Options &o, const Worte &w) {
    const auto n = w.positional.size() == 1 ? cli::parseNumber(w.positional[0]) : std::nullopt;
    if (!n || *n < 1 || *n > kennlinie::kSlots || w.pruefen || w.slot != 0)
        return cli::usageError("characteristic select N");
    cli::OpenPort port(o);
    if (port.code())
        return cli::fehler(port.code());
    if (int r = kennlinie::Ausgang4Setzen(port.port(), o.address, int(*n)); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int exportieren(const Worte &w) {
    if (w.positional.size() != 2 || w.pruefen || w.slot != 0)
        return cli::usageError("characteristic export FILE.vxe OUT.txt");
    kennlinie::Kennlinie k;
    kennlinie::Felder f;
    if (int r = laden(w.positional[0], k, f); r != 0)
        return cli::fehler(r);
    if (int r = kennlinie::ExportDateiSchreiben(w.positional[1], k.points); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int importieren(const Worte &w) {
    if (w.positional.size() != 2 || w.pruefen || w.slot != 0)
        return cli::usageError("characteristic import IN.txt OUT.vxe");
    kennlinie::Kennlinie k = kennlinie::KennlinieErzeugen();
    kennlinie::ImportFehler fehler;
    if (int r = kennlinie::ImportDateiLesen(w.positional[0], k.points, fehler); r != 0) {
        if (!fehler.meldung.empty())
            std::cerr << "Importfehler: " << fehler.meldung << "\n";
        return cli::fehler(r);
    }
    // The fields of a new characteristic ("Neu"), the current configuration.
    kennlinie::Felder f;
    f.ausgang2 = config::EingangRohZuSkala(1, 0.0);
    f.zeitkonstante = 0.0;
    if (int r = kennlinie::VxeSchreiben(w.positional[1], k, f, gKonfig); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int characteristicCommand(const cli::Options &o, const cli::Args &args) {
    if (args.empty())
        return cli::usageError(kUsage);
    const Worte w = zerlegen(args);
    if (!w.ok)
        return cli::usageError(kUsage);
    const std::string &sub = args[0];
    if (sub == "image")
        return image(w);
    if (sub == "send")
        return send(o, w);
    if (sub == "read")
        return read(o, w);
    if (sub == "select")
        return select(o, w);
    if (sub == "export")
        return exportieren(w);
    if (sub == "import")
        return importieren(w);
    return cli::usageError(kUsage);
}

const cli::Command kCharacteristic("characteristic", kUsage, characteristicCommand);

} // namespace
