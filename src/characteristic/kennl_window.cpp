// Building the characteristic window: menus, toolbar, the graphs and the
// fields beside them, and their help texts. What the graph does under the
// mouse is in kennl_window_maus.cpp, what it draws in
// kennl_window_zeichnen.cpp, the commands behind menus and buttons in
// kennl_window_befehle.cpp.

#include "characteristic/kennl_window.h"
#include "characteristic/kennl_window_intern.h"

#include "base/services.h"
#include "base/settings.h"
#include "connection/verbindung.h"
#include "ui/fokus_rahmen.h"
#include "ui/help.h"
#include "ui/number_field.h"
#include "ui/rollbalken.h"
#include "ui/toolbar.h"

#include <qcustomplot.h>

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace kennlinie {

using namespace intern;

namespace {

// The window returned by instanz(). The constructor sets it, and the destructor clears it only
// while it still points to the window being destroyed, so destroying an older window does not
// clear a newer one's entry.
KennlWindow *sgInstanz = nullptr;

constexpr const char *kTitel = "Kennlinienregler";

// One entry per editing mode. The entry's index is cast to Modus in menuesAufbauen and also
// indexes modusAktionen_, so the order of kModi must follow the Modus values.
struct ModusEintrag {
    const char *menu;
    const char *tooltip;
    const char *bild;
    const char *hilfe;
};

// Menu order; the pictures are shared with the curve window where the
// command is the same.
const ModusEintrag kModi[7] = {
    {"Markieren", "Markieren", "mark", "Markieren eines Kurventeils."},
    {"Punkt zeichnen", "Punkt zeichnen", "stift",
     "Zeichnet einen neuen Kurvenpunkt am Ende der bisherigen Kurve."},
    {"Punkt verschieben", "Punkt verschieben", "verschieben",
     "Verschiebt einen bestehenden Kurvenpunkt.\nEin Punkt kann nur innerhalb der vorigen und "
     "nächsten\nGerade "
     "verschoben werden."},
    {"Punktkoordinaten ändern", "Punktkoordinaten zeigen/ändern", "punktinfo",
     "Durch anklicken eines Kurvenpunktes erscheint ein Fenster mit\nden Punktkoordinaten. Die Koordinaten "
     "können "
     "geändert werden,\naber nur innerhalb der gleichen Grenzen wie bei 'Punkt verschieben'."},
    {"Koordinaten anzeigen", "Koordinaten anzeigen", "xyzeigen2",
     "Wird der Mauszeiger bei gedrückter linker Maustaste über die\nKurvengrafik bewegt, so werden die "
     "Koordinaten "
     "an der Maus-\nposition angezeigt."},
    {"Punkt auflösen", "Punkt auflösen", "punktdel", "Löscht einen Kurvenpunkt."},
    {"Gerade teilen", "Gerade teilen", "geradeteilen",
     "Teilt eine Gerade indem ein zusätzlicher\nPunkt eingefügt wird."},
};

// One help text shared by the three display-mode actions; hilfetexteSetzen sets it on each of
// them.
const char *kAnsichtHilfe =
    "Darstellungsarten für die Kurven:\n- Linien: Nur die intern gespeicherten Geraden (schnellerer\n        "
    "      "
    "Grafikaufbau)\n- Stufen: Die digitalisierten Geraden, wie sie tatächlich\n               von der VRX-2 "
    "ausgegeben werden.\n- Lin+St: Linien und Geraden gleichzeitig.";

} // namespace

KennlWindow::KennlWindow(QWidget *parent)
    : ui::ChildWindow("KENNLPNL", u(kTitel), Optionen{true, {}}, parent) {
    // From here on instanz() returns this window, also while the steps below run.
    sgInstanz = this;
    k_ = KennlinieErzeugen();
    // aufbauen creates the widgets and actions that every later step uses; hilfetexteSetzen even
    // finds some buttons by the object names given there.
    aufbauen();
    hilfetexteSetzen();
    // Registered once the widgets exist and removed in the destructor, so ReadIni and WriteIni
    // reach this window's pair only while the window exists.
    shell::registerIniHandler(shell::IniFenster::Kennlinie, ReadIniKennlinienpanel, WriteIniKennlinienpanel);
    skaliereYAchse();
    // Mode and display are applied once their actions exist, so the ticked menu entry and toolbar
    // button match the starting state; setDarstellung is passed the value darstellung_ already
    // holds.
    setModus(Modus::Markieren);
    setDarstellung(darstellung_);
    aktionenAktualisieren();
}

KennlWindow::~KennlWindow() {
    shell::unregisterIniHandler(shell::IniFenster::Kennlinie);
    if (sgInstanz == this)
        sgInstanz = nullptr;
}

KennlWindow *KennlWindow::instanz() {
    return sgInstanz;
}

void KennlWindow::aufbauen() {
    // Must come first: toolbarAufbauen puts the actions created in the menus onto the toolbar.
    menuesAufbauen();

    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);
    toolbarAufbauen();
    // toolbar_ is created in toolbarAufbauen just above, so this line depends on that call.
    haupt->addWidget(toolbar_);

    auto *mitte = new QHBoxLayout;
    // Stretch 1 gives the extra height to the graphs and fields, while the toolbar above keeps its
    // own height.
    haupt->addLayout(mitte, 1);

    // Left: the large graph, its scroll bar and the overview.
    auto *links = new QVBoxLayout;
    links->setSpacing(2);
    graph_ = new QCustomPlot(inhalt());
    graph_->setObjectName("GRAPH");
    graph_->setMinimumSize(420, 260);
    // A click (or Tab) gives it the keyboard: the arrow keys move the picked
    // point, Delete removes the marked points; a frame shows it has them.
    graph_->setFocusPolicy(Qt::StrongFocus);
    ui::FokusRahmenGeben(graph_);
    graphEinrichten(graph_);
    // With stretch 4 against the overview's 1, the large graph gets four times as much of any
    // extra height; the scroll bar gets none.
    links->addWidget(graph_, 4);
    scroll_ = ui::NeuerRollbalken(Qt::Horizontal, inhalt());
    scroll_->setObjectName("SCROLLBAR");
    scroll_->setRange(0, 100);
    links->addWidget(scroll_);
    klein_ = new QCustomPlot(inhalt());
    klein_->setObjectName("GRAPHKLEIN");
    klein_->setMinimumHeight(90);
    graphEinrichten(klein_);
    klein_->xAxis->setRange(0, 4095);
    klein_->yAxis->setRange(kKleinYMin, kKleinYMax);
    klein_->yAxis->setTickLabels(false);
    links->addWidget(klein_, 1);
    mitte->addLayout(links, 1);

    // Right: fields and buttons.
    auto *rechts = new QGridLayout;
    rechts->setVerticalSpacing(3);
    int zeile = 0;
    // Puts a label in column 0 and the widget in column 1 of the next row, then counts zeile on.
    // setBuddy lets the label's shortcut, where it has one, move focus to the field. The label is
    // returned for callers that keep it or name it, as with begrenzungLabel_.
    auto feld = [&](const QString &text, QWidget *w) {
        auto *l = new QLabel(text, inhalt());
        l->setBuddy(w);
        rechts->addWidget(l, zeile, 0);
        rechts->addWidget(w, zeile++, 1);
        return l;
    };
    // Makes a Zahlenfeld with the given object name, number of decimals and starting value.
    auto zahl = [&](const char *name, double wert, int stellen) {
        auto *f = new ui::Zahlenfeld(inhalt(), name);
        f->setDecimals(stellen);
        f->setValue(wert);
        return f;
    };
    xRaster_ = zahl("XRASTER", 0.0, 3);
    // The range runs from 0 to infinity, so only the lower end bounds the raster.
    xRaster_->setRange(0.0, std::numeric_limits<double>::infinity());
    xRasterLabel_ = feld(u("X-Raster"), xRaster_);
    yRaster_ = zahl("YRASTER", 0.0, 3);
    yRaster_->setRange(0.0, std::numeric_limits<double>::infinity());
    yRasterLabel_ = feld(u("Y-Raster"), yRaster_);
    yZoomMax_ = zahl("YZOOMMAX", 10.0, 3);
    feld(u("Y-Zoom max"), yZoomMax_);
    yZoomMin_ = zahl("YZOOMMIN", 0.0, 3);
    feld(u("Y-Zoom min"), yZoomMin_);
    koordX_ = zahl("KOORDX", 0.0, 3);
    koordY_ = zahl("KOORDY", 0.0, 3);
    // Read-only and out of the Tab order: these fields only show coordinates.
    for (auto *f : {koordX_, koordY_}) {
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
    }
    feld("X", koordX_);
    feld("Y", koordY_);
    begrenzung_ = zahl("BEGRENZUNG", 0.0, 3);
    begrenzungLabel_ = feld(u("Analogausgang2 []"), begrenzung_);
    begrenzungLabel_->setObjectName("BEGRENZUNGLABEL");
    zeitkonstante_ = zahl("ZEITKONSTANTE", 1.0, 3);
    // 0 to 65 s. By its help text, 0 means the fastest response.
    zeitkonstante_->setRange(0.0, 65.0);
    feld(u("Zeitkonstante [s]"), zeitkonstante_);
    speicherbedarf_ = zahl("SPEICHERBEDARF", 0.0, 1);
    speicherbedarf_->setReadOnly(true);
    speicherbedarf_->setFocusPolicy(Qt::NoFocus);
    feld(u("Speicherbedarf [%]"), speicherbedarf_);
    kurveNr_ = zahl("KURVENNR", 1.0, 0);
    // Whole numbers from 1 to 10: the memory slot that writing to and reading from the VRX-2 use.
    kurveNr_->setGanzzahlig(true);
    kurveNr_->setRange(1, 10);
    feld(u("Kurve Nr."), kurveNr_);

    auto knopf = [&](const char *name, const char *text) {
        auto *b = new QPushButton(u(text), inhalt());
        b->setObjectName(name);
        return b;
    };
    auto *schreiben = knopf("SCHREIBEN", "zur VRX-2 schreiben");
    auto *lesen = knopf("LESEN", "von VRX-2 lesen");
    auto *ausgang4 = knopf("AUSGANG4SETZEN", "Kurve wählen (Ausgang 4)");
    // Row, column 0, one row high and two columns wide, so the buttons span the label column and
    // the field column.
    rechts->addWidget(schreiben, zeile++, 0, 1, 2);
    rechts->addWidget(lesen, zeile++, 0, 1, 2);
    rechts->addWidget(ausgang4, zeile++, 0, 1, 2);
    auto *startStopp = new QHBoxLayout;
    auto *start = knopf("START", "Start");
    auto *stopp = knopf("STOPP", "Stopp");
    startStopp->addWidget(start);
    startStopp->addWidget(stopp);
    rechts->addLayout(startStopp, zeile++, 0, 1, 2);

    kommentarVorschau_ = new QLineEdit(inhalt());
    kommentarVorschau_->setObjectName("KOMMENTARVORSCHAU");
    kommentarVorschau_->setReadOnly(true);
    kommentarVorschau_->setFocusPolicy(Qt::NoFocus);
    auto *kommentar = knopf("KOMMENTAR", "Kommentar");
    rechts->addWidget(kommentar, zeile++, 0, 1, 2);
    rechts->addWidget(kommentarVorschau_, zeile++, 0, 1, 2);
    // An empty stretching row pushes the back button down to the bottom of the column.
    rechts->setRowStretch(zeile++, 1);
    rechts->addWidget(makeZurueckButton("ZURUECK", u("Zurück zum Hauptfenster")), zeile++, 0, 1, 2);
    auto *rechtsRahmen = new QWidget(inhalt());
    rechtsRahmen->setLayout(rechts);
    // As wide as its contents need and no wider, the graph takes the rest; a
    // fixed pixel width would clip the labels once the main window's font
    // grows with its size.
    rechtsRahmen->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    mitte->addWidget(rechtsRahmen);

    connect(schreiben, &QPushButton::clicked, this, [this] { senden(); });
    // this-> is needed here because the local button pointer named lesen hides the member function
    // inside the lambda body.
    connect(lesen, &QPushButton::clicked, this, [this] { this->lesen(); });
    connect(ausgang4, &QPushButton::clicked, this, [this] { ausgang4Setzen(); });
    // Start and stop go straight to the connection's functions and need nothing else from this
    // window.
    connect(start, &QPushButton::clicked, this, [] { connection::Start(); });
    connect(stopp, &QPushButton::clicked, this, [] { connection::Stopp(); });
    connect(kommentar, &QPushButton::clicked, this, [this] { kommentarBearbeiten(); });
    // Either zoom field recomputes the y zoom when it commits its value.
    connect(yZoomMin_, &ui::Zahlenfeld::valueCommitted, this, [this] { yZoom(); });
    connect(yZoomMax_, &ui::Zahlenfeld::valueCommitted, this, [this] { yZoom(); });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
        // A drag is remembered and applied when the thumb is let go.
        if (!scroll_->isSliderDown())
            scrollEnde(v);
    });
    // Keyboard, wheel and clicks on the track change the value while the thumb is not held, so
    // they scroll at once; a drag is applied here, with the value it reached.
    connect(scroll_, &QScrollBar::sliderReleased, this, [this] { scrollEnde(scroll_->value()); });

    // Connected last, when the graph, scroll bar and fields they hook into already exist.
    mausVerbinden();
    navigationVerbinden();
    tastenVerbinden();
}

