// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_datei.h"
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"
#include "curves/kurven_text.h"
#include "curves/kurven_transfer.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_signal.h"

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
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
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
#include <array>
#include <cmath>
#include <string>

namespace curves {

namespace {

KurvenWindow *sgInstanz = nullptr;

constexpr const char *kSektion = "kurven";

const QColor kDunkelcyan(0, 139, 139);
const QColor kRot(255, 0, 0);
const QColor kBlau(0, 0, 255);
const QColor kHellrot(255, 150, 150);
const QColor kHellblau(150, 150, 255);
// Pure yellow vanishes on the white plot; this one still reads as yellow.
const QColor kGelb(230, 200, 0);
const QColor kGruen(0, 170, 0);

constexpr const char *kVorschauEbene = "vorschau";

// The current curve's duration, from the start times kept for drawing.
double aktuelleDauer();

QString u(const char *text) {
    return QString::fromUtf8(text);
}

int aktuellerAusgang() {
    return gKurvensatz.aktuell;
}

double inEinheit(double code) {
    return config::AusgangRohZuSkala(aktuellerAusgang(), code);
}

QString einheitText() {
    return QString::fromStdString(
        config::cp1252ZuUtf8(config::EinheitText(gKonfig.outeinheit[aktuellerAusgang()])));
}

// Decimals that still tell neighbouring codes apart in the output's unit.
int stellen() {
    const double schritt = std::fabs(inEinheit(kYMax) - inEinheit(0)) / kYMax;
    if (!(schritt > 0.0) || !std::isfinite(schritt))
        return 3;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(schritt))), 0, 6);
}

const char *kPinbelegung =
    "Pinbelegung für den Kurvengeneratorbetrieb\n\n"
    "Pin 1:    UB +15V DC\nPin 2:    UB GND\nPin 3:    Ausgang Kurve 1\nPin 4:    GND\n"
    "Pin 5:    Ausgang Kurve 2\nPin 6:    GND\nPin 7:    Ausgang Kurve 3\nPin 8:    GND\n"
    "Pin 9:    Ausgang Kurve 4\nPin 10:  frei\nPin 11:  GND\nPin 12:  frei\nPin 13:  GND\n"
    "Pin 14:  Verlangsamen/Unterbrechen\nPin 15:  GND\nPin 16:  Start/Stopp-Signal";

struct ModusEintrag {
    const char *text;
    const char *name;
    const char *bild;
    const char *tooltip;
    const char *hilfe;
};

const ModusEintrag kModi[] = {
    {"Markieren", "MARKIEREN", "mark", "Markieren", "Markieren eines Kurventeils."},
    {"Punkt zeichnen", "PUNKTZEICHNEN", "stift", "Punkt zeichnen",
     "Zeichnet einen neuen Kurvenpunkt am Ende der bisherigen Kurve.\nDie Zeitbasis des neuen Kurventeils "
     "entspricht der in der\nZeitbasis-Liste ausgewählten Zeitbasis."},
    {"Punkt verschieben", "PUNKTVERSCHIEBEN", "verschieben", "Punkt verschieben",
     "Verschiebt einen bestehenden Kurvenpunkt.\nEin Punkt kann nur innerhalb der vorigen und "
     "nächsten\nGerade "
     "verschoben werden, und nur in Schritten, die dem\ngrößeren Zeitraster der angrenzenden Geraden "
     "entsprechen."},
    {"Punktkoordinaten ändern", "PUNKTKOORDINATEN", "punktinfo", "Punktkoordinaten zeigen/ändern",
     "Durch anklicken eines Kurvenpunktes erscheint ein Fenster mit\nden Punktkoordinaten. Die Koordinaten "
     "können "
     "geändert werden,\naber nur innerhalb der gleichen Grenzen wie bei 'Punkt verschieben'."},
    {"Zeitbasis anzeigen", "ZEITBASISANZEIGEN", "xyzeigen", "Koordinaten und Zeitbasis anzeigen",
     "Wird der Mauszeiger bei gedrückter linker Maustaste über die\nKurvengrafik bewegt, so werden die "
     "Koordinaten "
     "und die Zeitbasis\nan der Mausposition angezeigt.\nGleichzeitig werden in der Kurvengrafik Linien "
     "gezeichnet, die die\nÜbergänge von einer Zeitbasis in eine andere kennzeichnen."},
    {"Punkt auflösen", "PUNKTAUFLOESEN", "punktdel", "Punkt auflösen",
     "Löscht einen Kurvenpunkt.\nDie Gesammtlänge der Kuve bleibt unverändert."},
    {"Gerade teilen", "GERADETEILEN", "geradeteilen", "Gerade teilen",
     "Teilt eine Gerade indem ein zusätzlicher\nPunkt eingefügt wird."},
    {"Zeitbasis ändern", "ZEITBASISAENDERN", "zeitbasis", "Zeitbasis ändern",
     "Für den Kurventeil, der mit der Maus angeklickt wird, kann\neine neue Zeitbasis gewählt werden.\nDie "
     "Länge "
     "der Geraden wird nicht verändert (Ausnahme: letztes\nGeradenstück).\nDie neue Zeitbasis muß ein "
     "ganzzahliges Vielfaches der\nGeradenlänge sein (Ausnahme: letztes Geradenstück)."},
    {"Geradenlänge ändern", "GERADENLAENGE", "geradenlaenge", "Geradenlänge ändern",
     "Ändert die Länge einer Geraden, ohne deren Zeitbasis zu verändern.\nDie Länge der Gesammtkurve ändert "
     "sich "
     "dabei."},
};

} // namespace

KurvenWindow::KurvenWindow(QWidget *parent)
    : ui::ChildWindow("KURVENPNL", u("Kurvengenerator"), Optionen{true, {}}, parent) {
    sgInstanz = this;
    aufbauen();
    hilfetexteSetzen();
    gKurvensatz.undoStatusGeaendert = [this](bool, bool) { undoStatus(); };
    hervorhebung().gerade = [this](int s) { hervorhebungSegment(s); };
    hervorhebung().punkt = [this](int p) { hervorhebungPunkt(p); };
    shell::registerIniHandler(shell::IniFenster::Kurven, ReadIniKurvenpanel, WriteIniKurvenpanel);
}

KurvenWindow::~KurvenWindow() {
    shell::unregisterIniHandler(shell::IniFenster::Kurven);
    gKurvensatz.undoStatusGeaendert = {};
    hervorhebung() = {};
    if (sgInstanz == this)
        sgInstanz = nullptr;
}

KurvenWindow *KurvenWindow::instanz() {
    return sgInstanz;
}

QAction *KurvenWindow::aktion(QMenu *menu, const char *text, const char *name, const char *bild) {
    QAction *a = menu->addAction(u(text));
    a->setObjectName(name);
    if (bild) {
        const QIcon icon = ui::buttonIcon(bild);
        if (!icon.isNull())
            a->setIcon(icon);
    }
    return a;
}

