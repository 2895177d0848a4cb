// The command set against the scripted fake port: request bytes, reply
// handling and every exchange error code of every command.
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "fake_port.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::FakePort;

// Every test in this file drives port 1, which the fixture binds to a scripted fake before each
// test and unbinds after it.
constexpr int kPort = 1;
// Single control bytes the fake sends back ahead of a reply: ACK accepts a request, while NAK and
// CAN refuse it, and each of these three has its own error code per command.
const std::string ACK = "\x06", NAK = "\x15", CAN = "\x18";

// Each test starts with a fake bound to kPort; tests that run a table of cases call neu() before
// each case.
class Commands : public ::testing::Test {
protected:
    void SetUp() override { fake = testsupport::bindFakePort(kPort); }
    void TearDown() override { testsupport::unbindFakePort(kPort); }
    // A fresh port for the next case of a table.
    void neu() {
        // Unbinding and binding again gives each case a new FakePort, so a script, a forced
        // failure or the written bytes of one case cannot reach the next.
        testsupport::unbindFakePort(kPort);
        fake = testsupport::bindFakePort(kPort);
    }
    std::shared_ptr<FakePort> fake;
};

// One row per command: how to call it, the request it sends for address "1",
// and the codes of its exchange steps (a contract with callers: the number
// names the failing step).
struct Zeile {
    const char *name;
    // Takes the address character so the same row serves the exchange tests with '1' and the
    // address tests with invalid characters.
    std::function<int(char)> call;
    std::string request;
    int flush; // 0: the FlushInOut code is passed on
    // Expected return codes when a step fails. The writeShort code equals writeNegative for
    // writing commands and differs for reading ones, so a short write is reported apart from a
    // failed write only where a reply is read.
    int writeNegative, writeShort, nak, can, noAck, otherAck;
    // A nonzero replyTimeout is how the tests tell a reading command from a writing one.
    int replyTimeout, replyCheck; // 0 for writing commands
    // goodReply is the text after the ACK that the command accepts; badReply differs from it in
    // one field, such as the address or a register digit, and must yield replyCheck.
    std::string goodReply, badReply;
};

std::vector<Zeile> zeilen() {
    // Static so the capture-less lambdas can reach these buffers and so they outlive the returned
    // table; id has room for 26 characters and a terminator.
    static char id[27];
    static double d;
    static int i;
    static std::uint8_t buf[64];
    static const std::uint8_t data[2] = {0x12, 0xAB};
    // KurveSchreiben shares its exchange codes with SpeicherSchreiben because it sends its image
    // as memory-write frames, while its address and parameter codes are its own.
    return {
        {"IDLesen", [](char a) { return QELVRX2_IDLesen(kPort, a, id); }, "#1IDR\r", 0, -101008, -114009, -402010,
         -405011, -403012, -404013, -404014, -404015, "#1QEL-VRX2A-1.0\r", "#2QEL-VRX2A-1.0\r"},
        {"DeviceFunction", [](char a) { return QELVRX2_DeviceFunction(kPort, a, "start"); }, "#1DF1\r", 0, -101037,
         -101038, -402039, -405040, -403041, -404042, 0, 0, "", ""},
        {"EingangLesen", [](char a) { return QELVRX2_EingangLesen(kPort, a, "e2", &d); }, "#1V2R\r", -112046,
         -101047, -114048, -402049, -405050, -403051, -404052, -404053, -404054, "#1V2R1.5\r", "#1V3R1.5\r"},
        {"AusgangSchreiben", [](char a) { return QELVRX2_AusgangSchreiben(kPort, a, "a1", 2.5); }, "#1V1W2.500\r",
         -112062, -101063, -101064, -402065, -405066, -403067, -404068, 0, 0, "", ""},
        {"SpeicherLesen", [](char a) { return QELVRX2_SpeicherLesen(kPort, a, 4, 0x10, 2, buf); },
         "#1BDR400100002\r", 0, -101097, -114098, -402099, -405100, -403101, -404102, -404104, -404107,
         "#1BDR40010000212AB00BE\r", "#1BDR40011000212AB00BE\r"},
        {"SpeicherSchreiben", [](char a) { return QELVRX2_SpeicherSchreiben(kPort, a, 4, 0x10, 2, data); },
         "#1BDW40010000212AB00BE\r", 0, -101125, -101126, -402127, -405128, -403129, -404130, 0, 0, "", ""},
        {"KurveSchreiben",
         [](char a) {
             // One value of 0 gives the 34-byte image (0x22) seen in the request: by the expected
             // frames here, the image is 32 bytes plus two bytes per value.
             const int v[1] = {0};
             return QELTLP1_KurveSchreiben(kPort, a, 1, 0, 0, v);
         },
         "#1BDW400000022000200010000000000000000000000000000000000000000000000000000000000000004\r", 0, -101125,
         -101126, -402127, -405128, -403129, -404130, 0, 0, "", ""},
        {"StatusLesen", [](char a) { return QELVRX2_StatusLesen(kPort, a, 2, &i); }, "#1S2R\r", 0, -101138, -114139,
         -402140, -405141, -403142, -404143, -404144, -404145, "#1S2R$1F\r", "#1S2R%1F\r"},
        {"ModusLesen", [](char a) { return QELVRX2_ModusLesen(kPort, a, &i); }, "#1M1R\r", 0, -101152, -114153,
         -402154, -405155, -403156, -404157, -404158, -404159, "#1M1R$04\r", "#1M2R$04\r"},
        {"ModusSchreiben", [](char a) { return QELVRX2_ModusSchreiben(kPort, a, 1, 0x04); }, "#1M1S04\r", -112162,
         -101163, -101164, -402165, -405166, -403167, -404168, 0, 0, "", ""},
        {"BaudrateSchreiben", [](char) { return QELTLP1_BaudrateSchreiben(kPort, 1, 19200); }, "#1BRW19200\r", 0,
         -101019, -101020, -402021, -405022, -403023, -404024, 0, 0, "", ""},
        {"AdresseSchreiben", [](char) { return QELTLP1_AdresseSchreiben(kPort, 1, 0); }, "#1DAW0\r", 0, -101028,
         -101029, -402030, -405031, -403032, -404033, 0, 0, "", ""},
    };
}

