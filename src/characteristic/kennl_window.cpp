#include "characteristic/kennl_window.h"

#include "characteristic/kennlinie_datei.h"
#include "characteristic/kennlinie_transfer.h"
#include "config/konfig.h"
#include "config/text1252.h"
#include "connection/verbindung.h"
#include "device/errors.h"
#include "shell/ini_file.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "ui/dialogs.h"
#include "ui/help.h"
#include "ui/number_field.h"
#include "ui/plot_ausduennen.h"
#include "ui/spalten_graph.h"
#include "ui/skalen_ticker.h"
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

#include <algorithm>
#include <cmath>

namespace kennlinie {

namespace {

KennlWindow *sgInstanz = nullptr;

constexpr const char *kSektion = "kennlinie";
constexpr const char *kTitel = "Kennlinienregler";

const QColor kRot(255, 0, 0);
const QColor kHellrot(255, 150, 150);
const QColor kBlau(0, 0, 255);
const QColor kHellblau(150, 150, 255);
const QColor kDunkelgruen(0, 110, 0);

QString u(const char *text) {
    return QString::fromUtf8(text);
}

QString einheit(const config::Einheit &e) {
    return QString::fromStdString(config::cp1252ZuUtf8(config::EinheitText(e)));
}

// "text [unit]", or the text alone when the channel has no unit.
QString mitEinheit(const char *text, const config::Einheit &e) {
    const QString name = einheit(e);
    return name.isEmpty() ? u(text) : u("%1 [%2]").arg(u(text), name);
}

const char *kPinbelegung =
    "Pinbelegung für den Kennlinienreglerbetrieb\n\nPin 1:    UB +15V DC\nPin 2:    UB GND\nPin 3:    "
    "Kennlinienausgang\nPin 4:    GND\nPin 5:    einstellbarer Analogausgang 2\nPin 6:    GND\nPin 7:    "
    "frei\nPin 8:    GND\nPin 9:    Ausgang 4: 10 V bzw. Auswahlspannung-Ausgang\nPin 10:  frei\nPin 11:  "
    "GND\nPin 12:  Kennlinieneingang\nPin 13:  GND\nPin 14:  Kennlinienauswahlspannung-Eingang\nPin 15:  "
    "GND\nPin 16:  Start/Stopp-Signal";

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

const char *kAnsichtHilfe =
    "Darstellungsarten für die Kurven:\n- Linien: Nur die intern gespeicherten Geraden (schnellerer\n        "
    "      "
    "Grafikaufbau)\n- Stufen: Die digitalisierten Geraden, wie sie tatächlich\n               von der VRX-2 "
    "ausgegeben werden.\n- Lin+St: Linien und Geraden gleichzeitig.";

// Lines are drawn with cosmetic one-pixel pens: the raster engine strokes
// wider pens of long lines many times slower.
QCPGraph *linie(QCustomPlot *p, const QColor &farbe, QCPGraph::LineStyle stil = QCPGraph::lsLine) {
    QCPGraph *g = new ui::SpaltenGraph(p->xAxis, p->yAxis);
    QPen stift(farbe, 1.0);
    stift.setCosmetic(true);
    g->setPen(stift);
    g->setLineStyle(stil);
    g->setAdaptiveSampling(false);
    return g;
}

constexpr int kMarkerBreite = 6;

QCPGraph *marker(QCustomPlot *p, const QColor &farbe) {
    QCPGraph *g = new ui::SpaltenGraph(p->xAxis, p->yAxis);
    g->setAdaptiveSampling(false);
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, farbe, farbe, kMarkerBreite));
    return g;
}

// Hands the graph only what its pixel columns show of the line over the
// visible range; smoothing edges only where single lines can be told apart.
void setzen(QCPGraph *g, const QVector<double> &x, const QVector<double> &y, double von, double bis,
            int spalten) {
    const ui::Linienzug z = ui::Ausduennen(std::vector<double>(x.begin(), x.end()),
                                           std::vector<double>(y.begin(), y.end()), von, bis, spalten);
    g->setAntialiased(ui::KantenGlaetten(z.size(), spalten));
    g->setData(QVector<double>(z.x.begin(), z.x.end()), QVector<double>(z.y.begin(), z.y.end()), true);
}

// Candidate and mark live on a layer of their own: a drag redraws that layer,
// not the characteristic under it.
constexpr const char *kVorschauEbene = "vorschau";

// The overview's Y range leaves room around the frame of the visible range,
// so that a curve at 0 or 4095 is not hidden under the frame's edge.
constexpr double kKleinYMin = -250.0;
constexpr double kKleinYMax = 4345.0;
constexpr double kRahmenYMin = -120.0;
constexpr double kRahmenYMax = 4215.0;

