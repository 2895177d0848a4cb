// The QSerialPort port layer on a real pseudo-terminal, with a small box
// stand-in on the master side.
#include "device/port_registry.h"
#include "device/qt_com_port.h"
#include "device/vrx2_commands.h"
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <pty.h>
#include <termios.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using porttest::Pty;

constexpr int kPort = 5;

// Answers "#1IDR" with an identification and everything else with NAK.
void antworte(int master, std::atomic<bool> &stop) {
    std::string frame;
    char c;
    while (!stop && ::read(master, &c, 1) == 1) {
        frame.push_back(c);
        if (c != '\r')
            continue;
        const std::string reply = frame == "#1IDR\r" ? std::string("\x06#1QEL-VRX2A-0.9\r") : std::string("\x15");
        if (::write(master, reply.data(), reply.size()) < 0)
            return;
        frame.clear();
    }
}

TEST(QtComPort, ExchangesOverAPseudoTerminal) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    EXPECT_TRUE(device::isPseudoTerminalPath(pty.path));
    EXPECT_FALSE(device::isPseudoTerminalPath("/dev/null"));

    std::atomic<bool> stop{false};
    std::thread box(antworte, pty.master, std::ref(stop));

    device::registry::setDevicePath(kPort, pty.path);
    // 7 data bits and odd parity do not apply to a pseudo-terminal; the open
    // still succeeds there.
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), 0);
    EXPECT_EQ(QELVRX2_Timeout(kPort, 0.5), 0);
    char id[27] = {};
    EXPECT_EQ(QELVRX2_IDLesen(kPort, '1', id), 0);
    EXPECT_STREQ(id, "QEL-VRX2A-0.9");
    int status = 0;
    EXPECT_EQ(QELVRX2_StatusLesen(kPort, '1', 1, &status), -402140);
    // Box 2 is silent: one time-out.
    EXPECT_EQ(QELVRX2_Timeout(kPort, 0.05), 0);
    stop = true;
    EXPECT_EQ(QELVRX2_IDLesen(kPort, '2', id), -403012);
    // Opening again without closing first lets go of the old descriptor.
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), 0);
    EXPECT_EQ(QELVRX2_Close(kPort), 0);
    EXPECT_EQ(QELVRX2_Close(kPort), -103004);
    device::registry::setDevicePath(kPort, "");
    // Wakes the stand-in should the exchanges above have ended early.
    EXPECT_EQ(::write(pty.slave, "\r", 1), 1);
    box.join();
}

TEST(QtComPort, ARealPortThatRefusesTheFramingDoesNotOpen) {
    // A pseudo-terminal keeps 8 data bits whatever it is told; taken for a
    // real port it must not open with 7.
    Pty pty;
    termios t {};
    ASSERT_EQ(::tcgetattr(pty.slave, &t), 0);
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD;
    if (::tcsetattr(pty.slave, TCSANOW, &t) == 0 && ::tcgetattr(pty.slave, &t) == 0 && (t.c_cflag & CSIZE) == CS7)
        GTEST_SKIP() << "this kernel keeps 7-bit framing on a pseudo-terminal";
    device::QtComPort alsEcht(pty.path, false);
    EXPECT_LT(alsEcht.open(device::LineSettings{}), 0);
    EXPECT_FALSE(alsEcht.isOpen());
    device::QtComPort erkannt(pty.path);
    EXPECT_EQ(erkannt.open(device::LineSettings{}), 0);
    EXPECT_TRUE(erkannt.isPseudoTerminal());
}

