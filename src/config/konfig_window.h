#pragma once
// The configuration window "Konfiguration": the scaling of the four outputs
// and four inputs, the two full-scale rings, the defaults, ".vxo" files.
//
// gKonfig takes over what the window shows only when KonfigpanelLesen runs:
// when the window is left through "Fenster" or its back button, when the
// settings are written and when a configuration file is saved. Leaving the
// window also lets the other windows adopt the new scaling.

#include "ui/child_window.h"

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;

namespace shell {
class IniFile;
}
namespace ui {
class Zahlenfeld;
}

namespace config {

// How the other windows adopt a changed configuration; the program installs
// them (Kurvenpanel_SkaliereYAchse, Kennlinienpanel_SkaliereYAchse,
// Direktpanel_SkaliereElemente). They run in this order; empty ones are left
// out.
struct Skalierungsaufrufe {
    std::function<void()> kurven;
    std::function<void()> kennlinie;
    std::function<void()> direkt;
};
void setSkalierungsaufrufe(Skalierungsaufrufe aufrufe);
void SkalierungWeitergeben();

class KonfigFenster : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit KonfigFenster(QWidget *parent = nullptr);
    ~KonfigFenster() override;

    // Controls into gKonfig / gKonfig into the controls.
    int lesen();
    int schreiben();

    // Limits the eight unit fields to the 8 characters of their record field.
    void einheitenBegrenzen();

    QAction *ladenAction() const { return laden_; }
    QAction *speichernAction() const { return speichern_; }

protected:
    void nachFensterwechsel() override;

private:
    struct Zeile {
        ui::Zahlenfeld *spannungMin, *spannungMax, *skalaMin, *skalaMax;
        QLineEdit *einheit;
    };
    QWidget *gruppe(bool ausgaenge);
    void standardwerte();
    void dateiBefehl(bool laden);

    std::array<Zeile, 4> aus_{};
    std::array<Zeile, 4> ein_{};
    QComboBox *ausgangsbereich_ = nullptr;
    QComboBox *eingangsbereich_ = nullptr;
    QAction *laden_ = nullptr;
    QAction *speichern_ = nullptr;
};

// Limits the eight unit fields of the window to 8 characters.
void InitialisiereKonfigPanel();
// The "konfig" section: read starts from the defaults and shows the result;
// write takes over the window first.
int ReadIniKonfigpanel(shell::IniFile &ini);
int WriteIniKonfigpanel(shell::IniFile &ini);

} // namespace config