void rechteckSetzen(QCPItemRect *r, double x0, double x1, double y0, double y1) {
    r->topLeft->setCoords(x0, y1);
    r->bottomRight->setCoords(x1, y0);
}

QCPItemRect *rechteck(QCustomPlot *p, double x0, double x1, double y0, double y1, const QColor &farbe,
                      bool fuellen) {
    auto *r = new QCPItemRect(p);
    rechteckSetzen(r, x0, x1, y0, y1);
    r->setPen(QPen(farbe, 2));
    r->setBrush(fuellen ? QBrush(QColor(farbe.red(), farbe.green(), farbe.blue(), 50)) : Qt::NoBrush);
    r->setClipToAxisRect(true);
    r->setLayer(kVorschauEbene);
    return r;
}

} // namespace

KennlWindow::KennlWindow(QWidget *parent)
    : ui::ChildWindow("KENNLPNL", u(kTitel), Optionen{true, {}}, parent) {
    sgInstanz = this;
    k_ = KennlinieErzeugen();
    aufbauen();
    hilfetexteSetzen();
    shell::registerIniHandler(shell::IniFenster::Kennlinie, ReadIniKennlinienpanel, WriteIniKennlinienpanel);
    skaliereYAchse();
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
    menuesAufbauen();

    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);
    toolbarAufbauen();
    haupt->addWidget(toolbar_);

    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    // Left: the large graph, its scroll bar and the overview.
    auto *links = new QVBoxLayout;
    links->setSpacing(2);
    graph_ = new QCustomPlot(inhalt());
    graph_->setObjectName("GRAPH");
    graph_->setMinimumSize(420, 260);
    graphEinrichten(graph_);
    links->addWidget(graph_, 4);
    scroll_ = new QScrollBar(Qt::Horizontal, inhalt());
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
    auto feld = [&](const QString &text, QWidget *w) {
        auto *l = new QLabel(text, inhalt());
        l->setBuddy(w);
        rechts->addWidget(l, zeile, 0);
        rechts->addWidget(w, zeile++, 1);
        return l;
    };
    auto zahl = [&](const char *name, double wert, int stellen) {
        auto *f = new ui::Zahlenfeld(inhalt(), name);
        f->setDecimals(stellen);
        f->setValue(wert);
        return f;
    };
    xRaster_ = zahl("XRASTER", 0.0, 3);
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
    zeitkonstante_->setRange(0.0, 65.0);
    feld(u("Zeitkonstante [s]"), zeitkonstante_);
    speicherbedarf_ = zahl("SPEICHERBEDARF", 0.0, 1);
    speicherbedarf_->setReadOnly(true);
    speicherbedarf_->setFocusPolicy(Qt::NoFocus);
    feld(u("Speicherbedarf [%]"), speicherbedarf_);
    kurveNr_ = zahl("KURVENNR", 1.0, 0);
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
    connect(lesen, &QPushButton::clicked, this, [this] { this->lesen(); });
    connect(ausgang4, &QPushButton::clicked, this, [this] { ausgang4Setzen(); });
    connect(start, &QPushButton::clicked, this, [] { connection::Start(); });
    connect(stopp, &QPushButton::clicked, this, [] { connection::Stopp(); });
    connect(kommentar, &QPushButton::clicked, this, [this] { kommentarBearbeiten(); });
    connect(yZoomMin_, &ui::Zahlenfeld::valueCommitted, this, [this] { yZoom(); });
    connect(yZoomMax_, &ui::Zahlenfeld::valueCommitted, this, [this] { yZoom(); });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
        // A drag is remembered and applied when the thumb is let go.
        if (!scroll_->isSliderDown())
            scrollEnde(v);
    });
    connect(scroll_, &QScrollBar::sliderReleased, this, [this] { scrollEnde(scroll_->value()); });

    connect(graph_, &QCustomPlot::mousePress, this, [this](QMouseEvent *ev) {
        // Only the plot area takes clicks: the axes, their labels and the
        // margin around them are no place to draw or pick a point.
        if (ev->button() != Qt::LeftButton || !graph_->axisRect()->rect().contains(ev->pos()))
            return;
        const QPointF c = codesBei(ev->position());
        graphDruecken(c.x(), c.y());
    });
    connect(graph_, &QCustomPlot::mouseMove, this, [this](QMouseEvent *ev) {
        if (!gedrueckt_ || !(ev->buttons() & Qt::LeftButton))
            return;
        const QPointF c = codesBei(ev->position());
        graphZiehen(c.x(), c.y());
    });
    connect(graph_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *ev) {
        if (ev->button() != Qt::LeftButton || !gedrueckt_)
            return;
        const QPointF c = codesBei(ev->position());
        // "Punkt %d" opens beside the mouse.
        const QPoint g = ev->globalPosition().toPoint();
        maus_ = ui::ScreenPoint{g.x(), g.y()};
        graphLoslassen(c.x(), c.y());
        maus_.reset();
    });
}

