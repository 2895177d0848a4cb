/*
 * Tests the byte image of a four-curve set and the codec for one curve's points. KurvenBildBauen
 * writes a 32-byte header followed by each curve's encoded points, and KurvenBildAnwenden reads
 * such an image back into a Kurvensatz. The expected bytes fix the layout: a 16-bit checksum, four
 * 16-bit inclusive end offsets, four 16-bit cycle counts, four 16-bit rest values, then six zero
 * bytes. Every size the encoder produces is checked against Speicherbedarf, so the cost model and
 * the encoder stay in step.
 */
#include "curves/kurven_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace curves;

namespace {

// Turns a hex string into bytes, ignoring spaces, so expected images can be grouped by field; a
// trailing odd digit is dropped, and a non-hex pair makes std::stoi throw.
std::vector<std::uint8_t> Hex(const std::string &hex) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : hex) {
        if (c != ' ') {
            digits += c;
        }
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Builds length-1 points, the kind that the encoder packs into runs, all with one time base.
Punkte Einheitspunkte(std::vector<int> ys, int basis = 1) {
    Punkte p;
    for (int y : ys) {
        p.push_back(Kurvenpunkt{y, 1, static_cast<std::uint8_t>(basis)});
    }
    return p;
}

// Curve 1 of n length-2 point records followed by a run of m unit points.
Kurvensatz SatzMitKurve1(int n, int m) {
    Kurvensatz ks;
    Punkte &p = ks.kurven[0].punkte;
    // Each length-2 point costs a 5-byte record, so n of them cost 5n bytes before the run that
    // follows.
    p.assign(static_cast<std::size_t>(n), Kurvenpunkt{7, 2, 1});
    for (int i = 0; i < m; ++i) {
        p.push_back(Kurvenpunkt{i, 1, 3});
    }
    return ks;
}

// Recomputes BildChecksumme and stores it big-endian in bytes 0 and 1, so a test can alter the
// body and still pass the checksum check.
void ChecksummeSetzen(std::vector<std::uint8_t> &bild) {
    const std::uint16_t s = BildChecksumme(bild);
    bild[0] = static_cast<std::uint8_t>(s >> 8);
    bild[1] = static_cast<std::uint8_t>(s & 0xFF);
}

} // namespace

// A default set has four one-point curves of 5 bytes each, at 32..36, 37..41, 42..46 and 47..51,
// so the end offsets read 0x24, 0x29, 0x2E and 0x33, and the image is 52 bytes long.
TEST(KurvenBild, VierNeueKurven) {
    Kurvensatz ks;
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    EXPECT_EQ(bild, Hex("0137 0024 0029 002E 0033 0001 0001 0001 0001 0000 0000 0000 0000 000000000000"
                        "0000000021 0000000021 0000000021 0000000021"));
}

TEST(KurvenBild, Satzarten) {
    struct Fall {
        const char *name;
        Punkte punkte;
        const char *hex;
    };
    // In a 5-byte record, bytes 0..1 hold y and bytes 2..3 hold either the number of 2-byte
    // continuation values that follow (flag bits 001 in the top of byte 4) or the segment length
    // (flag bits 000). The low bits of byte 4 hold the time base. For example, 0x21 marks a run in
    // time base 1.
    const std::vector<Fall> faelle = {
        {"ein Lauf", Einheitspunkte({0, 100, 200, 300}), "0000000321 0064 00C8 012C"},
        {"Punktsatz beendet den Lauf",
         {{5, 1, 2}, {6, 1, 2}, {4095, 65535, 6}, {7, 1, 2}},
         "0005000122 0006 0FFFFFFF06 0007000022"},
        {"andere Zeitbasis öffnet einen Lauf",
         {{1, 1, 1}, {2, 1, 2}, {3, 1, 2}},
         "0001000021 0002000122 0003"},
    };
    for (const Fall &f : faelle) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(KurveKodieren(f.punkte, bytes)) << f.name;
        EXPECT_EQ(bytes, Hex(f.hex)) << f.name;
        Kurve k;
        k.punkte = f.punkte;
        EXPECT_EQ(static_cast<int>(bytes.size()), Speicherbedarf(k)) << f.name;
    }
}

