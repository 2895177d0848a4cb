/*
 * Tests the configuration record: its fixed little-endian byte layout, the defaults, the
 * conversions between raw, volt and scale values that read the global gKonfig, record comparison,
 * the INI section and the .vxo file. A .vxo file is a 40-byte header followed by the record.
 * allesVerschieden supplies a record in which every field differs, and small helpers read and
 * write raw file bytes. The MitKonfig fixture resets gKonfig and the panel hooks around each test
 * so changes do not leak. The menu tests answer the file dialogs from a script.
 */
#include "base/ini_file.h"
#include "config/konfig.h"
#include "dateigrenze.h"

#include "scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace config;

namespace {

// A record in which every field holds a different value, so a field written
// to the wrong offset shows.
Konfig allesVerschieden()
{
    Konfig k;
    // Values count up from 1, and array entries are divided by 8, which stays exact in binary. For
    // example outmin[0] = 2/8 = 0.25, so the exact comparisons below hold.
    double v = 1.0;
    k.voutmax = v++;
    for (auto *a : {&k.outmin, &k.outmax, &k.outskalamin, &k.outskalamax})
        for (double &x : *a)
            x = (v++) / 8.0;
    k.vinmax = v++;
    for (auto *a : {&k.inmin, &k.inmax, &k.inskalamin, &k.inskalamax})
        for (double &x : *a)
            x = (v++) / 8.0;
    for (int i = 0; i < 4; ++i) {
        // Out-units carry a raw 0xB0 byte, e.g. "o1" 0xB0 "C" for channel 1, so a non-ASCII byte
        // must survive.
        EinheitSetzen(k.outeinheit[i], "o" + std::to_string(i) + "\xB0" "C");
        EinheitSetzen(k.ineinheit[i], "inunit_" + std::to_string(i));
    }
    // Non-zero reserved bytes show whether a step keeps, clears or ignores them.
    k.reserviert1 = {1, 2, 3, 4};
    k.reserviert2 = {5, 6, 7, 8};
    return k;
}

// Builds a 64-bit pattern with p[7] as the most significant byte and copies its bits into a
// double. This reads a little-endian double whatever the host order, and memcpy avoids a
// type-punning cast.
double leDouble(const std::uint8_t *p)
{
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b)
        bits = bits << 8 | p[b];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// An unopenable file gives an empty vector.
std::vector<std::uint8_t> dateiBytes(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray a = f.readAll();
    return std::vector<std::uint8_t>(a.begin(), a.end());
}

// A failing ASSERT here returns from this helper only, not from the calling test.
void dateiSchreiben(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
}

class MitKonfig : public ::testing::Test {
protected:
    void SetUp() override { gKonfig = KonfigStandard(); }
    void TearDown() override
    {
        // Clearing the hooks matters because their lambdas capture test locals that are gone after
        // the test.
        gKonfig = KonfigStandard();
        setKonfigpanelHooks({}, {});
    }
};

} // namespace

