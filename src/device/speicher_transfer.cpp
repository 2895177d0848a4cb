/*
 * Splits byte ranges into box-aligned chunks and passes each chunk to the single-frame memory
 * commands, using one shared loop (bereich) for both reading and writing. Verification reads the
 * range back through the same loop and compares it locally. The helpers at the end turn the first
 * mismatch into a message text and show it in a dialog.
 */
#include "device/speicher_transfer.h"

#include "base/dialogs.h"
#include "device/errors.h"
#include "device/vrx2_commands.h"

#include <cstdio>
#include <vector>

namespace device {

namespace {

constexpr int kBlock = 64;

// Calls op(boxAddress, offsetInBuffer, length) once per chunk. A chunk's nonzero code ends the
// loop and is returned unchanged. The callback runs only after a chunk succeeds. The cancel flag
// is checked only between chunks, so a chunk on the line is never cut off. A count of zero or less
// runs nothing and returns 0.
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
        if (ui::uebertragungAbgebrochen())
            return kBereichAbgebrochen;
    }
    return 0;
}

} // namespace

int chunkLaenge(int address, int left) {
    // Example: address 100 gives 100 % 64 = 36, so the chunk is 28 bytes long and ends at 128; at
    // 128 the full 64 follow. The double modulo keeps the result in 1..64 for negative addresses
    // too (-10 gives 10).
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

int HalbesBildSperren(int port, char address) {
    return QELVRX2_ModusSchreiben(port, address, 0, ::kModusKurven | ::kModusKennlinien);
}

int SpeicherVergleichen(int port, char address, int startAddress, const std::uint8_t *data, int count,
                        Abweichung *erste, const ChunkCallback &onChunk) {
    // A negative count gives an empty buffer. The read then does nothing and the compare loop is
    // skipped, so the result is 0.
    std::vector<std::uint8_t> gelesen(static_cast<std::size_t>(count > 0 ? count : 0));
    if (const int r = SpeicherLesenBereich(port, address, startAddress, gelesen.data(), count, onChunk); r != 0)
        return r;
    for (int i = 0; i < count; ++i) {
        if (gelesen[static_cast<std::size_t>(i)] != data[i]) {
            if (erste)
                *erste = {startAddress + i, data[i], gelesen[static_cast<std::size_t>(i)]};
            return kBereichAbweichung;
        }
    }
    return 0;
}

std::string AbweichungText(const Abweichung &a) {
    char text[120];
    std::snprintf(text, sizeof text, "Erste abweichende Adresse: %d (0x%04X), gesendet 0x%02X, gelesen 0x%02X.",
                  a.adresse, static_cast<unsigned>(a.adresse), static_cast<unsigned>(a.gesendet),
                  static_cast<unsigned>(a.gelesen));
    return text;
}

void AbweichungZeigen(int code, const Abweichung &a) {
    const std::string text = QEL_Fehlermeldung(code);
    // The code is negated so that a positive number follows '#'; kBereichAbweichung, for example,
    // shows as "Fehler #1031571".
    ui::dialogs().message("Fehler #" + std::to_string(-static_cast<long long>(code)),
                          text + "\n\n" + AbweichungText(a));
}

} // namespace device
