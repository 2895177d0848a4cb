// The simulator on a real pseudo-terminal, driven with plain POSIX I/O: the
// program's first line, reopening the port, pacing, orderly stop.

#include "sim/simulator.h"
#include "sim_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

int openRaw(const std::string &path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Writes a request and reads until `expect` bytes arrived or the line is quiet.
std::string exchange(int fd, const std::string &request, std::size_t expect) {
    EXPECT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    std::string got;
    char buf[256];
    while (got.size() < expect) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(SimPty, ProgramServesUntilTerminatedAndSurvivesReopen) {
    simtest::SimProcess sim({"--address", "3", "--baud", "38400"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::string id = "\x06#3QEL-VRX2A-V1.07\r";
    for (int round = 0; round < 2; ++round) {
        int fd = openRaw(sim.path());
        ASSERT_GE(fd, 0);
        EXPECT_EQ(exchange(fd, "#3IDR\r", id.size()), id) << "round " << round;
        ::close(fd);
    }
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimPty, BadArgumentsReportNoTerminal) {
    simtest::SimProcess sim({"--fault", "loud"});
    EXPECT_FALSE(sim.ok());
}

TEST(SimPty, InProcessSimulatorSharesStateWithTheTest) {
    sim::Simulator s;
    std::string path = s.start();
    ASSERT_FALSE(path.empty()) << s.error();
    s.withLine([](sim::Line &line) { line.box('1')->mode = 0x06; });
    int fd = openRaw(path);
    ASSERT_GE(fd, 0);
    const std::string reply = "\x06#1M1R$06\r";
    EXPECT_EQ(exchange(fd, "#1M1R\r", reply.size()), reply);
    ::close(fd);
    s.stop();
    EXPECT_FALSE(s.running());
}

// A generator on input 4 starts the box by itself, between frames: nobody
// asks after the mode was set (by a frame, or by an in-process user of the
// simulator), yet the edge must be seen.
TEST(SimPty, Input4GeneratorStartsTheBoxWithoutFurtherFrames) {
    for (bool byFrame : {true, false}) {
        sim::Options options;
        options.inputs[3] = {sim::InputSource::Ramp, 0, 0.2};
        sim::Simulator s(options);
        std::string path = s.start();
        ASSERT_FALSE(path.empty()) << s.error();
        // Four single-point curves, played endlessly.
        std::vector<std::uint8_t> image = {0x01, 0x33, 0x00, 0x24, 0x00, 0x29, 0x00, 0x2E, 0x00, 0x33};
        image.resize(32, 0);
        for (int k = 0; k < 4; ++k) image.insert(image.end(), {0x00, 0x00, 0x00, 0x00, 0x21});
        s.withLine([&](sim::Line &line) { std::copy(image.begin(), image.end(), line.box('1')->memory.begin()); });
        int fd = openRaw(path);
        ASSERT_GE(fd, 0);
        if (byFrame) EXPECT_EQ(exchange(fd, "#1M1S05\r", 1), "\x06");
        else s.withLine([](sim::Line &line) { line.box('1')->mode = 0x05; });
        bool started = false;
        while (!started) {
            s.withLine([&](sim::Line &line) { started = line.box('1')->status1 & sim::kStatusExtern; });
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd);
    }
}

} // namespace
