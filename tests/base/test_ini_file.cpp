/*
 * Tests IniFile's text format and typed lookups, then ReadIni and WriteIni with the per-window
 * handlers and the device paths of the com section. Lookups return 1 when found, 0 when absent and
 * a negative value when the text is malformed, and only a found, well-formed value changes the
 * output variable. The IniDatei fixture runs each file test in a temporary directory and removes
 * all five handler registrations before and after, so no test sees another's readers or writers.
 */
#include "base/ini_file.h"
#include "base/settings.h"
#include "dateigrenze.h"

#include "device/port_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unistd.h>
#include <vector>

using shell::IniFile;

namespace {

std::string lesen(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    // A missing file reads as "<fehlt>", which no expected file content equals.
    if (!f.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return f.readAll().toStdString();
}

void schreiben(const std::string &path, const std::string &text)
{
    QFile f(QString::fromStdString(path));
    // An ASSERT in a void helper only leaves the helper; the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace

TEST(IniFile, WritesSortedSectionsAndItemsWithCrLfAndEmptyLineAfterEachSection)
{
    IniFile ini;
    ini.PutInt("kurven", "darstellung", 2);
    ini.PutDouble("konfig", "vinmax", 4.095);
    ini.PutRawString("konfig", "ineinheit0", "mBar");
    ini.PutInt("com", "adresse", -3);
    // Sections and their items come out in name order, not in the order they were put: com,
    // konfig, kurven; ineinheit0 before vinmax.
    EXPECT_EQ(ini.text(), "[com]\r\nadresse = -3\r\n\r\n"
                          "[konfig]\r\nineinheit0 = mBar\r\nvinmax = 4.095\r\n\r\n"
                          "[kurven]\r\ndarstellung = 2\r\n\r\n");
}

TEST(IniFile, DoublesReadBackAsTheSameValue)
{
    const double werte[] = {0.1,
                            -0.1,
                            1.0 / 3.0,
                            4.095,
                            1e300,
                            -2.5e-300,
                            0.1 + 0.2, // needs 17 digits
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : werte) {
        IniFile schreib;
        schreib.PutDouble("s", "k", v);
        IniFile lies;
        ASSERT_EQ(lies.parse(schreib.text()), shell::kIniOk);
        // Preset to a value none of the cases uses, so a lookup that leaves it alone fails the
        // comparison.
        double back = 12345;
        ASSERT_EQ(lies.GetDouble("s", "k", back), 1) << schreib.text();
        EXPECT_EQ(back, v) << schreib.text();
    }
    IniFile zehntel;
    zehntel.PutDouble("s", "k", 0.1);
    EXPECT_EQ(zehntel.text(), "[s]\r\nk = 0.1\r\n\r\n"); // 16 digits where they suffice, as always
    IniFile inf;
    inf.PutDouble("s", "a", std::numeric_limits<double>::infinity());
    inf.PutDouble("s", "b", -std::numeric_limits<double>::infinity());
    // Infinities are written as "Inf" and "-Inf", the forms the parser test below reads back.
    EXPECT_EQ(inf.text(), "[s]\r\na = Inf\r\nb = -Inf\r\n\r\n");
}

TEST(IniFile, ReadsValueFormsAndRefusesMalformedValues)
{
    IniFile ini;
    ASSERT_EQ(ini.parse("; comment\r\n"
                        "[Werte]\n"
                        "plus = +Inf\r\n"
                        "inf = Inf\r\n"
                        "minus = -Inf\r\n"
                        "exp =  -1.5e3  \r\n"
                        "int = -42\r\n"
                        "intplus = +7\r\n"
                        "text = abc\r\n"
                        "leer = \r\n"
                        "huge = 99999999999999999999\r\n"
                        "intbig = 3000000000\r\n"
                        "mitte = 1.5x\r\n"
                        "doppel = --1\r\n"
                        "plusminus = +-1\r\n"
                        "nan = nan\r\n"
                        "minusnan = -NaN\r\n"),
              shell::kIniOk);
    double d = 0;
    ASSERT_EQ(ini.GetDouble("werte", "plus", d), 1); // lookups ignore case
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    ASSERT_EQ(ini.GetDouble("Werte", "inf", d), 1);
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    ASSERT_EQ(ini.GetDouble("Werte", "minus", d), 1);
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    ASSERT_EQ(ini.GetDouble("Werte", "exp", d), 1);
    EXPECT_EQ(d, -1500.0);
    ASSERT_EQ(ini.GetDouble("Werte", "int", d), 1);
    EXPECT_EQ(d, -42.0);
    int i = 0;
    ASSERT_EQ(ini.GetInt("Werte", "int", i), 1);
    EXPECT_EQ(i, -42);
    ASSERT_EQ(ini.GetInt("Werte", "intplus", i), 1);
    EXPECT_EQ(i, 7);

    // Present but not of the type asked for: negative, variable unchanged.
    struct Fall {
        const char *key;
        bool alsInt;
    };
    // Each case is refused: "exp" has a fraction for an int, "intbig" exceeds the int range
    // (3000000000 > 2147483647), "mitte" has trailing text, "doppel" and "plusminus" stack signs,
    // and NaN is refused as a double.
    for (Fall f : {Fall{"text", false}, Fall{"text", true}, Fall{"leer", false}, Fall{"leer", true},
                   Fall{"exp", true}, Fall{"huge", true}, Fall{"intbig", true}, Fall{"mitte", false},
                   Fall{"doppel", false}, Fall{"doppel", true}, Fall{"plusminus", false},
                   Fall{"plusminus", true}, Fall{"nan", false}, Fall{"minusnan", false}}) {
        int iv = 77;
        double dv = 77.5;
        // alsInt picks GetInt, otherwise GetDouble; the untouched other variable checks that
        // neither call writes anything on refusal.
        int r = f.alsInt ? ini.GetInt("Werte", f.key, iv) : ini.GetDouble("Werte", f.key, dv);
        EXPECT_LT(r, 0) << f.key;
        EXPECT_EQ(iv, 77);
        EXPECT_EQ(dv, 77.5);
    }

    // Absent section or key: 0, variable unchanged.
    int iv = 5;
    double dv = 6.5;
    std::string sv = "alt";
    // Absent gives 0, unlike the negative result for a present but malformed value.
    EXPECT_EQ(ini.GetInt("Werte", "fehlt", iv), 0);
    EXPECT_EQ(ini.GetDouble("fehlt", "int", dv), 0);
    EXPECT_EQ(ini.GetRawString("Werte", "fehlt", sv), 0);
    EXPECT_EQ(iv, 5);
    EXPECT_EQ(dv, 6.5);
    EXPECT_EQ(sv, "alt");
}

TEST(IniFile, RawStringsKeepTheirBytesAndBuffersAreCut)
{
    IniFile ini;
    const std::string acht = "\xB5m/s\xB2 ab"; // 8 Windows-1252 bytes, blank inside
    ini.PutRawString("konfig", "einheit", acht);
    // The blanks around V are part of the value and must come back unchanged.
    ini.PutRawString("konfig", "blank", " V ");
    IniFile back;
    ASSERT_EQ(back.parse(ini.text()), shell::kIniOk);
    char buf[9];
    // Nine bytes hold the eight of acht plus the terminator.
    ASSERT_EQ(back.GetRawStringIntoBuffer("konfig", "einheit", buf, sizeof buf), 1);
    EXPECT_EQ(std::string(buf), acht);
    std::string s;
    ASSERT_EQ(back.GetRawString("konfig", "blank", s), 1);
    EXPECT_EQ(s, " V ");
    char klein[4];
    // A four-byte buffer gets the first three bytes and a terminator, and the lookup still reports
    // 1.
    ASSERT_EQ(back.GetRawStringIntoBuffer("konfig", "einheit", klein, sizeof klein), 1);
    EXPECT_EQ(std::string(klein), acht.substr(0, 3));
}

TEST(IniFile, RefusesTextThatIsNotASettingsFile)
{
    for (const char *text : {"key = value\r\n",        // item before any section
                             "[s]\r\njust words\r\n",  // no separator
                             "[s\r\nk = 1\r\n",        // unclosed section
                             "[]\r\n",                 // empty name
                             "[s]\r\n = 1\r\n"}) {     // empty key
        IniFile ini;
        // A section put before the failing parse must survive it.
        ini.PutInt("alt", "k", 1);
        EXPECT_EQ(ini.parse(text), shell::kIniLesefehler) << text;
        EXPECT_TRUE(ini.hasSection("alt")) << "a failed read keeps the old contents";
    }
    IniFile ini;
    // Text larger than kIniMaxGroesse is refused even though each line is a comment.
    EXPECT_EQ(ini.parse(std::string(shell::kIniMaxGroesse + 1, ';')), shell::kIniLesefehler);
    // A byte order mark from an editor is not a malformed first line.
    ASSERT_EQ(ini.parse("\xEF\xBB\xBF[s]\r\nk = 1\r\n"), shell::kIniOk);
    EXPECT_TRUE(ini.hasSection("s"));
}

class IniDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pfad = dir.filePath("vrx2Dadaduvad.ini").toStdString();
        // Five slots, cast from 0..4, cover every IniFenster the tests register.
        for (int s = 0; s < 5; ++s)
            shell::unregisterIniHandler(static_cast<shell::IniFenster>(s));
    }
    void TearDown() override
    {
        for (int s = 0; s < 5; ++s)
            shell::unregisterIniHandler(static_cast<shell::IniFenster>(s));
        // Device paths live outside IniFile, so they are cleared too, or one test's paths would
        // show up in another.
        device::registry::clearDevicePaths();
    }
    QTemporaryDir dir;
    std::string pfad;
};

TEST_F(IniDatei, ReadIniTellsMissingFromUnreadableAndCallsNoReaderThen)
{
    int aufrufe = 0;
    // The comma expression counts the call and still returns 0.
    shell::registerIniHandler(shell::IniFenster::Konfig, [&](IniFile &) { return ++aufrufe, 0; }, {});
    EXPECT_EQ(shell::ReadIni(pfad), shell::kFehlerIniNichtGefunden);
    // A directory exists but cannot be read, which is told apart from a missing file.
    EXPECT_EQ(shell::ReadIni(dir.path().toStdString()), shell::kFehlerIniLesen); // a directory
    schreiben(pfad, "[konfig]\r\nohne trenner\r\n");
    EXPECT_EQ(shell::ReadIni(pfad), shell::kFehlerIniLesen);
    // None of the three failures reaches the registered reader.
    EXPECT_EQ(aufrufe, 0);
}

TEST_F(IniDatei, WindowsAreCalledInTheirOrderAndTheFileRoundTrips)
{
    std::vector<std::string> reihe;
    // Each pair records its calls in reihe and stores the length of its section name, e.g. "com"
    // gives 3 and "kennlinie" gives 9.
    auto paar = [&](shell::IniFenster slot, std::string name) {
        shell::registerIniHandler(
            slot,
            [&reihe, name](IniFile &ini) {
                reihe.push_back("read " + name);
                int v = 0;
                EXPECT_EQ(ini.GetInt(name, "wert", v), 1);
                EXPECT_EQ(v, static_cast<int>(name.size()));
                return 0;
            },
            [&reihe, name](IniFile &ini) {
                reihe.push_back("write " + name);
                ini.PutInt(name, "wert", static_cast<long>(name.size()));
                return 0;
            });
    };
    // Registered out of order on purpose: the slot decides.
    paar(shell::IniFenster::Kennlinie, "kennlinie");
    paar(shell::IniFenster::Com, "com");
    paar(shell::IniFenster::Kurven, "kurven");
    paar(shell::IniFenster::Konfig, "konfig");
    paar(shell::IniFenster::Direkt, "direkt");
    ASSERT_EQ(shell::WriteIni(pfad), 0);
    ASSERT_EQ(shell::ReadIni(pfad), 0);
    // Writers and readers run in slot order, konfig first and kennlinie last, whatever the order
    // of registration.
    EXPECT_EQ(reihe, (std::vector<std::string>{"write konfig", "write com", "write direkt", "write kurven",
                                               "write kennlinie", "read konfig", "read com", "read direkt",
                                               "read kurven", "read kennlinie"}));
    // The file itself is sorted by section name, independent of the order in which the writers
    // ran.
    EXPECT_EQ(lesen(pfad), "[com]\r\nwert = 3\r\n\r\n[direkt]\r\nwert = 6\r\n\r\n[kennlinie]\r\nwert = 9\r\n\r\n"
                           "[konfig]\r\nwert = 6\r\n\r\n[kurven]\r\nwert = 6\r\n\r\n");
}

TEST_F(IniDatei, FailedWriteLeavesTheOldFile)
{
    schreiben(pfad, "[alt]\r\nk = 1\r\n\r\n");
    shell::registerIniHandler(shell::IniFenster::Konfig, {}, [](IniFile &ini) {
        // 200 values need far more than the 64 bytes the limit allows, so the write must fail
        // partway.
        for (int i = 0; i < 200; ++i)
            ini.PutDouble("konfig", "wert" + std::to_string(i), i / 7.0);
        return 0;
    });
    {
        testsupport::Dateigrenze voll(64); // the disk fills up during the write
        EXPECT_EQ(shell::WriteIni(pfad), shell::kFehlerIniSchreiben);
    }
    // The old file's text is unchanged after the failed write.
    EXPECT_EQ(lesen(pfad), "[alt]\r\nk = 1\r\n\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vrx2Dadaduvad.ini"}) << "no temporary file left";

