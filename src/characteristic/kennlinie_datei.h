#pragma once
// Characteristic files (".vxe") and the tab-separated text exchange.
//
// A ".vxe" file is a 1424-byte little-endian header (identification,
// version 2, comment, the scaling record, point count, output-2 value as a
// double code, time constant in seconds) followed by the 12-byte point
// records. Text files hold one "X<TAB>Y" line per point, both in percent.
//
// The menu operations ask through ui::dialogs() and return 0 or a negative
// code for the window's pop-up.

#include "characteristic/kennlinie.h"
#include "config/konfig.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kennlinie {

constexpr std::size_t kVxeKopf = 1424;
constexpr std::size_t kVxePunkt = 12;
constexpr std::int32_t kVxeVersion = 2;
inline constexpr const char *kVxeKennung = "vrx2 Kennlinien Datei";
// More points than input codes cannot form a curve with rising X.
constexpr int kVxeMaxPunkte = kMaxCode + 1;

constexpr int kFehlerSpeichernOeffnen = -308519;
constexpr int kFehlerSpeichernKopf = -301520;
constexpr int kFehlerSpeichernPunkte = -301521;
constexpr int kFehlerSpeichernAbschluss = -301558; // the finished file could not replace the old one
constexpr int kFehlerLadenOeffnen = -308522;
constexpr int kFehlerLadenKopf = -304523;
constexpr int kFehlerLadenKennung = -1025524;
constexpr int kFehlerLadenVersion = -303525;
constexpr int kFehlerLadenSpeicher = -600526;
// Files whose content no characteristic can have, refused before anything
// changes.
constexpr int kFehlerLadenKeinPunkt = -312553;
constexpr int kFehlerLadenZuVielePunkte = -312554;
constexpr int kFehlerLadenXBereich = -312555;
constexpr int kFehlerLadenXNichtSteigend = -312556;
constexpr int kFehlerLadenYBereich = -312557;
constexpr int kFehlerLadenPunkteFehlen = -312559; // the file ends before its N points

constexpr int kFehlerExportOeffnen = -308535;
constexpr int kFehlerExportKopf = -301536;
constexpr int kFehlerExportPunkte = -301537;
constexpr int kFehlerExportEnde = -301538;
constexpr int kFehlerImportOeffnen = -308539;
constexpr int kFehlerImportLesen = -304540;
constexpr int kFehlerImportWerte = -312541;
constexpr int kFehlerImportY = -312543;
constexpr int kFehlerImportX = -312544;
constexpr int kFehlerImportStart = -312545;
constexpr int kFehlerImportFortlaufend = -312546;
constexpr int kFehlerImportAbstand = -312547;
constexpr int kFehlerImportLeer = -312548;
constexpr int kFehlerImportSpeicher = -600542;

// "Kennlinienregler" or "Kennlinienregler - <file name>".
std::string FensterTitel(const Kennlinie &k);

// --- ".vxe" ---------------------------------------------------------------

// The file's bytes for the characteristic, its fields and a configuration.
std::vector<std::uint8_t> VxeBytes(const Kennlinie &k, const Felder &f, const config::Konfig &konfig);

struct VxeInhalt {
    Punkte points;
    std::string comment; // Windows-1252
    config::Konfig konfig;
    double ausgang2Code = 0.0; // double code on the scaling of input 2
    double zeitkonstante = 0.0;
};
// Checks and decodes a whole file. 0 or a loading code; out is only valid on 0.
int VxeParsen(std::span<const std::uint8_t> bytes, VxeInhalt &out);

// File level, no dialogs: saving replaces the file atomically.
int VxeSchreiben(const std::string &path, const Kennlinie &k, const Felder &f, const config::Konfig &konfig);
int VxeLesen(const std::string &path, VxeInhalt &out);

// --- text exchange ----------------------------------------------------------

std::string ExportText(const Punkte &p, std::string_view zeilenende = "\n");

struct ImportFehler {
    int zeile = 0;
    std::string meldung; // the "Importfehler" text
};
// Parses a text file's contents (CR LF or LF). 0 and out filled, or an
// import code with the message; out untouched then.
int ImportParsen(std::string_view text, Punkte &out, ImportFehler &fehler);

// File level of export and import, no dialogs. The export file is replaced
// atomically; an import failure that names a line fills fehler.meldung.
int ExportDateiSchreiben(const std::string &path, const Punkte &p);
int ImportDateiLesen(const std::string &path, Punkte &out, ImportFehler &fehler);

// --- menu operations --------------------------------------------------------

// 1 when the caller must stop (the user cancelled, at the question or in the
// file dialog after "Ja", or saving failed).
int AbbruchWeilKennlinieNichtGespeichert(Kennlinie &k, const Felder &f);

// "Kennlinie speichern" (unter = false: the current file if there is one)
// and "Kennlinie speichern unter".
int KennlinieSpeichern(Kennlinie &k, const Felder &f, bool unter);
// "Kennlinie laden", with the unsaved-changes and the configuration question.
int KennlinieLaden(Kennlinie &k, Felder &f);
// "Neu", with the unsaved-changes question.
int KennlinieDateiNeu(Kennlinie &k, Felder &f);
int KennlinieExportieren(const Kennlinie &k);
int KennlinieImportieren(Kennlinie &k);

// Takes a loaded file into the characteristic and the fields (no dialogs,
// no configuration question): what loading does after its checks.
void VxeUebernehmen(Kennlinie &k, Felder &f, const VxeInhalt &inhalt);

} // namespace kennlinie
