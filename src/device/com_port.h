#pragma once
// The serial port as the device link sees it: open with line settings, close,
// a time-out for single-byte reads and writes, write, wait for the output
// queue, read one byte, flush. Implemented over QSerialPort for real ports and
// pseudo-terminals, and by a scripted fake in unit tests.

#include <cstddef>
#include "device/open_error.h"

#include <string>

namespace device {

enum class Parity { None, Odd, Even };

struct LineSettings {
    int baud = 9600;
    Parity parity = Parity::Odd;
    int dataBits = 7;
    int stopBits = 1;
    int inQueue = 512;
    int outQueue = 512;
};

class ComPort {
public:
    virtual ~ComPort() = default;

    // 0 on success, negative on failure.
    virtual int open(const LineSettings &settings) = 0;
    virtual int close() = 0;
    virtual bool isOpen() const = 0;
    virtual int setTimeout(double seconds) = 0;
    virtual double timeout() const = 0;

    // Number of bytes written, or negative.
    virtual int write(const char *data, int count) = 0;
    // Bytes still waiting to leave the port; negative when it cannot be told.
    virtual int outQueueLength() = 0;
    // Blocks (without spinning) until the output queue is empty or maxSeconds
    // have passed. 0 when drained, negative otherwise.
    virtual int drain(double maxSeconds) = 0;
    // Next received byte 0..255, or negative when the time-out passed.
    virtual int readByte() = 0;
    // A reply: bytes appended to `out` up to and including `end`, or until
    // maxBytes have come. Each byte is awaited for at most the time-out, as
    // with readByte; 0 when complete, negative when a time-out ended it (`out`
    // then holds what came). Ports that can wait for several bytes at once
    // override it; this one reads byte by byte.
    virtual int readUntil(char end, std::size_t maxBytes, std::string &out);
    // Empties the input queue. A port that knows when a late answer of an
    // earlier exchange may still be on its way (after it was opened, after a
    // read timed out) also drops what arrives until the line has been quiet
    // for a while; negative when it does not go quiet.
    virtual int flushIn() = 0;
    virtual int flushOut() = 0;

    // The line rate the port was opened with (for the drain bound).
    virtual int baud() const = 0;
    // The device this port talks to, for display ("/dev/ttyS0", "fake", ...).
    virtual std::string deviceName() const = 0;

    // Why the last open() failed (reason None when the port cannot tell).
    virtual OpenError openError() const { return {}; }
    // True when the device went away under the open port (adapter pulled,
    // the other end of a pseudo-terminal gone): nothing will answer again
    // until it is opened anew.
    virtual bool deviceLost() const { return false; }
};

inline int ComPort::readUntil(char end, std::size_t maxBytes, std::string &out) {
    for (std::size_t n = 0; n < maxBytes; ++n) {
        const int b = readByte();
        if (b < 0)
            return b;
        out.push_back(static_cast<char>(b));
        if (static_cast<char>(b) == end)
            break;
    }
    return 0;
}

} // namespace device
