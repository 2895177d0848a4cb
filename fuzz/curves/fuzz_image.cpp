// The memory image decoder, fed with what a box might hand back. Decoded
// curves must keep the model's limits, and what decoded must build again.
#include "curves/kurven_image.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    curves::Kurvensatz ks;
    if (curves::KurvenBildAnwenden(std::span<const std::uint8_t>(data, size), ks) != 0) {
        return 0;
    }
    fuzzcurves::PruefeSatz(ks);
    std::vector<std::uint8_t> bild;
    // A decoded image was at most 32 768 bytes of records; the same points
    // never need more, since every record is re-encoded at most as large.
    if (!curves::KurvenBildBauen(ks, bild) && size <= 32767) {
        std::abort();
    }
    return 0;
}