TEST_F(Commands, EveryExchangeStepGivesTheCommandsCode) {
    for (const Zeile &z : zeilen()) {
        SCOPED_TRACE(z.name);
        // A writing command stops after the acknowledgement, so the two reply cases below run only
        // for reading commands.
        const bool liest = z.replyTimeout != 0;
        struct Fall {
            const char *was;
            std::function<void(FakePort &)> setup;
            int code;
        };
        // Each case breaks one step of the exchange: flushing input, flushing output, writing,
        // draining, then the acknowledgement byte. A row whose flush field is 0 expects the
        // flush's own codes -124148 for input and -123149 for output, whichever command failed.
        const std::vector<Fall> faelle = {
            {"success", [&](FakePort &f) { f.expect(z.request, ACK + z.goodReply); }, 0},
            {"flush in", [](FakePort &f) { f.flushInResult = -1; }, z.flush ? z.flush : -124148},
            {"flush out", [](FakePort &f) { f.flushOutResult = -1; }, z.flush ? z.flush : -123149},
            {"write < 0", [](FakePort &f) { f.writeResult = -1; }, z.writeNegative},
            {"write short", [&](FakePort &f) { f.writeResult = static_cast<int>(z.request.size()) - 1; },
             z.writeShort},
            // The output queue that never drains counts as a failed write.
            {"no drain", [](FakePort &f) { f.drainResult = -1; }, z.writeNegative},
            {"NAK", [&](FakePort &f) { f.expect(z.request, NAK); }, z.nak},
            {"CAN", [&](FakePort &f) { f.expect(z.request, CAN); }, z.can},
            {"no ack", [&](FakePort &f) { f.expect(z.request, ""); }, z.noAck},
            {"other ack", [&](FakePort &f) { f.expect(z.request, "#"); }, z.otherAck},
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.was);
            neu();
            fall.setup(*fake);
            EXPECT_EQ(z.call('1'), fall.code);
            // Only a successful exchange must have used the whole script; failing cases may stop
            // before the fake's reply is read.
            if (fall.code == 0) {
                EXPECT_TRUE(fake->scriptDone());
            }
        }
        if (liest) {
            neu();
            // The first three characters of a good reply, with no CR, make the reply read run out
            // and must give the command's time-out code.
            fake->expect(z.request, ACK + z.goodReply.substr(0, 3));
            EXPECT_EQ(z.call('1'), z.replyTimeout) << "reply time-out";
            neu();
            // badReply comes after a valid ACK, so only the reply check can reject it.
            fake->expect(z.request, ACK + z.badReply);
            EXPECT_EQ(z.call('1'), z.replyCheck) << "reply check";
        }
    }
}

