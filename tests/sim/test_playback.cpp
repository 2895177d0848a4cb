// A started box plays what its memory holds: hand-built curve and slot
// images (golden bytes) followed through time.

#include "sim/line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sim::Line;

const std::string ACK(1, '\x06'), CAN(1, '\x18');

std::string req(const std::string &s) { return s + "\r"; }

void poke(Line &line, int address, const std::vector<std::uint8_t> &bytes) {
    std::copy(bytes.begin(), bytes.end(), line.box('1')->memory.begin() + address);
}

// Curve 1: 0 for 4 units of 10 ms rising to 4095, one unit back to 0; two cycles, then rest 100.
// Curves 2..4: single points (256, 0, 0), one cycle of 10 ms each.
const std::vector<std::uint8_t> kCurveImage = {
    0x02, 0xC4, 0x00, 0x29, 0x00, 0x2E, 0x00, 0x33, 0x00, 0x38,             // checksum, end addresses
    0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01,                         // cycles
    0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                         // rest states
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                     // reserved
    0x00, 0x00, 0x00, 0x04, 0x01, 0x0F, 0xFF, 0x00, 0x00, 0x21,             // curve 1
    0x01, 0x00, 0x00, 0x00, 0x21,                                           // curve 2
    0x00, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00, 0x00, 0x21};            // curves 3, 4

TEST(SimPlayback, CurvesPlayOneValuePerTimeUnitThenHoldTheRestState) {
    Line line(sim::Options{});
    poke(line, 0, kCurveImage);
    ASSERT_EQ(line.handle(req("#1M1S04"), 0.0), ACK);
    ASSERT_EQ(line.handle(req("#1DF1"), 0.0), ACK);
    EXPECT_EQ(line.handle(req("#1S1R"), 0.001), ACK + "#1S1R$01\r");

    const struct {
        double t;
        int out1, out2;
    } timeline[] = {{0.005, 0, 256}, {0.015, 1024, 0}, {0.025, 2048, 0}, {0.035, 3071, 0},
                    {0.045, 4095, 0}, {0.055, 0, 0},   {0.065, 1024, 0}, {0.1001, 100, 0}};
    for (const auto &p : timeline) {
        line.advance(p.t);
        EXPECT_EQ(line.box('1')->outputs[0], p.out1) << p.t;
        EXPECT_EQ(line.box('1')->outputs[1], p.out2) << p.t;
    }
    // Every cycle played: the generator is no longer active, and the box takes memory writes again.
    EXPECT_EQ(line.handle(req("#1S1R"), 0.2), ACK + "#1S1R$00\r");
    EXPECT_EQ(line.handle(req("#1BDW4000000000001"), 0.2), ACK);
}

// The same with curve 1 repeated endlessly (cycle count 0, checksum 2 less).
std::vector<std::uint8_t> endlessImage() {
    std::vector<std::uint8_t> image = kCurveImage;
    image[11] = 0;
    image[1] = 0xC2;
    return image;
}

TEST(SimPlayback, StopEndsPlayingAndARunningBoxRefusesMemoryWrites) {
    Line line(sim::Options{});
    poke(line, 0, endlessImage());
    line.handle(req("#1M1S04"), 0.0);
    line.handle(req("#1DF1"), 0.0);
    EXPECT_EQ(line.handle(req("#1BDW4000000000001"), 5.0), CAN);
    EXPECT_EQ(line.handle(req("#1S1R"), 5.0), ACK + "#1S1R$01\r");
    line.handle(req("#1DF2"), 5.0);
    EXPECT_EQ(line.handle(req("#1S1R"), 5.0), ACK + "#1S1R$00\r");
    EXPECT_EQ(line.box('1')->outputs[0], 100);
}

