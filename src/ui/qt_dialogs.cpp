#include "ui/qt_dialogs.h"

#include "base/text1252.h"
#include "ui/fortschritt_dialog.h"
#include "ui/help.h"
#include "ui/number_field.h"

#include <QApplication>

#include <algorithm>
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
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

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

// Places a dialog 20 pixels right of a screen point, its top at the point's
// height, moved back onto the screen where it would stick out (then it opens
// left of the point).
void nebenPunktStellen(QDialog &dlg, ScreenPoint p) {
    constexpr int kAbstand = 20;
    dlg.adjustSize();
    const QPoint punkt(p.x, p.y);
    QPoint pos = punkt + QPoint(kAbstand, 0);
    const QSize groesse = dlg.frameGeometry().size().expandedTo(dlg.size());
    if (const QScreen *screen = QGuiApplication::screenAt(punkt)) {
        const QRect frei = screen->availableGeometry();
        if (pos.x() + groesse.width() > frei.right() + 1)
            pos.setX(punkt.x() - kAbstand - groesse.width());
        pos.setX(std::max(pos.x(), frei.left()));
        pos.setY(std::clamp(pos.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - groesse.height())));
    }
    dlg.move(pos);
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

namespace {
// name with the extension ("vxo") it must have: "abc" and "abc.txt" both get
// it appended, "abc.VXO" keeps its own.
QString mitEndung(const QString &name, const QString &endung) {
    if (endung.isEmpty() || name.endsWith("." + endung, Qt::CaseInsensitive))
        return name;
    return name.endsWith('.') ? name + endung : name + "." + endung;
}

// A file chooser for writing whose pattern fixes the extension ("*.vxo"): a
// name typed with another one ("abc.txt") is saved as "abc.txt.vxo", so the
// load dialog, which lists only that extension, finds it again. A pattern of
// several ("*.png;*.pdf") offers each as a file type: a name ending in one of
// them keeps it, any other gets the chosen type's. The name is completed
// before the dialog's own question whether to replace an existing file, so
// that the question is about the file that will be written.
class Dateiwahl : public QFileDialog {
public:
    Dateiwahl(QWidget *parent, const QString &title, const QString &dir, const QStringList &filter,
              QStringList endungen)
        : QFileDialog(parent, title, dir), endungen_(std::move(endungen)) {
        setNameFilters(filter);
        if (!endungen_.isEmpty())
            setDefaultSuffix(endungen_.first());
        connect(this, &QFileDialog::filterSelected, this, [this](const QString &f) {
            const QString e = endungVon(f);
            if (!e.isEmpty())
                setDefaultSuffix(e);
        });
    }

    // The extension of a name filter "*.ext" (empty for a wildcard).
    static QString endungVon(const QString &filter) {
        QString e = filter.startsWith("*.") ? filter.mid(2) : QString();
        return e.contains('*') ? QString() : e;
    }

    // name completed with the chosen type's extension unless it already has
    // one of the offered ones.
    static QString vervollstaendigt(const QString &name, const QStringList &endungen, const QString &gewaehlt) {
        for (const QString &e : endungen)
            if (name.endsWith("." + e, Qt::CaseInsensitive))
                return name;
        return mitEndung(name, gewaehlt.isEmpty() && !endungen.isEmpty() ? endungen.first() : gewaehlt);
    }

    QString gewaehlteEndung() const { return endungVon(selectedNameFilter()); }

    void accept() override {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            const QString ziel = vervollstaendigt(files.first(), endungen_, gewaehlteEndung());
            if (ziel != files.first())
                selectFile(ziel);
        }
        QFileDialog::accept();
    }

private:
    QStringList endungen_;
};
} // namespace