void KennlWindow::menuesAufbauen() {
    neu_ = addDateiAction(u("Neu"));
    laden_ = addDateiAction(u("Kennlinie laden"));
    speichern_ = addDateiAction(u("Kennlinie speichern"));
    speichernUnter_ = addDateiAction(u("Kennlinie speichern unter"));
    importieren_ = addDateiAction(u("Kennlinie importieren"));
    exportieren_ = addDateiAction(u("Kennlinie exportieren"));
    pruefen_ = addPruefenAction();
    connect(neu_, &QAction::triggered, this, [this] { neu(); });
    connect(laden_, &QAction::triggered, this, [this] { laden(); });
    connect(speichern_, &QAction::triggered, this, [this] { speichern(false); });
    connect(speichernUnter_, &QAction::triggered, this, [this] { speichern(true); });
    connect(importieren_, &QAction::triggered, this, [this] { importieren(); });
    connect(exportieren_, &QAction::triggered, this, [this] { exportieren(); });

    auto *bearbeiten = new QMenu(u("Bearbeiten"), menuBar());
    menuBar()->insertMenu(fensterMenu()->menuAction(), bearbeiten);
    allesMarkieren_ = bearbeiten->addAction(u("Alles Markieren"));
    rueckgaengig_ = bearbeiten->addAction(u("Rückgängig"));
    wiederherstellen_ = bearbeiten->addAction(u("Wiederherstellen"));
    bearbeiten->addSeparator();
    auto *modi = new QActionGroup(this);
    modi->setExclusive(true);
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
    connect(rueckgaengig_, &QAction::triggered, this, [this] { rueckgaengig(); });
    connect(wiederherstellen_, &QAction::triggered, this, [this] { wiederherstellen(); });
    connect(zoomPlus_, &QAction::triggered, this, [this] { zoomPlus(); });
    connect(zoomMinus_, &QAction::triggered, this, [this] { zoomMinus(); });
    connect(zoomMarkierung_, &QAction::triggered, this, [this] { zoomMarkierung(); });
    connect(zoomGesamt_, &QAction::triggered, this, [this] { zoomGesamt(); });

    auto *ansichtMenu = new QMenu(u("Ansicht"), menuBar());
    menuBar()->insertMenu(fensterMenu()->menuAction(), ansichtMenu);
    // Menu order "Linien + Stufen", "Linien", "Stufen"; ansicht_ is indexed
    // by mode - 1. No exclusive action group: the menu would show radio dots
    // instead of ticks; setDarstellung keeps exactly one ticked.
    const std::pair<int, const char *> eintraege[] = {
        {kLinienUndStufen, "Linien + Stufen"}, {kLinien, "Linien"}, {kStufen, "Stufen"}};
    for (auto [d, text] : eintraege) {
        QAction *a = ansichtMenu->addAction(u(text));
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
            b->setStyleSheet("QToolButton { color: rgb(110, 110, 110); border: 1px solid transparent; padding: 2px 3px; }"
                             "QToolButton:checked { color: black; font-weight: bold; background: rgb(255, 225, 110);"
                             " border: 1px solid rgb(120, 90, 0); }");
        }
    // The help toggle shares the state of every other "?" in the program.
    QAbstractButton *hilfe = ui::makeHelpToggle(toolbar_);
    const QIcon icon = ui::buttonIcon("help");
    if (!icon.isNull()) {
        hilfe->setIcon(icon);
        hilfe->setIconSize(QSize(24, 24));
    }
    hilfe->setObjectName("KENNLDIREKTHILFE");
    toolbar_->addWidget(hilfe);
}

void KennlWindow::graphEinrichten(QCustomPlot *p) {
    p->setNoAntialiasingOnDrag(true);
    // The graphs plot codes; the labels show what a code means on the
    // channel's scale.
    p->xAxis->setTicker(QSharedPointer<ui::SkalenTicker>::create());
    p->yAxis->setTicker(QSharedPointer<ui::SkalenTicker>::create());
    p->setBackground(palette().base());
    p->addLayer(kVorschauEbene, p->layer("main"), QCustomPlot::limAbove);
    p->layer(kVorschauEbene)->setMode(QCPLayer::lmBuffered);
}