TEST(KonfigBytes, FieldsSitAtTheirOffsetsLittleEndian)
{
    // Record layout in bytes: voutmax 0, outmin 8, outmax 40, outskalamin 72, outskalamax 104,
    // four 9-byte outeinheit from 136, reserviert1 172..175, vinmax 176, inmin 184, inmax 216,
    // inskalamin 248, inskalamax 280, four ineinheit from 312, reserviert2 348..351. That is 352
    // bytes in all, so inskalamax[3] sits at 280 + 3*8 = 304.
    auto b = KonfigSerialisieren(KonfigStandard());
    const std::uint8_t zehn[8] = {0, 0, 0, 0, 0, 0, 0x24, 0x40}; // 10.0
    EXPECT_EQ(std::memcmp(b.data() + 0, zehn, 8), 0);   // voutmax
    EXPECT_EQ(std::memcmp(b.data() + 40, zehn, 8), 0);  // outmax[0]
    EXPECT_EQ(std::memcmp(b.data() + 176, zehn, 8), 0); // vinmax
    EXPECT_EQ(std::memcmp(b.data() + 304, zehn, 8), 0); // inskalamax[3]
    // By default each unit is 'V' followed by eight NULs.
    for (int off : {136, 145, 154, 163, 312, 321, 330, 339}) {
        EXPECT_EQ(b[off], 'V') << off;
        for (int j = 1; j < 9; ++j)
            EXPECT_EQ(b[off + j], 0) << off + j;
    }

    Konfig k = allesVerschieden();
    b = KonfigSerialisieren(k);
    EXPECT_EQ(leDouble(b.data() + 8), k.outmin[0]);
    EXPECT_EQ(leDouble(b.data() + 128), k.outskalamax[3]);
    EXPECT_EQ(leDouble(b.data() + 184), k.inmin[0]);
    EXPECT_EQ(leDouble(b.data() + 216), k.inmax[0]);
    EXPECT_EQ(leDouble(b.data() + 248), k.inskalamin[0]);
    // Five bytes include the NUL after the four characters. outeinheit[1] starts 9 bytes after
    // outeinheit[0].
    EXPECT_EQ(std::memcmp(b.data() + 136 + 9, "o1\xB0" "C", 5), 0);
    // ineinheit[3] starts at 312 + 3*9 = 339.
    EXPECT_EQ(std::memcmp(b.data() + 312 + 27, "inunit_3", 9), 0);
    // The first byte of reserviert1 and the last byte of reserviert2.
    EXPECT_EQ(b[172], 1);
    EXPECT_EQ(b[351], 8);

    Konfig back = KonfigDeserialisieren(b);
    // Deserialising and serialising again must give the same bytes, reserved bytes included.
    EXPECT_EQ(KonfigSerialisieren(back), b);
}

TEST(KonfigBytes, DefaultsOverwriteEveryByteOfARecord)
{
    Konfig k = allesVerschieden();
    // Eight characters plus the NUL fill all 9 unit bytes, and the defaults must still clear them.
    EinheitSetzen(k.ineinheit[2], "12345678");
    KonfigStandardwerteSetzen(k);
    auto b = KonfigSerialisieren(k);
    EXPECT_EQ(b, KonfigSerialisieren(KonfigStandard()));
    EXPECT_EQ(b[172], 0) << "reserved bytes are 0 by default";
    EXPECT_EQ(b[351], 0);
}

TEST(KonfigBytes, AUnitWithoutNulCannotRunIntoTheNextField)
{
    auto b = KonfigSerialisieren(KonfigStandard());
    // Nine 'x' leave outeinheit[0] without a NUL. Reading keeps 8 characters and outeinheit[1] is
    // still read on its own, so a unit holds at most 8 characters.
    std::memset(b.data() + 136, 'x', 9);
    Konfig k = KonfigDeserialisieren(b);
    EXPECT_EQ(EinheitText(k.outeinheit[0]), "xxxxxxxx");
    EXPECT_EQ(EinheitText(k.outeinheit[1]), "V");
}

TEST_F(MitKonfig, ConversionsOfTheExamples)
{
    // With the default full scale of 10 V, raw 4095 is 10 V and the default scale is the same as
    // volts.
    EXPECT_EQ(AusgangRohZuVolt(4095), 10.0);
    EXPECT_EQ(AusgangRohZuSkala(0, 4095), 10.0);
    EXPECT_EQ(AusgangRohZuVolt(0), 0.0);
    EXPECT_EQ(EingangRohZuSkala(3, 0), 0.0);
    EXPECT_EQ(AusgangVoltZuRoh(10.0), 4095.0);

    // At voutmax 4.095 one raw step is 4.095/4095 = 0.001 V, so 2 V is raw 2000.
    gKonfig.voutmax = 4.095;
    EXPECT_DOUBLE_EQ(AusgangRohZuVolt(4095), 4.095);
    EXPECT_DOUBLE_EQ(AusgangRohZuVolt(1), 0.001);
    EXPECT_DOUBLE_EQ(AusgangVoltZuRoh(2.0), 2000.0);

    // 1..6 V onto 0..1000 mBar: no clamping outside the points.
    gKonfig.outmin[2] = 1.0;
    // Scale = (V - 1) / 5 * 1000, so 0.5 V gives -100, 500 gives 3.5 V, and 1000 gives 6 V, which
    // is 6 * 4095 / 4.095 = 6000 raw.
    gKonfig.outmax[2] = 6.0;
    gKonfig.outskalamax[2] = 1000.0;
    EXPECT_DOUBLE_EQ(AusgangVoltZuSkala(2, 0.5), -100.0);
    EXPECT_DOUBLE_EQ(AusgangVoltZuSkala(2, 6.0), 1000.0);
    EXPECT_DOUBLE_EQ(AusgangSkalaZuVolt(2, 500.0), 3.5);
    EXPECT_DOUBLE_EQ(AusgangSkalaZuRoh(2, 1000.0), 6.0 * 4095 / 4.095);
    EXPECT_EQ(AusgangVoltZuSkala(1, 5.0), 5.0) << "other channels keep their own mapping";

    // Raw 4095 at vinmax 5 is 5 V, which gives (5 - 1) / 5 * 1000 = 800. 0 V gives -200.
    gKonfig.vinmax = 5.0;
    gKonfig.inmin[1] = 1.0;
    gKonfig.inmax[1] = 6.0;
    gKonfig.inskalamax[1] = 1000.0;
    EXPECT_DOUBLE_EQ(EingangRohZuSkala(1, 4095), 800.0);
    EXPECT_DOUBLE_EQ(EingangSkalaZuRoh(1, 800.0), 4095.0);
    EXPECT_DOUBLE_EQ(EingangVoltZuSkala(1, 0.0), -200.0);
    EXPECT_DOUBLE_EQ(EingangSkalaZuVolt(1, 0.0), 1.0);
}