std::optional<std::string> QtDialogs::selectFile(const std::string &title, const std::string &pattern,
                                                 FileMode mode, const std::string &defaultDir) {
    // A pattern "*.ext" fixes the extension of a file written, "*.a;*.b"
    // offers several (Dateiwahl).
    const QStringList filter = q(pattern).split(';', Qt::SkipEmptyParts);
    QStringList endungen;
    for (const QString &f : filter)
        if (const QString e = Dateiwahl::endungVon(f.trimmed()); !e.isEmpty())
            endungen << e;
    Dateiwahl dlg(dialogParent(), q(title), q(defaultDir), filter, endungen);
    const bool schreiben = mode != FileMode::Load;
    dlg.setAcceptMode(schreiben ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(schreiben ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's own chooser: it speaks German with the program (a desktop's
    // native one speaks the desktop's language).
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (mode == FileMode::Append) {
        // The file is extended, never replaced: asking "replace?" would be
        // wrong, and the button says OK rather than Save.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setLabelText(QFileDialog::Accept, "OK");
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    QString datei = dlg.selectedFiles().first();
    // A platform's own dialog does not pass through accept() above.
    if (schreiben && !endungen.isEmpty())
        datei = Dateiwahl::vervollstaendigt(datei, endungen, dlg.gewaehlteEndung());
    return datei.toStdString();
}

bool QtDialogs::editFields(const std::string &title, std::vector<Field> &fields, std::optional<ScreenPoint> beside) {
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
    if (beside)
        nebenPunktStellen(dlg, *beside);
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
// A text box's text as the one-byte code page of the files holds it: a
// character it cannot hold becomes "?" where it was typed, and beyond
// maxLength characters what was typed last (just before the cursor) is cut,
// so a full box takes no more and the text after the cursor stays. cursor is
// kept in step. Returns whether anything changed.
bool fuerCodepageAnpassen(QString &t, int &cursor, int maxLength) {
    QString neu;
    neu.reserve(t.size());
    int neuCursor = -1;
    bool geaendert = false;
    for (int i = 0; i < t.size();) {
        if (i == cursor)
            neuCursor = static_cast<int>(neu.size());
        char32_t c = t.at(i).unicode();
        int breite = 1;
        if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t.at(i), t.at(i + 1));
            breite = 2;
        }
        if (config::cp1252Darstellbar(c)) {
            neu.append(t.mid(i, breite));
        } else {
            neu.append(QChar(u'?'));
            geaendert = true;
        }
        i += breite;
    }
    if (neuCursor < 0)
        neuCursor = static_cast<int>(neu.size());
    if (maxLength > 0 && neu.size() > maxLength) {
        const int zuViel = static_cast<int>(neu.size()) - maxLength;
        const int von = std::max(0, neuCursor - zuViel);
        neu.remove(von, zuViel);
        neuCursor = von;
        geaendert = true;
    }
    t = neu;
    cursor = neuCursor;
    return geaendert;
}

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
        int cursor = edit->textCursor().position();
        QString t = edit->toPlainText();
        if (fuerCodepageAnpassen(t, cursor, maxLength)) {
            QSignalBlocker block(edit);
            edit->setPlainText(t);
            QTextCursor c = edit->textCursor();
            c.setPosition(cursor);
            edit->setTextCursor(c);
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
    // Every other window is dimmed while the transfer runs: nothing there
    // acts until it is over. The dialog has no parent, as a dimmed parent
    // would dim it too; it is placed over the main window instead.
    QWidget *ueber = dialogParent();
    gedimmt_.clear();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            gedimmt_.emplace_back(w);
        }
    }
    progress_ = std::make_unique<FortschrittDialog>(q(title), q(text));
    progress_->adjustSize();
    if (ueber) {
        progress_->move(ueber->frameGeometry().center() - progress_->rect().center());
        // Kept in front of the window it belongs to by the window manager.
        progress_->winId();
        if (QWindow *w = ueber->window()->windowHandle())
            progress_->windowHandle()->setTransientParent(w);
    }
    progress_->show();
    QApplication::processEvents();
}

void QtDialogs::progressUpdate(int percent) {
    if (!progress_)
        return;
    progress_->setProzent(std::clamp(percent, 0, 100));
    // Transfers run on the user-interface thread: repaint between blocks.
    QApplication::processEvents();
}

void QtDialogs::progressClose() {
    progress_.reset();
    for (const QPointer<QWidget> &w : gedimmt_)
        if (w)
            w->setEnabled(true);
    gedimmt_.clear();
}

bool QtDialogs::progressCancelled() { return progress_ && progress_->abbruchVerlangt(); }

void QtDialogs::progressWait() {
    if (progress_)
        QApplication::processEvents();
}

void QtDialogs::helpText(const std::string &text) { zeigeHilfePopup(q(text)); }

} // namespace ui
