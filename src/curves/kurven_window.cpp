// Building the window: menus, toolbars, the graph and the fields beside it,
// and their help texts. What the graph does under the mouse is in
// kurven_window_maus.cpp, what it draws in kurven_window_zeichnen.cpp, the
// commands behind menus and buttons in kurven_window_befehle.cpp.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"
#include "curves/kurven_window_signal.h"

#include "base/services.h"
#include "base/settings.h"
#include "ui/help.h"
#include "ui/number_field.h"
#include "ui/rollbalken.h"
#include "ui/toolbar.h"

#include <qcustomplot.h>

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace curves {

using namespace intern;

namespace {

// The window that instanz() returns. The constructor sets it, and the destructor clears it only
// while it still points at that same window.
KurvenWindow *sgInstanz = nullptr;

// One row per graph mode: the menu text, the object name that findChild and the help texts use,
// the icon name for ui::buttonIcon, the tooltip, and the direct-help text.
struct ModusEintrag {
    const char *text;
    const char *name;
    const char *bild;
    const char *tooltip;
    const char *hilfe;
};

// Indexed in step with modusAktion_ and cast to Grafikmodus by its position, so the rows must keep
// the enum's order. The array must have at least as many rows as modusAktion_ has slots (9).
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

// Later steps find actions and widgets that aufbauen() creates, so it must run first.
// hilfetexteSetzen() comes last because it looks up every named action and widget. The model
// callbacks are installed only once the widgets they touch exist.
KurvenWindow::KurvenWindow(QWidget *parent)
    : ui::ChildWindow("KURVENPNL", u("Kurvengenerator"), Optionen{true, {}}, parent) {
    // Set before anything is built, so instanz() is already non-null during the building calls
    // below.
    sgInstanz = this;
    aufbauen();
    navigationVerbinden();
    tastenVerbinden();
    bildUndVorschauEinrichten();
    hilfetexteSetzen();
    // The model reports two flags, but undoStatus() reads the state again itself, so the lambda
    // ignores them.
    gKurvensatz.undoStatusGeaendert = [this](bool, bool) { undoStatus(); };
    // The highlight hooks call back into this window with a segment or point index. The destructor
    // resets them, so they never outlive the window.
    hervorhebung().gerade = [this](int s) { hervorhebungSegment(s); };
    hervorhebung().punkt = [this](int p) { hervorhebungPunkt(p); };
    // The settings file reads and writes this window's section through the free functions declared
    // in the header.
    shell::registerIniHandler(shell::IniFenster::Kurven, ReadIniKurvenpanel, WriteIniKurvenpanel);
}

// Undoes the constructor's hooks, so the model and the settings code no longer hold callbacks that
// capture a destroyed window.
KurvenWindow::~KurvenWindow() {
    shell::unregisterIniHandler(shell::IniFenster::Kurven);
    gKurvensatz.undoStatusGeaendert = {};
    hervorhebung() = {};
    // A newer window may already have replaced the pointer; clearing it unconditionally would lose
    // that window.
    if (sgInstanz == this)
        sgInstanz = nullptr;
}

KurvenWindow *KurvenWindow::instanz() {
    return sgInstanz;
}

// The object name is the key that findChild lookups use elsewhere, such as the shortcut table and
// the toolbar lists. An icon is set only when ui::buttonIcon finds one; otherwise the action stays
// text-only, and the toolbar then shows its text.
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
    // Each File item shares one dispatching lambda, which picks the command by the action's object
    // name. For example, "SPEICHERNUNTER" calls speichern(true) and "SPEICHERN" calls
    // speichern(false).
    for (auto [text, name] : datei) {
        QAction *a = addDateiAction(u(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, a] {
            // In direct-help mode a click only shows the help text (the help filter does that), so
            // no command runs.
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
    // The action comes from the base class's helper and is kept in pruefen_.
    pruefen_ = addPruefenAction();
    const std::pair<const char *, const char *> bilder[] = {
        {"NEU", "new"}, {"LADEN", "open"}, {"SPEICHERN", "save"}};
    // Only these three File items get pictures; a name that is not found, or an icon that is
    // missing, is skipped.
    for (auto [name, bild] : bilder)
        if (auto *a = findChild<QAction *>(name)) {
            const QIcon icon = ui::buttonIcon(bild);
            if (!icon.isNull())
                a->setIcon(icon);
        }

    // "Bearbeiten" and "Ansicht" go between "Datei" and "Fenster".
    bearbeitenMenu_ = new QMenu(u("Bearbeiten"), menuBar());
    auto *ansicht = new QMenu(u("Ansicht"), menuBar());
    ansicht->setObjectName("ANSICHT");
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
    // Both stay disabled until undoStatus() enables them from the model's undo state.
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
    // A shortcut is attached only if an action with that name exists, so the table may list names
    // that are missing without harm.
    for (auto [name, taste] : tasten)
        if (auto *a = findChild<QAction *>(name))
            a->setShortcut(taste);
    b->addSeparator();
    // A QActionGroup is exclusive by default, so exactly one graph mode is checked at a time.
    auto *modi = new QActionGroup(this);
    // The loop bound is modusAktion_.size() (9), and i indexes kModi and the Grafikmodus values
    // alike.
    for (size_t i = 0; i < modusAktion_.size(); ++i) {
        QAction *a = aktion(b, kModi[i].text, kModi[i].name, kModi[i].bild);
        a->setCheckable(true);
        a->setToolTip(u(kModi[i].tooltip));
        modi->addAction(a);
        modusAktion_[i] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            if (gHilfeAktiv) {
                // The click has already moved the check to the clicked mode. Re-checking the
                // current mode's action puts the exclusive group back, and setModus is not called.
                modusAktion_[static_cast<size_t>(modus_)]->setChecked(true);
                return;
            }
            // The cast relies on the row order of kModi matching the enum.
            setModus(static_cast<Grafikmodus>(i));
        });
    }
    aktion(b, "Zoom +", "ZOOMPLUS", "zoomplus");
    aktion(b, "Zoom -", "ZOOMMINUS", "zoomminus");
    aktion(b, "Zoom Markierung", "ZOOMMARKIERUNG", "zoommark");
    aktion(b, "Zoom Gesammtkurve", "ZOOMGESAMT", "zoomvoll");
    b->addSeparator();
    // At this point the menu holds cut, copy, paste, delete, select all, undo, redo, the nine
    // modes and the four zoom items. The modes are checkable and are skipped, so every other item
    // is routed through bearbeiten(a). The submenus are added after this loop and are not
    // included.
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
    // Four curves. Each gets a radio item under "Kurve bearbeiten" and an independent check item
    // under "Im Hintergrund zeigen"; the background items are in no group.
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
                // Restores the check to the model's current curve, undoing the click's visual
                // change.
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
                // Reverting to !an undoes the toggle that the click already made.
                h->setChecked(!an);
                return;
            }
            setHintergrund(i, an);
        });
    }
    // Curve 1 starts checked.
    kurveAktion_[0]->setChecked(true);
    // Further Bearbeiten items are added after the curve submenus by SignalMenueAufbauen.
    SignalMenueAufbauen(*this, b);

    QMenu *darst = ansicht->addMenu(u("Kurvendarstellung"));
    darst->setObjectName("KURVENDARSTELLUNG");
    auto *darstGruppe = new QActionGroup(this);
    // Menu text paired with the stored display value. The object name carries the value, not the
    // position: "Linien + Stufen" becomes "DARSTELLUNG3".
    const std::pair<const char *, int> darstellungen[] = {
        {"Linien + Stufen", kLinienUndStufen}, {"Linien", kLinien}, {"Stufen", kStufen}};
    const char *tips[] = {"Kurven als Linien + Stufen darstellen", "Kurven als Linien darstellen",
                          "Kurven als Stufen darstellen"};
    // tips[i] and darstellungAktion_[i] follow the order of this table.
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
                // Applies the current display mode again instead of the clicked one.
                setDarstellung(darstellung_);
                return;
            }
            setDarstellung(d);
        });
    }
    // Matches the default darstellung_ (kLinienUndStufen), which is the first row.
    darstellungAktion_[0]->setChecked(true);

    QMenu *hilfe = addHilfeMenu();
    // The help menu keeps working in help mode, so that its "Direkthilfe"
    // can switch the mode off again like the "?" buttons.
    ui::markHelpToggle(hilfe);
    // A checkable item that switches direct help on or off with the state it toggles to.
    direkthilfe_ = aktion(hilfe, "Direkthilfe", "DIREKTHILFEMENU", "help");
    direkthilfe_->setCheckable(true);
    connect(direkthilfe_, &QAction::triggered, this, [](bool an) { ui::setDirekthilfe(an); });
    QAction *pins = aktion(hilfe, "VRX-2 Pinbelegung", "PINBELEGUNG");
    connect(pins, &QAction::triggered, this, [this] {
        if (!gHilfeAktiv)
            pinbelegung();
    });
    // Help mode can also be switched by the "?" buttons, so the check is synced with gHilfeAktiv
    // each time the menu opens.
    connect(hilfe, &QMenu::aboutToShow, this, [this] { direkthilfe_->setChecked(gHilfeAktiv); });
}