TEST_F(Commands, InvalidAddressesSendNothing) {
    const std::vector<std::pair<const char *, int>> address = {
        {"IDLesen", -400006},      {"DeviceFunction", -400034}, {"EingangLesen", -400043},
        {"AusgangSchreiben", -400055}, {"SpeicherLesen", -400092}, {"SpeicherSchreiben", -400118},
        {"KurveSchreiben", -400131}, {"StatusLesen", -400135},    {"ModusLesen", -400150},
        {"ModusSchreiben", -400160}};
    // The address codes are matched to rows by name; rows missing from the list are skipped, as
    // the comment below says.
    for (const Zeile &z : zeilen()) {
        int code = 0;
        for (const auto &[name, c] : address)
            if (std::string(name) == z.name)
                code = c;
        if (code == 0)
            continue; // the TLP-1 set-up commands take numbers
        const bool liest = z.replyTimeout != 0;
        // The explicit length 8 keeps the embedded zero byte in the string. With the bytes 0x7F
        // and 0xE1 this covers digit 0, upper-case hex letters, letters past f, space, zero, and
        // characters just outside the accepted ranges.
        std::string falsche = std::string("0Ag \0:`G", 8) + '\x7f' + '\xe1';
        // '&' is accepted by writing commands (see the collective test) but must be refused by
        // reading ones, which cannot take several answers at once.
        if (liest)
            falsche += '&';
        for (char a : falsche) {
            SCOPED_TRACE(std::string(z.name) + " address " + std::to_string(static_cast<unsigned char>(a)));
            neu();
            EXPECT_EQ(z.call(a), code);
            EXPECT_TRUE(fake->written.empty());
        }
    }
}

TEST_F(Commands, AllAddressesOneToNineAndAToFAreSent) {
    // Valid addresses are the digits 1 to 9 and the lower-case letters a to f; each is sent
    // unchanged in the request and must be matched in the reply.
    for (char a : std::string("123456789abcdef")) {
        neu();
        // The mode reply carries "$" and two hex digits, so A5 must come back as 0xA5.
        fake->expect(std::string("#") + a + "M1R\r", ACK + "#" + a + "M1R$A5\r");
        int modus = -1;
        EXPECT_EQ(QELVRX2_ModusLesen(kPort, a, &modus), 0) << a;
        EXPECT_EQ(modus, 0xA5);
    }
}

TEST_F(Commands, CollectiveWritesReadNoAcknowledgement) {
    // The frame checksum is 1 plus the sum of the data bytes: here 1 + 0x7F = 0x80, sent as
    // "0080".
    const std::uint8_t data[1] = {0x7F};
    const int v[1] = {1};
    const std::vector<std::pair<std::function<int()>, std::string>> faelle = {
        {[] { return QELVRX2_DeviceFunction(kPort, '&', "stopp"); }, "#&DF2\r"},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '&', "a4", 10.0); }, "#&V4W10.000\r"},
        {[] { return QELVRX2_ModusSchreiben(kPort, '&', 0, 0x1FF); }, "#&M1CFF\r"},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, '&', 4, 0, 1, data); }, "#&BDW4000000017F0080\r"},
        {[&] { return QELTLP1_KurveSchreiben(kPort, '&', 1, 0, 0, v); },
         "#&BDW400000022000300010000000000000000000000000000000000000000000000000000000000010006\r"},
        {[] { return QELTLP1_BaudrateSchreiben(kPort, 9, 4800); }, "#9BRW4800\r"},
        {[] { return QELTLP1_AdresseSchreiben(kPort, 9, 8); }, "#9DAW8\r"},
    };
    for (const auto &[call, request] : faelle) {
        SCOPED_TRACE(request);
        neu();
        // The script holds only the request, so reading anything afterwards would find no input.
        fake->expect(request); // nobody answers
        EXPECT_EQ(call(), 0);
        EXPECT_TRUE(fake->scriptDone());
        // Collective writes must not read at all, not even the acknowledgement. Numeric address 9
        // in the TLP-1 set-up commands acts the same way.
        EXPECT_EQ(fake->readCalls, 0);
    }
}

