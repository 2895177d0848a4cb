#pragma once
// The small copies of the box's nine status and error LEDs (LED_STATUS0..3,
// LED_FEHLER0..4) and the connection picture PICTURERING that every window
// carries, and the communication error display (FEHLERLED, FEHLERSTRING,
// FEHLERNR) of the windows that talk to the box.
//
// All copies are kept in one list, so the connection window sets them all
// with one call; a click on any connection picture runs the action the
// connection window installs.

#include <QWidget>

#include <functional>

class QLineEdit;

namespace ui {

class Led;

// The picture of the box: its value is the open port number or -1.
class Verbindungsbild : public QWidget {
    Q_OBJECT
public:
    explicit Verbindungsbild(QWidget *parent = nullptr);
    void setPort(int port);
    int port() const { return port_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    int port_ = -1;
};

class StatusKopie : public QWidget {
    Q_OBJECT
public:
    // suffix is appended to the LED names: the connection window names its
    // small copy LED_STATUS0K.. because its large LEDs are LED_STATUS0..
    explicit StatusKopie(QWidget *parent = nullptr, const QString &suffix = {});
    ~StatusKopie() override;

    void setBits(int reg1, int reg2);
    void setDimmed(bool dimmed);
    Led *statusLed(int bit) const { return status_[bit]; }
    Led *fehlerLed(int bit) const { return fehler_[bit]; }
    Verbindungsbild *bild() const { return bild_; }

private:
    Led *status_[4];
    Led *fehler_[5];
    Verbindungsbild *bild_;
};

// Every copy at once.
void statusKopienSetzen(int reg1, int reg2);
void statusKopienDimmen(bool dimmed);
void verbindungsbildSetzen(int port);
// What a click on a connection picture does (the connection window's toggle).
void setVerbindungsbildAktion(std::function<void()> action);

// The error display; registered with ComFehlerSetzen while it exists.
class FehlerAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit FehlerAnzeige(QWidget *parent = nullptr);
    ~FehlerAnzeige() override;
    void anzeigen(int code);

private:
    Led *led_;
    QLineEdit *text_;
    QLineEdit *nummer_;
    int id_;
};

} // namespace ui
