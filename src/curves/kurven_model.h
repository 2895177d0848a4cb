#pragma once
// The curve generator's model: four independent time curves ("Kurve 1" to
// "Kurve 4"), one per analogue output, each a closed chain of straight
// segments. Everything here is plain data and free functions without widgets;
// the editor window, the memory image, the files and the command-line tool
// work on it. Editing operations live in kurven_edit.h.
//
// Times inside the model are milliseconds held as doubles; y values are
// output codes 0..4095.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace curves {

constexpr int kAnzahlKurven = 4;
constexpr int kYMax = 4095;          // highest output code
constexpr int kLaengeMax = 65535;    // longest segment, in time units
constexpr int kKommentarPuffer = 1000; // comment buffer incl. its NUL: at most 999 bytes of text
constexpr int kUndoSlots = 10;
constexpr int kSpeicherGroesse = 32768; // the box's curve memory, for the memory-use figure
constexpr int kKopfGroesse = 32;        // header of the memory image

// Error codes raised by the model and the editing operations.
constexpr int kFehlerModellAnlegen = -600402;    // allocating the model failed
constexpr int kFehlerPunkteGroesse = -600403;    // resizing a curve's point array failed
constexpr int kFehlerKopieren = -600450;         // copying into the clipboard failed
constexpr int kFehlerEinfuegen = -600451;        // growing the curve for a paste failed

// ---- Time bases ----------------------------------------------------------
// Codes 1..6: "10ms", "100ms", "1sek", "10sek", "1min", "1std".
constexpr int kZeitbasisMin = 1;
constexpr int kZeitbasisMax = 6;

// Milliseconds of one time unit; 0 for an unknown code.
double ZeitbasisEinheit(int code);
// "10ms" ... "1std"; "" for an unknown code.
std::string_view ZeitbasisName(int code);
// Exact, case-sensitive lookup; 0 for an unknown name.
int ZeitbasisCode(std::string_view name);
inline bool ZeitbasisGueltig(int code) { return code >= kZeitbasisMin && code <= kZeitbasisMax; }

// ---- Points and curves ---------------------------------------------------

// One point and the segment that starts at it. The byte layout of files and
// memory images is written field by field elsewhere, never copied from here.
struct Kurvenpunkt {
    int32_t y = 0;         // output code 0..4095
    int32_t laenge = 1;    // segment length in time units, 1..65535
    uint8_t zeitbasis = 1; // time base code 1..6

    friend bool operator==(const Kurvenpunkt &, const Kurvenpunkt &) = default;
};

using Punkte = std::vector<Kurvenpunkt>;

// The point every new or reset curve consists of: y 0, length 1, "10ms".
inline Punkte EinzelPunkt() { return Punkte{Kurvenpunkt{}}; }

// Per-curve undo store: ten snapshots of the point array. Undo and redo swap
// the current points with a slot, so a redo after an undo restores exactly
// the state before the undo without copying.
struct UndoRing {
    std::array<Punkte, kUndoSlots> slots;
    int position = 0;   // next slot to save into, 0..9
    int undoAnzahl = 0; // 0..10
    int redoAnzahl = 0; // 0..10

    UndoRing() { slots.fill(EinzelPunkt()); }
};

struct Kurve {
    Punkte punkte = EinzelPunkt(); // never empty
    // Comment as stored in curve files: Windows-1252 bytes, at most 999;
    // converted at the widget boundary.
    std::string kommentar;
    int32_t zyklen = 1;      // how often the box plays the curve; 0 = endless
    int32_t ruhezustand = 0; // output code after the curve ends
    int yAnsichtMin = 0;     // Y view range of the editor graph, codes
    int yAnsichtMax = kYMax;
    double yRaster = 0.0;    // snapping step in the output's engineering unit; 0 = none
    UndoRing undo;
};

// The mark: a time span in ms over the current curve.
struct Markierung {
    double start = 0.0;
    double ende = -1.0;
    bool aktiv = false;
};

