#pragma once
// Memory transfers of any length: a byte range of memory type 4 is written or
// read in chunks of at most 64 bytes that never cross a 64-byte boundary of
// the box address (a chunk starting at an unaligned address is shortened to
// reach the next multiple of 64). The first failing chunk ends the transfer
// and its code is returned; a cancel asked for in the progress dialog ends it
// after the chunk on the line with kBereichAbgebrochen.

#include <cstdint>
#include <functional>
#include <string>

namespace device {

// The user cancelled the transfer that holds the progress dialog
// (ui::Uebertragung): the range stops after the chunk that was on the line.
// Callers report it under a code of their own place.
constexpr int kBereichAbgebrochen = -1030570;

// Called after every chunk that succeeded, with the bytes done so far and the
// total; progress dialogs update from here.
using ChunkCallback = std::function<void(int bytesDone, int bytesTotal)>;

// The length of the chunk that starts at box address `address` when `left`
// bytes remain.
int chunkLaenge(int address, int left);

int SpeicherSchreibenBereich(int port, char address, int startAddress, const std::uint8_t *data, int count,
                             const ChunkCallback &onChunk = {});
// On failure the chunks read before it remain in data.
int SpeicherLesenBereich(int port, char address, int startAddress, std::uint8_t *data, int count,
                         const ChunkCallback &onChunk = {});

// After a write into the box that did not finish (cancelled, failed, or read
// back differently) the memory may hold part of a new image over the old
// one. Clears both mode bits that say what the memory holds (curves 0x04,
// characteristics 0x02) in one frame, so the box plays nothing until a
// complete write sets one again. Returns the driver's code; callers keep
// reporting the error that ended the write, as on a failed line this one
// fails too.
int HalbesBildSperren(int port, char address);

// Verify after write: reads the range back (in the same chunks) and compares
// it with what was sent. 0 when equal; kBereichAbweichung with *erste set to
// the first differing byte; else a driver code or kBereichAbgebrochen.
constexpr int kBereichAbweichung = -1031571;
struct Abweichung {
    int adresse = 0; // box address
    int gesendet = 0;
    int gelesen = 0;
};
int SpeicherVergleichen(int port, char address, int startAddress, const std::uint8_t *data, int count,
                        Abweichung *erste, const ChunkCallback &onChunk = {});
// "Erste abweichende Adresse: 64 (0x0040), gesendet 0x12, gelesen 0x34."
std::string AbweichungText(const Abweichung &a);
// The message of a failed verification under "Fehler #<code>": the code's
// text and the first differing address (the error displays show only the
// text).
void AbweichungZeigen(int code, const Abweichung &a);

} // namespace device
