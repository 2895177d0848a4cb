/*
 * Turns the box's memory into playable curves and characteristic slots, then evaluates them.
 * decodeCurves reads four end offsets and per-curve cycles and rest values from a 32-byte header,
 * verifies the checksum, and hands each curve's byte range to decodeRecords; decodeSlot does the
 * same for one fixed-size slot. curveValue and characteristicValue compute output codes from the
 * decoded structures alone.
 */
#include "sim/images.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Big-endian: bytes 0x01 0x2C give 300. The caller must ensure at + 1 is inside m.
int be16(const std::vector<std::uint8_t> &m, std::size_t at) { return (m[at] << 8) | m[at + 1]; }

std::uint16_t checksum(const std::vector<std::uint8_t> &m, std::size_t from, std::size_t toInclusive) {
    // The sum starts at 1 and wraps at 16 bits: bytes 0x10 and 0x20 give 0x0031.
    unsigned sum = 1;
    for (std::size_t i = from; i <= toInclusive; ++i) sum += m[i];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

// Records of one curve between start and end (inclusive).
bool decodeRecords(const std::vector<std::uint8_t> &m, int start, int end, PlayCurve &curve) {
    int pos = start;
    while (pos <= end) {
        // A record is 5 bytes: Y, a 16-bit word and a flags byte. Flags below 0x20 make one point
        // of length word; flags 0x20..0x3F make a run, the first Y plus word further 2-byte Ys,
        // each of length 1 with the same time base.
        if (end - pos + 1 < 5) return false;
        int y = be16(m, pos), word = be16(m, pos + 2), flags = m[pos + 4];
        int timeBase = flags & 0x1F;
        if (unitMs(timeBase) == 0.0) return false;
        // Flags 0x40 and above are rejected, as are time base codes 0 and 7..31.
        if (flags >= 0x20 && (flags >> 5) != 1) return false;
        pos += 5;
        if (flags < 0x20) {
            curve.points.push_back({y, word, timeBase});
            continue;
        }
        curve.points.push_back({y, 1, timeBase});
        for (int k = 0; k < word; ++k) {
            if (end - pos + 1 < 2) return false;
            curve.points.push_back({be16(m, pos), 1, timeBase});
            pos += 2;
        }
    }
    // A point of length 3 with time base 2 adds 300 ms.
    for (const CurvePoint &p : curve.points) curve.durationMs += p.length * unitMs(p.timeBase);
    // A curve without any time cannot be played.
    return !curve.points.empty() && curve.durationMs > 0.0;
}

} // namespace

double unitMs(int timeBase) {
    static const double units[] = {0, 10, 100, 1000, 10000, 60000, 3600000};
    return timeBase >= 1 && timeBase <= 6 ? units[timeBase] : 0.0;
}

ImageError decodeCurves(const std::vector<std::uint8_t> &m, CurveImage *out) {
    if (m.size() < 32) return ImageError::Layout;
    int ends[4];
    // Header: bytes 0..1 checksum, 2..9 four end offsets, 10..17 cycles, 18..25 rest values;
    // records start at byte 32 and the checksum covers byte 2 through ends[3].
    for (int k = 0; k < 4; ++k) ends[k] = be16(m, 2 + 2 * k);
    if (ends[3] < 32 || static_cast<std::size_t>(ends[3]) >= m.size()) return ImageError::Layout;
    if (checksum(m, 2, static_cast<std::size_t>(ends[3])) != be16(m, 0)) return ImageError::Checksum;
    CurveImage image;
    int start = 32;
    for (int k = 0; k < 4; ++k) {
        // Curves are consecutive: each starts one byte after the previous end and must contain at
        // least one byte, so at least one record.
        if (ends[k] < start || ends[k] > ends[3]) return ImageError::Layout;
        PlayCurve &c = image[k];
        c.cycles = be16(m, 10 + 2 * k);
        // Output codes are 12-bit, so the rest value is capped at 4095.
        c.rest = std::min(be16(m, 18 + 2 * k), 4095);
        if (!decodeRecords(m, start, ends[k], c)) return ImageError::Layout;
        start = ends[k] + 1;
    }
    *out = std::move(image);
    return ImageError::None;
}

ImageError decodeSlot(const std::vector<std::uint8_t> &m, int slot, SlotImage *out) {
    if (slot < 1 || slot > kSlots || m.size() < static_cast<std::size_t>(kSlots * kSlotSize)) return ImageError::Layout;
    const std::size_t base = static_cast<std::size_t>(slot - 1) * kSlotSize;
    const int n = be16(m, base + 2);
    // n points of 4 bytes follow offset 32 of the slot, so n is 1..808; the checksum covers the
    // slot from byte 2 through the last point.
    if (n < 1 || 32 + 4 * n > kSlotSize) return ImageError::Layout;
    if (checksum(m, base + 2, base + 31 + 4 * static_cast<std::size_t>(n)) != be16(m, base)) return ImageError::Checksum;
    SlotImage s;
    s.fixedOutput2 = std::min(be16(m, base + 4), 4095);
    s.timeConstantMs = be16(m, base + 6);
    for (int j = 0; j < n; ++j) {
        int x = be16(m, base + 32 + 4 * j), y = std::min(be16(m, base + 34 + 4 * j), 4095);
        // X must start at 0 and rise strictly, which keeps the intervals searched by
        // characteristicValue disjoint.
        if ((j == 0 && x != 0) || (j > 0 && x <= s.points.back()[0])) return ImageError::Layout;
        s.points.push_back({x, y});
    }
    *out = std::move(s);
    return ImageError::None;
}

int curveValue(const PlayCurve &c, double elapsedMs) {
    if (c.points.empty() || c.durationMs <= 0.0) return -1;
    // With cycles 2 and a duration of 300 ms, the curve ends at 600 ms.
    if (c.cycles != 0 && elapsedMs >= c.cycles * c.durationMs) return -1;
    double pos = std::fmod(elapsedMs, c.durationMs);
    double t = 0.0;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        const CurvePoint &p = c.points[i];
        const double unit = unitMs(p.timeBase), seg = p.length * unit;
        if (pos < t + seg) {
            // The last segment ramps toward the first point's Y, so a cycling curve closes on
            // itself.
            const int next = c.points[(i + 1) % c.points.size()].y;
            // The box steps once per time unit along the straight line.
            const double step = std::floor((pos - t) / unit);
            return static_cast<int>(std::floor(p.y + (next - p.y) * step / p.length + 0.5));
        }
        t += seg;
    }
    // Reached only when pos is not below the summed segment times, e.g. through floating-point
    // rounding.
    return c.points.front().y;
}

int characteristicValue(const SlotImage &s, int x) {
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
        const auto &a = s.points[i], &b = s.points[i + 1];
        if (x >= a[0] && x < b[0]) {
            // Points (0,0) and (100,400) give 200 for x = 50. Intervals are half-open; an x below
            // 0 matches none and falls through to the last Y.
            const double slope = static_cast<double>(a[1] - b[1]) / (a[0] - b[0]);
            const double offset = a[1] - a[0] * slope;
            return std::clamp(static_cast<int>(std::floor(slope * x + offset + 0.5)), 0, 4095);
        }
    }
    // Past the last point the output stays at its value.
    return s.points.back()[1];
}

} // namespace sim
