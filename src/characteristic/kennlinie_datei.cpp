#include "characteristic/kennlinie_datei.h"

#include "base/dialogs.h"
#include "device/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

namespace kennlinie {

namespace {

// Offsets of the ".vxe" header.
constexpr std::size_t kOffVersion = 32;
constexpr std::size_t kOffKommentar = 36;
constexpr std::size_t kKommentarFeld = 1000;
constexpr std::size_t kOffKonfig = 1040;
static_assert(kOffKommentar + kKommentarFeld <= kOffKonfig, "the comment field ends before the scaling record");
constexpr std::size_t kOffAnzahl = 1392;
constexpr std::size_t kOffAusgang2 = 1400;
constexpr std::size_t kOffZeitkonstante = 1408;

constexpr const char *kTitel = "Kennlinienregler";
constexpr const char *kTitelImport = "Importfehler";

void le32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(b[at + std::size_t(i)]) << (8 * i);
    return v;
}

void leDouble(std::vector<std::uint8_t> &b, std::size_t at, double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    le32(b, at, std::uint32_t(bits));
    le32(b, at + 4, std::uint32_t(bits >> 32));
}

double leDouble(std::span<const std::uint8_t> b, std::size_t at) {
    return std::bit_cast<double>(std::uint64_t(le32(b, at)) | (std::uint64_t(le32(b, at + 4)) << 32));
}

// Text up to the first NUL within a field of n bytes (all of it if none).
std::string feldText(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
    const auto *p = reinterpret_cast<const char *>(b.data() + at);
    return std::string(p, strnlen(p, n));
}

std::string dateiname(const std::string &path) { return QFileInfo(QString::fromStdString(path)).fileName().toStdString(); }

std::string format(const char *fmt, int zeile) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, zeile);
    return buf;
}

// "%.2f" / "%.3f" without the C library's locale: a German locale would
// write a decimal comma.
std::string fest(double v, int stellen) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, stellen);
    return std::string(buf, r.ptr);
}

// One number of an import line, after blanks and tabs; locale-free, with
// an optional leading '+'.
bool zahlLesen(std::string_view &s, double &v) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i < s.size() && s[i] == '+')
        ++i;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (r.ec != std::errc())
        return false;
    s.remove_prefix(std::size_t(r.ptr - s.data()));
    return true;
}

bool istLeerOderKommentar(std::string_view zeile) {
    const auto pos = zeile.find_first_not_of(" \t");
    return pos == std::string_view::npos || zeile[pos] == '#';
}

} // namespace

std::string FensterTitel(const Kennlinie &k) {
    return k.path.empty() ? std::string(kTitel) : std::string(kTitel) + " - " + dateiname(k.path);
}

// --- ".vxe" -------------------------------------------------------------------

std::vector<std::uint8_t> VxeBytes(const Kennlinie &k, const Felder &f, const config::Konfig &konfig) {
    std::vector<std::uint8_t> b(kVxeKopf + kVxePunkt * k.points.size(), 0);
    std::memcpy(b.data(), kVxeKennung, std::strlen(kVxeKennung));
    le32(b, kOffVersion, std::uint32_t(kVxeVersion));
    const std::size_t n = std::min(k.comment.size(), std::size_t(kKommentarMax));
    std::memcpy(b.data() + kOffKommentar, k.comment.data(), n);
    const auto kb = config::KonfigSerialisieren(konfig);
    std::copy(kb.begin(), kb.end(), b.begin() + kOffKonfig);
    le32(b, kOffAnzahl, std::uint32_t(k.points.size()));
    // Stored with the scaling of input 2, as files always have been; loading
    // converts back the same way, so the field comes back unchanged.
    leDouble(b, kOffAusgang2, config::EingangSkalaZuRoh(1, f.ausgang2));
    leDouble(b, kOffZeitkonstante, f.zeitkonstante);
    for (std::size_t i = 0; i < k.points.size(); ++i) {
        const std::size_t at = kVxeKopf + kVxePunkt * i;
        le32(b, at, std::uint32_t(k.points[i].y));
        le32(b, at + 4, std::uint32_t(k.points[i].length));
        b[at + 8] = k.points[i].stufe;
    }
    return b;
}