TEST_F(MitKonfig, EqualVoltagesInAMappingGiveNonFiniteValuesNotACrash)
{
    // outmin equal to outmax makes the linear mapping divide by zero. The functions must return
    // inf or NaN, and voutmax 0 does the same for volt to raw.
    gKonfig.outmin[0] = gKonfig.outmax[0] = 5.0;
    gKonfig.inmin[0] = gKonfig.inmax[0] = 5.0;
    EXPECT_FALSE(std::isfinite(AusgangVoltZuSkala(0, 3.0)));
    EXPECT_FALSE(std::isfinite(AusgangSkalaZuRoh(0, 3.0)));
    EXPECT_FALSE(std::isfinite(EingangRohZuSkala(0, 100)));
    EXPECT_FALSE(std::isfinite(EingangSkalaZuRoh(0, 3.0)));
    gKonfig.voutmax = 0.0;
    EXPECT_FALSE(std::isfinite(AusgangVoltZuRoh(1.0)));
}

TEST(KonfigVergleich, ExactDoublesByteWiseUnitsReservedBytesIgnored)
{
    const Konfig basis = allesVerschieden();
    struct Fall {
        const char *was;
        void (*aendern)(Konfig &);
        int erwartet;
    };
    // 1 means equal and 0 different. Doubles count to the last bit, units only up to their NUL and
    // with case, and reserved bytes are ignored.
    const Fall faelle[] = {
        {"same", [](Konfig &) {}, 1},
        {"reserved bytes", [](Konfig &k) { k.reserviert1 = {9, 9, 9, 9}, k.reserviert2 = {}; }, 1},
        {"bytes after a unit's NUL", [](Konfig &k) { k.outeinheit[1][6] = 'z', k.outeinheit[0][7] = 'q'; }, 1},
        {"one unit", [](Konfig &k) { EinheitSetzen(k.outeinheit[3], "mV"); }, 0},
        {"unit case", [](Konfig &k) { k.ineinheit[0][0] = 'I'; }, 0},
        {"last bit of vinmax", [](Konfig &k) { k.vinmax = std::nextafter(k.vinmax, 100.0); }, 0},
        {"voutmax", [](Konfig &k) { k.voutmax = 4.095; }, 0},
        {"inskalamax[3]", [](Konfig &k) { k.inskalamax[3] += 1e-9; }, 0},
        {"outmin[1]", [](Konfig &k) { k.outmin[1] = -k.outmin[1]; }, 0},
    };
    for (const Fall &f : faelle) {
        Konfig b = basis;
        f.aendern(b);
        EXPECT_EQ(KonfigurationenVergleichen(basis, b), f.erwartet) << f.was;
        // Both argument orders must agree.
        EXPECT_EQ(KonfigurationenVergleichen(b, basis), f.erwartet) << f.was;
    }
}

