// Feeds arbitrary bytes as the box's answer (acknowledgement and reply) to
// every reading command, with all reply checks on. Input layout: byte 0 picks
// the command, byte 1 its parameter, the rest is what the box sends.
#include "device/port_registry.h"
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"
#include "fake_port.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kPort = 8;

void pruefe(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto fake = testsupport::bindFakePort(kPort);
    fake->answerEveryWrite(std::string(reinterpret_cast<const char *>(data) + 2, size - 2));
    const int param = data[1];
    int r = 0;
    switch (data[0] % 6) {
    case 0: {
        char id[27 + 8];
        std::memset(id, 'Z', sizeof id);
        r = QELVRX2_IDLesen(kPort, '1', id);
        // The identification and its terminator stay inside 27 bytes.
        pruefe(r != 0 || std::memchr(id, '\0', 27) != nullptr);
        pruefe(id[27] == 'Z');
        break;
    }
    case 1: {
        const char kanal[3] = {'e', static_cast<char>('1' + param % 4), '\0'};
        double v = 0.0;
        r = QELVRX2_EingangLesen(kPort, '1', kanal, &v);
        break;
    }
    case 2: {
        int v = -1;
        r = QELVRX2_StatusLesen(kPort, '1', 1 + param % 2, &v);
        pruefe(r != 0 || (v >= 0 && v <= 255));
        break;
    }
    case 3: {
        int v = -1;
        r = QELVRX2_ModusLesen(kPort, '1', &v);
        pruefe(r != 0 || (v >= 0 && v <= 255));
        break;
    }
    case 4: {
        // One block of 1..64 bytes at 0x0100; a guard byte behind it.
        const int n = param % 64 + 1;
        std::uint8_t buf[65];
        buf[n] = 0xA5;
        r = QELVRX2_SpeicherLesen(kPort, '1', 4, 0x100, n, buf);
        pruefe(buf[n] == 0xA5);
        break;
    }
    default: {
        // A range across a block boundary: every chunk gets the same answer.
        std::uint8_t buf[80];
        buf[70] = 0xA5;
        r = device::SpeicherLesenBereich(kPort, '1', 0x3C + param % 4, buf, 70);
        pruefe(buf[70] == 0xA5);
        break;
    }
    }
    pruefe(r <= 0);
    testsupport::unbindFakePort(kPort);
    return 0;
}
