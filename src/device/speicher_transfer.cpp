#include "device/speicher_transfer.h"

#include "device/vrx2_commands.h"

namespace device {

namespace {

constexpr int kBlock = 64;

template <typename Op>
int bereich(int startAddress, int count, const ChunkCallback &onChunk, Op op) {
    int done = 0;
    while (done < count) {
        const int n = chunkLaenge(startAddress + done, count - done);
        if (int r = op(startAddress + done, done, n); r != 0)
            return r;
        done += n;
        if (onChunk)
            onChunk(done, count);
    }
    return 0;
}

} // namespace

int chunkLaenge(int address, int left) {
    const int bisGrenze = kBlock - ((address % kBlock) + kBlock) % kBlock;
    return left < bisGrenze ? left : bisGrenze;
}

int SpeicherSchreibenBereich(int port, char address, int startAddress, const std::uint8_t *data, int count,
                             const ChunkCallback &onChunk) {
    return bereich(startAddress, count, onChunk, [&](int at, int offset, int n) {
        return QELVRX2_SpeicherSchreiben(port, address, ::kSpeichertyp, at, n, data + offset);
    });
}

int SpeicherLesenBereich(int port, char address, int startAddress, std::uint8_t *data, int count,
                         const ChunkCallback &onChunk) {
    return bereich(startAddress, count, onChunk, [&](int at, int offset, int n) {
        return QELVRX2_SpeicherLesen(port, address, ::kSpeichertyp, at, n, data + offset);
    });
}

} // namespace device
