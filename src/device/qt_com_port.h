#pragma once
// ComPort over QSerialPort, for real serial ports and pseudo-terminals.
//
// Every call blocks with QSerialPort's waitFor* functions, so the port works
// on a thread that runs no Qt event loop (vrx2ctl, tests, the program's
// synchronous exchanges).

#include "device/com_port.h"

#include <QDeadlineTimer>

#include <chrono>
#include <memory>
#include <string>

class QSerialPort;

namespace device {

class QtComPort : public ComPort {
public:
    // detectPseudoTerminal = false treats every device as a real port (tests
    // use it to show that a port refusing the framing does not open).
    explicit QtComPort(std::string devicePath, bool detectPseudoTerminal = true);
    ~QtComPort() override;

    int open(const LineSettings &settings) override;
    int close() override;
    bool isOpen() const override;
    int setTimeout(double seconds) override;
    double timeout() const override;
    int write(const char *data, int count) override;
    int outQueueLength() override;
    int drain(double maxSeconds) override;
    int readByte() override;
    int readUntil(char end, std::size_t maxBytes, std::string &out) override;
    int flushIn() override;
    int flushOut() override;
    int baud() const override;
    std::string deviceName() const override;
    OpenError openError() const override { return openError_; }
    bool deviceLost() const override;

    // True when the device is a pseudo-terminal (known after open()).
    bool isPseudoTerminal() const { return pty_; }

private:
    using Uhr = std::chrono::steady_clock;

    int osQueueLength() const;
    int osInputLength() const;
    bool framingApplied(const LineSettings &settings) const;
    // Wire time of n characters at the line rate (10 bits each).
    std::chrono::microseconds zeichenZeit(std::size_t n) const;
    // Blocks until input is there or the deadline has passed (the driver is
    // asked once more then); true when bytes can be read.
    bool eingangAbwarten(const QDeadlineTimer &deadline);
    // From now on an answer of an earlier exchange may still arrive late.
    void spaeteAntwortMoeglich();
    // Drops input until the line has been quiet long enough.
    int ruheAbwarten();

    std::string path_; // as the caller named it
    std::string ort_;  // the file Qt opens for it (systemLocation)
    std::unique_ptr<QSerialPort> port_;
    double timeout_ = 5.0;
    int baud_ = 9600;
    bool pty_ = false;
    bool detectPty_ = true;
    // Set after opening and after a time-out: the next flush waits for a
    // quiet line, counted from ruheSeit_ (the last byte heard, or the event).
    bool ruheNoetig_ = false;
    Uhr::time_point ruheSeit_;
    // On a real line: the earliest moment the frame last written can have
    // left the port. Whatever arrives before it cannot answer that frame.
    Uhr::time_point sendeEnde_;
    OpenError openError_;
};

// A pseudo-terminal slave: /dev/pts/N or a device node with a pty major.
bool isPseudoTerminalPath(const std::string &devicePath);

// The file Qt SerialPort opens for a port name: on Unix a bare name such as
// "ttyUSB0" lies in /dev, a path (starting with "/", "./" or "../") is used
// as it stands; elsewhere the name itself.
std::string systemLocation(const std::string &portName);

} // namespace device
