#pragma once
// The window "Kennlinienregler": draws the characteristic in a large graph
// with an overview below, edits it with the graph modes, keeps it in files and
// transfers it to and from the box's slots. The model lives in
// characteristic/kennlinie*.h; this window calls it and draws what it holds.
//
// The class is defined in five files: kennl_window.cpp builds the window,
// kennl_window_befehle.cpp holds the commands behind menus, buttons and
// fields, kennl_window_maus.cpp the graph modes and mouse,
// kennl_window_tasten.cpp the keyboard, and kennl_window_zeichnen.cpp the
// drawing and the visible range.

#include "characteristic/kennl_window_sicht.h"
#include "characteristic/kennlinie.h"
#include "ui/child_window.h"
#include "ui/grafik_bild.h"

#include <array>
#include <memory>
#include <optional>

class QAction;
class QCPGraph;
class QCPItemRect;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollBar;
class QToolBar;

namespace shell {
class IniFile;
}
namespace ui {
class Zahlenfeld;
}

namespace kennlinie {

constexpr int kFehlerToolbar = -653501;

// The graph modes in menu order.
enum class Modus { Markieren, Zeichnen, Verschieben, Koordinaten, Anzeigen, Aufloesen, Teilen };

class KennlWindow : public ui::ChildWindow {
    Q_OBJECT
  public:
    explicit KennlWindow(QWidget *parent = nullptr);
    ~KennlWindow() override;

    // The one characteristic window, or nullptr.
    static KennlWindow *instanz();

    int init();
    void clear();
    // Axes, Y zoom fields and the output-2 field from the current gKonfig.
    void skaliereYAchse();
    int abbruchWeilNichtGespeichert();
    int readIni(shell::IniFile &ini);
    int writeIni(shell::IniFile &ini);

    // The commands behind menus, toolbar and buttons (no help-mode check:
    // the help filter keeps clicks from reaching them).
    void neu();
    void laden();
    void speichern(bool unter);
    void importieren();
    void exportieren();
    void rueckgaengig();
    void wiederherstellen();
    void allesMarkieren();
    void setModus(Modus m);
    void zoomPlus();
    void zoomMinus();
    void zoomMarkierung();
    void zoomGesamt();
    void setDarstellung(int d);
    void senden();
    void lesen();
    void ausgang4Setzen();
    void kommentarBearbeiten();
    void yZoom();
    void scrollEnde(int position);
    // "Grafik als Bild speichern ..." and "Grafik drucken ..." of the large
    // graph.
    void bildSpeichern();
    void drucken();
    // The Delete key: the points inside the mark go, as one undo step.
    void markiertLoeschen();
    // The arrow keys in "Punkt verschieben": the point last picked moves by
    // dx input codes and dy output codes, as one undo step, within what the
    // mouse may do with it.
    void punktSchieben(int dx, int dy);

    // Graph events with the cursor in codes: a press, a drag step, the
    // release (the commit).
    void graphDruecken(double x, double y);
    void graphZiehen(double x, double y);
    void graphLoslassen(double x, double y);

    void neuZeichnen();

    // State, for tests.
    Kennlinie &modell() { return k_; }
    Felder felder() const;
    void setFelder(const Felder &f);
    XBereich xBereich() const { return x_; }
    void setXBereich(XBereich b);
    int yMin() const { return ymin_; }
    int yMax() const { return ymax_; }
    int darstellung() const { return darstellung_; }
    Modus modus() const { return modus_; }
    QCustomPlot *graph() const { return graph_; }
    QCustomPlot *graphKlein() const { return klein_; }
    QScrollBar *scrollbar() const { return scroll_; }
    QToolBar *toolbar() const { return toolbar_; }
    QAction *modusAction(Modus m) const { return modusAktionen_[static_cast<int>(m)]; }
    QAction *darstellungAction(int d) const { return ansicht_[d - 1]; }
    // The point the arrow keys move (-1: none), highlighted in the graph.
    int gewaehlterPunkt() const;
    // The printer "Grafik drucken ..." prints on; it keeps the choices of
    // the last print dialog.
    QPrinter &drucker();
    // Codes of a pixel position in the large graph, limited to the view.
    QPointF codesBei(QPointF pixel) const;

