// The box's own commands: identification, scan, start/stop, status, mode,
// inputs, outputs, memory.

#include "cli/commands.h"

#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using cli::Args;
using cli::Options;

// Runs fn(port) on the opened port; a failure to open is the command's failure.
template <typename Fn> int withPort(const Options &o, Fn fn) {
    // The port object stays in scope while fn runs, so every driver call in fn uses the same
    // opened port; an opening failure returns before fn is called.
    cli::OpenPort port(o);
    if (port.code() != 0) return cli::fehler(port.code());
    return fn(port.port());
}

// Maps a driver result to an exit code: 0 becomes kExitOk, any other code goes through
// cli::fehler.
int done(int code) { return code == 0 ? cli::kExitOk : cli::fehler(code); }

const cli::Command kId("id", "id", [](const Options &o, const Args &args) {
    if (!args.empty()) return cli::usageError("id");
    return withPort(o, [&](int port) {
        // The zeroed 32-byte buffer is printed as a C string, and only when the read succeeded.
        char id[32] = {};
        int rc = QELVRX2_IDLesen(port, o.address, id);
        if (rc == 0) std::printf("%s\n", id);
        return done(rc);
    });
});

const cli::Command kScan("scan", "scan", [](const Options &o, const Args &args) {
    if (!args.empty()) return cli::usageError("scan");
    return withPort(o, [&](int port) {
        // Asks every address '1' to '9' on one port; an address without an answer prints "-"
        // rather than stopping the scan, so the command ends with kExitOk even when no box
        // answers.
        for (char a = '1'; a <= '9'; ++a) {
            char id[32] = {};
            if (QELVRX2_IDLesen(port, a, id) == 0) std::printf("%c %s\n", a, id);
            else std::printf("%c -\n", a);
            // Flushed after each address so a script reading the output sees each line as soon as
            // it is decided.
            std::fflush(stdout);
        }
        return cli::kExitOk;
    });
});

// name is only the usage text shown on extra arguments; command is the word handed to the driver,
// which need not match it.
int deviceFunction(const Options &o, const Args &args, const char *name, const char *command) {
    if (!args.empty()) return cli::usageError(name);
    return withPort(o, [&](int port) { return done(QELVRX2_DeviceFunction(port, o.address, command)); });
}

const cli::Command kStart("start", "start",
                          [](const Options &o, const Args &args) { return deviceFunction(o, args, "start", "start"); });
// The usage name is "stop" but the driver gets "stopp".
const cli::Command kStop("stop", "stop",
                         [](const Options &o, const Args &args) { return deviceFunction(o, args, "stop", "stopp"); });

const cli::Command kStatus("status", "status", [](const Options &o, const Args &args) {
    if (!args.empty()) return cli::usageError("status");
    return withPort(o, [&](int port) {
        int r1 = 0, r2 = 0;
        int rc = QELVRX2_StatusLesen(port, o.address, 1, &r1);
        // Register 2 is read only when register 1 succeeded; both are then printed as two-digit
        // hex on one line, e.g. "0A 01".
        if (rc == 0) rc = QELVRX2_StatusLesen(port, o.address, 2, &r2);
        if (rc == 0) std::printf("%02X %02X\n", r1, r2);
        return done(rc);
    });
});

const cli::Command kMode("mode", "mode [set MASK | clear MASK]", [](const Options &o, const Args &args) {
    const char *usage = "mode [set MASK | clear MASK]";
    if (args.empty()) {
        // Without arguments the mode register is only read and printed as two hex digits.
        return withPort(o, [&](int port) {
            int mode = 0;
            int rc = QELVRX2_ModusLesen(port, o.address, &mode);
            if (rc == 0) std::printf("%02X\n", mode);
            return done(rc);
        });
    }
    if (args.size() != 2 || (args[0] != "set" && args[0] != "clear")) return cli::usageError(usage);
    auto mask = cli::parseNumber(args[1]);
    // The register has 8 bits; a wider mask would be cut silently.
    if (!mask || *mask > 0xFF) return cli::usageError(usage);
    return withPort(o, [&](int port) {
        // "set" passes true and "clear" passes false, with the same mask in both cases.
        return done(QELVRX2_ModusSchreiben(port, o.address, args[0] == "set", static_cast<unsigned>(*mask)));
    });
});

