/*
 * Shows a curve's playback as a step plot, in a dialog with a text line above it. zeigen copies
 * the fields that shape the output into kurve_, sets the Y scale and the text, and resets or keeps
 * the visible span sicht_. zeichnen samples AbspielVerlauf over that span. The wheel and drag
 * callbacks change sicht_ within 0..ende() and redraw. A resize redraws too, because the sample
 * count follows the plot's width.
 */
#include "curves/kurven_vorschau.h"

#include "curves/kurven_abspielen.h"
#include "ui/skalen_ticker.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace curves {

KurvenVorschau::KurvenVorschau(QWidget *parent) : QDialog(parent) {
    setObjectName("KURVENVORSCHAU");
    auto *l = new QVBoxLayout(this);
    text_ = new QLabel(this);
    l->addWidget(text_);
    grafik_ = new QCustomPlot(this);
    grafik_->setMinimumSize(400, 200);
    grafik_->xAxis->setLabel(QString::fromUtf8("Zeit [ms]"));
    // zeigen fetches this ticker back by dynamicCast, so the Y ticker must stay a SkalenTicker.
    // The axis range stays in raw codes, and only the tick labels are scaled.
    auto ticker = QSharedPointer<ui::SkalenTicker>::create();
    grafik_->yAxis->setTicker(ticker);
    grafik_->yAxis->setSubTicks(false);
    grafik_->yAxis->setRange(0, kYMax);
    l->addWidget(grafik_, 1);
    resize(800, 350);

    navigation_ = new ui::GrafikNavigation(grafik_);
    navigation_->rad = [this](double x, int rasten) {
        sicht_ = ui::UmPunktZoomen(sicht_, x, std::pow(ui::kRadFaktor, -rasten), ende());
        zeichnen();
    };
    // Dragging offsets the view held at the press, so each delta is the total since the press.
    navigation_->ziehenBeginnt = [this] { sichtBeiDruck_ = sicht_; };
    navigation_->ziehen = [this](double delta) {
        sicht_ = ui::Verschoben(sichtBeiDruck_, delta, ende());
        zeichnen();
    };
}

double KurvenVorschau::ende() const {
    // The last whole millisecond. For example, 1000.0 ms gives 999 and 1000.2 ms gives 1000; an
    // empty plan gives 0.
    return std::max(0.0, std::ceil(AbspielplanVon(kurve_).gesamtMs) - 1.0);
}

void KurvenVorschau::zeigen(const Kurve &k, int nummer, double gain, double offset, const QString &einheit,
                            bool sichtBehalten) {
    // A view of the whole output follows it as it grows or shrinks.
    const bool gezoomt = sichtBehalten && sicht_ != ui::Ausschnitt{0.0, ende()};
    const ui::Ausschnitt alt = sicht_;
    // What the box plays depends on these alone; the history stays behind.
    kurve_.punkte = k.punkte;
    kurve_.zyklen = k.zyklen;
    kurve_.ruhezustand = k.ruhezustand;
    auto ticker = grafik_->yAxis->ticker().dynamicCast<ui::SkalenTicker>();
    ticker->setSkala(gain, offset);
    grafik_->yAxis->setLabel(einheit);
    const Abspielplan p = AbspielplanVon(k);
    const QString ruhe = QString::number(offset + gain * k.ruhezustand, 'f', 3) + " " + einheit;
    setWindowTitle(QString::fromUtf8("Ausgabe-Vorschau - Kurve %1").arg(nummer));
    text_->setText(p.endlos ? QString::fromUtf8("Kurve %1: fortlaufend wiederholt (%2 Durchläufe gezeigt)")
                                  .arg(nummer)
                                  .arg(kVorschauEndlosZyklen)
                            : QString::fromUtf8("Kurve %1: %2 Durchläufe von je %3 ms, danach Ruhezustand %4")
                                  .arg(nummer)
                                  .arg(k.zyklen)
                                  .arg(p.zyklusMs, 0, 'f', 1)
                                  .arg(ruhe));
    // A zero shift only moves the kept view back inside the new span.
    sicht_ = gezoomt ? ui::Verschoben(alt, 0.0, ende()) : ui::Ausschnitt{0.0, ende()};
    zeichnen();
}

void KurvenVorschau::zeichnen() {
    grafik_->clearGraphs();
    // At least 100 samples, even before the plot has its real size.
    const int spalten = std::max(grafik_->axisRect()->width(), 100);
    // The span runs one past bis, so the last millisecond's step shows in full.
    const ui::Linienzug z = AbspielVerlauf(kurve_, sicht_.von, sicht_.bis + 1.0, spalten);
    QCPGraph *g = grafik_->addGraph();
    g->setAdaptiveSampling(false);
    g->setLineStyle(QCPGraph::lsStepLeft);
    QPen stift(QColor(0, 0, 255), 1.0);
    stift.setCosmetic(true);
    g->setPen(stift);
    g->setData(QVector<double>(z.x.begin(), z.x.end()), QVector<double>(z.y.begin(), z.y.end()), true);
    grafik_->xAxis->setRange(sicht_.von, sicht_.bis + 1.0);
    grafik_->replot();
}

void KurvenVorschau::resizeEvent(QResizeEvent *ev) {
    QDialog::resizeEvent(ev);
    // Hidden dialogs are not redrawn; the next zeigen redraws them.
    if (isVisible())
        zeichnen();
}

} // namespace curves
