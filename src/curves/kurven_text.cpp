/*
 * Converts a curve set to and from tab-separated text. Export puts the fixed header first, then
 * for each curve the point lines from Punktzeilen and one empty line; KurvenTextSchreiben writes
 * these pieces through a QSaveFile and cancels it on any failed step. Import reads the device in
 * blocks, cuts it into lines of at most kImportZeileMax characters and hands each line to one
 * Import object, which parses the line with Scanner and checks it against what earlier lines left.
 * The first refusal is shown by Melden and its code returned. Only when every line passed are the
 * parsed points swapped into the set.
 */
#include "curves/kurven_text.h"

#include "base/dialogs.h"
#include "base/text1252.h"
#include "curves/kurven_format.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <optional>

namespace curves {

namespace {

const char *const kKopf = "# Kurven exportiert aus VRX2-Dadaduvad\n"
                          "# Spalte 1 = Zeit in Sekunden\n"
                          "# Spalte 2 = Y-Wert in Prozent\n"
                          "# Spalte 3 = Zeitbasis\n"
                          "# Spalte 4 = Kuvennummer\n"
                          "\n";

// The point lines of one curve, without the empty line that follows them.
std::string Punktzeilen(const Kurve &k, int nummer) {
    std::string text;
    double zeit = 0.0;
    // A point's time is the sum of the durations of the segments before it. For example, segments
    // of 1500 ms and 250 ms give 0.000, 1.500 and 1.750.
    for (int i = 0; i <= LetzterIndex(k); ++i) {
        const Kurvenpunkt &p = k.punkte[static_cast<std::size_t>(i)];
        text += Fest(zeit / 1000.0, 3);
        text += '\t';
        text += Fest(100.0 * p.y / kYMax, 2);
        text += '\t';
        text += ZeitbasisName(p.zeitbasis);
        text += '\t';
        text += std::to_string(nummer);
        text += '\n';
        zeit += Segmentdauer(k, i);
    }
    return text;
}

// The same six characters that isspace accepts in the C locale, with no dependence on the locale.
bool IstLeer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One scanned data line: time (s), value (%), time base name, curve number.
struct Zeile {
    double t = 0.0;
    double y = 0.0;
    std::string basis;
    int kurve = 0;
};

// Takes the fields of one line from left to right, each call skipping whitespace first. A number
// needs no whitespace after it; the next field begins right after its last digit.
class Scanner {
  public:
    explicit Scanner(std::string_view s) : s_(s) {}
    bool zahl(double &v) {
        leer();
        const char *anfang = vorzeichen();
        if (anfang == nullptr) {
            return false;
        }
        const auto r = std::from_chars(anfang, s_.data() + s_.size(), v);
        // from_chars also reads "inf" and "nan", so non-finite results are refused here.
        if (r.ec != std::errc() || !std::isfinite(v)) {
            return false;
        }
        pos_ = static_cast<std::size_t>(r.ptr - s_.data());
        return true;
    }
    bool ganz(int &v) {
        leer();
        const char *anfang = vorzeichen();
        if (anfang == nullptr) {
            return false;
        }
        const auto r = std::from_chars(anfang, s_.data() + s_.size(), v);
        // A value beyond the range of int fails with result_out_of_range.
        if (r.ec != std::errc()) {
            return false;
        }
        pos_ = static_cast<std::size_t>(r.ptr - s_.data());
        return true;
    }
    bool wort(std::string &w) {
        leer();
        const std::size_t anfang = pos_;
        while (pos_ < s_.size() && !IstLeer(s_[pos_])) {
            ++pos_;
        }
        w.assign(s_.substr(anfang, pos_ - anfang));
        // False at the end of the line, where no characters are left.
        return pos_ > anfang;
    }