void KennlWindow::hilfetexteSetzen() {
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
    setzen(findChild<QPushButton *>("KOMMENTAR"), "Öffnet das Kommentarfeld.");
    setzen(koordX_, "Anzeige der Punktkoordinaten.");
    setzen(koordY_, "Anzeige der Punktkoordinaten.");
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
    setzen(rueckgaengig_, "Macht den letzten Bearbeitungsschritt rückgängig.");
    setzen(wiederherstellen_, "Stellt den letzten rückgängig gemachten\nBearbeitungsschritt wieder her.");
    setzen(zoomPlus_, "Vergrößert die Grafik.");
    setzen(zoomMinus_, "Verkleinert die Grafik.");
    setzen(zoomMarkierung_, "Vergrößert die Grafik auf den markierten Bereich.");
    setzen(zoomGesamt_, "Vergrößert oder verkleinert die Grafik so, daß die\nKennlinie vollständig ins "
                        "Grafikfenster paßt.");
    for (int i = 0; i < 7; ++i)
        setzen(modusAktionen_[i], kModi[i].hilfe);
    for (QAction *a : ansicht_)
        setzen(a, kAnsichtHilfe);
}

// --- life cycle -------------------------------------------------------------

int KennlWindow::init() {
    if (!toolbar_)
        return kFehlerToolbar;
    k_ = KennlinieErzeugen();
    kurveNr_->setRange(1, kSlots);
    setDarstellung(darstellung_);
    setModus(Modus::Markieren);
    x_ = kGanzerBereich;
    ymin_ = 0;
    ymax_ = 4095;
    scrollbarSetzen();
    skaliereYAchse();
    kommentarAnzeigen();
    titelAktualisieren();
    aktionenAktualisieren();
    neuZeichnen();
    return 0;
}

void KennlWindow::clear() {
    k_ = Kennlinie{};
    graph_->clearGraphs();
    graph_->clearItems();
    klein_->clearGraphs();
    klein_->clearItems();
    markGross_ = markKlein_ = rahmenKlein_ = nullptr;
    kandidatLinie_ = kandidatMarker_ = nullptr;
    kleinX_.clear();
    kleinY_.clear();
}

void KennlWindow::skaliereYAchse() {
    achsenBeschriften();
    yZoomFelderZeigen();
    ausgang2FeldEinrichten();
    neuZeichnen();
}

void KennlWindow::achsenBeschriften() {
    const double x0 = config::EingangRohZuSkala(1, 0.0);
    const double xGain = (config::EingangRohZuSkala(1, 4095.0) - x0) / 4095.0;
    const double y0 = config::AusgangRohZuSkala(0, 0.0);
    const double yGain = (config::AusgangRohZuSkala(0, 4095.0) - y0) / 4095.0;
    for (QCustomPlot *p : {graph_, klein_}) {
        static_cast<ui::SkalenTicker *>(p->xAxis->ticker().data())->setSkala(xGain, x0);
        static_cast<ui::SkalenTicker *>(p->yAxis->ticker().data())->setSkala(yGain, y0);
        p->xAxis->setLabel(einheit(gKonfig.ineinheit[1]));
    }
    kleinBreite_ = -1; // the overview's axes are drawn again with its curve
    graph_->yAxis->setLabel(einheit(gKonfig.outeinheit[0]));
    xRasterLabel_->setText(mitEinheit("X-Raster", gKonfig.ineinheit[1]));
    yRasterLabel_->setText(mitEinheit("Y-Raster", gKonfig.outeinheit[0]));
}

void KennlWindow::ausgang2FeldEinrichten() {
    begrenzungLabel_->setText(u("Analogausgang2 [%1]").arg(einheit(gKonfig.outeinheit[1])));
    const double a = gKonfig.outskalamin[1];
    const double b = gKonfig.outskalamax[1];
    begrenzung_->setRange(std::min(a, b), std::max(a, b));
}

void KennlWindow::yZoomFelderZeigen() {
    yZoomMin_->setValue(config::AusgangRohZuSkala(0, ymin_));
    yZoomMax_->setValue(config::AusgangRohZuSkala(0, ymax_));
}

int KennlWindow::abbruchWeilNichtGespeichert() {
    const int abbruch = AbbruchWeilKennlinieNichtGespeichert(k_, felder());
    // "Ja" may have saved under a new name.
    titelAktualisieren();
    return abbruch;
}

int KennlWindow::readIni(shell::IniFile &ini) {
    int wert = 0;
    const bool gefunden = ini.GetInt(kSektion, "darstellung", wert) > 0;
    setDarstellung(DarstellungAusIni(gefunden, wert));
    int pruefen = 0;
    pruefen_->setChecked(ini.GetInt(kSektion, "pruefen", pruefen) > 0 && pruefen != 0);
    return 0;
}

