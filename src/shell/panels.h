#pragma once
// The program's seven windows and the shell services every window uses:
// showing one child window at a time, the info window, direct-help texts,
// quitting, the main window's resize rule, and mirroring the box's status
// LEDs and connection picture on every window.
//
// The panels are created by LadePanels (shell/lade_panels.h); until then the
// handles are null. A null panel in ZeigeChildpanel is the program's -1: only
// the main window is visible.

#include <QSize>

#include <functional>

class QWidget;

extern QWidget *gMainpanel;
extern QWidget *gCompanel;
extern QWidget *gKonfigpanel;
extern QWidget *gDirektpanel;
extern QWidget *gKurvenpanel;
extern QWidget *gKennlinienpanel;
extern QWidget *gInfopanel;

// Shows panel as the only child window inside the main window and dims the
// main buttons; nullptr hides the child and undims them.
void ZeigeChildpanel(QWidget *panel);
// The child window shown now, or nullptr.
QWidget *AktivesChildpanel();

// The info window, modal until its OK button is pressed.
void ZeigeInfopanel();

// A direct-help text next to the mouse until the next click.
void Hilfetext(const char *text);

// Asks every window about unsaved work (curves, then the characteristic, then
// direct I/O); the first non-zero answer (the user cancelled) is returned and
// the program keeps running. Otherwise the event loop is asked to end and 0
// is returned.
int ProgrammendeFallsAllesGespeichert();

// start != 0 records the main window's size; start == 0 applies the resize
// rule to the main window's present size.
void PanelgroesseAendern(int start);

// Sets the small status LED copies (register 1 bits 0..3, register 2 bits
// 0..4) on every window, and dims or undims them all.
void StatusLEDsSpiegeln(int reg1, int reg2, bool dimmed);
// Sets every window's connection picture to the open port (-1: closed).
void VerbindungsbildSetzen(int port);
// What a click on any connection picture does (the connection window's
// connect / disconnect toggle).
void setVerbindungsbildAktion(std::function<void()> action);

namespace shell {

// The unsaved-work checks of the curve generator, the characteristic
// controller and the direct I/O window, as their windows install them
// (AbbruchWeilKurvenNichtGespeichert, ...). Each returns non-zero when the
// user cancelled. An empty function counts as "nothing unsaved".
enum class Abbruchpruefung { Kurven, Kennlinie, Direkt };
void setAbbruchpruefung(Abbruchpruefung which, std::function<int()> check);

// Whether ProgrammendeFallsAllesGespeichert has asked the loop to end (for
// tests, which run without an event loop); reset with false.
bool programmendeAngefordert();
void setProgrammendeAngefordert(bool);

// The resize rule: the size the main window gets when the user drags it to
// `now`, given its size at start-up. Keeps the start-up aspect ratio and never
// goes below the start size.
QSize Groessenregel(QSize start, QSize now);
// The main window's size recorded by PanelgroesseAendern(1).
QSize startgroesse();

// The windows' initialisation and clean-up functions (KonfigPanel init,
// KurvenpanelInit / KurvenpanelClear, ...), installed by the windows or the
// program. InitialisierePanels runs the inits in the order configuration,
// curves, characteristic, direct I/O, connection and returns the first
// non-zero result (the configuration's is not checked); DeinitialisierePanels
// runs the clean-ups of characteristic, curves, direct I/O and connection.
enum class Panel { Konfig, Kurven, Kennlinie, Direkt, Com };
void setPanelfunktionen(Panel panel, std::function<int()> init, std::function<int()> clear);
int InitialisierePanels();
void DeinitialisierePanels();

// The seven buttons COM .. ENDE of the main window (for dimming as a group).
void setHauptbuttons(std::initializer_list<QWidget *> buttons);
// The page holding the main window's own controls; hidden while a child
// window is shown.
void setHauptseite(QWidget *seite);

} // namespace shell