void KennlWindow::menuesAufbauen() {
    neu_ = addDateiAction(u("Neu"));
    laden_ = addDateiAction(u("Kennlinie laden"));
    speichern_ = addDateiAction(u("Kennlinie speichern"));
    speichernUnter_ = addDateiAction(u("Kennlinie speichern unter"));
    importieren_ = addDateiAction(u("Kennlinie importieren"));
    exportieren_ = addDateiAction(u("Kennlinie exportieren"));
    bildSpeichern_ = addDateiAction(u("Grafik als Bild speichern ..."));
    // The separator sets the two graphic commands apart from the curve file commands above them.
    dateiMenu()->insertSeparator(bildSpeichern_);
    drucken_ = addDateiAction(u("Grafik drucken ..."));
    pruefen_ = addPruefenAction();
    connect(neu_, &QAction::triggered, this, [this] { neu(); });
    connect(laden_, &QAction::triggered, this, [this] { laden(); });
    connect(speichern_, &QAction::triggered, this, [this] { speichern(false); });
    connect(speichernUnter_, &QAction::triggered, this, [this] { speichern(true); });
    connect(importieren_, &QAction::triggered, this, [this] { importieren(); });
    connect(exportieren_, &QAction::triggered, this, [this] { exportieren(); });
    // The init-capture copies each member pointer into its lambda. While direct help is on,
    // triggering these two actions does not run the command.
    for (auto [a, befehl] :
         {std::pair{bildSpeichern_, &KennlWindow::bildSpeichern}, {drucken_, &KennlWindow::drucken}})
        connect(a, &QAction::triggered, this, [this, befehl = befehl] {
            if (!gHilfeAktiv)
                (this->*befehl)();
        });

    auto *bearbeiten = new QMenu(u("Bearbeiten"), menuBar());
    // Inserted before the window menu's entry, so Bearbeiten stands to the left of it in the menu
    // bar.
    menuBar()->insertMenu(fensterMenu()->menuAction(), bearbeiten);
    allesMarkieren_ = bearbeiten->addAction(u("Alles Markieren"));
    markiertLoeschen_ = bearbeiten->addAction(u("Markierte Punkte löschen"));
    rueckgaengig_ = bearbeiten->addAction(u("Rückgängig"));
    wiederherstellen_ = bearbeiten->addAction(u("Wiederherstellen"));
    bearbeiten->addSeparator();
    auto *modi = new QActionGroup(this);
    // Exclusive, so ticking one mode unticks the others.
    modi->setExclusive(true);
    // i is at once the kModi index, the modusAktionen_ index and the Modus value passed to
    // setModus; 7 is the size of kModi.
    for (int i = 0; i < 7; ++i) {
        QAction *a = bearbeiten->addAction(u(kModi[i].menu));
        a->setCheckable(true);
        a->setToolTip(u(kModi[i].tooltip));
        a->setIcon(ui::buttonIcon(kModi[i].bild));
        modi->addAction(a);
        modusAktionen_[i] = a;
        connect(a, &QAction::triggered, this, [this, i] { setModus(static_cast<Modus>(i)); });
    }
    bearbeiten->addSeparator();
    zoomPlus_ = bearbeiten->addAction(u("Zoom +"));
    zoomMinus_ = bearbeiten->addAction(u("Zoom -"));
    zoomMarkierung_ = bearbeiten->addAction(u("Zoom Markierung"));
    zoomGesamt_ = bearbeiten->addAction(u("Zoom Gesammtkurve"));
    connect(allesMarkieren_, &QAction::triggered, this, [this] { allesMarkieren(); });
    connect(markiertLoeschen_, &QAction::triggered, this, [this] { markiertLoeschen(); });
    connect(rueckgaengig_, &QAction::triggered, this, [this] { rueckgaengig(); });
    connect(wiederherstellen_, &QAction::triggered, this, [this] { wiederherstellen(); });
    connect(zoomPlus_, &QAction::triggered, this, [this] { zoomPlus(); });
    connect(zoomMinus_, &QAction::triggered, this, [this] { zoomMinus(); });
    connect(zoomMarkierung_, &QAction::triggered, this, [this] { zoomMarkierung(); });
    connect(zoomGesamt_, &QAction::triggered, this, [this] { zoomGesamt(); });

    auto *ansichtMenu = new QMenu(u("Ansicht"), menuBar());
    // Also inserted before the window menu, which puts Ansicht between Bearbeiten and the window
    // menu.
    menuBar()->insertMenu(fensterMenu()->menuAction(), ansichtMenu);
    // Menu order "Linien + Stufen", "Linien", "Stufen"; ansicht_ is indexed
    // by mode - 1. No exclusive action group: the menu would show radio dots
    // instead of ticks; setDarstellung keeps exactly one ticked.
    const std::pair<int, const char *> eintraege[] = {
        {kLinienUndStufen, "Linien + Stufen"}, {kLinien, "Linien"}, {kStufen, "Stufen"}};
    for (auto [d, text] : eintraege) {
        QAction *a = ansichtMenu->addAction(u(text));
        // The object name ends in the mode number, so the three entries get distinct names.
        a->setObjectName(QString("DARSTELLUNG%1").arg(d));
        a->setCheckable(true);
        // The toolbar's blank picture would stand in for the tick.
        a->setIconVisibleInMenu(false);
        ansicht_[d - 1] = a;
        connect(a, &QAction::triggered, this, [this, d = d] { setDarstellung(d); });
    }

    QMenu *hilfe = addHilfeMenu();
    // The help menu keeps working in help mode, so that its "Direkthilfe"
    // can switch the mode off again like the "?" buttons.
    ui::markHelpToggle(hilfe);
    direkthilfe_ = hilfe->addAction(u("Direkthilfe"));
    direkthilfe_->setCheckable(true);
    pins_ = hilfe->addAction(u("VRX-2 Pinbelegung"));
    pins_->setObjectName("PINBELEGUNG");
    // The tick follows gHilfeAktiv, which the "?" buttons can change while the menu is closed; the
    // blocker stops setChecked from emitting the action's signals.
    connect(hilfe, &QMenu::aboutToShow, this, [this] {
        QSignalBlocker b(direkthilfe_);
        direkthilfe_->setChecked(gHilfeAktiv);
    });
    // Flips the mode whatever the item's tick said: it is only brought up to
    // date when the menu opens.
    connect(direkthilfe_, &QAction::triggered, this, [this] {
        ui::setDirekthilfe(!gHilfeAktiv);
        QSignalBlocker b(direkthilfe_);
        direkthilfe_->setChecked(gHilfeAktiv);
    });
    // Like the two graphic commands, the pin assignment does nothing while direct help is on.
    connect(pins_, &QAction::triggered, this, [this] {
        if (!gHilfeAktiv)
            pinbelegung();
    });
}

