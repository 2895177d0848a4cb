#include "shell/panels.h"

#include "base/dialogs.h"
#include "base/services.h"
#include "ui/status_copy.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <vector>

QWidget *gMainpanel = nullptr;
QWidget *gCompanel = nullptr;
QWidget *gKonfigpanel = nullptr;
QWidget *gDirektpanel = nullptr;
QWidget *gKurvenpanel = nullptr;
QWidget *gKennlinienpanel = nullptr;
QWidget *gInfopanel = nullptr;

namespace {
QPointer<QWidget> sgAktivesChildpanel;
std::vector<QPointer<QWidget>> sgHauptbuttons;
QPointer<QWidget> sgHauptseite;
std::function<int()> sgPruefungen[3];
bool sgEndeAngefordert = false;
QSize sgStartgroesse;
std::function<int()> sgInit[5], sgClear[5];

void hauptbuttonsDimmen(bool dim) {
    for (auto &b : sgHauptbuttons)
        if (b)
            b->setEnabled(!dim);
}
} // namespace

void ZeigeChildpanel(QWidget *panel) {
    if (sgAktivesChildpanel) {
        sgAktivesChildpanel->hide();
        sgAktivesChildpanel = nullptr;
        hauptbuttonsDimmen(false);
        if (sgHauptseite)
            sgHauptseite->show();
    }
    if (!panel)
        return;
    hauptbuttonsDimmen(true);
    // The child covers the main window's client area and scales with it.
    if (gMainpanel && panel->parentWidget() == gMainpanel)
        panel->setGeometry(gMainpanel->rect());
    panel->show();
    if (sgHauptseite && panel->parentWidget() == sgHauptseite->parentWidget())
        sgHauptseite->hide();
    panel->raise();
    sgAktivesChildpanel = panel;
}

QWidget *AktivesChildpanel() { return sgAktivesChildpanel; }

void ZeigeInfopanel() {
    if (!gInfopanel)
        return;
    if (auto *dlg = qobject_cast<QDialog *>(gInfopanel)) {
        // Centred on the main window, modal until OK.
        if (gMainpanel)
            dlg->move(gMainpanel->geometry().center() - dlg->rect().center());
        dlg->exec();
    } else {
        gInfopanel->show();
    }
}

void Hilfetext(const char *text) { ui::dialogs().helpText(text); }

int ProgrammendeFallsAllesGespeichert() {
    // Not in the middle of a transfer: the box would be left half-written
    // and the window would stay on screen until the transfer ends.
    if (ui::uebertragungLaeuft())
        return 1;
    for (auto &check : sgPruefungen)
        if (check)
            if (int r = check(); r != 0)
                return r;
    sgEndeAngefordert = true;
    QCoreApplication::exit(0);
    return 0;
}

void PanelgroesseAendern(int start) {
    if (!gMainpanel)
        return;
    if (start) {
        sgStartgroesse = gMainpanel->size();
        return;
    }
    // A maximised or full-screen window has the size the window manager gives
    // it. Forcing another one there is refused by the window manager while
    // Qt takes it as done: the child windows then cover only part of the real
    // window and beside them the main window's old picture stays on screen.
    auto vomFensterverwalter = [](QWidget *w) {
        return (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    };
    if (vomFensterverwalter(gMainpanel))
        return;
    QSize soll = shell::Groessenregel(sgStartgroesse, gMainpanel->size());
    if (soll != gMainpanel->size()) {
        // Not from inside the resize event that brought us here; the state
        // may have changed by then.
        QPointer<QWidget> w = gMainpanel;
        QTimer::singleShot(0, w, [w, soll, vomFensterverwalter] {
            if (w && !vomFensterverwalter(w))
                w->resize(soll);
        });
    }
}

void StatusLEDsSpiegeln(int reg1, int reg2, bool dimmed) {
    ui::statusKopienSetzen(reg1, reg2);
    ui::statusKopienDimmen(dimmed);
}

void VerbindungsbildSetzen(int port) { ui::verbindungsbildSetzen(port); }

void setVerbindungsbildAktion(std::function<void()> action) { ui::setVerbindungsbildAktion(std::move(action)); }

namespace shell {

void setAbbruchpruefung(Abbruchpruefung which, std::function<int()> check) {
    sgPruefungen[static_cast<int>(which)] = std::move(check);
}

bool programmendeAngefordert() { return sgEndeAngefordert; }
void setProgrammendeAngefordert(bool v) { sgEndeAngefordert = v; }

QSize Groessenregel(QSize start, QSize now) {
    if (start.isEmpty())
        return now;
    double fx = static_cast<double>(now.width()) / start.width();
    double fy = static_cast<double>(now.height()) / start.height();
    double f;
    QSize soll = now;
    if (fy >= fx) {
        f = fx;
        soll.setHeight(static_cast<int>(start.height() * f + 0.5));
    } else {
        f = fy;
        soll.setWidth(static_cast<int>(start.width() * f + 0.5));
    }
    if (f < 1.0)
        soll = start;
    return soll;
}

QSize startgroesse() { return sgStartgroesse; }

void setPanelfunktionen(Panel panel, std::function<int()> init, std::function<int()> clear) {
    sgInit[static_cast<int>(panel)] = std::move(init);
    sgClear[static_cast<int>(panel)] = std::move(clear);
}

int InitialisierePanels() {
    for (Panel p : {Panel::Konfig, Panel::Kurven, Panel::Kennlinie, Panel::Direkt, Panel::Com}) {
        auto &init = sgInit[static_cast<int>(p)];
        if (!init)
            continue;
        int r = init();
        // The configuration's initialisation cannot fail.
        if (r != 0 && p != Panel::Konfig)
            return r;
    }
    return 0;
}

void DeinitialisierePanels() {
    for (Panel p : {Panel::Kennlinie, Panel::Kurven, Panel::Direkt, Panel::Com})
        if (auto &clear = sgClear[static_cast<int>(p)])
            clear();
}

void setHauptbuttons(std::initializer_list<QWidget *> buttons) {
    sgHauptbuttons.assign(buttons.begin(), buttons.end());
}

void setHauptseite(QWidget *seite) { sgHauptseite = seite; }

} // namespace shell