// The last point gets y = 2 only to tell the two runs apart in the bytes.
TEST(KurvenBild, LaufWirdNach65536PunktenGeteilt) {
    Punkte p(65537, Kurvenpunkt{1, 1, 1});
    p.back().y = 2;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(KurveKodieren(p, bytes, 1u << 20));
    Kurve k;
    k.punkte = p;
    ASSERT_EQ(static_cast<int>(bytes.size()), Speicherbedarf(k));
    // 65 536 points fill one run (a 5-byte start plus 65 535 continuations), and the 65 537th
    // point needs a fresh 5-byte record, giving 131 080 bytes.
    ASSERT_EQ(bytes.size(), 5u + 65535u * 2u + 5u);
    // First run: counter 0xFFFF further points; the 65 537th point opens a new one.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5), Hex("0001FFFF21"));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 5, bytes.end()), Hex("0002000021"));

    // And it decodes back to the same points.
    Punkte zurueck;
    // KurveDekodieren takes a start offset and an inclusive last offset, and it returns 0 on
    // success.
    ASSERT_EQ(KurveDekodieren(bytes, 0, static_cast<int>(bytes.size()) - 1, zurueck), 0);
    EXPECT_EQ(zurueck, p);
}

TEST(KurvenBild, GrenzeBeiOffset32766) {
    // 32 header + 32 720 + 3 × 5 = 32 767 bytes: the last byte lies at 32 766.
    const Kurvensatz passt = SatzMitKurve1(6543, 1);
    // 6543 × 5 for the length-2 records plus 5 for a one-point run gives 32 720.
    ASSERT_EQ(Speicherbedarf(passt.kurven[0]), 32720);
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(passt, bild));
    EXPECT_EQ(bild.size(), 32767u);
    EXPECT_EQ(bild[8] * 256 + bild[9], 32766);

    // 6542 × 5 plus a four-point run (5 + 3 × 2) gives 32 721, so the image would need offset 32
    // 767. The build then fails and leaves the output empty.
    const Kurvensatz zuGross = SatzMitKurve1(6542, 4);
    ASSERT_EQ(Speicherbedarf(zuGross.kurven[0]), 32721);
    EXPECT_FALSE(KurvenBildBauen(zuGross, bild));
    EXPECT_TRUE(bild.empty());
}

TEST(KurvenBild, ZyklenUndRuhezustandAuf16BitGekuerzt) {
    Kurvensatz ks;
    ks.kurven[1].zyklen = 70000; // 0x11170
    ks.kurven[2].ruhezustand = 4095;
    ks.kurven[3].zyklen = 0;
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    // Bytes 10..31 hold the cycle counts, then the rest values, then padding. 70000 keeps only its
    // low 16 bits, 0x1170, and a count of 0 is stored as is.
    EXPECT_EQ(std::vector<std::uint8_t>(bild.begin() + 10, bild.begin() + 32),
              Hex("0001 1170 0001 0000 0000 0000 0FFF 0000 000000000000"));
}

TEST(KurvenBild, RundreiseStelltAllesWiederHer) {
    Kurvensatz ks;
    ks.kurven[0].punkte = {{0, 300, 1}, {4095, 1, 1}, {10, 1, 1}, {20, 7, 6}};
    ks.kurven[1].punkte = Einheitspunkte({1, 2, 3, 4, 5}, 5);
    ks.kurven[2].zyklen = 0;
    ks.kurven[3].ruhezustand = 2048;
    ks.kurven[3].zyklen = 12;
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));

    Kurvensatz gelesen;
    bool geaendert = false;
    // The third argument reports whether any curve was replaced.
    ASSERT_EQ(KurvenBildAnwenden(bild, gelesen, &geaendert), 0);
    EXPECT_TRUE(geaendert);
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        EXPECT_EQ(gelesen.kurven[i].punkte, ks.kurven[i].punkte) << i;
        EXPECT_EQ(gelesen.kurven[i].zyklen, ks.kurven[i].zyklen) << i;
        EXPECT_EQ(gelesen.kurven[i].ruhezustand, ks.kurven[i].ruhezustand) << i;
    }
}

