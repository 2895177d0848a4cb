/*
 * Builds the frame shared by the child windows and holds the two shell hooks that let them switch
 * windows and quit. The hooks live in function-local statics: setFensterwahl and setProgrammende
 * fill them, and fensterZeigen and programmende call them only once they are set. Each constructor
 * ends in aufbauen, which builds the menu bar, then the header row, then the content widget.
 * wechseln is the one way out of a window: the window's own step first, then the shell's switch,
 * then its after-step, all skipped while gHilfeAktiv is set.
 */
#include "ui/child_window.h"

#include "base/services.h"
#include "ui/drop_down.h"
#include "ui/help.h"
#include "ui/status_copy.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
// A function-local static exists on first call, so a hook can be read or set whatever the order of
// static initialisation.
std::function<void(Fenster)> &fensterwahl() {
    static std::function<void(Fenster)> f;
    return f;
}
std::function<int()> &quitFn() {
    static std::function<int()> f;
    return f;
}
} // namespace

void setFensterwahl(std::function<void(Fenster)> show) { fensterwahl() = std::move(show); }
void setProgrammende(std::function<int()> quit) { quitFn() = std::move(quit); }

void fensterZeigen(Fenster f) {
    if (fensterwahl())
        fensterwahl()(f);
}

// Returns 0 when the shell installed no quit function.
int programmende() { return quitFn() ? quitFn()() : 0; }

ChildWindow::ChildWindow(const QString &objectName, const QString &title, QWidget *parent)
    : ChildWindow(objectName, title, Optionen{}, parent) {}

ChildWindow::ChildWindow(const QString &objectName, const QString &title, const Optionen &opt, QWidget *parent)
    : QWidget(parent) {
    setObjectName(objectName);
    aufbauen(title, opt);
}

void ChildWindow::titelZeigen(const QString &titel, bool geaendert) {
    // Qt shows its modified mark at the "[*]" placeholder only while setWindowModified is true, so
    // both lines must stay together.
    setWindowTitle(titel + "[*]");
    setWindowModified(geaendert);
    const QString sichtbar = geaendert ? titel + " *" : titel;
    titel_->setText("<b><big>" + sichtbar.toHtmlEscaped() + "</big></b>");
    titel_->setToolTip(geaendert ? QString::fromUtf8("Es gibt ungespeicherte Änderungen") : QString());
}

QString ChildWindow::titelText() const {
    // The label holds markup; converting it back gives the plain title, including the " *" that
    // titelZeigen adds for unsaved work.
    return QTextDocumentFragment::fromHtml(titel_->text()).toPlainText();
}

void ChildWindow::aufbauen(const QString &title, const Optionen &opt) {
    setWindowTitle(title);
    setAutoFillBackground(true);
    markHelpScope(this);
    installHelpFilter();
    installDropDownRule();
    // Numbers read the same in every window, whatever the desktop's locale:
    // with a point, as the files, the log and the box write them. The
    // controls built inside inherit this (the graphs' axis labels too).
    setLocale(QLocale::c());

    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    datei_ = menuBar_->addMenu("Datei");
    // The separator stays hidden until addDateiAction puts an item above it, so a bare "Datei"
    // shows only "Beenden".
    dateiTrenner_ = datei_->addSeparator();
    dateiTrenner_->setVisible(false);
    beenden_ = datei_->addAction("Beenden");
    connect(beenden_, &QAction::triggered, this, [] {
        if (!gHilfeAktiv)
            programmende();
    });
    fenster_ = menuBar_->addMenu("Fenster");
    const std::pair<const char *, Fenster> items[] = {
        {"Hauptfenster", Fenster::Haupt},          {"COM-Einstellung", Fenster::Com},
        {"Konfiguration", Fenster::Konfig},        {"Direkte Ein-/Ausgabe", Fenster::Direkt},
        {"Kurvengenerator", Fenster::Kurven},      {"Kennlinienregler", Fenster::Kennlinie}};
    for (auto [text, f] : items) {
        QAction *a = fenster_->addAction(QString::fromUtf8(text));
        // The structured binding is copied into the capture with f = f; each action keeps its own
        // target.
        connect(a, &QAction::triggered, this, [this, f = f] { wechseln(f); });
    }

    auto *lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar_);
    lay->setContentsMargins(6, 2, 6, 6);
    lay->setSpacing(4);

    kopf_ = new QHBoxLayout;
    kopf_->setSpacing(8);
    // Rich text so that the title grows with the main window's scaled font.
    titel_ = new QLabel("<b><big>" + title.toHtmlEscaped() + "</big></b>", this);
    titel_->setObjectName("TITEL");
    kopf_->addWidget(titel_);
    // With the error display, it gets stretch 2 and fills the row; without it, a stretch pushes
    // the LED copies and the help toggle to the right.
    if (opt.fehlerAnzeige) {
        fehler_ = new FehlerAnzeige(this);
        kopf_->addWidget(fehler_, 2);
    } else {
        kopf_->addStretch(1);
    }
    status_ = new StatusKopie(this, opt.ledSuffix);
    kopf_->addWidget(status_);
    hilfe_ = makeHelpToggle(this);
    kopf_->addWidget(hilfe_);
    lay->addLayout(kopf_);

    inhalt_ = new QWidget(this);
    inhalt_->setObjectName("INHALT");
    lay->addWidget(inhalt_, 1);
}

QAction *ChildWindow::addDateiAction(const QString &text) {
    auto *a = new QAction(text, datei_);
    // Inserting before the hidden separator keeps items in the order of the calls, above it and
    // "Beenden".
    datei_->insertAction(dateiTrenner_, a);
    dateiTrenner_->setVisible(true);
    return a;
}

QAction *ChildWindow::addPruefenAction() {
    // A setting, not a command: set apart from the file items.
    datei_->insertSeparator(dateiTrenner_);
    QAction *a = addDateiAction(QString::fromUtf8("Nach dem Schreiben prüfen"));
    a->setObjectName("PRUEFEN");
    a->setCheckable(true);
    setHelpText(a, QString::fromUtf8("Liest nach \"zur VRX-2 schreiben\" die geschriebenen Daten\n"
                                     "zurück und vergleicht sie. Ein Unterschied wird mit der\n"
                                     "ersten abweichenden Adresse gemeldet."));
    // In help mode the item explains itself and keeps its state.
    connect(a, &QAction::triggered, this, [a](bool an) {
        // triggered arrives after Qt has flipped the check, so setting !an puts the old state
        // back.
        if (gHilfeAktiv)
            a->setChecked(!an);
    });
    return a;
}

QMenu *ChildWindow::addHilfeMenu() { return menuBar_->addMenu("Hilfe"); }

QPushButton *ChildWindow::makeZurueckButton(const QString &objectName, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(objectName);
    // Goes through wechseln, so the window's before and after steps and the help-mode block apply
    // as for the menu.
    connect(b, &QPushButton::clicked, this, [this] { wechseln(Fenster::Haupt); });
    return b;
}

void ChildWindow::wechseln(Fenster f) {
    if (gHilfeAktiv)
        return;
    vorFensterwechsel();
    fensterZeigen(f);
    nachFensterwechsel();
}

} // namespace ui
