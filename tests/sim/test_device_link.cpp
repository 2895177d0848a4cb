// The device link against the simulator over a real pseudo-terminal: every
// command, a full-size memory transfer, and each injected fault giving the
// code the driver documents for it.

#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "sim_process.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPort = 1;
// Short enough to keep silent-box cases quick, long enough for a loaded machine.
constexpr double kTimeout = 0.3;

class SimLink {
public:
    explicit SimLink(const std::vector<std::string> &args) : sim_(args) {
        if (!sim_.ok()) return;
        device::registry::setDevicePath(kPort, sim_.path());
        openCode = QELVRX2_Open(kPort, 9600);
        if (openCode == 0) openCode = QELVRX2_Timeout(kPort, kTimeout);
    }
    ~SimLink() {
        if (sim_.ok() && openCode == 0) QELVRX2_Close(kPort);
        device::registry::setDevicePath(kPort, "");
    }
    bool ok() const { return sim_.ok() && openCode == 0; }
    std::string why() const { return sim_.ok() ? "open: " + std::to_string(openCode) : sim_.error(); }

    int openCode = -1;

private:
    simtest::SimProcess sim_;
};

TEST(DeviceLinkSim, ScanFindsTheVrx2AndTheForeignBox) {
    SimLink link({"--address", "3", "--foreign", "5"});
    ASSERT_TRUE(link.ok()) << link.why();
    for (char a = '1'; a <= '9'; ++a) {
        char id[32] = {};
        int rc = QELVRX2_IDLesen(kPort, a, id);
        if (a == '3') {
            ASSERT_EQ(rc, 0);
            EXPECT_EQ(std::string(id).rfind("QEL-VRX2A-", 0), 0u) << id;
            EXPECT_LE(std::strlen(id), 26u);
        } else if (a == '5') {
            ASSERT_EQ(rc, 0);
            EXPECT_NE(std::string(id).rfind("QEL-VRX2A-", 0), 0u) << id;
            // A foreign box knows none of the other commands.
            int mode = 0;
            EXPECT_EQ(QELVRX2_ModusLesen(kPort, a, &mode), -402154);
        } else {
            EXPECT_EQ(rc, -403012) << a;
        }
    }
}

TEST(DeviceLinkSim, EveryReadingAndWritingCommand) {
    SimLink link({"--address", "2"});
    ASSERT_TRUE(link.ok()) << link.why();
    const char a = '2';

    // Outputs are wired to the inputs of the same number; the box converts with 12 bits.
    const struct {
        const char *out, *in;
        double value, readBack;
    } channels[] = {{"a1", "e1", 2.5, 2.501}, {"a2", "e2", 0.0, 0.0}, {"a3", "e3", 10.0, 10.0}, {"a4", "e4", 7.25, 7.25}};
    for (const auto &c : channels) {
        ASSERT_EQ(QELVRX2_AusgangSchreiben(kPort, a, c.out, c.value), 0) << c.out;
        double v = -1;
        ASSERT_EQ(QELVRX2_EingangLesen(kPort, a, c.in, &v), 0) << c.in;
        EXPECT_DOUBLE_EQ(v, c.readBack) << c.in;
    }

    int mode = -1, s1 = -1, s2 = -1;
    ASSERT_EQ(QELVRX2_ModusSchreiben(kPort, a, 1, 0x05), 0);
    ASSERT_EQ(QELVRX2_ModusSchreiben(kPort, a, 0, 0x01), 0);
    ASSERT_EQ(QELVRX2_ModusLesen(kPort, a, &mode), 0);
    EXPECT_EQ(mode, 0x04);

    // Four single-point curves, played endlessly: something the box can start.
    std::vector<std::uint8_t> curves = {0x01, 0x33, 0x00, 0x24, 0x00, 0x29, 0x00, 0x2E, 0x00, 0x33};
    curves.resize(32, 0);
    for (int k = 0; k < 4; ++k) curves.insert(curves.end(), {0x00, 0x00, 0x00, 0x00, 0x21});
    ASSERT_EQ(QELVRX2_SpeicherSchreiben(kPort, a, 4, 0, static_cast<int>(curves.size()), curves.data()), 0);
    ASSERT_EQ(QELVRX2_DeviceFunction(kPort, a, "start"), 0);
    ASSERT_EQ(QELVRX2_StatusLesen(kPort, a, 1, &s1), 0);
    ASSERT_EQ(QELVRX2_StatusLesen(kPort, a, 2, &s2), 0);
    EXPECT_EQ(s1, 0x01); // curves play
    EXPECT_EQ(s2, 0x00);
    ASSERT_EQ(QELVRX2_DeviceFunction(kPort, a, "stopp"), 0);
    ASSERT_EQ(QELVRX2_StatusLesen(kPort, a, 1, &s1), 0);
    EXPECT_EQ(s1, 0x00);

    // Collective writes reach the box but are never acknowledged.
    ASSERT_EQ(QELVRX2_AusgangSchreiben(kPort, '&', "a1", 5.0), 0);
    ASSERT_EQ(QELVRX2_ModusSchreiben(kPort, '&', 1, 0x02), 0);
    double v = -1;
    ASSERT_EQ(QELVRX2_EingangLesen(kPort, a, "e1", &v), 0);
    EXPECT_DOUBLE_EQ(v, 5.001);
    ASSERT_EQ(QELVRX2_ModusLesen(kPort, a, &mode), 0);
    EXPECT_EQ(mode, 0x06);

    // Memory: the box refuses what runs past its 32768 bytes.
    std::uint8_t bytes[64] = {0x12, 0xAB, 0x00};
    EXPECT_EQ(QELVRX2_SpeicherSchreiben(kPort, a, 4, 0x40, 3, bytes), 0);
    std::uint8_t back[64] = {};
    EXPECT_EQ(QELVRX2_SpeicherLesen(kPort, a, 4, 0x40, 3, back), 0);
    EXPECT_EQ(0, std::memcmp(bytes, back, 3));
    EXPECT_EQ(QELVRX2_SpeicherSchreiben(kPort, a, 4, 32760, 16, bytes), -402127);
    EXPECT_EQ(QELVRX2_SpeicherLesen(kPort, a, 4, 32767, 2, back), -402099);
}

