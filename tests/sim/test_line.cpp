// Frame handling of the simulated line, without a terminal: request bytes in,
// reply bytes out, golden bytes on both sides.

#include "sim/line.h"

#include <gtest/gtest.h>

namespace {

using sim::Line;
using sim::Options;

// Each reply is either ACK followed by an optional reply frame, a lone NAK or CAN, or an empty
// string when the box stays silent.
const std::string ACK(1, '\x06'), NAK(1, '\x15'), CAN(1, '\x18');

// Every frame ends in a carriage return, which the scripts leave out.
std::string req(const std::string &s) { return s + "\r"; }

// When addresses are given, no box answers at '1', so "#1IDR" gets no reply.
Options boxesAt3And5() {
    Options o;
    o.addresses = {'3'};
    o.foreign = {'5'};
    return o;
}

// An empty reply means the line must stay silent for that request.
struct Exchange {
    const char *request; // without CR
    std::string reply;
};

TEST(SimLine, AnswersEveryCommandInSequence) {
    Line line(boxesAt3And5());
    const Exchange script[] = {
        {"#3IDR", ACK + "#3QEL-VRX2A-V1.07\r"},
        {"#5IDR", ACK + "#5ACME-DMM42-V3.1\r"},
        {"#5V1R", NAK},   // the foreign box knows nothing else
        {"#1IDR", ""},    // nobody at 1
        {"#3V1W2.500", ACK},
        {"#3V1R", ACK + "#3V1R2.501\r"}, // 12-bit converter: 2.5 V is count 1024
        {"#3V4W10.000", ACK},
        {"#3V4R", ACK + "#3V4R10.000\r"},
        {"#3V2R", ACK + "#3V2R0.000\r"},
        {"#3V1W10.001", NAK},
        {"#3V1W-1", NAK},
        {"#3V1W", NAK},
        {"#3V5R", NAK},
        {"#3S1R", ACK + "#3S1R$00\r"},
        {"#3S3R", NAK},
        {"#3M1S05", ACK},
        {"#3M1C01", ACK},
        {"#3M1R", ACK + "#3M1R$04\r"},
        {"#3DF1", ACK},   // curves, but the memory holds no sensible image
        {"#3S1R", ACK + "#3S1R$00\r"},
        {"#3S2R", ACK + "#3S2R$08\r"},
        {"#3DF2", ACK},
        {"#3XYZ", NAK},
        {"#&V3W5.000", ""},
        {"#3V3R", ACK + "#3V3R5.001\r"},
        {"#&IDR", ""},
    };
    // Each failure message names the request of the row that failed.
    for (const auto &e : script) EXPECT_EQ(line.handle(req(e.request), 0.0), e.reply) << e.request;
}

// The write frame is made of type digit, four hex address digits, four hex count digits, the data
// and a checksum of 1 plus the data sum. For example, 1+0x12+0xAB = 0xBE gives "00BE". At address
// 0x7FFF, a count of 2 ends past the 0x8000 bytes.
TEST(SimLine, MemoryWriteChecksChecksumAndBounds) {
    Line line(Options{});
    const Exchange script[] = {
        {"#1BDW40040000312AB0000BE", ACK},
        {"#1BDR400400003", ACK + "#1BDR40040000312AB0000BE\r"},
        {"#1BDW40040000312ab0000be", ACK}, // lower-case digits are digits too
        {"#1BDW40040000312AB0000BF", NAK}, // checksum off by one
        {"#1BDW40040000312AB000BE", NAK},  // one digit short
        {"#1BDW4000000000001", ACK},      // empty block: checksum 1
        {"#1BDW37FFF0001010002", NAK},    // memory type 3
        {"#1BDW47FFF000201010003", NAK},  // runs past the 32768 bytes
        {"#1BDW47FFF0001010002", ACK},    // the last byte
        {"#1BDR47FFF0001", ACK + "#1BDR47FFF0001010002\r"},
        {"#1BDR47FFF0002", NAK},
        {"#1BDR300000001", NAK},
    };
    for (const auto &e : script) EXPECT_EQ(line.handle(req(e.request), 0.0), e.reply) << e.request;
    // The first accepted write put these bytes there; the lower-case repeat wrote the same values.
    EXPECT_EQ(line.box('1')->memory[0x40], 0x12);
    EXPECT_EQ(line.box('1')->memory[0x41], 0xAB);
}

// With no addresses given, a default box answers at '1' unless that address is listed as foreign,
// in which case the foreign identity answers.
TEST(SimLine, DefaultBoxAt1UnlessAForeignBoxIsThere) {
    Options o;
    o.foreign = {'5'};
    EXPECT_EQ(Line(o).handle(req("#1IDR"), 0.0), ACK + "#1QEL-VRX2A-V1.07\r");
    o.foreign = {'1'};
    EXPECT_EQ(Line(o).handle(req("#1IDR"), 0.0), ACK + "#1ACME-DMM42-V3.1\r");
}

// Collective '&' frames are never answered, but each box applies them. For example, 1.000 V gives
// 409.5, which rounds to 410 counts.
TEST(SimLine, CollectiveWritesReachEveryVrx2) {
    Options o;
    o.addresses = {'1', '2'};
    Line line(o);
    EXPECT_EQ(line.handle(req("#&M1S01"), 0.0), "");
    EXPECT_EQ(line.handle(req("#&V1W1.000"), 0.0), "");
    for (char a : {'1', '2'}) {
        EXPECT_EQ(line.box(a)->mode, 0x01);
        EXPECT_EQ(line.box(a)->outputs[0], 410);
    }
}

struct FaultCase {
    const char *fault;
    const char *request;
    std::string reply;
};

// Each case uses a fresh Line so that no fault state carries over. bad-checksum makes the read
// reply's checksum "0002" where 1+0+0 gives "0001". cut:after=4 lets through exactly four bytes,
// ACK plus "#1Q".
TEST(SimLine, FaultsChangeTheReplyAsDocumented) {
    const FaultCase cases[] = {
        {"nak", "#1IDR", NAK},
        {"nak", "#1V1W1.000", NAK},
        {"can", "#1S1R", CAN},
        {"silent", "#1M1R", ""},
        {"garble", "#1IDR", ACK + "*1QEL-VRX2A-V1.07\r"},
        {"garble", "#1DF1", "?"},
        {"wrong-address", "#1V1R", ACK + "#2V1R0.000\r"},
        {"wrong-address", "#1DF2", ACK},
        {"bad-checksum", "#1BDR400000002", ACK + "#1BDR4000000020000" "0002\r"},
        {"bad-checksum", "#1S2R", ACK + "#1S2R$00\r"},
        {"cut:after=4", "#1IDR", ACK + "#1Q"},
        {"nak:after=1", "#1IDR", ACK + "#1QEL-VRX2A-V1.07\r"},
    };
    for (const auto &c : cases) {
        Options o;
        // The dereference relies on every spec in the table parsing.
        o.fault = *sim::parseFault(c.fault);
        Line line(o);
        EXPECT_EQ(line.handle(req(c.request), 0.0), c.reply) << c.fault << " " << c.request;
    }
    // The delayed ones set in on the following frame; a cut line stays dead.
    Options o;
    o.fault = *sim::parseFault("nak:after=1");
    Line delayed(o);
    delayed.handle(req("#1IDR"), 0.0);
    EXPECT_EQ(delayed.handle(req("#1IDR"), 0.0), NAK);
    o.fault = *sim::parseFault("cut:after=4");
    Line cut(o);
    cut.handle(req("#1IDR"), 0.0);
    EXPECT_EQ(cut.handle(req("#1IDR"), 0.0), "");
    // A late box delays the one answer after `after`, and only that one.
    o.fault = *sim::parseFault("late:after=1:ms=450");
    Line late(o);
    std::vector<double> delays;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(late.handle(req("#1M1R"), 0.0), ACK + "#1M1R$00\r");
        delays.push_back(late.replyDelay());
    }
    EXPECT_EQ(delays, (std::vector<double>{0.0, 0.45, 0.0}));
}

