#pragma once
// ComPort over QSerialPort, for real serial ports and pseudo-terminals.
//
// Every call blocks with QSerialPort's waitFor* functions, so the port works
// on a thread that runs no Qt event loop (vrx2ctl, tests, the program's
// synchronous exchanges).

#include "device/com_port.h"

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
    int flushIn() override;
    int flushOut() override;
    int baud() const override;
    std::string deviceName() const override;
    OpenError openError() const override { return openError_; }
    bool deviceLost() const override;

    // True when the device is a pseudo-terminal (known after open()).
    bool isPseudoTerminal() const { return pty_; }

private:
    int osQueueLength() const;
    bool framingApplied(const LineSettings &settings) const;

    std::string path_;
    std::unique_ptr<QSerialPort> port_;
    double timeout_ = 5.0;
    int baud_ = 9600;
    bool pty_ = false;
    bool detectPty_ = true;
    OpenError openError_;
};

// A pseudo-terminal slave: /dev/pts/N or a device node with a pty major.
bool isPseudoTerminalPath(const std::string &devicePath);

} // namespace device
