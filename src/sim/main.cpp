// vrx2-sim: simulated VRX-2 boxes on a pseudo-terminal. Prints the terminal's
// path as the first line and serves until SIGTERM or SIGINT.

#include "sim/simulator.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

const char kUsage[] =
    "usage: vrx2-sim [--address A]... [--foreign A]... [--baud N] [--fault KIND[:after=K][:ms=N]]\n"
    "                [--wire OUT:IN]... [--input N=sine:SECONDS|N=ramp:SECONDS]...\n"
    "  A: 1..9 or a..f (default: one VRX-2 at 1)\n"
    "  KIND: nak, can, silent, garble, wrong-address, bad-checksum, cut, late\n"
    "  late: the answer to frame K+1 alone comes N ms late (default 600)\n";

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto &a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::string error;
    auto options = sim::parseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "vrx2-sim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    // Block the signals before the server thread exists so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::Simulator simulator(*options);
    std::string path = simulator.start();
    if (path.empty()) {
        std::fprintf(stderr, "vrx2-sim: %s\n", simulator.error().c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    simulator.stop();
    return 0;
}
