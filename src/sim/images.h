#pragma once
// The box's reading of its own memory: the curve image at address 0 and the
// ten characteristic slots. Big-endian, 16-bit additive checksums from 1.
// Decoders check every size against the memory before they use it.

#include <array>
#include <cstdint>
#include <vector>

namespace sim {

enum class ImageError { None, Checksum, Layout };

struct CurvePoint {
    int y = 0;        // output code
    int length = 1;   // time units
    int timeBase = 1; // 1..6
};

struct PlayCurve {
    std::vector<CurvePoint> points;
    int cycles = 1; // 0 = endless
    int rest = 0;   // output code after the last cycle
    double durationMs = 0.0;
};

using CurveImage = std::array<PlayCurve, 4>;

struct SlotImage {
    int fixedOutput2 = 0;   // output code of output 2
    int timeConstantMs = 0; // low-pass of output 1
    std::vector<std::array<int, 2>> points; // X (input code), Y (output code)
};

constexpr int kSlotSize = 3264;
constexpr int kSlots = 10;

// Milliseconds of one time unit of a time base code; 0 for an unknown code.
double unitMs(int timeBase);

ImageError decodeCurves(const std::vector<std::uint8_t> &memory, CurveImage *out);
// slot 1..10
ImageError decodeSlot(const std::vector<std::uint8_t> &memory, int slot, SlotImage *out);

// The output code of a curve `elapsedMs` after the start, one value per time
// unit along each segment; -1 once its cycles are over.
int curveValue(const PlayCurve &curve, double elapsedMs);
// The output code the characteristic gives for input code x.
int characteristicValue(const SlotImage &slot, int x);

} // namespace sim
