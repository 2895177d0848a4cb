#pragma once
// Editing operations on the current curve of a Kurvensatz, called by the
// editor window from graph clicks, menu items and toolbar buttons.
//
// Each operation either changes the curve and keeps the model's invariants,
// or refuses with a "Fehler" message through ui::dialogs() and leaves the
// curve as it was. The form dialogs ("Gerade %d", "Punkt %d") and the time
// base menu are asked for through ui::dialogs() as well.
//
// Return values: 0, or a negative error code when memory ran out
// (-600403, -600450, -600451); the window shows such a code with
// QEL_Fehlerpopup. Refusals return 0: they have already been shown.
//
// Inputs are what the window reads from its graph: x is the cursor time in
// ms, y the cursor value as an output code (unrounded), the Y raster is the
// window's raster field in the current output's engineering unit, and the
// plot area size in pixels together with the Kurvensatz's visible range
// weighs time against value when picking the point nearest to a click.

#include "base/dialogs.h"
#include "curves/kurven_model.h"

#include <optional>
#include <utility>

namespace curves {

// floor(v + 0.5): the rounding the editing rules call "nearest".
double Naechst(double v);

// Plot area of the main graph in pixels.
struct Plotflaeche {
    int breite = 1;
    int hoehe = 1;
};

// A time in ms split as the dialogs show it.
struct Zeitangabe {
    double stunden = 0;
    double minuten = 0;
    double sekunden = 0;
    double millisekunden = 0;
};
Zeitangabe ZeitZerlegen(double ms);
double ZeitZusammensetzen(const Zeitangabe &z);

// Snaps an output code to the Y raster of output `ausgang` (0..3; raster 0:
// no snapping), clamps to 0..4095 and rounds to a whole code.
int YRasterFangen(double y, double raster, int ausgang);

// The point of the current curve nearest to a click (distance in pixels;
// on equal distances the earlier point).
int NaechsterPunkt(const Kurvensatz &ks, double x, double y, const Plotflaeche &plot);

// Callbacks through which an operation asks the window to show something
// while its modal dialog is open. Each is called with -1 when the dialog
// has closed. Unset callbacks are skipped.
struct Hervorhebung {
    std::function<void(int segment)> gerade; // yellow line over a segment ("Gerade %d")
    std::function<void(int punkt)> punkt;    // red marker on a point ("Punkt %d")
};
Hervorhebung &hervorhebung();

// 1. "Punkt zeichnen": append a point at the end with toolbar time base z.
int PunktZeichnen(Kurvensatz &ks, double x, double y, int zeitbasis, double yRaster);
// The preview line while drawing: from the last point to the snapped cursor.
struct Linie {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Linie PunktZeichnenVorschau(const Kurvensatz &ks, double x, double y, int zeitbasis, double yRaster);

// 2. "Punkt auflösen": delete the point nearest to the click.
int PunktAufloesen(Kurvensatz &ks, double x, double y, const Plotflaeche &plot);

// 3. "Gerade teilen": split the segment at time x.
int GeradeTeilen(Kurvensatz &ks, double x);

// 4. "Geradenlänge ändern": asks for the new duration of the segment at x;
// the dialog opens beside maus (the screen point clicked) when given.
int GeradenlaengeAendern(Kurvensatz &ks, double x, std::optional<ui::ScreenPoint> maus = std::nullopt);

// 5. "Zeitbasis ändern": pop-up menu "Zeitbasis" for the segment at x.
int ZeitbasisAendern(Kurvensatz &ks, double x);

// 6. "Punkt verschieben". The window picks the point on the first drag event
// with NaechsterPunkt, previews with PunktVerschiebenZiel and applies on
// release with PunktVerschieben.
struct Verschiebeziel {
    double zeit = 0;  // snapped time f
    int y = 0;        // snapped code
};
Verschiebeziel PunktVerschiebenZiel(const Kurvensatz &ks, int punkt, double x, double y, double yRaster);
int PunktVerschieben(Kurvensatz &ks, int punkt, double x, double y, double yRaster);

// 7. "Punktkoordinaten zeigen/ändern": dialog "Punkt %d" for the point
// nearest to the click; Y is shown and entered in the output's unit.
int PunktkoordinatenAendern(Kurvensatz &ks, double x, double y, const Plotflaeche &plot,
                            std::optional<ui::ScreenPoint> maus = std::nullopt);

// 8. "Markieren": drag events (the first one starts the mark), release,
// "Alles Markieren", and clearing when another graph mode is chosen.
void MarkierenZiehen(Kurvensatz &ks, double x, bool erstesEreignis);
void MarkierenLoslassen(Kurvensatz &ks, double x);
void AllesMarkieren(Kurvensatz &ks);
void MarkierungAufheben(Kurvensatz &ks);

// 9. The points whose segments start inside the mark: [first, second)
// (empty when second <= first).
std::pair<int, int> MarkiertePunkte(const Kurvensatz &ks);

// 10.-13. Clipboard operations; each needs an active mark, else does nothing.
int Kopieren(Kurvensatz &ks);
int MarkiertLoeschen(Kurvensatz &ks);
int Ausschneiden(Kurvensatz &ks);
int Einfuegen(Kurvensatz &ks);

// 14. Undo and redo are Rueckgaengig / Wiederherstellen of kurven_model.h.

// ---- Per-curve settings the editor window changes ----------------------

// "Kurve bearbeiten": the window's Y raster field is kept in the curve being
// left, `index` (0..3) becomes current, and the undo/redo availability of the
// new curve is reported through Kurvensatz::undoStatusGeaendert.
void KurveWaehlen(Kurvensatz &ks, int index, double yRasterFeld);
// Cycle count and rest state fields of the current curve. The rest state is
// entered in the output's unit, truncated to a code and clamped to 0..4095;
// returns that code in units, to be written back into the field. Sets the
// modified flag.
double ZyklenUndRuhezustandSetzen(Kurvensatz &ks, int zyklen, double ruhezustandEinheit);
// The current curve's comment (Windows-1252 bytes, cut to 999). Sets the
// modified flag and returns true when the text changed.
bool KommentarSetzen(Kurvensatz &ks, std::string text);
// Y zoom fields in the output's unit: truncated to codes, the minimum raised
// to 0 and the maximum lowered to 4095; stored only when minimum < maximum.
// Returns false when refused (the window then shows the stored range again).
bool YAnsichtSetzen(Kurvensatz &ks, double minEinheit, double maxEinheit);

// Makes room for mehr more points; false when memory runs out (the edits
// check this before they change anything).
bool Reservieren(Punkte &p, size_t mehr);

} // namespace curves