int KennlWindow::writeIni(shell::IniFile &ini) {
    ini.PutInt(kSektion, "darstellung", darstellung_);
    ini.PutInt(kSektion, "pruefen", pruefen_->isChecked() ? 1 : 0);
    return 0;
}

Felder KennlWindow::felder() const {
    begrenzung_->uebernehmen();
    zeitkonstante_->uebernehmen();
    kurveNr_->uebernehmen();
    Felder f;
    f.ausgang2 = begrenzung_->value();
    f.zeitkonstante = zeitkonstante_->value();
    f.kurveNr = static_cast<int>(kurveNr_->value());
    return f;
}

void KennlWindow::setFelder(const Felder &f) {
    begrenzung_->setValue(f.ausgang2);
    zeitkonstante_->setValue(f.zeitkonstante);
    kurveNr_->setValue(f.kurveNr);
}

// --- state shown around the graph -------------------------------------------

void KennlWindow::aktionenAktualisieren() {
    rueckgaengig_->setEnabled(KannRueckgaengig(k_));
    wiederherstellen_->setEnabled(KannWiederherstellen(k_));
}

void KennlWindow::titelAktualisieren() {
    const QString titel = QString::fromStdString(config::cp1252ZuUtf8(FensterTitel(k_)));
    setWindowTitle(titel);
    if (auto *l = findChild<QLabel *>("TITEL"))
        l->setText("<b><big>" + titel.toHtmlEscaped() + "</big></b>");
}

void KennlWindow::kommentarAnzeigen() {
    // The first 30 characters, up to the end of the first line.
    std::string vorschau = k_.comment.substr(0, 30);
    if (auto nl = vorschau.find_first_of("\r\n"); nl != std::string::npos)
        vorschau.resize(nl);
    kommentarVorschau_->setText(QString::fromStdString(config::cp1252ZuUtf8(vorschau)));
}

void KennlWindow::scrollbarSetzen() {
    const ScrollStand st = ScrollStandVon(x_);
    // Nothing to scroll while the whole range is visible: the thumb then
    // fills the bar.
    const bool ganz = x_.spanne() >= kGanzerBereich.spanne();
    QSignalBlocker b(scroll_);
    scroll_->setRange(0, ganz ? 0 : 100);
    scroll_->setPageStep(st.seite);
    scroll_->setValue(st.position);
    scroll_->setEnabled(!ganz);
}

void KennlWindow::setXBereich(XBereich b) {
    x_ = b;
    scrollbarSetzen();
    neuZeichnen();
}

void KennlWindow::koordinatenZeigen(double x, double y) {
    koordX_->setValue(config::EingangRohZuSkala(1, x));
    koordY_->setValue(config::AusgangRohZuSkala(0, y));
}

Raster KennlWindow::raster() const {
    xRaster_->uebernehmen();
    yRaster_->uebernehmen();
    return {xRaster_->value(), yRaster_->value()};
}

Ansicht KennlWindow::ansicht() const {
    Ansicht a;
    a.xMin = x_.xmin;
    a.xMax = x_.xmax;
    const QRect r = graph_->axisRect()->rect();
    a.breite = std::max(1, r.width());
    a.hoehe = std::max(1, r.height());
    return a;
}

QPointF KennlWindow::codesBei(QPointF pixel) const {
    const double x = graph_->xAxis->pixelToCoord(pixel.x());
    const double y = graph_->yAxis->pixelToCoord(pixel.y());
    return {std::clamp(x, double(x_.xmin), double(x_.xmax + 1)), std::clamp(y, double(ymin_), double(ymax_))};
}

// --- drawing ----------------------------------------------------------------

