// Memory ranges in chunks that never cross a 64-byte boundary of the box.
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"
#include "fake_port.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Port number the fake is bound to and that every transfer call below is given.
constexpr int kPort = 2;
const std::string ACK = "\x06";

using Chunks = std::vector<std::pair<int, int>>; // box address, length

// The (start, count) fields of every memory frame written.
Chunks chunksOf(const std::string &written) {
    // Each frame has its start address as four hex digits at offset 6 from '#' and its length as
    // four more at offset 10, for example "#1BDW40000" "0040" gives (0, 64). Jumping on to the
    // frame's '\r' keeps the next search from starting inside the current frame.
    Chunks out;
    std::size_t p = 0;
    while ((p = written.find('#', p)) != std::string::npos) {
        out.emplace_back(std::stoi(written.substr(p + 6, 4), nullptr, 16), std::stoi(written.substr(p + 10, 4), nullptr, 16));
        p = written.find('\r', p);
    }
    return out;
}

// Each byte becomes `width` uppercase hex digits, the form in which data bytes appear inside a
// frame.
std::string hex(const std::uint8_t *d, int n, int width = 2) {
    std::string s;
    char b[8];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%0*X", width, d[i]);
        s += b;
    }
    return s;
}

struct Transfer : ::testing::Test {
    // A fresh fake per test, so `written` and the expect-script start empty.
    void SetUp() override { fake = testsupport::bindFakePort(kPort); }
    void TearDown() override { testsupport::unbindFakePort(kPort); }
    std::shared_ptr<testsupport::FakePort> fake;
};

TEST_F(Transfer, WriteChunksStopAtEvery64ByteBoundary) {
    // Worked case: start 60 with 70 bytes gives 4 bytes up to 64, one full 64, then the 2 left.
    // 0x7FC1 plus 63 ends exactly on 0x8000, so it stays a single chunk. A count of 0 writes no
    // frame.
    const std::vector<std::tuple<int, int, Chunks>> faelle = {
        {0, 130, {{0, 64}, {64, 64}, {128, 2}}},
        {60, 70, {{60, 4}, {64, 64}, {128, 2}}},
        {120, 8, {{120, 8}}},
        {120, 9, {{120, 8}, {128, 1}}},
        {0x7FC1, 63, {{0x7FC1, 63}}},
        {5, 0, {}},
        {0, 32767, {}}, // checked by count below
    };
    // The i*7+3 pattern makes neighbouring slices differ, so a chunk sent from the wrong offset
    // fails the slice check.
    std::vector<std::uint8_t> data(32767);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (const auto &[start, count, chunks] : faelle) {
        SCOPED_TRACE(std::to_string(start) + "+" + std::to_string(count));
        // Rebinding clears what the previous case wrote.
        testsupport::unbindFakePort(kPort);
        fake = testsupport::bindFakePort(kPort);
        fake->answerEveryWrite(ACK);
        std::vector<std::pair<int, int>> fortschritt;
        EXPECT_EQ(device::SpeicherSchreibenBereich(kPort, '1', start, data.data(), count,
                                                   [&](int done, int total) { fortschritt.emplace_back(done, total); }),
                  0);
        const Chunks got = chunksOf(fake->written);
        if (count == 32767) {
            // 511 full chunks cover 32704 bytes, and the 63 left make chunk 512.
            ASSERT_EQ(got.size(), 512u);
            EXPECT_EQ(got.back(), std::make_pair(32704, 63));
        } else {
            EXPECT_EQ(got, chunks);
        }
        // The callback fires once per acknowledged chunk, and the last call reports (count,
        // count).
        ASSERT_EQ(fortschritt.size(), got.size());
        if (!got.empty()) {
            EXPECT_EQ(fortschritt.back(), std::make_pair(count, count));
        }
        // The data of each chunk is the right slice.
        int offset = 0;
        std::size_t p = 0;
        for (const auto &[at, n] : got) {
            p = fake->written.find('#', p);
            // The payload starts right after the 14-character header, with two hex digits per
            // byte.
            EXPECT_EQ(fake->written.substr(p + 14, 2 * static_cast<std::size_t>(n)), hex(data.data() + offset, n));
            offset += n;
            // Stepping past this '#' makes the next find land on the following frame.
            ++p;
        }
    }
}

TEST_F(Transfer, FirstFailureEndsTheTransfer) {
    std::vector<std::uint8_t> data(200, 0x55);
    fake->expect("#1BDW40000" "0040" + hex(data.data(), 64) + "1541\r", ACK);
    // The second chunk is answered with 0x15 instead of ACK, so no third frame is sent and
    // progress was reported only once.
    fake->expect("#1BDW40040" "0040" + hex(data.data(), 64) + "1541\r", "\x15");
    int calls = 0;
    EXPECT_EQ(device::SpeicherSchreibenBereich(kPort, '1', 0, data.data(), 200, [&](int, int) { ++calls; }),
              -402127);
    EXPECT_TRUE(fake->scriptDone());
    EXPECT_EQ(calls, 1);
}

TEST_F(Transfer, ReadKeepsTheChunksBeforeAFailure) {
    std::vector<std::uint8_t> box(100);
    for (int i = 0; i < 100; ++i)
        box[i] = static_cast<std::uint8_t>(200 - i);
    // Reading from 0x3E gives 2 bytes up to 0x40, then 64, then 0x22 = 34.
    fake->expect("#1BDR4003E0002\r", ACK + testsupport::speicherLeseAntwort('1', 0x3E, box.data(), 2));
    fake->expect("#1BDR400400040\r", ACK + testsupport::speicherLeseAntwort('1', 0x40, box.data() + 2, 64));
    fake->expect("#1BDR400800022\r", ACK + testsupport::speicherLeseAntwort('1', 0x80, box.data() + 66, 34));
    std::vector<std::uint8_t> got(100);
    EXPECT_EQ(device::SpeicherLesenBereich(kPort, '1', 0x3E, got.data(), 100), 0);
    EXPECT_EQ(got, box);

    std::vector<std::uint8_t> teil(100, 0);
    fake->expect("#1BDR4003E0002\r", ACK + testsupport::speicherLeseAntwort('1', 0x3E, box.data(), 2));
    // An empty answer makes the second chunk fail. Bytes already read stay in the buffer, and the
    // rest keeps its zeros.
    fake->expect("#1BDR400400040\r", ""); // no answer
    EXPECT_EQ(device::SpeicherLesenBereich(kPort, '1', 0x3E, teil.data(), 100), -403101);
    EXPECT_EQ(teil[0], box[0]);
    EXPECT_EQ(teil[1], box[1]);
    EXPECT_EQ(teil[2], 0);
    EXPECT_TRUE(fake->scriptDone());
}

} // namespace
