// Sampling figures: the direct I/O window reads four inputs per tick. This
// runs the same exchanges (QELVRX2_EingangLesen over the real port layer)
// against vrx2-sim in a process of its own, paced like a 9600-baud line, and
// prints the CPU time of this program next to the simulator's for the same
// frames. Prints figures; never fails.
//
//     bench_sampling [READS] [--tick SECONDS]
//
// Without --tick the reads follow each other at once; with it, four reads
// start every SECONDS like the sampling timer (0.2 is the window's floor).

#include "cpu_zeit.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "sim_process.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kPort = 1;

} // namespace

int main(int argc, char **argv) {
    // As in the program: the serial port lives on a thread with a Qt application.
    QCoreApplication app(argc, argv);
    int reads = 2000;
    double tick = 0.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tick") == 0 && i + 1 < argc) tick = std::atof(argv[++i]);
        else reads = std::max(4, std::atoi(argv[i]));
    }

    simtest::SimProcess sim({"--baud", "9600", "--input", "1=sine:3", "--input", "2=ramp:7"});
    if (!sim.ok()) {
        std::printf("simulator failed: %s\n", sim.error().c_str());
        return 0;
    }
    device::registry::setDevicePath(kPort, sim.path());
    int rc = QELVRX2_Open(kPort, 9600);
    if (rc == 0) rc = QELVRX2_Timeout(kPort, 0.5);
    if (rc != 0) {
        std::printf("open failed: %d\n", rc);
        return 0;
    }
    static const char *const kKanal[] = {"e1", "e2", "e3", "e4"};
    double v = 0.0;
    for (int i = 0; i < 8; ++i) QELVRX2_EingangLesen(kPort, '1', kKanal[i % 4], &v); // warm up

    const double own0 = benchzeit::ownCpuSeconds(), sim0 = benchzeit::childCpuSeconds(sim.pid());
    const auto t0 = std::chrono::steady_clock::now();
    int fehler = 0;
    for (int i = 0; i < reads; ++i) {
        if (tick > 0.0 && i % 4 == 0)
            std::this_thread::sleep_until(t0 + std::chrono::duration<double>(tick * (i / 4)));
        if (QELVRX2_EingangLesen(kPort, '1', kKanal[i % 4], &v) != 0) ++fehler;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double own = benchzeit::ownCpuSeconds() - own0, simCpu = benchzeit::childCpuSeconds(sim.pid()) - sim0;
    QELVRX2_Close(kPort);

    std::printf("input reads at 9600 baud: %d (%d failed), %s\n", reads, fehler,
                tick > 0.0 ? ("4 per tick of " + std::to_string(tick) + " s").c_str() : "back to back");
    std::printf("  wall time           %8.3f s   (%.2f ms a read)\n", wall, 1000.0 * wall / reads);
    std::printf("  program CPU         %8.3f s   (%.1f us a read, %.2f %% of a core)\n", own, 1e6 * own / reads,
                100.0 * own / wall);
    std::printf("  simulator CPU       %8.3f s   (%.1f us a read, %.2f %% of a core)\n", simCpu,
                1e6 * simCpu / reads, 100.0 * simCpu / wall);
    std::printf("  program / simulator %8.2f     (goal: at most 2)\n", simCpu > 0.0 ? own / simCpu : 0.0);
    std::printf("  at the 0.2 s sampling floor: program %.2f %%, simulator %.2f %% of a core\n",
                100.0 * 4.0 * own / reads / 0.2, 100.0 * 4.0 * simCpu / reads / 0.2);
    return 0;
}