void KennlWindow::neuZeichnen() {
    graph_->clearGraphs();
    graph_->clearItems();
    markGross_ = nullptr;
    kandidatLinie_ = kandidatMarker_ = nullptr;
    graph_->xAxis->setRange(x_.xmin, x_.xmax + 1);
    // A little room above and below, so a line on the range's edge stays
    // visible.
    const double rand = 0.01 * (ymax_ - ymin_);
    graph_->yAxis->setRange(ymin_ - rand, ymax_ + rand);

    const Punkte &p = k_.points;
    const std::vector<std::int64_t> xs = XWerte(p);
    const int n = static_cast<int>(p.size());
    const double xLetzt = static_cast<double>(xs.back());
    const double yLetzt = p.back().y;
    QVector<double> px(n), py(n);
    for (int i = 0; i < n; ++i) {
        px[i] = static_cast<double>(xs[i]);
        py[i] = p[i].y;
    }
    const bool ergaenzung = xLetzt < 4095.0;

    // Only the visible part (and a point beside it) reaches the plot.
    const double von = x_.xmin;
    const double bis = x_.xmax + 1.0;
    const int spalten = std::max(1, graph_->axisRect()->width());
    if (darstellung_ == kStufen || darstellung_ == kLinienUndStufen) {
        // One step per input code, as the box outputs the lines.
        const std::vector<int> d = Digitalisiert(p);
        const int ende = static_cast<int>(std::clamp(xLetzt, 0.0, 4095.0));
        const int a = std::clamp(x_.xmin - 1, 0, ende);
        const int e = std::clamp(x_.xmax + 2, 0, ende);
        QVector<double> sx, sy;
        sx.reserve(e - a + 1);
        sy.reserve(e - a + 1);
        for (int x = a; x < e; ++x) {
            sx << x;
            sy << d[x];
        }
        sx << e;
        sy << (e == ende ? yLetzt : d[e]);
        setzen(linie(graph_, kBlau, QCPGraph::lsStepLeft), sx, sy, von, bis, spalten);
        if (ergaenzung)
            linie(graph_, kHellblau, QCPGraph::lsStepLeft)->setData({xLetzt, 4095.0}, {yLetzt, yLetzt}, true);
    }
    if (darstellung_ == kLinien || darstellung_ == kLinienUndStufen) {
        setzen(linie(graph_, kRot), px, py, von, bis, spalten);
        if (ergaenzung)
            linie(graph_, kHellrot)->setData({xLetzt, 4095.0}, {yLetzt, yLetzt}, true);
    }
    setzen(marker(graph_, kRot), px, py, von, bis, std::max(1, spalten / kMarkerBreite));

    // The overview: the whole range, the visible part framed in red. Its
    // curve is drawn again only when the characteristic or the overview's
    // width changed; otherwise only the frame and mark on its preview layer.
    QVector<double> kx = std::move(px), ky = std::move(py);
    if (ergaenzung) {
        kx << 4095.0;
        ky << yLetzt;
    }
    const int kleinBreite = std::max(1, klein_->axisRect()->width());
    const bool kleinNeu = !rahmenKlein_ || kleinBreite != kleinBreite_ || kx != kleinX_ || ky != kleinY_;
    if (kleinNeu) {
        klein_->clearGraphs();
        klein_->clearItems();
        setzen(linie(klein_, kBlau), kx, ky, 0.0, 4095.0, kleinBreite);
        // The mark lies under the frame; markierungZeichnen shows it.
        markKlein_ = rechteck(klein_, 0.0, 0.0, kRahmenYMin, kRahmenYMax, kDunkelgruen, true);
        markKlein_->setVisible(false);
        rahmenKlein_ = rechteck(klein_, x_.xmin, x_.xmax + 1, kRahmenYMin, kRahmenYMax, kRot, false);
        kleinX_ = std::move(kx);
        kleinY_ = std::move(ky);
        kleinBreite_ = kleinBreite;
    }
    rechteckSetzen(rahmenKlein_, x_.xmin, x_.xmax + 1, kRahmenYMin, kRahmenYMax);
    markierungZeichnen();

    speicherbedarf_->setValue(Speicherbedarf(p));
    graph_->replot();
    if (kleinNeu)
        klein_->replot();
    else
        klein_->layer(kVorschauEbene)->replot();
}

void KennlWindow::markierungZeichnen() {
    const Markierung &m = k_.markierung;
    if (!m.sichtbar) {
        for (QCPItemRect *r : {markGross_, markKlein_})
            if (r)
                r->setVisible(false);
        return;
    }
    const double a = std::min(m.start, m.ende);
    const double b = std::max(m.start, m.ende);
    // Beyond the visible Y range; the axis rectangle clips it. A drag moves
    // the rectangles it has.
    if (!markGross_)
        markGross_ = rechteck(graph_, a, b, -1.0e6, 1.0e6, kDunkelgruen, true);
    if (!markKlein_)
        markKlein_ = rechteck(klein_, a, b, kRahmenYMin, kRahmenYMax, kDunkelgruen, true);
    rechteckSetzen(markGross_, a, b, -1.0e6, 1.0e6);
    rechteckSetzen(markKlein_, a, b, kRahmenYMin, kRahmenYMax);
    markGross_->setVisible(true);
    markKlein_->setVisible(true);
}

void KennlWindow::vorschauZeigen() {
    graph_->layer(kVorschauEbene)->replot();
    klein_->layer(kVorschauEbene)->replot();
}