const cli::Command kIn("in", "in N", [](const Options &o, const Args &args) {
    if (args.size() != 1) return cli::usageError("in N");
    // N is not checked here: it goes into the channel name as given, so "in 2" reads channel "e2".
    std::string channel = "e" + args[0];
    return withPort(o, [&](int port) {
        double value = 0.0;
        int rc = QELVRX2_EingangLesen(port, o.address, channel.c_str(), &value);
        if (rc == 0) std::printf("%.3f\n", value);
        return done(rc);
    });
});

const cli::Command kOut("out", "out N VALUE", [](const Options &o, const Args &args) {
    auto value = args.size() == 2 ? cli::parseDouble(args[1]) : std::nullopt;
    if (!value) return cli::usageError("out N VALUE");
    // Same scheme as "in": "out 3 1.5" writes 1.5 to channel "a3"; only VALUE must parse as a
    // number.
    std::string channel = "a" + args[0];
    return withPort(o, [&](int port) { return done(QELVRX2_AusgangSchreiben(port, o.address, channel.c_str(), *value)); });
});

// Far beyond the box's memory; only guards the allocation.
constexpr long long kMaxTransfer = 65536;

const cli::Command kMemRead("mem-read", "mem-read START COUNT", [](const Options &o, const Args &args) {
    auto start = args.size() == 2 ? cli::parseNumber(args[0]) : std::nullopt;
    auto count = args.size() == 2 ? cli::parseNumber(args[1]) : std::nullopt;
    if (!start || !count || *start > kMaxTransfer || *count > kMaxTransfer) return cli::usageError("mem-read START COUNT");
    return withPort(o, [&](int port) {
        // At least one byte is allocated so that data.data() points into the buffer even when
        // COUNT is 0.
        std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max(*count, 1LL)));
        long long doneBytes = 0;
        // A count of 0 still goes to the box's driver, which refuses it with its code.
        do {
            // Reads in pieces of at most 64 bytes at advancing addresses: START 100 with COUNT 150
            // reads 64 at 100, 64 at 164 and 22 at 228.
            int n = static_cast<int>(std::min(*count - doneBytes, 64LL));
            int rc = QELVRX2_SpeicherLesen(port, o.address, kSpeichertyp, static_cast<int>(*start + doneBytes), n,
                                           data.data() + doneBytes);
            // The first failing piece ends the command; nothing read so far is printed.
            if (rc != 0) return cli::fehler(rc);
            doneBytes += n;
        } while (doneBytes < *count);
        // Only COUNT bytes are printed, so the extra byte allocated for COUNT 0 never appears.
        std::printf("%s\n", cli::hexString(data.data(), static_cast<std::size_t>(*count)).c_str());
        return cli::kExitOk;
    });
});

const cli::Command kMemWrite("mem-write", "mem-write START HEX", [](const Options &o, const Args &args) {
    auto start = args.size() == 2 ? cli::parseNumber(args[0]) : std::nullopt;
    auto data = args.size() == 2 ? cli::parseHex(args[1]) : std::nullopt;
    if (!start || !data || *start > kMaxTransfer || data->size() > kMaxTransfer)
        return cli::usageError("mem-write START HEX");
    return withPort(o, [&](int port) {
        // Nothing to write is still one (empty) frame: the box is asked, so a
        // missing box is reported instead of a silent success.
        if (data->empty()) {
            const std::uint8_t none = 0;
            return done(QELVRX2_SpeicherSchreiben(port, o.address, kSpeichertyp, static_cast<int>(*start), 0, &none));
        }
        // A non-empty HEX string goes to the range writer as one block starting at START.
        return done(device::SpeicherSchreibenBereich(port, o.address, static_cast<int>(*start), data->data(),
                                                     static_cast<int>(data->size())));
    });
});

} // namespace
