#include "direct/messlog.h"

#include "base/dialogs.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "direct/clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace direct {

namespace {

struct LogZustand {
    std::FILE *datei = nullptr;
    std::array<int, 4> eingangStellen{};
    std::array<int, 4> ausgangStellen{};
    std::function<void(bool)> led;
    bool ledAn = false;
    LogOeffner oeffner;
};

LogZustand &zustand()
{
    static LogZustand z;
    return z;
}

// The window hears of changes only: a log that fails while opening never
// switched the LED on, so it is not switched off either.
void ledSetzen(bool an)
{
    auto &z = zustand();
    if (z.ledAn == an)
        return;
    z.ledAn = an;
    if (z.led)
        z.led(an);
}

void schliessen()
{
    auto &z = zustand();
    if (z.datei) {
        std::fclose(z.datei);
        z.datei = nullptr;
    }
    ledSetzen(false);
}

// Fixed-point text with d decimals, independent of the process locale (the
// window's locale must not turn the points into commas).
std::string fest(double v, int d)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    if (r.ec != std::errc())
        return "-----";
    return std::string(buf, r.ptr);
}

// One write call, handed to the disk at once: false when it did not get there.
bool schreiben(const std::string &bytes)
{
    auto *f = zustand().datei;
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

// Closes the log after a failed write and passes the code on.
int fehler(int code)
{
    schliessen();
    return code;
}

std::string bereichsZeile(const char *art, int n, const KanalBereich &b, int d)
{
    return std::string(art) + std::to_string(n) + ": " + fest(b.lo, d) + ".." + fest(b.hi, d) + " " + b.einheit + "\n";
}

std::string kopfzeile(const LogBereiche &b)
{
    std::string s = "Datum\tUhrzeit";
    for (int n = 1; n <= 4; ++n)
        s += "\tEing" + std::to_string(n) + "[" + b.eingang[n - 1].einheit + "]";
    for (int n = 1; n <= 4; ++n)
        s += "\tAusg" + std::to_string(n) + "[" + b.ausgang[n - 1].einheit + "]";
    return s + "\n";
}

} // namespace

LogBereiche LogBereicheAusKonfig()
{
    LogBereiche b;
    for (int i = 0; i < 4; ++i) {
        b.eingang[i] = {config::EingangRohZuSkala(i, 0), config::EingangRohZuSkala(i, config::kVollausschlag),
                        config::EinheitText(gKonfig.ineinheit[i])};
        b.ausgang[i] = {config::AusgangRohZuSkala(i, 0), config::AusgangRohZuSkala(i, config::kVollausschlag),
                        config::EinheitText(gKonfig.outeinheit[i])};
    }
    return b;
}

int Nachkommastellen(double lo, double hi, double steps)
{
    // The magnitude of the step decides the decimals; a reversed range
    // (hi below lo) is as fine as a rising one. An empty range has no step.
    double x = std::ceil(-std::log10(std::fabs(hi - lo) / steps));
    if (!std::isfinite(x))
        return 0;
    long d = std::lround(x);
    return static_cast<int>(std::clamp(d, 0L, 15L));
}

int LogDateiOeffnen(bool dateiSpeichern, const LogBereiche &bereiche)
{
    if (!dateiSpeichern) {
        schliessen();
        return 0;
    }
    auto pfad = ui::dialogs().selectFile("Datei zum Speichern/Erweitern", "*.txt", ui::FileMode::Append);
    schliessen();
    if (!pfad)
        return 0;

    auto &z = zustand();
    z.datei = z.oeffner ? z.oeffner(*pfad) : std::fopen(pfad->c_str(), "a");
    if (!z.datei)
        return kFehlerLogOeffnen;

    for (int i = 0; i < 4; ++i) {
        z.eingangStellen[i] = Nachkommastellen(bereiche.eingang[i].lo, bereiche.eingang[i].hi, config::kVollausschlag);
        z.ausgangStellen[i] = Nachkommastellen(bereiche.ausgang[i].lo, bereiche.ausgang[i].hi, config::kVollausschlag);
    }
    if (!schreiben("\n\nDatenerfassung gestartet\n"))
        return fehler(kFehlerLogStartmarke);
    std::string zeilen;
    for (int n = 1; n <= 4; ++n)
        zeilen += bereichsZeile("Eingang", n, bereiche.eingang[n - 1], z.eingangStellen[n - 1]);
    if (!schreiben(zeilen))
        return fehler(kFehlerLogEingangsbereiche);
    zeilen.clear();
    for (int n = 1; n <= 4; ++n)
        zeilen += bereichsZeile("Ausgang", n, bereiche.ausgang[n - 1], z.ausgangStellen[n - 1]);
    if (!schreiben(zeilen))
        return fehler(kFehlerLogAusgangsbereiche);
    if (!schreiben(kopfzeile(bereiche)))
        return fehler(kFehlerLogKopfzeile);
    ledSetzen(true);
    return 0;
}

int LogDateiSchliessen()
{
    schliessen();
    return 0;
}

int LogZeileSchreiben(const LogWerte &werte)
{
    auto &z = zustand();
    if (!z.datei)
        return 0;
    // Date and time are two readings; if the day changed between them, read
    // both again so that a sample at midnight carries its own day.
    std::string datum, zeit, nochmal;
    do {
        datum = clock().dateString();
        zeit = clock().timeString();
        nochmal = clock().dateString();
    } while (datum != nochmal);
    // "MM-DD-YYYY" -> "DD.MM.YYYY"
    std::string tag = datum.size() >= 10 ? datum.substr(3, 2) + "." + datum.substr(0, 2) + "." + datum.substr(6, 4)
                                         : datum;
    if (!schreiben(tag + "\t" + zeit + "\t"))
        return fehler(kFehlerLogDatumZeit);
    for (int n = 1; n <= 4; ++n) {
        std::string feld = (n == 4 && !werte.eingang4Verfuegbar)
                               ? std::string("-----")
                               : fest(config::EingangRohZuSkala(n - 1, config::kVollausschlag * werte.diagrammwert[n - 1] / 100.0),
                                      z.eingangStellen[n - 1]);
        if (!schreiben(feld + "\t"))
            return fehler(kFehlerLogEingang);
    }
    for (int n = 1; n <= 4; ++n) {
        std::string feld = fest(config::AusgangRohZuSkala(n - 1, config::kVollausschlag * werte.ausgangswert[n - 1] / 100.0),
                                z.ausgangStellen[n - 1]);
        if (!schreiben(feld + (n == 4 ? "\n" : "\t")))
            return fehler(kFehlerLogAusgang);
    }
    return 0;
}

int LogText(const std::string &text)
{
    if (!zustand().datei)
        return 0;
    if (!schreiben(config::utf8ZuCp1252(text)))
        return fehler(kFehlerLogText);
    return 0;
}

bool LogDateiOffen() { return zustand().datei != nullptr; }

void setLogLedHook(std::function<void(bool an)> hook) { zustand().led = std::move(hook); }

void setLogOeffner(LogOeffner oeffner) { zustand().oeffner = std::move(oeffner); }

} // namespace direct