TEST(SimPlayback, BrokenImagesAreFlaggedNotPlayed) {
    const struct {
        const char *what;
        int offset, value;
        const char *status2;
    } cases[] = {
        {"checksum", 40, 0x22, "$02"},   // a changed record byte
        {"end address", 9, 0x30, "$02"}, // changes the checksummed range too
        {"time base", 36, 0x07, "$08"},
    };
    for (const auto &c : cases) {
        Line line(sim::Options{});
        std::vector<std::uint8_t> image = kCurveImage;
        image[c.offset] = static_cast<std::uint8_t>(c.value);
        if (std::string(c.what) == "time base") {
            // Keep the checksum right so that only the record is wrong.
            image[1] = static_cast<std::uint8_t>(image[1] + 0x07 - 0x01);
        }
        poke(line, 0, image);
        line.handle(req("#1M1S04"), 0.0);
        line.handle(req("#1DF1"), 0.0);
        EXPECT_EQ(line.handle(req("#1S1R"), 0.0), ACK + "#1S1R$00\r") << c.what;
        EXPECT_EQ(line.handle(req("#1S2R"), 0.0), ACK + "#1S2R" + c.status2 + "\r") << c.what;
    }
}

// Slot 1: output 2 at 2048, no filter, points (0, 0) and (1000, 2000).
const std::vector<std::uint8_t> kSlot1 = {0x01, 0xCD, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0,
                                          0x00, 0x00, 0x00, 0x00, 0x03, 0xE8, 0x07, 0xD0};
// Slot 2: output 2 at 1000, time constant 1000 ms, one point (0, 4095).
const std::vector<std::uint8_t> kSlot2 = {0x02, 0xE6, 0x00, 0x01, 0x03, 0xE8, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0,
                                          0x00, 0x00, 0x0F, 0xFF};

TEST(SimPlayback, CharacteristicOfTheSelectedSlotDrivesOutput1) {
    std::string err;
    // Input 2 ramps 0..10 V over 10 s; output 4 selects the slot through input 3.
    auto options = sim::parseOptions({"--wire", "4:3", "--input", "2=ramp:10"}, &err);
    ASSERT_TRUE(options) << err;
    Line line(*options);
    poke(line, 0, kSlot1);
    poke(line, 3264, kSlot2);
    line.handle(req("#1M1S02"), 0.0);
    line.handle(req("#1V4W1.000"), 0.0);
    ASSERT_EQ(line.handle(req("#1DF1"), 0.0), ACK);
    const sim::Box &box = *line.box('1');

    line.advance(1.0); // input 2 at 1 V = code 410 -> 2 x 410
    EXPECT_EQ(line.handle(req("#1S1R"), 1.0), ACK + "#1S1R$02\r");
    EXPECT_EQ(box.outputs[0], 820);
    EXPECT_EQ(box.outputs[1], 2048);

    line.handle(req("#1V4W2.000"), 1.0); // slot 2: 4095 through a 1 s low-pass
    line.advance(2.0);
    EXPECT_NEAR(box.outputs[0], 4095 - (4095 - 820) * std::exp(-1.0), 3);
    EXPECT_EQ(box.outputs[1], 1000);

    line.handle(req("#1V4W3.000"), 2.0); // slot 3 holds nothing: selection error, outputs hold
    const int held = box.outputs[0];
    line.advance(2.5);
    EXPECT_EQ(box.outputs[0], held);
    EXPECT_EQ(line.handle(req("#1S2R"), 2.5), ACK + "#1S2R$18\r");

    line.handle(req("#1V4W1.400"), 2.5); // nearest slot is 1; past its last point the output stays at 2000
    line.advance(3.0);
    EXPECT_EQ(box.outputs[0], 2000);
    EXPECT_EQ(line.handle(req("#1S2R"), 3.0), ACK + "#1S2R$08\r");

    line.handle(req("#1DF2"), 3.0);
    EXPECT_EQ(line.handle(req("#1S1R"), 3.0), ACK + "#1S1R$00\r");
}

TEST(SimPlayback, Input4StartsAndStopsWhenTheModeSaysSo) {
    Line line(sim::Options{});
    poke(line, 0, endlessImage());
    line.handle(req("#1M1S05"), 0.0);
    line.handle(req("#1V4W10.000"), 0.0); // input 4 is wired to output 4
    EXPECT_EQ(line.handle(req("#1S1R"), 0.5), ACK + "#1S1R$05\r");
    line.handle(req("#1V4W0.000"), 1.0);
    EXPECT_EQ(line.handle(req("#1S1R"), 1.0), ACK + "#1S1R$00\r");
}

} // namespace
