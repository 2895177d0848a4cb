#pragma once
// A round LED: on or off, with a settable on-colour; a disabled (dimmed) LED
// is drawn greyed out, whatever its state.

#include <QColor>
#include <QWidget>

namespace ui {

class Led : public QWidget {
    Q_OBJECT
public:
    explicit Led(QWidget *parent = nullptr, const QString &objectName = {});

    void setOn(bool on);
    bool isOn() const { return on_; }
    void setOnColor(const QColor &c);
    QColor onColor() const { return onColor_; }
    void setOffColor(const QColor &c);

    // Follows the font, so LEDs grow with a scaled window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {8, 8}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool on_ = false;
    QColor onColor_{0, 204, 0};
    QColor offColor_{120, 120, 120};
};

} // namespace ui
