#pragma once
// The connection window "COM-Schnittstellen Einstellung": port and address,
// search, identification, start/stop, input 4 mode and the status poll. The
// logic lives in connection/verbindung.h; this window shows its state and
// forwards the user's actions to it.

#include "connection/verbindung.h"
#include "ui/child_window.h"

#include "device/port_list.h"

#include <QElapsedTimer>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class Led;
}

namespace connection {

class ComWindow : public ui::ChildWindow, private Anzeige {
    Q_OBJECT
  public:
    explicit ComWindow(QWidget *parent = nullptr);
    ~ComWindow() override;

    QTimer *statusTimer() const { return timer_; }

  private:
    // Anzeige
    void zeigen() override;
    void statusLedsSpiegeln(int reg1, int reg2, bool gedimmt) override;
    void verbindungZeigen(int port) override;

    void aufbauen();
    void hilfetexteSetzen();
    void portEintraegeAktualisieren();
    void geraetepfadAendern();
    void scann();
    // The serial devices present, looked up at most every few seconds (the
    // ring's texts are refreshed on every change of state).
    const std::vector<device::SerialDevice> &geraete(bool neu = false);
    QString geraetBeschreibung(int port);

    QComboBox *port_ = nullptr;
    QLabel *portPfad_ = nullptr;
    QPushButton *pfadButton_ = nullptr;
    QComboBox *adresse_ = nullptr;
    QPushButton *scann_ = nullptr;
    QPushButton *idLesen_ = nullptr;
    QPushButton *start_ = nullptr;
    QPushButton *stopp_ = nullptr;
    QPushButton *eingangEin_ = nullptr;
    QPushButton *eingangAus_ = nullptr;
    QPushButton *status_ = nullptr;
    QPushButton *statusHilfe_ = nullptr;
    QPushButton *fehlerHilfe_ = nullptr;
    QLineEdit *idString_ = nullptr;
    QLabel *text_ = nullptr;
    std::array<ui::Led *, 9> suchLeds_{};
    std::array<ui::Led *, 4> statusLeds_{};
    std::array<ui::Led *, 5> fehlerLeds_{};
    QTimer *timer_ = nullptr;
    QTimer *wiederTimer_ = nullptr;
    std::vector<device::SerialDevice> geraete_;
    QElapsedTimer geraeteAlter_;
};

} // namespace connection
