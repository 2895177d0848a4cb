// vrx2ctl's output formats and exit codes, run as a program against the
// simulator on a pseudo-terminal.

#include "device/qt_com_port.h"
#include "sim_process.h"

#include <QFile>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Result {
    int exit = -1;
    std::string out, err;
};

// Runs the tool once and blocks until it exits, with no time limit on the wait. The options
// --timeout 0.3 always come first, so an address nobody answers fails quickly, and an empty port
// leaves --port off. Output and error are read as whole strings only after exit, and a crash
// (CrashExit) reports exit -1 so it never matches an expected code.
Result ctl(const std::string &port, const QStringList &args,
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    // Without a port the tool's own default (com1) applies.
    QStringList all = {"--timeout", "0.3"};
    if (!port.empty()) all += {"--port", QString::fromStdString(port)};
    all += args;
    p.start(VRX2CTL_EXECUTABLE, all);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// Four single-point curves played endlessly (a memory image the box can start).
const QString kCurves = "01330024002900" "2E0033" + QString(44, '0') + "0000000021000000002100000000210000000021";

// Each test gets a fresh simulator with the box at addresses 1 and 3 and a foreign device at 5, so
// every other address stays silent. SetUp aborts the test with the simulator's error text when it
// did not come up.
class Vrx2ctl : public ::testing::Test {
protected:
    simtest::SimProcess sim{{"--address", "1", "--address", "3", "--foreign", "5"}};
    void SetUp() override { ASSERT_TRUE(sim.ok()) << sim.error(); }
    // Points the tool at the simulator's pseudo-terminal.
    Result run(const QStringList &args) { return ctl(sim.path(), args); }
};

TEST_F(Vrx2ctl, PrintsExactlyTheDocumentedLines) {
    // Rows run in order against one simulator, so later rows see earlier ones. The read at address
    // 3 returns what was just written there, while the default address 1 still reads 0.000.
    // Clearing 1 from 0x05 leaves 04. Status changes between start and stop. Reading 9 bytes at
    // 0x3C (60) returns the 8 written at 60 plus 00 for byte 68, which was never written.
    const struct {
        QStringList args;
        std::string out;
    } cases[] = {
        {{"id"}, "QEL-VRX2A-V1.07\n"},
        {{"--address", "3", "out", "2", "2.5"}, ""},
        {{"--address", "3", "in", "2"}, "2.501\n"},
        {{"in", "2"}, "0.000\n"},
        {{"mode", "set", "0x05"}, ""},
        {{"mode", "clear", "1"}, ""},
        {{"mode"}, "04\n"},
        {{"mem-write", "0", kCurves}, ""},
        {{"start"}, ""},
        {{"status"}, "01 00\n"},
        {{"stop"}, ""},
        {{"status"}, "00 00\n"},
        {{"mem-write", "60", "A0A1A2A3A4A5A6A7"}, ""}, // crosses the 64-byte boundary
        {{"mem-read", "0x3C", "9"}, "A0A1A2A3A4A5A6A700\n"},
    };
    for (const auto &c : cases) {
        Result r = run(c.args);
        // The joined arguments label a failing row, and the error text is added so a refusal shows
        // its reason.
        EXPECT_EQ(r.exit, 0) << c.args.join(' ').toStdString() << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, "") << c.args.join(' ').toStdString();
    }
}

