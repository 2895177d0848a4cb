#pragma once
// The progress dialog of a transfer: a text, a bar and "Abbrechen". It is
// application-modal and cannot be hidden while the transfer runs: Escape and
// the window's close request mean "Abbrechen", which only asks the transfer
// to stop after the block on the line; the transfer closes the dialog.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

class FortschrittDialog : public QDialog {
public:
    FortschrittDialog(const QString &title, const QString &text);

    void setProzent(int percent);
    bool abbruchVerlangt() const { return abbruch_; }

    // Escape (QDialog maps it to reject) asks to stop, it does not hide.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void abbrechen();

    QLabel *text_;
    QProgressBar *balken_;
    QPushButton *abbrechen_;
    bool abbruch_ = false;
};

} // namespace ui