void KennlWindow::toolbarAufbauen() {
    struct Bild {
        QAction *a;
        const char *bild;
        const char *tooltip;
    };
    // Set on the actions themselves, so menu entries and toolbar buttons share the same icon and
    // tooltip. The three display modes all get the blank picture; their menu entries hide it.
    const Bild bilder[] = {
        {neu_, "new", "Neu"},
        {laden_, "open", "Kennlinie Laden"},
        {speichern_, "save", "Kennlinie Speichern"},
        {rueckgaengig_, "undo", "Rückgängig"},
        {wiederherstellen_, "redo", "Wiederherstellen"},
        {zoomPlus_, "zoomplus", "Zoom +"},
        {zoomMinus_, "zoomminus", "Zoom -"},
        {zoomMarkierung_, "zoommark", "Zoom Markierung"},
        {zoomGesamt_, "zoomvoll", "Zoom Gesammtkurve"},
        {ansicht_[kLinienUndStufen - 1], "leer", "Kurven als Linien + Stufen darstellen"},
        {ansicht_[kLinien - 1], "leer", "Kurven als Linien darstellen"},
        {ansicht_[kStufen - 1], "leer", "Kurven als Stufen darstellen"},
    };
    for (const Bild &b : bilder) {
        b.a->setIcon(ui::buttonIcon(b.bild));
        b.a->setToolTip(u(b.tooltip));
    }
    QList<QAction *> leiste = {neu_, laden_, speichern_, nullptr, rueckgaengig_, wiederherstellen_, nullptr};
    // The seven mode actions follow undo and redo in kModi order.
    for (QAction *a : modusAktionen_)
        leiste << a;
    leiste << nullptr << zoomPlus_ << zoomMinus_ << zoomMarkierung_ << zoomGesamt_ << nullptr
           << ansicht_[kLinienUndStufen - 1] << ansicht_[kLinien - 1] << ansicht_[kStufen - 1] << nullptr;
    toolbar_ = ui::makeToolBar(inhalt(), leiste, "KENNLTOOLBAR");
    toolbar_->setIconSize(QSize(24, 24));
    // The display-mode buttons are there but inactive; the menu sets the mode.
    // Their pictures are all the same blank one, so they carry a short name,
    // and the chosen one stands out even though the buttons are inactive.
    const std::pair<int, const char *> namen[] = {{kLinienUndStufen, "Lin+St"}, {kLinien, "Linien"}, {kStufen, "Stufen"}};
    // qobject_cast skips the styling when the toolbar holds no tool button for an action.
    for (auto [d, name] : namen)
        if (auto *b = qobject_cast<QToolButton *>(toolbar_->widgetForAction(ansicht_[d - 1]))) {
            // A button shows its action's icon text; the menu keeps the full text.
            ansicht_[d - 1]->setIconText(u(name));
            b->setObjectName(QString("DARSTELLUNGKNOPF%1").arg(d));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // Inactive without being dimmed (a dimmed button hides its state,
            // and the button takes its action's enabled state back anyway).
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
            b->setFocusPolicy(Qt::NoFocus);
            // Grey text normally, and the checked mode bold on yellow with a dark border; the
            // transparent border keeps unchecked buttons the same size as the checked one.
            b->setStyleSheet("QToolButton { color: rgb(110, 110, 110); border: 1px solid transparent; padding: 2px 3px; }"
                             "QToolButton:checked { color: black; font-weight: bold; background: rgb(255, 225, 110);"
                             " border: 1px solid rgb(120, 90, 0); }");
        }
    // The help toggle shares the state of every other "?" in the program.
    QAbstractButton *hilfe = ui::makeHelpToggle(toolbar_);
    const QIcon icon = ui::buttonIcon("help");
    // Without a help picture, the toggle keeps the look makeHelpToggle gave it.
    if (!icon.isNull()) {
        hilfe->setIcon(icon);
        hilfe->setIconSize(QSize(24, 24));
    }
    hilfe->setObjectName("KENNLDIREKTHILFE");
    toolbar_->addWidget(hilfe);
}

