#pragma once
// The curve generator window "Kurvengenerator": draws, edits, stores and
// transfers the four curves of curves::gKurvensatz. The graph shows the
// current curve (and the chosen background curves) over the visible time
// range; what a click or drag on it does depends on the checked graph mode.
// Every edit is one of the model's operations (kurven_edit.h); files and the
// transfer to the box are the model's too. Y values are shown and entered in
// the engineering unit of the current output (gKonfig).
//
// The class is defined in four files: kurven_window.cpp builds the window,
// kurven_window_befehle.cpp holds the commands behind menus, buttons and
// fields, kurven_window_maus.cpp the graph modes and mouse, and
// kurven_window_zeichnen.cpp the drawing and the visible range;
// kurven_window_komfort.cpp adds the wheel, view drags, keys, pictures,
// printing and the output preview.

#include "base/dialogs.h"
#include "curves/kurven_window_sicht.h"
#include "ui/child_window.h"
#include "ui/grafik_bild.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QBoxLayout;
class QComboBox;
class QCPAbstractItem;
class QCPItemRect;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace shell {
class IniFile;
}

namespace ui {
class GrafikNavigation;
class Zahlenfeld;
} // namespace ui

namespace curves {

class KurvenVorschau;

// The toolbar could not be built.
constexpr int kFehlerToolbar = -653401;

// Graph modes, in the order of the "Bearbeiten" menu.
enum class Grafikmodus {
    Markieren,
    PunktZeichnen,
    PunktVerschieben,
    Punktkoordinaten,
    ZeitbasisAnzeigen,
    PunktAufloesen,
    GeradeTeilen,
    ZeitbasisAendern,
    GeradenlaengeAendern,
};

// Display modes as the settings file stores them.
enum Darstellung { kLinien = 1, kStufen = 2, kLinienUndStufen = 3 };

class KurvenWindow : public ui::ChildWindow {
    Q_OBJECT
  public:
    explicit KurvenWindow(QWidget *parent = nullptr);
    ~KurvenWindow() override;

    // The one curve window, or nullptr.
    static KurvenWindow *instanz();

    // Creates the model and draws; 0 or the model's error code.
    int init();
    void clear();
    // Re-applies the current output's unit to axis, rest state and Y zoom.
    void skaliereYAchse();
    // The unsaved-work question: 0 to go on, 1 to abort.
    int abbruchWeilNichtGespeichert();
    int readIni(shell::IniFile &ini);
    int writeIni(shell::IniFile &ini);

    // Graph events in model coordinates (x in ms, y as an output code):
    // a press starts a drag, moves continue it, the release commits.
    void grafikDruecken(double x, double y);
    void grafikZiehen(double x, double y);
    void grafikLoslassen(double x, double y);

    void setModus(Grafikmodus m);
    Grafikmodus modus() const { return modus_; }
    void setDarstellung(int d);
    int darstellung() const { return darstellung_; }
    void setHintergrund(int kurve, bool an); // kurve 0..3
    bool hintergrund(int kurve) const { return hintergrund_[static_cast<size_t>(kurve)]; }
    void kurveWaehlen(int index);
    // The time base chosen in the toolbar (1..6).
    int zeitbasis() const;
    void setZeitbasis(int code);

    void zoomPlus();
    void zoomMinus();
    void zoomMarkierung();
    void zoomGesamt();
    void rollbalkenLosgelassen(int position);
    // The wheel over the graph at time x (ms): each notch away from the user
    // zooms in by 1.5 about x, towards the user out; x stays where it is.
    void radZoomen(double x, int rasten);
    // A press in the overview at time x (ms): the view, its span kept, is
    // centred there.
    void uebersichtKlick(double x);
    // The point the arrow keys move in "Punkt verschieben" (the one picked
    // last), or -1.
    int gewaehlterPunkt() const { return gewaehlterPunkt_; }

    // The commands behind the menus and buttons.
    void neu();
    void laden();
    void anhaengen();
    void speichern(bool unter);
    void importieren();
    void exportieren();
    void senden();
    void lesen();
    void kommentarBearbeiten();
    void zyklenUndRuhezustand();
    void yZoom();
    void bearbeiten(QAction *a);
    // "Grafik als Bild speichern ...", "Grafik drucken ..." and
    // "Ausgabe-Vorschau ...".
    void bildSpeichern();
    void drucken();
    void ausgabeVorschau();
    // The printer "Grafik drucken ..." prints on; made at first use and kept,
    // so the print dialog's choices stay.
    QPrinter &drucker();
    // The output preview while it has been opened, else nullptr.
    KurvenVorschau *vorschauFenster() const { return ausgabeVorschau_; }

    void neuZeichnen();
    // The window title as shown ("Kurvengenerator - name.vxr").
    QString titel() const;
    QCustomPlot *grafik() const { return grafik_; }
    QCustomPlot *uebersicht() const { return uebersicht_; }
    QScrollBar *rollbalken() const { return rollbalken_; }
    QToolBar *werkzeugleiste() const { return leiste_; }
    QToolBar *werkzeugleiste2() const { return leiste2_; }
    // The toolbar button of a menu item (nullptr when it has none).
    QWidget *knopf(QAction *a) const;

  protected:
    void resizeEvent(QResizeEvent *ev) override;

