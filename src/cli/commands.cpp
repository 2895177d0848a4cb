/*
 * Keeps a list of commands filled as each namespace-scope Command is constructed, for main to
 * search by name, plus what handlers share: an RAII port holder, the error printers and the number
 * and hex parsers.
 */
#include "cli/commands.h"

#include "device/errors.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

// A function-local static is built on first use, so Commands in other source files can register
// during static initialisation in any order.
std::vector<const Command *> &registry() {
    static std::vector<const Command *> commands;
    return commands;
}

} // namespace

Command::Command(const char *name_, const char *usage_, Handler handler_, AppFactory app_)
    : name(name_), usage(usage_), handler(handler_), app(app_) {
    // Only the address is kept, so a command must live as long as the program; of two equal names,
    // find returns the first registered.
    registry().push_back(this);
}

const std::vector<const Command *> &Command::all() { return registry(); }

const Command *Command::find(std::string_view n) {
    for (const Command *c : registry())
        if (n == c->name) return c;
    return nullptr;
}

OpenPort::OpenPort(const Options &options) : port_(options.com) {
    if (!options.portPath.empty()) device::registry::setDevicePath(port_, options.portPath);
    code_ = QELVRX2_Open(port_, 9600);
    // A failed open leaves open_ false so the destructor closes nothing; a later time-out error
    // lands in code_ with the port still open.
    if (code_ != 0) return;
    open_ = true;
    code_ = QELVRX2_Timeout(port_, options.timeout);
}

OpenPort::~OpenPort() {
    if (open_) QELVRX2_Close(port_);
}

int fehler(int code) {
    std::fprintf(stderr, "Fehler #%d: %s\n", code < 0 ? -code : code, QEL_Fehlertext(code).c_str());
    return kExitFehler;
}

int refuse(const std::string &message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFehler;
}

int usageError(const std::string &usage) {
    std::fprintf(stderr, "usage: vrx2ctl [--port PATH | --com N] [--address A] [--timeout S] %s\n", usage.c_str());
    return kExitUsage;
}

std::optional<long long> parseNumber(std::string_view text) {
    int base = 10;
    // A bare "0x" is too short to count as a prefix and then fails the decimal parse; "0x1F" gives
    // 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars takes a leading minus for signed types, so signs are refused here; overflow fails
    // through ec.
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> parseDouble(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    std::string s(text);
    char *end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::string hexString(const std::uint8_t *data, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 0x0F];
    }
    return s;
}

std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int hi = Hexchar2Int(text[2 * i]), lo = Hexchar2Int(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return bytes;
}

} // namespace cli