void KennlWindow::kandidatZeichnen(const std::optional<Kandidat> &kandidat, int nachbarLinks,
                                   int nachbarRechts) {
    if (!kandidat) {
        if (kandidatLinie_) {
            kandidatLinie_->setVisible(false);
            kandidatMarker_->setVisible(false);
            vorschauZeigen();
        }
        return;
    }
    const std::vector<std::int64_t> xs = XWerte(k_.points);
    QVector<double> lx, ly;
    if (nachbarLinks >= 0) {
        lx << static_cast<double>(xs[nachbarLinks]);
        ly << k_.points[nachbarLinks].y;
    }
    lx << kandidat->x;
    ly << kandidat->y;
    if (nachbarRechts >= 0) {
        lx << static_cast<double>(xs[nachbarRechts]);
        ly << k_.points[nachbarRechts].y;
    }
    // Made on the first move of a drag, moved by the others.
    if (!kandidatLinie_) {
        kandidatLinie_ = linie(graph_, kRot);
        kandidatMarker_ = marker(graph_, kRot);
        kandidatLinie_->setLayer(kVorschauEbene);
        kandidatMarker_->setLayer(kVorschauEbene);
    }
    kandidatLinie_->setData(lx, ly, true);
    kandidatMarker_->setData({kandidat->x}, {kandidat->y}, true);
    kandidatLinie_->setVisible(true);
    kandidatMarker_->setVisible(true);
    koordinatenZeigen(kandidat->x, kandidat->y);
    vorschauZeigen();
}

// --- graph events -----------------------------------------------------------

void KennlWindow::graphDruecken(double, double) {
    gedrueckt_ = true;
    if (modus_ == Modus::Markieren)
        MarkierenKlick(k_.markierung);
}

void KennlWindow::graphZiehen(double x, double y) {
    switch (modus_) {
    case Modus::Anzeigen:
        koordinatenZeigen(x, y);
        break;
    case Modus::Zeichnen: {
        const int letzter = static_cast<int>(k_.points.size()) - 1;
        kandidatZeichnen(ZeichnenKandidat(k_, x, y, raster()), letzter, -1);
        break;
    }
    case Modus::Markieren:
        MarkierenZiehen(k_.markierung, x);
        markierungZeichnen();
        vorschauZeigen();
        break;
    case Modus::Verschieben: {
        if (verschiebenPunkt_ < 0)
            verschiebenPunkt_ = NaechsterPunkt(k_.points, x, y, ansicht());
        const int i = verschiebenPunkt_;
        const int n = static_cast<int>(k_.points.size());
        kandidatZeichnen(VerschiebenKandidat(k_, i, x, y, raster()), i > 0 ? i - 1 : -1,
                         i + 1 < n ? i + 1 : -1);
        break;
    }
    default:
        break;
    }
}

void KennlWindow::graphLoslassen(double x, double y) {
    gedrueckt_ = false;
    bool zeichnen = true;
    switch (modus_) {
    case Modus::Teilen:
        GeradeTeilen(k_, x);
        break;
    case Modus::Aufloesen:
        PunktLoeschen(k_, NaechsterPunkt(k_.points, x, y, ansicht()));
        break;
    case Modus::Zeichnen:
        neuZeichnen(); // the candidate goes before any message
        PunktZeichnen(k_, x, y, raster());
        break;
    case Modus::Markieren:
        MarkierenLoslassen(k_.markierung, x);
        break;
    case Modus::Verschieben: {
        // A click without a drag moves the point nearest to it.
        const int i = verschiebenPunkt_ >= 0 ? verschiebenPunkt_ : NaechsterPunkt(k_.points, x, y, ansicht());
        verschiebenPunkt_ = -1;
        PunktVerschieben(k_, i, x, y, raster());
        break;
    }
    case Modus::Koordinaten: {
        const int i = NaechsterPunkt(k_.points, x, y, ansicht());
        marker(graph_, kRot)
            ->setData({static_cast<double>(XWert(k_.points, i))}, {static_cast<double>(k_.points[i].y)},
                      true);
        graph_->replot();
        zeichnen = PunktKoordinatenAendern(k_, i, maus_);
        break;
    }
    case Modus::Anzeigen:
        zeichnen = false;
        break;
    }
    aktionenAktualisieren();
    if (zeichnen)
        neuZeichnen();
}

// --- commands ---------------------------------------------------------------

void KennlWindow::setModus(Modus m) {
    modus_ = m;
    verschiebenPunkt_ = -1;
    modusAktionen_[static_cast<int>(m)]->setChecked(true);
    if (m != Modus::Markieren && k_.markierung.sichtbar) {
        MarkierungEntfernen(k_.markierung);
        neuZeichnen();
    }
}

void KennlWindow::setDarstellung(int d) {
    darstellung_ = std::clamp(d, static_cast<int>(kLinien), static_cast<int>(kLinienUndStufen));
    for (int i = 0; i < 3; ++i)
        ansicht_[i]->setChecked(i == darstellung_ - 1);
    neuZeichnen();
}

