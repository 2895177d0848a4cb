#pragma once
// The measurement log: while the direct I/O window samples, every sample and
// the output values are appended to a tab-separated text file of the user's
// choice. Each run appends a block: two empty lines, "Datenerfassung
// gestartet", the ranges of the eight channels, a header, then one line per
// tick. The file is never truncated.
//
// The module holds only the open file. Everything it writes comes from the
// caller: the ranges and units (LogBereiche, normally LogBereicheAusKonfig())
// and per tick the chart and output values (LogWerte); the sample values are
// converted with the scaling configuration's EingangRohZuSkala /
// AusgangRohZuSkala. Texts are written as Windows-1252. Every write call (one
// per field of a sample line) is flushed to the system before the next, so a
// failing field is reported as itself and a crash of the program loses at
// most the line being written.

#include <array>
#include <cstdio>
#include <functional>
#include <string>

namespace direct {

constexpr int kFehlerLogDateiauswahl = -317305;
constexpr int kFehlerLogOeffnen = -308306;
constexpr int kFehlerLogStartmarke = -301307;
constexpr int kFehlerLogEingangsbereiche = -301308;
constexpr int kFehlerLogAusgangsbereiche = -301309;
constexpr int kFehlerLogKopfzeile = -301310;
constexpr int kFehlerLogDatumZeit = -301311;
constexpr int kFehlerLogEingang = -301312;
constexpr int kFehlerLogAusgang = -301313;
constexpr int kFehlerLogText = -301314;

// Texts the window appends with LogText (UTF-8 here, Windows-1252 on disk).
inline constexpr const char *kLogBeendet = "Datenerfassung beendet\n";
inline constexpr const char *kLogAbbruch = "Fehler - Datenübertragung abgebrochen\n";

struct KanalBereich {
    double lo = 0.0;     // engineering value at count 0
    double hi = 0.0;     // engineering value at count 4095
    std::string einheit; // unit text, Windows-1252 as in the configuration
};

struct LogBereiche {
    std::array<KanalBereich, 4> eingang;
    std::array<KanalBereich, 4> ausgang;
};

// The ranges and units of gKonfig as they are now.
LogBereiche LogBereicheAusKonfig();

struct LogWerte {
    std::array<double, 4> diagrammwert{}; // inputs, percent of full scale of the last sample
    std::array<double, 4> ausgangswert{}; // outputs, percent of full scale of the last value written
    bool eingang4Verfuegbar = true;       // false while input 4 is the start/stop input
};

// d = ceil(-log10(|hi - lo| / steps)), at least 0 (and at most 15). A range of
// zero width or a non-finite one gives 0.
int Nachkommastellen(double lo, double hi, double steps);

// Sampling starts. dateiSpeichern is the window's DATEISPEICHERN toggle: off
// closes any log and returns 0. On: asks for the file ("Datei zum
// Speichern/Erweitern", "*.txt") through ui::dialogs(); cancel starts without
// a log (0). Otherwise appends the start block for these ranges and returns 0,
// -308306 or -301307..-301310 (no log open after a failure).
int LogDateiOeffnen(bool dateiSpeichern, const LogBereiche &bereiche);
// Sampling stops (nothing is written).
int LogDateiSchliessen();
// One sample line (no log open: 0). A failure closes the log and returns
// -301311..-301313.
int LogZeileSchreiben(const LogWerte &werte);
// Appends text (UTF-8) when a log is open: 0, or -301314 (the log is closed).
int LogText(const std::string &text);

bool LogDateiOffen();
// DATEISPEICHERNLED: called with true when a log opens and false when it
// closes.
void setLogLedHook(std::function<void(bool an)> hook);

// How the log file is opened (default: fopen(path, "a")). Tests substitute a
// stream that fails after a number of bytes.
using LogOeffner = std::function<std::FILE *(const std::string &path)>;
void setLogOeffner(LogOeffner oeffner);

} // namespace direct
