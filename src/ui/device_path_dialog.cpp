// The device-path choice: an editable drop-down of the serial devices present,
// with what the system knows of each, in which a path of one's own can be
// typed as well.

#include "ui/qt_dialogs.h"

#include "ui/help.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

bool QtDialogs::chooseLine(const std::string &title, std::string &text,
                           const std::vector<std::pair<std::string, std::string>> &choices, int maxLength) {
    QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : hauptfenster();
    QDialog dlg(parent);
    dlg.setWindowTitle(QString::fromStdString(title));
    auto *lay = new QVBoxLayout(&dlg);
    lay->addWidget(new QLabel(QString::fromStdString(title) + ":", &dlg));

    auto *feld = new QComboBox(&dlg);
    feld->setObjectName("GERAETELISTE");
    feld->setEditable(true);
    feld->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &[wert, beschriftung] : choices) {
        const QString w = QString::fromStdString(wert);
        const QString b = QString::fromStdString(beschriftung);
        feld->addItem(b.isEmpty() ? w : w + QStringLiteral("  (") + b + QStringLiteral(")"), w);
    }
    // Picking an entry puts its path, without the description, in the field.
    QObject::connect(feld, qOverload<int>(&QComboBox::activated), feld,
                     [feld](int i) { feld->setEditText(feld->itemData(i).toString()); });
    // The entry of the current path is the selected one (none for a path not
    // in the list), so the arrow keys start from there.
    feld->setCurrentIndex(feld->findData(QString::fromStdString(text)));
    feld->setEditText(QString::fromStdString(text));
    feld->lineEdit()->selectAll();
    if (maxLength > 0)
        feld->lineEdit()->setMaxLength(maxLength);
    feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(QString(56, QChar('x'))));
    lay->addWidget(feld);
    lay->addWidget(new QLabel(choices.empty() ? QString::fromUtf8("Keine seriellen Geräte gefunden; "
                                                                  "den Gerätepfad bitte eintippen.")
                                              : QString::fromUtf8("Gefundene Geräte stehen in der Liste; "
                                                                  "ein anderer Pfad kann eingetippt werden."),
                              &dlg));

    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    lay->addWidget(bb);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = feld->currentText().toStdString();
    return true;
}

} // namespace ui
