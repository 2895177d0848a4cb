// The editor windows as a user meets them, offscreen: how long zooming (by
// the menus and by a wheel notch), scrolling, one mouse move of a view drag
// and one mouse move of a drag in a graph mode take with the smallest data (one
// point per curve) against the largest the box can hold (a full 32 767-byte
// curve image decoded into curves; a characteristic of 807 points). Each
// figure includes the replot and the paint of both graphs. The sets take
// turns: every round loads each set and times each action once (after one
// untimed run of it), so that a neighbour's load on a shared machine falls
// on all sets alike; the figures are the medians over the rounds. Prints a
// table and the largest/smallest ratio per action; never fails.
//
//   QT_QPA_PLATFORM=offscreen ./bench_editor_drawing [rounds] [kurven|kennlinie]
//   VRX2_BENCH_SAETZE=0,2 measures only those curve sets (0 smallest, 1
//   sawtooth, 2 jumps), for a profiler.

// The model first: its headers use "slots" as a name, which Qt defines.
#include "characteristic/kennlinie.h"
#include "curves/kurven_image.h"
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "characteristic/kennl_window.h"
#include "config/konfig.h"
#include "curves/kurven_window.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

int gRunden = 15;

// CPU time of this thread in ms: on a machine shared with builds the wall
// clock says more about the neighbours than about the drawing.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Zeit {
    double cpu = 0.0;  // ms of the user-interface thread
    double wand = 0.0; // ms on the wall clock
};

// One action: its times per set, one per round.
struct Zeile {
    std::string aktion;
    std::vector<std::vector<Zeit>> proSatz;
    int ohneWirkung = 0; // timed runs that did not change the view

    void eintragen(std::size_t satz, Zeit z) {
        if (proSatz.size() <= satz)
            proSatz.resize(satz + 1);
        proSatz[satz].push_back(z);
    }
};

std::vector<Zeile> zeilenFuer(std::initializer_list<const char *> namen) {
    std::vector<Zeile> z;
    for (const char *n : namen)
        z.push_back({n, {}, 0});
    return z;
}

// One timed run of `aktion` after an untimed one; `vorbereiten` runs
// untimed before each.
Zeit messen(const std::function<void()> &vorbereiten, const std::function<void()> &aktion,
            const std::vector<QCustomPlot *> &plots) {
    Zeit z;
    for (int lauf = 0; lauf < 2; ++lauf) {
        vorbereiten();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        const double c0 = cpuMs();
        aktion();
        // What the user waits for: the new picture on the screen.
        for (QCustomPlot *p : plots)
            p->repaint();
        z = {cpuMs() - c0, static_cast<double>(t.nsecsElapsed()) / 1.0e6};
    }
    return z;
}

// ---- Wheel and view drag, as the window system sends them -------------------------

void mausEreignis(QCustomPlot *g, QEvent::Type typ, QPointF bei, Qt::MouseButton knopf, Qt::MouseButtons gehalten) {
    QMouseEvent ev(typ, bei, g->mapToGlobal(bei), knopf, gehalten, Qt::NoModifier);
    QApplication::sendEvent(g, &ev);
}