TEST_F(Commands, OwnParameterChecksSendNothing) {
    std::uint8_t buf[70] = {};
    double d = 0;
    int i = 0;
    // NaN must be refused with its own code rather than slip through the range comparisons, which
    // are false for NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<std::function<int()>, int>> faelle = {
        {[] { return QELVRX2_DeviceFunction(kPort, '1', "Start"); }, -401035},
        {[] { return QELVRX2_DeviceFunction(kPort, '1', "stop"); }, -401035},
        {[] { return QELVRX2_DeviceFunction(kPort, '1', nullptr); }, -401035},
        {[&] { return QELVRX2_EingangLesen(kPort, '1', "e5", &d); }, -401044},
        {[&] { return QELVRX2_EingangLesen(kPort, '1', "a1", &d); }, -401044},
        {[&] { return QELVRX2_EingangLesen(kPort, '1', "e1 ", &d); }, -401044},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '1', "a1", 10.0005); }, -500056},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '1', "a2", -0.001); }, -500057},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '1', "a3", 1e300); }, -500058},
        {[&] { return QELVRX2_AusgangSchreiben(kPort, '1', "a4", nan); }, -500059},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '1', "a0", 1.0); }, -401060},
        {[] { return QELVRX2_AusgangSchreiben(kPort, '1', "e1", 20.0); }, -401060},
        {[&] { return QELVRX2_StatusLesen(kPort, '1', 0, &i); }, -401136},
        {[&] { return QELVRX2_StatusLesen(kPort, '1', 3, &i); }, -401136},
        {[&] { return QELVRX2_SpeicherLesen(kPort, '1', 4, -1, 1, buf); }, -894093},
        {[&] { return QELVRX2_SpeicherLesen(kPort, '1', 4, 65536, 1, buf); }, -894093},
        {[&] { return QELVRX2_SpeicherLesen(kPort, '1', 4, 0, 0, buf); }, -895094},
        {[&] { return QELVRX2_SpeicherLesen(kPort, '1', 4, 0, 65537, buf); }, -895094},
        {[&] { return QELVRX2_SpeicherLesen(kPort, '1', 3, 0, 1, buf); }, -896095},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, '1', 4, 65536, 1, buf); }, -894119},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, 65, buf); }, -895120},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, -1, buf); }, -895120},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, '1', 5, 0, 1, buf); }, -896121},
        {[] { return QELTLP1_KurveSchreiben(kPort, '1', 65537, 0, 0, nullptr); }, -500132},
        {[] { return QELTLP1_KurveSchreiben(kPort, '1', 3, 0, 0, nullptr); }, -500132},
        {[] { return QELTLP1_KurveSchreiben(kPort, '1', 0, -1, 0, nullptr); }, -500133},
        {[] { return QELTLP1_KurveSchreiben(kPort, '1', 0, 0, 65537, nullptr); }, -500134},
        {[] { return QELTLP1_BaudrateSchreiben(kPort, 0, 9600); }, -400016},
        {[] { return QELTLP1_BaudrateSchreiben(kPort, 10, 9600); }, -400016},
        {[] { return QELTLP1_BaudrateSchreiben(kPort, 1, 115200); }, -125017},
        {[] { return QELTLP1_AdresseSchreiben(kPort, 0, 1); }, -400025},
        {[] { return QELTLP1_AdresseSchreiben(kPort, 1, 9); }, -401026},
        {[] { return QELTLP1_AdresseSchreiben(kPort, 1, -1); }, -401026},
        // Address first, then the parameters.
        {[] { return QELVRX2_DeviceFunction(kPort, 'A', "Start"); }, -400034},
        {[&] { return QELVRX2_SpeicherSchreiben(kPort, 'g', 3, -1, 65, buf); }, -400118},
        // Reserved functions do nothing, whatever they are given.
        {[&] { return QELVRX2_ParameterSchreiben(kPort, 'X', nullptr, nan); }, 0},
        {[] { return QELVRX2_ParameterLesen(9, '\0', "x", nullptr); }, 0},
    };
    // Every case must return its code before writing a single byte; a parameter or address error
    // never reaches the port.
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        neu();
        EXPECT_EQ(faelle[k].first(), faelle[k].second);
        EXPECT_TRUE(fake->written.empty());
    }
}