void KurvenWindow::menuesAufbauen() {
    // "Datei": the window's items above the separator and "Beenden".
    const std::pair<const char *, const char *> datei[] = {{"Neu", "NEU"},
                                                           {"Kurven laden", "LADEN"},
                                                           {"Kurven anhängen", "ANHAENGEN"},
                                                           {"Kurven speichern", "SPEICHERN"},
                                                           {"Kurven speichern unter", "SPEICHERNUNTER"},
                                                           {"Kurven importieren", "IMPORTIEREN"},
                                                           {"Kurven exportieren", "EXPORTIEREN"}};
    for (auto [text, name] : datei) {
        QAction *a = addDateiAction(u(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, a] {
            if (gHilfeAktiv)
                return;
            const QString n = a->objectName();
            if (n == "NEU")
                neu();
            else if (n == "LADEN")
                laden();
            else if (n == "ANHAENGEN")
                anhaengen();
            else if (n == "SPEICHERN")
                speichern(false);
            else if (n == "SPEICHERNUNTER")
                speichern(true);
            else if (n == "IMPORTIEREN")
                importieren();
            else if (n == "EXPORTIEREN")
                exportieren();
        });
    }
    pruefen_ = addPruefenAction();
    const std::pair<const char *, const char *> bilder[] = {
        {"NEU", "new"}, {"LADEN", "open"}, {"SPEICHERN", "save"}};
    for (auto [name, bild] : bilder)
        if (auto *a = findChild<QAction *>(name)) {
            const QIcon icon = ui::buttonIcon(bild);
            if (!icon.isNull())
                a->setIcon(icon);
        }

    // "Bearbeiten" and "Ansicht" go between "Datei" and "Fenster".
    bearbeitenMenu_ = new QMenu(u("Bearbeiten"), menuBar());
    auto *ansicht = new QMenu(u("Ansicht"), menuBar());
    menuBar()->insertMenu(fensterMenu()->menuAction(), bearbeitenMenu_);
    menuBar()->insertMenu(fensterMenu()->menuAction(), ansicht);

    QMenu *b = bearbeitenMenu_;
    aktion(b, "Ausschneiden", "AUSSCHNEIDEN", "cut");
    aktion(b, "Kopieren", "KOPIEREN", "copy");
    aktion(b, "Einfügen", "EINFUEGEN", "paste");
    aktion(b, "Löschen", "LOESCHEN", "del");
    aktion(b, "Alles Markieren", "ALLESMARKIEREN");
    rueckgaengig_ = aktion(b, "Rückgängig", "RUECKGAENGIG", "undo");
    wiederherstellen_ = aktion(b, "Wiederherstellen", "WIEDERHERSTELLEN", "redo");
    rueckgaengig_->setEnabled(false);
    wiederherstellen_->setEnabled(false);
    // The usual keys; they work only while this window is shown.
    const std::pair<const char *, QKeySequence::StandardKey> tasten[] = {
        {"NEU", QKeySequence::New},
        {"LADEN", QKeySequence::Open},
        {"SPEICHERN", QKeySequence::Save},
        {"AUSSCHNEIDEN", QKeySequence::Cut},
        {"KOPIEREN", QKeySequence::Copy},
        {"EINFUEGEN", QKeySequence::Paste},
        {"RUECKGAENGIG", QKeySequence::Undo},
        {"WIEDERHERSTELLEN", QKeySequence::Redo},
        {"ALLESMARKIEREN", QKeySequence::SelectAll}};
    for (auto [name, taste] : tasten)
        if (auto *a = findChild<QAction *>(name))
            a->setShortcut(taste);
    b->addSeparator();
    auto *modi = new QActionGroup(this);
    for (size_t i = 0; i < modusAktion_.size(); ++i) {
        QAction *a = aktion(b, kModi[i].text, kModi[i].name, kModi[i].bild);
        a->setCheckable(true);
        a->setToolTip(u(kModi[i].tooltip));
        modi->addAction(a);
        modusAktion_[i] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            if (gHilfeAktiv) {
                modusAktion_[static_cast<size_t>(modus_)]->setChecked(true);
                return;
            }
            setModus(static_cast<Grafikmodus>(i));
        });
    }
    aktion(b, "Zoom +", "ZOOMPLUS", "zoomplus");
    aktion(b, "Zoom -", "ZOOMMINUS", "zoomminus");
    aktion(b, "Zoom Markierung", "ZOOMMARKIERUNG", "zoommark");
    aktion(b, "Zoom Gesammtkurve", "ZOOMGESAMT", "zoomvoll");
    b->addSeparator();
    for (QAction *a : b->actions())
        if (!a->isSeparator() && !a->isCheckable())
            connect(a, &QAction::triggered, this, [this, a] {
                if (!gHilfeAktiv)
                    bearbeiten(a);
            });

    QMenu *auswahl = b->addMenu(u("Kurve bearbeiten"));
    auswahl->setObjectName("KURVEBEARBEITEN");
    auto *kurven = new QActionGroup(this);
    QMenu *hinter = b->addMenu(u("Im Hintergrund zeigen"));
    hinter->setObjectName("HINTERGRUND");
    for (int i = 0; i < 4; ++i) {
        const QString nr = QString::number(i + 1);
        QAction *k = auswahl->addAction(u("Kurve %1").arg(i + 1));
        k->setObjectName("KURVE" + nr);
        k->setCheckable(true);
        k->setToolTip(u("Kurve %1 bearbeiten").arg(i + 1));
        const QIcon icon = ui::buttonIcon("k" + nr);
        if (!icon.isNull())
            k->setIcon(icon);
        kurven->addAction(k);
        kurveAktion_[static_cast<size_t>(i)] = k;
        connect(k, &QAction::triggered, this, [this, i] {
            if (gHilfeAktiv) {
                kurveAktion_[static_cast<size_t>(gKurvensatz.aktuell)]->setChecked(true);
                return;
            }
            kurveWaehlen(i);
        });
        QAction *h = hinter->addAction(u("Kurve %1").arg(i + 1));
        h->setObjectName("HINTERGRUND" + nr);
        h->setCheckable(true);
        h->setToolTip(u("Kurve %1 im Hintergrund").arg(i + 1));
        hintergrundAktion_[static_cast<size_t>(i)] = h;
        connect(h, &QAction::triggered, this, [this, i, h](bool an) {
            if (gHilfeAktiv) {
                h->setChecked(!an);
                return;
            }
            setHintergrund(i, an);
        });
    }
    kurveAktion_[0]->setChecked(true);
    SignalMenueAufbauen(*this, b);

    QMenu *darst = ansicht->addMenu(u("Kurvendarstellung"));
    darst->setObjectName("KURVENDARSTELLUNG");
    auto *darstGruppe = new QActionGroup(this);
    const std::pair<const char *, int> darstellungen[] = {
        {"Linien + Stufen", kLinienUndStufen}, {"Linien", kLinien}, {"Stufen", kStufen}};
    const char *tips[] = {"Kurven als Linien + Stufen darstellen", "Kurven als Linien darstellen",
                          "Kurven als Stufen darstellen"};
    for (size_t i = 0; i < 3; ++i) {
        QAction *a = darst->addAction(u(darstellungen[i].first));
        a->setObjectName(QString("DARSTELLUNG%1").arg(darstellungen[i].second));
        a->setCheckable(true);
        a->setToolTip(u(tips[i]));
        darstGruppe->addAction(a);
        darstellungAktion_[i] = a;
        const int d = darstellungen[i].second;
        connect(a, &QAction::triggered, this, [this, d] {
            if (gHilfeAktiv) {
                setDarstellung(darstellung_);
                return;
            }
            setDarstellung(d);
        });
    }
    darstellungAktion_[0]->setChecked(true);

    QMenu *hilfe = addHilfeMenu();
    // The help menu keeps working in help mode, so that its "Direkthilfe"
    // can switch the mode off again like the "?" buttons.
    ui::markHelpToggle(hilfe);
    direkthilfe_ = aktion(hilfe, "Direkthilfe", "DIREKTHILFEMENU", "help");
    direkthilfe_->setCheckable(true);
    connect(direkthilfe_, &QAction::triggered, this, [](bool an) { ui::setDirekthilfe(an); });
    QAction *pins = aktion(hilfe, "VRX-2 Pinbelegung", "PINBELEGUNG");
    connect(pins, &QAction::triggered, this, [this] {
        if (!gHilfeAktiv)
            pinbelegung();
    });
    connect(hilfe, &QMenu::aboutToShow, this, [this] { direkthilfe_->setChecked(gHilfeAktiv); });
}

