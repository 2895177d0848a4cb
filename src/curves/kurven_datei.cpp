/*
 * Reads and writes curve files and takes their content into a Kurvensatz. To write, VxrBytes lays
 * the whole file out in one zero-filled buffer, and KurvenDateiSchreiben then stores that buffer
 * through a QSaveFile. To read, KurvenDateiLesen checks the header with KopfPruefen before reading
 * any point bytes. VxrParsen then builds a complete VxrInhalt, and VxrUebernehmen moves it into
 * the set. KurvenDateiLaden, KurvenSpeichern, KurvenLaden and KurvenAnhaengen wrap these steps
 * with the file dialogs, the configuration question, the set's path and its modified flag.
 */
#include "curves/kurven_datei.h"

#include "base/dialogs.h"
#include "device/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <new>

namespace curves {

namespace {

// Byte offsets into the header. Each curve has kKommentarPuffer comment bytes from
// kOffsetKommentare, and 4 bytes each from kOffsetZyklen and kOffsetRuhe. Its table entry is
// kTabellenEintrag bytes from kOffsetTabelle, and only the first 4 of them, the point count, are
// written or read. With four curves the table ends at 4424 + 4 × 12 = 4472, the header size.
constexpr std::size_t kKennungGroesse = 32;
constexpr std::size_t kOffsetVersion = 32;
constexpr std::size_t kOffsetKommentare = 36;
constexpr std::size_t kOffsetZyklen = 4036;
constexpr std::size_t kOffsetRuhe = 4052;
constexpr std::size_t kOffsetKonfig = 4072;
constexpr std::size_t kOffsetTabelle = 4424;
constexpr std::size_t kTabellenEintrag = 12;

// Stores v little-endian, least significant byte first: 0x01020304 becomes 04 03 02 01. The value
// goes through uint32_t, so a negative value keeps its two's complement bits.
void PutI32(std::uint8_t *p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
    }
}

std::int32_t GetI32(const std::uint8_t *p) {
    std::uint32_t u = 0;
    // Walks from the most significant byte down, so the bytes 04 03 02 01 give back 0x01020304;
    // this is the inverse of PutI32.
    for (int i = 3; i >= 0; --i) {
        u = (u << 8) | p[i];
    }
    return static_cast<std::int32_t>(u);
}

// A NUL-terminated text in a fixed field; a field without NUL gives all but
// its last byte, as the reader's buffer would.
std::string FeldText(const std::uint8_t *p, std::size_t groesse) {
    // Only the first groesse - 1 bytes are searched, which caps the text there. A NUL ends it
    // earlier, and a NUL in the first byte gives an empty string.
    const auto *ende = std::find(p, p + groesse - 1, std::uint8_t{0});
    return std::string(reinterpret_cast<const char *>(p), static_cast<std::size_t>(ende - p));
}

// Identification, version and the curve table of the 4472-byte header; the
// counts are only taken when all of them are possible.
int KopfPruefen(std::span<const std::uint8_t> kopf, std::array<std::int64_t, kAnzahlKurven> &anzahl) {
    // The checks run in file order (identification, then version, then counts), so the first
    // broken part decides the returned code. anzahl is written only at the end, so on any failure
    // the caller's counts stay as they were.
    if (kopf.size() < kVxrKopfGroesse) {
        return kFehlerVxrKopfLesen;
    }
    if (FeldText(kopf.data(), kKennungGroesse) != kVxrKennung) {
        return kFehlerVxrKennung;
    }
    if (GetI32(&kopf[kOffsetVersion]) != kVxrVersion) {
        return kFehlerVxrVersion;
    }
    std::array<std::int64_t, kAnzahlKurven> n{};
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        n[i] = GetI32(&kopf[kOffsetTabelle + kTabellenEintrag * i]);
        // The upper bound keeps count × 12 plus the header within 32-bit offsets. The four counts
        // summed in KurvenDateiLesen therefore stay far inside int64.
        if (n[i] < 1 || n[i] > kVxrMaxPunkte) {
            return kFehlerVxrAnzahl;
        }
    }
    anzahl = n;
    return 0;
}

std::string Dateiname(const std::string &pfad) {
    return QFileInfo(QString::fromStdString(pfad)).fileName().toStdString();
}

} // namespace

