#pragma once
// vrx2ctl's command registry and the helpers every command shares.
//
// A command lives in its own source file and registers itself with a
// namespace-scope object:
//
//     static cli::Command kId("id", "id", [](const cli::Options &o, const cli::Args &args) {
//         if (!args.empty()) return cli::usageError("id");
//         cli::OpenPort port(o);
//         if (port.code()) return cli::fehler(port.code());
//         ...
//         return cli::kExitOk;
//     });
//
// The name is the first word after the common options; the handler gets the
// words after it. Output formats are a contract: print only what the command
// documents on stdout; failures go through fehler()/refuse(), usage errors
// through usageError().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCoreApplication;

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFehler = 1;
constexpr int kExitUsage = 2;

// The common options: [--port PATH | --com N] [--address A] [--timeout S].
struct Options {
    std::string portPath; // "" unless --port was given
    int com = 1;          // port number (--com, or the number --port is bound to)
    char address = '1';
    double timeout = 0.5;
};

using Args = std::vector<std::string>;
using Handler = int (*)(const Options &options, const Args &args);
// The application object a command runs under. Commands give none and get a
// QCoreApplication; one that draws pictures gives a factory for a GUI one,
// so that only it needs a platform plugin.
using AppFactory = std::unique_ptr<QCoreApplication> (*)(int &argc, char **argv, const Args &args);

class Command {
public:
    // usage: the command's synopsis after "vrx2ctl [options]", e.g. "mem-read START COUNT".
    Command(const char *name, const char *usage, Handler handler, AppFactory app = nullptr);

    const char *name;
    const char *usage;
    Handler handler;
    AppFactory app;

    static const std::vector<const Command *> &all(); // sorted by registration
    static const Command *find(std::string_view name);
};

// The port of the common options, opened at 9600 baud with the time-out, for
// the lifetime of the object.
class OpenPort {
public:
    explicit OpenPort(const Options &options);
    ~OpenPort();
    OpenPort(const OpenPort &) = delete;
    OpenPort &operator=(const OpenPort &) = delete;

    int code() const { return code_; } // 0 or the error code of opening
    int port() const { return port_; }

private:
    int port_ = -1;
    int code_ = 0;
    bool open_ = false;
};

// "Fehler #<absolute code>: <German text>" on stderr; returns kExitFehler.
int fehler(int code);
// A refusal without a code: its message on stderr; returns kExitFehler.
int refuse(const std::string &message);
// "usage: vrx2ctl [options] <usage>" on stderr; returns kExitUsage.
int usageError(const std::string &usage);

// A non-negative integer in decimal or with 0x / 0X in hexadecimal.
std::optional<long long> parseNumber(std::string_view text);
// A decimal number (the whole text).
std::optional<double> parseDouble(std::string_view text);
// Bytes as upper-case hex without separators.
std::string hexString(const std::uint8_t *data, std::size_t count);
// The reverse; std::nullopt for an odd length or a non-hex character.
std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text);

} // namespace cli
