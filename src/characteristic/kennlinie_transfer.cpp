#include "characteristic/kennlinie_transfer.h"

#include "base/dialogs.h"
#include "base/services.h"
#include "config/konfig.h"
#include "device/errors.h"
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace kennlinie {

namespace {

constexpr int kLeseBlock = 64;

void be16(std::vector<std::uint8_t> &b, std::size_t at, unsigned v) {
    b[at] = std::uint8_t((v >> 8) & 0xFF);
    b[at + 1] = std::uint8_t(v & 0xFF);
}

unsigned be16(std::span<const std::uint8_t> b, std::size_t at) { return (unsigned(b[at]) << 8) | b[at + 1]; }

// A double that is to become an integer code: NaN (a degenerate scaling)
// must not reach the conversion.
double endlichOder(double v, double ersatz) { return std::isfinite(v) ? v : ersatz; }

// Both mode changes that mark the memory as holding characteristics.
int modusKennlinien(int port, char address) {
    if (int r = QELVRX2_ModusSchreiben(port, address, 0, kModusKurven); r != 0)
        return r;
    return QELVRX2_ModusSchreiben(port, address, 1, kModusKennlinien);
}

// The read routine: checks the mode again, then reads `count` bytes from
// `start` in chunks of 64 (the points of a slot start at slot + 32, so these
// chunks are not aligned to the box's 64-byte pages).
int slotLesen(int port, char address, int start, std::uint8_t *data, int count,
              const ui::Uebertragung *fortschritt) {
    if (port == -1)
        return kFehlerPortLesen;
    int modus = 0;
    if (int r = QELVRX2_ModusLesen(port, address, &modus); r != 0)
        return r;
    if (!HaeltKennlinien(modus))
        return kFehlerKeineKennlinienLesen;
    for (int done = 0; done < count;) {
        const int n = std::min(kLeseBlock, count - done);
        if (int r = QELVRX2_SpeicherLesen(port, address, kSpeichertyp, start + done, n, data + done); r != 0)
            return r;
        done += n;
        if (fortschritt)
            fortschritt->fortschritt(int(std::int64_t(done) * 100 / count));
        if (ui::uebertragungAbgebrochen())
            return device::kBereichAbgebrochen;
    }
    return 0;
}

// The bar runs once from 0 to 100 over every range of a write: the ten empty
// slots of a preparation, the slot itself and its verification.
device::ChunkCallback melder(const ui::Uebertragung &t, const int &vorher, int gesamt) {
    return [&t, &vorher, gesamt](int done, int) {
        t.fortschritt(int(std::int64_t(vorher + done) * 100 / gesamt));
    };
}

// A slot write that did not finish (cancelled, failed, or read back
// differently) leaves the slot half new, half old, where the select input
// could pick it. The slot gets the empty characteristic instead, so the other
// nine slots stay usable and the next write needs no preparation that would
// empty them; only if that fails too are the mode bits cleared. The code that
// ended the write is the one reported.
int slotVerwerfen(int r, int slot, int port, char address) {
    const auto leer = LeeresSlotBild();
    if (QELVRX2_SpeicherSchreiben(port, address, kSpeichertyp, SlotAdresse(slot), int(leer.size()), leer.data()) != 0)
        device::HalbesBildSperren(port, address);
    return r;
}

// Everything of "zur VRX-2 schreiben" that talks to the box; the first
// failing driver call ends it.
int sendenAnBox(const std::vector<std::uint8_t> &bild, int slot, int port, char address, bool pruefen,
                device::Abweichung *abweichung) {
    if (port == -1)
        return kFehlerPortSchreiben;
    // One dialog from the first exchange to the last, the preparation
    // included: nothing else may reach the line in between.
    const ui::Uebertragung t("Daten senden", "Daten senden");
    if (!t)
        return ui::kUebertragungLaeuft;
    int modus = 0;
    if (int r = QELVRX2_ModusLesen(port, address, &modus); r != 0)
        return r;
    const auto leer = LeeresSlotBild();
    const bool vorbereiten = !HaeltKennlinien(modus);
    const int n = int(bild.size());
    const int gesamt = (vorbereiten ? kSlots * int(leer.size()) : 0) + (pruefen ? 2 * n : n);
    int vorher = 0;
    if (vorbereiten) {
        // The memory held curves (or nothing): every slot gets an empty
        // characteristic so the box never plays curve bytes as points. A
        // preparation that stops part-way leaves curve bytes in the later
        // slots (and a broken curve image): neither mode bit may stay set.
        for (int s = 1; s <= kSlots; ++s) {
            int r = device::SpeicherSchreibenBereich(port, address, SlotAdresse(s), leer.data(), int(leer.size()),
                                                     melder(t, vorher, gesamt));
            if (r == 0)
                r = modusKennlinien(port, address);
            if (r != 0) {
                device::HalbesBildSperren(port, address);
                return r;
            }
            vorher += int(leer.size());
        }
    }
    if (int r = device::SpeicherSchreibenBereich(port, address, SlotAdresse(slot), bild.data(), n,
                                                 melder(t, vorher, gesamt));
        r != 0)
        return slotVerwerfen(r, slot, port, address);
    vorher += n;
    if (pruefen) {
        device::Abweichung a;
        if (int r = device::SpeicherVergleichen(port, address, SlotAdresse(slot), bild.data(), n, &a,
                                                melder(t, vorher, gesamt));
            r != 0) {
            if (r == device::kBereichAbweichung && abweichung)
                *abweichung = a;
            return slotVerwerfen(r, slot, port, address);
        }
    }
    return modusKennlinien(port, address);
}

int lesenVonBox(Kennlinie &k, Felder &f, int port, char address, int *punkteFehler) {
    if (f.kurveNr < 1 || f.kurveNr > kSlots)
        return kFehlerSlotLesen;
    ComFehlerSetzen(0);
    if (port == -1)
        return kFehlerPortSchreiben; // the mode check is the same as when writing
    // Closed before the points are decoded, so that what decoding shows is
    // not hidden behind the dialog.
    auto t = std::make_unique<ui::Uebertragung>("Daten lesen", "Daten lesen");
    if (!*t)
        return ui::kUebertragungLaeuft;
    int modus = 0;
    if (int r = QELVRX2_ModusLesen(port, address, &modus); r != 0)
        return r;
    if (!HaeltKennlinien(modus)) {
        ComFehlerSetzen(kFehlerKeineKennlinien);
        return 0;
    }
    // A cancel leaves the characteristic and the fields as they were.
    auto melden = [](int r) {
        ComFehlerSetzen(r == device::kBereichAbgebrochen ? kFehlerLesenAbgebrochen : r);
        return 0;
    };
    const int adresse = SlotAdresse(f.kurveNr);
    std::vector<std::uint8_t> bild;
    try {
        bild.resize(kSlotKopf);
    } catch (const std::bad_alloc &) {
        return kFehlerPufferKopf;
    }
    if (int r = slotLesen(port, address, adresse, bild.data(), kSlotKopf, nullptr); r != 0)
        return melden(r);
    const SlotKopf kopf = SlotKopfLesen(bild);
    try {
        bild.resize(std::size_t(kSlotKopf) + 4u * std::size_t(kopf.anzahl));
    } catch (const std::bad_alloc &) {
        return kFehlerPuffer;
    }
    if (int r = slotLesen(port, address, adresse + kSlotKopf, bild.data() + kSlotKopf, 4 * kopf.anzahl, t.get());
        r != 0)
        return melden(r);
    t.reset();
    if (SlotPruefsumme(bild) != kopf.pruefsumme) {
        ComFehlerSetzen(kFehlerPruefsumme);
        return 0;
    }
    Punkte neu;
    if (int e = SlotPunkteDecodieren(std::span(bild).subspan(kSlotKopf), kopf.anzahl, neu); e != 0) {
        QEL_Fehlerpopup(e); // the points stay; the fields are still read
        if (punkteFehler)
            *punkteFehler = e;
    } else
        k.points = std::move(neu);
    if (kopf.ausgang2Code > kMaxCode)
        ComFehlerSetzen(kFehlerAusgang2Code);
    else
        f.ausgang2 = config::AusgangRohZuSkala(1, kopf.ausgang2Code);
    f.zeitkonstante = kopf.zeitkonstanteMs / 1000.0;
    return 0;
}

} // namespace

bool HaeltKennlinien(int modus) { return (modus & kModusKennlinien) != 0 && (modus & kModusKurven) == 0; }

std::uint16_t SlotPruefsumme(std::span<const std::uint8_t> bild) {
    unsigned sum = 1;
    for (std::size_t i = 2; i < bild.size(); ++i)
        sum += bild[i];
    return std::uint16_t(sum & 0xFFFF);
}

int Ausgang2Code(double wert) {
    const double a = config::AusgangRohZuSkala(1, 0.0);
    const double b = config::AusgangRohZuSkala(1, kMaxCode);
    // Clamp into the range output 2 can reach; for an inverted scaling
    // (higher value at code 0) the bounds swap rather than pin every value to
    // one end.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (wert < lo)
        wert = lo;
    if (wert > hi)
        wert = hi;
    const double code = endlichOder(std::trunc(config::AusgangSkalaZuRoh(1, wert) + 0.5), 0.0);
    return int(std::clamp(code, 0.0, double(kMaxCode)));
}

int ZeitkonstanteMs(double sekunden) {
    sekunden = std::clamp(endlichOder(sekunden, 0.0), 0.0, 65.535);
    return int(std::trunc(1000.0 * sekunden + 0.5));
}

int SlotBildErzeugen(const Punkte &p, double ausgang2, double zeitkonstante, std::vector<std::uint8_t> &bild) {
    bild.assign(kSlotGroesse, 0);
    std::int64_t x = 0;
    for (std::size_t j = 0; j < p.size(); ++j) {
        const std::size_t pos = kSlotKopf + 4 * j;
        if (pos + 4 > kSlotGroesse - 1)
            return kFehlerZuVielePunkte;
        if (x < 0 || x > 65535)
            return kFehlerXUngueltig;
        if (p[j].y < 0 || p[j].y > 65535)
            return kFehlerYUngueltig;
        be16(bild, pos, unsigned(x));
        be16(bild, pos + 2, unsigned(p[j].y));
        x += p[j].length;
    }
    if (p.size() > 65535)
        return kFehlerAnzahl;
    bild.resize(kSlotKopf + 4 * p.size());
    be16(bild, 2, unsigned(p.size()));
    be16(bild, 4, unsigned(Ausgang2Code(ausgang2)));
    be16(bild, 6, unsigned(ZeitkonstanteMs(zeitkonstante)));
    be16(bild, 0, SlotPruefsumme(bild));
    return 0;
}

std::vector<std::uint8_t> LeeresSlotBild() {
    std::vector<std::uint8_t> bild(kSlotKopf + 4, 0);
    be16(bild, 2, 1);
    be16(bild, kSlotKopf + 2, 205);
    be16(bild, 0, SlotPruefsumme(bild));
    return bild;
}

SlotKopf SlotKopfLesen(std::span<const std::uint8_t> kopf) {
    SlotKopf k;
    k.pruefsumme = std::uint16_t(be16(kopf, 0));
    k.anzahl = int(be16(kopf, 2));
    k.ausgang2Code = int(be16(kopf, 4));
    k.zeitkonstanteMs = int(be16(kopf, 6));
    return k;
}

int SlotPunkteDecodieren(std::span<const std::uint8_t> daten, int anzahl, Punkte &out) {
    if (anzahl > kMaxLesePunkte)
        return kFehlerSlotZuVielePunkte;
    if (anzahl < 1)
        return kFehlerSlotKeinPunkt;
    if (daten.size() < 4u * std::size_t(anzahl))
        return kFehlerSlotZuVielePunkte;
    Punkte p;
    try {
        p.resize(static_cast<std::size_t>(anzahl));
    } catch (const std::bad_alloc &) {
        return kFehlerSlotPuffer;
    }
    int vorher = 0;
    for (int i = 0; i < anzahl; ++i) {
        const int x = int(be16(daten, 4u * std::size_t(i)));
        const int y = int(be16(daten, 4u * std::size_t(i) + 2));
        if (i == 0 && x != 0)
            return kFehlerSlotErstesX;
        if (i > 0 && x <= vorher)
            return kFehlerSlotXNichtSteigend;
        if (x > kMaxCode)
            return kFehlerSlotXZuGross;
        if (i > 0)
            p[std::size_t(i - 1)].length = x - vorher;
        p[std::size_t(i)] = Kennlinienpunkt{std::min(y, kMaxCode), 0, 0};
        vorher = x;
    }
    out = std::move(p);
    return 0;
}

int KennlinieSenden(const Kennlinie &k, const Felder &f, int port, char address, bool pruefen) {
    // Refused before anything changes while another transfer runs.
    if (ui::uebertragungLaeuft())
        return ui::kUebertragungLaeuft;
    std::vector<std::uint8_t> bild;
    if (int r = SlotBildErzeugen(k.points, f.ausgang2, f.zeitkonstante, bild); r != 0)
        return r;
    // Checked before the box is touched: a wrong slot number must not cost
    // the curves in a box that is about to be prepared for characteristics.
    if (f.kurveNr < 1 || f.kurveNr > kSlots)
        return kFehlerSlotSchreiben;
    ComFehlerSetzen(0);
    device::Abweichung abweichung;
    int r = sendenAnBox(bild, f.kurveNr, port, address, pruefen, &abweichung);
    if (r == device::kBereichAbgebrochen)
        r = kFehlerSchreibenAbgebrochen;
    if (r == device::kBereichAbweichung) {
        // The write counts as failed; the address needs a message of its own.
        r = kFehlerPruefen;
        device::AbweichungZeigen(r, abweichung);
    }
    if (r == ui::kUebertragungLaeuft)
        return r;
    if (r != 0)
        ComFehlerSetzen(r);
    return 0;
}

int KennlinieLesen(Kennlinie &k, Felder &f, int port, char address, int *punkteFehler) {
    if (ui::uebertragungLaeuft())
        return ui::kUebertragungLaeuft;
    const int r = lesenVonBox(k, f, port, address, punkteFehler);
    // Whatever came of it, the characteristic no longer is the file's;
    // only a read the user cancelled leaves everything as it was.
    if (shell::letzterComFehler() != kFehlerLesenAbgebrochen)
        k.path.clear();
    return r;
}

int Ausgang4Setzen(int port, char address, int kurveNr) {
    if (ui::uebertragungLaeuft())
        return ui::kUebertragungLaeuft;
    const int r = port == -1 ? kFehlerPortAusgang4 : QELVRX2_AusgangSchreiben(port, address, "a4", double(kurveNr));
    if (r != 0)
        ComFehlerSetzen(r);
    return r;
}

} // namespace kennlinie
