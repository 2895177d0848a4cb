#include "curves/kurven_transfer.h"

#include "curves/kurven_format.h"
#include "curves/kurven_image.h"
#include "device/errors.h"
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"
#include "shell/services.h"
#include "ui/dialogs.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace curves {

namespace {

// 0 when the box at the port holds curves; else the caller's code for no
// open port or for a box without curves, or the driver's code.
int ModusPruefen(int port, char adresse, int codeKeinPort, int codeKeineKurven) {
    if (port == -1) {
        return codeKeinPort;
    }
    int modus = 0;
    if (const int r = QELVRX2_ModusLesen(port, adresse, &modus); r != 0) {
        return r;
    }
    const bool kurven = (modus & kModusKurven) != 0 && (modus & kModusKennlinien) == 0;
    return kurven ? 0 : codeKeineKurven;
}

// The progress dialog must close on every path, also when a block fails.
class Fortschritt {
  public:
    explicit Fortschritt(const char *titel) { ui::dialogs().progressOpen(titel, titel); }
    ~Fortschritt() { ui::dialogs().progressClose(); }
    Fortschritt(const Fortschritt &) = delete;
    Fortschritt &operator=(const Fortschritt &) = delete;
    device::ChunkCallback melder() const {
        return [](int fertig, int gesamt) { ui::dialogs().progressUpdate(fertig * 100 / gesamt); };
    }
};

// A block read from the curve memory; checks the mode again first, as the
// box may have been rewritten by someone else between the two reads.
int BlockLesen(int port, char adresse, int start, std::uint8_t *ziel, int anzahl,
               const device::ChunkCallback &melder = {}) {
    if (const int r = ModusPruefen(port, adresse, kFehlerLesenKeinPortBlock, kFehlerKeineKurvenBlock);
        r != 0) {
        return r;
    }
    return device::SpeicherLesenBereich(port, adresse, start, ziel, anzahl, melder);
}

} // namespace

std::optional<std::string> LaengenWarnung(const Kurvensatz &ks) {
    std::string liste;
    bool erste = true;
    bool ungleich = false;
    long long dauerErste = 0;
    for (int i = 0; i < kAnzahlKurven; ++i) {
        const Kurve &k = ks.kurven[static_cast<std::size_t>(i)];
        if (k.punkte.size() <= 1) {
            continue;
        }
        const double dauer = Kurvendauer(k);
        const auto ms = static_cast<long long>(dauer);
        if (erste) {
            dauerErste = ms;
            erste = false;
        } else if (ms != dauerErste) {
            ungleich = true;
        }
        liste += "Kurve " + std::to_string(i + 1) + ": " + Fest(dauer / 1000.0, 3) + " sek\n";
    }
    if (!ungleich) {
        return std::nullopt;
    }
    return "Kurven sind nicht gleich lang, und laufen daher nicht synchron.\n\n" + liste;
}

int KurvenSenden(const Kurvensatz &ks, int port, char adresse) {
    if (const auto warnung = LaengenWarnung(ks)) {
        if (ui::dialogs().question("Warnung", *warnung, {"Kurven senden", "zurück"}, 1, 2) != 1) {
            return kSendenAbgebrochen;
        }
    }
    std::vector<std::uint8_t> bild;
    if (!KurvenBildBauen(ks, bild)) {
        ui::dialogs().message("Fehler", kTextKeinPlatz);
        return kSendenZuGross;
    }
    ComFehlerSetzen(0);
    if (port == -1) {
        ComFehlerSetzen(kFehlerSendenKeinPort);
        return kFehlerSendenKeinPort;
    }
    int r = 0;
    {
        const Fortschritt fortschritt(kTitelSenden);
        r = device::SpeicherSchreibenBereich(port, adresse, 0, bild.data(), static_cast<int>(bild.size()),
                                             fortschritt.melder());
        // The mode bits change only once the whole image is in the box, so a
        // broken transfer never leaves a box that claims to hold curves
        // because of this send.
        if (r == 0) {
            r = QELVRX2_ModusSchreiben(port, adresse, 0, kModusKennlinien);
        }
        if (r == 0) {
            r = QELVRX2_ModusSchreiben(port, adresse, 1, kModusKurven);
        }
    }
    ComFehlerSetzen(r);
    return r;
}

int KurvenLesen(Kurvensatz &ks, int port, char adresse) {
    ComFehlerSetzen(0);
    if (const int r = ModusPruefen(port, adresse, kFehlerLesenKeinPort, kFehlerKeineKurven); r != 0) {
        if (r != kFehlerKeineKurven) {
            return r;
        }
        ComFehlerSetzen(r);
        return 0;
    }

    std::array<std::uint8_t, kKopfGroesse> kopfBytes{};
    if (const int r = BlockLesen(port, adresse, 0, kopfBytes.data(), kKopfGroesse); r != 0) {
        ComFehlerSetzen(r);
        return 0;
    }
    const Bildkopf kopf = BildkopfLesen(kopfBytes);
    const int ende = kopf.ende[3];
    // An end address outside the memory would have us read past the box's
    // 32 KiB; such a header is refused before any further traffic.
    if (ende < kKopfGroesse || ende + 1 > kSpeicherGroesse) {
        ComFehlerSetzen(BildAdressenPruefen(kopf));
        return 0;
    }

    std::vector<std::uint8_t> bild;
    try {
        bild.resize(static_cast<std::size_t>(ende) + 1);
    } catch (const std::bad_alloc &) {
        return kFehlerLesepufferBild;
    }
    std::copy(kopfBytes.begin(), kopfBytes.end(), bild.begin());
    {
        const Fortschritt fortschritt(kTitelLesen);
        if (const int r = BlockLesen(port, adresse, kKopfGroesse, bild.data() + kKopfGroesse,
                                     ende + 1 - kKopfGroesse, fortschritt.melder());
            r != 0) {
            ComFehlerSetzen(r);
            return 0;
        }
    }

    bool geaendert = false;
    const int r = KurvenBildAnwenden(bild, ks, &geaendert);
    if (geaendert) {
        ks.dateipfad.clear();
    }
    if (QEL_Fehlerklasse(r) == -600) {
        return r;
    }
    if (r != 0) {
        ComFehlerSetzen(r);
    }
    return 0;
}

} // namespace curves