void KurvenWindow::werkzeugleisteAufbauen() {
    auto f = [this](const char *name) { return findChild<QAction *>(name); };
    f("NEU")->setToolTip(u("Neu"));
    f("LADEN")->setToolTip(u("Kurven Laden"));
    f("SPEICHERN")->setToolTip(u("Kurven Speichern"));
    QList<QAction *> liste = {f("NEU"),          f("LADEN"),        f("SPEICHERN"), nullptr,
                              f("AUSSCHNEIDEN"), f("KOPIEREN"),     f("EINFUEGEN"), f("LOESCHEN"),
                              rueckgaengig_,     wiederherstellen_, nullptr};
    for (QAction *a : modusAktion_)
        liste.append(a);
    leiste_ = ui::makeToolBar(inhalt(), liste, "WERKZEUGLEISTE");
    leiste_->setIconSize(QSize(20, 20));

    zeitbasisAuswahl_ = new QComboBox(leiste_);
    zeitbasisAuswahl_->setObjectName("ZEITBASIS");
    zeitbasisAuswahl_->setToolTip(u("Zeitbasis"));
    for (int code = kZeitbasisMin; code <= kZeitbasisMax; ++code)
        zeitbasisAuswahl_->addItem(
            QString::fromUtf8(ZeitbasisName(code).data(), static_cast<int>(ZeitbasisName(code).size())),
            code);
    leiste_->addWidget(zeitbasisAuswahl_);

    // Zoom, curve choice and help in a second bar, which goes beside the
    // first one when the window is wide enough and under it otherwise.
    QList<QAction *> liste2;
    for (const char *name : {"ZOOMPLUS", "ZOOMMINUS", "ZOOMMARKIERUNG", "ZOOMGESAMT"}) {
        QAction *a = f(name);
        a->setToolTip(a->text());
        liste2.append(a);
    }
    liste2.append(nullptr);
    for (QAction *a : kurveAktion_)
        liste2.append(a);
    liste2.append(nullptr);
    leiste2_ = ui::makeToolBar(inhalt(), liste2, "WERKZEUGLEISTE2");
    leiste2_->setIconSize(leiste_->iconSize());
    // The bar's "?" is a help toggle like the one in the header.
    auto *hilfe = ui::makeHelpToggle(leiste2_);
    hilfe->setObjectName("DIREKTHILFE2");
    const QIcon icon = ui::buttonIcon("help");
    if (!icon.isNull()) {
        hilfe->setIcon(icon);
        hilfe->setText({});
    }
    leiste2_->addWidget(hilfe);
    // Without its picture a button shows its text.
    for (QToolBar *leiste : {leiste_, leiste2_})
        for (QAction *a : leiste->actions())
            if (auto *tb = qobject_cast<QToolButton *>(leiste->widgetForAction(a));
                tb && tb->defaultAction() == a && a->icon().isNull())
                tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QWidget *KurvenWindow::knopf(QAction *a) const {
    QWidget *w = leiste_->widgetForAction(a);
    return w ? w : leiste2_->widgetForAction(a);
}

void KurvenWindow::resizeEvent(QResizeEvent *ev) {
    ui::ChildWindow::resizeEvent(ev);
    const int noetig = leiste_->sizeHint().width() + leiste2_->sizeHint().width() + leisten_->spacing();
    const auto richtung = inhalt()->width() >= noetig ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (leisten_->direction() != richtung)
        leisten_->setDirection(richtung);
}

void KurvenWindow::aufbauen() {
    menuesAufbauen();
    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(4);
    werkzeugleisteAufbauen();
    leisten_ = new QBoxLayout(QBoxLayout::LeftToRight);
    leisten_->setSpacing(0);
    leisten_->addWidget(leiste_);
    leisten_->addWidget(leiste2_);
    leisten_->addStretch(1);
    haupt->addLayout(leisten_);

    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    // Left: the main graph, its scroll bar and the overview.
    auto *links = new QVBoxLayout;
    links->setSpacing(2);
    grafik_ = new QCustomPlot(inhalt());
    grafik_->setObjectName("GRAPH");
    grafik_->setMinimumSize(400, 240);
    grafik_->xAxis->setLabel(u("Zeit [ms]"));
    grafik_->xAxis->setNumberFormat("gb");
    grafik_->setNoAntialiasingOnDrag(true);
    grafik_->setCursor(Qt::CrossCursor);
    // Previews, the mark and highlights on a layer of their own: a drag
    // redraws that layer, not the curves under it.
    grafik_->addLayer(kVorschauEbene, grafik_->layer("main"), QCustomPlot::limAbove);
    grafik_->layer(kVorschauEbene)->setMode(QCPLayer::lmBuffered);
    links->addWidget(grafik_, 1);
    rollbalken_ = new QScrollBar(Qt::Horizontal, inhalt());
    rollbalken_->setObjectName("SCROLLBAR");
    rollbalken_->setRange(0, 100);
    links->addWidget(rollbalken_);
    uebersicht_ = new QCustomPlot(inhalt());
    uebersicht_->setObjectName("UEBERSICHT");
    uebersicht_->setFixedHeight(70);
    uebersicht_->xAxis->setTickLabels(false);
    uebersicht_->yAxis->setTickLabels(false);
    uebersicht_->yAxis->setRange(0, kYMax);
    uebersicht_->axisRect()->setAutoMargins(QCP::msNone);
    uebersicht_->axisRect()->setMargins(QMargins(2, 2, 2, 2));
    // The frame of the visible range on a layer of its own: a zoom or scroll
    // redraws the frame, not the curves.
    uebersicht_->addLayer(kVorschauEbene, uebersicht_->layer("main"), QCustomPlot::limAbove);
    uebersicht_->layer(kVorschauEbene)->setMode(QCPLayer::lmBuffered);
    links->addWidget(uebersicht_);
    mitte->addLayout(links, 1);

    // Right: the curve's own values, the coordinates and the transfer.
    auto *rechts = new QVBoxLayout;
    rechts->setSpacing(4);
    auto *kommentar = new QHBoxLayout;
    kommentarKnopf_ = new QPushButton(u("Kommentar"), inhalt());
    kommentarKnopf_->setObjectName("KOMMENTAR");
    kommentarZeile_ = new QLineEdit(inhalt());
    kommentarZeile_->setObjectName("KOMMENTARZEILE");
    kommentarZeile_->setReadOnly(true);
    kommentarZeile_->setFocusPolicy(Qt::NoFocus);
    kommentar->addWidget(kommentarKnopf_);
    kommentar->addWidget(kommentarZeile_, 1);
    rechts->addLayout(kommentar);

    auto *werte = new QGridLayout;
    int zeile = 0;
    auto feld = [&](QLabel *l, QWidget *w) {
        l->setBuddy(w);
        w->setMaximumWidth(120);
        werte->addWidget(l, zeile, 0);
        werte->addWidget(w, zeile++, 1);
    };
    zyklen_ = new ui::Zahlenfeld(inhalt(), "ZYKLEN");
    zyklen_->setGanzzahlig(true);
    zyklen_->setRange(0, 65535);
    zyklen_->setValue(1);
    feld(new QLabel(u("Anzahl Zyklen\n(0 = fortlaufend)"), inhalt()), zyklen_);
    ruhezustand_ = new ui::Zahlenfeld(inhalt(), "RUHEZUSTAND");
    ruhezustand_->setValue(0.0);
    ruhezustandText_ = new QLabel(inhalt());
    feld(ruhezustandText_, ruhezustand_);
    yRaster_ = new ui::Zahlenfeld(inhalt(), "YRASTER");
    yRaster_->setRange(0.0, std::numeric_limits<double>::infinity());
    yRaster_->setValue(0.0);
    feld(new QLabel(u("Y-Raster"), inhalt()), yRaster_);
    yZoomMax_ = new ui::Zahlenfeld(inhalt(), "YZOOMMAX");
    yZoomMax_->setValue(10.0);
    feld(new QLabel(u("Y-Zoom max"), inhalt()), yZoomMax_);
    yZoomMin_ = new ui::Zahlenfeld(inhalt(), "YZOOMMIN");
    yZoomMin_->setValue(0.0);
    feld(new QLabel(u("Y-Zoom min"), inhalt()), yZoomMin_);
    speicher_ = new QLineEdit(inhalt());
    speicher_->setObjectName("SPEICHERBEDARF");
    speicher_->setReadOnly(true);
    speicher_->setFocusPolicy(Qt::NoFocus);
    feld(new QLabel(u("Speicherbedarf [%]"), inhalt()), speicher_);
    rechts->addLayout(werte);

    auto *koord = new QGroupBox(u("Koordinaten"), inhalt());
    koord->setObjectName("KOORDINATEN");
    auto *kg = new QGridLayout(koord);
    const char *koordNamen[] = {"STUNDEN",       "MINUTEN", "SEKUNDEN",
                                "MILLISEKUNDEN", "YWERT",   "ZEITBASISANZEIGE"};
    const char *koordTexte[] = {"h", "min", "s", "ms", "Y", "Zeitbasis"};
    for (size_t i = 0; i < koordinaten_.size(); ++i) {
        auto *e = new QLineEdit(koord);
        e->setObjectName(koordNamen[i]);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(60);
        koordinaten_[i] = e;
        const int r = static_cast<int>(i) / 2;
        const int c = (static_cast<int>(i) % 2) * 2;
        kg->addWidget(new QLabel(u(koordTexte[i]), koord), r, c);
        kg->addWidget(e, r, c + 1);
    }
    rechts->addWidget(koord);
    rechts->addStretch(1);
    senden_ = new QPushButton(u("zur VRX-2 schreiben"), inhalt());
    senden_->setObjectName("SENDEN");
    lesen_ = new QPushButton(u("von VRX-2 lesen"), inhalt());
    lesen_->setObjectName("LESEN");
    rechts->addWidget(senden_);
    rechts->addWidget(lesen_);
    rechts->addWidget(makeZurueckButton("ZURUECK", u("Zurück zum Hauptfenster")));
    auto *rechtsBox = new QWidget(inhalt());
    rechtsBox->setLayout(rechts);
    // As wide as its contents need and no wider, the graph takes the rest; a
    // fixed pixel width would clip the labels once the main window's font
    // grows with its size.
    rechtsBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    mitte->addWidget(rechtsBox);

    // Graph events: a left press starts a drag, the release commits.
    connect(grafik_, &QCustomPlot::mousePress, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        if (gHilfeAktiv || ev->button() != Qt::LeftButton || !inGrafik(ev->pos(), x, y))
            return;
        grafikDruecken(x, y);
    });
    connect(grafik_, &QCustomPlot::mouseMove, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        if (gHilfeAktiv || !ziehen_ || !(ev->buttons() & Qt::LeftButton))
            return;
        inGrafik(ev->pos(), x, y);
        grafikZiehen(x, y);
    });
    connect(grafik_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        if (gHilfeAktiv || !ziehen_ || ev->button() != Qt::LeftButton)
            return;
        inGrafik(ev->pos(), x, y);
        // "Punkt %d" and "Gerade %d" open beside the mouse.
        const QPoint g = ev->globalPosition().toPoint();
        maus_ = ui::ScreenPoint{g.x(), g.y()};
        grafikLoslassen(x, y);
        maus_.reset();
    });

    connect(rollbalken_, &QScrollBar::sliderReleased, this, [this] {
        if (!gHilfeAktiv)
            rollbalkenLosgelassen(rollbalken_->value());
    });
    // Clicks on the arrows or beside the thumb move the view at once.
    connect(rollbalken_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!gHilfeAktiv && !rollbalken_->isSliderDown())
            rollbalkenLosgelassen(v);
    });
    // Controls act only outside direct help (the help filter shows their texts).
    auto ausserHilfe = [this](void (KurvenWindow::*handler)()) {
        return [this, handler] {
            if (!gHilfeAktiv)
                (this->*handler)();
        };
    };
    connect(kommentarKnopf_, &QPushButton::clicked, this, ausserHilfe(&KurvenWindow::kommentarBearbeiten));
    connect(zyklen_, &ui::Zahlenfeld::valueCommitted, this, ausserHilfe(&KurvenWindow::zyklenUndRuhezustand));
    connect(ruhezustand_, &ui::Zahlenfeld::valueCommitted, this, ausserHilfe(&KurvenWindow::zyklenUndRuhezustand));
    // The raster belongs to the curve as soon as it is typed: saving,
    // loading or a new scaling refresh the field from the curve.
    connect(yRaster_, &ui::Zahlenfeld::valueCommitted, this,
            [](double raster) { gKurvensatz.kurve().yRaster = raster; });
    connect(yZoomMax_, &ui::Zahlenfeld::valueCommitted, this, ausserHilfe(&KurvenWindow::yZoom));
    connect(yZoomMin_, &ui::Zahlenfeld::valueCommitted, this, ausserHilfe(&KurvenWindow::yZoom));
    connect(senden_, &QPushButton::clicked, this, ausserHilfe(&KurvenWindow::senden));
    connect(lesen_, &QPushButton::clicked, this, ausserHilfe(&KurvenWindow::lesen));
}

