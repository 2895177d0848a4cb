#include "ui/fortschritt_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

FortschrittDialog::FortschrittDialog(const QString &title, const QString &text) {
    setObjectName("FORTSCHRITT");
    setWindowTitle(title);
    // No close button: the only way out is "Abbrechen", and the dialog stays
    // until the transfer has really stopped.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    text_ = new QLabel(text, this);
    balken_ = new QProgressBar(this);
    balken_->setRange(0, 100);
    balken_->setValue(0);
    abbrechen_ = new QPushButton("Abbrechen", this);
    abbrechen_->setObjectName("ABBRECHEN");
    abbrechen_->setAutoDefault(false);
    connect(abbrechen_, &QPushButton::clicked, this, [this] { abbrechen(); });
    auto *knopf = new QHBoxLayout;
    knopf->addStretch();
    knopf->addWidget(abbrechen_);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(text_);
    lay->addWidget(balken_);
    lay->addLayout(knopf);
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, QChar('x'))));
}

void FortschrittDialog::setProzent(int percent) { balken_->setValue(percent); }

void FortschrittDialog::reject() { abbrechen(); }

void FortschrittDialog::closeEvent(QCloseEvent *event) {
    event->ignore();
    abbrechen();
}

void FortschrittDialog::abbrechen() {
    if (abbruch_)
        return;
    abbruch_ = true;
    // The block on the line still completes; say so until the dialog closes.
    abbrechen_->setEnabled(false);
    text_->setText(text_->text() + "\nWird abgebrochen ...");
}

} // namespace ui
