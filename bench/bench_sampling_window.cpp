// The direct I/O window sampling at the 0.2 s floor, offscreen, against
// vrx2-sim in a process of its own at 9600 baud: the CPU time of this whole
// program (window, chart, link) next to the simulator's for the same frames.
// Prints figures; never fails.
//
//     bench_sampling_window [SECONDS]

#include "sim_process.h"

#include "connection/verbindung.h"
#include "device/port_registry.h"
#include "direct/direkt_window.h"
#include "ui/number_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cpu_zeit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const double sekunden = argc > 1 ? std::max(2.0, std::atof(argv[1])) : 20.0;

    simtest::SimProcess sim({"--baud", "9600", "--input", "1=sine:3", "--input", "2=ramp:7"});
    if (!sim.ok()) {
        std::printf("simulator failed: %s\n", sim.error().c_str());
        return 0;
    }
    device::registry::setDevicePath(1, sim.path());
    connection::setPortWahl(1);
    connection::PortSelect();
    if (OffenerComPort() != 1) {
        std::printf("COM1 did not open on %s\n", sim.path().c_str());
        return 0;
    }

    direct::DirektWindow fenster;
    fenster.resize(900, 720);
    fenster.show();
    if (DirektpanelInit() != 0) {
        std::printf("window initialisation failed\n");
        return 0;
    }
    fenster.findChild<ui::Zahlenfeld *>("ABTASTZEIT")->setValue(0.2);
    QTest::mouseClick(fenster.findChild<QPushButton *>("ABFRAGEN"), Qt::LeftButton);
    if (!fenster.abfrageLaeuft()) {
        std::printf("sampling did not start\n");
        return 0;
    }
    // Let the first ticks settle the window, then measure.
    QTest::qWait(1000);
    const double own0 = benchzeit::ownCpuSeconds(), sim0 = benchzeit::childCpuSeconds(sim.pid());
    QElapsedTimer uhr;
    uhr.start();
    QTest::qWait(static_cast<int>(sekunden * 1000));
    const double wall = uhr.elapsed() / 1000.0;
    const double own = benchzeit::ownCpuSeconds() - own0, simCpu = benchzeit::childCpuSeconds(sim.pid()) - sim0;
    const bool lief = fenster.abfrageLaeuft();
    QTest::mouseClick(fenster.findChild<QPushButton *>("ABFRAGEN"), Qt::LeftButton);
    connection::zuruecksetzen();

    std::printf("direct I/O window sampling every 0.2 s at 9600 baud for %.1f s%s\n", wall,
                lief ? "" : " (sampling stopped on an error)");
    std::printf("  program CPU         %8.3f s   (%.2f %% of a core)\n", own, 100.0 * own / wall);
    std::printf("  simulator CPU       %8.3f s   (%.2f %% of a core)\n", simCpu, 100.0 * simCpu / wall);
    std::printf("  program / simulator %8.2f     (goal: at most 2)\n", simCpu > 0.0 ? own / simCpu : 0.0);
    return 0;
}