std::vector<std::uint8_t> VxrBytes(const Kurvensatz &ks, const config::Konfig &konfig) {
    std::size_t punkte = 0;
    for (const Kurve &k : ks.kurven) {
        punkte += k.punkte.size();
    }
    // The buffer is zero-filled. Padding, the unused table bytes, the last three bytes of each
    // 12-byte point and the terminators after the identification and the comments are therefore
    // zero without being written.
    std::vector<std::uint8_t> b(kVxrKopfGroesse + punkte * kVxrPunktGroesse, 0);
    std::memcpy(b.data(), kVxrKennung, std::strlen(kVxrKennung));
    PutI32(&b[kOffsetVersion], kVxrVersion);
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        const Kurve &k = ks.kurven[i];
        // A comment keeps at most kKommentarPuffer - 1 bytes, so at least one zero byte ends its
        // field and FeldText reads back the same text.
        const std::size_t n = std::min<std::size_t>(k.kommentar.size(), kKommentarPuffer - 1);
        std::memcpy(&b[kOffsetKommentare + i * kKommentarPuffer], k.kommentar.data(), n);
        PutI32(&b[kOffsetZyklen + 4 * i], k.zyklen);
        PutI32(&b[kOffsetRuhe + 4 * i], k.ruhezustand);
        PutI32(&b[kOffsetTabelle + kTabellenEintrag * i], static_cast<std::int32_t>(k.punkte.size()));
    }
    // The configuration is serialized into its fixed slot inside the header, so the header size
    // does not depend on the configuration.
    config::KonfigSerialisieren(
        konfig, std::span<std::uint8_t, config::kKonfigGroesse>(&b[kOffsetKonfig], config::kKonfigGroesse));
    std::size_t pos = kVxrKopfGroesse;
    // Points follow the header curve after curve in table order, each as y, length and time base.
    // VxrParsen reads them back in the same order.
    for (const Kurve &k : ks.kurven) {
        for (const Kurvenpunkt &p : k.punkte) {
            PutI32(&b[pos], p.y);
            PutI32(&b[pos + 4], p.laenge);
            b[pos + 8] = p.zeitbasis;
            pos += kVxrPunktGroesse;
        }
    }
    return b;
}

// Everything is built in a local VxrInhalt and moved into inhalt only after the last check, so a
// refused or failed parse leaves inhalt untouched. KopfPruefen has already ensured a full header,
// so pos starts inside the bytes.
int VxrParsen(std::span<const std::uint8_t> bytes, VxrInhalt &inhalt) {
    std::array<std::int64_t, kAnzahlKurven> anzahl{};
    if (const int r = KopfPruefen(bytes, anzahl); r != 0) {
        return r;
    }
    VxrInhalt neu;
    try {
        std::size_t pos = kVxrKopfGroesse;
        for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
            const auto groesse = static_cast<std::size_t>(anzahl[i]) * kVxrPunktGroesse;
            // Subtracting keeps the comparison free of overflow. pos never exceeds bytes.size(),
            // because it only advances past points this check has found present.
            if (bytes.size() - pos < groesse) {
                // The file ends inside this curve's points, or its table
                // counts more points than it holds: loading it would put
                // made-up points where the user's curves were.
                return kFehlerVxrPunkteFehlen;
            }
            neu.punkte[i].reserve(static_cast<std::size_t>(anzahl[i]));
            for (std::int64_t n = 0; n < anzahl[i]; ++n, pos += kVxrPunktGroesse) {
                const Kurvenpunkt p{GetI32(&bytes[pos]), GetI32(&bytes[pos + 4]), bytes[pos + 8]};
                // A single invalid point refuses the whole file, even when the other curves are
                // intact.
                if (!PunktGueltig(p)) {
                    return kFehlerVxrPunkt;
                }
                neu.punkte[i].push_back(p);
            }
            neu.kommentar[i] = FeldText(&bytes[kOffsetKommentare + i * kKommentarPuffer], kKommentarPuffer);
            neu.zyklen[i] = GetI32(&bytes[kOffsetZyklen + 4 * i]);
            neu.ruhezustand[i] = GetI32(&bytes[kOffsetRuhe + 4 * i]);
        }
    } catch (const std::bad_alloc &) {
        return kFehlerVxrSpeicher;
    }
    // The configuration slot lies inside the header, which KopfPruefen has already found complete.
    neu.konfig = config::KonfigDeserialisieren(
        std::span<const std::uint8_t, config::kKonfigGroesse>(&bytes[kOffsetKonfig], config::kKonfigGroesse));
    inhalt = std::move(neu);
    return 0;
}

