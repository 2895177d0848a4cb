/*
 * Converts between a Kurvensatz and the byte image of the box memory. KurvenBildBauen lays down a
 * zeroed header, appends each curve's records through KurveKodieren, fills in the header fields
 * and writes the checksum last. KurvenBildAnwenden goes the other way: it checks the length, the
 * checksum and the end addresses, then decodes curve 1 to 4 in order with KurveDekodieren. Both
 * directions share the big-endian 16-bit helpers and the header offsets 0, 2, 10 and 18.
 */
#include "curves/kurven_image.h"

#include <algorithm>
#include <new>

namespace curves {

namespace {

// Appends the low 16 bits of v, high byte first.
void PutU16(std::vector<std::uint8_t> &b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void SetU16(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

} // namespace

// A point of length 1 either opens a run (5 bytes: y, a continuation counter, base with the run
// bit) or continues one (2 bytes of y); any other point is a 5-byte record. Example: (y 100,
// length 1, base 3), (200, 1, 3), (300, 5, 3) give 00 64 00 00 23, then 00 C8 with the counter
// raised to 1, then 01 2C 00 05 03: 12 bytes.
bool KurveKodieren(const Punkte &punkte, std::vector<std::uint8_t> &bild, std::size_t grenze) {
    std::size_t laufStart = 0; // offset of the open run's start record
    int lauf = 0;              // points in the open run, 0 = none open
    int basis = 0;
    for (const Kurvenpunkt &p : punkte) {
        const bool einheit = p.laenge == 1;
        // A run continues only while one is open, holds fewer than kLaufMax points and keeps the
        // time base; a base change or a full run starts a new run.
        const bool fortsetzung = einheit && lauf > 0 && lauf < kLaufMax && p.zeitbasis == basis;
        const std::size_t groesse = fortsetzung ? 2 : 5;
        // The size is checked before anything is written, so a refused record leaves no partial
        // bytes.
        if (bild.size() + groesse > grenze) {
            return false;
        }
        if (fortsetzung) {
            PutU16(bild, static_cast<std::uint32_t>(p.y));
            // The run start counts its further points; 16-bit increment.
            SetU16(bild, laufStart + 2, (GetU16(bild, laufStart + 2) + 1u) & 0xFFFF);
            ++lauf;
        } else if (einheit) {
            laufStart = bild.size();
            PutU16(bild, static_cast<std::uint32_t>(p.y));
            PutU16(bild, 0);
            bild.push_back(static_cast<std::uint8_t>((p.zeitbasis & 0x1F) | kLaufKennung));
            basis = p.zeitbasis;
            lauf = 1;
        } else {
            PutU16(bild, static_cast<std::uint32_t>(p.y));
            PutU16(bild, static_cast<std::uint32_t>(p.laenge));
            bild.push_back(static_cast<std::uint8_t>(p.zeitbasis & 0x1F));
            lauf = 0;
        }
    }
    return true;
}

// Starts at 1 and adds every byte from offset 2, skipping the checksum's own two bytes; a span of
// two bytes or fewer gives 1.
std::uint16_t BildChecksumme(std::span<const std::uint8_t> bild) {
    std::uint32_t summe = 1;
    for (std::size_t i = 2; i < bild.size(); ++i) {
        summe += bild[i];
    }
    return static_cast<std::uint16_t>(summe & 0xFFFF);
}

bool KurvenBildBauen(const Kurvensatz &ks, std::vector<std::uint8_t> &bild) {
    bild.assign(kKopfGroesse, 0);
    for (int i = 0; i < kAnzahlKurven; ++i) {
        const Kurve &k = ks.kurven[static_cast<std::size_t>(i)];
        if (!KurveKodieren(k.punkte, bild)) {
            bild.clear();
            return false;
        }
        // Stores the offset of the curve's last byte; the next curve's records start right after
        // it.
        SetU16(bild, 2 + 2 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(bild.size() - 1));
    }
    for (int i = 0; i < kAnzahlKurven; ++i) {
        const Kurve &k = ks.kurven[static_cast<std::size_t>(i)];
        // The box keeps 16-bit counts: larger values are cut, as the box
        // has always received them.
        SetU16(bild, 10 + 2 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(k.zyklen) & 0xFFFF);
        SetU16(bild, 18 + 2 * static_cast<std::size_t>(i),
               static_cast<std::uint32_t>(k.ruhezustand) & 0xFFFF);
    }
    // Written last because the sum covers the header fields from offset 2 as well as all records.
    SetU16(bild, 0, BildChecksumme(bild));
    return true;
}

Bildkopf BildkopfLesen(std::span<const std::uint8_t, kKopfGroesse> kopf) {
    Bildkopf h;
    h.checksumme = GetU16(kopf, 0);
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        h.ende[i] = GetU16(kopf, 2 + 2 * i);
        h.zyklen[i] = GetU16(kopf, 10 + 2 * i);
        h.ruhezustand[i] = GetU16(kopf, 18 + 2 * i);
    }
    return h;
}

// Each curve must start right after the previous end. Example: ends 40, 50, 50, 60 fail at curve
// 3, which would start at 51 but end at 50.
int BildAdressenPruefen(const Bildkopf &kopf) {
    int start = kKopfGroesse;
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        const int ende = kopf.ende[i];
        if (start < kKopfGroesse || ende < start) {
            return kFehlerBildAdressen;
        }
        if (ende + 1 > kSpeicherGroesse) {
            return kFehlerBildGrenze;
        }
        start = ende + 1;
    }
    return 0;
}

// Builds into a local vector and moves it into punkte only on success, so every error code leaves
// the caller's points unchanged.
int KurveDekodieren(std::span<const std::uint8_t> bild, int start, int ende, Punkte &punkte) {
    Punkte neu;
    int pos = start;
    int fehlerSpeicher = kFehlerBildSpeicherSatz;
    try {
        while (pos <= ende) {
            if (ende - pos + 1 < 5) {
                return kFehlerBildSatzKurz;
            }
            const auto p = static_cast<std::size_t>(pos);
            const int y = GetU16(bild, p);
            const int wert2 = GetU16(bild, p + 2);
            const int art = bild[p + 4];
            const int basis = art & 0x1F;
            if (!ZeitbasisGueltig(basis)) {
                return kFehlerBildZeitbasis;
            }
            // The top three bits may only be the run marker; a byte below 32 is a plain record.
            if (art >= 32 && (art & 0xE0) != kLaufKennung) {
                return kFehlerBildKennung;
            }
            pos += 5;
            const bool istLauf = (art & kLaufKennung) != 0;
            // In a run start the second field counts continuations, and the point's length is
            // fixed at 1.
            const int laenge = istLauf ? 1 : wert2;
            if (y > kYMax || laenge < 1) {
                return kFehlerBildPunkt;
            }
            neu.push_back(Kurvenpunkt{y, laenge, static_cast<std::uint8_t>(basis)});
            // While continuations are read, an allocation failure reports the run code instead of
            // the record code.
            fehlerSpeicher = kFehlerBildSpeicherLauf;
            if (istLauf) {
                for (int n = 0; n < wert2; ++n) {
                    if (ende - pos + 1 < 2) {
                        return kFehlerBildFortsetzung;
                    }
                    const int yf = GetU16(bild, static_cast<std::size_t>(pos));
                    if (yf > kYMax) {
                        return kFehlerBildPunkt;
                    }
                    neu.push_back(Kurvenpunkt{yf, 1, static_cast<std::uint8_t>(basis)});
                    pos += 2;
                }
            }
            fehlerSpeicher = kFehlerBildSpeicherSatz;
        }
    } catch (const std::bad_alloc &) {
        return fehlerSpeicher;
    }
    punkte = std::move(neu);
    return 0;
}

int KurvenBildAnwenden(std::span<const std::uint8_t> bild, Kurvensatz &ks, bool *geaendert) {
    if (geaendert) {
        *geaendert = false;
    }
    if (bild.size() < static_cast<std::size_t>(kKopfGroesse)) {
        return kFehlerBildGrenze;
    }
    const Bildkopf kopf = BildkopfLesen(bild.first<kKopfGroesse>());
    // One past curve 4's last byte, which is the image's whole length.
    const std::size_t laenge = static_cast<std::size_t>(kopf.ende[3]) + 1;
    if (laenge > bild.size()) {
        return kFehlerBildGrenze;
    }
    // The checksum covers offsets 2..end of curve 4; an end below 2 leaves
    // nothing to add, which the address check refuses next anyway.
    const std::span<const std::uint8_t> inhalt = bild.first(std::max<std::size_t>(laenge, 2));
    if (BildChecksumme(inhalt) != kopf.checksumme) {
        return kFehlerBildChecksumme;
    }
    if (const int r = BildAdressenPruefen(kopf); r != 0) {
        return r;
    }
    int start = kKopfGroesse;
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        Punkte punkte;
        // Decoding uses the span cut to that length; the address check already made every curve
        // end at or before curve 4's end.
        if (const int r = KurveDekodieren(inhalt, start, kopf.ende[i], punkte); r != 0) {
            return r;
        }
        Kurve &k = ks.kurven[i];
        k.punkte = std::move(punkte);
        k.zyklen = kopf.zyklen[i];
        k.ruhezustand = kopf.ruhezustand[i];
        if (geaendert) {
            *geaendert = true;
        }
        start = kopf.ende[i] + 1;
    }
    return 0;
}

} // namespace curves
