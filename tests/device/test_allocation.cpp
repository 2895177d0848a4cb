// Commands that take memory for a large block: what they answer when it
// cannot be had, and at which step. Allocations above a threshold fail while
// the threshold is set; everything else in the binary allocates as usual.
#include "device/vrx2_commands.h"
#include "fake_port.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

std::size_t gGroesserScheitert = std::numeric_limits<std::size_t>::max();

} // namespace

void *operator new(std::size_t n) {
    if (n > gGroesserScheitert)
        throw std::bad_alloc();
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kPort = 3;
const std::string ACK = "\x06", NAK = "\x15";

struct Speicherknappheit : ::testing::Test {
    void SetUp() override { fake = testsupport::bindFakePort(kPort); }
    void TearDown() override {
        gGroesserScheitert = std::numeric_limits<std::size_t>::max();
        testsupport::unbindFakePort(kPort);
    }
    std::shared_ptr<testsupport::FakePort> fake;
};

TEST_F(Speicherknappheit, MemoryReadTakesItsBufferAfterTheAcknowledgement) {
    // 65536 bytes need a receive buffer of about 128 KiB.
    std::vector<std::uint8_t> buf(65536);
    const std::string request = "#1BDR400000000\r";
    struct Fall {
        std::string antwort;
        int code;
    };
    for (const Fall &f : {Fall{NAK, -402099}, Fall{ACK, -600103}}) {
        SCOPED_TRACE(f.code);
        testsupport::unbindFakePort(kPort);
        fake = testsupport::bindFakePort(kPort);
        fake->expect(request, f.antwort + "#1BDR4");
        gGroesserScheitert = 100000;
        const int r = QELVRX2_SpeicherLesen(kPort, '1', 4, 0, 65536, buf.data());
        gGroesserScheitert = std::numeric_limits<std::size_t>::max();
        EXPECT_EQ(r, f.code);
        EXPECT_TRUE(fake->scriptDone());
        // Nothing of the reply is read once the buffer is missing.
        EXPECT_EQ(fake->bytesRead, static_cast<int>(f.antwort.size()));
    }
}

TEST_F(Speicherknappheit, Tlp1CurveWithoutMemorySendsNothing) {
    std::vector<int> werte(65536, 1);
    gGroesserScheitert = 100000;
    const int r = QELTLP1_KurveSchreiben(kPort, '1', 65536, 0, 0, werte.data());
    gGroesserScheitert = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(r, -600169);
    EXPECT_TRUE(fake->written.empty());
}

} // namespace
