/*
 * Builds a window around one parsed log, made of a row of column check boxes, a QCustomPlot, a
 * summary label, and separator and decimal choices with export, image and close buttons. The
 * window owns its LogInhalt and the source path. Each toggle of a column box and each double click
 * on the plot calls zeichnen, which reads the boxes into a LogAuswahl and redraws the whole plot
 * through LogGrafikZeichnen. The CSV export reads the two drop-downs through csvFormat at the
 * moment of export. LogDateiAnzeigen reads the chosen file and creates a viewer only when reading
 * succeeded.
 */
#include "direct/log_ansicht.h"

#include "base/dialogs.h"
#include "base/text1252.h"
#include "device/errors.h"
#include "ui/grafik_bild.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace direct {

namespace {

// Turns this file's UTF-8 literals into QString, so the umlauts in labels and messages come
// through.
QString u(const char *text) {
    return QString::fromUtf8(text);
}

// The choices of the two drop-downs, in their order.
constexpr char kTrenner[] = {';', ',', '\t'};
// Entry i here must be item i of the matching addItems call in the constructor, because csvFormat
// indexes these tables by the combo boxes' current index.
constexpr char kDezimal[] = {',', '.'};

// Builds the text under the plot: the total sample count, the run count with "Lauf" or "Läufen"
// chosen by number, the skipped-line count only when it is above zero, and one extra line per
// aborted run. Run numbers count from 1, and each abort text is converted from CP1252 to UTF-8.
// For example, 120 samples in 2 runs with the second one aborted gives two lines.
QString zusammenfassung(const LogInhalt &log) {
    QString s = u("%1 Messwerte in %2 %3").arg(log.probenAnzahl()).arg(log.laeufe.size())
                    .arg(log.laeufe.size() == 1 ? u("Lauf") : u("Läufen"));
    if (log.unbekannteZeilen > 0)
        s += u(", %1 unlesbare Zeilen übergangen").arg(log.unbekannteZeilen);
    for (std::size_t i = 0; i < log.laeufe.size(); ++i)
        if (!log.laeufe[i].abbruch.empty())
            s += u("\nLauf %1 abgebrochen: %2")
                     .arg(i + 1)
                     .arg(QString::fromStdString(config::cp1252ZuUtf8(log.laeufe[i].abbruch)));
    return s;
}

} // namespace

// The log is moved into the window, so the viewer keeps its own copy for every redraw and export.
LogAnsicht::LogAnsicht(LogInhalt log, const std::string &pfad, QWidget *parent)
    : QWidget(parent, Qt::Window), log_(std::move(log)), pfad_(pfad) {
    setObjectName("LOGANSICHT");
    // Qt::Window together with WA_DeleteOnClose makes the viewer a separate top-level window that
    // frees itself when closed, so no caller has to keep a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("Log-Datei - %1").arg(QFileInfo(QString::fromStdString(pfad)).fileName()));
    auto *haupt = new QVBoxLayout(this);

    auto *spalten = new QHBoxLayout;
    const LogAuswahl mitWerten = LogSpaltenMitWerten(log_);
    // Creates one box per log column, indexed like LogAuswahl. Its object name is the upper-case
    // short name, such as EING1 or AUSG4.
    for (int s = 0; s < kLogSpalten; ++s) {
        const auto i = static_cast<std::size_t>(s);
        auto *c = new QCheckBox(QString::fromStdString(LogSpaltenTitel(log_, s)), this);
        c->setObjectName(QString::fromStdString(SpaltenKuerzel(s)).toUpper());
        // The inputs are what a log is read for; the outputs can be added.
        c->setChecked(mitWerten[i] && s < 4);
        // A column with no value in any sample cannot be switched on, so an empty graph is never
        // offered.
        c->setEnabled(mitWerten[i]);
        connect(c, &QCheckBox::toggled, this, [this] { zeichnen(); });
        spalten->addWidget(c);
        spalte_[i] = c;
    }
    spalten->addStretch(1);
    haupt->addLayout(spalten);

    grafik_ = new QCustomPlot(this);
    grafik_->setObjectName("LOGGRAFIK");
    grafik_->setMinimumSize(400, 250);
    // The time axis zooms with the wheel about the mouse and moves with a
    // drag; a double click shows the whole log again.
    grafik_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    grafik_->axisRect()->setRangeDrag(Qt::Horizontal);
    grafik_->axisRect()->setRangeZoom(Qt::Horizontal);
    connect(grafik_, &QCustomPlot::mouseDoubleClick, this, [this] { zeichnen(); });
    // The log counts whole seconds: no closer than ten seconds on the axis.
    connect(grafik_->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this](const QCPRange &r) {
        // For example, zooming to a 4 s span centred on 12:00:00 is widened to 11:59:55 through
        // 12:00:05.
        if (r.size() < kLogMinSpanne)
            grafik_->xAxis->setRange(r.center(), kLogMinSpanne, Qt::AlignCenter);
    });
    haupt->addWidget(grafik_, 1);

    auto *info = new QLabel(zusammenfassung(log_), this);
    info->setObjectName("LOGINFO");
    haupt->addWidget(info);

    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(u("Trennzeichen"), this));
    trenner_ = new QComboBox(this);
    trenner_->setObjectName("TRENNZEICHEN");
    trenner_->addItems({u("Semikolon ;"), u("Komma ,"), u("Tabulator")});
    unten->addWidget(trenner_);
    unten->addWidget(new QLabel(u("Dezimalzeichen"), this));
    dezimal_ = new QComboBox(this);
    dezimal_->setObjectName("DEZIMALZEICHEN");
    dezimal_->addItems({u("Komma (3,001)"), u("Punkt (3.001)")});
    unten->addWidget(dezimal_);
    auto *csv = new QPushButton(u("Als CSV exportieren ..."), this);
    csv->setObjectName("CSVEXPORT");
    unten->addWidget(csv);
    unten->addStretch(1);
    auto *bild = new QPushButton(u("Bild speichern ..."), this);
    bild->setObjectName("BILDSPEICHERN");
    unten->addWidget(bild);
    auto *zu = new QPushButton(u("Schließen"), this);
    zu->setObjectName("SCHLIESSEN");
    unten->addWidget(zu);
    haupt->addLayout(unten);

    connect(csv, &QPushButton::clicked, this, [this] { csvExportieren(); });
    connect(bild, &QPushButton::clicked, this, [this] { bildSpeichern(); });
    connect(zu, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
    // The first draw shows the boxes checked above, which are the inputs that hold values.
    zeichnen();
}