int KurvenDateiLesen(const std::string &pfad, VxrInhalt &inhalt) {
    QFile f(QString::fromStdString(pfad));
    if (!f.open(QIODevice::ReadOnly)) {
        return kFehlerVxrLadenOeffnen;
    }
    // Only the header is read first, so a file with a broken header costs no more than
    // kVxrKopfGroesse bytes of memory.
    QByteArray daten = f.read(static_cast<qint64>(kVxrKopfGroesse));
    if (daten.size() < static_cast<qsizetype>(kVxrKopfGroesse)) {
        return kFehlerVxrKopfLesen;
    }
    // A broken header is refused before the points are touched; then only
    // as many point bytes are read as the table asks for, and never more
    // than the file holds.
    const std::span<const std::uint8_t> kopf(reinterpret_cast<const std::uint8_t *>(daten.constData()),
                                             kVxrKopfGroesse);
    std::array<std::int64_t, kAnzahlKurven> anzahl{};
    if (const int r = KopfPruefen(kopf, anzahl); r != 0) {
        return r;
    }
    std::int64_t punkte = 0;
    for (const std::int64_t n : anzahl) {
        punkte += n;
    }
    // This is the number of point bytes the table asks for, capped by what is left in the file. A
    // shorter file is read as it is, and VxrParsen then refuses it with kFehlerVxrPunkteFehlen.
    // Example: counts 3, 2, 5 and 1 ask for 11 × 12 = 132 bytes.
    const qint64 rest = std::min<qint64>(punkte * static_cast<qint64>(kVxrPunktGroesse),
                                         std::max<qint64>(0, f.size() - f.pos()));
    try {
        daten += f.read(rest);
    } catch (const std::bad_alloc &) {
        return kFehlerVxrSpeicher;
    }
    return VxrParsen(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(daten.constData()),
                                                   static_cast<std::size_t>(daten.size())),
                     inhalt);
}

int KurvenDateiSchreiben(const std::string &pfad, const Kurvensatz &ks, const config::Konfig &konfig) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = VxrBytes(ks, konfig);
    } catch (const std::bad_alloc &) {
        return kFehlerVxrPunkteSchreiben;
    }
    QSaveFile f(QString::fromStdString(pfad));
    // Without the direct-write fallback, a QSaveFile that cannot create its temporary file fails
    // to open, rather than writing into the target file in place.
    f.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk shows up as a short write right here
    // and not only when commit() flushes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return kFehlerVxrSpeichernOeffnen;
    }
    const auto *p = reinterpret_cast<const char *>(bytes.data());
    // Header and points are written separately so the two failures return different codes.
    // cancelWriting discards the temporary file and leaves the existing file as it was.
    if (f.write(p, static_cast<qint64>(kVxrKopfGroesse)) != static_cast<qint64>(kVxrKopfGroesse)) {
        f.cancelWriting();
        return kFehlerVxrKopfSchreiben;
    }
    const auto rest = static_cast<qint64>(bytes.size() - kVxrKopfGroesse);
    if (f.write(p + kVxrKopfGroesse, rest) != rest) {
        f.cancelWriting();
        return kFehlerVxrPunkteSchreiben;
    }
    // The old file is replaced only now, with the new one complete.
    return f.commit() ? 0 : kFehlerVxrPunkteSchreiben;
}

int VxrUebernehmen(Kurvensatz &ks, const VxrInhalt &inhalt, bool anhaengen) {
    // Every allocation happens on local copies before the set is touched. The final loop only
    // swaps vectors and strings and assigns integers, so a bad_alloc returns with the set
    // unchanged.
    std::array<Punkte, kAnzahlKurven> neu;
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        try {
            // When appending, each curve gets its existing points first and then the file's. Its
            // comment, cycle count and rest state stay those of the set.
            if (anhaengen) {
                neu[i].reserve(ks.kurven[i].punkte.size() + inhalt.punkte[i].size());
                neu[i] = ks.kurven[i].punkte;
                neu[i].insert(neu[i].end(), inhalt.punkte[i].begin(), inhalt.punkte[i].end());
            } else {
                neu[i] = inhalt.punkte[i];
            }
        } catch (const std::bad_alloc &) {
            return kFehlerVxrSpeicher;
        }
    }
    std::array<std::string, kAnzahlKurven> kommentare;
    if (!anhaengen) {
        try {
            kommentare = inhalt.kommentar;
        } catch (const std::bad_alloc &) {
            return kFehlerVxrSpeicher;
        }
    }
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        Kurve &k = ks.kurven[i];
        k.punkte.swap(neu[i]);
        if (!anhaengen) {
            k.kommentar.swap(kommentare[i]);
            k.zyklen = inhalt.zyklen[i];
            k.ruhezustand = inhalt.ruhezustand[i];
        }
    }
    return 0;
}

