/*
 * Reads the measurement log text into LogInhalt and writes it back out as CSV. LogParser takes one
 * line at a time and keeps a current run. Start markers and headers open runs, range lines and the
 * abort message attach to the current run, and every other line must be a tab-separated sample of
 * date, time and the eight values or it is counted as unreadable. LogParsen and LogDateiLesen both
 * cut the text at '\n' and feed the parser, and ergebnis comes last because it drops runs without
 * samples. LogAlsCsv prints each sample with the date helpers, which convert between days since
 * 1970 and dd.MM.yyyy.
 */
#include "direct/log_lesen.h"

#include "base/text1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace direct {

namespace {

constexpr std::string_view kGestartet = "Datenerfassung gestartet";
constexpr std::string_view kBeendet = "Datenerfassung beendet";
constexpr std::string_view kFehlend = "-----";

// Empty fields are kept, so n separators always give n + 1 fields. "a\t\tb" gives "a", "" and "b",
// and an empty line gives one empty field.
std::vector<std::string_view> felder(std::string_view zeile, char trenner) {
    std::vector<std::string_view> f;
    std::size_t start = 0;
    for (;;) {
        const std::size_t ende = zeile.find(trenner, start);
        f.push_back(zeile.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start));
        if (ende == std::string_view::npos)
            return f;
        start = ende + 1;
    }
}

// A whole number of exactly `stellen` digits.
bool ziffern(std::string_view s, std::size_t stellen, int &wert) {
    // Only plain digits of the exact length pass, so "7" is refused where two digits are expected,
    // signs are refused, and from_chars cannot fail afterwards.
    if (s.size() != stellen || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    wert = 0;
    std::from_chars(s.data(), s.data() + s.size(), wert);
    return true;
}

// A number as the log writes it ("-1.234"); a "," is taken as the point.
// Returns the decimals through `stellen`.
bool zahl(std::string_view s, double &wert, int &stellen) {
    // The '+' is skipped before from_chars. The fixed format refuses exponents, because "1e3"
    // stops at 'e' and then fails the end check. The decimals counted after the point let "-1.250"
    // give 3 and "7" give 0.
    if (s.empty() || s.size() > 64)
        return false;
    std::string t(s);
    std::replace(t.begin(), t.end(), ',', '.');
    const char *anfang = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(anfang, t.data() + t.size(), wert, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(wert))
        return false;
    const std::size_t punkt = t.find('.');
    stellen = punkt == std::string::npos ? 0 : static_cast<int>(t.size() - punkt - 1);
    return true;
}

// Expects dd.MM.yyyy with leading zeros. Day 00 and months outside 1..12 are refused here, and the
// round trip through LogDatumText catches day numbers too high for the month.
bool datumLesen(std::string_view s, std::int64_t &tage) {
    int t = 0, m = 0, j = 0;
    if (s.size() != 10 || s[2] != '.' || s[5] != '.' || !ziffern(s.substr(0, 2), 2, t) ||
        !ziffern(s.substr(3, 2), 2, m) || !ziffern(s.substr(6, 4), 4, j) || m < 1 || m > 12 || t < 1)
        return false;
    tage = TageSeit1970(j, m, t);
    // 31.02. comes back as another day: no such date.
    return LogDatumText(tage * 86400) == s;
}

bool uhrzeitLesen(std::string_view s, std::int64_t &sekunden) {
    int h = 0, m = 0, sek = 0;
    if (s.size() != 8 || s[2] != ':' || s[5] != ':' || !ziffern(s.substr(0, 2), 2, h) ||
        !ziffern(s.substr(3, 2), 2, m) || !ziffern(s.substr(6, 2), 2, sek) || h > 23 || m > 59 || sek > 59)
        return false;
    // Gives the seconds of the day, from 0 to 86399 (23:59:59).
    sekunden = h * 3600 + m * 60 + sek;
    return true;
}

// "Eingang1: 0.000..10.000 V" (or "Ausgang"): channel 0..3 and its range.
bool bereichLesen(std::string_view zeile, std::string_view art, int &kanal, KanalBereich &b) {
    if (zeile.size() < art.size() + 3 || zeile.substr(0, art.size()) != art)
        return false;
    const char n = zeile[art.size()];
    if (n < '1' || n > '4' || zeile.substr(art.size() + 1, 2) != ": ")
        return false;
    std::string_view rest = zeile.substr(art.size() + 3);
    const std::size_t punkte = rest.find("..", 1);
    if (punkte == std::string_view::npos)
        return false;
    const std::size_t leer = rest.find(' ', punkte);
    int stellen = 0;
    if (!zahl(rest.substr(0, punkte), b.lo, stellen) ||
        !zahl(rest.substr(punkte + 2, leer == std::string_view::npos ? std::string_view::npos : leer - punkte - 2),
              b.hi, stellen))
        return false;
    b.einheit = leer == std::string_view::npos ? std::string() : std::string(rest.substr(leer + 1));
    kanal = n - '1';
    return true;
}

// Prints with exactly d decimals, or returns an empty string when to_chars reports an error.
std::string fest(double v, int d) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

} // namespace