int VxeParsen(std::span<const std::uint8_t> bytes, VxeInhalt &out) {
    if (bytes.size() < kVxeKopf)
        return kFehlerLadenKopf;
    if (feldText(bytes, 0, 32) != kVxeKennung)
        return kFehlerLadenKennung;
    if (std::int32_t(le32(bytes, kOffVersion)) != kVxeVersion)
        return kFehlerLadenVersion;
    const std::int32_t n = std::int32_t(le32(bytes, kOffAnzahl));
    if (n < 1)
        return kFehlerLadenKeinPunkt;
    if (n > kVxeMaxPunkte)
        return kFehlerLadenZuVielePunkte;

    VxeInhalt in;
    const auto daten = bytes.subspan(kVxeKopf);
    // A file cut short is refused like any other broken file, rather than
    // turning into a new characteristic that then counts as that file,
    // unmodified, and replaces it on the next "Speichern".
    if (daten.size() < kVxePunkt * std::size_t(n))
        return kFehlerLadenPunkteFehlen;
    try {
        in.points.resize(std::size_t(n));
    } catch (const std::bad_alloc &) {
        return kFehlerLadenSpeicher;
    }
    std::int64_t x = 0;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        auto &p = in.points[i];
        p.y = std::int32_t(le32(daten, kVxePunkt * i));
        p.length = std::int32_t(le32(daten, kVxePunkt * i + 4));
        p.stufe = daten[kVxePunkt * i + 8];
        if (p.y < 0 || p.y > kMaxCode)
            return kFehlerLadenYBereich;
        // The last length does not shape the curve.
        if (i + 1 < std::size_t(n)) {
            if (p.length < 1)
                return kFehlerLadenXNichtSteigend;
            x += p.length;
            if (x > kMaxCode)
                return kFehlerLadenXBereich;
        }
    }
    in.comment = feldText(bytes, kOffKommentar, kKommentarMax);
    in.konfig = config::KonfigDeserialisieren(bytes.subspan(kOffKonfig).first<config::kKonfigGroesse>());
    in.ausgang2Code = leDouble(bytes, kOffAusgang2);
    in.zeitkonstante = leDouble(bytes, kOffZeitkonstante);
    out = std::move(in);
    return 0;
}

int VxeSchreiben(const std::string &path, const Kennlinie &k, const Felder &f, const config::Konfig &konfig) {
    const auto b = VxeBytes(k, f, konfig);
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write (a full disk) shows at the write itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kFehlerSpeichernOeffnen;
    const auto *p = reinterpret_cast<const char *>(b.data());
    if (file.write(p, qint64(kVxeKopf)) != qint64(kVxeKopf)) {
        file.cancelWriting();
        return kFehlerSpeichernKopf;
    }
    const qint64 rest = qint64(b.size() - kVxeKopf);
    if (file.write(p + kVxeKopf, rest) != rest) {
        file.cancelWriting();
        return kFehlerSpeichernPunkte;
    }
    // Only here does the new file replace the old one.
    return file.commit() ? 0 : kFehlerSpeichernAbschluss;
}

int VxeLesen(const std::string &path, VxeInhalt &out) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return kFehlerLadenOeffnen;
    QByteArray b = file.read(qint64(kVxeKopf));
    if (b.size() == qsizetype(kVxeKopf)) {
        // Read no more than the stated points can need, and only once the
        // count has been found plausible.
        const auto kopf = std::span(reinterpret_cast<const std::uint8_t *>(b.constData()), kVxeKopf);
        const std::int32_t n = std::int32_t(le32(kopf, kOffAnzahl));
        if (n >= 1 && n <= kVxeMaxPunkte)
            b += file.read(qint64(kVxePunkt) * n);
    }
    return VxeParsen(std::span(reinterpret_cast<const std::uint8_t *>(b.constData()), std::size_t(b.size())), out);
}

void VxeUebernehmen(Kennlinie &k, Felder &f, const VxeInhalt &inhalt) {
    k.points = inhalt.points;
    k.comment = inhalt.comment;
    f.ausgang2 = config::EingangRohZuSkala(1, inhalt.ausgang2Code);
    f.zeitkonstante = inhalt.zeitkonstante;
}

// --- text exchange ------------------------------------------------------------

std::string ExportText(const Punkte &p, std::string_view nl) {
    std::string s;
    for (const char *z : {"# Kennlinie exportiert aus VRX2-Dadaduvad", "# Spalte 1 = X-Wert in Prozent",
                          "# Spalte 2 = Y-Wert in Prozent", ""}) {
        s += z;
        s += nl;
    }
    const auto xs = XWerte(p);
    for (std::size_t i = 0; i < p.size(); ++i) {
        s += fest(100.0 * double(xs[i]) / kMaxCode, 2) + "\t" + fest(100.0 * p[i].y / kMaxCode, 2);
        s += nl;
    }
    s += nl;
    return s;
}

namespace {

// The import, fed one line at a time, so a file is never read whole: only
// its points (at most one per input code) are kept.
class ImportLeser {
public:
    explicit ImportLeser(ImportFehler &fehler) : fehler_(fehler) {}

