/*
 * Simulates the serial line with its boxes. FrameReader cuts incoming bytes into "#...CR"
 * requests; Line::handle advances playback on every VRX-2 to time t and then routes the request by
 * its address character to one VRX-2, to a foreign box, or, for '&', to every VRX-2 without reply.
 * answer builds the reply from the request body, and applyFault and cutLine inject the configured
 * fault using the counters framesAnswered_ and bytesSent_ across calls. parseOptions and
 * parseFault turn command-line arguments into the Options a Line is built from.
 */
#include "sim/line.h"

#include "sim/playback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace sim {

namespace {

// Longest request the box takes: a 64-byte memory write is 147 bytes; the
// buffer is a little larger so that a slightly longer frame is still NAKed
// rather than silently split.
constexpr std::size_t kMaxFrame = 200;

// '0' and uppercase letters are not addresses.
bool isAddress(char c) { return (c >= '1' && c <= '9') || (c >= 'a' && c <= 'f'); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly `digits` hex digits at `pos`, or -1.
long hexField(std::string_view s, std::size_t pos, int digits) {
    // A field running past the end gives -1, like a bad digit, so short bodies fail the same
    // checks; both letter cases are accepted.
    if (pos + digits > s.size()) return -1;
    long v = 0;
    for (int i = 0; i < digits; ++i) {
        int d = hexValue(s[pos + i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

std::string hex(unsigned value, int digits) {
    char buf[16];
    // hex(0x3A, 4) gives "003A", in uppercase.
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

// A decimal number as the driver formats it ("2.500", "10", "0.5").
std::optional<double> parseDecimal(std::string_view s) {
    // Only digits and at most one point are accepted, with no sign, so "V1W-1" is NAKed; more than
    // 20 characters is rejected.
    if (s.empty() || s.size() > 20) return std::nullopt;
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // "2.500" gives 2.5.
    return std::strtod(std::string(s).c_str(), nullptr);
}

// frame('1', "IDR") gives "#1IDR" followed by CR.
std::string frame(char address, std::string_view body) {
    std::string f;
    f += '#';
    f += address;
    f += body;
    f += CR;
    return f;
}

} // namespace

int countFromScale(double value) {
    // Maps 0..10 linearly onto 0..kFullScaleCount with rounding; values outside are clamped to the
    // ends.
    return std::clamp(static_cast<int>(std::lround(value / 10.0 * kFullScaleCount)), 0, kFullScaleCount);
}

double scaleFromCount(int count) { return count * 10.0 / kFullScaleCount; }

// The same sum as the curve and slot checksums: start at 1, wrap at 16 bits.
std::uint16_t blockChecksum(const std::uint8_t *data, int count) {
    unsigned sum = 1;
    for (int i = 0; i < count; ++i) sum += data[i];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::optional<std::string> FrameReader::feed(char byte) {
    if (byte == '#') {
        // A new "#" always starts a frame: a request broken off by a time-out
        // must not swallow the next one.
        current_.assign(1, '#');
        inFrame_ = true;
        return std::nullopt;
    }
    // Bytes between frames are dropped.
    if (!inFrame_) return std::nullopt;
    current_ += byte;
    if (byte == CR) {
        inFrame_ = false;
        // The frame is returned with its '#' and CR, as handle requires.
        return std::move(current_);
    }
    // An overlong frame is discarded without reply, and later bytes are ignored until the next
    // '#'.
    if (current_.size() > kMaxFrame) {
        inFrame_ = false;
        current_.clear();
    }
    return std::nullopt;
}

Line::Line(const Options &options) : options_(options) {
    // VRX-2 boxes come first, then foreign ones; parseOptions rejects duplicate addresses, so
    // box() finds at most one match.
    std::vector<char> addresses = options.addresses;
    // Without --address there is one VRX-2 at "1", unless a foreign box sits there.
    if (addresses.empty() && std::find(options.foreign.begin(), options.foreign.end(), '1') == options.foreign.end())
        addresses.push_back('1');
    for (char a : addresses) {
        Box b;
        b.address = a;
        boxes_.push_back(std::move(b));
    }
    for (char a : options.foreign) {
        Box b;
        b.address = a;
        b.foreign = true;
        boxes_.push_back(std::move(b));
    }
}

Box *Line::box(char address) {
    for (Box &b : boxes_)
        if (b.address == address) return &b;
    return nullptr;
}

double Line::inputValue(const Box &box, int n, double t) const {
    // n is 1..4; at() throws for anything else.
    const InputSource &src = options_.inputs.at(n - 1);
    double v = 0.0;
    switch (src.kind) {
    case InputSource::Output:
        // A wire from one of this box's own outputs, read back through the scale conversion.
        v = scaleFromCount(box.outputs.at(src.output - 1));
        break;
    case InputSource::Sine:
        // t and period are in seconds; the sine swings between 0 and 10 around 5.
        v = 5.0 + 5.0 * std::sin(2.0 * std::numbers::pi * t / src.period);
        break;
    case InputSource::Ramp:
        // Rises from 0 toward 10 and restarts every period.
        v = 10.0 * std::fmod(t, src.period) / src.period;
        break;
    case InputSource::Open:
        v = 0.0;
        break;
    }
    // The box's converter has 12 bits.
    return scaleFromCount(countFromScale(v));
}

void Line::advance(double t) {
    // Foreign boxes have no playback.
    for (Box &b : boxes_)
        if (!b.foreign) playback::advance(b, t, [&](int n, double at) { return inputValue(b, n, at); });
}

bool Line::anyRunning() const {
    return std::any_of(boxes_.begin(), boxes_.end(), [](const Box &b) { return b.running != Box::Running::Nothing; });
}

// Ticks are also needed while a VRX-2 has the start-by-input mode bit set, so it can notice its
// input even when nothing plays.
bool Line::needsTicks() const {
    return anyRunning() || std::any_of(boxes_.begin(), boxes_.end(), [](const Box &b) {
               return !b.foreign && (b.mode & kModeStartEingang);
           });
}

std::string Line::handle(std::string_view request, double t) {
    // A malformed request gets no reply at all.
    if (request.size() < 3 || request.front() != '#' || request.back() != CR) return {};
    char address = request[1];
    std::string_view body = request.substr(2, request.size() - 3);
    // Reset on every request, so a Late delay applies to one reply only.
    replyDelay_ = 0.0;
    // Playback is advanced before answering, so reads see the state at time t.
    advance(t);

    if (address == '&') {
        // Collective writes: every VRX-2 on the line carries them out, none answers.
        for (Box &b : boxes_)
            if (!b.foreign) answer(b, body, t, true);
        return {};
    }
    Box *b = box(address);
    // An unknown address stays silent, as if no box were there.
    if (!b) return {};
    if (b->foreign) {
        // A foreign box answers only IDR, with its own identification, and NAKs everything else;
        // only the Cut fault applies to it.
        if (body == "IDR") return cutLine(std::string(1, ACK) + frame(address, kForeignIdentification));
        return cutLine(std::string(1, NAK));
    }
    return answer(*b, body, t, false);
}

std::string Line::cutLine(std::string reply) {
    if (options_.fault.kind == FaultKind::Cut) {
        // With Cut after=10, a 6-byte reply goes out whole, the next 8-byte reply is cut to 4, and
        // every later reply is empty.
        long room = std::max(0L, options_.fault.after - bytesSent_);
        if (static_cast<long>(reply.size()) > room) reply.resize(room);
    }
    bytesSent_ += static_cast<long>(reply.size());
    return reply;
}

std::string Line::applyFault(std::string reply, bool reading, bool memoryRead) {
    const Fault &f = options_.fault;
    // Cut is applied later by cutLine.
    if (f.kind == FaultKind::None || f.kind == FaultKind::Cut) return reply;
    if (f.kind == FaultKind::Late) {
        // Only the reply with 0-based index after is delayed: after=2 delays the third reply.
        if (framesAnswered_++ == f.after) replyDelay_ = f.delayMs / 1000.0;
        return reply;
    }
    // The first `after` replies pass unchanged; every reply from then on is faulted.
    if (framesAnswered_++ < f.after) return reply;
    switch (f.kind) {
    case FaultKind::Nak:
        return std::string(1, NAK);
    case FaultKind::Can:
        return std::string(1, CAN);
    case FaultKind::Silent:
        return {};
    case FaultKind::Garble:
        // A disturbed line: the reply frame's "#" (or a write's acknowledgement) arrives changed.
        if (reading && reply.size() > 1) reply[1] = '*';
        else if (!reply.empty()) reply[0] = '?';
        return reply;
    case FaultKind::WrongAddress:
        // reply[2] is the address: '9' becomes '1', any other character is incremented, e.g. '1'
        // to '2'.
        if (reading && reply.size() > 2) reply[2] = reply[2] == '9' ? '1' : static_cast<char>(reply[2] + 1);
        return reply;
    case FaultKind::BadChecksum:
        // The 4 characters before the CR are the block checksum; it is raised by 1, modulo
        // 0x10000.
        if (memoryRead && reply.size() >= 6 && reply[1] == '#') {
            std::size_t pos = reply.size() - 5;
            long sum = hexField(reply, pos, 4);
            reply.replace(pos, 4, hex(static_cast<unsigned>((sum + 1) & 0xFFFF), 4));
        }
        return reply;
    default:
        return reply;
    }
}

std::string Line::answer(Box &b, std::string_view body, double t, bool collective) {
    const std::string nak(1, NAK), ack(1, ACK);
    bool reading = false, memoryRead = false;
    // Anything not recognised below is NAKed.
    std::string reply = nak;

    auto readingReply = [&](std::string_view data) {
        reading = true;
        reply = ack + frame(b.address, data);
    };

    if (body == "IDR") {
        // A collective request never reads.
        if (!collective) readingReply(kIdentification);
    } else if (body == "DF1" || body == "DF2") {
        // DF1 starts playback and DF2 stops it; both are always acknowledged.
        if (body == "DF1") playback::start(b, t);
        else playback::stop(b);
        reply = ack;
    } else if (body.size() >= 3 && body[0] == 'V' && body[1] >= '1' && body[1] <= '4') {
        int n = body[1] - '0';
        if (body.size() == 3 && body[2] == 'R') {
            if (!collective) {
                char buf[32];
                // For V2R at 2.5 the reply data is "V2R2.500".
                std::snprintf(buf, sizeof buf, "V%cR%.3f", body[1], inputValue(b, n, t));
                readingReply(buf);
            }
        } else if (body[2] == 'W') {
            // A value above 10 leaves the reply as NAK; no sign is accepted, so the value cannot
            // be below 0.
            auto v = parseDecimal(body.substr(3));
            if (v && *v <= 10.0) {
                b.outputs[n - 1] = countFromScale(*v);
                reply = ack;
            }
        }
    } else if (body.size() == 3 && body[0] == 'S' && (body[1] == '1' || body[1] == '2') && body[2] == 'R') {
        // For example "S1R$0F": the register as two hex digits.
        if (!collective) readingReply(std::string(body) + "$" + hex(body[1] == '1' ? b.status1 : b.status2, 2));
    } else if (body == "M1R") {
        if (!collective) readingReply("M1R$" + hex(b.mode, 2));
    } else if (body.size() == 5 && (body.substr(0, 3) == "M1S" || body.substr(0, 3) == "M1C")) {
        // M1S sets the mask's bits and M1C clears them: "M1S04" sets bit 2.
        long mask = hexField(body, 3, 2);
        if (mask >= 0) {
            if (body[2] == 'S') b.mode |= static_cast<std::uint8_t>(mask);
            else b.mode &= static_cast<std::uint8_t>(~mask);
            reply = ack;
        }
    } else if (body.size() >= 12 && (body.substr(0, 3) == "BDR" || body.substr(0, 3) == "BDW")) {
        bool write = body[2] == 'W';
        // Body layout: "BDR" or "BDW", the memory type digit at 3, a 4-digit hex start at 4..7 and
        // a 4-digit count at 8..11; start + count must fit in memory.
        long start = hexField(body, 4, 4), count = hexField(body, 8, 4);
        bool headerOk = body[3] == '0' + kMemoryType && start >= 0 && count >= 0 && start + count <= kMemorySize;
        // A read must be exactly 12 characters; the reply repeats the header, then two hex digits
        // per byte and a 4-digit checksum, so 2 bytes give 20 characters.
        if (!write && headerOk && body.size() == 12 && !collective) {
            std::string data(body.substr(0, 12));
            for (long i = 0; i < count; ++i) data += hex(b.memory[start + i], 2);
            data += hex(blockChecksum(b.memory.data() + start, static_cast<int>(count)), 4);
            readingReply(data);
            memoryRead = true;
        } else if (write && headerOk && body.size() == static_cast<std::size_t>(12 + 2 * count + 4)) {
            std::vector<std::uint8_t> data(count);
            bool digitsOk = true;
            for (long i = 0; i < count && digitsOk; ++i) {
                long v = hexField(body, 12 + 2 * i, 2);
                digitsOk = v >= 0;
                data[i] = static_cast<std::uint8_t>(v);
            }
            long sum = hexField(body, 12 + 2 * count, 4);
            // A bad digit or checksum leaves the reply as NAK.
            if (digitsOk && sum == blockChecksum(data.data(), static_cast<int>(count))) {
                if (b.running != Box::Running::Nothing) {
                    // The box plays from this memory: it refuses to change it underneath.
                    reply = std::string(1, CAN);
                } else {
                    std::copy(data.begin(), data.end(), b.memory.begin() + start);
                    reply = ack;
                }
            }
        }
    }

    // Collective requests touch neither the fault counters nor the byte count.
    if (collective) return {};
    return cutLine(applyFault(std::move(reply), reading, memoryRead));
}

std::optional<Fault> parseFault(std::string_view text) {
    static const std::map<std::string, FaultKind, std::less<>> kinds = {
        {"nak", FaultKind::Nak},       {"can", FaultKind::Can},
        {"silent", FaultKind::Silent}, {"garble", FaultKind::Garble},
        {"wrong-address", FaultKind::WrongAddress}, {"bad-checksum", FaultKind::BadChecksum},
        {"cut", FaultKind::Cut},       {"late", FaultKind::Late}};
    Fault f;
    std::vector<std::string_view> parts;
    // "late:after=3:ms=500" splits into "late", "after=3" and "ms=500".
    for (std::size_t from = 0;;) {
        const auto colon = text.find(':', from);
        parts.push_back(text.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
        if (colon == std::string_view::npos) break;
        from = colon + 1;
    }
    const std::string_view name = parts.front();
    // ":after=K", and for late also ":ms=N", each at most once.
    bool afterSeen = false, msSeen = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const auto eq = part.find('=');
        // A part without '=' or with an empty value rejects the whole fault.
        if (eq == std::string_view::npos || eq + 1 == part.size()) return std::nullopt;
        long k = 0;
        for (char c : part.substr(eq + 1)) {
            // The check before each digit keeps k at most 1000000009, which still fits an int.
            if (c < '0' || c > '9' || k > 100000000) return std::nullopt;
            k = k * 10 + (c - '0');
        }
        const std::string_view key = part.substr(0, eq);
        if (key == "after" && !afterSeen) {
            afterSeen = true;
            f.after = static_cast<int>(k);
        } else if (key == "ms" && !msSeen && name == "late") {
            msSeen = true;
            f.delayMs = static_cast<int>(k);
        } else {
            return std::nullopt;
        }
    }
    // The name is checked after the parts, so an unknown name fails even when its parts are valid.
    auto it = kinds.find(name);
    if (it == kinds.end()) return std::nullopt;
    f.kind = it->second;
    return f;
}

namespace {

std::optional<int> parseSmallInt(std::string_view s, int lo, int hi) {
    // At most 9 digits keeps v below 10^9 and within int.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

bool parseAddress(const std::string &s, char *out) {
    if (s.size() != 1 || !isAddress(s[0])) return false;
    *out = s[0];
    return true;
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string> &args, std::string *error) {
    Options o;
    auto fail = [&](const std::string &msg) -> std::optional<Options> {
        if (error) *error = msg;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A value-taking option as the last argument is an error instead of reading past the end.
        if (i + 1 >= args.size() &&
            (arg == "--address" || arg == "--foreign" || arg == "--baud" || arg == "--fault" || arg == "--wire" ||
             arg == "--input"))
            return fail(arg + " needs a value");
        if (arg == "--address" || arg == "--foreign") {
            char a;
            if (!parseAddress(args[++i], &a)) return fail("invalid address: " + args[i] + " (1..9, a..f)");
            // An address may appear only once across both the VRX-2 and the foreign lists.
            bool taken = std::count(o.addresses.begin(), o.addresses.end(), a) ||
                         std::count(o.foreign.begin(), o.foreign.end(), a);
            if (taken) return fail(std::string("address used twice: ") + a);
            (arg == "--address" ? o.addresses : o.foreign).push_back(a);
        } else if (arg == "--baud") {
            auto b = parseSmallInt(args[++i], 1, 10000000);
            if (!b) return fail("invalid baud rate: " + args[i]);
            o.baud = *b;
        } else if (arg == "--fault") {
            auto f = parseFault(args[++i]);
            if (!f) return fail("invalid fault: " + args[i] +
                                " (nak, can, silent, garble, wrong-address, bad-checksum, cut, late; optional :after=K,"
                                " for late also :ms=N)");
            o.fault = *f;
        } else if (arg == "--wire") {
            const std::string &w = args[++i];
            auto colon = w.find(':');
            auto out = parseSmallInt(std::string_view(w).substr(0, colon), 1, 4);
            // "2:1" feeds output 2 into input 1; without a colon in is empty and the wiring fails.
            auto in = colon == std::string::npos ? std::nullopt
                                                 : parseSmallInt(std::string_view(w).substr(colon + 1), 1, 4);
            if (!out || !in) return fail("invalid wiring: " + w + " (OUT:IN, each 1..4)");
            o.inputs[*in - 1] = {InputSource::Output, *out, 1.0};
        } else if (arg == "--input") {
            const std::string &w = args[++i];
            auto eq = w.find('=');
            auto colon = w.find(':');
            auto n = parseSmallInt(std::string_view(w).substr(0, eq), 1, 4);
            // "3=sine:2.5" gives input 3, kind "sine" and period 2.5; a colon before '=' leaves
            // the kind empty and fails.
            std::string kind = eq == std::string::npos || colon == std::string::npos || colon < eq
                                   ? std::string()
                                   : w.substr(eq + 1, colon - eq - 1);
            double period = 0.0;
            if (colon != std::string::npos) {
                char *end = nullptr;
                period = std::strtod(w.c_str() + colon + 1, &end);
                // Trailing characters after the number set the period to 0, which is then
                // rejected.
                if (end == w.c_str() + colon + 1 || *end != '\0') period = 0.0;
            }
            if (!n || (kind != "sine" && kind != "ramp") || !(period > 0.0))
                return fail("invalid input generator: " + w + " (N=sine:SECONDS or N=ramp:SECONDS)");
            // --wire and --input write the same entry, so a later option for an input replaces an
            // earlier one.
            o.inputs[*n - 1] = {kind == "sine" ? InputSource::Sine : InputSource::Ramp, 0, period};
        } else {
            return fail("unknown option: " + arg);
        }
    }
    return o;
}

} // namespace sim
