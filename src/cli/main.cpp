// vrx2ctl: the VRX-2 from the command line, for scripts and checks.
// vrx2ctl [--port PATH | --com N] [--address A] [--timeout S] COMMAND [ARGS...]

#include "cli/commands.h"

#include "device/port_registry.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

void printHelp(std::FILE *to) {
    std::fprintf(to, "usage: vrx2ctl [--port PATH | --com N] [--address A] [--timeout S] COMMAND\n"
                     "  --port PATH   serial device to open (default: com1's device)\n"
                     "  --com N       port number 1..8 (default 1); comN is the device named by\n"
                     "                the environment variable VRX2_COMn, else /dev/ttyS<N-1>\n"
                     "  --address A   box address 1..9, a..f, & for writes (default 1)\n"
                     "  --timeout S   seconds to wait for each byte (default 0.5)\n"
                     "commands:\n");
    for (const cli::Command *c : cli::Command::all()) std::fprintf(to, "  %s\n", c->usage);
}

int usage(const char *message) {
    std::fprintf(stderr, "vrx2ctl: %s\n", message);
    printHelp(stderr);
    return cli::kExitUsage;
}

} // namespace

int main(int argc, char **argv) {
    cli::Options options;
    bool havePort = false, haveCom = false;
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            return cli::kExitOk;
        }
        if (arg.rfind("--", 0) != 0) break;
        if (i + 1 >= argc) return usage((arg + " needs a value").c_str());
        std::string value = argv[++i];
        if (arg == "--port") {
            if (value.empty()) return usage("--port needs a device path");
            options.portPath = value;
            havePort = true;
        } else if (arg == "--com") {
            auto n = cli::parseNumber(value);
            if (!n || *n < device::kMinPort || *n > device::kMaxPort) return usage("--com takes 1..8");
            options.com = static_cast<int>(*n);
            haveCom = true;
        } else if (arg == "--address") {
            // The box checks the character itself (and says so with its code).
            if (value.size() != 1) return usage("--address takes one character");
            options.address = value[0];
        } else if (arg == "--timeout") {
            auto s = cli::parseDouble(value);
            if (!s || !(*s > 0.0) || *s > 3600.0) return usage("--timeout takes seconds > 0");
            options.timeout = *s;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (havePort && haveCom) return usage("--port and --com exclude each other");
    if (i >= argc) return usage("no command");

    const cli::Command *command = cli::Command::find(argv[i]);
    if (!command) return usage((std::string("unknown command ") + argv[i]).c_str());
    cli::Args args(argv + i + 1, argv + argc);
    // The serial port classes want an application object; no event loop runs.
    const std::unique_ptr<QCoreApplication> app =
        command->app ? command->app(argc, argv, args) : std::make_unique<QCoreApplication>(argc, argv);
    // QCoreApplication takes the user's locale; under a German one "%.3f"
    // would print "2,501" and "2.5" would not parse. Numbers on the command
    // line and in the output are a contract for scripts: always with a point.
    std::setlocale(LC_NUMERIC, "C");
    return command->handler(options, args);
}
