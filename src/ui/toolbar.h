#pragma once
// Toolbars whose buttons are the menu items' own QActions: checking or
// dimming an item shows on its button too, and both run the same handler.

#include <QIcon>
#include <QList>

class QAction;
class QToolBar;
class QWidget;

namespace ui {

// The picture file "name.bmp" from the "buttons" directory beside the
// program, or the installed one (<prefix>/share/vrx2dadaduvad/buttons beside
// <prefix>/bin), or the source tree's when run from a build directory; a null
// icon when there is none, so the button shows its text instead.
QIcon buttonIcon(const QString &name);
// The directory the pictures come from ("" when there is none), and whether
// it is the source tree's (which only a build directory may rely on).
QString buttonDir(bool *ausQuellen = nullptr);

// A toolbar of the given actions (nullptr adds a separator). Each button's
// tooltip is its action's text unless the action has a tooltip of its own.
QToolBar *makeToolBar(QWidget *parent, const QList<QAction *> &actions, const QString &objectName = {});

} // namespace ui
