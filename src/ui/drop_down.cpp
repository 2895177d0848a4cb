#include "ui/drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>

namespace ui {

namespace {

bool hatFokus(const QComboBox *ring) {
    const QWidget *f = QApplication::focusWidget();
    return ring->hasFocus() || (f && ring->isAncestorOf(f));
}

class DropDownRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *ev) override {
        auto *ring = qobject_cast<QComboBox *>(o);
        if (!ring)
            return false;
        if (ev->type() == QEvent::Polish && (ring->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            // Qt would focus the drop-down under a turning wheel before the
            // wheel event arrives, and then let the event change it.
            ring->setFocusPolicy(Qt::StrongFocus);
        } else if (ev->type() == QEvent::Wheel && !hatFokus(ring)) {
            // Left to the parents (a scrolled area scrolls on).
            ev->ignore();
            return true;
        }
        return false;
    }
};

// Steps through the items without acting, and emits activated once the
// choice is committed.
class BestaetigteWahl : public QObject {
public:
    explicit BestaetigteWahl(QComboBox *ring) : QObject(ring), ring_(ring) {
        ring->installEventFilter(this);
        // A pick in the open list is committed by the ring itself.
        connect(ring, &QComboBox::activated, this, [this] { offen_ = false; });
    }

protected:
    bool eventFilter(QObject *o, QEvent *ev) override {
        if (o != ring_)
            return false;
        switch (ev->type()) {
        case QEvent::Wheel: {
            const int dy = static_cast<QWheelEvent *>(ev)->angleDelta().y();
            if (dy != 0)
                schritt(dy > 0 ? ring_->currentIndex() - 1 : ring_->currentIndex() + 1);
            ev->accept();
            return true;
        }
        case QEvent::KeyPress:
            return taste(static_cast<QKeyEvent *>(ev));
        case QEvent::FocusOut: {
            const auto grund = static_cast<QFocusEvent *>(ev)->reason();
            // Opening the list or switching to another program is no choice.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
                bestaetigen();
            return false;
        }
        case QEvent::Hide:
            zuruecknehmen();
            return false;
        default:
            return false;
        }
    }

private:
    bool taste(QKeyEvent *k) {
        const int letzter = ring_->count() - 1;
        const bool alt = k->modifiers() & Qt::AltModifier;
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            if (alt)
                return false;
            schritt(ring_->currentIndex() - 1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (alt)
                return false; // opens the list
            schritt(ring_->currentIndex() + 1);
            return true;
        case Qt::Key_Home:
            schritt(0);
            return true;
        case Qt::Key_End:
            schritt(letzter);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!offen_)
                return false;
            bestaetigen();
            return true;
        case Qt::Key_Escape:
            if (!offen_)
                return false;
            zuruecknehmen();
            return true;
        default:
            break;
        }
        // Typing an item's first letters goes to it, as in the list.
        const QString text = k->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int i = ring_->findText(text, Qt::MatchStartsWith);
            if (i >= 0)
                schritt(i);
            return true;
        }
        return false;
    }

    void schritt(int index) {
        if (index < 0 || index >= ring_->count() || index == ring_->currentIndex())
            return;
        if (!offen_) {
            offen_ = true;
            vorher_ = ring_->currentIndex();
        }
        ring_->setCurrentIndex(index);
    }

    void bestaetigen() {
        if (!offen_)
            return;
        offen_ = false;
        if (ring_->currentIndex() != vorher_)
            emit ring_->activated(ring_->currentIndex());
    }

    void zuruecknehmen() {
        if (!offen_)
            return;
        offen_ = false;
        ring_->setCurrentIndex(vorher_);
    }

    QComboBox *ring_;
    bool offen_ = false; // a value reached but not yet committed
    int vorher_ = -1;    // the value before it
};

} // namespace

void installDropDownRule() {
    static DropDownRule *regel = nullptr;
    if (regel || !qApp)
        return;
    regel = new DropDownRule(qApp);
    qApp->installEventFilter(regel);
}

void nurBestaetigteWahl(QComboBox *ring) {
    new BestaetigteWahl(ring);
}

} // namespace ui
