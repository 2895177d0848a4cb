// The slot image (golden bytes, limits, decoding) and the transfer against
// the simulated box on a real pseudo-terminal.
#include "characteristic/kennlinie_transfer.h"

#include "base/services.h"
#include "config/konfig.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "fake_port.h"
#include "scripted_dialogs.h"
#include "sim_box.h"
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace kennlinie;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::string hex(const Bytes &b) {
    static const char *d = "0123456789ABCDEF";
    std::string s;
    for (auto c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

const std::string kNull24(48, '0');

Punkte punkte(int n, int schritt) {
    Punkte p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p[std::size_t(i)] = {i % 4096, schritt, 0};
    return p;
}

class SlotBild : public ::testing::Test {
protected:
    void SetUp() override { config::KonfigStandardwerteSetzen(gKonfig); }
    void TearDown() override { config::KonfigStandardwerteSetzen(gKonfig); }
};

} // namespace

TEST_F(SlotBild, GoldenImages) {
    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(NeuePunkte(), 0.0, 0.0, bild), 0);
    EXPECT_EQ(hex(bild), "0110000100000000" + kNull24 + "00000FFF");
    EXPECT_EQ(hex(LeeresSlotBild()), "00CF000100000000" + kNull24 + "000000CD");

    // Two points, output 2 at 5 V (code 2048), 1.5 s, and a 70 s time
    // constant that is sent as 65535 ms.
    const Punkte p{{100, 1000, 0}, {4095, 1, 0}};
    ASSERT_EQ(SlotBildErzeugen(p, 5.0, 1.5, bild), 0);
    EXPECT_EQ(hex(bild), "03490002080005DC" + kNull24 + "00000064" "03E80FFF");
    ASSERT_EQ(SlotBildErzeugen(p, 5.0, 70.0, bild), 0);
    EXPECT_EQ(bild[6], 0xFF);
    EXPECT_EQ(bild[7], 0xFF);
}

TEST_F(SlotBild, Limits) {
    Bytes bild;
    EXPECT_EQ(SlotBildErzeugen(punkte(807, 1), 0, 0, bild), 0);
    EXPECT_EQ(bild.size(), 3260u);
    EXPECT_EQ(SlotBildErzeugen(punkte(808, 1), 0, 0, bild), kFehlerZuVielePunkte);
    EXPECT_EQ(SlotBildErzeugen(Punkte{{0, 70000, 0}, {0, 0, 0}}, 0, 0, bild), kFehlerXUngueltig);
    EXPECT_EQ(SlotBildErzeugen(Punkte{{-1, 1, 0}}, 0, 0, bild), kFehlerYUngueltig);
}

TEST_F(SlotBild, OutputTwoValueIsClampedIntoTheOutputRange) {
    struct Fall {
        double wert;
        int code;
    } faelle[] = {{0.0, 0}, {5.0, 2048}, {-3.0, 0}, {12.0, 4095}, {10.0, 4095}};
    for (auto f : faelle)
        EXPECT_EQ(Ausgang2Code(f.wert), f.code) << f.wert;
    // An inverted scaling (10 at 0 V, 0 at 10 V) keeps its whole range.
    gKonfig.outskalamin[1] = 10.0;
    gKonfig.outskalamax[1] = 0.0;
    EXPECT_EQ(Ausgang2Code(10.0), 0);
    EXPECT_EQ(Ausgang2Code(2.5), 3071); // 7.5 V: 3071.25
    EXPECT_EQ(Ausgang2Code(-1.0), 4095);
    // Equal voltages make the scaling degenerate: no NaN reaches the box.
    gKonfig.outmax[1] = gKonfig.outmin[1];
    EXPECT_GE(Ausgang2Code(5.0), 0);
    EXPECT_LE(Ausgang2Code(5.0), 4095);
}