    // One line as read (its LF, a CR before it and everything past 95
    // characters are dropped, as ReadLine does). 0 to go on, or an import
    // code with its message.
    int zeile(std::string_view z) {
        if (!z.empty() && z.back() == '\n')
            z.remove_suffix(1);
        if (!z.empty() && z.back() == '\r')
            z.remove_suffix(1);
        z = z.substr(0, kZeileMax);
        ++zeile_;
        if (istLeerOderKommentar(z))
            return 0;
        double x = 0.0;
        double y = 0.0;
        if (!zahlLesen(z, x) || !zahlLesen(z, y))
            return melden(kFehlerImportWerte, format("Fehler in Zeile %d:\nFalsche oder zu wenig Werte.", zeile_));
        // Written as "not inside" so that a NaN is refused too.
        if (!(y >= 0.0 && y <= 100.0))
            return melden(kFehlerImportY, format("Fehler in Zeile %d:\nY-Wert von ", zeile_) + fest(y, 3) +
                                              " % ist nicht zulässig (erlaubt sind 0 bis 100 %).");
        const Kennlinienpunkt p{std::int32_t(std::trunc(4095.0 * y / 100.0)), 0, 0};
        if (!(x >= 0.0 && x <= 100.0))
            return melden(kFehlerImportX, format("Fehler in Zeile %d:\nX-Wert von ", zeile_) + fest(x, 3) +
                                              " % ist nicht zulässig (erlaubt sind 0 bis 100 %).");
        if (neu_.empty()) {
            if (std::fabs(x) > 0.000001)
                return melden(kFehlerImportStart, format("Fehler in Zeile %d:\nKurve muß bei X=0 beginnen.", zeile_));
        } else {
            const double delta = x - xVorher_;
            if (delta <= 0.000001)
                return melden(kFehlerImportFortlaufend,
                              format("Fehler in Zeile %d:\nX-Achse nicht fortlaufend.", zeile_));
            // Each difference is truncated on its own.
            const auto n = std::int32_t(std::trunc(4095.0 * delta / 100.0));
            if (n < 1)
                return melden(kFehlerImportAbstand,
                              format("Fehler in Zeile %d:\nX-Unterschied zwischen zwei Punkten muß größer Null sein.",
                                     zeile_));
            neu_.back().length = n;
        }
        try {
            neu_.push_back(p);
        } catch (const std::bad_alloc &) {
            return kFehlerImportSpeicher; // the characteristic stays as it was
        }
        xVorher_ = x;
        return 0;
    }

    // At the end of the file: the points, or "Keine Kurvendaten gefunden.".
    int ende(Punkte &out) {
        if (neu_.empty())
            return melden(kFehlerImportLeer, "Keine Kurvendaten gefunden.");
        neu_.back().length = 0;
        out = std::move(neu_);
        return 0;
    }

    static constexpr std::size_t kZeileMax = 95;

private:
    int melden(int code, std::string meldung) {
        fehler_.zeile = zeile_;
        fehler_.meldung = std::move(meldung);
        return code;
    }

    ImportFehler &fehler_;
    Punkte neu_;
    double xVorher_ = 0.0;
    int zeile_ = 0;
};

} // namespace

int ImportParsen(std::string_view text, Punkte &out, ImportFehler &fehler) {
    ImportLeser leser(fehler);
    while (!text.empty()) {
        const auto ende = text.find('\n');
        const std::string_view z = text.substr(0, ende);
        text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
        if (int r = leser.zeile(z); r != 0)
            return r;
    }
    return leser.ende(out);
}

// --- menu operations ----------------------------------------------------------

int AbbruchWeilKennlinieNichtGespeichert(Kennlinie &k, const Felder &f) {
    if (!k.modified)
        return 0;
    const std::string name = k.path.empty() ? std::string(kTitel) : dateiname(k.path);
    const int antwort = ui::dialogs().question("Warnung", "Möchten Sie die Änderungen in " + name + " speichern?",
                                               {"Ja", "Nein", "Abbrechen"}, 3, 3);
    if (antwort == 2)
        return 0;
    if (antwort != 1)
        return 1;
    if (int r = KennlinieSpeichern(k, f, false); r != 0) {
        QEL_Fehlerpopup(r);
        return 1;
    }
    // "Ja" and then no file chosen: nothing was saved, so what the user was
    // about to do (new, load, quit) must not throw the work away.
    return k.modified ? 1 : 0;
}

int KennlinieSpeichern(Kennlinie &k, const Felder &f, bool unter) {
    std::string path = k.path;
    if (unter || path.empty()) {
        auto gewaehlt = ui::dialogs().selectFile("Kennlinie speichern", "*.vxe", ui::FileMode::Save);
        if (!gewaehlt)
            return 0;
        path = *gewaehlt;
        // The dialog restricts the extension.
        if (!QString::fromStdString(path).endsWith(".vxe", Qt::CaseInsensitive))
            path += ".vxe";
    }
    if (int r = VxeSchreiben(path, k, f, gKonfig); r != 0)
        return r;
    k.path = path;
    k.modified = false;
    return 0;
}