void KurvenWindow::hilfetexteSetzen() {
    auto setzen = [](QObject *o, const char *text) {
        if (o)
            ui::setHelpText(o, u(text));
    };
    auto a = [this](const char *name) { return findChild<QAction *>(name); };
    setzen(kommentarKnopf_, "Öffnet das Kommentarfeld zu der aktuellen Kurve.");
    setzen(kommentarZeile_, "Die erste Zeile des Kurvenkommentars.");
    for (QLineEdit *e : koordinaten_)
        setzen(e,
               "Anzeige der Punktkoordinaten und der Zeitbasis für\n'Punkt setzen', 'Punkt verschieben', und "
               "'X+Y+Zeit-\nbasis anzeigen'.");
    setzen(yRaster_, "Raster zum Zeichnen der Punkte\nin Y-Richtung.");
    setzen(speicher_,
           "Zeigt an, wieviel Speicher die aktuellen Kurven im\nVRX-2 belegen, wenn man sie dorthin "
           "überträgt.");
    setzen(uebersicht_,
           "Ansicht der Kurven in volle Länge.\nRoter Rahmen = Ausschnitt der in der großen\n      "
           "                     Grafik dargestellt wird.");
    setzen(zyklen_, "Gibt an, wie oft die VRX-2 die Kurve hintereinander ausgeben soll.\nWird hier Null "
                    "eingegeben, wird die Kurve endlos wiederholt (bis\ndie Stopp-Taste gedrückt wird).\nDie "
                    "Zyklenzahl kann für jede Kurve unabhängig eingestellt werden.");
    setzen(ruhezustand_,
           "Der Wert, auf dem der Ausgang der VRX-2\nstehenbleibt, wenn die Kurve beendet ist,\nin der "
           "Einheit, die im Fenster 'Konfiguration'\neingestellt wurde.");
    setzen(yZoomMax_, "Skaliert die Y-Achse des Graphen.");
    setzen(yZoomMin_, "Skaliert die Y-Achse des Graphen.");
    setzen(zeitbasisAuswahl_,
           "Die Zeitbasis, mit der ein neuer Punkt erstellt wird.\nKleine Zeitbasen erlauben schnellere "
           "Signalwechsel und\nschräge Geraden werden feiner aufgelößt.\nMit großen Zeitbasen können "
           "Signalverläufe über große\nZeiträume realisiert werden.");
    setzen(senden_,
           "Überträgt die Kurven zur VRX-2.\nDie bis dahin in der VRX-2 gespeicherten\nKurven werden "
           "damit überschrieben.");
    setzen(lesen_,
           "Ließt die in der VRX-2 gespeicherten Kurven aus.\nAlle aktuellen Kurven in VRX2-Dadaduvad "
           "werden\ndamit überschrieben.");
    setzen(
        grafik_,
        "Graphische Darstellung der Kurven, die die VRX-2 ausgeben soll.\nRote Linien      = intern "
        "gespeicherte Geraden. \nBlaue Linien    = digitalisierte Geraden wie sie tatsächlich ausgegeben "
        "werden.\nHellrote Linie   = letztes Geradenstück (siehe unten)\nHellblaue Linie = digitalisiertes "
        "letztes Geradenstück (siehe unten)\n\nDas 'letzte Geradenstück':\nAm Ende der Gesammtkurve ist "
        "immer "
        "ein Geradenstück mit der\nLänge Eins und der Zeitbasis des letzten gezeichneten Punktes\n(Zeitbasis "
        "kann mit 'Zeitbasis ändern' geändert werden). Es\ndient dazu, den letzten Punkt  mit dem ersten "
        "Punkt "
        "zu verbinden\nwegen der zyklischen Abarbeitung der Kurven muß das Kurvenende\nimmer in den "
        "Kurvenanfang übergehen).\nDieses Geradenstück wird wie der Rest der der Kurve von der VRX-2\n"
        "ausgegeben, es wird jedoch beim Zeichnen eines neuen Kurvenabschnitts\nautomatisch gelöscht und in "
        "evtl. veränderter Form neu erstellt.");
    setzen(a("NEU"), "Löscht alle Kurven.");
    setzen(a("LADEN"), "Lädt Kurven aus einer Datei.");
    setzen(a("ANHAENGEN"),
           "Lädt Kurven aus einer Datei und hängt sie an die bereits\nbestehenden Kurven an.");
    setzen(a("SPEICHERN"), "Speichert die Kurven in eine Datei.");
    setzen(a("SPEICHERNUNTER"), "Speichert die Kurven unter einem\nneuen Dateinamen.");
    setzen(a("IMPORTIEREN"), "Importiert Kurven aus dem Textformat.");
    setzen(a("EXPORTIEREN"), "Exportiert die Kurven ins Textformat.");
    setzen(a("AUSSCHNEIDEN"), "Löscht das markierte Kurvenstück und speichert\nes im Zwischenspeicher.");
    setzen(a("KOPIEREN"), "Kopiert das markierte Kurvenstück\nin den Zwischenspeicher.");
    setzen(a("EINFUEGEN"),
           "Fügt das Kurvenstück im Zwischenspeicher an der\nPosition, an der die Markierung "
           "steht, in die Kurve\nein. Geht die Markierung vollständig über eine oder\nmehrere "
           "Geradenabschnitte, so werden diese gelöscht\n");
    setzen(a("LOESCHEN"),
           "Löscht den markierten Kurvenabschnitt.\nDie Länge der Gesammtkurve ändert sich damit");
    setzen(a("ALLESMARKIEREN"), "Markiert die gesammte Kurve.");
    setzen(rueckgaengig_, "Macht den letzten Bearbeitungsschritt rückgängig.");
    setzen(wiederherstellen_, "Stellt den letzten rückgängig gemachten\nBearbeitungsschritt wieder her.");
    for (size_t i = 0; i < modusAktion_.size(); ++i)
        setzen(modusAktion_[i], kModi[i].hilfe);
    setzen(a("ZOOMPLUS"), "Vergrößert die Grafik.");
    setzen(a("ZOOMMINUS"), "Verkleinert die Grafik.");
    setzen(a("ZOOMMARKIERUNG"), "Vergrößert die Grafik auf den markierten Bereich.");
    setzen(a("ZOOMGESAMT"),
           "Vergrößert oder verkleinert die Grafik so, daß die aktuell\naktive Kurve vollständig "
           "ins Grafikfenster paßt.");
    for (int i = 0; i < 4; ++i) {
        setzen(kurveAktion_[static_cast<size_t>(i)], "Wählt eine Kurve zum bearbeiten aus.");
        setzen(hintergrundAktion_[static_cast<size_t>(i)],
               "Wählt aus, welche Kurven (außer der aktuellen Kurve)\nim Hintergrund der Grafik angezeigt "
               "werden "
               "sollen.");
    }
    for (QAction *d : darstellungAktion_)
        setzen(d, "Darstellungsarten für die Kurven:\n- Linien: Nur die intern gespeicherten Geraden "
                  "(schnellerer\n              Grafikaufbau)\n- Stufen: Die digitalisierten Geraden, wie sie "
                  "tatächlich\n               von der VRX-2 ausgegeben werden.\n- Lin+St: Linien und Geraden "
                  "gleichzeitig.");
}