TEST_F(SlotBild, Decoding) {
    auto daten = [](std::vector<std::pair<int, int>> xy) {
        Bytes b;
        for (auto [x, y] : xy)
            b.insert(b.end(), {std::uint8_t(x >> 8), std::uint8_t(x), std::uint8_t(y >> 8), std::uint8_t(y)});
        return b;
    };
    Punkte p;
    ASSERT_EQ(SlotPunkteDecodieren(daten({{0, 100}, {10, 5000}, {30, 7}}), 3, p), 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].length, 10);
    EXPECT_EQ(p[1].length, 20);
    EXPECT_EQ(p[2].length, 0);
    EXPECT_EQ(p[1].y, 4095); // above 4095: 4095

    struct Fall {
        std::vector<std::pair<int, int>> xy;
        int code;
    } faelle[] = {
        {{{1, 0}}, kFehlerSlotErstesX},
        {{{0, 0}, {10, 0}, {10, 0}}, kFehlerSlotXNichtSteigend},
        {{{0, 0}, {10, 0}, {5, 0}}, kFehlerSlotXNichtSteigend},
        {{{0, 0}, {4096, 0}}, kFehlerSlotXZuGross},
        {{}, kFehlerSlotKeinPunkt},
    };
    for (const auto &f : faelle) {
        Punkte unveraendert{{1, 2, 0}};
        EXPECT_EQ(SlotPunkteDecodieren(daten(f.xy), int(f.xy.size()), unveraendert), f.code);
        EXPECT_EQ(unveraendert.size(), 1u);
    }
    EXPECT_EQ(SlotPunkteDecodieren(Bytes(4 * 809), 809, p), kFehlerSlotZuVielePunkte);
    // 808 points can still be read.
    Bytes b808;
    for (int i = 0; i < 808; ++i)
        b808.insert(b808.end(), {std::uint8_t(i >> 8), std::uint8_t(i), 0, 0});
    EXPECT_EQ(SlotPunkteDecodieren(b808, 808, p), 0);
    EXPECT_EQ(p.size(), 808u);
}

// --- against the simulator --------------------------------------------------

namespace {

constexpr int kPort = testsupport::SimBox::kPort;

class KennlinienTransfer : public SlotBild {
protected:
    void SetUp() override {
        SlotBild::SetUp();
        ASSERT_NO_FATAL_FAILURE(box.starten());
    }

    testsupport::ScriptedDialogs dlg;
    testsupport::SimBox box;
};

Kennlinie beispiel() {
    Kennlinie k = KennlinieErzeugen();
    k.points.clear();
    for (int i = 0; i < 40; ++i) // 192 bytes: three full chunks from an aligned slot
        k.points.push_back({(i * 97) % 4096, 100, 0});
    k.points.back().length = 1;
    return k;
}

} // namespace

TEST_F(KennlinienTransfer, WriteIntoABoxHoldingCurvesPreparesAllSlotsThenReadsBack) {
    box.modusSetzen(kModusKurven);
    box.speicherSetzen(0, Bytes(32768, 0xAB)); // curve bytes everywhere
    const Kennlinie k = beispiel();
    const Felder f{5.0, 2.5, 3};
    ASSERT_EQ(KennlinieSenden(k, f, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0}));
    EXPECT_EQ(box.modus(), int(kModusKennlinien));

    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(k.points, f.ausgang2, f.zeitkonstante, bild), 0);
    const Bytes leer = LeeresSlotBild();
    for (int s = 1; s <= kSlots; ++s) {
        const Bytes &erwartet = s == 3 ? bild : leer;
        EXPECT_EQ(box.speicher(SlotAdresse(s), int(erwartet.size())), erwartet) << "slot " << s;
    }
    // Only the slot images were written; the rest keeps what it held.
    EXPECT_EQ(box.speicher(SlotAdresse(2) + 36, 1), Bytes{0xAB});
    // One dialog over the whole write: the bar moves after each of the ten
    // 36-byte empty slots and after every 64-byte chunk of the 192-byte image
    // (552 bytes in all), so it never stands still for the preparation.
    EXPECT_EQ(dlg.progressPercents, (std::vector<int>{6, 13, 19, 26, 32, 39, 45, 52, 58, 65, 76, 88, 100}));
    EXPECT_EQ(dlg.count("progress"), 1);
    EXPECT_FALSE(dlg.progressIsOpen);

    Kennlinie gelesen = KennlinieErzeugen();
    gelesen.path = "/tmp/x.vxe";
    Felder g{0.0, 0.0, 3};
    box.angezeigt.clear();
    ASSERT_EQ(KennlinieLesen(gelesen, g, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0}));
    ASSERT_EQ(gelesen.points.size(), k.points.size());
    for (std::size_t i = 0; i < k.points.size(); ++i) {
        EXPECT_EQ(gelesen.points[i].y, k.points[i].y);
        EXPECT_EQ(gelesen.points[i].length, i + 1 < k.points.size() ? 100 : 0);
    }
    EXPECT_NEAR(g.ausgang2, 2048 * 10.0 / 4095, 1e-12);
    EXPECT_DOUBLE_EQ(g.zeitkonstante, 2.5);
    EXPECT_TRUE(gelesen.path.empty());
    EXPECT_FALSE(gelesen.modified);
    EXPECT_EQ(gelesen.undoCount, 0);

    // A second write into a box that already holds characteristics touches
    // only its slot.
    box.speicherSetzen(SlotAdresse(1), Bytes(36, 0x11));
    ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 10}, kPort, '1'), 0);
    EXPECT_EQ(box.speicher(SlotAdresse(1), 36), Bytes(36, 0x11));
}

