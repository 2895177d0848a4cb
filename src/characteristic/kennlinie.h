#pragma once
// The one characteristic of the characteristic window: output code as a
// function of input code, held as a chain of points with lengths, plus the
// editing operations the window's graph calls, the grid snapping and the
// undo ring.
//
// X is an input code (scaled for display with input 2), Y an output code
// (scaled with output 1). The first point lies at X = 0; each point's length
// is the distance in input codes to the next one; after the last point the
// output stays at its Y up to X = 4095.
//
// Everything here is model code: messages go through ui::dialogs(); what the
// window draws (candidate lines, markers, the marked range) is exposed as
// plain values for it to pick up.

#include "base/dialogs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kennlinie {

constexpr int kMaxCode = 4095;
constexpr int kMaxGeradenLaenge = 65535;
constexpr int kUndoPlaetze = 10;
constexpr int kKommentarMax = 999; // characters; the buffer holds 1000 bytes with the NUL

constexpr int kFehlerSpeicher = -600503; // growing or shrinking the point array failed

inline constexpr const char *kTitelFehler = "Fehler";
inline constexpr const char *kTextSpeicher = "Speicherreservierung fehlgeschlagen";

struct Kennlinienpunkt {
    std::int32_t y = kMaxCode;   // output code 0..4095
    std::int32_t length = 0;     // input codes to the next point
    std::uint8_t stufe = 0;      // step code; this program always writes 0
};

using Punkte = std::vector<Kennlinienpunkt>;

// The range marked with "Markieren" (input codes), drawn over the full Y range.
struct Markierung {
    bool scharf = false;   // a click armed it; the next drag starts a new range
    bool gezogen = false;  // the armed range has had its first drag event
    bool sichtbar = false;
    int start = 0;
    int ende = 0;
};

struct Kennlinie {
    Punkte points{Kennlinienpunkt{}};
    std::string comment; // Windows-1252 bytes, at most kKommentarMax
    std::array<Punkte, kUndoPlaetze> undoSlots;
    int ringPosition = 0;
    int undoCount = 0;
    int redoCount = 0;
    bool modified = false;
    std::string path; // current file; empty = none
    Markierung markierung;
};

// The window's fields that travel with the characteristic (to the box and
// into files) but are not part of the undo ring: the fixed value of output 2
// ("BEGRENZUNG", engineering units of output 2), the low-pass time constant
// ("ZEITKONSTANTE", seconds) and the box slot ("Kurve Nr.", 1..10).
struct Felder {
    double ausgang2 = 0.0;
    double zeitkonstante = 1.0;
    int kurveNr = 1;
};

// The state at window start: one point (Y 4095, length 0), empty comment,
// every undo slot holding (4095, 4095), (0, 0), counts and position 0.
Kennlinie KennlinieErzeugen();

// "Neu": one point (Y 4095, length 0, step 0) and an empty comment. The undo
// ring and the modified flag are left alone; the file-level "Neu" also clears
// the path and the window's fields (kennlinie_datei.h).
void KennlinieNeu(Kennlinie &k);

// The single point of a new characteristic.
Punkte NeuePunkte();

// The comment dialog's result: at most kKommentarMax bytes are kept; a
// changed comment sets the modified flag.
void KommentarSetzen(Kennlinie &k, const std::string &text);

// "Speicherbedarf [%]": the share of a slot the image takes, as shown.
double Speicherbedarf(const Punkte &p);

// X of every point: X(0) = 0, X(i + 1) = X(i) + length(i). 64-bit so broken
// lengths from outside cannot overflow.
std::vector<std::int64_t> XWerte(const Punkte &p);
std::int64_t XWert(const Punkte &p, int i);

// The curve as the box outputs it, for every input code 0..4095: along each
// line floor(s * x + t + 0.5), after the last point its Y.
std::vector<int> Digitalisiert(const Punkte &p);

// Undo ring.
bool KannRueckgaengig(const Kennlinie &k);
bool KannWiederherstellen(const Kennlinie &k);
// Snapshot before a change (after every check that refuses): sets the
// modified flag.
void ZustandSichern(Kennlinie &k);
// Undo and redo set the modified flag when they change the points, as the
// points then differ from a file saved before.
void Rueckgaengig(Kennlinie &k);
void Wiederherstellen(Kennlinie &k);

// Grid snapping. xRaster is the X grid in engineering units of input 2,
// yRaster the Y grid in engineering units of output 1; 0 means no grid.
struct Raster {
    double x = 0.0;
    double y = 0.0;
};
double RasterXNaechster(double x, const Raster &r);
double RasterXAuf(double x, const Raster &r);
double RasterXAb(double x, const Raster &r);
double RasterY(double y, const Raster &r);

// What the graph shows, for the distance of a click to a point in pixels.
struct Ansicht {
    double xMin = 0.0;
    double xMax = 4094.0;
    double breite = 1.0; // plot width in pixels
    double hoehe = 1.0;  // plot height in pixels
};
// The point nearest to (x, y) on the screen; the lower index on a tie.
int NaechsterPunkt(const Punkte &p, double x, double y, const Ansicht &a);
// The index b with X(b) <= floor(x) < X(b + 1); the last index beyond it.
int SegmentBei(const Punkte &p, double x);

// A position the window shows while the mouse moves (a red line from the
// neighbour(s) and a red marker), in codes.
struct Kandidat {
    double x = 0.0;
    double y = 0.0;
};

// 1. "Punkt zeichnen": appends a point after the last one. Returns true when
// the curve changed.
bool PunktZeichnen(Kennlinie &k, double x, double y, const Raster &r);
// Where the point would go; nothing once X(last) = 4095.
std::optional<Kandidat> ZeichnenKandidat(const Kennlinie &k, double x, double y, const Raster &r);

// 2. "Punkt auflösen": deletes point i (the window passes NaechsterPunkt).
bool PunktLoeschen(Kennlinie &k, int i);
// The Delete key: deletes every point inside the marked range as one step of
// the undo ring, by the rule above; refused like the last point when the
// mark holds them all.
bool MarkiertePunkteLoeschen(Kennlinie &k);

// 3. "Gerade teilen": inserts a point into the line under x.
bool GeradeTeilen(Kennlinie &k, double x);

// 4. "Punkt verschieben": point i is chosen on the first drag event
// (NaechsterPunkt) and kept; the candidate is shown while dragging and the
// click that ends the drag applies it.
Kandidat VerschiebenKandidat(const Kennlinie &k, int i, double x, double y, const Raster &r);
bool PunktVerschieben(Kennlinie &k, int i, double x, double y, const Raster &r);

// 5. "Punktkoordinaten zeigen/ändern": the window draws the red marker on
// point i, then calls this; the "Punkt %d" dialog shows X in input-2 units
// and Y in output-1 units, beside maus (the screen point clicked) when given.
bool PunktKoordinatenAendern(Kennlinie &k, int i, std::optional<ui::ScreenPoint> maus = std::nullopt);

// 6. "Markieren": the pressing click arms, drag events set the range, the
// releasing click stores the end (swapping when it lies left of the start).
void MarkierenKlick(Markierung &m);
void MarkierenZiehen(Markierung &m, double x);
void MarkierenLoslassen(Markierung &m, double x);
void AllesMarkieren(Markierung &m);
void MarkierungEntfernen(Markierung &m);

} // namespace kennlinie