TEST_F(MitKonfig, KonfigurationSetzenTakesTheRecordAndShowsIt)
{
    int gezeigt = 0;
    // Only the second hook is set, and it counts its calls.
    setKonfigpanelHooks({}, [&] { return ++gezeigt, 0; });
    Konfig k = allesVerschieden();
    KonfigurationSetzen(k);
    EXPECT_EQ(KonfigSerialisieren(gKonfig), KonfigSerialisieren(k));
    EXPECT_EQ(gezeigt, 1);
}

TEST(KonfigIni, KeysAreNumberedFromZeroAndRoundTrip)
{
    Konfig k = allesVerschieden();
    // A unit that fills all 8 characters must survive the text round trip.
    EinheitSetzen(k.outeinheit[2], "12345678");
    shell::IniFile ini;
    KonfigNachIni(ini, k);
    double d = 0;
    ASSERT_EQ(ini.GetDouble("konfig", "outmin0", d), 1);
    EXPECT_EQ(d, k.outmin[0]);
    std::string s;
    ASSERT_EQ(ini.GetRawString("konfig", "ineinheit3", s), 1);
    EXPECT_EQ(s, "inunit_3");
    EXPECT_EQ(ini.GetDouble("konfig", "outmin4", d), 0);
    // 42 keys: the two full-scale voltages plus ten arrays of four entries (min, max, scale min,
    // scale max and unit for each direction).
    EXPECT_EQ(ini.sections().at("konfig").size(), 42u);

    shell::IniFile back;
    // Parsing the emitted text makes the round trip go through text, not through the first object.
    ASSERT_EQ(back.parse(ini.text()), shell::kIniOk);
    Konfig gelesen;
    KonfigAusIni(back, gelesen);
    EXPECT_EQ(KonfigurationenVergleichen(gelesen, k), 1);
    EXPECT_EQ(EinheitText(gelesen.outeinheit[2]), "12345678");
}

TEST(KonfigIni, MissingSectionGivesDefaultsWithEmptyUnitsAndBadValuesKeepDefaults)
{
    shell::IniFile ini;
    ASSERT_EQ(ini.parse("[konfig]\r\nvoutmax = 5\r\ninmax2 = kaputt\r\nineinheit1 = bar\r\n"), shell::kIniOk);
    // Starting from allesVerschieden shows that every field is overwritten. Keys that are absent
    // take their defaults, units become empty, and the unparsable inmax2 keeps its default.
    Konfig k = allesVerschieden();
    KonfigAusIni(ini, k);
    Konfig erwartet = KonfigStandard();
    erwartet.voutmax = 5.0;
    for (auto &e : erwartet.outeinheit)
        e.fill(0);
    for (auto &e : erwartet.ineinheit)
        e.fill(0);
    EinheitSetzen(erwartet.ineinheit[1], "bar");
    EXPECT_EQ(KonfigurationenVergleichen(k, erwartet), 1);

    shell::IniFile leer;
    // A section that is missing entirely gives the same defaults with empty units.
    KonfigAusIni(leer, k);
    EXPECT_EQ(k.vinmax, 10.0);
    EXPECT_EQ(k.outmax[3], 10.0);
    EXPECT_EQ(EinheitText(k.outeinheit[0]), "");
}