std::size_t LogInhalt::probenAnzahl() const {
    std::size_t n = 0;
    for (const auto &l : laeufe)
        n += l.proben.size();
    return n;
}

// Columns 0..3 give Eing1..Eing4, and columns 4..7 give Ausg1..Ausg4.
std::string SpaltenKuerzel(int spalte) {
    return (spalte < 4 ? "Eing" : "Ausg") + std::to_string(spalte % 4 + 1);
}

// Returns the text between the first '[' and a ']' that ends the name, so "Druck [bar]" gives
// "bar". "Temp [°C] x" and names without brackets give an empty unit.
std::string SpaltenEinheit(const std::string &name) {
    const std::size_t auf = name.find('[');
    if (auf == std::string::npos || name.empty() || name.back() != ']')
        return {};
    return name.substr(auf + 1, name.size() - auf - 2);
}

// For example, (1970, 1, 1) becomes y = 1969 with doy = 306, and era * 146097 + doe comes to
// 719468, which the last step turns into 0. The result is negative for days before 1970.
std::int64_t TageSeit1970(int jahr, int monat, int tag) {
    // Days from the civil date (H. Hinnant's algorithm).
    const std::int64_t y = jahr - (monat <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {
struct Datum {
    int jahr, monat, tag;
};
// Reverses TageSeit1970, so a day count of 0 gives year 1970, month 1, day 1.
Datum DatumAusTagen(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (monat <= 2 ? 1 : 0)), monat, tag};
}

std::string zweistellig(std::int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Stays non-negative for times before 1970, so -1 gives 86399, the last second of the day before.
std::int64_t tagesteil(std::int64_t zeit) {
    return ((zeit % 86400) + 86400) % 86400;
}
} // namespace

// Subtracting the time of day before dividing makes negative times fall on their own day rather
// than the next one. The year is padded to four digits.
std::string LogDatumText(std::int64_t zeit) {
    const Datum d = DatumAusTagen((zeit - tagesteil(zeit)) / 86400);
    std::string jahr = std::to_string(d.jahr);
    jahr.insert(0, jahr.size() < 4 ? 4 - jahr.size() : 0, '0');
    return zweistellig(d.tag) + "." + zweistellig(d.monat) + "." + jahr;
}

std::string LogUhrzeitText(std::int64_t zeit) {
    const std::int64_t s = tagesteil(zeit);
    return zweistellig(s / 3600) + ":" + zweistellig(s / 60 % 60) + ":" + zweistellig(s % 60);
}

// ---- Parser ------------------------------------------------------------------

LogLauf &LogParser::neuerLauf() {
    // A new run starts with the short column names until a header line supplies real ones.
    LogLauf &l = inhalt_.laeufe.emplace_back();
    for (int i = 0; i < kLogSpalten; ++i)
        l.spalten[static_cast<std::size_t>(i)] = SpaltenKuerzel(i);
    return l;
}

LogLauf &LogParser::lauf() {
    // Samples, ranges or an abort text that come before any start marker open a run implicitly.
    return inhalt_.laeufe.empty() ? neuerLauf() : inhalt_.laeufe.back();
}

bool LogParser::probe(std::string_view zeile) {
    const auto f = felder(zeile, '\t');
    // A sample needs exactly date, time and eight values. Any value that is neither "-----" nor a
    // number rejects the whole line before anything is stored.
    if (f.size() != 2 + kLogSpalten)
        return false;
    std::int64_t tage = 0, sekunden = 0;
    if (!datumLesen(f[0], tage) || !uhrzeitLesen(f[1], sekunden))
        return false;
    LogProbe p;
    p.zeit = tage * 86400 + sekunden;
    std::array<int, kLogSpalten> stellen{};
    for (std::size_t i = 0; i < kLogSpalten; ++i) {
        if (f[i + 2] == kFehlend)
            p.werte[i] = std::numeric_limits<double>::quiet_NaN();
        else if (!zahl(f[i + 2], p.werte[i], stellen[i]))
            return false;
    }
    LogLauf &l = lauf();
    for (std::size_t i = 0; i < kLogSpalten; ++i)
        l.stellen[i] = std::max(l.stellen[i], stellen[i]);
    l.proben.push_back(p);
    return true;
}

void LogParser::zeile(std::string_view z) {
    // Removes the '\r' that CRLF files leave at each line end.
    if (!z.empty() && z.back() == '\r')
        z.remove_suffix(1);
    // This check comes before blank lines are skipped, so the line after the abort message is
    // taken as the abort text even when it is empty.
    if (abbruchTextFolgt_) {
        abbruchTextFolgt_ = false;
        lauf().abbruch = std::string(z);
        return;
    }
    if (z.find_first_not_of(" \t") == std::string_view::npos)
        return;
    if (z == kGestartet) {
        neuerLauf();
        return;
    }
    if (z == kBeendet) {
        if (!inhalt_.laeufe.empty())
            inhalt_.laeufe.back().beendet = true;
        return;
    }
    // The abort message is built once, converted to CP1252 like the file, and stripped of the line
    // end that the file's lines no longer carry.
    static const std::string abbruch = [] {
        std::string s = config::utf8ZuCp1252(kLogAbbruch);
        s.pop_back(); // its line end
        return s;
    }();
    if (z == abbruch) {
        abbruchTextFolgt_ = true;
        return;
    }
    int kanal = 0;
    KanalBereich b;
    if (bereichLesen(z, "Eingang", kanal, b) || bereichLesen(z, "Ausgang", kanal, b)) {
        LogLauf &l = lauf();
        (z[0] == 'E' ? l.eingang : l.ausgang)[static_cast<std::size_t>(kanal)] = b;
        l.bereiche = true;
        return;
    }
    if (z.substr(0, 14) == "Datum\tUhrzeit\t") {
        // A header after samples without a start marker between them opens a
        // run of its own.
        if (inhalt_.laeufe.empty() || !inhalt_.laeufe.back().proben.empty())
            neuerLauf();
        const auto f = felder(z, '\t');
        LogLauf &l = lauf();
        for (std::size_t i = 0; i < kLogSpalten; ++i)
            l.spalten[i] = i + 2 < f.size() && !f[i + 2].empty() ? std::string(f[i + 2]) : SpaltenKuerzel(int(i));
        return;
    }
    if (!probe(z))
        ++inhalt_.unbekannteZeilen;
}

// Callable only on an rvalue, as in std::move(p).ergebnis(), because it moves the content out of
// the parser.
LogInhalt LogParser::ergebnis() && {
    // Runs without a single sample (stopped at once, or only foreign text)
    // hold nothing to show or export.
    std::erase_if(inhalt_.laeufe, [](const LogLauf &l) { return l.proben.empty(); });
    return std::move(inhalt_);
}

LogInhalt LogParsen(std::string_view text) {
    LogParser p;
    std::size_t start = 0;
    // A last line without '\n' is still parsed, and a final '\n' adds no empty line.
    while (start < text.size()) {
        const std::size_t ende = text.find('\n', start);
        p.zeile(text.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start));
        if (ende == std::string_view::npos)
            break;
        start = ende + 1;
    }
    return std::move(p).ergebnis();
}

