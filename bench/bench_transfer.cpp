// Transfer figures: a 32767-byte image written in 64-byte blocks to the
// simulator paced like a real line, against the time the bytes need on the
// wire. Prints figures; never fails.

#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "sim/simulator.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

// The image is 511 blocks of 64 bytes plus a last block of 63 (511 × 64 = 32 704).
constexpr int kImageSize = 32767;
constexpr int kBlock = 64;
constexpr int kPort = 1;

double cpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// User plus system CPU of the whole process, including the simulator, which runs inside this
// process.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

void run(int baud) {
    sim::Options options;
    options.baud = baud;
    sim::Simulator simulator(options);
    std::string path = simulator.start();
    if (path.empty()) {
        std::printf("%6d baud: simulator failed: %s\n", baud, simulator.error().c_str());
        return;
    }
    device::registry::setDevicePath(kPort, path);
    int rc = QELVRX2_Open(kPort, baud);
    if (rc == 0) rc = QELVRX2_Timeout(kPort, 0.5);
    if (rc != 0) {
        std::printf("%6d baud: open failed: %d\n", baud, rc);
        return;
    }

    std::vector<std::uint8_t> image(kImageSize);
    for (int i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);

    // Every character of every frame and acknowledgement at 10 bits.
    long long wireChars = 0;
    // The thread clock counts only this thread's CPU; the process figure adds everything else that
    // runs here.
    const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), proc0 = processCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    // The loop stops at the first failed write; rc keeps that code for the report below.
    for (int at = 0; at < kImageSize && rc == 0; at += kBlock) {
        int n = std::min(kBlock, kImageSize - at);
        rc = QELVRX2_SpeicherSchreiben(kPort, '1', kSpeichertyp, at, n, image.data() + at);
        // As counted here: two characters per data byte, 19 more per frame and one for the
        // acknowledgement; a full block counts 2 × 64 + 20 = 148.
        wireChars += 2 * n + 19 + 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    // Process CPU minus this thread's is taken as the simulator's share.
    const double simCpu = processCpuSeconds() - proc0 - cpu;
    QELVRX2_Close(kPort);
    simulator.stop();
    device::registry::setDevicePath(kPort, "");

    // Ten bits a character: at 9600 baud one full block of 148 characters needs 1480 / 9600 ≈
    // 0.154 s.
    const double wire = wireChars * 10.0 / baud;
    if (rc != 0) std::printf("%6d baud: transfer failed with %d\n", baud, rc);
    std::printf("%6d baud: wall %.3f s, wire %.3f s (%lld chars), ratio %.4f, program CPU %.2f %% of wall, "
                "simulator CPU %.2f %%\n",
                baud, wall, wire, wireChars, wall / wire, 100.0 * cpu / wall, 100.0 * simCpu / wall);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    std::printf("bench_transfer: %d bytes in %d-byte blocks (goal: ratio <= 1.02, CPU <= 2 %%)\n", kImageSize, kBlock);
    // Rates to measure may be given on the command line; the goal is stated for these two.
    std::vector<int> rates;
    for (int i = 1; i < argc; ++i) rates.push_back(std::atoi(argv[i]));
    if (rates.empty()) rates = {9600, 38400};
    for (int baud : rates) {
        // Arguments that atoi turns into zero or less are skipped.
        if (baud > 0) run(baud);
    }
    return 0;
}