TEST_F(Commands, OutputValuesHaveThreeDecimals) {
    // The value is formatted with three decimals: -0.0 must not keep its sign, 1.23456 rounds up
    // to 1.235, and 0.0004 rounds down to 0.000.
    const std::vector<std::pair<double, std::string>> faelle = {
        {0.0, "0.000"}, {-0.0, "0.000"}, {10.0, "10.000"}, {5.0, "5.000"}, {2.5, "2.500"}, {1.23456, "1.235"},
        {0.0004, "0.000"}};
    for (const auto &[wert, text] : faelle) {
        neu();
        fake->expect("#bV3W" + text + "\r", ACK);
        EXPECT_EQ(QELVRX2_AusgangSchreiben(kPort, 'b', "a3", wert), 0) << text;
        EXPECT_TRUE(fake->scriptDone()) << text;
    }
}

TEST_F(Commands, InputReplies) {
    const std::vector<std::tuple<std::string, int, double>> faelle = {
        {"#1V2R3.25\r", 0, 3.25},
        {"#1V2R4095\r", 0, 4095.0},
        {"#1V2R-1.5e2\r", 0, -150.0},
        {"#1V2R.5\r", 0, 0.5},
        {"#2V2R3.25\r", -404054, 0}, // another box answered
        {"#1V3R3.25\r", -404054, 0},
        {"#1W2R3.25\r", -404054, 0},
        {"#1V2X3.25\r", -404054, 0},
        {"*1V2R3.25\r", -404054, 0},
        {"#1V2R\r", -404054, 0},
        {"#1V2Rabc\r", -404054, 0},
        {"#1V2R3,25\r", -404054, 0},
        {"#1V2R3.25 \r", -404054, 0},
        {"#1V2R1e999\r", -404054, 0},
        {"#1V2R123456789", -404054, 0}, // 14 bytes, no CR: still scanned, then refused
    };
    for (const auto &[reply, code, wert] : faelle) {
        SCOPED_TRACE(reply);
        neu();
        fake->expect("#1V2R\r", ACK + reply);
        double v = -7.0;
        EXPECT_EQ(QELVRX2_EingangLesen(kPort, '1', "e2", &v), code);
        // On any error the caller's value keeps its -7, so a failed read never leaves a partial
        // result.
        EXPECT_EQ(v, code == 0 ? wert : -7.0);
    }
}

TEST_F(Commands, StatusAndModeReplies) {
    struct Fall {
        int reg; // 0: mode
        std::string reply;
        int code;
        int wert;
    };
    // The reply must repeat the requested register number and give exactly two hex digits after
    // '$', in either letter case. A mismatched register gives -404146 for register 1 and -404147
    // for register 2, and other format errors give -404145. Every faulty mode reply gives -404159.
    const std::vector<Fall> faelle = {
        {1, "#1S1R$0F\r", 0, 0x0F},       {2, "#1S2R$1f\r", 0, 0x1F},      {1, "#1S2R$05\r", -404146, 0},
        {2, "#1S1R$05\r", -404147, 0},    {1, "#1S1R05\r", -404145, 0},    {1, "#1S1R$0G\r", -404145, 0},
        {1, "#1S1R$05X\r", -404145, 0},   {1, "#3S1R$05\r", -404145, 0},   {1, "#1S1R$05AAAAAA", -404145, 0},
        {0, "#1M1R$FF\r", 0, 0xFF},       {0, "#1M2R$05\r", -404159, 0},   {0, "#1S1R$05\r", -404159, 0},
        {0, "#1M1R$5\r", -404159, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.reply);
        neu();
        int v = -7;
        if (f.reg == 0) {
            fake->expect("#1M1R\r", ACK + f.reply);
            EXPECT_EQ(QELVRX2_ModusLesen(kPort, '1', &v), f.code);
        } else {
            fake->expect("#1S" + std::to_string(f.reg) + "R\r", ACK + f.reply);
            EXPECT_EQ(QELVRX2_StatusLesen(kPort, '1', f.reg, &v), f.code);
        }
        // As for inputs, a refused reply leaves the output at -7.
        EXPECT_EQ(v, f.code == 0 ? f.wert : -7);
    }
}