// "Rad-Zoom": one notch away from the user over the middle of the main
// graph, the whole data shown before. "Ziehen: Ansicht": one 10-pixel move
// of a middle-button drag, two thirds of the data shown. A timed run that
// did not change the graph's key range is counted: the figure would mean
// nothing.
void ansichtMessen(QCustomPlot *g, const std::vector<QCustomPlot *> &plots, const std::function<void()> &ganz,
                   const std::function<void()> &zweiDrittel, std::size_t satz, Zeile &rad, Zeile &ziehen) {
    auto pruefen = [g](Zeile &zeile, const std::function<void()> &aktion) {
        return [g, &zeile, aktion] {
            const QCPRange vorher = g->xAxis->range();
            aktion();
            zeile.ohneWirkung += g->xAxis->range() == vorher;
        };
    };
    rad.eintragen(satz, messen(ganz, pruefen(rad, [g] {
                                   const QPointF mitte = g->axisRect()->rect().center();
                                   QWheelEvent ev(mitte, g->mapToGlobal(mitte), QPoint(), QPoint(0, 120),
                                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                                   QApplication::sendEvent(g, &ev);
                               }),
                               plots));
    const QPointF mitte = g->axisRect()->rect().center();
    bool gedrueckt = false;
    auto loslassen = [&] {
        if (gedrueckt)
            mausEreignis(g, QEvent::MouseButtonRelease, mitte, Qt::MiddleButton, Qt::NoButton);
        gedrueckt = false;
    };
    ziehen.eintragen(satz, messen(
                               [&] {
                                   loslassen();
                                   zweiDrittel();
                                   mausEreignis(g, QEvent::MouseButtonPress, mitte, Qt::MiddleButton,
                                                Qt::MiddleButton);
                                   gedrueckt = true;
                               },
                               pruefen(ziehen, [&] {
                                   mausEreignis(g, QEvent::MouseMove, mitte - QPointF(10, 0), Qt::NoButton,
                                                Qt::MiddleButton);
                               }),
                               plots));
    loslassen();
}

// ---- Curve editor ------------------------------------------------------------

enum class Kurvenart { Kleinste, Saegezahn, Spruenge };

const char *name(Kurvenart a) {
    switch (a) {
    case Kurvenart::Kleinste:
        return "kleinste (4 Punkte)";
    case Kurvenart::Saegezahn:
        return "groesste, Saegezahn";
    case Kurvenart::Spruenge:
        return "groesste, Spruenge";
    }
    return "";
}

// Curve 1: one record, then a run of 16 356 unit segments (5 + 2 x 16 355
// bytes); curves 2..4 one point each: an image of exactly 32 767 bytes,
// decoded as "von VRX-2 lesen" would.
bool satzLaden(Kurvenart art) {
    curves::Kurvensatz quelle;
    if (art != Kurvenart::Kleinste) {
        curves::Punkte &p = quelle.kurven[0].punkte;
        p.clear();
        p.push_back({0, 2, 1});
        for (int i = 0; i < 16356; ++i) {
            // Jumps: every segment crosses a good part of the height.
            const int y = art == Kurvenart::Saegezahn ? i % 4096 : (i * 2654435761u >> 7) % 4096;
            p.push_back({y, 1, 1});
        }
    }
    std::vector<std::uint8_t> bild;
    if (!curves::KurvenBildBauen(quelle, bild))
        return false;
    if (art != Kurvenart::Kleinste && bild.size() != 32767) {
        std::fprintf(stderr, "set gives %zu bytes, not a full image\n", bild.size());
        return false;
    }
    return curves::KurvenBildAnwenden(bild, curves::gKurvensatz) == 0;
}

const std::initializer_list<const char *> kAktionen{
    "Zoom Gesammtkurve",         "Zoom +",           "Zoom -",   "Rollen",         "Ziehen: Punkt zeichnen",
    "Ziehen: Punkt verschieben", "Ziehen: Markieren", "Rad-Zoom", "Ziehen: Ansicht"};

// One round of set `art` (column `satz` of the table): loads it and times
// each action once.
void kurvenRunde(curves::KurvenWindow &w, Kurvenart art, std::size_t satz, std::vector<Zeile> &zeilen,
                 bool bilder) {
    using curves::Grafikmodus;
    curves::Kurvensatz &ks = curves::gKurvensatz;
    std::vector<QCustomPlot *> plots{w.grafik(), w.uebersicht()};
    {
        if (!satzLaden(art))
            std::exit(1);
        w.setModus(Grafikmodus::Markieren);
        w.zoomGesamt();
        const double dauer = curves::Kurvendauer(ks.kurve());
        auto sicht = [&](double a, double e) {
            ks.sichtStart = a;
            ks.sichtEnde = e;
        };
        auto ganz = [&] { sicht(0.0, dauer - 1.0); };
        std::size_t z = 0;
        zeilen[z++].eintragen(satz, messen([&] { sicht(0, 200); }, [&] { w.zoomGesamt(); }, plots));
        zeilen[z++].eintragen(satz, messen(ganz, [&] { w.zoomPlus(); }, plots));
        zeilen[z++].eintragen(satz, messen([&] { curves::Sicht s = curves::ZoomPlus({0, dauer - 1}); sicht(s.start, s.ende); },
                                        [&] { w.zoomMinus(); }, plots));
        // Two thirds of the curve visible, moved by a scroll-bar step.
        int position = 40;
        zeilen[z++].eintragen(satz, messen(
            [&] {
                const curves::Sicht s = curves::ZoomPlus({0, dauer - 1});
                sicht(s.start, s.ende);
                position = position == 40 ? 60 : 40;
            },
            [&] { w.rollbalkenLosgelassen(position); }, plots));

        // One mouse move of a drag over the whole curve.
        const double yMitte = 2000.0;
        auto ziehen = [&](Grafikmodus m, double x0) {
            double x = x0;
            return messen(
                [&] {
                    w.setModus(m);
                    ganz();
                    w.neuZeichnen();
                    w.grafikDruecken(x0, yMitte);
                    x = x0;
                },
                [&] {
                    x += dauer / 100.0;
                    w.grafikZiehen(x, yMitte + 100.0);
                },
                plots);
        };
        zeilen[z++].eintragen(satz, ziehen(Grafikmodus::PunktZeichnen, dauer * 0.5));
        zeilen[z++].eintragen(satz, ziehen(Grafikmodus::PunktVerschieben, dauer * 0.5));
        zeilen[z++].eintragen(satz, ziehen(Grafikmodus::Markieren, dauer * 0.2));
        // Leave the drag without committing anything, and without the mark
        // the last drag made: the view actions are timed on the curve alone.
        w.setModus(Grafikmodus::Markieren);
        curves::MarkierungAufheben(ks);
        w.neuZeichnen();
        ansichtMessen(
            w.grafik(), plots, [&] { ganz(); w.neuZeichnen(); },
            [&] {
                // At least the 200 ms a new curve shows: a drag in a view of a
                // few ms moves by less than one.
                const curves::Sicht s = curves::ZoomPlus({0, std::max(dauer - 1, 200.0)});
                sicht(s.start, s.ende);
                w.neuZeichnen();
            },
            satz, zeilen[z], zeilen[z + 1]);
        z += 2;
        // VRX2_BENCH_BILD=dir: the whole curve as drawn, to compare by eye.
        if (const QByteArray dir = qgetenv("VRX2_BENCH_BILD"); bilder && !dir.isEmpty()) {
            w.zoomGesamt();
            const QString name = QString::fromUtf8(dir) + "/kurven_" + QString::number(static_cast<int>(art));
            w.grafik()->grab().save(name + ".png");
            w.uebersicht()->grab().save(name + "_uebersicht.png");
            w.zoomPlus();
            w.uebersicht()->grab().save(name + "_uebersicht_zoom.png");
        }
    }
}

// ---- Characteristic editor -----------------------------------------------------

// One round of the characteristic of `groesse` points (column `satz`).
void kennlinieRunde(kennlinie::KennlWindow &w, int groesse, std::size_t satz, std::vector<Zeile> &zeilen,
                    bool bilder) {
    using kennlinie::Modus;
    std::vector<QCustomPlot *> plots{w.graph(), w.graphKlein()};
    {
        kennlinie::Punkte p;
        // 806 lines of 5 codes up and down across the whole height, then the
        // last point.
        for (int i = 0; i < groesse; ++i)
            p.push_back({i % 2 ? 4095 : 0, i + 1 < groesse ? 5 : 0, 0});
        w.modell().points = p;
        w.setModus(Modus::Markieren);
        w.zoomGesamt();
        std::size_t z = 0;
        zeilen[z++].eintragen(satz, messen([&] { w.setXBereich({0, 200}); }, [&] { w.zoomGesamt(); }, plots));
        zeilen[z++].eintragen(satz, messen([&] { w.setXBereich(kennlinie::kGanzerBereich); },
                                        [&] { w.zoomPlus(); }, plots));
        zeilen[z++].eintragen(satz, messen([&] { w.setXBereich(kennlinie::ZoomPlus(kennlinie::kGanzerBereich)); },
                                        [&] { w.zoomMinus(); }, plots));
        int position = 40;
        zeilen[z++].eintragen(satz, messen(
            [&] {
                w.setXBereich(kennlinie::ZoomPlus(kennlinie::kGanzerBereich));
                position = position == 40 ? 60 : 40;
            },
            [&] { w.scrollEnde(position); }, plots));
        auto ziehen = [&](Modus m, double x0) {
            double x = x0;
            return messen(
                [&] {
                    w.setModus(m);
                    w.setXBereich(kennlinie::kGanzerBereich);
                    // The move measured is the second: the first makes the candidate.
                    w.graphDruecken(x0, 2000);
                    w.graphZiehen(x0, 2000);
                    x = x0;
                },
                [&] {
                    x += 20;
                    w.graphZiehen(x, 2100);
                },
                plots);
        };
        zeilen[z++].eintragen(satz, ziehen(Modus::Zeichnen, 4000));
        zeilen[z++].eintragen(satz, ziehen(Modus::Verschieben, 2000));
        zeilen[z++].eintragen(satz, ziehen(Modus::Markieren, 1000));
        // Leaving "Markieren" takes the mark away: the view actions are
        // timed on the characteristic alone.
        w.setModus(Modus::Zeichnen);
        w.setModus(Modus::Markieren);
        ansichtMessen(
            w.graph(), plots, [&] { w.setXBereich(kennlinie::kGanzerBereich); },
            [&] { w.setXBereich(kennlinie::ZoomPlus(kennlinie::kGanzerBereich)); }, satz, zeilen[z], zeilen[z + 1]);
        z += 2;
        if (const QByteArray dir = qgetenv("VRX2_BENCH_BILD"); bilder && !dir.isEmpty()) {
            w.zoomGesamt();
            w.graph()->grab().save(QString::fromUtf8(dir) + "/kennlinie_" + QString::number(groesse) + ".png");
            w.graphKlein()->grab().save(QString::fromUtf8(dir) + "/kennlinie_klein_" + QString::number(groesse) +
                                        ".png");
        }
    }
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One cell per set: CPU ms / wall ms; the ratio of the largest set's CPU
// time to the smallest's.
void drucken(const char *titel, const std::vector<std::string> &saetze, const std::vector<Zeile> &zeilen) {
    std::printf("\n%s (CPU ms / wall ms, median of %d rounds)\n%-28s", titel, gRunden, "action");
    for (const std::string &s : saetze)
        std::printf(" %22s", s.c_str());
    std::printf(" %8s\n", "ratio");
    for (const Zeile &z : zeilen) {
        std::printf("%-28s", z.aktion.c_str());
        double kleinste = 0.0, groesste = 0.0;
        for (std::size_t i = 0; i < z.proSatz.size(); ++i) {
            std::vector<double> cpu, wand;
            for (const Zeit &t : z.proSatz[i]) {
                cpu.push_back(t.cpu);
                wand.push_back(t.wand);
            }
            const double c = median(cpu);
            std::printf(" %13.2f / %6.2f", c, median(wand));
            if (i == 0)
                kleinste = c;
            else
                groesste = std::max(groesste, c);
        }
        std::printf(" %7.1fx\n", groesste / std::max(kleinste, 1e-6));
        if (z.ohneWirkung > 0)
            std::fprintf(stderr, "%s: the view did not change in %d timed runs\n", z.aktion.c_str(), z.ohneWirkung);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1)
        gRunden = std::max(1, std::atoi(argv[1]));
    const std::string nur = argc > 2 ? argv[2] : "";
    config::KonfigStandardwerteSetzen(gKonfig);

    if (nur.empty() || nur == "kurven") {
        curves::KurvenWindow w;
        w.resize(1000, 700);
        w.show();
        if (w.init() != 0)
            return 1;
        std::vector<Kurvenart> arten{Kurvenart::Kleinste, Kurvenart::Saegezahn, Kurvenart::Spruenge};
        // VRX2_BENCH_SAETZE=0,2: only these sets (for a profiler).
        if (const QByteArray nurSaetze = qgetenv("VRX2_BENCH_SAETZE"); !nurSaetze.isEmpty()) {
            std::vector<Kurvenart> gewaehlt;
            for (const QByteArray &n : nurSaetze.split(','))
                if (const int i = n.toInt(); i >= 0 && i < static_cast<int>(arten.size()))
                    gewaehlt.push_back(arten[static_cast<std::size_t>(i)]);
            arten = gewaehlt;
        }
        std::vector<Zeile> zeilen = zeilenFuer(kAktionen);
        for (int runde = 0; runde < gRunden; ++runde)
            for (std::size_t i = 0; i < arten.size(); ++i)
                kurvenRunde(w, arten[i], i, zeilen, runde == 0);
        std::vector<std::string> namen;
        for (Kurvenart a : arten)
            namen.push_back(name(a));
        drucken("Kurvengenerator", namen, zeilen);
    }
    if (nur.empty() || nur == "kennlinie") {
        kennlinie::KennlWindow w;
        w.resize(1000, 700);
        w.show();
        if (w.init() != 0)
            return 1;
        std::vector<Zeile> zeilen = zeilenFuer(kAktionen);
        for (int runde = 0; runde < gRunden; ++runde)
            for (std::size_t i = 0; i < 2; ++i)
                kennlinieRunde(w, i == 0 ? 1 : 807, i, zeilen, runde == 0);
        drucken("Kennlinienregler", {"1 Punkt", "807 Punkte"}, zeilen);
    }
    return 0;
}
