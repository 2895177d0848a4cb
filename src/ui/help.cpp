/*
 * Implements direct help with one application-wide event filter that reads markers stored as
 * dynamic properties: the help text, the scope flag and the toggle flag. Each marker is found by
 * walking up from the object an event is for. While help mode is on, input inside a marked scope
 * is swallowed and a left press shows the nearest text. Menus, shortcuts and the open help pop-up
 * get their own handling. The mode, pop-up, cursor override and registered toggles are file-wide
 * state that setDirekthilfe keeps in step.
 */
#include "ui/help.h"

#include "base/dialogs.h"
#include "base/services.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include <vector>

namespace ui {

namespace {

constexpr const char *kText = "vrx2Hilfetext";
constexpr const char *kScope = "vrx2HilfeBereich";
constexpr const char *kToggle = "vrx2HilfeSchalter";

QPointer<QWidget> gHaupt;
QPointer<QLabel> gPopup;
// Set after a press closed the pop-up, so that press's matching release is swallowed as well.
bool gSwallowRelease = false;
bool gCursorGesetzt = false;
std::vector<QPointer<QAbstractButton>> gToggles;

bool isInputEvent(const QEvent *ev) {
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    // Both press and release of these keys are swallowed; inside a menu, filterMenu lets Up and
    // Down pass so the items can still be browsed.
    case QEvent::KeyRelease: {
        // Keys that would press a button, move a knob or commit a field.
        switch (static_cast<const QKeyEvent *>(ev)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool isLeftPress(const QEvent *ev) {
    return ev->type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent *>(ev)->button() == Qt::LeftButton;
}

void closeMenus() {
    while (QWidget *p = QApplication::activePopupWidget())
        p->close();
}

// Leaf actions of a menu: in help mode they show their text or do nothing.
bool filterMenu(QMenu *menu, QEvent *ev) {
    QAction *a = nullptr;
    if (ev->type() == QEvent::KeyPress || ev->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent *>(ev)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        // A key acts on the highlighted item, a mouse event on the item under the pointer.
        a = menu->activeAction();
    } else if (ev->type() == QEvent::Wheel) {
        return false;
    } else {
        a = menu->actionAt(static_cast<QMouseEvent *>(ev)->position().toPoint());
    }
    // Submenus and separators pass, so menus can still be opened and browsed in help mode.
    if (!a || a->menu() || a->isSeparator())
        return false;
    // The text is shown once per use, on the mouse release or key press. The press and the key
    // release are taken too, so the action is never triggered.
    if (ev->type() == QEvent::MouseButtonRelease || ev->type() == QEvent::KeyPress) {
        QString text = helpTextOf(a);
        closeMenus();
        if (!text.isEmpty())
            dialogs().helpText(text.toStdString());
    }
    return true;
}

// Whether obj (a widget or an action) belongs to a window governed by help
// mode; the help toggles themselves do not.
bool imBereich(const QObject *obj) {
    // At each level the toggle mark is checked before the scope mark, so a toggle inside a marked
    // window stays outside help mode.
    for (const QObject *o = obj; o; o = o->parent()) {
        if (o->property(kToggle).toBool())
            return false;
        if (o->property(kScope).toBool())
            return true;
    }
    return false;
}

class HelpFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override {
        // This branch runs whether or not help mode is on. Only a mouse press arms
        // gSwallowRelease, so the key release after a closing key passes on.
        if (gPopup && gPopup->isVisible()) {
            // The click (or key) that ends a help text does nothing else.
            if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::KeyPress) {
                schliesseHilfePopup();
                gSwallowRelease = ev->type() == QEvent::MouseButtonPress;
                return true;
            }
        }
        if (gSwallowRelease && ev->type() == QEvent::MouseButtonRelease) {
            gSwallowRelease = false;
            return true;
        }
        // Returning true consumes the shortcut event for objects in scope, so its action does not
        // fire.
        if (gHilfeAktiv && ev->type() == QEvent::Shortcut)
            return imBereich(obj); // a key shortcut must not run a command either
        if (!gHilfeAktiv || !obj->isWidgetType() || !isInputEvent(ev))
            return false;
        auto *w = static_cast<QWidget *>(obj);
        QString text;
        bool inScope = false;
        // The nearest text up the chain wins, and a tool button's default action stands in when
        // the button has no text of its own. The walk stops at the first scope, and a toggle
        // anywhere below that scope lets the event pass.
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (p->property(kToggle).toBool())
                return false;
            if (text.isEmpty()) {
                text = helpTextOf(p);
                if (text.isEmpty())
                    if (auto *tb = qobject_cast<QToolButton *>(p); tb && tb->defaultAction())
                        text = helpTextOf(tb->defaultAction());
            }
            if (p->property(kScope).toBool()) {
                inScope = true;
                break;
            }
        }
        if (!inScope)
            return false;
        if (auto *menu = qobject_cast<QMenu *>(w))
            return filterMenu(menu, ev);
        if (qobject_cast<QMenuBar *>(w))
            return false; // opening a menu is harmless; its items are filtered
        // Any other swallowed input does nothing, and a left press with no text found is swallowed
        // silently.
        if (isLeftPress(ev) && !text.isEmpty())
            dialogs().helpText(text.toStdString());
        return true;
    }
};

} // namespace

void setHelpText(QObject *target, const QString &text) { target->setProperty(kText, text); }

QString helpTextOf(const QObject *target) { return target ? target->property(kText).toString() : QString(); }

void markHelpScope(QWidget *w) { w->setProperty(kScope, true); }

void installHelpFilter() {
    // The filter is created once and owned by qApp. With no application yet nothing is kept, so a
    // later call can still install it.
    static HelpFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new HelpFilter(qApp);
    qApp->installEventFilter(filter);
}

void setHauptfenster(QWidget *w) { gHaupt = w; }
QWidget *hauptfenster() { return gHaupt; }

void setDirekthilfe(bool on) {
    gHilfeAktiv = on;
    for (auto &t : gToggles)
        if (t) {
            // Blocking signals keeps setChecked from emitting toggled, which would call
            // setDirekthilfe again from each toggle.
            QSignalBlocker block(t);
            t->setChecked(on);
        }
    // gCursorGesetzt keeps the override cursor stack balanced: switching on twice pushes the help
    // cursor once, and switching off restores only a cursor this code set.
    if (on && !gCursorGesetzt) {
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        gCursorGesetzt = true;
    } else if (!on && gCursorGesetzt) {
        QApplication::restoreOverrideCursor();
        gCursorGesetzt = false;
    }
    if (on)
        dialogs().helpText("Direkthilfe-Modus eingeschaltet!\nZum Beenden auf '?'-Icon klicken.");
}

void markHelpToggle(QObject *o) { o->setProperty(kToggle, true); }

QAbstractButton *makeHelpToggle(QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName("DIREKTHILFE");
    b->setText("?");
    b->setCheckable(true);
    b->setChecked(gHilfeAktiv);
    b->setToolTip("Direkthilfe");
    markHelpToggle(b);
    // Help mode must be seen at a glance, not only by the cursor.
    b->setStyleSheet("QToolButton:checked { background: rgb(255, 225, 110); border: 1px solid rgb(120, 90, 0); }");
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QObject::connect(b, &QAbstractButton::toggled, b, [](bool on) { setDirekthilfe(on); });
    // Null entries left by destroyed buttons are pruned on each new toggle, so the list does not
    // keep growing.
    gToggles.erase(std::remove_if(gToggles.begin(), gToggles.end(), [](auto &p) { return p.isNull(); }),
                   gToggles.end());
    gToggles.emplace_back(b);
    return b;
}

QPoint hilfetextPosition(QPoint mouse, QSize mainSize, QSize textSize) {
    // With a main window of 800 by 600, the mouse at 600,100 and a text of 200 by 50: x is in the
    // right half, so left is 400; y is in the upper half, so top stays 100.
    int left = mouse.x() > mainSize.width() / 2 ? mouse.x() - textSize.width() : mouse.x();
    int top = mouse.y() > mainSize.height() / 2 ? mouse.y() - textSize.height() : mouse.y();
    return {left, top};
}

void zeigeHilfePopup(const QString &text) {
    // The filter is installed here too, since it is what closes the pop-up on the next click or
    // key.
    installHelpFilter();
    if (!gPopup) {
        // The label is created once and reused. It is parented to the main window but shown as its
        // own frameless tool window.
        gPopup = new QLabel(gHaupt);
        gPopup->setObjectName("HILFETEXT");
        gPopup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        gPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
        gPopup->setMargin(5);
        gPopup->setAutoFillBackground(true);
        QPalette pal = gPopup->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 225));
        pal.setColor(QPalette::WindowText, Qt::black);
        gPopup->setPalette(pal);
    }
    gPopup->setText(text);
    gPopup->adjustSize();
    // Without a main window or an active window, the corner sits at the cursor itself.
    QWidget *ref = gHaupt ? gHaupt.data() : QApplication::activeWindow();
    QPoint pos = QCursor::pos();
    if (ref) {
        QPoint rel = ref->mapFromGlobal(QCursor::pos());
        pos = ref->mapToGlobal(hilfetextPosition(rel, ref->size(), gPopup->size()));
    }
    gPopup->move(pos);
    gPopup->show();
    gPopup->raise();
}

bool hilfePopupSichtbar() { return gPopup && gPopup->isVisible(); }

void schliesseHilfePopup() {
    if (gPopup)
        gPopup->hide();
}

} // namespace ui