    // A path into a directory that does not exist cannot be written either.
    EXPECT_EQ(shell::WriteIni(dir.filePath("fehlt/vrx2Dadaduvad.ini").toStdString()), shell::kFehlerIniSchreiben);
    if (geteuid() != 0) { // root writes into read-only directories anyway
        // Read and search but no write permission on the directory.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(shell::WriteIni(pfad), shell::kFehlerIniSchreiben);
        // Write permission is given back so the old file can be checked and the temporary
        // directory removed.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(lesen(pfad), "[alt]\r\nk = 1\r\n\r\n");
    }
}

TEST_F(IniDatei, DevicePathsSetByTheUserAreKeptInTheComSection)
{
    device::registry::clearDevicePaths();
    device::registry::setDevicePath(1, "/dev/ttyUSB0");
    device::registry::setDevicePath(3, "/dev/pts/7");
    IniFile ini;
    device::registry::WriteIniComPfade(ini);
    // Only slots given a path are written, as pfad followed by the slot number.
    EXPECT_EQ(ini.text(), "[com]\r\npfad1 = /dev/ttyUSB0\r\npfad3 = /dev/pts/7\r\n\r\n");

    device::registry::clearDevicePaths();
    IniFile back;
    ASSERT_EQ(back.parse(ini.text()), shell::kIniOk);
    device::registry::ReadIniComPfade(back);
    EXPECT_EQ(device::registry::devicePath(1), "/dev/ttyUSB0");
    // A path read from the settings is marked with PathSource::Settings; slot 2, never set, must
    // not be.
    EXPECT_EQ(device::registry::devicePathSource(1), device::registry::PathSource::Settings);
    EXPECT_EQ(device::registry::devicePath(3), "/dev/pts/7");
    EXPECT_NE(device::registry::devicePathSource(2), device::registry::PathSource::Settings);
}
