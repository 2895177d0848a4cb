#pragma once
// Exchanging the curves with other programs as tab-separated text: one line
// a point with its start time in seconds, its value in percent of full scale,
// its time base name and its curve number. The length of the last segment is
// not part of the text; an import gives every curve's last point length 1.

#include "curves/kurven_model.h"

#include <string>

class QIODevice;

namespace curves {

constexpr int kFehlerExportOeffnen = -308431;
constexpr int kFehlerExportKopf = -301432;
constexpr int kFehlerExportPunkte = -301433;
constexpr int kFehlerExportLeerzeile = -301434;
constexpr int kFehlerImportOeffnen = -308435;
constexpr int kFehlerImportLesen = -304436;
constexpr int kFehlerImportWerte = -312437;
constexpr int kFehlerImportKurvennummer = -312438;
constexpr int kFehlerImportZusammenhang = -312439;
constexpr int kFehlerImportSpeicher = -600440;
constexpr int kFehlerImportZeitbasis = -312441;
constexpr int kFehlerImportYWert = -312442;
constexpr int kFehlerImportStart = -312443;
constexpr int kFehlerImportFortlaufend = -312444;
constexpr int kFehlerImportZuLang = -312445;
constexpr int kFehlerImportRaster = -312446;
constexpr int kFehlerImportNull = -312447;
constexpr int kFehlerImportLeer = -312448;
constexpr int kFehlerImportUebernehmen = -600449;

// Only this much of a line is looked at; the rest of a longer line is dropped.
constexpr int kImportZeileMax = 95;

// The export text of a set (lines end in "\n").
std::string KurvenText(const Kurvensatz &ks);

// Writes the export file (platform line ends), replacing it atomically.
int KurvenTextSchreiben(const std::string &pfad, const Kurvensatz &ks);

// Reads an export-format file into the set. A faulty line shows its
// "Importfehler" message (naming the line) through ui::dialogs() and returns
// its code with the set unchanged. On success each curve that has lines in
// the file becomes current in turn, is saved into its undo ring and takes the
// imported points; the other curves, comments, cycles and rest states stay.
int KurvenTextLesen(const std::string &pfad, Kurvensatz &ks);
// The same from an open device (the file, or a buffer).
int KurvenTextLesen(QIODevice &quelle, Kurvensatz &ks);

// The menu operations, asking for the file through ui::dialogs() (cancel: 0).
int KurvenExportieren(const Kurvensatz &ks);
int KurvenImportieren(Kurvensatz &ks);

} // namespace curves