  private:
    // Where the number's digits or minus sign begin: past a leading '+',
    // which from_chars does not take. A '+' followed by a '-' is no number
    // (nullptr); from_chars alone would read "+-5" as -5.
    const char *vorzeichen() const {
        const char *anfang = s_.data() + pos_;
        if (pos_ < s_.size() && s_[pos_] == '+') {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '-') {
                return nullptr;
            }
            ++anfang;
        }
        return anfang;
    }
    void leer() {
        while (pos_ < s_.size() && IstLeer(s_[pos_])) {
            ++pos_;
        }
    }
    // Only a view, so the line's text must outlive the Scanner.
    std::string_view s_;
    std::size_t pos_ = 0;
};

// An import refusal: the text for the "Importfehler" pop-up and the code.
struct Importfehler {
    int code = 0;
    std::string text;
};

std::string ZeilenText(int zeile) {
    // Line numbers count from 1 and include blank and comment lines.
    return "Fehler in Zeile " + std::to_string(zeile) + ":\n";
}

// Reads the lines of the import; keeps the state between lines.
class Import {
  public:
    // Blank lines and lines whose first non-blank character is '#' are skipped. Anything after the
    // fourth field is ignored. The checks run in a fixed order: field syntax, curve number,
    // contiguity, time base, Y range, then timing. Each refusal ends the whole import.
    std::optional<Importfehler> zeile(std::string_view text, int nummer) {
        std::size_t erstes = 0;
        while (erstes < text.size() && IstLeer(text[erstes])) {
            ++erstes;
        }
        if (erstes == text.size() || text[erstes] == '#') {
            return std::nullopt;
        }
        Zeile z;
        Scanner sc(text);
        if (!sc.zahl(z.t) || !sc.zahl(z.y) || !sc.wort(z.basis) || !sc.ganz(z.kurve)) {
            return Importfehler{kFehlerImportWerte, ZeilenText(nummer) + "Falsche oder zu wenig Werte."};
        }
        if (z.kurve < 1 || z.kurve > kAnzahlKurven) {
            return Importfehler{kFehlerImportKurvennummer, ZeilenText(nummer) + "Kurvennummer " +
                                                               std::to_string(z.kurve) +
                                                               " ist nicht erlaubt."};
        }
        const auto k = static_cast<std::size_t>(z.kurve - 1);
        // When the curve number changes, the curve just left is marked finished, and returning to
        // a finished curve is refused. For example, curve numbers 1, 1, 2, 1 fail on the fourth
        // line.
        if (z.kurve != vorherige_) {
            if (vorherige_ != 0) {
                beendet_[static_cast<std::size_t>(vorherige_ - 1)] = true;
            }
            if (beendet_[k]) {
                return Importfehler{kFehlerImportZusammenhang, ZeilenText(nummer) + "Alle Punkte der Kurve " +
                                                                   std::to_string(z.kurve) +
                                                                   " müssen zusammenhängend sein."};
            }
            vorherige_ = z.kurve;
        }
        const int basis = ZeitbasisCode(z.basis);
        // ZeitbasisCode gives 0 for a name it does not know.
        if (basis == 0) {
            return Importfehler{kFehlerImportZeitbasis, ZeilenText(nummer) + "Unbekannte Zeitbasis '" +
                                                            config::cp1252ZuUtf8(z.basis) + "'."};
        }
        if (z.y < 0.0 || z.y > 100.0) {
            return Importfehler{kFehlerImportYWert, ZeilenText(nummer) + "Y-Wert von " + Fest(z.y, 3) +
                                                        " Prozent ist nicht erlaubt\n(erlaubt sind 0 bis 100 "
                                                        "Prozent)."};
        }
        Punkte &punkte = punkte_[k];
        if (punkte.empty()) {
            // The first point of a curve must lie within a microsecond of zero.
            if (std::fabs(z.t) > 0.000001) {
                return Importfehler{kFehlerImportStart,
                                    ZeilenText(nummer) + "Kurve muß bei Zeit=0 beginnen."};
            }
        } else {
            Kurvenpunkt &vorher = punkte.back();
            const double delta = z.t - tVorher_[k];
            // The gap in seconds is turned into a count of the previous point's time units. The
            // previous point's time base decides this, because the gap becomes that point's
            // length.
            const double w = 1000.0 * delta / ZeitbasisEinheit(vorher.zeitbasis);
            if (delta <= 0.000001) {
                return Importfehler{kFehlerImportFortlaufend,
                                    ZeilenText(nummer) + "Zeitangaben nicht fortlaufend."};
            }
            // The limit keeps the rounded count at 65535 or less.
            if (w >= 65535.4) {
                return Importfehler{kFehlerImportZuLang,
                                    ZeilenText(nummer) +
                                        "Kuvenabschnitt zu lang\n(muß kleiner sein als 65536 "
                                        "Zeiteinheiten)."};
            }
            // The count must lie within 1e-6 of a whole number. Adding 5e-6 before floor lets a
            // value just below a whole number pass. For example, 24.9999995 rounds to 25 and
            // passes, but 25.3 is refused.
            if (std::fabs(w - std::floor(w + 0.000005)) >= 0.000001) {
                return Importfehler{kFehlerImportRaster,
                                    ZeilenText(nummer) + "Zeitunterschied von " + Fest(delta, 3) +
                                        " Sekunden läßt sich nicht\ndurch die Zeitbasis " +
                                        std::string(ZeitbasisName(vorher.zeitbasis)) + " ausdrücken."};
            }
            const auto n = static_cast<int>(w + 0.5);
            // This can still happen after the grid check. A tiny gap in a coarse time base, such
            // as w = 0.0000005, passes as 0 and is refused here.
            if (n < 1) {
                return Importfehler{kFehlerImportNull,
                                    ZeilenText(nummer) +
                                        "Zeitunterschied zwischen zwei Punkten muß größer Null "
                                        "sein."};
            }
            // A point's length is known only once the next point of its curve arrives.
            vorher.laenge = n;
        }
        tVorher_[k] = z.t;
        try {
            // The Y code is truncated toward zero. The length 1 is a placeholder, overwritten by
            // the next point or by the final pass.
            punkte.push_back(Kurvenpunkt{static_cast<std::int32_t>(kYMax * z.y / 100.0), 1,
                                         static_cast<std::uint8_t>(basis)});
        } catch (const std::bad_alloc &) {
            return Importfehler{kFehlerImportSpeicher, {}};
        }
        return std::nullopt;
    }