int KurvenDateiLaden(Kurvensatz &ks, const std::string &pfad, bool anhaengen) {
    // The path is emptied before anything else, so a failed load returns with no path. A later
    // save then asks for a file name instead of writing to the old one.
    ks.dateipfad.clear();
    VxrInhalt inhalt;
    if (const int r = KurvenDateiLesen(pfad, inhalt); r != 0) {
        return r;
    }
    if (const int r = VxrUebernehmen(ks, inhalt, anhaengen); r != 0) {
        return r;
    }
    // The configuration question comes only after the curves have been taken over. Answer 1
    // ("laden") replaces the current configuration, and any other answer keeps it. Either way the
    // load counts as successful.
    if (!config::KonfigurationenVergleichen(inhalt.konfig, gKonfig)) {
        if (ui::dialogs().question("Konfiguration laden?", kTextKonfigurationKurven, {"laden", "nicht laden"},
                                   1, 2) == 1) {
            config::KonfigurationSetzen(inhalt.konfig);
        }
    }
    ks.dateipfad = pfad;
    ks.geaendert = false;
    return 0;
}

int KurvenSpeichern(Kurvensatz &ks, bool unter) {
    std::string pfad = ks.dateipfad;
    // A cancelled file dialog returns 0 but leaves the path and the modified flag as they are.
    // AbbruchWeilKurvenNichtGespeichert reads that flag to tell a cancel from a save.
    if (unter || pfad.empty()) {
        const auto gewaehlt = ui::dialogs().selectFile("Kurve speichern", "*.vxr", ui::FileMode::Save);
        if (!gewaehlt) {
            return 0;
        }
        pfad = *gewaehlt;
    }
    if (const int r = KurvenDateiSchreiben(pfad, ks, gKonfig); r != 0) {
        return r;
    }
    ks.dateipfad = pfad;
    ks.geaendert = false;
    return 0;
}

namespace {
int DateiLadenUndMelden(Kurvensatz &ks, const std::string &pfad, bool anhaengen, bool *geladen) {
    const int r = KurvenDateiLaden(ks, pfad, anhaengen);
    // geladen becomes true only when the load returned 0; a null pointer is skipped.
    if (geladen) {
        *geladen = r == 0;
    }
    return r;
}
} // namespace

int KurvenLaden(Kurvensatz &ks, bool *geladen) {
    // Cleared up front, so every early return, whether from a cancel or an abort, reports that
    // nothing was loaded.
    if (geladen) {
        *geladen = false;
    }
    if (AbbruchWeilKurvenNichtGespeichert(ks)) {
        return 0;
    }
    const auto pfad = ui::dialogs().selectFile("Kurve laden", "*.vxr", ui::FileMode::Load);
    if (!pfad) {
        return 0;
    }
    return DateiLadenUndMelden(ks, *pfad, false, geladen);
}

int KurvenAnhaengen(Kurvensatz &ks, bool *geladen) {
    if (geladen) {
        *geladen = false;
    }
    // Unlike KurvenLaden, this asks no unsaved-changes question before appending.
    const auto pfad = ui::dialogs().selectFile("Kurven anhängen", "*.vxr", ui::FileMode::Load);
    if (!pfad) {
        return 0;
    }
    return DateiLadenUndMelden(ks, *pfad, true, geladen);
}

int AbbruchWeilKurvenNichtGespeichert(Kurvensatz &ks) {
    if (!ks.geaendert) {
        return 0;
    }
    const std::string name = ks.dateipfad.empty() ? "Kurvengenerator" : Dateiname(ks.dateipfad);
    const int antwort =
        ui::dialogs().question("Warnung", "Möchten Sie die Änderungen in " + name + " speichern?",
                               {"Ja", "Nein", "Abbrechen"}, 1, 3);
    // Answer 2 is "Nein": go on and drop the changes. Any answer other than 1 ("Abbrechen", or
    // none) aborts.
    if (antwort == 2) {
        return 0;
    }
    if (antwort != 1) {
        return 1;
    }
    if (const int r = KurvenSpeichern(ks, false); r != 0) {
        QEL_Fehlerpopup(r);
        return 1;
    }
    // KurvenSaving returns 0 also when its file dialog is cancelled. A flag that is still set
    // therefore means nothing was saved, and the caller aborts.
    return ks.geaendert ? 1 : 0;
}

} // namespace curves