// "Abbrechen" during the preparation of a box that held curves: the curve
// image is broken by the first empty slot and the later slots still hold
// curve bytes, so neither kind's bit stays set; a cancelled read changes
// nothing.
TEST_F(KennlinienTransfer, CancelLeavesModeAndCharacteristicAlone) {
    for (int nach : {1, 4}) { // in the first slot, and after three slots were marked
        box.modusSetzen(kModusKurven | kModusStartStoppEingang);
        const Kennlinie k = beispiel();
        dlg.cancelAfterUpdates = nach;
        dlg.progressPercents.clear();
        ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 3}, kPort, '1'), 0);
        EXPECT_EQ(box.angezeigt.back(), kFehlerSchreibenAbgebrochen);
        EXPECT_EQ(box.modus(), int(kModusStartStoppEingang)) << nach;
        EXPECT_FALSE(dlg.progressIsOpen);
    }
    const Kennlinie k = beispiel();

    dlg.cancelAfterUpdates = -1;
    ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 3}, kPort, '1'), 0);
    ASSERT_EQ(box.modus(), int(kModusKennlinien | kModusStartStoppEingang));
    Kennlinie gelesen = KennlinieErzeugen();
    gelesen.path = "/tmp/alt.vxe";
    Felder g{1.0, 1.0, 3};
    dlg.cancelAfterUpdates = int(dlg.progressPercents.size()) + 1;
    ASSERT_EQ(KennlinieLesen(gelesen, g, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerLesenAbgebrochen);
    EXPECT_EQ(gelesen.path, "/tmp/alt.vxe");
    ASSERT_EQ(gelesen.points.size(), KennlinieErzeugen().points.size());
    EXPECT_EQ(gelesen.points[0].y, KennlinieErzeugen().points[0].y);
    EXPECT_EQ(g.ausgang2, 1.0);
    EXPECT_EQ(g.zeitkonstante, 1.0);
}

// A slot write that does not finish in a box holding characteristics: the
// half-written slot gets the empty characteristic, so the select input can
// never pick it, while the other slots and the mode stay usable.
TEST_F(KennlinienTransfer, UnfinishedSlotWriteLeavesAnEmptySlot) {
    box.modusSetzen(kModusKennlinien);
    const Kennlinie k = beispiel();
    ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 2}, kPort, '1'), 0);
    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(k.points, 0, 0, bild), 0);
    Kennlinie anders = beispiel();
    for (auto &p : anders.points)
        p.y = 4000;
    dlg.cancelAfterUpdates = int(dlg.progressPercents.size()) + 1; // after its first block
    ASSERT_EQ(KennlinieSenden(anders, Felder{0, 0, 5}, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerSchreibenAbgebrochen);
    EXPECT_EQ(box.modus(), int(kModusKennlinien));
    const Bytes leer = LeeresSlotBild();
    EXPECT_EQ(box.speicher(SlotAdresse(5), int(leer.size())), leer);
    EXPECT_EQ(box.speicher(SlotAdresse(2), int(bild.size())), bild);

    // The box runs: slot 5 plays the empty characteristic, not a mix.
    Kennlinie gelesen = KennlinieErzeugen();
    Felder g{1.0, 1.0, 5};
    dlg.cancelAfterUpdates = -1;
    ASSERT_EQ(KennlinieLesen(gelesen, g, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), 0);
    ASSERT_EQ(gelesen.points.size(), 1u);
    EXPECT_EQ(gelesen.points[0].y, 205);
}

