/*
 * Lays a frame over a widget's edge that follows the widget's keyboard focus. FokusRahmenGeben
 * creates the overlay as a child of the widget, so Qt deletes it along with the widget. The
 * overlay filters the owner's events: FocusIn fits it to the owner, raises and shows it, FocusOut
 * hides it, and Resize refits it.
 */
#include "ui/fokus_rahmen.h"

#include <QEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>

namespace ui {

namespace {

// Thickness of each edge strip in pixels.
constexpr int kBreite = 2;

class FokusRahmen : public QWidget {
  public:
    explicit FokusRahmen(QWidget *besitzer) : QWidget(besitzer), besitzer_(besitzer) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("FOKUSRAHMEN"));
        besitzer->installEventFilter(this);
        setGeometry(besitzer->rect());
        setVisible(besitzer->hasFocus());
    }

  protected:
    bool eventFilter(QObject *o, QEvent *ev) override {
        if (o == besitzer_) {
            switch (ev->type()) {
            case QEvent::FocusIn:
                setGeometry(besitzer_->rect());
                // Raised so that children of the owner created after the frame do not cover it.
                raise();
                show();
                break;
            case QEvent::FocusOut:
                hide();
                break;
            case QEvent::Resize:
                setGeometry(besitzer_->rect());
                break;
            default:
                break;
            }
        }
        // Always false: the owner still receives every event it would have got without the frame.
        return false;
    }

    // Four filled strips: the raster engine fills them row by row, where a
    // stroked rectangle goes through its span machinery.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QColor farbe = palette().color(QPalette::Highlight);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), kBreite), farbe);
        // For a 100-pixel-high frame, r.bottom() is 99, so the bottom strip covers rows 98 and 99;
        // the side strips span rows 2 to 97 between the top and bottom strips.
        p.fillRect(QRect(r.left(), r.bottom() - kBreite + 1, r.width(), kBreite), farbe);
        p.fillRect(QRect(r.left(), r.top() + kBreite, kBreite, r.height() - 2 * kBreite), farbe);
        p.fillRect(QRect(r.right() - kBreite + 1, r.top() + kBreite, kBreite, r.height() - 2 * kBreite), farbe);
    }

  private:
    QWidget *besitzer_;
};

} // namespace

void FokusRahmenGeben(QWidget *w) {
    new FokusRahmen(w);
}

} // namespace ui