TEST(KurvenBild, DefekteBilderWerdenAbgewiesen) {
    // Base: four new curves (52 bytes); each case breaks one thing in the
    // header or in curve 1 (so no curve is replaced) and, unless it is about
    // the checksum, re-seals the checksum.
    struct Fall {
        const char *name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        int code;
        bool checksummeNeu = true;
    };
    // Byte 36 is the flag byte of curve 1's record, and bytes 32..35 are its y and count. Offsets
    // 2, 6 and 8 are the end offsets of curves 1, 3 and 4. For example, 0x0029 makes curve 3 end
    // at curve 2's end, and 0x0023 leaves curve 1 only 4 bytes.
    const std::vector<Fall> faelle = {
        {"Checksumme", 51, {0x22}, kFehlerBildChecksumme, false},
        {"Kurve 1 endet vor 32", 2, {0x00, 0x1F}, kFehlerBildAdressen},
        {"Kurve 3 endet vor ihrem Anfang", 6, {0x00, 0x29}, kFehlerBildAdressen},
        {"Kurve 4 endet hinter dem Speicher", 8, {0x80, 0x00}, kFehlerBildGrenze},
        {"Satz zu kurz", 2, {0x00, 0x23}, kFehlerBildSatzKurz},
        {"Zeitbasis 0", 36, {0x20}, kFehlerBildZeitbasis},
        {"Zeitbasis 7", 36, {0x07}, kFehlerBildZeitbasis},
        {"Kennbits 010", 36, {0x41}, kFehlerBildKennung},
        {"Kennbits 111", 36, {0xE1}, kFehlerBildKennung},
        {"Fortsetzung fehlt", 34, {0x00, 0x01}, kFehlerBildFortsetzung},
        {"Wert über 4095", 32, {0x10, 0x00}, kFehlerBildPunkt},
        {"Länge 0", 36, {0x01}, kFehlerBildPunkt},
    };
    for (const Fall &f : faelle) {
        Kurvensatz leer;
        std::vector<std::uint8_t> bild;
        ASSERT_TRUE(KurvenBildBauen(leer, bild));
        // The patch overwrites bytes in place, so the image keeps its 52 bytes.
        std::copy(f.bytes.begin(), f.bytes.end(), bild.begin() + static_cast<long>(f.offset));
        if (f.checksummeNeu) {
            ChecksummeSetzen(bild);
        }
        Kurvensatz ks;
        ks.kurven[0].punkte = Einheitspunkte({9, 9});
        const Kurvensatz vorher = ks;
        EXPECT_EQ(KurvenBildAnwenden(bild, ks), f.code) << f.name;
        // Every case fails in the header or in curve 1, so curve 1 must keep its previous points.
        EXPECT_EQ(ks.kurven[0].punkte, vorher.kurven[0].punkte) << f.name;
    }
}

TEST(KurvenBild, FehlerInKurve3LaesstKurven1Und2Neu) {
    Kurvensatz quelle;
    quelle.kurven[0].punkte = Einheitspunkte({1, 2});
    quelle.kurven[1].punkte = Einheitspunkte({3});
    quelle.kurven[1].zyklen = 5;
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(quelle, bild));
    // Curve 3's record starts at 32 + 7 + 5 = 44; time base 0 in its fifth byte.
    bild[48] = 0x20;
    ChecksummeSetzen(bild);

    Kurvensatz ks;
    ks.kurven[2].punkte = Einheitspunkte({42, 43});
    ks.kurven[2].zyklen = 9;
    bool geaendert = false;
    // Curves are applied in order: curves 1 and 2 are already taken when curve 3 fails, and that
    // is why the change flag is set even though the call returns an error.
    EXPECT_EQ(KurvenBildAnwenden(bild, ks, &geaendert), kFehlerBildZeitbasis);
    EXPECT_TRUE(geaendert);
    EXPECT_EQ(ks.kurven[0].punkte, quelle.kurven[0].punkte);
    EXPECT_EQ(ks.kurven[1].zyklen, 5);
    // The failing curve keeps both its points and its cycle count.
    EXPECT_EQ(ks.kurven[2].punkte, Einheitspunkte({42, 43}));
    EXPECT_EQ(ks.kurven[2].zyklen, 9);
}