// Verify after write: a slot that reads back differently fails the write
// with its first differing address.
TEST_F(KennlinienTransfer, VerifyReportsTheFirstDifferingAddress) {
    box.modusSetzen(kModusKennlinien);
    const Kennlinie k = beispiel();
    ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 2}, kPort, '1', true), 0);
    EXPECT_EQ(box.angezeigt.back(), 0);
    EXPECT_EQ(dlg.progressPercents, (std::vector<int>{16, 33, 50, 66, 83, 100})); // written, then read back

    dlg.progressPercents.clear();
    bool veraendert = false;
    dlg.duringWait = [&] {
        // Once the slot's three blocks are through, while its first block is
        // read back: a byte of the third block changes.
        if (!veraendert && dlg.progressPercents.size() == 3) {
            veraendert = true;
            box.speicherSetzen(SlotAdresse(2) + 150, {0x5A});
        }
    };
    ASSERT_EQ(KennlinieSenden(k, Felder{0, 0, 2}, kPort, '1', true), 0);
    EXPECT_TRUE(veraendert);
    EXPECT_EQ(box.angezeigt.back(), kFehlerPruefen);
    EXPECT_EQ(dlg.titles().back(), "Fehler #1031576");
    ASSERT_EQ(dlg.count("message"), 1);
    EXPECT_NE(dlg.messageTexts().back().find("Erste abweichende Adresse: 3414 (0x0D56), gesendet 0x0A, gelesen 0x5A."),
              std::string::npos)
        << dlg.messageTexts().back();
    // The slot that failed its check holds the empty characteristic.
    EXPECT_EQ(box.speicher(SlotAdresse(2), 36), LeeresSlotBild());
    EXPECT_EQ(box.modus(), int(kModusKennlinien));
}

TEST_F(KennlinienTransfer, ReadRefusals) {
    const Kennlinie vorher = beispiel();
    Felder f{1.0, 1.0, 2};

    // The memory holds curves.
    box.modusSetzen(kModusKurven | kModusKennlinien);
    Kennlinie k = vorher;
    EXPECT_EQ(KennlinieLesen(k, f, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerKeineKennlinien);
    EXPECT_EQ(k.points.size(), vorher.points.size());

    // A broken checksum changes nothing, fields included.
    box.modusSetzen(kModusKennlinien);
    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(NeuePunkte(), 3.0, 4.0, bild), 0);
    bild[0] ^= 1;
    box.speicherSetzen(SlotAdresse(2), bild);
    EXPECT_EQ(KennlinieLesen(k, f, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerPruefsumme);
    EXPECT_EQ(k.points.size(), vorher.points.size());
    EXPECT_EQ(f.ausgang2, 1.0);

    // Points that break the rules: a pop-up, the points stay, the fields
    // are still taken over.
    bild = Bytes{0, 0, 0, 1, 0x08, 0x00, 0x07, 0xD0};
    bild.resize(32);
    bild.insert(bild.end(), {0, 5, 0, 0}); // first X not 0
    bild[0] = std::uint8_t(SlotPruefsumme(bild) >> 8);
    bild[1] = std::uint8_t(SlotPruefsumme(bild));
    box.speicherSetzen(SlotAdresse(2), bild);
    box.angezeigt.clear();
    EXPECT_EQ(KennlinieLesen(k, f, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0}));
    EXPECT_EQ(dlg.titles().back(), "Fehler #1019532");
    EXPECT_EQ(k.points.size(), vorher.points.size());
    EXPECT_DOUBLE_EQ(f.zeitkonstante, 2.0);
    EXPECT_NEAR(f.ausgang2, 2048 * 10.0 / 4095, 1e-12);

    // Slot number and port are checked first.
    f.kurveNr = 11;
    EXPECT_EQ(KennlinieLesen(k, f, kPort, '1'), kFehlerSlotLesen);
    EXPECT_EQ(KennlinieSenden(k, f, kPort, '1'), kFehlerSlotSchreiben);
    f.kurveNr = 1;
    EXPECT_EQ(KennlinieLesen(k, f, -1, '1'), kFehlerPortSchreiben);
}