// On every error, inhalt is left unchanged. The error is kFehlerLogOhneMesswerte when no run kept
// a sample.
int LogDateiLesen(const std::string &pfad, LogInhalt &inhalt) {
    QFile f(QString::fromStdString(pfad));
    if (!f.open(QIODevice::ReadOnly))
        return kFehlerLogLesenOeffnen;
    LogParser p;
    std::string rest;
    // In pieces, so that a log of a long run is not held twice.
    for (;;) {
        const QByteArray stueck = f.read(1 << 20);
        if (stueck.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                return kFehlerLogLesen;
            break;
        }
        // A line cut by the 1 MiB boundary stays in rest until its '\n' arrives with a later
        // piece.
        rest.append(stueck.constData(), static_cast<std::size_t>(stueck.size()));
        std::size_t start = 0;
        for (std::size_t ende; (ende = rest.find('\n', start)) != std::string::npos; start = ende + 1)
            p.zeile(std::string_view(rest).substr(start, ende - start));
        rest.erase(0, start);
    }
    if (!rest.empty())
        p.zeile(rest);
    LogInhalt ergebnis = std::move(p).ergebnis();
    if (ergebnis.laeufe.empty())
        return kFehlerLogOhneMesswerte;
    inhalt = std::move(ergebnis);
    return 0;
}

