#include "curves/kurven_transfer.h"

#include "base/dialogs.h"
#include "base/services.h"
#include "curves/kurven_format.h"
#include "curves/kurven_image.h"
#include "device/errors.h"
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"

#include <algorithm>
#include <array>
#include <memory>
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

// Progress over one or two ranges of a transfer: the write, then the read of
// the verification; the bar runs once from 0 to 100 over both.
device::ChunkCallback Melder(const ui::Uebertragung &t, int vorher, int gesamt) {
    return [&t, vorher, gesamt](int fertig, int) {
        t.fortschritt(static_cast<int>(static_cast<long long>(vorher + fertig) * 100 / gesamt));
    };
}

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

int KurvenSenden(const Kurvensatz &ks, int port, char adresse, bool pruefen) {
    // Refused before anything is asked or shown while another transfer runs.
    if (ui::uebertragungLaeuft()) {
        return ui::kUebertragungLaeuft;
    }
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
    std::optional<device::Abweichung> abweichung;
    {
        const ui::Uebertragung uebertragung(kTitelSenden, kTitelSenden);
        if (!uebertragung) {
            return ui::kUebertragungLaeuft;
        }
        const int n = static_cast<int>(bild.size());
        const int gesamt = pruefen ? 2 * n : n;
        r = device::SpeicherSchreibenBereich(port, adresse, 0, bild.data(), n, Melder(uebertragung, 0, gesamt));
        if (r == 0 && pruefen) {
            device::Abweichung a;
            r = device::SpeicherVergleichen(port, adresse, 0, bild.data(), n, &a, Melder(uebertragung, n, gesamt));
            if (r == device::kBereichAbweichung) {
                abweichung = a;
                r = kFehlerPruefen;
            }
        }
        if (r == device::kBereichAbgebrochen) {
            r = kFehlerSendenAbgebrochen;
        }
        // The mode bits change only once the whole image is in the box (and,
        // when asked, was read back unchanged), so a broken or cancelled
        // transfer never leaves a box that claims to hold curves because of
        // this send.
        if (r == 0) {
            r = QELVRX2_ModusSchreiben(port, adresse, 0, kModusKennlinien);
        }
        if (r == 0) {
            r = QELVRX2_ModusSchreiben(port, adresse, 1, kModusKurven);
        }
        if (r != 0) {
            device::HalbesBildSperren(port, adresse);
        }
    }
    if (abweichung) {
        device::AbweichungZeigen(r, *abweichung);
    }
    ComFehlerSetzen(r);
    return r;
}

int KurvenLesen(Kurvensatz &ks, int port, char adresse) {
    if (ui::uebertragungLaeuft()) {
        return ui::kUebertragungLaeuft;
    }
    ComFehlerSetzen(0);
    if (port == -1) {
        return kFehlerLesenKeinPort;
    }
    // One dialog from the first exchange to the last: nothing else may reach
    // the line in between, and "Abbrechen" works from the start.
    auto uebertragung = std::make_unique<ui::Uebertragung>(kTitelLesen, kTitelLesen);
    if (!*uebertragung) {
        return ui::kUebertragungLaeuft;
    }
    // A cancel leaves the curves as they were.
    auto melden = [](int r) {
        ComFehlerSetzen(r == device::kBereichAbgebrochen ? kFehlerLesenAbgebrochen : r);
        return 0;
    };
    if (const int r = ModusPruefen(port, adresse, kFehlerLesenKeinPort, kFehlerKeineKurven); r != 0) {
        if (r != kFehlerKeineKurven) {
            return r;
        }
        ComFehlerSetzen(r);
        return 0;
    }

    std::array<std::uint8_t, kKopfGroesse> kopfBytes{};
    if (const int r = BlockLesen(port, adresse, 0, kopfBytes.data(), kKopfGroesse); r != 0) {
        return melden(r);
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
    if (const int r = BlockLesen(port, adresse, kKopfGroesse, bild.data() + kKopfGroesse, ende + 1 - kKopfGroesse,
                                 Melder(*uebertragung, 0, ende + 1 - kKopfGroesse));
        r != 0) {
        return melden(r);
    }
    uebertragung.reset();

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