// The four curves and what they share.
struct Kurvensatz {
    std::array<Kurve, kAnzahlKurven> kurven;
    int aktuell = 0;          // current curve index 0..3; all edits act on it
    Punkte zwischenspeicher;  // clipboard, shared by all curves; empty at start
    Markierung markierung;
    double sichtStart = 0.0;  // visible time range of the editor graph, ms;
    double sichtEnde = 200.0; // the graph shows start .. end + 1 ms
    bool geaendert = false;   // modified since the last save or load
    std::string dateipfad;    // empty until saved or loaded

    // Called whenever undo/redo availability of the current curve may have
    // changed, so the window can enable "Rückgängig" / "Wiederherstellen".
    std::function<void(bool rueckgaengig, bool wiederherstellen)> undoStatusGeaendert;

    Kurve &kurve() { return kurven[static_cast<size_t>(aktuell)]; }
    const Kurve &kurve() const { return kurven[static_cast<size_t>(aktuell)]; }
};

// The program's one set of curves, owned by the curve generator window.
extern Kurvensatz gKurvensatz;

// ---- Lifecycle -------------------------------------------------------------

// Puts a set into its start state (every curve one default point, comment
// empty, cycles 1, rest 0, Y view 0..4095, fresh undo rings, clipboard empty,
// mark inactive, visible range 0..200 ms). Returns 0, or -600402 when memory
// runs out (what was allocated is freed and the set stays as it was).
int KurvensatzInit(Kurvensatz &ks);

// "Neu": each curve becomes one default point, empty comment, cycles 1, rest 0;
// the file path empties. Undo rings, Y view ranges and the clipboard stay.
void Neu(Kurvensatz &ks);

// ---- Derived values ------------------------------------------------------

// Duration of segment i in ms (length × unit).
double Segmentdauer(const Kurve &k, int i);
// Start time of point i in ms (0 for point 0).
double Startzeit(const Kurve &k, int i);
// Sum of all segment durations, the closing one included.
double Kurvendauer(const Kurve &k);
// The largest duration of the four curves.
double LaengsteKurvendauer(const Kurvensatz &ks);
// The point whose segment contains time x (ms); times at or beyond the
// curve's duration give the last point.
int SegmentIndex(const Kurve &k, double x);
// Bytes the curve takes in the box's memory image (records and runs).
int Speicherbedarf(const Kurve &k);
// Memory use of the four curves in percent, with +0.05 for display rounding.
double Speicherbelegung(const Kurvensatz &ks);
// The same for curves that take `bytes` together.
double SpeicherbelegungInProzent(int bytes);

inline int LetzterIndex(const Kurve &k) { return static_cast<int>(k.punkte.size()) - 1; }

// ---- Undo ring -------------------------------------------------------------

// Save state before an edit of the current curve: snapshot its points into the
// ring, clear the redo count, set the modified flag. On allocation failure
// shows "Speicherreservierung fehlgeschlagen" and the edit goes on without a
// snapshot (the modified flag is still set). Returns false in that case.
bool ZustandSichern(Kurvensatz &ks);
// Undo / redo on the current curve; false when there is nothing to undo/redo.
bool Rueckgaengig(Kurvensatz &ks);
bool Wiederherstellen(Kurvensatz &ks);
inline bool RueckgaengigMoeglich(const Kurvensatz &ks) { return ks.kurve().undo.undoAnzahl > 0; }
inline bool WiederherstellenMoeglich(const Kurvensatz &ks) { return ks.kurve().undo.redoAnzahl > 0; }

// ---- Checks --------------------------------------------------------------

// True when the points keep the model's invariants: at least one point,
// length 1..65535, time base 1..6, y 0..4095. Loaders check against this.
bool PunkteGueltig(const Punkte &p);
bool PunktGueltig(const Kurvenpunkt &p);

} // namespace curves
