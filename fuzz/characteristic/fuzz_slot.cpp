// The slot decoder as a read uses it: header, checksum over 32 + 4N bytes,
// then the points. Decoded points re-encode to the same X and Y (Y above
// 4095 clamped), so a read-back image matches what the box holds.
#include "characteristic/kennlinie_transfer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace kennlinie;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> bild(data, size);
    if (size < std::size_t(kSlotKopf))
        return 0;
    const SlotKopf kopf = SlotKopfLesen(bild);
    const std::size_t laenge = std::size_t(kSlotKopf) + 4u * std::size_t(kopf.anzahl);
    if (size < laenge || SlotPruefsumme(bild.first(laenge)) != kopf.pruefsumme)
        return 0;
    Punkte p{{1, 2, 0}};
    const int r = SlotPunkteDecodieren(bild.subspan(kSlotKopf, laenge - kSlotKopf), kopf.anzahl, p);
    if (r != 0) {
        if (p.size() != 1 || p[0].y != 1)
            std::abort(); // a refused slot leaves the points alone
        return 0;
    }
    if (int(p.size()) != kopf.anzahl || p.back().length != 0)
        std::abort();
    std::vector<std::uint8_t> neu;
    if (p.size() <= std::size_t(kMaxSchreibPunkte)) {
        if (SlotBildErzeugen(p, 0.0, 0.0, neu) != 0)
            std::abort();
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto *a = bild.data() + kSlotKopf + 4 * i;
            const auto *b = neu.data() + kSlotKopf + 4 * i;
            const int y = std::min((a[2] << 8) | a[3], kMaxCode);
            if (a[0] != b[0] || a[1] != b[1] || y != ((b[2] << 8) | b[3]))
                std::abort();
        }
    }
    return 0;
}
