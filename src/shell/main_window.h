#pragma once
// The main window "VRX2A-Dadaduvad" with its seven buttons, the small status
// LED copies, the connection picture and the direct-help toggle, and the info
// window. The child windows are children of the main window and cover it
// while they are shown.

#include <QDialog>
#include <QWidget>

class QPushButton;

namespace shell {

// The picture of the box (PICTURE on the main window, on the info window).
class Geraetebild : public QWidget {
    Q_OBJECT
public:
    explicit Geraetebild(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {260, 110}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

class Hauptfenster : public QWidget {
    Q_OBJECT
public:
    explicit Hauptfenster(QWidget *parent = nullptr);

    QPushButton *button(const char *name) const;
    // Font size at start-up; the window's font grows with the window.
    void setGrundschrift(double pointSize) { grundschrift_ = pointSize; }

protected:
    void closeEvent(QCloseEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;
    void changeEvent(QEvent *ev) override;

private:
    void mainbutton(const QString &name);
    double grundschrift_ = 0.0;
};

// Modal until its OK button is pressed: Escape and the title bar's close
// box do not close it.
class Infofenster : public QDialog {
    Q_OBJECT
public:
    explicit Infofenster(QWidget *parent = nullptr);
    void reject() override {}
};

} // namespace shell