    // Read only after every line has been accepted.
    std::array<Punkte, kAnzahlKurven> &punkte() { return punkte_; }

  private:
    std::array<Punkte, kAnzahlKurven> punkte_;
    std::array<double, kAnzahlKurven> tVorher_{};
    // Set for a curve once a line of another curve follows it.
    std::array<bool, kAnzahlKurven> beendet_{};
    // 0 until the first data line.
    int vorherige_ = 0;
};

int Melden(const Importfehler &f) {
    // Running out of memory carries no text, so no dialog appears and only the code is returned.
    if (!f.text.empty()) {
        ui::dialogs().message("Importfehler", f.text);
    }
    return f.code;
}

} // namespace

std::string KurvenText(const Kurvensatz &ks) {
    // Every line ends in "\n", whatever the platform.
    std::string text = kKopf;
    for (int i = 0; i < kAnzahlKurven; ++i) {
        text += Punktzeilen(ks.kurven[static_cast<std::size_t>(i)], i + 1);
        text += '\n';
    }
    return text;
}

int KurvenTextSchreiben(const std::string &pfad, const Kurvensatz &ks) {
    QSaveFile f(QString::fromStdString(pfad));
    // Without the direct-write fallback, a file whose temporary copy cannot be made is refused and
    // never overwritten in place.
    f.setDirectWriteFallback(false);
    // Text mode gives the platform's line ends; unbuffered so that each
    // step's short write is seen by that step.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        return kFehlerExportOeffnen;
    }
    const auto schreiben = [&f](const std::string &s) {
        return f.write(s.data(), static_cast<qint64>(s.size())) == static_cast<qint64>(s.size());
    };
    // Each failure discards the temporary file, so the old file stays untouched.
    if (!schreiben(kKopf)) {
        f.cancelWriting();
        return kFehlerExportKopf;
    }
    for (int i = 0; i < kAnzahlKurven; ++i) {
        std::string zeilen;
        try {
            zeilen = Punktzeilen(ks.kurven[static_cast<std::size_t>(i)], i + 1);
        } catch (const std::bad_alloc &) {
            f.cancelWriting();
            return kFehlerExportPunkte;
        }
        if (!schreiben(zeilen)) {
            f.cancelWriting();
            return kFehlerExportPunkte;
        }
        if (!schreiben("\n")) {
            f.cancelWriting();
            return kFehlerExportLeerzeile;
        }
    }
    // Only commit replaces the target. A failed commit reports the same code as a failed final
    // empty line.
    return f.commit() ? 0 : kFehlerExportLeerzeile;
}

