#include "ui/toolbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>

namespace ui {

QIcon buttonIcon(const QString &name) {
    const QStringList dirs = {QCoreApplication::applicationDirPath() + "/buttons",
                              QCoreApplication::applicationDirPath() + "/../buttons",
                              QStringLiteral(VRX2_SOURCE_DIR "/buttons")};
    for (const QString &dir : dirs) {
        const QString path = dir + "/" + name + ".bmp";
        if (QFileInfo::exists(path))
            return QIcon(path);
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
        if (a->toolTip().isEmpty() || a->toolTip() == a->text())
            a->setToolTip(QString(a->text()).remove('&'));
        bar->addAction(a);
    }
    return bar;
}

} // namespace ui