// Lines no window could have written fall back to the key's default, as a
// malformed key does; values a window writes are read.
TEST(KonfigIni, ValuesNoWindowWritesKeepTheDefault)
{
    struct Fall {
        const char *zeile;
        double Konfig::*feld;  // a full-scale voltage, or
        std::array<double, kKanaele> Konfig::*kanal; // a channel's value ...
        int i;                 // ... of this channel
        double wert;           // what is read
    };
    using K = Konfig;
    const Fall faelle[] = {
        {"voutmax = nan", &K::voutmax, nullptr, 0, 10.0},
        {"voutmax = Inf", &K::voutmax, nullptr, 0, 10.0},
        {"vinmax = -Inf", &K::vinmax, nullptr, 0, 10.0},
        {"voutmax = 0", &K::voutmax, nullptr, 0, 10.0},
        {"vinmax = -5", &K::vinmax, nullptr, 0, 10.0},
        {"outmin0 = 12", nullptr, &K::outmin, 0, 0.0},
        {"outmax3 = -0.5", nullptr, &K::outmax, 3, 10.0},
        {"outskalamax1 = inf", nullptr, &K::outskalamax, 1, 10.0},
        {"inmin2 = NaN", nullptr, &K::inmin, 2, 0.0},
        {"inskalamin3 = -inf", nullptr, &K::inskalamin, 3, 0.0},
        // read as written
        {"voutmax = 4.095", &K::voutmax, nullptr, 0, 4.095},
        {"vinmax = 7.5", &K::vinmax, nullptr, 0, 7.5},
        {"outmax2 = 5", nullptr, &K::outmax, 2, 5.0},
        {"inmin0 = -20", nullptr, &K::inmin, 0, -20.0},
        {"outskalamin1 = -1e6", nullptr, &K::outskalamin, 1, -1e6},
    };
    for (const Fall &f : faelle) {
        shell::IniFile ini;
        ASSERT_EQ(ini.parse(std::string("[konfig]\r\n") + f.zeile + "\r\n"), shell::kIniOk);
        // Starting from allesVerschieden makes a fallback show as the default, not as the old
        // value.
        Konfig k = allesVerschieden();
        KonfigAusIni(ini, k);
        // A null feld selects the channel array, indexed by i.
        const double gelesen = f.feld ? k.*f.feld : (k.*f.kanal)[f.i];
        EXPECT_EQ(gelesen, f.wert) << f.zeile;
    }
}

class VxoDatei : public MitKonfig {
protected:
    // Paths lie in the per-test temporary directory.
    std::string pfad(const char *name) { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(VxoDatei, FileLayoutAndRoundTrip)
{
    Konfig k = allesVerschieden();
    ASSERT_EQ(KonfigDateiSchreiben(pfad("a.vxo"), k), 0);
    auto bytes = dateiBytes(pfad("a.vxo"));
    ASSERT_EQ(bytes.size(), 392u);
    // Header of 40 bytes: the 25-character identification padded with NULs and version 2 at byte
    // 32. The 352-byte record follows, 392 bytes in all.
    std::vector<std::uint8_t> kopf(40, 0);
    std::memcpy(kopf.data(), "vrx2 Konfigurations Datei", 25);
    kopf[32] = 2;
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), kopf);
    auto rec = KonfigSerialisieren(k);
    EXPECT_TRUE(std::equal(rec.begin(), rec.end(), bytes.begin() + 40));

    Konfig back;
    ASSERT_EQ(KonfigDateiLesen(pfad("a.vxo"), back), 0);
    EXPECT_EQ(KonfigSerialisieren(back), rec);
}

TEST_F(VxoDatei, RefusesWhatIsNotAConfigurationFile)
{
    const auto gut = VxoBytes(allesVerschieden());
    struct Fall {
        const char *was;
        std::vector<std::uint8_t> bytes;
        int code;
    };
    std::vector<Fall> faelle = {
        {"391 bytes", {gut.begin(), gut.end() - 1}, kFehlerVxoLadenLesen},
        {"empty", {}, kFehlerVxoLadenLesen},
        {"version 1", {gut.begin(), gut.end()}, kFehlerVxoVersion},
        {"other identification", {gut.begin(), gut.end()}, kFehlerVxoKennung},
        {"identification without its NUL", {gut.begin(), gut.end()}, kFehlerVxoKennung},
        {"curve file of the same size", {gut.begin(), gut.end()}, kFehlerVxoKennung},
    };
    // Byte 32 is the version. Byte 0 changes the case of the first identification character, byte
    // 25 overwrites the NUL after it, and the last case gets the 18-byte identification of a curve
    // file.
    faelle[2].bytes[32] = 1;
    faelle[3].bytes[0] = 'V';
    faelle[4].bytes[25] = 's';
    std::memcpy(faelle[5].bytes.data(), "vrx2 Kurven Datei\0", 18);
    for (const Fall &f : faelle) {
        dateiSchreiben(pfad("x.vxo"), f.bytes);
        Konfig k = KonfigStandard();
        EXPECT_EQ(KonfigDateiLesen(pfad("x.vxo"), k), f.code) << f.was;
        EXPECT_EQ(KonfigurationenVergleichen(k, KonfigStandard()), 1) << f.was << ": record untouched";
    }
    Konfig k;
    EXPECT_EQ(KonfigDateiLesen(pfad("fehlt.vxo"), k), kFehlerVxoLadenOeffnen);

    // Bytes after the NUL of the identification and the reserved word are not looked at.
    auto frei = gut;
    // Byte 30 lies after the identification's NUL and byte 37 in the reserved word, and 0 from
    // VxoParsen means accepted.
    frei[30] = 0x55;
    frei[37] = 0x66;
    EXPECT_EQ(VxoParsen(frei, k), 0);
}