int KurvenTextLesen(const std::string &pfad, Kurvensatz &ks) {
    QFile f(QString::fromStdString(pfad));
    // Opened without text mode, so a '\r' before '\n' stays in the line. IstLeer then skips it, so
    // CRLF files parse.
    if (!f.open(QIODevice::ReadOnly)) {
        return kFehlerImportOeffnen;
    }
    return KurvenTextLesen(f, ks);
}

int KurvenTextLesen(QIODevice &f, Kurvensatz &ks) {
    Import import;
    std::string zeile;
    int nummer = 0;
    // Tracks a last line that has characters but no final '\n'.
    bool zeileOffen = false;
    // Read in blocks and keep only the first 95 characters of each line, so a
    // file without line ends costs no more memory than any other.
    std::array<char, 65536> block{};
    for (;;) {
        const qint64 n = f.read(block.data(), static_cast<qint64>(block.size()));
        // A read error ends the import with the set unchanged.
        if (n < 0) {
            return kFehlerImportLesen;
        }
        if (n == 0) {
            break;
        }
        for (qint64 i = 0; i < n; ++i) {
            const char c = block[static_cast<std::size_t>(i)];
            if (c == '\n') {
                if (auto fehler = import.zeile(zeile, ++nummer)) {
                    return Melden(*fehler);
                }
                zeile.clear();
                zeileOffen = false;
                continue;
            }
            zeileOffen = true;
            // Characters past the limit are dropped, but the line is still read to its '\n' and
            // counted once. A field cut at the limit is parsed as far as it goes.
            if (zeile.size() < static_cast<std::size_t>(kImportZeileMax)) {
                zeile += c;
            }
        }
    }
    // A file without a final line end still has its last line checked.
    if (zeileOffen) {
        if (auto fehler = import.zeile(zeile, ++nummer)) {
            return Melden(*fehler);
        }
    }

    auto &punkte = import.punkte();
    bool daten = false;
    for (Punkte &p : punkte) {
        if (!p.empty()) {
            // The last segment's length is not in the text, so each imported curve's last point
            // gets 1.
            p.back().laenge = 1;
            daten = true;
        }
    }
    if (!daten) {
        return Melden({kFehlerImportLeer, "Keine Kurvendaten gefunden."});
    }
    const int vorher = ks.aktuell;
    // Each curve with data is made current in turn, so that ZustandSichern and ks.kurve() act on
    // it. Afterwards the previous current curve is restored. The swap leaves the old points in the
    // local array, where they are discarded.
    for (int i = 0; i < kAnzahlKurven; ++i) {
        Punkte &p = punkte[static_cast<std::size_t>(i)];
        if (p.empty()) {
            continue;
        }
        ks.aktuell = i;
        ZustandSichern(ks);
        ks.kurve().punkte.swap(p);
    }
    ks.aktuell = vorher;
    return 0;
}

int KurvenExportieren(const Kurvensatz &ks) {
    const auto pfad = ui::dialogs().selectFile("Kurven exportieren", "*.txt", ui::FileMode::Save);
    if (!pfad) {
        // A cancelled file choice counts as success.
        return 0;
    }
    return KurvenTextSchreiben(*pfad, ks);
}

int KurvenImportieren(Kurvensatz &ks) {
    const auto pfad = ui::dialogs().selectFile("Kurven importieren", "*.txt", ui::FileMode::Load);
    if (!pfad) {
        return 0;
    }
    return KurvenTextLesen(*pfad, ks);
}

} // namespace curves