// ---- CSV -----------------------------------------------------------------------

namespace {
// Quotes a field only when it contains the separator, a quote or a line break, and doubles each
// quote inside. For example, ab"c becomes "ab""c".
std::string csvFeld(const std::string &text, char trenner) {
    if (text.find_first_of(std::string{trenner, '"', '\n', '\r'}) == std::string::npos)
        return text;
    std::string s = "\"";
    for (char c : text) {
        s += c;
        if (c == '"')
            s += '"';
    }
    return s + "\"";
}
} // namespace

// Writes a header at the start and writes a blank line and a new header whenever a run's column
// names differ from the last header. An empty field stands for each NaN.
std::string LogAlsCsv(const LogInhalt &log, const CsvFormat &format) {
    const std::string t(1, format.trenner);
    std::string out;
    const std::array<std::string, kLogSpalten> *kopf = nullptr;
    // "Sekunden" counts from the first sample of the first run, so it keeps rising across runs.
    const std::int64_t beginn = log.laeufe.empty() ? 0 : log.laeufe.front().proben.front().zeit;
    for (const LogLauf &l : log.laeufe) {
        if (!kopf || *kopf != l.spalten) {
            if (kopf)
                out += "\n";
            out += "Datum" + t + "Uhrzeit" + t + "Sekunden";
            for (const std::string &s : l.spalten)
                out += t + csvFeld(s, format.trenner);
            out += "\n";
            kopf = &l.spalten;
        }
        for (const LogProbe &p : l.proben) {
            out += LogDatumText(p.zeit) + t + LogUhrzeitText(p.zeit) + t + std::to_string(p.zeit - beginn);
            for (std::size_t i = 0; i < kLogSpalten; ++i) {
                out += t;
                if (std::isnan(p.werte[i]))
                    continue;
                std::string v = fest(p.werte[i], l.stellen[i]);
                // Only the decimal point is replaced, so a chosen ',' turns "3.001" into "3,001".
                std::replace(v.begin(), v.end(), '.', format.dezimal);
                out += v;
            }
            out += "\n";
        }
    }
    return out;
}

bool GleicheDatei(const std::string &a, const std::string &b) {
    // canonicalFilePath is empty for a file that does not exist, so a new target never matches.
    const QString pa = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
    return !pa.isEmpty() && pa == QFileInfo(QString::fromStdString(b)).canonicalFilePath();
}

int LogCsvSchreiben(const LogInhalt &log, const std::string &pfad, const CsvFormat &format) {
    // QSaveFile writes to a temporary file and replaces the target only when commit succeeds. Text
    // mode writes '\n' as CRLF on Windows.
    QSaveFile f(QString::fromStdString(pfad));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return kFehlerCsvOeffnen;
    const std::string text = LogAlsCsv(log, format);
    if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !f.commit())
        return kFehlerCsvSchreiben;
    return 0;
}

} // namespace direct