TEST(QtComPort, ATimeOutOfZeroStillTakesAWaitingByte) {
    Pty pty;
    device::QtComPort port(pty.path);
    ASSERT_EQ(port.open(device::LineSettings{}), 0);
    ASSERT_EQ(port.setTimeout(0.0), 0);
    EXPECT_LT(port.readByte(), 0); // nothing there yet
    ASSERT_EQ(::write(pty.master, "\x06", 1), 1);
    // The pseudo-terminal hands the byte over a little later; ask until it is
    // there (a read that never looks at the driver would never get it).
    int b = -1;
    for (int i = 0; i < 2000 && b < 0; ++i) {
        b = port.readByte();
        if (b < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(b, 0x06);
}

TEST(QtComPort, OnARealLineNothingBeforeTheFrameHasLeftCountsAsItsAnswer) {
    // The pseudo-terminal taken for a real port at 1200 baud (with framing it
    // accepts): a 60-byte frame is on the wire for 0.5 s. A late NAK of an
    // earlier exchange comes while it still leaves; the box's own ACK after.
    Pty pty;
    device::QtComPort port(pty.path, false);
    device::LineSettings ls;
    ls.baud = 1200;
    ls.parity = device::Parity::None;
    ls.dataBits = 8;
    ASSERT_EQ(port.open(ls), 0);
    ASSERT_FALSE(port.isPseudoTerminal());
    ASSERT_EQ(port.setTimeout(5.0), 0);
    ASSERT_EQ(port.flushIn(), 0); // the quiet line after opening

    std::thread box([&] {
        std::string frame;
        char c;
        while (frame.size() < 60 && ::read(pty.master, &c, 1) == 1)
            frame.push_back(c);
        const auto bekommen = std::chrono::steady_clock::now();
        EXPECT_EQ(::write(pty.master, "\x15", 1), 1);
        std::this_thread::sleep_until(bekommen + std::chrono::milliseconds(600));
        EXPECT_EQ(::write(pty.master, "\x06", 1), 1);
    });
    const std::string frame(60, 'x');
    ASSERT_EQ(port.write(frame.data(), 60), 60);
    EXPECT_EQ(port.drain(2.0), 0);
    EXPECT_EQ(port.readByte(), 0x06);
    box.join();
}

TEST(QtComPort, ALineThatNeverGoesQuietFailsTheFlushInsteadOfHanging) {
    // After opening, the flush waits for a quiet line; a line that keeps
    // talking gives up after a bound, and once it falls silent all is well.
    Pty pty;
    device::QtComPort port(pty.path);
    ASSERT_EQ(port.open(device::LineSettings{}), 0);
    std::atomic<bool> stop{false};
    std::thread schwaetzer([&] {
        while (!stop) {
            if (::write(pty.master, "x", 1) != 1)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_LT(port.flushIn(), 0);
    stop = true;
    schwaetzer.join();
    EXPECT_EQ(port.flushIn(), 0);
}

TEST(QtComPort, OpenFailsOnAMissingDevice) {
    device::registry::setDevicePath(kPort, "/dev/vrx2-no-such-port");
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), -100003);
    device::registry::setDevicePath(kPort, "");
}

TEST(QtComPort, DrainGivesUpWhenNobodyReads) {
    Pty pty;
    device::QtComPort port(pty.path);
    device::LineSettings ls;
    ls.baud = 38400;
    ASSERT_EQ(port.open(ls), 0);
    // Far more than the pseudo-terminal buffers: the rest waits in Qt's buffer.
    const std::string viel(1 << 20, 'x');
    ASSERT_EQ(port.write(viel.data(), static_cast<int>(viel.size())), static_cast<int>(viel.size()));
    EXPECT_GT(port.outQueueLength(), 0);
    EXPECT_LT(port.drain(0.05), 0);
    EXPECT_EQ(port.flushOut(), 0);
}

TEST(Registry, DevicePaths) {
    using namespace device::registry;
    EXPECT_EQ(portName(1), "com1");
    EXPECT_EQ(portName(8), "com8");
    EXPECT_EQ(portName(0), "");
    EXPECT_EQ(portName(9), "");
    ::unsetenv("VRX2_COM3");
    EXPECT_EQ(devicePath(3), "/dev/ttyS2");
    EXPECT_EQ(devicePathSource(3), PathSource::Default);
    ::setenv("VRX2_COM3", "/dev/ttyUSB0", 1);
    EXPECT_EQ(devicePath(3), "/dev/ttyUSB0");
    EXPECT_EQ(devicePathSource(3), PathSource::Environment);
    setDevicePath(3, "/dev/ttyACM1");
    EXPECT_EQ(devicePath(3), "/dev/ttyACM1");
    EXPECT_EQ(devicePathSource(3), PathSource::Settings);
    clearDevicePaths();
    EXPECT_EQ(devicePath(3), "/dev/ttyUSB0");
    ::unsetenv("VRX2_COM3");
    EXPECT_EQ(devicePath(9), "");
}

TEST(Registry, FactoryMakesThePortForThePath) {
    std::string gefragt;
    device::registry::setFactory([&](const std::string &path) -> std::unique_ptr<device::ComPort> {
        gefragt = path;
        return nullptr;
    });
    device::registry::setDevicePath(kPort, "/dev/ttyX");
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), -100003);
    EXPECT_EQ(gefragt, "/dev/ttyX");
    device::registry::setFactory(nullptr);
    device::registry::setDevicePath(kPort, "");
}

} // namespace