// ---- Life cycle ------------------------------------------------------------

int KurvenWindow::init() {
    if (int fehler = KurvensatzInit(gKurvensatz); fehler != 0)
        return fehler;
    setModus(modus_);
    setDarstellung(darstellung_);
    felderLaden();
    titelSetzen();
    undoStatus();
    neuZeichnen();
    return 0;
}

void KurvenWindow::clear() {
    vorschau_.clear();
    vorschauAnzahl_ = 0;
    grafik_->clearItems();
    hervorgehoben_ = nullptr;
    markierung_ = nullptr;
    gKurvensatz.zwischenspeicher.clear();
    gKurvensatz.zwischenspeicher.shrink_to_fit();
}

int KurvenWindow::readIni(shell::IniFile &ini) {
    for (int i = 0; i < 4; ++i) {
        int an = 0;
        if (ini.GetInt(kSektion, "hintergrund" + std::to_string(i + 1), an) > 0)
            setHintergrund(i, an != 0);
    }
    int d = kLinienUndStufen;
    if (ini.GetInt(kSektion, "darstellung", d) > 0)
        setDarstellung(d);
    int pruefen = 0;
    pruefen_->setChecked(ini.GetInt(kSektion, "pruefen", pruefen) > 0 && pruefen != 0);
    return 0;
}

int KurvenWindow::writeIni(shell::IniFile &ini) {
    for (int i = 0; i < 4; ++i)
        ini.PutInt(kSektion, "hintergrund" + std::to_string(i + 1),
                   hintergrund_[static_cast<size_t>(i)] ? 1 : 0);
    ini.PutInt(kSektion, "darstellung", darstellung_);
    ini.PutInt(kSektion, "pruefen", pruefen_->isChecked() ? 1 : 0);
    return 0;
}

int KurvenWindow::abbruchWeilNichtGespeichert() {
    const int r = AbbruchWeilKurvenNichtGespeichert(gKurvensatz);
    titelSetzen();
    return r;
}

// ---- Modes and selections ----------------------------------------------------

void KurvenWindow::setModus(Grafikmodus m) {
    modus_ = m;
    modusAktion_[static_cast<size_t>(m)]->setChecked(true);
    if (m != Grafikmodus::Markieren)
        MarkierungAufheben(gKurvensatz);
    ziehen_ = false;
    neuZeichnen();
}

void KurvenWindow::setDarstellung(int d) {
    if (d != kLinien && d != kStufen)
        d = kLinienUndStufen;
    darstellung_ = d;
    darstellungAktion_[d == kLinienUndStufen ? 0 : d == kLinien ? 1 : 2]->setChecked(true);
    neuZeichnen();
}

void KurvenWindow::setHintergrund(int kurve, bool an) {
    hintergrund_[static_cast<size_t>(kurve)] = an;
    hintergrundAktion_[static_cast<size_t>(kurve)]->setChecked(an);
    neuZeichnen();
}

void KurvenWindow::kurveWaehlen(int index) {
    yRaster_->uebernehmen();
    KurveWaehlen(gKurvensatz, index, yRaster_->value());
    kurveAktion_[static_cast<size_t>(index)]->setChecked(true);
    felderLaden();
    undoStatus();
    neuZeichnen();
}

int KurvenWindow::zeitbasis() const {
    return zeitbasisAuswahl_->currentData().toInt();
}

void KurvenWindow::setZeitbasis(int code) {
    const int i = zeitbasisAuswahl_->findData(code);
    if (i >= 0)
        zeitbasisAuswahl_->setCurrentIndex(i);
}

// ---- Graph events ------------------------------------------------------------

bool KurvenWindow::inGrafik(const QPoint &p, double &x, double &y) const {
    const QRect r = grafik_->axisRect()->rect();
    x = grafik_->xAxis->pixelToCoord(std::clamp(p.x(), r.left(), r.right()));
    y = grafik_->yAxis->pixelToCoord(std::clamp(p.y(), r.top(), r.bottom()));
    return r.contains(p);
}

void KurvenWindow::grafikDruecken(double x, double y) {
    ziehen_ = true;
    ersterZug_ = true;
    verschiebePunkt_ = -1;
    grafikZiehen(x, y);
}

