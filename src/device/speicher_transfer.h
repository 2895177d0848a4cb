#pragma once
// Memory transfers of any length: a byte range of memory type 4 is written or
// read in chunks of at most 64 bytes that never cross a 64-byte boundary of
// the box address (a chunk starting at an unaligned address is shortened to
// reach the next multiple of 64). The first failing chunk ends the transfer
// and its code is returned.

#include <cstdint>
#include <functional>

namespace device {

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

} // namespace device
