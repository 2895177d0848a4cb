#pragma once
// The base of every child window: a panel shown inside the main window with
// the menus "Datei" (ending in "Beenden") and "Fenster", a header row with
// the window's title, optionally the communication error display, the small
// status LED copies with the connection picture, and the direct-help toggle.
// Subclasses lay out their controls in inhalt().
//
// Window switching and quitting belong to the shell; it installs them with
// setFensterwahl / setProgrammende, so that windows need not know it.

#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ui {

class FehlerAnzeige;
class StatusKopie;

// The targets of the "Fenster" menu, in its order.
enum class Fenster { Haupt, Com, Konfig, Direkt, Kurven, Kennlinie };

void setFensterwahl(std::function<void(Fenster)> show);
void setProgrammende(std::function<int()> quit);
// Run what the shell installed (nothing when it installed nothing).
void fensterZeigen(Fenster f);
int programmende();

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        bool fehlerAnzeige = false;
        // Suffix of the small LED copies' names (the connection window: "K").
        QString ledSuffix;
    };

    ChildWindow(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    ChildWindow(const QString &objectName, const QString &title, const Optionen &opt, QWidget *parent = nullptr);

    QMenuBar *menuBar() const { return menuBar_; }
    QMenu *dateiMenu() const { return datei_; }
    QMenu *fensterMenu() const { return fenster_; }
    QAction *beendenAction() const { return beenden_; }
    // Adds an item to "Datei" above the separator and "Beenden".
    QAction *addDateiAction(const QString &text);
    // The checkable "Nach dem Schreiben prüfen" in "Datei" (object name
    // PRUEFEN, off until set): the editor windows read a written range back
    // and compare it when it is checked.
    QAction *addPruefenAction();
    // Adds the window's "Hilfe" menu after "Fenster".
    QMenu *addHilfeMenu();

    // Shows the window's title in the header row and as the window title; a
    // " *" after it (and the window's modified state) while there is unsaved
    // work.
    void titelZeigen(const QString &titel, bool geaendert);
    QString titelText() const;

    QWidget *inhalt() const { return inhalt_; }
    QHBoxLayout *kopfzeile() const { return kopf_; }
    StatusKopie *statusKopie() const { return status_; }
    FehlerAnzeige *fehlerAnzeige() const { return fehler_; }
    QAbstractButton *hilfeSchalter() const { return hilfe_; }

    // A back button ("ZURUECK" / "HAUPTFENSTER") that leaves for the main
    // window like the "Fenster" menu's "Hauptfenster"; the caller places it.
    QPushButton *makeZurueckButton(const QString &objectName, const QString &text);

    // Leaves this window for f: the window's own work first, then the
    // shell's switch. Does nothing in direct-help mode.
    void wechseln(Fenster f);

protected:
    // Called by wechseln before and after the shell shows the other window.
    virtual void vorFensterwechsel() {}
    virtual void nachFensterwechsel() {}

private:
    void aufbauen(const QString &title, const Optionen &opt);

    QMenuBar *menuBar_ = nullptr;
    QMenu *datei_ = nullptr;
    QMenu *fenster_ = nullptr;
    QAction *dateiTrenner_ = nullptr;
    QAction *beenden_ = nullptr;
    QLabel *titel_ = nullptr;
    QHBoxLayout *kopf_ = nullptr;
    QWidget *inhalt_ = nullptr;
    StatusKopie *status_ = nullptr;
    FehlerAnzeige *fehler_ = nullptr;
    QAbstractButton *hilfe_ = nullptr;
};

} // namespace ui