TEST_F(VxoDatei, FailedSaveLeavesTheOldFile)
{
    ASSERT_EQ(KonfigDateiSchreiben(pfad("a.vxo"), KonfigStandard()), 0);
    const auto alt = dateiBytes(pfad("a.vxo"));
    {
        // Writes stop after 100 bytes while voll is in scope. The failed save must leave the old
        // 392-byte file byte for byte, so the target is not truncated before the new content is
        // complete.
        testsupport::Dateigrenze voll(100); // the disk is full after 100 bytes
        EXPECT_EQ(KonfigDateiSchreiben(pfad("a.vxo"), allesVerschieden()), kFehlerVxoSpeichernSchreiben);
    }
    EXPECT_EQ(dateiBytes(pfad("a.vxo")), alt);
    // A missing directory fails at open, with its own code.
    EXPECT_EQ(KonfigDateiSchreiben(pfad("fehlt/a.vxo"), KonfigStandard()), kFehlerVxoSpeichernOeffnen);
}

TEST_F(VxoDatei, MenuOperationsAskForTheFileAndUseTheWindow)
{
    testsupport::ScriptedDialogs dialoge;
    std::vector<std::string> panel;
    setKonfigpanelHooks([&] { return panel.push_back("lesen"), 0; }, [&] { return panel.push_back("schreiben"), 0; });

    // nullopt answers a file dialog as a cancel, and the answers are used in order.
    dialoge.fileAnswers = {std::nullopt};
    EXPECT_EQ(KonfigDateiSpeichern(), 0);
    EXPECT_TRUE(panel.empty()) << "cancel does nothing";

    gKonfig = allesVerschieden();
    dialoge.fileAnswers = {pfad("b.vxo")};
    ASSERT_EQ(KonfigDateiSpeichern(), 0);
    // A completed save calls the first hook once, before a load.
    EXPECT_EQ(panel, std::vector<std::string>{"lesen"});

    gKonfig = KonfigStandard();
    dialoge.fileAnswers = {std::nullopt, pfad("b.vxo")};
    // The first load is cancelled and leaves the defaults in place, and the second load reads
    // b.vxo and calls the second hook.
    EXPECT_EQ(KonfigDateiLaden(), 0);
    EXPECT_EQ(KonfigurationenVergleichen(gKonfig, KonfigStandard()), 1);
    ASSERT_EQ(KonfigDateiLaden(), 0);
    EXPECT_EQ(KonfigurationenVergleichen(gKonfig, allesVerschieden()), 1);
    EXPECT_EQ(panel, (std::vector<std::string>{"lesen", "schreiben"}));

    // Four dialogs were shown: save cancelled, save, load cancelled, load.
    ASSERT_EQ(dialoge.shown.size(), 4u);
    EXPECT_EQ(dialoge.shown[0].title, "Konfiguration speichern");
    EXPECT_EQ(dialoge.shown[0].text, "*.vxo save");
    EXPECT_EQ(dialoge.shown[3].title, "Konfiguration laden");
    EXPECT_EQ(dialoge.shown[3].text, "*.vxo load");

    // A failed load leaves gKonfig and the window alone.
    dateiSchreiben(pfad("kurz.vxo"), std::vector<std::uint8_t>(100, 0));
    dialoge.fileAnswers = {pfad("kurz.vxo")};
    // A short file fails with the read code and calls neither hook.
    EXPECT_EQ(KonfigDateiLaden(), kFehlerVxoLadenLesen);
    EXPECT_EQ(KonfigurationenVergleichen(gKonfig, allesVerschieden()), 1);
    EXPECT_EQ(panel.size(), 2u);
}