void KurvenWindow::grafikZiehen(double x, double y) {
    Kurvensatz &ks = gKurvensatz;
    const bool erster = ersterZug_;
    ersterZug_ = false;
    yRaster_->uebernehmen();
    const double raster = yRaster_->value();
    switch (modus_) {
    case Grafikmodus::ZeitbasisAnzeigen: {
        koordinatenZeigen(x, y);
        const Kurve &k = ks.kurve();
        const std::string_view name =
            ZeitbasisName(k.punkte[static_cast<size_t>(SegmentIndex(k, x))].zeitbasis);
        koordinaten_[5]->setText(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        break;
    }
    case Grafikmodus::PunktZeichnen: {
        const Linie l = PunktZeichnenVorschau(ks, x, y, zeitbasis(), raster);
        vorschauLoeschen();
        vorschauLinie(l.x0, l.y0, l.x1, l.y1, kRot);
        koordinatenZeigen(l.x1, l.y1);
        vorschauZeigen();
        break;
    }
    case Grafikmodus::Markieren:
        MarkierenZiehen(ks, x, erster);
        markierungZeichnen();
        vorschauZeigen();
        break;
    case Grafikmodus::PunktVerschieben: {
        const Plotflaeche plot{grafik_->axisRect()->width(), grafik_->axisRect()->height()};
        if (erster)
            verschiebePunkt_ = NaechsterPunkt(ks, x, y, plot);
        if (verschiebePunkt_ < 0)
            break;
        const Kurve &k = ks.kurve();
        const Verschiebeziel z = PunktVerschiebenZiel(ks, verschiebePunkt_, x, y, raster);
        const int p = std::max(verschiebePunkt_ - 1, 0);
        const int n = std::min(verschiebePunkt_ + 1, LetzterIndex(k));
        vorschauLoeschen();
        // The neighbours of the last point: its own closing segment runs to point 0.
        const double tn = verschiebePunkt_ == LetzterIndex(k) ? Kurvendauer(k) : Startzeit(k, n);
        const double yn =
            verschiebePunkt_ == LetzterIndex(k) ? k.punkte[0].y : k.punkte[static_cast<size_t>(n)].y;
        if (verschiebePunkt_ > 0)
            vorschauLinie(Startzeit(k, p), k.punkte[static_cast<size_t>(p)].y, z.zeit, z.y, kRot);
        vorschauLinie(z.zeit, z.y, tn, yn, kRot);
        koordinatenZeigen(z.zeit, z.y);
        vorschauZeigen();
        break;
    }
    case Grafikmodus::ZeitbasisAendern:
        // The pop-up menu opens once per press.
        if (erster) {
            ziehen_ = false;
            fehlerZeigen(ZeitbasisAendern(ks, x));
            neuZeichnen();
        }
        break;
    default:
        break;
    }
}

void KurvenWindow::grafikLoslassen(double x, double y) {
    Kurvensatz &ks = gKurvensatz;
    if (!ziehen_)
        return;
    ziehen_ = false;
    vorschauLoeschen();
    yRaster_->uebernehmen();
    const double raster = yRaster_->value();
    const Plotflaeche plot{grafik_->axisRect()->width(), grafik_->axisRect()->height()};
    int fehler = 0;
    switch (modus_) {
    case Grafikmodus::GeradenlaengeAendern:
        fehler = GeradenlaengeAendern(ks, x, maus_);
        break;
    case Grafikmodus::GeradeTeilen:
        fehler = GeradeTeilen(ks, x);
        break;
    case Grafikmodus::PunktAufloesen:
        fehler = PunktAufloesen(ks, x, y, plot);
        break;
    case Grafikmodus::PunktZeichnen:
        fehler = PunktZeichnen(ks, x, y, zeitbasis(), raster);
        break;
    case Grafikmodus::Markieren:
        MarkierenLoslassen(ks, x);
        break;
    case Grafikmodus::PunktVerschieben:
        if (verschiebePunkt_ >= 0)
            fehler = PunktVerschieben(ks, verschiebePunkt_, x, y, raster);
        verschiebePunkt_ = -1;
        break;
    case Grafikmodus::Punktkoordinaten:
        fehler = PunktkoordinatenAendern(ks, x, y, plot, maus_);
        break;
    default:
        break;
    }
    fehlerZeigen(fehler);
    undoStatus();
    neuZeichnen();
}

void KurvenWindow::koordinatenZeigen(double x, double y) {
    const Zeitangabe z = ZeitZerlegen(std::max(0.0, x));
    koordinaten_[0]->setText(QString::number(z.stunden, 'f', 0));
    koordinaten_[1]->setText(QString::number(z.minuten, 'f', 0));
    koordinaten_[2]->setText(QString::number(z.sekunden, 'f', 0));
    koordinaten_[3]->setText(QString::number(z.millisekunden, 'f', 2));
    koordinaten_[4]->setText(QString::number(inEinheit(y), 'f', stellen()) + " " + einheitText());
}

// ---- Menu commands -------------------------------------------------------------

void KurvenWindow::bearbeiten(QAction *a) {
    Kurvensatz &ks = gKurvensatz;
    const QString n = a->objectName();
    int fehler = 0;
    if (n == "AUSSCHNEIDEN")
        fehler = Ausschneiden(ks);
    else if (n == "KOPIEREN")
        fehler = Kopieren(ks);
    else if (n == "EINFUEGEN")
        fehler = Einfuegen(ks);
    else if (n == "LOESCHEN")
        fehler = MarkiertLoeschen(ks);
    else if (n == "ALLESMARKIEREN")
        AllesMarkieren(ks);
    else if (n == "RUECKGAENGIG")
        Rueckgaengig(ks);
    else if (n == "WIEDERHERSTELLEN")
        Wiederherstellen(ks);
    else if (n == "ZOOMPLUS")
        return zoomPlus();
    else if (n == "ZOOMMINUS")
        return zoomMinus();
    else if (n == "ZOOMMARKIERUNG")
        return zoomMarkierung();
    else if (n == "ZOOMGESAMT")
        return zoomGesamt();
    fehlerZeigen(fehler);
    undoStatus();
    neuZeichnen();
}

void KurvenWindow::sichtSetzen(Sicht s) {
    gKurvensatz.sichtStart = s.start;
    gKurvensatz.sichtEnde = s.ende;
    neuZeichnen();
}

void KurvenWindow::zoomPlus() {
    sichtSetzen(ZoomPlus({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}));
}

void KurvenWindow::zoomMinus() {
    sichtSetzen(ZoomMinus({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}));
}

void KurvenWindow::zoomMarkierung() {
    Markierung &m = gKurvensatz.markierung;
    if (!m.aktiv || m.ende <= m.start)
        return;
    const Sicht s{m.start, m.ende - 1.0};
    MarkierungAufheben(gKurvensatz);
    sichtSetzen(s);
}

void KurvenWindow::zoomGesamt() {
    sichtSetzen(ZoomGesamt(aktuelleDauer()));
}

void KurvenWindow::rollbalkenLosgelassen(int position) {
    const Sicht s = NachRollen({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, position, aktuelleDauer());
    gKurvensatz.sichtStart = s.start;
    gKurvensatz.sichtEnde = s.ende;
    neuZeichnen();
}

void KurvenWindow::rollbalkenSetzen() {
    const Rollbalken r = RollbalkenFuer({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, aktuelleDauer());
    QSignalBlocker b(rollbalken_);
    // A Qt scroll bar's thumb shows pageStep / (range + pageStep) of the
    // track; this page step makes it show the thumb size in percent.
    rollbalken_->setPageStep(r.groesse >= 100 ? 10000 : r.groesse * 100 / (100 - r.groesse));
    if (!rollbalken_->isSliderDown())
        rollbalken_->setValue(r.position);
}

void KurvenWindow::neu() {
    if (abbruchWeilNichtGespeichert() != 0)
        return;
    Neu(gKurvensatz);
    gKurvensatz.sichtStart = 0.0;
    gKurvensatz.sichtEnde = 200.0;
    felderLaden();
    titelSetzen();
    neuZeichnen();
}

void KurvenWindow::nachDateioperation(int fehler, bool zoomen) {
    fehlerZeigen(fehler);
    felderLaden();
    titelSetzen();
    undoStatus();
    if (zoomen)
        zoomGesamt();
    else
        neuZeichnen();
}

void KurvenWindow::laden() {
    bool geladen = false;
    const int fehler = KurvenLaden(gKurvensatz, &geladen);
    // A cancelled question or file dialog leaves everything as it was; a
    // file taken in (the open one again included) is shown whole.
    nachDateioperation(fehler, geladen);
}

void KurvenWindow::anhaengen() {
    bool geladen = false;
    const int fehler = KurvenAnhaengen(gKurvensatz, &geladen);
    nachDateioperation(fehler, geladen);
}

void KurvenWindow::speichern(bool unter) {
    nachDateioperation(KurvenSpeichern(gKurvensatz, unter), false);
}

void KurvenWindow::importieren() {
    nachDateioperation(KurvenImportieren(gKurvensatz), false);
}

void KurvenWindow::exportieren() {
    fehlerZeigen(KurvenExportieren(gKurvensatz));
}

void KurvenWindow::senden() {
    KurvenSenden(gKurvensatz, OffenerComPort(), GeraeteAdresse(), pruefen_->isChecked());
}

void KurvenWindow::lesen() {
    const int fehler = KurvenLesen(gKurvensatz, OffenerComPort(), GeraeteAdresse());
    // Failures after the mode check go to the error display, not to the
    // result; only a read that went through shows the whole curve.
    nachDateioperation(fehler, fehler == 0 && shell::letzterComFehler() == 0);
}

void KurvenWindow::kommentarBearbeiten() {
    Kurvensatz &ks = gKurvensatz;
    std::string text = config::cp1252ZuUtf8(ks.kurve().kommentar);
    const std::string titel = "Kommentar - Kurve " + std::to_string(ks.aktuell + 1);
    if (!ui::dialogs().editText(titel, text, kKommentarPuffer - 1))
        return;
    KommentarSetzen(ks, config::utf8ZuCp1252(text));
    felderLaden();
}

void KurvenWindow::zyklenUndRuhezustand() {
    const double einheit = ZyklenUndRuhezustandSetzen(gKurvensatz, static_cast<int>(zyklen_->value()), ruhezustand_->value());
    ruhezustand_->setValue(einheit);
    anzeigenAktualisieren();
}

void KurvenWindow::yZoom() {
    if (YAnsichtSetzen(gKurvensatz, yZoomMin_->value(), yZoomMax_->value())) {
        neuZeichnen();
        return;
    }
    yZoomMin_->setValue(inEinheit(gKurvensatz.kurve().yAnsichtMin));
    yZoomMax_->setValue(inEinheit(gKurvensatz.kurve().yAnsichtMax));
}

void KurvenWindow::skaliereYAchse() {
    // Coordinates shown in the old unit would now mislead.
    for (QLineEdit *e : koordinaten_)
        e->clear();
    yAchseEinrichten();
    felderLaden();
    neuZeichnen();
}

void KurvenWindow::pinbelegung() {
    ui::dialogs().message("VRX-2 Pinbelegung", kPinbelegung);
}

void KurvenWindow::fehlerZeigen(int fehler) {
    if (fehler < 0)
        QEL_Fehlerpopup(fehler);
}

// ---- Fields and title ------------------------------------------------------

void KurvenWindow::felderLaden() {
    // A raster typed but not yet committed (a menu command leaves the focus
    // in the field) goes into its curve before the field is refreshed.
    yRaster_->uebernehmen();
    const Kurve &k = gKurvensatz.kurve();
    const int d = stellen();
    zyklen_->setValue(k.zyklen);
    ruhezustandText_->setText(u("Ruhezustand [%1]").arg(einheitText()));
    for (ui::Zahlenfeld *f : {ruhezustand_, yZoomMax_, yZoomMin_, yRaster_})
        f->setDecimals(d);
    ruhezustand_->setValue(inEinheit(k.ruhezustand));
    yRaster_->setValue(k.yRaster);
    yZoomMin_->setValue(inEinheit(k.yAnsichtMin));
    yZoomMax_->setValue(inEinheit(k.yAnsichtMax));
    const QString kommentar = QString::fromStdString(config::cp1252ZuUtf8(k.kommentar));
    kommentarZeile_->setText(kommentar.left(30).section('\n', 0, 0));
}

QString KurvenWindow::titel() const {
    const std::string &pfad = gKurvensatz.dateipfad;
    if (pfad.empty())
        return u("Kurvengenerator");
    return u("Kurvengenerator - %1").arg(QFileInfo(QString::fromStdString(pfad)).fileName());
}

void KurvenWindow::titelSetzen() {
    const QString t = titel();
    setWindowTitle(t);
    if (auto *l = findChild<QLabel *>("TITEL"))
        l->setText("<b><big>" + t.toHtmlEscaped() + "</big></b>");
}

void KurvenWindow::undoStatus() {
    rueckgaengig_->setEnabled(RueckgaengigMoeglich(gKurvensatz));
    wiederherstellen_->setEnabled(WiederherstellenMoeglich(gKurvensatz));
}

void KurvenWindow::anzeigenAktualisieren() {
    const double prozent = Speicherbelegung(gKurvensatz);
    speicher_->setText(QString::number(prozent, 'f', 1));
    QPalette pal = speicher_->palette();
    pal.setColor(QPalette::Text, prozent > 100.0 ? QColor(Qt::red) : QColor(Qt::darkGray));
    speicher_->setPalette(pal);
    const Kurve &k = gKurvensatz.kurve();
    zyklen_->setValue(k.zyklen);
    ruhezustand_->setValue(inEinheit(k.ruhezustand));
}

// ---- Drawing -------------------------------------------------------------------

void KurvenWindow::yAchseEinrichten() {
    const Kurve &k = gKurvensatz.kurve();
    // The Y axis counts output codes, its labels speak the output's unit.
    auto ticker = grafik_->yAxis->ticker().dynamicCast<ui::SkalenTicker>();
    if (!ticker) {
        ticker = QSharedPointer<ui::SkalenTicker>::create();
        grafik_->yAxis->setTicker(ticker);
        grafik_->yAxis->setSubTicks(false);
    }
    const double offset = inEinheit(0);
    ticker->setSkala((inEinheit(kYMax) - offset) / kYMax, offset);
    grafik_->yAxis->setRange(k.yAnsichtMin, k.yAnsichtMax);
    grafik_->yAxis->setLabel(einheitText());
}

namespace {

// What one plot shows: its key range and how many pixel columns it has.
struct Bildbereich {
    double von = 0.0;
    double bis = 0.0;
    int spalten = 0;
};

// Point markers are 6 pixels wide: the four a column keeps per marker width
// show all there is.
constexpr int kMarkerBreite = 6;

// Lines, steps and points of one curve as the plot needs them; the closing
// segment (last point back to point 0) is kept apart so it can be drawn in
// its own colours.
struct Zug {
    ui::Linienzug l, s;   // lines, steps
    ui::Linienzug le, se; // the closing segment
    ui::Linienzug p;      // the points
};

// Start times of a curve's segments, the last entry its duration. Kept per
// curve slot and built again only when the curve's points change, so a zoom
// or scroll finds its first visible segment without walking the curve; the
// stamp tells the overview whether what it drew is still current.
struct Zeiten {
    Punkte punkte;
    std::vector<double> start;
    std::uint64_t stand = 0;
    std::uint64_t geprueft = 0; // the drawing pass that compared the points last
};

// Counts the drawing passes; 0 outside of one. The curves do not change
// within a pass, so each is compared once in it.
std::uint64_t gDurchgang = 0;

const Zeiten &zeitenVon(int index) {
    static std::array<Zeiten, kAnzahlKurven> cache;
    static std::uint64_t zaehler = 0;
    const Kurve &k = gKurvensatz.kurven[static_cast<size_t>(index)];
    Zeiten &z = cache[static_cast<size_t>(index)];
    if (gDurchgang != 0 && z.geprueft == gDurchgang && z.stand != 0)
        return z;
    z.geprueft = gDurchgang;
    if (z.stand == 0 || z.punkte != k.punkte) {
        z.punkte = k.punkte;
        z.start.resize(k.punkte.size() + 1);
        double t = 0.0;
        for (size_t i = 0; i < k.punkte.size(); ++i) {
            z.start[i] = t;
            t = t + k.punkte[i].laenge * ZeitbasisEinheit(k.punkte[i].zeitbasis);
        }
        z.start.back() = t;
        z.stand = ++zaehler;
    }
    return z;
}

double aktuelleDauer() {
    return zeitenVon(gKurvensatz.aktuell).start.back();
}

// Walks the curve from its first visible segment and hands every segment that reaches into b to
// thinners, so that what is built follows the pixels, not the curve's size.
// Steps narrower than half a pixel column (a long segment seen whole) are
// taken every n-th unit, which looks the same and keeps a curve of millions
// of units drawable.
Zug zugBerechnen(const Kurve &k, const std::vector<double> &start, const Bildbereich &b, bool stufen) {
    ui::Ausduenner l(b.von, b.bis, b.spalten), s(b.von, b.bis, b.spalten);
    ui::Ausduenner le(b.von, b.bis, b.spalten), se(b.von, b.bis, b.spalten);
    ui::Ausduenner p(b.von, b.bis, b.spalten / kMarkerBreite);
    const double msProStufe = b.spalten > 0 ? (b.bis - b.von) / (2.0 * b.spalten) : 0.0;
    const int letzter = LetzterIndex(k);
    bool angefangen = false; // a visible segment was handed on
    bool stufeOffen = false; // ... and its steps end where the next begins
    // The first segment that ends at or after b.von.
    const int erster = static_cast<int>(std::lower_bound(start.begin() + 1, start.end(), b.von) - start.begin()) - 1;
    for (int i = erster; i <= letzter && start[static_cast<size_t>(i)] <= b.bis; ++i) {
        const Kurvenpunkt &pk = k.punkte[static_cast<size_t>(i)];
        const double einheit = ZeitbasisEinheit(pk.zeitbasis);
        const double t0 = start[static_cast<size_t>(i)];
        const double t1 = start[static_cast<size_t>(i) + 1];
        const int yNach = i == letzter ? k.punkte[0].y : k.punkte[static_cast<size_t>(i) + 1].y;
        if (t1 >= b.von) {
            const bool schluss = i == letzter;
            // A segment starts where the one before it ended: that point
            // was handed on already (the closing segment has thinners of its
            // own and takes it again).
            const bool weiter = !schluss && angefangen;
            angefangen = true;
            ui::Ausduenner &lz = schluss ? le : l;
            if (!weiter)
                lz.punkt(t0, pk.y);
            lz.punkt(t1, yNach);
            p.punkt(t0, pk.y);
            if (stufen && einheit > 0.0 && pk.laenge == 1) {
                // One unit: its step is the line's two ends.
                ui::Ausduenner &sz = schluss ? se : s;
                if (!weiter || !stufeOffen)
                    sz.punkt(t0, pk.y);
                sz.punkt(t1, yNach);
            } else if (stufen && einheit > 0.0) {
                ui::Ausduenner &sz = schluss ? se : s;
                const double n = pk.laenge;
                const double weite = std::max(1.0, std::ceil(msProStufe / einheit));
                const double kVon = std::floor(std::clamp((b.von - t0) / einheit, 0.0, n - 1) / weite) * weite;
                const double kBis = std::clamp(std::ceil((b.bis - t0) / einheit), 0.0, n - 1);
                for (double st = kVon; st <= kBis; st += weite)
                    sz.punkt(t0 + st * einheit, std::floor(pk.y + (yNach - pk.y) * st / n + 0.5));
                sz.punkt(t1, yNach);
            }
            stufeOffen = stufen && einheit > 0.0;
        }
    }
    return {l.ergebnis(), s.ergebnis(), le.ergebnis(), se.ergebnis(), p.ergebnis()};
}

// A graph of the line, drawn with a cosmetic one-pixel pen: the raster
// engine strokes wider pens of long lines many times slower.
QCPGraph *linie(QCustomPlot *plot, const ui::Linienzug &z, const QColor &farbe, bool stufen, int spalten) {
    if (z.size() == 0)
        return nullptr;
    QCPGraph *g = new ui::SpaltenGraph(plot->xAxis, plot->yAxis);
    // The line comes already thinned to the pixel columns.
    g->setAdaptiveSampling(false);
    QPen stift(farbe, 1.0);
    stift.setCosmetic(true);
    g->setPen(stift);
    g->setLineStyle(stufen ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    // Smoothing edges only where single lines can be told apart: a crowded
    // line is drawn column by column, aliased.
    g->setAntialiased(ui::KantenGlaetten(z.size(), spalten));
    g->setData(QVector<double>(z.x.begin(), z.x.end()), QVector<double>(z.y.begin(), z.y.end()), true);
    return g;
}

} // namespace

void KurvenWindow::kurveZeichnen(int index, bool aktuell) {
    const Kurve &k = gKurvensatz.kurven[static_cast<size_t>(index)];
    const bool linien = darstellung_ != kStufen;
    const bool stufen = darstellung_ != kLinien;
    const Bildbereich b{gKurvensatz.sichtStart, gKurvensatz.sichtEnde + 1.0,
                        std::max(grafik_->axisRect()->width(), 100)};
    const Zug z = zugBerechnen(k, zeitenVon(index).start, b, stufen || !aktuell);
    if (!aktuell) {
        // Background curves: lines only in "Linien", steps otherwise.
        if (darstellung_ == kLinien) {
            linie(grafik_, z.l, kDunkelcyan, false, b.spalten);
            linie(grafik_, z.le, kDunkelcyan, false, b.spalten);
        } else {
            linie(grafik_, z.s, kDunkelcyan, true, b.spalten);
            linie(grafik_, z.se, kDunkelcyan, true, b.spalten);
        }
        return;
    }
    if (stufen) {
        linie(grafik_, z.s, kBlau, true, b.spalten);
        linie(grafik_, z.se, kHellblau, true, b.spalten);
    }
    if (linien) {
        linie(grafik_, z.l, kRot, false, b.spalten);
        linie(grafik_, z.le, kHellrot, false, b.spalten);
    }
    if (QCPGraph *g = linie(grafik_, z.p, kRot, false, b.spalten / kMarkerBreite)) {
        g->setLineStyle(QCPGraph::lsNone);
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kRot, kRot, kMarkerBreite));
    }
}

void KurvenWindow::zeitbasenZeichnen() {
    const Kurve &k = gKurvensatz.kurve();
    const double von = gKurvensatz.sichtStart;
    const double bis = gKurvensatz.sichtEnde + 1.0;
    auto name = [](int code) {
        const std::string_view n = ZeitbasisName(code);
        return QString::fromUtf8(n.data(), static_cast<int>(n.size()));
    };
    auto beschriften = [&](double t, const QString &text) {
        auto *label = new QCPItemText(grafik_);
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(t, 0.0);
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(text);
        label->setColor(Qt::black);
        label->setClipToAxisRect(true);
    };
    beschriften(0.0, name(k.punkte[0].zeitbasis));
    for (int i = 1; i <= LetzterIndex(k); ++i) {
        const int zb = k.punkte[static_cast<size_t>(i)].zeitbasis;
        if (zb == k.punkte[static_cast<size_t>(i) - 1].zeitbasis)
            continue;
        const double t = Startzeit(k, i);
        if (t < von || t > bis)
            continue;
        auto *strich = new QCPItemStraightLine(grafik_);
        strich->setPen(QPen(kGelb, 2));
        strich->point1->setCoords(t, 0);
        strich->point2->setCoords(t, 1);
        beschriften(t, name(zb));
    }
}

void KurvenWindow::neuZeichnen() {
    Kurvensatz &ks = gKurvensatz;
    static std::uint64_t durchgaenge = 0;
    gDurchgang = ++durchgaenge;
    vorschau_.clear();
    vorschauAnzahl_ = 0;
    hervorgehoben_ = nullptr;
    markierung_ = nullptr;
    grafik_->clearGraphs();
    grafik_->clearItems();
    grafik_->xAxis->setRange(ks.sichtStart, ks.sichtEnde + 1.0);
    for (int i = 0; i < kAnzahlKurven; ++i)
        if (i != ks.aktuell && hintergrund_[static_cast<size_t>(i)])
            kurveZeichnen(i, false);
    yAchseEinrichten();
    kurveZeichnen(ks.aktuell, true);
    if (modus_ == Grafikmodus::ZeitbasisAnzeigen)
        zeitbasenZeichnen();
    markierungZeichnen();
    grafik_->replot();
    uebersichtZeichnen();
    anzeigenAktualisieren();
    rollbalkenSetzen();
    gDurchgang = 0;
}

void KurvenWindow::uebersichtZeichnen() {
    Kurvensatz &ks = gKurvensatz;
    const double dauer = aktuelleDauer();
    const int breite = uebersicht_->axisRect()->width();
    std::vector<int> gezeigt;
    for (int i = 0; i < kAnzahlKurven; ++i)
        if (i != ks.aktuell && hintergrund_[static_cast<size_t>(i)])
            gezeigt.push_back(i);
    gezeigt.push_back(ks.aktuell);
    // Zooming and scrolling only move the frame: the curves are drawn again
    // only when what they show has changed.
    std::vector<std::int64_t> stand{breite};
    for (int i : gezeigt) {
        stand.push_back(i);
        stand.push_back(static_cast<std::int64_t>(zeitenVon(i).stand));
    }
    const bool neu = stand != uebersichtStand_ || !uebersichtRahmen_;
    if (neu) {
        uebersichtStand_ = std::move(stand);
        uebersicht_->clearGraphs();
        uebersicht_->clearItems();
        uebersicht_->xAxis->setRange(0.0, std::max(dauer, 1.0));
        const Bildbereich b{0.0, dauer, breite};
        for (int i : gezeigt) {
            const Zug z = zugBerechnen(ks.kurven[static_cast<size_t>(i)], zeitenVon(i).start, b, false);
            const QColor farbe = i == ks.aktuell ? kBlau : kDunkelcyan;
            linie(uebersicht_, z.l, farbe, false, b.spalten);
            linie(uebersicht_, z.le, farbe, false, b.spalten);
        }
        uebersichtRahmen_ = new QCPItemRect(uebersicht_);
        uebersichtRahmen_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        uebersichtRahmen_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        uebersichtRahmen_->setPen(QPen(kRot, 2));
        uebersichtRahmen_->setLayer(kVorschauEbene);
    }
    uebersichtRahmen_->topLeft->setCoords(ks.sichtStart, 0.0);
    uebersichtRahmen_->bottomRight->setCoords(ks.sichtEnde + 1.0, 1.0);
    if (neu)
        uebersicht_->replot();
    else
        uebersicht_->layer(kVorschauEbene)->replot();
}

void KurvenWindow::markierungZeichnen() {
    const Markierung &m = gKurvensatz.markierung;
    if (!m.aktiv) {
        if (markierung_)
            grafik_->removeItem(markierung_);
        markierung_ = nullptr;
        return;
    }
    if (!markierung_) {
        markierung_ = new QCPItemRect(grafik_);
        markierung_->setLayer(kVorschauEbene);
        markierung_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        markierung_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        markierung_->setPen(QPen(kGruen, 2));
        QColor fuellung = kGruen;
        fuellung.setAlpha(40);
        markierung_->setBrush(fuellung);
    }
    markierung_->topLeft->setCoords(std::min(m.start, m.ende), 0.0);
    markierung_->bottomRight->setCoords(std::max(m.start, m.ende), 1.0);
}

void KurvenWindow::vorschauZeigen() {
    grafik_->layer(kVorschauEbene)->replot();
}

// A drag reuses its preview lines: adding items to the preview layer would
// make the plot redraw every layer instead of that one.
void KurvenWindow::vorschauLoeschen() {
    for (QCPAbstractItem *i : vorschau_)
        i->setVisible(false);
    vorschauAnzahl_ = 0;
}

void KurvenWindow::vorschauLinie(double x0, double y0, double x1, double y1, const QColor &farbe) {
    QCPItemLine *l = nullptr;
    if (vorschauAnzahl_ < vorschau_.size()) {
        l = static_cast<QCPItemLine *>(vorschau_[vorschauAnzahl_]);
    } else {
        l = new QCPItemLine(grafik_);
        l->setLayer(kVorschauEbene);
        vorschau_.append(l);
    }
    ++vorschauAnzahl_;
    l->setVisible(true);
    l->setPen(QPen(farbe, 1.5, Qt::DashLine));
    l->start->setCoords(x0, y0);
    l->end->setCoords(x1, y1);
}

void KurvenWindow::hervorhebungSegment(int segment) {
    if (hervorgehoben_) {
        grafik_->removeItem(hervorgehoben_);
        hervorgehoben_ = nullptr;
    }
    if (segment >= 0) {
        const Kurve &k = gKurvensatz.kurve();
        const int letzter = LetzterIndex(k);
        auto *l = new QCPItemLine(grafik_);
        l->setLayer(kVorschauEbene);
        l->setPen(QPen(kGelb, 3));
        l->start->setCoords(Startzeit(k, segment), k.punkte[static_cast<size_t>(segment)].y);
        l->end->setCoords(Startzeit(k, segment) + Segmentdauer(k, segment),
                          segment == letzter ? k.punkte[0].y : k.punkte[static_cast<size_t>(segment) + 1].y);
        hervorgehoben_ = l;
    }
    vorschauZeigen();
}

void KurvenWindow::hervorhebungPunkt(int punkt) {
    if (hervorgehoben_) {
        grafik_->removeItem(hervorgehoben_);
        hervorgehoben_ = nullptr;
    }
    if (punkt >= 0) {
        const Kurve &k = gKurvensatz.kurve();
        auto *m = new QCPItemTracer(grafik_);
        m->setLayer(kVorschauEbene);
        m->setStyle(QCPItemTracer::tsCircle);
        m->setSize(12);
        m->setPen(QPen(kRot, 2));
        m->position->setCoords(Startzeit(k, punkt), k.punkte[static_cast<size_t>(punkt)].y);
        hervorgehoben_ = m;
    }
    vorschauZeigen();
}

} // namespace curves

int KurvenpanelInit() {
    auto *w = curves::KurvenWindow::instanz();
    return w ? w->init() : curves::KurvensatzInit(curves::gKurvensatz);
}

int KurvenpanelClear() {
    if (auto *w = curves::KurvenWindow::instanz())
        w->clear();
    return 0;
}

void Kurvenpanel_SkaliereYAchse() {
    if (auto *w = curves::KurvenWindow::instanz())
        w->skaliereYAchse();
}

int AbbruchWeilKurvenNichtGespeichert() {
    auto *w = curves::KurvenWindow::instanz();
    return w ? w->abbruchWeilNichtGespeichert()
             : curves::AbbruchWeilKurvenNichtGespeichert(curves::gKurvensatz);
}

int ReadIniKurvenpanel(shell::IniFile &ini) {
    auto *w = curves::KurvenWindow::instanz();
    return w ? w->readIni(ini) : 0;
}

int WriteIniKurvenpanel(shell::IniFile &ini) {
    auto *w = curves::KurvenWindow::instanz();
    return w ? w->writeIni(ini) : 0;
}
