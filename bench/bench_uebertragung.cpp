// A full curve write (32 767-byte image) at 9600 baud as the program does it:
// the real progress dialog (offscreen unless a platform is named), the status
// poll ticking every 0.5 s or switched off, the box in its own process
// (vrx2-sim --baud 9600) so that the CPU figures are the program's alone.
// Prints, per run: wall time, the longest stretch in which the event loop
// handled nothing, the longest stretch without a new percentage, CPU time
// of the program against the wall time. Figures only; never fails.
//
//     bench_uebertragung [IMAGE_BYTES]     (default: the full 32 767)

#include "base/services.h"
#include "connection/verbindung.h"
#include "curves/kurven_image.h"
#include "curves/kurven_transfer.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

double prozessCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// The real dialog; records when the percentage changes.
class Dialoge : public ui::QtDialogs {
  public:
    QElapsedTimer uhr;
    qint64 letzterSchritt = 0;
    qint64 laengsteOhneSchritt = 0;
    int letzterWert = -1;
    void progressOpen(const std::string &t, const std::string &x) override {
        letzterSchritt = uhr.elapsed();
        letzterWert = -1;
        ui::QtDialogs::progressOpen(t, x);
    }
    void progressUpdate(int percent) override {
        if (percent != letzterWert) {
            const qint64 jetzt = uhr.elapsed();
            laengsteOhneSchritt = std::max(laengsteOhneSchritt, jetzt - letzterSchritt);
            letzterSchritt = jetzt;
            letzterWert = percent;
        }
        ui::QtDialogs::progressUpdate(percent);
    }
};

// Curve 1 of point records (5 bytes each, length 2: no runs) until the image
// has the wanted size; the other curves keep their one point.
curves::Kurvensatz kurvenFuer(int bildBytes) {
    curves::Kurvensatz ks;
    const int punkte = std::max(1, (bildBytes - 32 - 15) / 5);
    ks.kurven[0].punkte.clear();
    for (int i = 0; i < punkte; ++i)
        ks.kurven[0].punkte.push_back({(i * 37) % 4096, 2, 1});
    return ks;
}

struct Ergebnis {
    int code = 0;
    double wand = 0, cpu = 0;
    qint64 laengsteBlockade = 0, laengsteOhneSchritt = 0;
};

Ergebnis schreiben(const curves::Kurvensatz &ks, Dialoge &dialoge, bool abfrage) {
    QTimer poll;
    poll.setInterval(500);
    QObject::connect(&poll, &QTimer::timeout, [] { connection::Statustimer(); });
    if (abfrage)
        poll.start();
    // A tick every millisecond while the loop runs: the gaps between ticks
    // are the times the loop was blocked.
    QElapsedTimer uhr;
    uhr.start();
    qint64 letzter = 0, laengste = 0;
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.elapsed();
        laengste = std::max(laengste, jetzt - letzter);
        letzter = jetzt;
    });
    takt.start();
    dialoge.laengsteOhneSchritt = 0;
    const double cpu0 = prozessCpu();
    QElapsedTimer wand;
    wand.start();
    letzter = uhr.elapsed();
    Ergebnis e;
    e.code = curves::KurvenSenden(ks, 1, '1');
    e.wand = wand.nsecsElapsed() / 1e9;
    e.cpu = prozessCpu() - cpu0;
    e.laengsteBlockade = std::max(laengste, uhr.elapsed() - letzter);
    e.laengsteOhneSchritt = dialoge.laengsteOhneSchritt;
    return e;
}

} // namespace

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int bytes = argc > 1 ? std::clamp(std::atoi(argv[1]), 64, 32767) : 32767;

    QProcess sim;
    sim.start(VRX2_SIM_PROGRAMM, {"--baud", "9600"});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::printf("vrx2-sim did not start\n");
        return 0;
    }
    const QByteArray pfad = sim.readLine().trimmed();
    device::registry::setDevicePath(1, pfad.toStdString());
    connection::setPortWahl(1);
    if (const int r = connection::ComPortOeffnen(); r != 0) {
        std::printf("open %s failed: %d\n", pfad.constData(), r);
        return 0;
    }

    Dialoge dialoge;
    dialoge.uhr.start();
    ui::setDialogs(&dialoge);
    // As the program is when a user starts a transfer: its windows have put
    // text on the screen (the fonts are loaded) and the port has been open
    // for a while (the first exchange after opening waits until the line
    // has been quiet for a longest frame and 50 ms, some 200 ms at 9600
    // baud). Without this, both would count as the first run's block.
    dialoge.progressOpen("", "");
    QApplication::processEvents();
    dialoge.progressClose();
    connection::Statustimer();
    const curves::Kurvensatz ks = kurvenFuer(bytes);
    std::vector<std::uint8_t> bild;
    curves::KurvenBildBauen(ks, bild);
    std::printf("full curve write, %zu-byte image, 9600 baud, box in its own process\n", bild.size());
    std::printf("%-12s %8s %10s %16s %16s %8s %6s\n", "status poll", "wall s", "CPU s", "longest block ms",
                "longest no-% ms", "CPU %", "code");
    double wand[2] = {0, 0};
    for (bool abfrage : {true, false}) {
        const Ergebnis e = schreiben(ks, dialoge, abfrage);
        wand[abfrage ? 0 : 1] = e.wand;
        std::printf("%-12s %8.2f %10.3f %16lld %16lld %8.2f %6d\n", abfrage ? "on" : "off", e.wand, e.cpu,
                    static_cast<long long>(e.laengsteBlockade), static_cast<long long>(e.laengsteOhneSchritt),
                    100.0 * e.cpu / e.wand, e.code);
    }
    std::printf("poll on vs off: %+.2f %% wall time\n", 100.0 * (wand[0] - wand[1]) / wand[1]);
    std::printf("goals: block < 100 ms, CPU < 2 %% of wall time, poll within 1 %%\n");
    ui::setDialogs(nullptr);
    connection::zuruecksetzen();
    sim.terminate();
    sim.waitForFinished(2000);
    return 0;
}
