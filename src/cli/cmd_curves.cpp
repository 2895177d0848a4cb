// vrx2ctl curves ...: the curve generator from the command line.
//
//   curves image FILE.vxr                     the memory image, upper-case hex, one line
//   curves send FILE.vxr [--verify]           writes the file's curves into the box;
//                                             --verify reads them back and compares
//   curves read FILE.vxr [--config FILE.vxo]  reads the box's curves into a new ".vxr"
//   curves export FILE.vxr OUT.txt            the curves as a tab-separated text file
//   curves import IN.txt OUT.vxr              a text file as a new ".vxr" (four new curves first)
//
// Messages the program would pop up (the length warning, a refusal, an
// "Importfehler") go to standard error as their text; the tool never waits
// for an answer: it sends despite unequal lengths, as a script asked it to.

#include "base/dialogs.h"
#include "base/services.h"
#include "cli/commands.h"
#include "config/konfig.h"
#include "curves/kurven_datei.h"
#include "curves/kurven_image.h"
#include "curves/kurven_text.h"
#include "curves/kurven_transfer.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kUsage = "curves image FILE.vxr | send FILE.vxr [--verify] | read FILE.vxr [--config FILE.vxo] | "
                               "export FILE.vxr OUT.txt | import IN.txt OUT.vxr";

// Prints what the window would show and answers questions with their first
// button ("Kurven senden").
class Meldungen : public ui::ConsoleDialogs {
  public:
    Meldungen() { ui::setDialogs(this); }
    ~Meldungen() override { ui::setDialogs(nullptr); }
    Meldungen(const Meldungen &) = delete;
    Meldungen &operator=(const Meldungen &) = delete;

    void message(const std::string &, const std::string &text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    int question(const std::string &, const std::string &text, const std::vector<std::string> &, int,
                 int) override {
        std::fprintf(stderr, "%s", text.c_str());
        return 1;
    }
};

// A curve file into a fresh set, as "Kurven laden" would, without the
// configuration question.
int laden(const std::string &pfad, curves::Kurvensatz &ks) {
    curves::VxrInhalt inhalt;
    if (const int r = curves::KurvenDateiLesen(pfad, inhalt); r != 0) {
        return r;
    }
    return curves::VxrUebernehmen(ks, inhalt, false);
}

int image(const cli::Args &a) {
    if (a.size() != 1) {
        return cli::usageError("curves image FILE.vxr");
    }
    curves::Kurvensatz ks;
    if (const int r = laden(a[0], ks); r != 0) {
        return cli::fehler(r);
    }
    if (const auto warnung = curves::LaengenWarnung(ks)) {
        std::fprintf(stderr, "%s", warnung->c_str());
    }
    std::vector<std::uint8_t> bild;
    if (!curves::KurvenBildBauen(ks, bild)) {
        return cli::refuse(curves::kTextKeinPlatz);
    }
    std::cout << cli::hexString(bild.data(), bild.size()) << "\n";
    return std::cout.flush() ? cli::kExitOk : cli::kExitFehler;
}

int send(const cli::Options &o, const cli::Args &a) {
    const bool pruefen = a.size() == 2 && a[1] == "--verify";
    if (a.size() != 1 && !pruefen) {
        return cli::usageError("curves send FILE.vxr [--verify]");
    }
    curves::Kurvensatz ks;
    if (const int r = laden(a[0], ks); r != 0) {
        return cli::fehler(r);
    }
    cli::OpenPort port(o);
    if (port.code()) {
        return cli::fehler(port.code());
    }
    const int r = curves::KurvenSenden(ks, port.port(), o.address, pruefen);
    if (r < 0) {
        return cli::fehler(r);
    }
    // kSendenZuGross: the refusal is already on standard error.
    return r == 0 ? cli::kExitOk : cli::kExitFehler;
}

int read(const cli::Options &o, const cli::Args &a) {
    std::string ziel;
    std::string konfigPfad;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--config" && i + 1 < a.size() && konfigPfad.empty()) {
            konfigPfad = a[++i];
        } else if (ziel.empty() && a[i].rfind("--", 0) != 0) {
            ziel = a[i];
        } else {
            return cli::usageError("curves read FILE.vxr [--config FILE.vxo]");
        }
    }
    if (ziel.empty()) {
        return cli::usageError("curves read FILE.vxr [--config FILE.vxo]");
    }
    // The configuration is checked before the box is asked, so a wrong name
    // costs no transfer.
    config::Konfig konfig;
    config::KonfigStandardwerteSetzen(konfig);
    if (!konfigPfad.empty()) {
        if (const int r = config::KonfigDateiLesen(konfigPfad, konfig); r != 0) {
            return cli::fehler(r);
        }
    }
    curves::Kurvensatz ks;
    {
        cli::OpenPort port(o);
        if (port.code()) {
            return cli::fehler(port.code());
        }
        if (const int r = curves::KurvenLesen(ks, port.port(), o.address); r != 0) {
            return cli::fehler(r);
        }
    }
    // What the window shows in its error display is a failure here, and no
    // file is written: the tool has no earlier curves to keep.
    if (const int r = shell::letzterComFehler(); r != 0) {
        return cli::fehler(r);
    }
    if (const int r = curves::KurvenDateiSchreiben(ziel, ks, konfig); r != 0) {
        return cli::fehler(r);
    }
    return cli::kExitOk;
}

int exportieren(const cli::Args &a) {
    if (a.size() != 2) {
        return cli::usageError("curves export FILE.vxr OUT.txt");
    }
    curves::Kurvensatz ks;
    if (const int r = laden(a[0], ks); r != 0) {
        return cli::fehler(r);
    }
    if (const int r = curves::KurvenTextSchreiben(a[1], ks); r != 0) {
        return cli::fehler(r);
    }
    return cli::kExitOk;
}

int importieren(const cli::Args &a) {
    if (a.size() != 2) {
        return cli::usageError("curves import IN.txt OUT.vxr");
    }
    curves::Kurvensatz ks;
    if (const int r = curves::KurvenTextLesen(a[0], ks); r != 0) {
        return cli::fehler(r);
    }
    // A new set carries the default configuration, as a fresh program has it.
    config::Konfig konfig;
    config::KonfigStandardwerteSetzen(konfig);
    if (const int r = curves::KurvenDateiSchreiben(a[1], ks, konfig); r != 0) {
        return cli::fehler(r);
    }
    return cli::kExitOk;
}

const cli::Command kCurves("curves", kUsage, [](const cli::Options &o, const cli::Args &args) {
    if (args.empty()) {
        return cli::usageError(kUsage);
    }
    Meldungen meldungen;
    const cli::Args rest(args.begin() + 1, args.end());
    const std::string &was = args[0];
    if (was == "image") {
        return image(rest);
    }
    if (was == "send") {
        return send(o, rest);
    }
    if (was == "read") {
        return read(o, rest);
    }
    if (was == "export") {
        return exportieren(rest);
    }
    if (was == "import") {
        return importieren(rest);
    }
    return cli::usageError(kUsage);
});

} // namespace