TEST(DeviceLinkSim, FullMemoryImageWrittenAndReadBackIn64ByteBlocks) {
    SimLink link({});
    ASSERT_TRUE(link.ok()) << link.why();
    constexpr int kSize = 32767;
    std::vector<std::uint8_t> image(kSize), back(kSize, 0);
    std::uint32_t x = 12345;
    for (auto &b : image) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    for (int at = 0; at < kSize; at += 64) {
        int n = std::min(64, kSize - at);
        ASSERT_EQ(QELVRX2_SpeicherSchreiben(kPort, '1', 4, at, n, image.data() + at), 0) << at;
    }
    for (int at = 0; at < kSize; at += 64) {
        int n = std::min(64, kSize - at);
        ASSERT_EQ(QELVRX2_SpeicherLesen(kPort, '1', 4, at, n, back.data() + at), 0) << at;
    }
    EXPECT_EQ(image, back);
}

TEST(DeviceLinkSim, RunningCurveIsVisibleInTheInputs) {
    SimLink link({});
    ASSERT_TRUE(link.ok()) << link.why();
    // Curve 1 steps 0, 1024, 2048, 3071, 4095 every 10 ms, endlessly; curves 2..4 play once.
    const std::vector<std::uint8_t> image = {
        0x02, 0xC2, 0x00, 0x29, 0x00, 0x2E, 0x00, 0x33, 0x00, 0x38, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
        0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x04, 0x01, 0x0F, 0xFF, 0x00, 0x00, 0x21, 0x01, 0x00, 0x00, 0x00, 0x21, 0x00,
        0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00, 0x00, 0x21};
    ASSERT_EQ(QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, static_cast<int>(image.size()), image.data()), 0);
    ASSERT_EQ(QELVRX2_ModusSchreiben(kPort, '1', 1, kModusKurven), 0);
    ASSERT_EQ(QELVRX2_DeviceFunction(kPort, '1', "start"), 0);
    for (int i = 0; i < 20; ++i) {
        double v = -1;
        ASSERT_EQ(QELVRX2_EingangLesen(kPort, '1', "e1", &v), 0);
        const double steps[] = {0.0, 2.501, 5.001, 7.499, 10.0};
        EXPECT_TRUE(std::find(std::begin(steps), std::end(steps), v) != std::end(steps)) << v;
    }
    int s1 = 0;
    ASSERT_EQ(QELVRX2_StatusLesen(kPort, '1', 1, &s1), 0);
    EXPECT_EQ(s1, 0x01);
    // Stopping puts the output at its rest state, 100 counts.
    ASSERT_EQ(QELVRX2_DeviceFunction(kPort, '1', "stopp"), 0);
    double v = -1;
    ASSERT_EQ(QELVRX2_EingangLesen(kPort, '1', "e1", &v), 0);
    EXPECT_DOUBLE_EQ(v, 0.244);
}