void KennlWindow::allesMarkieren() {
    AllesMarkieren(k_.markierung);
    neuZeichnen();
}

void KennlWindow::rueckgaengig() {
    Rueckgaengig(k_);
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::wiederherstellen() {
    Wiederherstellen(k_);
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::zoomPlus() {
    setXBereich(ZoomPlus(x_));
}
void KennlWindow::zoomMinus() {
    setXBereich(ZoomMinus(x_));
}
void KennlWindow::zoomGesamt() {
    setXBereich(kGanzerBereich);
}

void KennlWindow::zoomMarkierung() {
    const Markierung &m = k_.markierung;
    XBereich b = x_;
    if (!m.sichtbar || !ZoomMarkierung(b, m.start, m.ende))
        return;
    MarkierungEntfernen(k_.markierung);
    setXBereich(b);
}

void KennlWindow::scrollEnde(int position) {
    x_ = Gescrollt(x_, position);
    neuZeichnen();
}

void KennlWindow::yZoom() {
    yZoomMin_->uebernehmen();
    yZoomMax_->uebernehmen();
    if (YZoomAusFeldern(yZoomMin_->value(), yZoomMax_->value(), ymin_, ymax_))
        neuZeichnen();
    else
        yZoomFelderZeigen();
}

void KennlWindow::nachDateiOperation(int fehler, bool zoomen) {
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    kommentarAnzeigen();
    titelAktualisieren();
    aktionenAktualisieren();
    if (zoomen) {
        x_ = kGanzerBereich;
        scrollbarSetzen();
    }
    neuZeichnen();
}

void KennlWindow::neu() {
    Felder f = felder();
    const int fehler = KennlinieDateiNeu(k_, f);
    setFelder(f);
    nachDateiOperation(fehler, true);
}

void KennlWindow::laden() {
    Felder f = felder();
    const int fehler = KennlinieLaden(k_, f);
    // A configuration taken over from the file changes the scales.
    achsenBeschriften();
    yZoomFelderZeigen();
    ausgang2FeldEinrichten();
    setFelder(f);
    nachDateiOperation(fehler, true);
}

void KennlWindow::speichern(bool unter) {
    if (const int fehler = KennlinieSpeichern(k_, felder(), unter); fehler != 0)
        QEL_Fehlerpopup(fehler);
    titelAktualisieren();
}

void KennlWindow::importieren() {
    const int fehler = KennlinieImportieren(k_);
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::exportieren() {
    if (const int fehler = KennlinieExportieren(k_); fehler != 0)
        QEL_Fehlerpopup(fehler);
}

void KennlWindow::senden() {
    if (const int fehler = KennlinieSenden(k_, felder(), OffenerComPort(), GeraeteAdresse(), pruefen_->isChecked());
        fehler != 0)
        QEL_Fehlerpopup(fehler);
}

void KennlWindow::lesen() {
    Felder f = felder();
    const int fehler = KennlinieLesen(k_, f, OffenerComPort(), GeraeteAdresse());
    // A read the user cancelled (or one refused while another runs) leaves
    // the view as it was.
    if (fehler == ui::kUebertragungLaeuft || shell::letzterComFehler() == kFehlerLesenAbgebrochen)
        return;
    setFelder(f);
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    titelAktualisieren();
    x_ = kGanzerBereich;
    scrollbarSetzen();
    neuZeichnen();
}

void KennlWindow::ausgang4Setzen() {
    Ausgang4Setzen(OffenerComPort(), GeraeteAdresse(), felder().kurveNr);
}

void KennlWindow::kommentarBearbeiten() {
    std::string text = config::cp1252ZuUtf8(k_.comment);
    if (ui::dialogs().editText("Kommentar - Kennlinie", text, kKommentarMax))
        KommentarSetzen(k_, config::utf8ZuCp1252(text));
    kommentarAnzeigen();
}

void KennlWindow::pinbelegung() {
    ui::dialogs().message("VRX-2 Pinbelegung", kPinbelegung);
}

} // namespace kennlinie

int KennlinienpanelInit() {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->init() : 0;
}

int KennlinienpanelClear() {
    if (auto *w = kennlinie::KennlWindow::instanz())
        w->clear();
    return 0;
}

void Kennlinienpanel_SkaliereYAchse() {
    if (auto *w = kennlinie::KennlWindow::instanz())
        w->skaliereYAchse();
}

int AbbruchWeilKennlinieNichtGespeichert() {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->abbruchWeilNichtGespeichert() : 0;
}

int ReadIniKennlinienpanel(shell::IniFile &ini) {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->readIni(ini) : 0;
}

int WriteIniKennlinienpanel(shell::IniFile &ini) {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->writeIni(ini) : 0;
}