TEST_F(KennlinienTransfer, RefusedWriteLeavesTheBoxAlone) {
    box.modusSetzen(kModusKurven);
    Kennlinie k = beispiel();
    k.points = punkte(808, 1);
    EXPECT_EQ(KennlinieSenden(k, Felder{0, 0, 1}, kPort, '1'), kFehlerZuVielePunkte);
    EXPECT_EQ(KennlinieSenden(beispiel(), Felder{0, 0, 0}, kPort, '1'), kFehlerSlotSchreiben);
    EXPECT_EQ(box.modus(), int(kModusKurven));
    EXPECT_TRUE(box.angezeigt.empty());
    // No open port: the dialogue's code goes to the error display.
    EXPECT_EQ(KennlinieSenden(beispiel(), Felder{0, 0, 1}, -1, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerPortSchreiben);
}

TEST_F(KennlinienTransfer, SelectVoltageOnOutputFour) {
    EXPECT_EQ(Ausgang4Setzen(kPort, '1', 7), 0);
    int ausgang4 = 0;
    box.sim().withLine([&](sim::Line &line) { ausgang4 = line.box('1')->outputs[3]; });
    EXPECT_EQ(ausgang4, sim::countFromScale(7.0));
    EXPECT_EQ(Ausgang4Setzen(-1, '1', 7), kFehlerPortAusgang4);
    EXPECT_EQ(box.angezeigt.back(), kFehlerPortAusgang4);
}

TEST_F(SlotBild, ReadFramesUnalignedChunksAfterTheHeader) {
    // Slot 2 (0x0CC0) with 40 points: the header at the slot address, then
    // 160 bytes from slot + 32 in chunks of 64, 64 and 32; the mode is checked
    // before each of the two reads as well.
    testsupport::ScriptedDialogs dlg;
    auto fake = testsupport::bindFakePort(7);
    Kennlinie k = beispiel();
    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(k.points, 0.0, 0.0, bild), 0);
    const std::string modus = "\x06#1M1R$02\r";
    auto lesen = [&](int start, int n) {
        char req[32];
        std::snprintf(req, sizeof req, "#1BDR4%04X%04X\r", unsigned(start), unsigned(n));
        const int off = start - SlotAdresse(2);
        fake->expect(req, "\x06" + testsupport::speicherLeseAntwort('1', start, bild.data() + off, n));
    };
    fake->expect("#1M1R\r", modus);
    fake->expect("#1M1R\r", modus);
    lesen(0x0CC0, 32);
    fake->expect("#1M1R\r", modus);
    lesen(0x0CE0, 64);
    lesen(0x0D20, 64);
    lesen(0x0D60, 32);
    Kennlinie gelesen = KennlinieErzeugen();
    Felder f{0, 0, 2};
    EXPECT_EQ(KennlinieLesen(gelesen, f, 7, '1'), 0);
    EXPECT_TRUE(fake->scriptDone()) << (fake->mismatches.empty() ? "" : fake->mismatches[0]);
    EXPECT_EQ(gelesen.points.size(), 40u);
    EXPECT_EQ(dlg.progressPercents, (std::vector<int>{40, 80, 100}));
    testsupport::unbindFakePort(7);
}