// Clamping keeps an index of -1 (no current item) inside the tables. For example, Tabulator (index
// 2) with Punkt (index 1) gives tab and '.'.
CsvFormat LogAnsicht::csvFormat() const {
    return {kTrenner[std::clamp(trenner_->currentIndex(), 0, 2)], kDezimal[std::clamp(dezimal_->currentIndex(), 0, 1)]};
}

void LogAnsicht::zeichnen() {
    LogAuswahl a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = spalte_[i]->isChecked();
    LogGrafikZeichnen(*grafik_, log_, a);
}

// Returns without action when the file dialog is cancelled. A target that resolves to the loaded
// log file is refused, because writing the CSV would overwrite the source of this viewer. Any
// non-zero code from LogCsvSchreiben goes to the error pop-up.
void LogAnsicht::csvExportieren() {
    const auto ziel = ui::dialogs().selectFile("Log als CSV exportieren", "*.csv", ui::FileMode::Save);
    if (!ziel)
        return;
    if (GleicheDatei(pfad_, *ziel)) {
        ui::dialogs().message("Fehler", "Die CSV-Datei kann nicht die Log-Datei selbst ersetzen.");
        return;
    }
    if (const int fehler = LogCsvSchreiben(log_, *ziel, csvFormat()); fehler != 0)
        QEL_Fehlerpopup(fehler);
}

void LogAnsicht::bildSpeichern() {
    // Only the Fehler result raises the pop-up; any other result passes without a message.
    if (ui::GrafikBildSpeichern(*grafik_) == ui::BildErgebnis::Fehler)
        QEL_Fehlerpopup(kFehlerLogBild);
}

// Every read error, including kFehlerLogOhneMesswerte for a file with no samples, shows only the
// pop-up and creates no window. The viewer gets parent but is its own window, and raise brings it
// to the front.
void LogDateiAnzeigen(QWidget *parent) {
    const auto pfad = ui::dialogs().selectFile("Log-Datei anzeigen", "*.txt", ui::FileMode::Load);
    if (!pfad)
        return;
    LogInhalt log;
    if (const int fehler = LogDateiLesen(*pfad, log); fehler != 0) {
        QEL_Fehlerpopup(fehler);
        return;
    }
    auto *ansicht = new LogAnsicht(std::move(log), *pfad, parent);
    ansicht->show();
    ansicht->raise();
}

} // namespace direct