TEST_F(Commands, IdentificationReplies) {
    // The text after "#c" up to CR must be non-empty, have no space or zero byte, and fit the
    // caller's 27-byte buffer with its terminator; 26 characters is the most accepted.
    const std::vector<std::tuple<std::string, int, std::string>> faelle = {
        {"#cQEL-VRX2A-V1.23\r", 0, "QEL-VRX2A-V1.23"},
        {"#c" + std::string(26, 'X') + "\r", 0, std::string(26, 'X')},
        {"#c" + std::string(27, 'X'), -404015, ""}, // buffer full, no CR
        {"#cQEL VRX2\r", -404015, ""},
        {"#c\r", -404015, ""},
        {"#1QEL-VRX2A-1\r", -404015, ""},
        {std::string("#cQEL\0-VRX2A\r", 13), -404015, ""}, // a zero byte ends the text before CR
    };
    for (const auto &[reply, code, text] : faelle) {
        SCOPED_TRACE(reply);
        neu();
        fake->expect("#cIDR\r", ACK + reply);
        char id[27] = "unchanged";
        EXPECT_EQ(QELVRX2_IDLesen(kPort, 'c', id), code);
        // The id buffer is copied into only on success; otherwise "unchanged" stays.
        EXPECT_EQ(std::string(id), code == 0 ? text : "unchanged");
    }
}

TEST_F(Commands, StaleInputIsFlushedBeforeTheRequest) {
    // Stale bytes already waiting, a NAK and an old reply holding 07, must be discarded by the
    // flush before the request. Otherwise the NAK would count as refusal or 07 would be returned
    // instead of 01.
    fake->pushInput(NAK + "#1S1R$07\r");
    fake->expect("#1S1R\r", ACK + "#1S1R$01\r");
    int v = 0;
    EXPECT_EQ(QELVRX2_StatusLesen(kPort, '1', 1, &v), 0);
    EXPECT_EQ(v, 1);
}

TEST_F(Commands, ModeWriteSendsTheLowByte) {
    fake->expect("#1M1S01\r", ACK);
    fake->expect("#fM1CAB\r", ACK);
    // A nonzero third argument sends register 1 with "S" and zero sends "C"; only the low byte of
    // the value goes out, 0x101 as 01 and 0xFFAB as AB.
    EXPECT_EQ(QELVRX2_ModusSchreiben(kPort, '1', 7, 0x101), 0);
    EXPECT_EQ(QELVRX2_ModusSchreiben(kPort, 'f', 0, 0xFFAB), 0);
    EXPECT_TRUE(fake->scriptDone());
}

TEST_F(Commands, MemoryWriteFrames) {
    const std::uint8_t drei[3] = {0x12, 0xAB, 0x00};
    // Frame layout: '#', address, "BDW", memory type, four hex digits of offset and four of count,
    // the data in hex, then a four-digit checksum and CR. The checksum is 1 + 0x12 + 0xAB + 0x00 =
    // 0xBE.
    fake->expect("#1BDW400400003" "12AB00" "00BE" "\r", ACK);
    EXPECT_EQ(QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0x40, 3, drei), 0);
    // An empty block: 19 bytes, checksum 0001. Lower-case address kept.
    fake->expect("#aBDW4FFFF0000" "0001" "\r", ACK);
    EXPECT_EQ(QELVRX2_SpeicherSchreiben(kPort, 'a', 4, 0xFFFF, 0, nullptr), 0);
    // 64 bytes of 0xFF: the largest frame, checksum 1 + 64 * 255.
    const std::vector<std::uint8_t> voll(64, 0xFF);
    // 64 * 255 = 16320, plus 1 gives 16321 = 0x3FC1.
    fake->expect("#1BDW400000040" + std::string(128, 'F') + "3FC1\r", ACK);
    EXPECT_EQ(QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, 64, voll.data()), 0);
    EXPECT_TRUE(fake->scriptDone());
    // Frame lengths: 14 header characters + 6 data + 4 checksum + CR = 25, 14 + 4 + 1 = 19 for the
    // empty block, and 14 + 128 + 4 + 1 = 147 for the full one.
    EXPECT_EQ(fake->written.size(), 25u + 19u + 147u);
}

TEST_F(Commands, WaitForTheOutputQueueIsBoundedByTheWireTime) {
    const std::vector<std::uint8_t> voll(64, 0);
    fake->answerEveryWrite(ACK);
    ASSERT_EQ(QELVRX2_SpeicherSchreiben(kPort, '1', 4, 0, 64, voll.data()), 0);
    ASSERT_EQ(fake->drainBounds.size(), 1u);
    // At 9600 baud each byte takes ten bit times (start bit, seven data bits, parity, stop bit),
    // so the 147-byte frame needs about 0.153 s on the wire. The drain wait must allow more than
    // that, yet give up in under a second.
    const double wire = 147 * 10.0 / 9600;
    EXPECT_GT(fake->drainBounds[0], wire);
    EXPECT_LT(fake->drainBounds[0], 1.0);
}

