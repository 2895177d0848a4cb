/*
 * Turns a parsed LogInhalt into QCustomPlot graphs and axis settings, and supplies the column
 * helpers the viewer uses for its check boxes and legend. LogGrafikZeichnen rebuilds everything on
 * each call. It drops the existing graphs, adds one graph per chosen column holding the samples of
 * all runs in sequence, and then derives both axis ranges and labels from the extremes it
 * collected along the way. LogGrafikSpeichern hands the plot to the shared image writer and maps a
 * failure to kFehlerLogBild.
 */
#include "direct/log_grafik.h"

#include "base/text1252.h"
#include "ui/grafik_bild.h"
#include "ui/strip_chart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace direct {

namespace {

// Converts log text such as units from CP1252 for display.
QString text(const std::string &cp1252) {
    return QString::fromStdString(config::cp1252ZuUtf8(cp1252));
}

// Few samples are drawn with their points, so that a short run is visible.
constexpr std::size_t kPunkteBis = 200;

} // namespace

// A column counts once any sample of any run holds a non-NaN value there. The parser stores NaN
// for each "-----" entry.
LogAuswahl LogSpaltenMitWerten(const LogInhalt &log) {
    LogAuswahl a{};
    for (const LogLauf &l : log.laeufe)
        for (const LogProbe &p : l.proben)
            for (std::size_t i = 0; i < kLogSpalten; ++i)
                a[i] = a[i] || !std::isnan(p.werte[i]);
    return a;
}

// Names are compared in their raw CP1252 form and kept in run order, and a name already seen is
// skipped. For example, runs naming a column "Druck [bar]", "Druck [bar]" and "Temp [°C]" give
// "Druck [bar] / Temp [°C]". With no runs, the short name such as "Eing1" is returned.
std::string LogSpaltenTitel(const LogInhalt &log, int spalte) {
    std::string titel;
    std::vector<std::string> gesehen;
    for (const LogLauf &l : log.laeufe) {
        const std::string &name = l.spalten[static_cast<std::size_t>(spalte)];
        if (std::find(gesehen.begin(), gesehen.end(), name) != gesehen.end())
            continue;
        gesehen.push_back(name);
        titel += (titel.empty() ? "" : " / ") + config::cp1252ZuUtf8(name);
    }
    return titel.empty() ? SpaltenKuerzel(spalte) : titel;
}

void LogGrafikZeichnen(QCustomPlot &plot, const LogInhalt &log, const LogAuswahl &auswahl) {
    plot.clearGraphs();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double tMin = std::numeric_limits<double>::infinity(), tMax = -tMin;
    double yMin = tMin, yMax = -tMin;
    std::vector<std::string> einheiten;
    // The threshold applies to the total number of samples in all runs, not to the number per
    // column.
    const bool punkte = log.probenAnzahl() <= kPunkteBis;
    for (int s = 0; s < kLogSpalten; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (!auswahl[i])
            continue;
        QCPGraph *g = plot.addGraph();
        // One pixel wide: wider pens make Qt stroke every vertex of a long,
        // noisy line (a day of samples took seconds instead of 0.1 s).
        QPen stift(ui::StripChart::farbe(s % 4), 1);
        // Because of s % 4, an input and the output of the same channel share a colour, and the
        // dash tells them apart.
        if (s >= 4)
            stift.setStyle(Qt::DashLine);
        g->setPen(stift);
        g->setName(QString::fromStdString(LogSpaltenTitel(log, s)));
        g->setAdaptiveSampling(true);
        if (punkte)
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
        QVector<double> x, y;
        // Each run adds one extra point for the gap, hence the run count in the reserve.
        x.reserve(static_cast<int>(log.probenAnzahl() + log.laeufe.size()));
        y.reserve(x.capacity());
        for (const LogLauf &l : log.laeufe) {
            // Collects the distinct units of every chosen column in every run. The Y label is set
            // only when exactly one unit remains, so "V" on both Eing1 and Ausg1 labels the axis
            // "V".
            const std::string e = SpaltenEinheit(l.spalten[i]);
            if (std::find(einheiten.begin(), einheiten.end(), e) == einheiten.end())
                einheiten.push_back(e);
            for (const LogProbe &p : l.proben) {
                const double t = static_cast<double>(p.zeit);
                x.push_back(t);
                y.push_back(p.werte[i]);
                // The time range also grows at samples whose value is NaN; only the Y range skips
                // them.
                tMin = std::min(tMin, t);
                tMax = std::max(tMax, t);
                if (!std::isnan(p.werte[i])) {
                    yMin = std::min(yMin, p.werte[i]);
                    yMax = std::max(yMax, p.werte[i]);
                }
            }
            // A gap between runs: the line does not join them.
            x.push_back(static_cast<double>(l.proben.back().zeit) + 0.5);
            y.push_back(nan);
        }
        g->setData(x, y);
    }

    // The date-time ticker reads x as seconds since 1970, which is how the parser builds p.zeit
    // from the logged date and time.
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    // The log holds the local clock as it was; shown as it stands, without
    // a time zone shifting it.
    ticker->setDateTimeSpec(Qt::UTC);
    // Samples lie on one day when tMin and tMax have the same day number floor(t / 86400). In that
    // case the ticks show only the time and the date moves into the axis label. With no graphs,
    // tMin stays infinite, so the label is "Datum und Uhrzeit".
    const bool einTag = std::isfinite(tMin) && std::floor(tMin / 86400) == std::floor(tMax / 86400);
    ticker->setDateTimeFormat(einTag ? "hh:mm:ss" : "dd.MM.yyyy\nhh:mm:ss");
    plot.xAxis->setTicker(ticker);
    plot.xAxis->setLabel(einTag && std::isfinite(tMin)
                             ? QString::fromUtf8("Uhrzeit (%1)").arg(QString::fromStdString(
                                   LogDatumText(static_cast<std::int64_t>(tMin))))
                             : QString::fromUtf8("Datum und Uhrzeit"));
    plot.yAxis->setLabel(einheiten.size() == 1 ? text(einheiten.front()) : QString());

    if (!std::isfinite(tMin)) {
        tMin = 0;
        tMax = 1;
    }
    // Widens the span evenly on both sides. A single sample at t has span 0, so the axis becomes t
    // - 5 to t + 5.
    if (const double fehlt = kLogMinSpanne - (tMax - tMin); fehlt > 0) {
        tMin -= fehlt / 2;
        tMax += fehlt / 2;
    }
    plot.xAxis->setRange(tMin, tMax);
    if (!std::isfinite(yMin)) {
        yMin = 0;
        yMax = 1;
    }
    // Adds a 5 % margin above and below. A flat line gets the larger of 1 and 5 % of its value
    // instead, so a constant 3.0 shows from 2 to 4 and a constant 100 shows from 95 to 105.
    const double rand = yMax > yMin ? 0.05 * (yMax - yMin) : std::max(1.0, std::fabs(yMax) * 0.05);
    plot.yAxis->setRange(yMin - rand, yMax + rand);

    plot.legend->setVisible(plot.graphCount() > 0);
    plot.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    plot.replot();
}

int LogGrafikSpeichern(QCustomPlot &plot, const std::string &pfad, int breite, int hoehe) {
    return ui::GrafikSchreiben(plot, pfad, breite, hoehe) ? 0 : kFehlerLogBild;
}

} // namespace direct