int KennlinieLaden(Kennlinie &k, Felder &f) {
    if (AbbruchWeilKennlinieNichtGespeichert(k, f))
        return 0;
    auto path = ui::dialogs().selectFile("Kennlinie laden", "*.vxe", ui::FileMode::Load);
    if (!path)
        return 0;
    k.path.clear();
    VxeInhalt inhalt;
    if (int r = VxeLesen(*path, inhalt); r != 0)
        return r;
    if (!config::KonfigurationenVergleichen(inhalt.konfig, gKonfig)) {
        const int antwort = ui::dialogs().question(
            "Konfiguration laden?",
            "Die Konfiguration (siehe Fenster 'Konfiguration') der geladenen\nKennlinie unterscheidet sich von der "
            "aktuellen Konfiguration.\nSoll die Konfiguration zusammen mit der Kennlinie geladen werden\noder soll die "
            "aktuelle Konfiguration behalten werden?",
            {"laden", "nicht laden"}, 1, 2);
        if (antwort == 1)
            config::KonfigurationSetzen(inhalt.konfig);
    }
    // The output-2 value is converted only now: taken over together with its
    // configuration it comes back as it was saved, not rescaled by the
    // configuration it replaces.
    VxeUebernehmen(k, f, inhalt);
    k.path = *path;
    k.modified = false;
    return 0;
}

int KennlinieDateiNeu(Kennlinie &k, Felder &f) {
    if (AbbruchWeilKennlinieNichtGespeichert(k, f))
        return 0;
    KennlinieNeu(k);
    f.ausgang2 = config::EingangRohZuSkala(1, 0.0);
    f.zeitkonstante = 0.0;
    k.path.clear();
    return 0;
}

int ExportDateiSchreiben(const std::string &path, const Punkte &p) {
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kFehlerExportOeffnen;
    // The platform's line end, as a text-mode write gives.
#ifdef _WIN32
    const std::string_view nl = "\r\n";
#else
    const std::string_view nl = "\n";
#endif
    const std::string text = ExportText(p, nl);
    // Header lines, point lines and the final empty line are written
    // separately so a failure names its part.
    std::size_t kopf = 0;
    for (int i = 0; i < 4; ++i)
        kopf = text.find(nl, kopf) + nl.size();
    const std::size_t punkteEnde = text.size() - nl.size();
    const struct {
        std::size_t von, bis;
        int code;
    } teile[] = {{0, kopf, kFehlerExportKopf},
                 {kopf, punkteEnde, kFehlerExportPunkte},
                 {punkteEnde, text.size(), kFehlerExportEnde}};
    for (const auto &t : teile) {
        const qint64 n = qint64(t.bis - t.von);
        if (file.write(text.data() + t.von, n) != n) {
            file.cancelWriting();
            return t.code;
        }
    }
    return file.commit() ? 0 : kFehlerExportEnde;
}

int ImportDateiLesen(const std::string &path, Punkte &out, ImportFehler &fehler) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return kFehlerImportOeffnen;
    ImportLeser leser(fehler);
    // Line by line in small pieces; of a long line only what the reader looks
    // at (95 characters and a CR) is kept.
    constexpr std::size_t kBehalten = ImportLeser::kZeileMax + 1;
    char stueck[128];
    std::string zeile;
    bool offen = false; // a line has been started and not yet handed over
    while (!file.atEnd()) {
        const qint64 n = file.readLine(stueck, qint64(sizeof stueck));
        if (n <= 0)
            return kFehlerImportLesen;
        const std::string_view teil(stueck, std::size_t(n));
        if (zeile.size() < kBehalten)
            zeile.append(teil.substr(0, kBehalten - zeile.size()));
        offen = true;
        if (!teil.empty() && teil.back() == '\n') {
            if (int r = leser.zeile(zeile); r != 0)
                return r;
            zeile.clear();
            offen = false;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return kFehlerImportLesen;
    if (offen) // the last line has no line end
        if (int r = leser.zeile(zeile); r != 0)
            return r;
    return leser.ende(out);
}

int KennlinieExportieren(const Kennlinie &k) {
    auto path = ui::dialogs().selectFile("Kennlinie exportieren", "*.txt", ui::FileMode::Save);
    if (!path)
        return 0;
    return ExportDateiSchreiben(*path, k.points);
}

int KennlinieImportieren(Kennlinie &k) {
    auto path = ui::dialogs().selectFile("Kennlinie importieren", "*.txt", ui::FileMode::Load);
    if (!path)
        return 0;
    Punkte neu;
    ImportFehler fehler;
    if (int r = ImportDateiLesen(*path, neu, fehler); r != 0) {
        if (!fehler.meldung.empty())
            ui::dialogs().message(kTitelImport, fehler.meldung);
        return r;
    }
    ZustandSichern(k);
    k.points = std::move(neu);
    return 0;
}

} // namespace kennlinie
