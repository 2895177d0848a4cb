/*
 * Provides a scripted ComPort for device-link tests, plus helpers to build memory-read replies and
 * to bind a fake to a registry port. Each write is appended to written and then matched against
 * the front script step. A matching write appends that step's reply to input_, which readByte
 * hands out one byte at a time. Injected results replace the normal behaviour call by call.
 */
#include "fake_port.h"

#include "device/port_registry.h"
#include "device/vrx2_commands.h"

#include <cstdio>

namespace testsupport {

void FakePort::expect(std::string request, std::string reply) {
    script_.push_back({std::move(request), std::move(reply)});
}

void FakePort::answerEveryWrite(std::string reply) { everyWrite_ = std::move(reply); }

void FakePort::pushInput(const std::string &bytes) { input_ += bytes; }

int FakePort::open(const device::LineSettings &s) {
    settings = s;
    // The settings and the open count are recorded even when an injected failure follows.
    ++opens;
    if (openResult != 0)
        return openResult;
    open_ = true;
    return 0;
}

int FakePort::close() {
    if (closeResult != 0)
        return closeResult;
    open_ = false;
    return 0;
}

int FakePort::setTimeout(double seconds) {
    if (timeoutResult != 0)
        return timeoutResult;
    timeout_ = seconds;
    return 0;
}

int FakePort::write(const char *data, int count) {
    const std::string bytes(data, static_cast<std::size_t>(count));
    // Bytes are logged before any injected write result, so written also holds writes that were
    // reported as failing.
    written += bytes;
    if (writeResult)
        return *writeResult;
    // answerEveryWrite takes precedence over the script and leaves the script untouched.
    if (everyWrite_) {
        input_ += *everyWrite_;
    } else if (script_.empty()) {
        mismatches.push_back("unexpected write " + bytes);
    } else if (script_.front().request != bytes) {
        mismatches.push_back("expected " + script_.front().request + " got " + bytes);
        // The mismatched step is still consumed, so later writes stay aligned with later steps. No
        // reply is queued, so the reader times out.
        script_.pop_front();
    } else {
        input_ += script_.front().reply;
        script_.pop_front();
    }
    return count;
}

int FakePort::drain(double maxSeconds) {
    drainBounds.push_back(maxSeconds);
    return drainResult;
}

int FakePort::readByte() {
    ++readCalls;
    // When all queued input has been consumed, the reader gets -1, which it treats like a port
    // time-out.
    if (inputPos_ >= input_.size())
        return -1; // the time-out
    ++bytesRead;
    return static_cast<unsigned char>(input_[inputPos_++]);
}

int FakePort::flushIn() {
    if (flushInResult != 0)
        return flushInResult;
    input_.clear();
    inputPos_ = 0;
    return 0;
}

// The checksum is 1 plus the sum of the data bytes, keeping the low 16 bits. For example, bytes
// 0x12 and 0xAB give 1+0x12+0xAB = 0xBE, written as "00BE"; zero bytes give "0001".
std::string speicherLeseAntwort(char address, int start, const std::uint8_t *data, int count) {
    char kopf[32];
    std::snprintf(kopf, sizeof kopf, "#%cBDR4%04X%04X", address, static_cast<unsigned>(start) & 0xFFFF,
                  static_cast<unsigned>(count) & 0xFFFF);
    std::string s = kopf;
    unsigned summe = 1;
    for (int i = 0; i < count; ++i) {
        char h[3];
        std::snprintf(h, sizeof h, "%02X", data[i]);
        s += h;
        summe += data[i];
    }
    char c[5];
    std::snprintf(c, sizeof c, "%04X", summe & 0xFFFF);
    return s + c + "\r";
}

// The port is bound before it is opened, so the open call reaches this fake.
std::shared_ptr<FakePort> bindFakePort(int port) {
    auto fake = std::make_shared<FakePort>();
    device::registry::bind(port, fake);
    QELVRX2_Open(port, 9600);
    return fake;
}

void unbindFakePort(int port) {
    // The port is closed while the fake is still bound, and only then is the binding cleared.
    device::registry::CloseCom(port);
    device::registry::bind(port, nullptr);
}

} // namespace testsupport