TEST_F(Commands, MemoryReadReplies) {
    const std::string req = "#1BDR400100002\r";
    const std::string gut = "#1BDR400100002" "12AB" "00BE" "\r";
    struct Fall {
        std::string reply;
        int code;
        std::vector<int> bytes; // the caller's buffer afterwards
    };
    // Bytes go into the caller's buffer as they are decoded. A bad data digit leaves the bytes
    // before it written, and the checksum is checked last, so -406114 comes with both bytes
    // already stored. A header that does not match the request, a wrong length or a missing CR
    // writes nothing.
    const std::vector<Fall> faelle = {
        {gut, 0, {0x12, 0xAB}},
        {"#1BDR400100002" "12ab" "00be" "\r", 0, {0x12, 0xAB}},
        {"#1BDR400100002" "12AB" "00BF" "\r", -406114, {0x12, 0xAB}},
        {"#1BDR400100002" "G2AB" "00BE" "\r", -404108, {0, 0}},
        {"#1BDR400100002" "12AX" "00BE" "\r", -404109, {0x12, 0}},
        {"#1BDR400100002" "12AB" "X0BE" "\r", -404110, {0x12, 0xAB}},
        {"#1BDR400100002" "12AB" "0XBE" "\r", -404111, {0x12, 0xAB}},
        {"#1BDR400100002" "12AB" "00XE" "\r", -404112, {0x12, 0xAB}},
        {"#1BDR400100002" "12AB" "00BX" "\r", -404113, {0x12, 0xAB}},
        {"#1BDR400100002" "12AB" "00BEE", -404105, {0, 0}},
        {"#1BDR4001000\r", -404106, {0, 0}},
        {"#1BDR400100002" "12AB" "0BE\r", -404106, {0, 0}},
        {"#2BDR400100002" "12AB" "00BE" "\r", -404107, {0, 0}},
        {"#1BDW400100002" "12AB" "00BE" "\r", -404107, {0, 0}},
        {"#1BDR300100002" "12AB" "00BE" "\r", -404107, {0, 0}},
        {"#1BDR400110002" "12AB" "00BE" "\r", -404107, {0, 0}},
        {"#1BDR400100003" "12AB" "00BE" "\r", -404107, {0, 0}},
        {"#1BDR40010000G" "12AB" "00BE" "\r", -404107, {0, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.reply);
        neu();
        fake->expect(req, ACK + f.reply);
        std::uint8_t buf[2] = {0, 0};
        EXPECT_EQ(QELVRX2_SpeicherLesen(kPort, '1', 4, 0x10, 2, buf), f.code);
        // The buffer is cleared to zeros before each case, so a zero here means the command never
        // wrote that byte.
        EXPECT_EQ(buf[0], f.bytes[0]);
        EXPECT_EQ(buf[1], f.bytes[1]);
    }
    // The largest block the callers ask for.
    std::vector<std::uint8_t> bytes(64);
    // k * 37 taken modulo 256 gives 64 distinct bytes, so a shifted or swapped byte would show.
    for (int k = 0; k < 64; ++k)
        bytes[k] = static_cast<std::uint8_t>(k * 37);
    neu();
    // The block at 0x7FC0 of 0x40 bytes, sent as "47FC00040": type 4, offset 7FC0, count 0040. The
    // helper builds a well-formed reply for these bytes.
    fake->expect("#eBDR47FC00040\r", ACK + testsupport::speicherLeseAntwort('e', 0x7FC0, bytes.data(), 64));
    std::vector<std::uint8_t> buf(64);
    EXPECT_EQ(QELVRX2_SpeicherLesen(kPort, 'e', 4, 0x7FC0, 64, buf.data()), 0);
    EXPECT_EQ(buf, bytes);
}

TEST_F(Commands, PortFunctions) {
    // Baud rate is checked before the port number: port 9 with 9601 gives the baud code, and with
    // 9600 the port code. The accepted rates are 4800, 9600, 19200 and 38400.
    const std::vector<std::tuple<int, int, int>> open = {
        {9, 9601, -125001}, {9, 9600, -100002}, {0, 9600, -100002}, {1, 115200, -125001},
        {1, 4800, 0},       {1, 9600, 0},       {1, 19200, 0},      {1, 38400, 0}};
    for (const auto &[port, baud, code] : open) {
        fake->opens = 0;
        EXPECT_EQ(QELVRX2_Open(port, baud), code) << port << " " << baud;
        EXPECT_EQ(fake->opens, port == 1 && code == 0 ? 1 : 0);
    }
    // The settings come from the last successful open, at 38400 baud: seven data bits, odd parity,
    // one stop bit and 512-byte queues.
    EXPECT_EQ(fake->settings.baud, 38400);
    EXPECT_EQ(fake->settings.parity, device::Parity::Odd);
    EXPECT_EQ(fake->settings.dataBits, 7);
    EXPECT_EQ(fake->settings.stopBits, 1);
    EXPECT_EQ(fake->settings.inQueue, 512);
    EXPECT_EQ(fake->settings.outQueue, 512);

    EXPECT_EQ(QELVRX2_Timeout(kPort, 0.25), 0);
    EXPECT_EQ(fake->timeout(), 0.25);
    fake->timeoutResult = -1;
    EXPECT_EQ(QELVRX2_Timeout(kPort, 0.5), -111005);
    fake->openResult = -5;
    // A failing port open has its own code, distinct from the port-number code.
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), -100003);
    // The close fails here because the port was never opened, not through closeResult, which is
    // still at its default.
    EXPECT_EQ(QELVRX2_Close(kPort), -103004); // the failed open left it closed
    fake->openResult = 0;
    ASSERT_EQ(QELVRX2_Open(kPort, 9600), 0);
    fake->closeResult = -1;
    EXPECT_EQ(QELVRX2_Close(kPort), -103004);
    fake->closeResult = 0;
    EXPECT_EQ(QELVRX2_Close(kPort), 0);
    // Nothing reaches a closed port.
    EXPECT_EQ(QELVRX2_ModusSchreiben(kPort, '1', 1, 1), -112162);
    // On a closed port, commands fail at the flush step with that step's codes; a null output
    // pointer is never reached.
    EXPECT_EQ(QELVRX2_ModusLesen(kPort, '1', nullptr), -124148);
    EXPECT_EQ(QELVRX2_Timeout(kPort, 0.5), -111005);
    EXPECT_TRUE(fake->written.empty());
}

