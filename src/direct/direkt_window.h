#pragma once
// The window "Direkte Ein-/Ausgabe": sets the box's four outputs by hand and
// reads its four inputs on a sampling timer, with meters, minimum and
// maximum, a strip chart in percent of full scale, and the measurement log.
// Values are shown and entered in the engineering units of gKonfig.

#include "ui/child_window.h"

#include <array>

class QCheckBox;
class QPushButton;
class QTimer;

namespace shell {
class IniFile;
}

namespace ui {
class Knob;
class Led;
class Meter;
class StripChart;
class Zahlenfeld;
} // namespace ui

namespace direct {

// Error codes of this window (class -122: no port open).
constexpr int kFehlerEingangOhnePort = -122301;
constexpr int kFehlerAusgangOhnePort = -122303;
constexpr int kFehlerModusOhnePort = -122315;

// The sampling interval never goes below this, whatever the field shows.
constexpr double kMinAbtastzeit = 0.2;

class DirektWindow : public ui::ChildWindow {
    Q_OBJECT
  public:
    explicit DirektWindow(QWidget *parent = nullptr);
    ~DirektWindow() override;

    // The one direct I/O window, or nullptr.
    static DirektWindow *instanz();

    int init();
    // Adapts ranges, values, decimals and units to gKonfig.
    void skaliereElemente();
    int readIni(shell::IniFile &ini);
    int writeIni(shell::IniFile &ini);

    // The handlers behind the controls (channel n = 1..4).
    int ausgangSchreiben(int n);
    void ausgaengeAufNull();
    void abfragen(bool an);
    void abtastzeitGeaendert();
    void timerTick();
    void zoomGeaendert();
    bool abfrageLaeuft() const;

    // Module state, for tests: percent of full scale.
    double diagrammwert(int n) const { return diagrammwert_[n - 1]; }
    double ausgangswert(int n) const { return ausgangswert_[n - 1]; }
    bool eingang4Verfuegbar() const { return eingang4_; }
    QTimer *timer() const { return timer_; }
    ui::StripChart *chart() const { return chart_; }

  protected:
    void vorFensterwechsel() override;
    void showEvent(QShowEvent *ev) override;

  private:
    void aufbauen();
    void hilfetexteSetzen();
    int ausgangSenden(int n, double wert, int port, char adresse);
    int eingangLesen(int n);
    void abfrageStarten();
    void abfrageStoppen();
    void eingang4Setzen(bool verfuegbar);
    void pinbelegung();
    void punkteProBreiteSetzen();

    std::array<ui::Knob *, 4> ausgang_{};
    std::array<ui::Zahlenfeld *, 4> begrenzung_{};
    std::array<ui::Meter *, 4> eingang_{};
    std::array<ui::Zahlenfeld *, 4> min_{};
    std::array<ui::Zahlenfeld *, 4> max_{};
    std::array<QCheckBox *, 4> plot_{};
    QPushButton *aufNull_ = nullptr;
    QPushButton *minMaxReset_ = nullptr;
    QPushButton *abfragen_ = nullptr;
    ui::Zahlenfeld *abtastzeit_ = nullptr;
    ui::Zahlenfeld *zoomX_ = nullptr;
    ui::Zahlenfeld *zoomY_ = nullptr;
    QCheckBox *dateiSpeichern_ = nullptr;
    ui::Led *dateiLed_ = nullptr;
    ui::StripChart *chart_ = nullptr;
    QTimer *timer_ = nullptr;

    std::array<double, 4> diagrammwert_{};
    std::array<double, 4> ausgangswert_{};
    // Volts; reset to an empty interval so that the next sample sets both.
    std::array<double, 4> minVolt_{};
    std::array<double, 4> maxVolt_{};
    bool resetAnfrage_ = true;
    bool eingang4_ = false;
    bool punkteNachBreite_ = false;
};

} // namespace direct

// The window's functions as the rest of the program calls them.
int DirektpanelInit();
int DirektpanelClear();
void Direktpanel_SkaliereElemente();
int AbbruchWeilDirektpanelNichtGespeichert();
int ReadIniDirektpanel(shell::IniFile &ini);
int WriteIniDirektpanel(shell::IniFile &ini);