// Scan reports addresses 1 to 9 in order, one line each: the identification of whatever answers,
// or '-' for silence.
TEST_F(Vrx2ctl, ScanPrintsNineLines) {
    Result r = run({"scan"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "1 QEL-VRX2A-V1.07\n2 -\n3 QEL-VRX2A-V1.07\n4 -\n5 ACME-DMM42-V3.1\n6 -\n7 -\n8 -\n9 -\n");
}

// 0x1F0 is 496, so the write uses hex and the read uses decimal for the same place. The 100 bytes
// span 496..595 and cross the 64-byte boundaries at 512 and 576, so the tool has to split the
// transfer.
TEST_F(Vrx2ctl, MemoryReadLongerThanOneBlock) {
    std::string hex;
    // Byte i is written as two upper-case hex digits, e.g. 0A for 10 and 63 for 99, and the read
    // must return this exact text plus a newline.
    for (int i = 0; i < 100; ++i) hex += QString("%1").arg(i, 2, 16, QChar('0')).toUpper().toStdString();
    ASSERT_EQ(run({"mem-write", "0x1F0", QString::fromStdString(hex)}).exit, 0);
    Result r = run({"mem-read", "496", "100"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, hex + "\n");
}

TEST_F(Vrx2ctl, FailuresAndUsageErrors) {
    // Device and runtime failures exit 1 with a single error line on stderr and nothing on stdout.
    // The rows cover a silent address, a malformed address, a value over the limit, a refused
    // channel, a NAK near the end of memory and a NAK from the foreign device. The last row shows
    // that even an empty write to a silent address fails.
    const struct {
        QStringList args;
        int exit;
        std::string err;
    } cases[] = {
        {{"--address", "7", "id"}, 1, "Fehler #403012: Keine Antwort vom Gerät\n"},
        {{"--address", "A", "id"}, 1, "Fehler #400006: Unzulässige Geräteadresse\n"},
        {{"out", "1", "10.0005"}, 1, "Fehler #500056: Parameter außerhalb der Grenzwerte\n"},
        {{"in", "5"}, 1, "Fehler #401044: Unzulässiger Parameter\n"},
        {{"mem-read", "32767", "2"}, 1, "Fehler #402099: Fehlermeldung (NAK) vom Gerät erhalten\n"},
        {{"--address", "5", "status"}, 1, "Fehler #402140: Fehlermeldung (NAK) vom Gerät erhalten\n"},
        {{"--address", "7", "mem-write", "0", ""}, 1, "Fehler #403129: Keine Antwort vom Gerät\n"},
    };
    for (const auto &c : cases) {
        Result r = run(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "") << c.args.join(' ').toStdString();
    }
    // Usage errors exit 2, and only the code is checked: a missing value, an odd number of hex
    // digits, a non-numeric address, a mode over one byte, an unknown command and no command.
    const QStringList usage[] = {{"out", "1"}, {"mem-write", "0", "ABC"}, {"mem-read", "x", "1"},
                                 {"mode", "set", "0x100"}, {"frobnicate"}, {}};
    for (const auto &args : usage) EXPECT_EQ(run(args).exit, 2) << args.join(' ').toStdString();
    // A path that does not exist fails while opening, and a second line names the path as given.
    EXPECT_EQ(ctl("/dev/vrx2-no-such-port", {"id"}).err,
              "Fehler #100003: Fehler beim öffnen der seriellen Schnittstelle\n/dev/vrx2-no-such-port: Gerät nicht "
              "gefunden. Ist der Adapter eingesteckt und der Gerätepfad richtig?\n");
}

// One program per port: while another program holds the simulator's line,
// vrx2ctl is refused with "belegt", under the device's own name and under a
// link to it alike, and talks again once the line is free.
TEST_F(Vrx2ctl, APortHeldByAnotherProgramIsBusy) {
    QTemporaryDir dir;
    const QString link = dir.filePath("adapter");
    // The link lives in the temporary directory and disappears with it.
    ASSERT_TRUE(QFile::link(QString::fromStdString(sim.path()), link));
    // halter opens the line through the library's own port class with default settings, and 0 from
    // open means success.
    auto halter = std::make_unique<device::QtComPort>(sim.path());
    ASSERT_EQ(halter->open({}), 0);
    // The busy check must hold for the real path and for the link alike, and the message repeats
    // whichever name was given.
    for (const std::string &name : {sim.path(), link.toStdString()}) {
        Result r = ctl(name, {"id"});
        EXPECT_EQ(r.exit, 1) << name;
        EXPECT_EQ(r.err, "Fehler #100003: Fehler beim öffnen der seriellen Schnittstelle\n" + name +
                             ": Die Schnittstelle ist belegt: ein anderes Programm hat sie bereits geöffnet.\n");
        EXPECT_EQ(r.out, "");
    }
    // Destroying the holder frees the line, and the next run goes through the link.
    halter.reset();
    Result r = ctl(link.toStdString(), {"id"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "QEL-VRX2A-V1.07\n");
}

// Without --port the tool opens com1, or comN with --com N; their devices come
// from VRX2_COMn.
TEST_F(Vrx2ctl, PortNumbersResolveThroughTheEnvironment) {
    const struct {
        const char *variable;
        QStringList args;
    } cases[] = {{"VRX2_COM1", {"id"}}, {"VRX2_COM2", {"--com", "2", "id"}}, {"VRX2_COM8", {"--com", "0x8", "id"}}};
    for (const auto &c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All VRX2_COM1..8 are removed before one is set, so an inherited variable cannot make a
        // case pass. The empty port keeps --port off, and 0x8 shows that --com takes hex.
        for (int n = 1; n <= 8; ++n) env.remove(QString("VRX2_COM%1").arg(n));
        env.insert(c.variable, QString::fromStdString(sim.path()));
        Result r = ctl("", c.args, env);
        EXPECT_EQ(r.exit, 0) << c.variable << ": " << r.err;
        EXPECT_EQ(r.out, "QEL-VRX2A-V1.07\n") << c.variable;
    }
}

// Chunking seen from the box: it acknowledges the first frame and NAKs every
// later one, so a transfer that needs a second frame fails.
TEST(Vrx2ctlChunks, MemoryFramesNeverCrossA64ByteBoundaryOnWriteAndHoldAtMost64OnRead) {
    // 128 hex digits are 64 bytes of 0xAA.
    const QString bytes64 = QString(128, 'A');
    const struct {
        QStringList args;
        int exit;
        std::string err;
    } cases[] = {
        {{"mem-write", "64", bytes64}, 0, ""},                       // one aligned block: one frame
        {{"mem-write", "60", "A0A1A2A3A4A5A6A7"}, 1,                 // 4 bytes up to 64, then 4
         "Fehler #402127: Fehlermeldung (NAK) vom Gerät erhalten\n"},
        {{"mem-read", "60", "64"}, 0, ""},                          // reads need no alignment
        {{"mem-read", "0", "65"}, 1, "Fehler #402099: Fehlermeldung (NAK) vom Gerät erhalten\n"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh simulator, so the fault counts frames from the start of that
        // command alone.
        simtest::SimProcess sim({"--fault", "nak:after=1"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        Result r = ctl(sim.path(), c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
    }
}

// A user with a German locale (decimal comma) gets the same numbers as
// everyone: scripts parse them.
TEST_F(Vrx2ctl, NumbersKeepTheDecimalPointUnderAGermanLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess localedef;
    // localedef compiles a German locale into the temporary directory, and LOCPATH makes the C
    // library look there. The test is skipped when localedef is missing or fails.
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir.filePath("de_DE.UTF-8")});
    if (!localedef.waitForFinished(-1) || localedef.exitStatus() != QProcess::NormalExit || localedef.exitCode() != 0)
        GTEST_SKIP() << "cannot build a de_DE locale here";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCPATH", dir.path());
    env.insert("LC_ALL", "de_DE.UTF-8");

    // The value is given with a point and must be accepted under the comma locale. The read-back
    // must also print with a point.
    Result out = ctl(sim.path(), {"out", "1", "2.5"}, env);
    EXPECT_EQ(out.exit, 0) << out.err;
    Result in = ctl(sim.path(), {"in", "1"}, env);
    EXPECT_EQ(in.out, "2.501\n") << in.err;
}

} // namespace