TEST_F(SlotBild, WriteFramesPrepareEverySlotThenChunksAndModeChangesInOrder) {
    // A box holding curves: the mode is read once, each of the ten slots gets
    // the empty image followed by "clear curves" and "set characteristics",
    // then slot 2 gets the 192-byte image in 64-byte chunks and the same two
    // mode changes.
    testsupport::ScriptedDialogs dlg;
    auto fake = testsupport::bindFakePort(7);
    auto schreibFrame = [](int start, const std::uint8_t *data, int n) {
        char kopf[32];
        std::snprintf(kopf, sizeof kopf, "#1BDW4%04X%04X", unsigned(start), unsigned(n));
        unsigned summe = 1;
        for (int i = 0; i < n; ++i)
            summe += data[i];
        char ende[8];
        std::snprintf(ende, sizeof ende, "%04X\r", summe & 0xFFFF);
        return kopf + hex(Bytes(data, data + n)) + ende;
    };
    auto modusWechsel = [&] {
        fake->expect("#1M1C04\r", "\x06");
        fake->expect("#1M1S02\r", "\x06");
    };
    const Kennlinie k = beispiel();
    Bytes bild;
    ASSERT_EQ(SlotBildErzeugen(k.points, 0.0, 0.0, bild), 0);
    const Bytes leer = LeeresSlotBild();
    fake->expect("#1M1R\r", "\x06#1M1R$04\r");
    for (int s = 1; s <= kSlots; ++s) {
        fake->expect(schreibFrame(SlotAdresse(s), leer.data(), int(leer.size())), "\x06");
        modusWechsel();
    }
    for (int off = 0; off < int(bild.size()); off += 64)
        fake->expect(schreibFrame(SlotAdresse(2) + off, bild.data() + off, 64), "\x06");
    modusWechsel();
    EXPECT_EQ(KennlinieSenden(k, Felder{0, 0, 2}, 7, '1'), 0);
    EXPECT_TRUE(fake->scriptDone()) << (fake->mismatches.empty() ? "" : fake->mismatches[0]);
    EXPECT_EQ(dlg.count("progress"), 1); // only the slot's own write shows progress
    testsupport::unbindFakePort(7);
}

TEST(KennlinieImSimulator, ABoxRunsTheWrittenSlotChosenByOutputFour) {
    // Wired as users do: output 4 drives the select input 3, and here output 3
    // drives the characteristic input 2.
    config::KonfigStandardwerteSetzen(gKonfig);
    sim::Options o;
    o.inputs[2] = {sim::InputSource::Output, 4, 1.0};
    o.inputs[1] = {sim::InputSource::Output, 3, 1.0};
    sim::Simulator s(o);
    const std::string pfad = s.start();
    ASSERT_FALSE(pfad.empty()) << s.error();
    device::registry::setDevicePath(kPort, pfad);
    ASSERT_EQ(QELVRX2_Open(kPort, 9600), 0);
    testsupport::ScriptedDialogs dlg;

    Kennlinie fallend = KennlinieErzeugen();
    fallend.points = {{4095, 4095, 0}, {0, 1, 0}}; // output = 4095 - input
    ASSERT_EQ(KennlinieSenden(fallend, Felder{2.5, 0.0, 3}, kPort, '1'), 0);
    ASSERT_EQ(KennlinieSenden(KennlinieErzeugen(), Felder{0.0, 0.0, 4}, kPort, '1'), 0);
    ASSERT_EQ(Ausgang4Setzen(kPort, '1', 3), 0);
    ASSERT_EQ(QELVRX2_AusgangSchreiben(kPort, '1', "a3", 2.5), 0);
    ASSERT_EQ(QELVRX2_DeviceFunction(kPort, '1', "start"), 0);
    int status = 0;
    ASSERT_EQ(QELVRX2_StatusLesen(kPort, '1', 1, &status), 0);
    EXPECT_EQ(status & 0x02, 0x02);

    std::array<int, 4> aus{};
    s.withLine([&](sim::Line &line) {
        line.advance(sim::Simulator::steadySeconds() + 0.5);
        aus = line.box('1')->outputs;
    });
    EXPECT_NEAR(aus[0], 4095 - 1024, 1); // 2.5 V in: 1024
    EXPECT_EQ(aus[1], 1024);              // the fixed value of output 2
    QELVRX2_Close(kPort);
    s.stop();
    device::registry::setDevicePath(kPort, "");
}
