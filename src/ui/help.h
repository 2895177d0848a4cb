#pragma once
// Direct help, one mechanism for every window.
//
// A window lists the help texts of its controls with setHelpText (on a widget
// or on a menu action). While gHilfeAktiv is set, an application-wide event
// filter swallows every click, wheel turn and button key inside a window
// marked with markHelpScope: a left click on a control that has a text (or
// whose parent has one) shows the text through ui::dialogs().helpText, any
// other click does nothing. Menu items show their text or do nothing. Only
// the help toggles themselves keep working, so the mode can be left again.

#include <QPoint>
#include <QSize>
#include <QString>

class QObject;
class QAbstractButton;
class QWidget;

namespace ui {

void setHelpText(QObject *target, const QString &text);
QString helpTextOf(const QObject *target);

// Clicks inside w (and its children and menus) are governed by help mode.
void markHelpScope(QWidget *w);

// Installs the event filter on the application (once; later calls do nothing).
void installHelpFilter();

// The main window: help texts are placed relative to it, pop-ups belong to it.
void setHauptfenster(QWidget *w);
QWidget *hauptfenster();

// Switches direct-help mode: sets gHilfeAktiv, the help cursor, every
// registered toggle, and announces the mode when it is switched on.
void setDirekthilfe(bool on);

// A checkable "?" button named DIREKTHILFE that switches the mode; all of
// them show the same state.
QAbstractButton *makeHelpToggle(QWidget *parent);

// Lets clicks on o (a button, a menu) through in help mode like the toggles,
// for a window's own way of switching the mode off (its "Hilfe" menu with
// "Direkthilfe"). The window itself decides what the other items do then.
void markHelpToggle(QObject *o);

// The text opens towards the centre of the main window with its corner at the
// mouse: left/up of the mouse in the right/lower half. All values are relative
// to the main window; returns the text panel's top-left corner.
QPoint hilfetextPosition(QPoint mouse, QSize mainSize, QSize textSize);

// Shows the help text next to the mouse until the next click or key press
// anywhere (that click does nothing else).
void zeigeHilfePopup(const QString &text);
bool hilfePopupSichtbar();
void schliesseHilfePopup();

} // namespace ui
