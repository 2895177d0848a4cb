#include "ui/qt_german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool qtTexteDeutsch() {
    // One translator for the program's life; loading twice changes nothing.
    static QTranslator *uebersetzer = nullptr;
    if (uebersetzer)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QString verzeichnis = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QStringLiteral("qtbase_de"), verzeichnis) || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    uebersetzer = t;
    return true;
}

} // namespace ui