  private:
    void aufbauen();
    void menuesAufbauen();
    void toolbarAufbauen();
    void hilfetexteSetzen();
    void graphEinrichten(QCustomPlot *p);
    void achsenBeschriften();
    void aktionenAktualisieren();
    void titelAktualisieren();
    void kommentarAnzeigen();
    void ausgang2FeldEinrichten();
    void yZoomFelderZeigen();
    void scrollbarSetzen();
    void koordinatenZeigen(double x, double y);
    void kandidatZeichnen(const std::optional<Kandidat> &kandidat, int nachbarLinks, int nachbarRechts);
    void markierungZeichnen();
    // Redraws only the layer of candidate and mark in both graphs.
    void vorschauZeigen();
    void nachDateiOperation(int fehler, bool zoomen);
    Raster raster() const;
    Ansicht ansicht() const;
    void pinbelegung();
    // Connects the graph's mouse signals to the press, drag and release,
    // and the wheel, view drags and overview presses to the visible range.
    void mausVerbinden();
    void navigationVerbinden();
    // The keys on the focused graph and the shortcuts of the menu commands.
    void tastenVerbinden();
    void punktWaehlen(int i);

    Kennlinie k_;
    XBereich x_;
    int ymin_ = 0;
    int ymax_ = 4095;
    int darstellung_ = kLinienUndStufen;
    Modus modus_ = Modus::Markieren;
    int verschiebenPunkt_ = -1; // the point a drag in "Punkt verschieben" moves
    // The point last picked in "Punkt verschieben" and the number of points
    // then: an edit that adds or removes points lets it go.
    int gewaehlt_ = -1;
    std::size_t gewaehltBei_ = 0;
    XBereich ziehStart_; // the view when a view drag began
    ui::GrafikAusgabe ausgabe_; // picture and printing; keeps the print choices
    bool gedrueckt_ = false;
    std::optional<ui::ScreenPoint> maus_; // where the release being handled was

    QCustomPlot *graph_ = nullptr;
    // What a drag moves: the mark in both graphs and the candidate.
    QCPItemRect *markGross_ = nullptr;
    QCPItemRect *markKlein_ = nullptr;
    QCPGraph *kandidatLinie_ = nullptr;
    QCPGraph *kandidatMarker_ = nullptr;
    QCustomPlot *klein_ = nullptr;
    // The overview's frame of the visible range, and the line and width its
    // curve was drawn for: a view change only moves the frame.
    QCPItemRect *rahmenKlein_ = nullptr;
    QVector<double> kleinX_, kleinY_;
    int kleinBreite_ = -1;
    QScrollBar *scroll_ = nullptr;
    QToolBar *toolbar_ = nullptr;
    ui::Zahlenfeld *xRaster_ = nullptr;
    ui::Zahlenfeld *yRaster_ = nullptr;
    ui::Zahlenfeld *yZoomMin_ = nullptr;
    ui::Zahlenfeld *yZoomMax_ = nullptr;
    ui::Zahlenfeld *koordX_ = nullptr;
    ui::Zahlenfeld *koordY_ = nullptr;
    ui::Zahlenfeld *begrenzung_ = nullptr;
    ui::Zahlenfeld *zeitkonstante_ = nullptr;
    ui::Zahlenfeld *speicherbedarf_ = nullptr;
    ui::Zahlenfeld *kurveNr_ = nullptr;
    QLineEdit *kommentarVorschau_ = nullptr;
    QLabel *begrenzungLabel_ = nullptr;
    QLabel *xRasterLabel_ = nullptr;
    QLabel *yRasterLabel_ = nullptr;

    QAction *neu_ = nullptr;
    QAction *laden_ = nullptr;
    QAction *speichern_ = nullptr;
    QAction *speichernUnter_ = nullptr;
    QAction *importieren_ = nullptr;
    QAction *exportieren_ = nullptr;
    QAction *bildSpeichern_ = nullptr;
    QAction *drucken_ = nullptr;
    QAction *pruefen_ = nullptr; // verify after write
    QAction *allesMarkieren_ = nullptr;
    QAction *markiertLoeschen_ = nullptr;
    QAction *rueckgaengig_ = nullptr;
    QAction *wiederherstellen_ = nullptr;
    std::array<QAction *, 7> modusAktionen_{};
    QAction *zoomPlus_ = nullptr;
    QAction *zoomMinus_ = nullptr;
    QAction *zoomMarkierung_ = nullptr;
    QAction *zoomGesamt_ = nullptr;
    std::array<QAction *, 3> ansicht_{};
    QAction *direkthilfe_ = nullptr;
    QAction *pins_ = nullptr;
};

} // namespace kennlinie

// The window's functions as the rest of the program calls them.
int KennlinienpanelInit();
int KennlinienpanelClear();
void Kennlinienpanel_SkaliereYAchse();
int AbbruchWeilKennlinieNichtGespeichert();
int ReadIniKennlinienpanel(shell::IniFile &ini);
int WriteIniKennlinienpanel(shell::IniFile &ini);
