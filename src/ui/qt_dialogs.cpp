#include "ui/qt_dialogs.h"

#include "ui/help.h"
#include "ui/number_field.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
QString q(const std::string &s) { return QString::fromStdString(s); }

// Pop-ups belong to the main window so that they are centred on it and stay
// in front of it.
QWidget *dialogParent() {
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return hauptfenster();
}
} // namespace

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::message(const std::string &title, const std::string &text) {
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

int QtDialogs::question(const std::string &title, const std::string &text, const std::vector<std::string> &buttons,
                        int enterButton, int escapeButton) {
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::NoButton, dialogParent());
    std::vector<QPushButton *> made;
    for (const std::string &label : buttons) {
        // Empty labels leave the button out but keep the numbering, as the
        // callers count their buttons from the first one.
        QPushButton *b = label.empty() ? nullptr : box.addButton(q(label), QMessageBox::ActionRole);
        made.push_back(b);
    }
    if (enterButton >= 1 && enterButton <= static_cast<int>(made.size()) && made[enterButton - 1])
        box.setDefaultButton(made[enterButton - 1]);
    if (escapeButton >= 1 && escapeButton <= static_cast<int>(made.size()) && made[escapeButton - 1])
        box.setEscapeButton(made[escapeButton - 1]);
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] && box.clickedButton() == made[i])
            return static_cast<int>(i) + 1;
    // Closed through the title bar: the Escape button's answer.
    return escapeButton >= 1 ? escapeButton : static_cast<int>(made.size());
}

std::optional<std::string> QtDialogs::selectFile(const std::string &title, const std::string &pattern,
                                                 FileMode mode, const std::string &defaultDir) {
    QString filter = q(pattern);
    QFileDialog dlg(dialogParent(), q(title), q(defaultDir), filter);
    const bool schreiben = mode != FileMode::Load;
    dlg.setAcceptMode(schreiben ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(schreiben ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == FileMode::Append) {
        // The file is extended, never replaced: asking "replace?" would be
        // wrong, and the button says OK rather than Save.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setLabelText(QFileDialog::Accept, "OK");
    }
    // The extension is restricted: a name typed without it gets it.
    QString suffix = filter.startsWith("*.") ? filter.mid(2) : QString();
    if (!suffix.isEmpty() && !suffix.contains('*'))
        dlg.setDefaultSuffix(suffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
}

bool QtDialogs::editFields(const std::string &title, std::vector<Field> &fields) {
    QDialog dlg(dialogParent());
    dlg.setWindowTitle(q(title));
    auto *form = new QFormLayout;
    std::vector<Zahlenfeld *> boxes;
    for (const Field &f : fields) {
        auto *box = new Zahlenfeld(&dlg);
        // A field without decimals holds whole numbers (hours, minutes, ...).
        box->setGanzzahlig(f.decimals <= 0);
        box->setDecimals(f.decimals);
        box->setRange(f.min, f.max);
        box->setValue(f.value);
        form->addRow(q(f.label), box);
        boxes.push_back(box);
    }
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto *lay = new QVBoxLayout(&dlg);
    lay->addLayout(form);
    lay->addWidget(bb);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Enter in a field both commits it and presses OK.
        boxes[i]->uebernehmen();
        fields[i].value = boxes[i]->value();
    }
    return true;
}

int QtDialogs::popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) {
    QMenu menu(dialogParent());
    if (!title.empty())
        menu.addSection(q(title));
    std::vector<QAction *> actions;
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction *a = menu.addAction(q(items[i]));
        if (static_cast<int>(i) == checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        actions.push_back(a);
    }
    QAction *chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen)
            return static_cast<int>(i);
    return -1;
}

namespace {
// The text's field has a fixed size in bytes; longer input is cut as it is
// typed. Returns whether anything was cut.
bool aufLaengeKuerzen(QString &t, int maxLength) {
    if (maxLength <= 0 || t.toUtf8().size() <= maxLength)
        return false;
    while (t.toUtf8().size() > maxLength)
        t.chop(1);
    return true;
}

// A dialog with the field on top and OK / Cancel below; with a caption
// (the title again) above a one-line field, which says less by its size.
bool textDialog(const std::string &title, QWidget *feld, QDialog &dlg, bool beschriftet = false) {
    dlg.setWindowTitle(q(title));
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto *lay = new QVBoxLayout(&dlg);
    if (beschriftet)
        lay->addWidget(new QLabel(q(title) + ":", &dlg));
    lay->addWidget(feld);
    lay->addWidget(bb);
    return dlg.exec() == QDialog::Accepted;
}
} // namespace

bool QtDialogs::editText(const std::string &title, std::string &text, int maxLength) {
    QDialog dlg(dialogParent());
    auto *edit = new QPlainTextEdit(q(text), &dlg);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        QString t = edit->toPlainText();
        if (aufLaengeKuerzen(t, maxLength)) {
            QSignalBlocker block(edit);
            edit->setPlainText(t);
            edit->moveCursor(QTextCursor::End);
        }
    });
    if (!textDialog(title, edit, dlg))
        return false;
    text = edit->toPlainText().toStdString();
    return true;
}

bool QtDialogs::editLine(const std::string &title, std::string &text, int maxLength) {
    QDialog dlg(dialogParent());
    auto *edit = new QLineEdit(q(text), &dlg);
    // Wide enough for a device path such as /dev/serial/by-id/usb-...
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(48, QChar('x'))));
    edit->selectAll();
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxLength] {
        QString t = edit->text();
        if (aufLaengeKuerzen(t, maxLength))
            edit->setText(t);
    });
    if (!textDialog(title, edit, dlg, true))
        return false;
    text = edit->text().toStdString();
    return true;
}

void QtDialogs::progressOpen(const std::string &title, const std::string &text) {
    progress_ = std::make_unique<QProgressDialog>(q(text), QString(), 0, 100, dialogParent());
    progress_->setWindowTitle(q(title));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
    progress_->show();
    QApplication::processEvents();
}

void QtDialogs::progressUpdate(int percent) {
    if (!progress_)
        return;
    progress_->setValue(std::clamp(percent, 0, 100));
    // Transfers run on the user-interface thread: repaint between blocks.
    QApplication::processEvents();
}

void QtDialogs::progressClose() { progress_.reset(); }

void QtDialogs::helpText(const std::string &text) { zeigeHilfePopup(q(text)); }

} // namespace ui
