#pragma once
// Reading a measurement log back, for the log viewer and the CSV export.
//
// A log file holds one block per sampling run (see messlog.h): two empty
// lines, "Datenerfassung gestartet", the eight range lines, the column
// header, one tab-separated line per tick, and "Datenerfassung beendet" or
// the "Fehler - Datenübertragung abgebrochen" line with the error text. The
// reader takes what the writer produces and is tolerant of the rest: CR LF
// line ends, text a user put above the first block, a line cut short by a
// crash (skipped and counted), samples without a header (default column
// names), "," as decimal sign. Each sample's date and time are combined into
// one time value, so a run across midnight or over several days stays in
// order. Texts (units, column names, the error text) stay Windows-1252 as
// on disk; the windows convert them.

#include "direct/messlog.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace direct {

// Eing1..Eing4, Ausg1..Ausg4.
constexpr int kLogSpalten = 8;

// Errors of reading a log and writing what is made of it.
constexpr int kFehlerLogLesenOeffnen = -308340; // the log file cannot be opened
constexpr int kFehlerLogLesen = -304341;        // reading it failed
constexpr int kFehlerLogOhneMesswerte = -312342; // it holds no sample line
constexpr int kFehlerCsvOeffnen = -308343;       // the CSV file cannot be created
constexpr int kFehlerCsvSchreiben = -301344;     // writing the CSV file failed
constexpr int kFehlerLogBild = -301345;          // the picture could not be written

struct LogProbe {
    // The sample's date and time as seconds since 01.01.1970 00:00:00 of the
    // same calendar (no time zone: the log holds the box PC's local time).
    std::int64_t zeit = 0;
    std::array<double, kLogSpalten> werte{}; // NaN where the log has "-----"
};

struct LogLauf {
    // The range lines (engineering values at count 0 and 4095); bereiche
    // tells whether the block had them.
    std::array<KanalBereich, 4> eingang{};
    std::array<KanalBereich, 4> ausgang{};
    bool bereiche = false;
    // The header's column names ("Eing1[V]"); "Eing1".."Ausg4" when the
    // samples came without a header.
    std::array<std::string, kLogSpalten> spalten;
    // Decimals the values were written with, per column.
    std::array<int, kLogSpalten> stellen{};
    std::vector<LogProbe> proben;
    bool beendet = false; // "Datenerfassung beendet"
    std::string abbruch;  // the error text after a broken-off run, else empty
};

struct LogInhalt {
    std::vector<LogLauf> laeufe;
    // Lines that are neither empty, a marker, a range line, a header nor a
    // complete sample (a line cut short, foreign text).
    int unbekannteZeilen = 0;

    std::size_t probenAnzahl() const;
};

// Column name without its unit ("Eing1[V]" -> "Eing1") and the unit alone.
std::string SpaltenKuerzel(int spalte); // 0..7 -> "Eing1".."Ausg4"
std::string SpaltenEinheit(const std::string &spaltenname);

// The calendar date as days since 01.01.1970 (proleptic Gregorian).
std::int64_t TageSeit1970(int jahr, int monat, int tag);
// Splits a time value of LogProbe into "DD.MM.YYYY" and "HH:MM:SS".
std::string LogDatumText(std::int64_t zeit);
std::string LogUhrzeitText(std::int64_t zeit);

// Parses one line after the other (without line end; a trailing CR is
// dropped). Windows-1252 bytes as on disk.
class LogParser {
  public:
    void zeile(std::string_view zeile);
    LogInhalt ergebnis() &&;

  private:
    LogLauf &lauf();
    LogLauf &neuerLauf();
    bool probe(std::string_view zeile);
    LogInhalt inhalt_;
    bool abbruchTextFolgt_ = false;
};

LogInhalt LogParsen(std::string_view text);

// Reads a log file: 0, kFehlerLogLesenOeffnen, kFehlerLogLesen or
// kFehlerLogOhneMesswerte.
int LogDateiLesen(const std::string &pfad, LogInhalt &inhalt);

// ---- CSV -------------------------------------------------------------------

// A German spreadsheet reads ";" between fields and "," as decimal sign.
struct CsvFormat {
    char trenner = ';';
    char dezimal = ',';
};

// The samples as CSV: a header "Datum", "Uhrzeit", "Sekunden" (since the
// first sample) and the eight columns of the log, then one row per sample.
// A run whose columns differ from the previous one's (another unit) starts
// with an empty line and its own header. Values keep the decimals they were
// logged with; "-----" becomes an empty field. Windows-1252 like the log,
// lines end in "\n".
std::string LogAlsCsv(const LogInhalt &log, const CsvFormat &format);
// True when both paths name one existing file (the CSV must not replace
// the log it is made of).
bool GleicheDatei(const std::string &a, const std::string &b);

// Writes LogAlsCsv into a file with the platform's line ends, replacing it
// atomically: 0, kFehlerCsvOeffnen or kFehlerCsvSchreiben.
int LogCsvSchreiben(const LogInhalt &log, const std::string &pfad, const CsvFormat &format);

} // namespace direct
