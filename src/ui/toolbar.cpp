/*
 * Finds toolbar pictures and builds toolbars from existing actions. buttonIcon and buttonDir walk
 * the same ordered list from bildVerzeichnisse and stop at the first hit, so a picture beside the
 * program wins over the installed copy and the source tree's.
 */
#include "ui/toolbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>

namespace ui {

namespace {
// Where the pictures are looked for, in this order. Relative to the program,
// so that an installed program finds them from any working directory.
QStringList bildVerzeichnisse() {
    const QString bin = QCoreApplication::applicationDirPath();
    return {bin + "/buttons", bin + "/../buttons", bin + "/../share/vrx2dadaduvad/buttons",
            QStringLiteral(VRX2_SOURCE_DIR "/buttons")};
}
} // namespace

QIcon buttonIcon(const QString &name) {
    for (const QString &dir : bildVerzeichnisse()) {
        const QString path = dir + "/" + name + ".bmp";
        if (QFileInfo::exists(path))
            return QIcon(path);
    }
    return {};
}

// help.bmp marks a directory as holding the pictures; the source tree is the list's last entry,
// which is how ausQuellen is set.
QString buttonDir(bool *ausQuellen) {
    const QStringList dirs = bildVerzeichnisse();
    for (const QString &dir : dirs)
        if (QFileInfo::exists(dir + "/help.bmp")) {
            if (ausQuellen)
                *ausQuellen = dir == dirs.last();
            return QDir(dir).canonicalPath();
        }
    return {};
}

QToolBar *makeToolBar(QWidget *parent, const QList<QAction *> &actions, const QString &objectName) {
    auto *bar = new QToolBar(parent);
    if (!objectName.isEmpty())
        bar->setObjectName(objectName);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QAction *a : actions) {
        if (!a) {
            bar->addSeparator();
            continue;
        }
        // QAction reports its text as its tooltip when none was set, so an equal tooltip counts as
        // unset and becomes the text without ampersands, e.g. "&Laden" gives "Laden".
        if (a->toolTip().isEmpty() || a->toolTip() == a->text())
            a->setToolTip(QString(a->text()).remove('&'));
        bar->addAction(a);
    }
    return bar;
}

} // namespace ui