void KurvenWindow::werkzeugleisteAufbauen() {
    // The lookups are dereferenced unchecked, so menuesAufbauen() must have created these actions
    // first.
    auto f = [this](const char *name) { return findChild<QAction *>(name); };
    f("NEU")->setToolTip(u("Neu"));
    f("LADEN")->setToolTip(u("Kurven Laden"));
    f("SPEICHERN")->setToolTip(u("Kurven Speichern"));
    // The nullptr entries are passed to ui::makeToolBar between the button groups.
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
    // One entry per time-base code, from kZeitbasisMin to kZeitbasisMax, with the code stored as
    // item data. The name is converted with its explicit size rather than relying on a terminator.
    for (int code = kZeitbasisMin; code <= kZeitbasisMax; ++code)
        zeitbasisAuswahl_->addItem(
            QString::fromUtf8(ZeitbasisName(code).data(), static_cast<int>(ZeitbasisName(code).size())),
            code);
    leiste_->addWidget(zeitbasisAuswahl_);

    // Zoom, curve choice and help in a second bar, which goes beside the
    // first one when the window is wide enough and under it otherwise.
    QList<QAction *> liste2;
    // Each zoom button's tooltip is the same as its menu text.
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

// Looks in the first bar and then in the second; it returns nullptr when the action is on neither
// bar.
QWidget *KurvenWindow::knopf(QAction *a) const {
    QWidget *w = leiste_->widgetForAction(a);
    return w ? w : leiste2_->widgetForAction(a);
}

// The bars sit side by side only when the content is as wide as both size hints plus the layout
// spacing (0). For example, hints of 500 and 300 with a content width of 790 give TopToBottom. The
// direction is set only when it changes, to avoid a needless relayout on every resize.
void KurvenWindow::resizeEvent(QResizeEvent *ev) {
    ui::ChildWindow::resizeEvent(ev);
    const int noetig = leiste_->sizeHint().width() + leiste2_->sizeHint().width() + leisten_->spacing();
    const auto richtung = inhalt()->width() >= noetig ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (leisten_->direction() != richtung)
        leisten_->setDirection(richtung);
}

// Menus come first because werkzeugleisteAufbauen() finds their actions by name. leisten_ is
// created only after both bars exist, and resizeEvent needs all three.
void KurvenWindow::aufbauen() {
    menuesAufbauen();
    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(4);
    werkzeugleisteAufbauen();
    // The box has no parent widget; addLayout below makes haupt its owner.
    leisten_ = new QBoxLayout(QBoxLayout::LeftToRight);
    leisten_->setSpacing(0);
    leisten_->addWidget(leiste_);
    leisten_->addWidget(leiste2_);
    // The stretch keeps both bars packed to the left in either direction.
    leisten_->addStretch(1);
    haupt->addLayout(leisten_);

    auto *mitte = new QHBoxLayout;
    // Stretch 1 gives the middle row all the height that the toolbars leave.
    haupt->addLayout(mitte, 1);

    // Left: the main graph, its scroll bar and the overview.
    auto *links = new QVBoxLayout;
    links->setSpacing(2);
    grafik_ = new QCustomPlot(inhalt());
    grafik_->setObjectName("GRAPH");
    grafik_->setMinimumSize(400, 240);
    grafik_->xAxis->setLabel(u("Zeit [ms]"));
    // QCustomPlot's "gb" format: general notation with beautified powers of ten.
    grafik_->xAxis->setNumberFormat("gb");
    // Antialiasing is dropped while dragging, to keep redraws fast.
    grafik_->setNoAntialiasingOnDrag(true);
    grafik_->setCursor(Qt::CrossCursor);
    // Previews, the mark and highlights on a layer of their own: a drag
    // redraws that layer, not the curves under it.
    grafik_->addLayer(kVorschauEbene, grafik_->layer("main"), QCustomPlot::limAbove);
    grafik_->layer(kVorschauEbene)->setMode(QCPLayer::lmBuffered);
    links->addWidget(grafik_, 1);
    rollbalken_ = ui::NeuerRollbalken(Qt::Horizontal, inhalt());
    rollbalken_->setObjectName("SCROLLBAR");
    // This is a provisional range, replaced once the visible range is known.
    rollbalken_->setRange(0, 100);
    links->addWidget(rollbalken_);
    uebersicht_ = new QCustomPlot(inhalt());
    uebersicht_->setObjectName("UEBERSICHT");
    uebersicht_->setFixedHeight(70);
    uebersicht_->xAxis->setTickLabels(false);
    uebersicht_->yAxis->setTickLabels(false);
    // The overview always spans the full Y range from 0 to kYMax; the Y-zoom fields affect only
    // the main graph.
    uebersicht_->yAxis->setRange(0, kYMax);
    // Fixed 2 px margins with no axis labels, so the curves fill the strip.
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
    // Display only: the line shows the comment, and editing goes through the Kommentar button.
    kommentarZeile_->setReadOnly(true);
    kommentarZeile_->setFocusPolicy(Qt::NoFocus);
    kommentar->addWidget(kommentarKnopf_);
    kommentar->addWidget(kommentarZeile_, 1);
    rechts->addLayout(kommentar);

    auto *werte = new QGridLayout;
    int zeile = 0;
    // Adds one label/field row and advances zeile, which is captured by reference. The rows come
    // out as cycles, rest state, Y raster, Y zoom max, Y zoom min and memory use (rows 0 to 5).
    auto feld = [&](QLabel *l, QWidget *w) {
        l->setBuddy(w);
        w->setMaximumWidth(120);
        werte->addWidget(l, zeile, 0);
        werte->addWidget(w, zeile++, 1);
    };
    zyklen_ = new ui::Zahlenfeld(inhalt(), "ZYKLEN");
    zyklen_->setGanzzahlig(true);
    // Whole numbers from 0 to 65535, where 0 means continuous output.
    zyklen_->setRange(0, 65535);
    zyklen_->setValue(1);
    feld(new QLabel(u("Anzahl Zyklen\n(0 = fortlaufend)"), inhalt()), zyklen_);
    ruhezustand_ = new ui::Zahlenfeld(inhalt(), "RUHEZUSTAND");
    ruhezustand_->setValue(0.0);
    // The label is created empty and gets its text from elsewhere in the class.
    ruhezustandText_ = new QLabel(inhalt());
    feld(ruhezustandText_, ruhezustand_);
    yRaster_ = new ui::Zahlenfeld(inhalt(), "YRASTER");
    // Any value from 0 upward is accepted, with no upper limit.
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
    // The six names and texts pair index by index with koordinaten_.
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
        // Two fields per row, each as a label column plus a field column. For example, i=3 gives
        // row 1, columns 2 and 3 ("ms"), and i=4 gives row 2, columns 0 and 1 ("Y").
        const int r = static_cast<int>(i) / 2;
        const int c = (static_cast<int>(i) % 2) * 2;
        kg->addWidget(new QLabel(u(koordTexte[i]), koord), r, c);
        kg->addWidget(e, r, c + 1);
    }
    rechts->addWidget(koord);
    // The stretch pushes the transfer and back buttons to the bottom of the column.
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

    // The graph must exist before its mouse signals can be connected.
    mausVerbinden();

    // The view follows the thumb when it is dropped, not at every step of the drag.
    connect(rollbalken_, &QScrollBar::sliderReleased, this, [this] {
        if (!gHilfeAktiv)
            rollbalkenLosgelassen(rollbalken_->value());
    });
    // Clicks on the arrows or beside the thumb move the view at once.
    connect(rollbalken_, &QScrollBar::valueChanged, this, [this](int v) {
        // While the thumb is held down, valueChanged is ignored; sliderReleased then applies the
        // final value once.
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
    // Returns nullptr for an unknown name, and setzen then skips it.
    auto a = [this](const char *name) { return findChild<QAction *>(name); };
    setzen(kommentarKnopf_, "Öffnet das Kommentarfeld zu der aktuellen Kurve.");
    setzen(kommentarZeile_, "Die erste Zeile des Kurvenkommentars.");
    // All six coordinate fields share one help text.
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
    // The mode help texts come from the same kModi rows as the menu items.
    for (size_t i = 0; i < modusAktion_.size(); ++i)
        setzen(modusAktion_[i], kModi[i].hilfe);
    setzen(a("ZOOMPLUS"), "Vergrößert die Grafik.");
    setzen(a("ZOOMMINUS"), "Verkleinert die Grafik.");
    setzen(a("ZOOMMARKIERUNG"), "Vergrößert die Grafik auf den markierten Bereich.");
    setzen(a("ZOOMGESAMT"),
           "Vergrößert oder verkleinert die Grafik so, daß die aktuell\naktive Kurve vollständig "
           "ins Grafikfenster paßt.");
    // The four curve items share one text, as do the four background items.
    for (int i = 0; i < 4; ++i) {
        setzen(kurveAktion_[static_cast<size_t>(i)], "Wählt eine Kurve zum bearbeiten aus.");
        setzen(hintergrundAktion_[static_cast<size_t>(i)],
               "Wählt aus, welche Kurven (außer der aktuellen Kurve)\nim Hintergrund der Grafik angezeigt "
               "werden "
               "sollen.");
    }
    // All three display items share one text.
    for (QAction *d : darstellungAktion_)
        setzen(d, "Darstellungsarten für die Kurven:\n- Linien: Nur die intern gespeicherten Geraden "
                  "(schnellerer\n              Grafikaufbau)\n- Stufen: Die digitalisierten Geraden, wie sie "
                  "tatächlich\n               von der VRX-2 ausgegeben werden.\n- Lin+St: Linien und Geraden "
                  "gleichzeitig.");
}

} // namespace curves
