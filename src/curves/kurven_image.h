#pragma once
// The curves as the box holds them in its memory: a 32-byte header (checksum,
// end addresses, cycle counts, rest states) followed by the point records of
// curves 1 to 4. All numbers are big-endian. Consecutive points of length 1
// with the same time base are packed into runs: a 5-byte run start and a
// 2-byte continuation per further point, which is what lets long drawn ramps
// fit into the box's 32 KiB.

#include "curves/kurven_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace curves {

// The image may not reach offset 32 767: its last byte lies at 32 766 at most.
constexpr int kBildMax = 32767;
// A run holds its first point and at most 65 535 further ones (16-bit counter).
constexpr int kLaufMax = 65536;

constexpr std::uint8_t kLaufKennung = 0x20; // bit 5 of the fifth byte: run start

// Codes of the image checks when reading back from the box.
constexpr int kFehlerBildChecksumme = -897407;   // checksum over the image differs
constexpr int kFehlerBildAdressen = -1019408;    // a curve starts before 32 or ends before it starts
constexpr int kFehlerBildGrenze = -1019409;      // a curve ends beyond the memory
constexpr int kFehlerBildSatzKurz = -1019411;    // fewer than 5 bytes left for a record
constexpr int kFehlerBildZeitbasis = -1019412;   // time base code without a time unit
constexpr int kFehlerBildKennung = -1019413;     // fifth byte with unknown top bits
constexpr int kFehlerBildFortsetzung = -1019415; // fewer than 2 bytes left for a continuation
// A record whose value lies above 4095 or whose length is 0 would break the
// model's invariants (a zero-length segment, an output beyond full scale);
// such an image is refused like any other broken memory content.
constexpr int kFehlerBildPunkt = -1019460;
// Running out of memory while decoding a point record or a run; the curve
// keeps its previous points.
constexpr int kFehlerBildSpeicherSatz = -600414;
constexpr int kFehlerBildSpeicherLauf = -600416;

inline constexpr const char *kTextKeinPlatz =
    "Benötigter Platz für die Kurven überschreitet\nden verfügbaren Speicherplatz in der VRX-2.";

struct Bildkopf {
    std::uint16_t checksumme = 0;
    std::array<std::uint16_t, kAnzahlKurven> ende{}; // offset of each curve's last byte
    std::array<std::uint16_t, kAnzahlKurven> zyklen{};
    std::array<std::uint16_t, kAnzahlKurven> ruhezustand{};
};

// Builds the image of the four curves. Returns false (image left empty) when
// a record would end beyond offset 32 766.
bool KurvenBildBauen(const Kurvensatz &ks, std::vector<std::uint8_t> &bild);

// Appends the records of one curve's points. Returns false (bytes already
// appended stay) when a record would end beyond grenze bytes.
bool KurveKodieren(const Punkte &punkte, std::vector<std::uint8_t> &bild, std::size_t grenze = kBildMax);

// (Sum of bytes 2..end, 16 bits) + 1; the header's first two bytes hold it.
std::uint16_t BildChecksumme(std::span<const std::uint8_t> bild);

// Reads the 32-byte header.
Bildkopf BildkopfLesen(std::span<const std::uint8_t, kKopfGroesse> kopf);

// Checks the end addresses of the header: every curve starts at 32 or right
// after its predecessor and ends at or after its start, and within 32 768
// bytes. 0, kFehlerBildAdressen or kFehlerBildGrenze.
int BildAdressenPruefen(const Bildkopf &kopf);

// Decodes the records from start to end (inclusive) into points. The image
// must hold at least end + 1 bytes. 0 or one of the decoding codes.
int KurveDekodieren(std::span<const std::uint8_t> bild, int start, int ende, Punkte &punkte);

// Everything that happens to an image read back from the box: checksum,
// address checks, then curve 1 to 4 decoded in order; each decoded curve
// takes its points, cycle count and rest state. A decoding error stops, and
// the curves decoded before it keep their new content. An image shorter than
// its header says is refused with kFehlerBildGrenze. Returns 0 or a code;
// *geaendert (optional) tells whether any curve was replaced.
int KurvenBildAnwenden(std::span<const std::uint8_t> bild, Kurvensatz &ks, bool *geaendert = nullptr);

} // namespace curves
