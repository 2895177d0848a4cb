#pragma once
// A scripted serial port for unit tests of the device link. The script is a
// list of exchanges: the exact request bytes expected and the bytes answered
// (acknowledgement and reply), or nothing, which the reader sees as a
// time-out. A write that differs from the expected request is recorded as a
// mismatch and answered with silence. Every failure of the port itself
// (open, flush, write, drain) can be injected.

#include "device/com_port.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class FakePort : public device::ComPort {
public:
    // Expects `request` as the next write and queues `reply` for reading.
    void expect(std::string request, std::string reply = {});
    // Answers every write with `reply`, whatever was written (fuzzing).
    void answerEveryWrite(std::string reply);
    // Bytes already waiting in the input queue (a late byte of an earlier
    // exchange, for example).
    void pushInput(const std::string &bytes);

    // True when every expected request was written and nothing else.
    bool scriptDone() const { return script_.empty() && mismatches.empty(); }

    // Injected results (0 = works).
    int openResult = 0;
    int closeResult = 0;
    int timeoutResult = 0;
    int flushInResult = 0;
    int flushOutResult = 0;
    int drainResult = 0;
    int outQueueResult = 0;
    std::optional<int> writeResult; // returned instead of the count

    // What happened.
    std::string written;                 // every byte written, in order
    std::vector<std::string> mismatches; // "expected ... got ..."
    int readCalls = 0;                   // readByte calls, time-outs included
    int bytesRead = 0;                   // bytes handed to the reader
    std::vector<double> drainBounds;     // maxSeconds of every drain call
    device::LineSettings settings;       // as given to the last open
    int opens = 0;

    int open(const device::LineSettings &s) override;
    int close() override;
    bool isOpen() const override { return open_; }
    int setTimeout(double seconds) override;
    double timeout() const override { return timeout_; }
    int write(const char *data, int count) override;
    int outQueueLength() override { return outQueueResult; }
    int drain(double maxSeconds) override;
    int readByte() override;
    int flushIn() override;
    int flushOut() override { return flushOutResult; }
    int baud() const override { return settings.baud; }
    std::string deviceName() const override { return "fake"; }

private:
    struct Step {
        std::string request;
        std::string reply;
    };
    std::deque<Step> script_;
    std::optional<std::string> everyWrite_;
    std::string input_;
    std::size_t inputPos_ = 0;
    bool open_ = false;
    double timeout_ = 5.0;
};

// The box's reply to a memory read of `count` bytes at `start`: header,
// data and checksum in hexadecimal, CR (without the acknowledgement).
std::string speicherLeseAntwort(char address, int start, const std::uint8_t *data, int count);

// Binds a new FakePort to `port` and opens it at 9600 baud the way the
// program does. The registry keeps a reference until unbound.
std::shared_ptr<FakePort> bindFakePort(int port);
void unbindFakePort(int port);

} // namespace testsupport
