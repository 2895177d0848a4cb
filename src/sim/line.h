#pragma once
// The simulated boxes on one serial line and how they answer request frames.
//
// Everything here is a pure function of (state, request bytes, time): the
// pseudo-terminal server in simulator.h only moves bytes and keeps time, so
// the frame handling is tested without a terminal.

#include "sim/images.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

constexpr int kMemorySize = 32768;
constexpr int kMemoryType = 4;
constexpr int kFullScaleCount = 4095;
constexpr char kIdentification[] = "QEL-VRX2A-V1.07";
constexpr char kForeignIdentification[] = "ACME-DMM42-V3.1";

constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char CAN = 0x18;
constexpr char CR = 0x0D;

// Status register 1 and mode register bits the box itself acts on.
constexpr std::uint8_t kStatusKurven = 0x01;
constexpr std::uint8_t kStatusKennlinie = 0x02;
constexpr std::uint8_t kStatusExtern = 0x04;
constexpr std::uint8_t kStatus2Checksumme = 0x02;
constexpr std::uint8_t kStatus2DatenNichtSinnvoll = 0x08;
constexpr std::uint8_t kStatus2Kurvenauswahl = 0x10;
constexpr std::uint8_t kModeStartEingang = 0x01;
constexpr std::uint8_t kModeKennlinien = 0x02;
constexpr std::uint8_t kModeKurven = 0x04;

enum class FaultKind { None, Nak, Can, Silent, Garble, WrongAddress, BadChecksum, Cut, Late };

// A fault injected for tests. For cut, `after` is the number of bytes the
// line still carries before it goes dead; for every other kind it is the
// number of addressed frames answered normally before the fault sets in.
// Late is a slow box: the answer to the one frame after `after` comes
// `delayMs` late (past the client's time-out), every other answer in time.
struct Fault {
    FaultKind kind = FaultKind::None;
    int after = 0;
    int delayMs = 600;
};

// What drives an input: an output of the same box, a generator, or nothing.
struct InputSource {
    enum Kind { Output, Sine, Ramp, Open } kind = Output;
    int output = 1;      // 1..4 for Output
    double period = 1.0; // seconds, for Sine and Ramp
};

struct Options {
    std::vector<char> addresses;       // VRX-2 boxes (empty: one at "1" unless a foreign box is there)
    std::vector<char> foreign;         // boxes that are no VRX-2
    int baud = 0;                      // 0: no pacing
    Fault fault;
    std::array<InputSource, 4> inputs{{{InputSource::Output, 1, 1.0},
                                       {InputSource::Output, 2, 1.0},
                                       {InputSource::Output, 3, 1.0},
                                       {InputSource::Output, 4, 1.0}}};
};

// Parses the command-line options of vrx2-sim (without the program name).
// On failure returns std::nullopt and puts a message into *error.
std::optional<Options> parseOptions(const std::vector<std::string> &args, std::string *error);
std::optional<Fault> parseFault(std::string_view text);

struct Box {
    char address = '1';
    bool foreign = false;
    std::array<int, 4> outputs{}; // counts 0..4095 as last written or played
    std::uint8_t status1 = 0;
    std::uint8_t status2 = 0;
    std::uint8_t mode = 0;
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(kMemorySize, 0);

    // Playback state (see playback.h), taken from memory when the box is started.
    enum class Running { Nothing, Curves, Characteristic } running = Running::Nothing;
    double startedAt = 0.0;
    double lastUpdate = 0.0;
    bool externallyStarted = false;
    bool startLevel = false;   // input 4 as a start/stop signal, last seen level
    CurveImage curves;
    std::array<SlotImage, kSlots> slotImages;
    std::array<ImageError, kSlots> slotErrors{};
    double filterState = 0.0; // characteristic low-pass output, in counts
};

// Collects request bytes into frames: from "#" up to and including CR.
// Bytes outside a frame are line noise and dropped, as is an overlong frame.
class FrameReader {
public:
    std::optional<std::string> feed(char byte);

private:
    std::string current_;
    bool inFrame_ = false;
};

class Line {
public:
    explicit Line(const Options &options);

    // Answers one complete request frame received at time t (seconds on any
    // steady clock). Returns the bytes to send back, possibly none.
    std::string handle(std::string_view frame, double t);
    // How long after its frame the answer of the last handle() is due, in
    // seconds (0 but for a late fault).
    double replyDelay() const { return replyDelay_; }

    // Brings playing boxes up to time t.
    void advance(double t);
    // True while some box plays curves or runs a characteristic.
    bool anyRunning() const;
    // True while some box changes on its own between frames: it plays, or it
    // watches input 4 as its start/stop signal (a generator may drive it).
    bool needsTicks() const;

    Box *box(char address);
    const std::vector<Box> &boxes() const { return boxes_; }
    // Input n (1..4) of a box on the 0..10 scale at time t, as its converter reads it.
    double inputValue(const Box &box, int n, double t) const;

private:
    std::string answer(Box &box, std::string_view body, double t, bool collective);
    std::string applyFault(std::string reply, bool reading, bool memoryRead);
    std::string cutLine(std::string reply);

    Options options_;
    std::vector<Box> boxes_;
    int framesAnswered_ = 0;
    long bytesSent_ = 0;
    double replyDelay_ = 0.0;
};

// The 0..10 scale of the driver and the box's 12-bit counts.
int countFromScale(double value);
double scaleFromCount(int count);

// 16-bit additive checksum starting at 1.
std::uint16_t blockChecksum(const std::uint8_t *data, int count);

} // namespace sim