void KennlWindow::hilfetexteSetzen() {
    // Wraps u() and ui::setHelpText, so each call below needs only the object and its text.
    auto setzen = [](QObject *o, const char *text) { ui::setHelpText(o, u(text)); };
    setzen(graph_,
           "Graphische Darstellung der Kennlinie, die die VRX-2 ausgeben soll.\nRote Linien      = intern "
           "gespeicherte Geraden. \nBlaue Linien    = digitalisierte Geraden wie sie tatsächlich ausgegeben "
           "werden.\nHellrote Linie   = ggf. Ergänzungsstück bis zum Bereichsende\nHellblaue Linie = "
           "digitalisiertes Ergänzungsstück");
    setzen(klein_,
           "Ansicht der Kennlinie in volle Länge.\nRoter Rahmen = Ausschnitt der in der großen\n          "
           "                 Grafik dargestellt wird.");
    setzen(kommentarVorschau_, "Die erste Zeile des Kurvenkommentars.");
    // Buttons without a member pointer are found by the object names set in aufbauen; renaming one
    // there means it is no longer found here.
    setzen(findChild<QPushButton *>("KOMMENTAR"), "Öffnet das Kommentarfeld.");
    setzen(koordX_, "Anzeige der Punktkoordinaten.");
    setzen(koordY_, "Anzeige der Punktkoordinaten.");
    // One text for both raster fields, since it names the units of X and Y together.
    const char *raster =
        "Raster zum Zeichnen der Punkte.\nDie Einheit der Rasterpunkte ist die Einheit, "
        "die\nim Fenster 'Konfiguration' für den Eingang 1 (X-Richtung)\nbzw für den Ausgang 1 "
        "(Y-Richtung) eingestellt wurde.";
    setzen(xRaster_, raster);
    setzen(yRaster_, raster);
    setzen(begrenzung_,
           "Dem Ausgang 2 kann ein fester Wert zugewiesen werden,\nder während der Kennlinienregelung "
           "ausgegeben "
           "wird\n(z.B. zur Strombegrenzung). Der Wert muß in der Einheit\nangegeben werden, die im Fenster "
           "'Konfiguration' für\nden Ausgang 2 eingestellt wurde.");
    setzen(zeitkonstante_, "Um evtl. Schwingen zu verhindern, wird das Ausgangssignal\ndes Kennlinienreglers "
                           "durch einen Tiefpaß "
                           "gefiltert.\nGeben Sie hier die Zeitkonstante des Tiefpasses an\n(0 = "
                           "größtmögliche Geschwindigkeit).");
    setzen(speicherbedarf_,
           "Zeigt an, wieviel Speicher die Kennlinie im\nVRX-2 belegt, wenn sie dorthin übertagen wird.");
    setzen(kurveNr_,
           "Die Nummer des Speicherplatzes der bei den Vorgängen\n'zu VRX-2 schreiben' und 'von VRX-2 "
           "lesen' beschrieben\nbzw. gelesen werden soll.");
    setzen(findChild<QPushButton *>("SCHREIBEN"),
           "Überträgt die Kennlinie zur VRX-2\nin den Speicherplatz der im Feld\n'Kurve Nr.' angegeben ist.");
    setzen(
        findChild<QPushButton *>("LESEN"),
        "Ließt eine Kennlinie, aus dem im Feld 'Kurve Nr.'\nangegebenen Speicherplatz, aus der VRX-2 aus.");
    setzen(findChild<QPushButton *>("AUSGANG4SETZEN"),
           "Setzt Ausgang 4 der VRX-2 auf die Auswahlspannung,\nfür die in 'Kurve Nr.' eingestellte "
           "Kennlinie.\nDamit wird diese Kennlinie ausgewählt, falls an\nder VRX-2 der Ausgang 4 mit dem "
           "Kennlinienauswahl-\neingang (Eingang 3) verbunden wurde.");
    setzen(yZoomMin_, "Skaliert die Y-Achse des Graphen.");
    setzen(yZoomMax_, "Skaliert die Y-Achse des Graphen.");
    // The connection window's buttons of the same commands; the back button
    // has no text: in help mode it does nothing.
    setzen(findChild<QPushButton *>("START"), connection::kHilfetextStart);
    setzen(findChild<QPushButton *>("STOPP"), connection::kHilfetextStopp);
    setzen(scroll_, "Verschiebt den dargestellten Ausschnitt der Kennlinie.");

    setzen(neu_, "Löscht die Kennlinie.");
    setzen(laden_, "Lädt eine Kennlinie aus einer Datei.");
    setzen(speichern_, "Speichert die Kennlinie in eine Datei.");
    setzen(speichernUnter_, "Speichert die Kennlinie unter einem\nneuen Dateinamen.");
    setzen(importieren_, "Importiert eine Kennlinie aus dem Textformat.");
    setzen(exportieren_, "Exportiert die Kennlinie ins Textformat.");
    setzen(bildSpeichern_, "Speichert die große Grafik als Bild (PNG)\noder als PDF, in Fenstergröße oder "
                           "einer\ngewählten Größe.");
    setzen(drucken_, "Druckt die große Grafik auf einer Seite.");
    setzen(markiertLoeschen_,
           "Löscht die Punkte im markierten Bereich\n(Taste Entf, während die Grafik den Fokus hat).");
    setzen(rueckgaengig_, "Macht den letzten Bearbeitungsschritt rückgängig.");
    setzen(wiederherstellen_, "Stellt den letzten rückgängig gemachten\nBearbeitungsschritt wieder her.");
    setzen(zoomPlus_, "Vergrößert die Grafik.");
    setzen(zoomMinus_, "Verkleinert die Grafik.");
    setzen(zoomMarkierung_, "Vergrößert die Grafik auf den markierten Bereich.");
    setzen(zoomGesamt_, "Vergrößert oder verkleinert die Grafik so, daß die\nKennlinie vollständig ins "
                        "Grafikfenster paßt.");
    // Each mode action gets its kModi help text, by the same index that was used when the actions
    // were made.
    for (int i = 0; i < 7; ++i)
        setzen(modusAktionen_[i], kModi[i].hilfe);
    for (QAction *a : ansicht_)
        setzen(a, kAnsichtHilfe);
}


} // namespace kennlinie