// A frame runs from '#' up to and including CR. Bytes before a '#' are dropped, and a new '#'
// discards the partial "#1ID". The stray ACK between frames yields nothing.
TEST(SimLine, FrameReaderSplitsTheByteStream) {
    sim::FrameReader r;
    std::vector<std::string> frames;
    for (char c : std::string("noise#1ID#1IDR\r\x06#2V1R\r"))
        if (auto f = r.feed(c)) frames.push_back(*f);
    EXPECT_EQ(frames, (std::vector<std::string>{"#1IDR\r", "#2V1R\r"}));
}

// parseOptions returns an empty result on any rejected argument, including an option missing its
// value or a repeated fault key. parseFault accepts its keys in any order.
TEST(SimLine, OptionsAreCheckedAndWiringApplies) {
    std::string err;
    EXPECT_FALSE(sim::parseOptions({"--address", "A"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--address", "3", "--foreign", "3"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--fault", "loud"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--fault", "cut:after="}, &err));
    EXPECT_FALSE(sim::parseOptions({"--fault", "nak:ms=5"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--fault", "late:after=1:after=2"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--fault", "late:"}, &err));
    EXPECT_EQ(sim::parseFault("late:ms=700:after=3")->delayMs, 700);
    EXPECT_FALSE(sim::parseOptions({"--wire", "5:1"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--input", "2=square:1"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--input", "2=sine:1x"}, &err));
    EXPECT_FALSE(sim::parseOptions({"--baud"}, &err));

    auto o = sim::parseOptions({"--wire", "4:3", "--input", "2=ramp:10", "--fault", "cut:after=20"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->fault.kind, sim::FaultKind::Cut);
    EXPECT_EQ(o->fault.after, 20);
    Line line(*o);
    line.handle(req("#1V4W7.000"), 0.0);
    const sim::Box &b = *line.box('1');
    // With output 4 wired to input 3, the 7 V written to output 4 reaches input 3 and input 4
    // alike.
    EXPECT_DOUBLE_EQ(line.inputValue(b, 3, 0.0), line.inputValue(b, 4, 0.0));
    // After 2.5 s the ramp reads about 2.5 V. The tolerance of 0.003 V is a little over one count
    // (10/4095 ≈ 0.0024 V).
    EXPECT_NEAR(line.inputValue(b, 2, 2.5), 2.5, 0.003);
}

} // namespace