TEST(Hexchar2Int, AllBytes) {
    // All 256 byte values are tried: both letter cases of the hex digits are accepted, and every
    // other byte gives -1.
    for (int c = 0; c < 256; ++c) {
        int erwartet = -1;
        if (c >= '0' && c <= '9')
            erwartet = c - '0';
        else if (c >= 'a' && c <= 'f')
            erwartet = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            erwartet = c - 'A' + 10;
        EXPECT_EQ(Hexchar2Int(static_cast<char>(c)), erwartet) << c;
    }
}

TEST_F(Commands, Tlp1CurveImage) {
    // Count 2, words 0x1234 and 5, values 0x0ABC and 0x0FFF: a 36-byte image
    // whose checksum over bytes 2.. is 0x0222, sent as one block.
    const int werte[2] = {0x0ABC, 0x0FFF};
    // The 36-byte image is sent as one block of 0x24 bytes at offset 0, with the frame checksum
    // following the image in hex.
    fake->expect("#1BDW400000024"
                 "02220002000012340005000000000000000000000000000000000000000000000ABC0FFF"
                 "0246\r",
                 ACK);
    EXPECT_EQ(QELTLP1_KurveSchreiben(kPort, '1', 2, 0x1234, 5, werte), 0);
    EXPECT_TRUE(fake->scriptDone());
}

TEST_F(Commands, Tlp1CurveImageInBlocksOf64) {
    // 40 values: 112 bytes, written as a block of 64 and one of 48.
    std::vector<int> werte(40, 1);
    fake->answerEveryWrite(ACK);
    // 32 + 2 * 40 = 112 bytes exceed one 64-byte frame: the first block covers offsets 0 to 0x3F,
    // the second 0x30 bytes from 0x40.
    EXPECT_EQ(QELTLP1_KurveSchreiben(kPort, '1', 40, 0, 0, werte.data()), 0);
    EXPECT_EQ(fake->written.substr(0, 14), "#1BDW400000040");
    // The second frame starts right after the CR of the first, found as the first "\r#" in the
    // written bytes.
    const auto zweiter = fake->written.find("\r#") + 1;
    EXPECT_EQ(fake->written.substr(zweiter, 14), "#1BDW400400030");
}

} // namespace