struct FaultCase {
    const char *fault;
    const char *command;
    int code;
};

int run(const char *command) {
    char id[32];
    double v;
    int r;
    std::uint8_t buf[64] = {};
    const std::string c = command;
    if (c == "id") return QELVRX2_IDLesen(kPort, '1', id);
    if (c == "in") return QELVRX2_EingangLesen(kPort, '1', "e1", &v);
    if (c == "out") return QELVRX2_AusgangSchreiben(kPort, '1', "a1", 1.0);
    if (c == "status") return QELVRX2_StatusLesen(kPort, '1', 1, &r);
    if (c == "mode") return QELVRX2_ModusLesen(kPort, '1', &r);
    if (c == "start") return QELVRX2_DeviceFunction(kPort, '1', "start");
    if (c == "mem-read") return QELVRX2_SpeicherLesen(kPort, '1', 4, 0, 16, buf);
    if (c == "mem-write") return QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, 16, buf);
    if (c == "mem-write-refused") return QELVRX2_SpeicherSchreiben(kPort, '1', 4, 40000, 1, buf);
    return 1;
}

TEST(DeviceLinkSim, EachFaultGivesItsCode) {
    const FaultCase cases[] = {
        {"nak", "id", -402010},
        {"nak", "mem-write", -402127},
        {"can", "status", -405141},
        {"can", "out", -405066},
        {"silent", "mode", -403156},
        {"silent", "start", -403041},
        {"garble", "id", -404015},
        {"garble", "in", -404054},
        {"garble", "mem-read", -404107},
        {"garble", "out", -404068},
        {"wrong-address", "in", -404054},
        {"wrong-address", "status", -404145},
        {"bad-checksum", "mem-read", -406114},
        {"cut:after=3", "id", -404014},  // acknowledged, then the reply breaks off
        {"cut:after=0", "mode", -403156},
        {"nak:after=1", "id", 0},        // the first frame still goes through
    };
    for (const auto &c : cases) {
        SimLink link({"--fault", c.fault});
        ASSERT_TRUE(link.ok()) << link.why();
        EXPECT_EQ(run(c.command), c.code) << c.fault << " " << c.command;
    }
}

TEST(DeviceLinkSim, ALateAnswerIsNeverTakenForTheNextExchange) {
    // A slow box answers the first frame shortly after the time-out, while
    // the next exchange is already waiting for its own answer.
    const std::string late = "late:ms=" + std::to_string(static_cast<int>(kTimeout * 1000) + 50);
    const struct {
        const char *first;
        int firstTimeout;
        const char *next;
        int nextCode;
    } cases[] = {
        {"mem-write", -403129, "mem-write-refused", -402127}, // not the late ACK's 0
        {"id", -403012, "in", 0},                             // not the identification as a value
        {"in", -403051, "status", 0},
    };
    for (const auto &c : cases) {
        SimLink link({"--fault", late});
        ASSERT_TRUE(link.ok()) << link.why();
        const int first = run(c.first);
        // On a very busy machine the late answer may still make it in time.
        EXPECT_TRUE(first == c.firstTimeout || first == 0) << c.first << " " << first;
        EXPECT_EQ(run(c.next), c.nextCode) << c.first << " then " << c.next;
    }
}

TEST(DeviceLinkSim, AnAnswerStillOnItsWayWhenThePortOpensIsNotTaken) {
    // A program killed in a transfer: its last block is on the line, and the
    // box acknowledges it only after the next program has opened the port
    // and sent a frame of its own. At 9600 baud the block takes 0.15 s.
    SimLink link({"--baud", "9600"});
    ASSERT_TRUE(link.ok()) << link.why();
    const std::string block = "#1BDW400000040" + std::string(128, '0') + "0001\r";
    ASSERT_EQ(device::registry::ComWrt(kPort, block.data(), static_cast<int>(block.size())),
              static_cast<int>(block.size()));
    ASSERT_EQ(QELVRX2_Close(kPort), 0);
    ASSERT_EQ(QELVRX2_Open(kPort, 9600), 0);
    ASSERT_EQ(QELVRX2_Timeout(kPort, kTimeout), 0);
    EXPECT_EQ(run("mem-write-refused"), -402127);
    EXPECT_EQ(run("mem-write"), 0);
    // Replies that come at the line's pace are read whole.
    for (const char *reading : {"id", "in", "mem-read"})
        EXPECT_EQ(run(reading), 0) << reading;
}

} // namespace

// The serial port layer uses socket notifiers, which want an application
// object on the main thread (without one every open prints a warning).
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
