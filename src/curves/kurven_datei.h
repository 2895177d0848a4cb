#pragma once
// Curve files (".vxr"): the four curves with their comments, cycle counts and
// rest states, plus a copy of the scaling configuration that was current when
// they were saved. Little-endian, a 4472-byte header, then 12 bytes a point.

#include "config/konfig.h"
#include "curves/kurven_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace curves {

constexpr std::size_t kVxrKopfGroesse = 4472;
constexpr std::size_t kVxrPunktGroesse = 12;
constexpr std::int32_t kVxrVersion = 2;
inline constexpr const char *kVxrKennung = "vrx2 Kurvengenerator Datei";
// No file can hold more points than its 32-bit offsets reach; a count beyond
// this is a broken table, never a big curve.
constexpr std::int64_t kVxrMaxPunkte =
    (INT32_MAX - static_cast<std::int64_t>(kVxrKopfGroesse)) / static_cast<std::int64_t>(kVxrPunktGroesse);

constexpr int kFehlerVxrSpeichernOeffnen = -308422;
constexpr int kFehlerVxrKopfSchreiben = -301423;
constexpr int kFehlerVxrPunkteSchreiben = -301424;
constexpr int kFehlerVxrLadenOeffnen = -308425;
constexpr int kFehlerVxrKopfLesen = -304426;
constexpr int kFehlerVxrKennung = -1020427;
constexpr int kFehlerVxrVersion = -303428;
constexpr int kFehlerVxrSpeicher = -600429;     // growing a curve for the file's points failed
// A curve table with a point count below 1 or beyond kVxrMaxPunkte, and points
// outside the model's limits (length 1..65535, time base 1..6, y 0..4095):
// such a file is refused before anything is allocated or changed.
constexpr int kFehlerVxrAnzahl = -312461;
constexpr int kFehlerVxrPunkt = -312462;
// The file ends before the points its curve table counts (cut short, or a
// count beyond what it holds): refused like the other damage, nothing changes.
constexpr int kFehlerVxrPunkteFehlen = -312463;

inline constexpr const char *kTextKonfigurationKurven =
    "Die Konfiguration (siehe Fenster 'Konfiguration') der geladenen\nKurven unterscheidet sich von der "
    "aktuellen Konfiguration.\nSoll die Konfiguration zusammen mit den Kurven geladen werden\noder soll die "
    "aktuelle Konfiguration behalten werden?";

// What a curve file holds, checked and ready to be taken over.
struct VxrInhalt {
    std::array<Punkte, kAnzahlKurven> punkte;
    std::array<std::string, kAnzahlKurven> kommentar;
    std::array<std::int32_t, kAnzahlKurven> zyklen{};
    std::array<std::int32_t, kAnzahlKurven> ruhezustand{};
    config::Konfig konfig;
};

// The file's bytes for a set and a configuration.
std::vector<std::uint8_t> VxrBytes(const Kurvensatz &ks, const config::Konfig &konfig);

// Parses a whole file's bytes. 0 or one of the loading codes; inhalt is
// complete only on 0.
int VxrParsen(std::span<const std::uint8_t> bytes, VxrInhalt &inhalt);

// File level, no dialogs. Reading allocates no more than the file holds.
// Writing replaces the file atomically: a failed save keeps the old file.
int KurvenDateiLesen(const std::string &pfad, VxrInhalt &inhalt);
int KurvenDateiSchreiben(const std::string &pfad, const Kurvensatz &ks, const config::Konfig &konfig);

// Takes the file's content into the set: loading replaces points, comments,
// cycle counts and rest states; appending adds the points after the existing
// ones and keeps the rest. All or nothing: on an allocation failure the set is unchanged.
int VxrUebernehmen(Kurvensatz &ks, const VxrInhalt &inhalt, bool anhaengen);

// Loads or appends a named file: read, take over, ask "Konfiguration laden?"
// when the stored configuration differs from gKonfig, then the path becomes
// this file and the modified flag clears. The path is emptied first, so a
// failed load leaves the set without a file.
int KurvenDateiLaden(Kurvensatz &ks, const std::string &pfad, bool anhaengen);

// The menu operations: ask for the file through ui::dialogs() (cancel ends
// with 0). Saving asks only for "speichern unter" or when there is no path
// yet; on success the path becomes the file and the modified flag clears.
// Loading first offers to save unsaved changes. geladen (optional) says
// whether a file was taken in (false after a cancel or a failure).
int KurvenSpeichern(Kurvensatz &ks, bool unter);
int KurvenLaden(Kurvensatz &ks, bool *geladen = nullptr);
int KurvenAnhaengen(Kurvensatz &ks, bool *geladen = nullptr);

// The unsaved-changes question ("Möchten Sie die Änderungen in %s
// speichern?"): 0 to go on, 1 to abort. "Ja" saves (asking for a name only
// without a path); a failed save shows its code and aborts, and so does a
// cancelled file dialog, since the changes would otherwise be lost.
int AbbruchWeilKurvenNichtGespeichert(Kurvensatz &ks);

} // namespace curves