  private:
    void aufbauen();
    void menuesAufbauen();
    void werkzeugleisteAufbauen();
    void hilfetexteSetzen();
    QAction *aktion(QMenu *menu, const char *text, const char *name, const char *bild = nullptr);
    void yAchseEinrichten();
    void kurveZeichnen(int index, bool aktuell);
    void zeitbasenZeichnen();
    void uebersichtZeichnen();
    void anzeigenAktualisieren();
    void felderLaden();
    void undoStatus();
    void titelSetzen();
    void sichtSetzen(Sicht s);
    void rollbalkenSetzen();
    void vorschauLoeschen();
    // Redraws only the layer of previews, mark and highlights.
    void vorschauZeigen();
    void markierungZeichnen();
    void vorschauLinie(double x0, double y0, double x1, double y1, const QColor &farbe);
    void koordinatenZeigen(double x, double y);
    // After a file or transfer command; neueKurven: the curves may have been replaced.
    void nachDateioperation(int fehler, bool zoomen, bool neueKurven = false);
    void fehlerZeigen(int fehler);
    void pinbelegung();
    void hervorhebungSegment(int segment);
    void hervorhebungPunkt(int punkt);
    bool inGrafik(const QPoint &p, double &x, double &y) const;
    // Connects the graph's mouse signals to the press, drag and release.
    void mausVerbinden();
    // Wheel, view drags and the overview (mouse file); keys (keys file); the
    // picture and print items and the preview (commands file).
    void navigationVerbinden();
    void tastenVerbinden();
    void bildUndVorschauEinrichten();
    // A key pressed while the graph has the focus; true when it was used.
    bool grafikTaste(int taste);
    // Moves the picked point by one time step (dx) or one code (dy).
    void punktSchritt(int dx, int dy);
    // The marker on the picked point in "Punkt verschieben".
    void auswahlZeichnen();
    // The title's marker and the output preview follow the curves.
    void nachfuehren();
    // How far right the wheel and view drags may go: the whole curve, at least
    // the 200 ms a new curve shows, and never less than the view shows now.
    double sichtGrenze() const;

    QCustomPlot *grafik_ = nullptr;
    QCustomPlot *uebersicht_ = nullptr;
    QScrollBar *rollbalken_ = nullptr;
    QToolBar *leiste_ = nullptr;
    QToolBar *leiste2_ = nullptr;
    QBoxLayout *leisten_ = nullptr;
    QComboBox *zeitbasisAuswahl_ = nullptr;
    QPushButton *kommentarKnopf_ = nullptr;
    QLineEdit *kommentarZeile_ = nullptr;
    ui::Zahlenfeld *zyklen_ = nullptr;
    ui::Zahlenfeld *ruhezustand_ = nullptr;
    QLabel *ruhezustandText_ = nullptr;
    ui::Zahlenfeld *yRaster_ = nullptr;
    ui::Zahlenfeld *yZoomMax_ = nullptr;
    ui::Zahlenfeld *yZoomMin_ = nullptr;
    QLineEdit *speicher_ = nullptr;
    std::array<QLineEdit *, 6> koordinaten_{}; // h, min, s, ms, y, time base
    QPushButton *senden_ = nullptr;
    QPushButton *lesen_ = nullptr;

    QMenu *bearbeitenMenu_ = nullptr;
    QAction *rueckgaengig_ = nullptr;
    QAction *wiederherstellen_ = nullptr;
    QAction *direkthilfe_ = nullptr;
    QAction *pruefen_ = nullptr; // verify after write
    std::array<QAction *, 9> modusAktion_{};
    std::array<QAction *, 4> kurveAktion_{};
    std::array<QAction *, 4> hintergrundAktion_{};
    std::array<QAction *, 3> darstellungAktion_{}; // Linien + Stufen, Linien, Stufen

    Grafikmodus modus_ = Grafikmodus::PunktZeichnen;
    int darstellung_ = kLinienUndStufen;
    std::array<bool, 4> hintergrund_{};
    bool ziehen_ = false;      // a press on the graph is being dragged
    bool ersterZug_ = false;   // the next drag event is the first of this press
    int verschiebePunkt_ = -1; // the point being moved
    std::optional<ui::ScreenPoint> maus_; // where the release being handled was
    QList<QCPAbstractItem *> vorschau_; // preview lines, shown or kept hidden for the next drag
    qsizetype vorschauAnzahl_ = 0;      // how many of them are shown
    QCPAbstractItem *hervorgehoben_ = nullptr;
    QCPItemRect *markierung_ = nullptr; // the mark, moved by a drag in "Markieren"
    // The overview's frame of the visible range, and what its curves were
    // drawn from (they are drawn again only when that changes).
    QCPItemRect *uebersichtRahmen_ = nullptr;
    std::vector<std::int64_t> uebersichtStand_;

    ui::GrafikNavigation *navigation_ = nullptr;
    ui::GrafikNavigation *uebersichtNavigation_ = nullptr;
    Sicht sichtBeiDruck_;         // the view when a view drag began
    double grenzeBeiDruck_ = 0.0; // and how far right it may go
    int gewaehlterPunkt_ = -1;
    KurvenVorschau *ausgabeVorschau_ = nullptr;
    std::vector<std::uint64_t> vorschauStand_; // what the preview shows
    ui::GrafikAusgabe ausgabe_; // picture and printing; keeps the print choices
};

} // namespace curves

// The window's functions as the rest of the program calls them.
int KurvenpanelInit();
int KurvenpanelClear();
void Kurvenpanel_SkaliereYAchse();
int AbbruchWeilKurvenNichtGespeichert();
int ReadIniKurvenpanel(shell::IniFile &ini);
int WriteIniKurvenpanel(shell::IniFile &ini);
