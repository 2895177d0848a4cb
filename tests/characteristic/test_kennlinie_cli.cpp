// vrx2ctl characteristic ...: output formats and exit codes, run as a
// program, against the simulator on a pseudo-terminal.
#include "sim_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exit code -1 stands for a run that did not end normally, so it can never match an expected code.
struct Result {
    int exit = -1;
    std::string out, err;
};

class KennlinieCli : public ::testing::Test {
protected:
    // Every test needs the simulator's pseudo-terminal; if it did not start, the simulator's own
    // error text is reported.
    void SetUp() override { ASSERT_TRUE(sim.ok()) << sim.error(); }
    // Runs the real program with the simulator's port and a 0.3 s timeout in front of the given
    // arguments, waits with no time limit, and returns the exit code together with the captured
    // stdout and stderr.
    Result ctl(QStringList args) {
        QProcess p;
        args = QStringList{"--port", QString::fromStdString(sim.path()), "--timeout", "0.3"} + args;
        p.start(VRX2CTL_EXECUTABLE, args);
        p.waitForFinished(-1);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
                p.readAllStandardError().toStdString()};
    }
    QString pfad(const char *name) const { return dir.filePath(name); }
    // A failed ASSERT in this void helper only ends the helper, so a failed open is reported and
    // the test carries on.
    void schreiben(const char *name, const QByteArray &inhalt) {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A missing or unreadable file yields an empty array, which fails the comparison instead of
    // aborting the test.
    QByteArray lesen(const char *name) {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    simtest::SimProcess sim;
    QTemporaryDir dir;
};

} // namespace

TEST_F(KennlinieCli, ImportImageExportSendReadSelect) {
    // Tab-separated percent pairs after a comment line; X 50 % becomes code 2047, half of 4095
    // truncated.
    schreiben("in.txt", "# x\n0\t0\n50\t100\n100\t20\n");
    Result r = ctl({"characteristic", "import", pfad("in.txt"), pfad("a.vxe")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // Points (0, 0), (2047, 4095), (4094, 819); output 2 and time constant 0.
    const std::string bild = "035B000300000000" + std::string(48, '0') + "00000000" "07FF0FFF" "0FFE0333\n";
    r = ctl({"characteristic", "image", pfad("a.vxe")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, bild);

    r = ctl({"characteristic", "export", pfad("a.vxe"), pfad("out.txt")});
    EXPECT_EQ(r.exit, 0) << r.err;
    // X code 2047 of 4095 reads back as 49.99 % and 4094 as 99.98 %; Y code 819 gives 20.00 %.
    EXPECT_EQ(lesen("out.txt"), "# Kennlinie exportiert aus VRX2-Dadaduvad\n# Spalte 1 = X-Wert in Prozent\n"
                                "# Spalte 2 = Y-Wert in Prozent\n\n0.00\t0.00\n49.99\t100.00\n99.98\t20.00\n\n");

    r = ctl({"characteristic", "send", pfad("a.vxe"), "--slot", "4", "--verify"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(ctl({"mode"}).out, "02\n");
    // 44 bytes are the 32-byte header plus three 4-byte points; at 9792 they must equal the image
    // of the file that was sent to slot 4.
    EXPECT_EQ(ctl({"mem-read", "9792", "44"}).out, bild);

    r = ctl({"characteristic", "read", "--slot", "4", pfad("b.vxe")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(ctl({"characteristic", "image", pfad("b.vxe")}).out, bild);

    EXPECT_EQ(ctl({"characteristic", "select", "7"}).exit, 0);
    // The selected number comes back on input 4 as 7.001, so the exact string also pins the
    // three-decimal formatting.
    EXPECT_EQ(ctl({"in", "4"}).out, "7.001\n");
}

// Exit 2 marks rejected arguments and exit 1 a failure while running; an empty expected text
// leaves stderr unchecked.
TEST_F(KennlinieCli, Failures) {
    const struct {
        QStringList args;
        int exit;
        std::string err;
    } faelle[] = {
        {{"characteristic", "read", "--slot", "1", "x.vxe"}, 1,
         "Fehler #1026514: Im VRX-2 sind keine Kennlinien gespeichert.\n"},
        {{"characteristic", "image", "fehlt.vxe"}, 1, "Fehler #308522: Fehler beim Öffnen der Datei\n"},
        {{"characteristic", "select", "11"}, 2, ""},
        {{"characteristic", "send", "a.vxe"}, 2, ""},
        {{"characteristic", "read", "--slot", "0", "x.vxe"}, 2, ""},
        {{"characteristic", "read", "--slot", "1", "x.vxe", "--verify"}, 2, ""}, // only send verifies
        {{"characteristic"}, 2, ""},
    };
    for (const auto &f : faelle) {
        const Result r = ctl(f.args);
        EXPECT_EQ(r.exit, f.exit) << f.args.join(' ').toStdString();
        if (!f.err.empty()) {
            EXPECT_EQ(r.err, f.err);
        }
        // A failing command must print nothing to standard output.
        EXPECT_EQ(r.out, "");
    }
    schreiben("leer.txt", "# nichts\n");
    const Result r = ctl({"characteristic", "import", pfad("leer.txt"), pfad("x.vxe")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "Importfehler: Keine Kurvendaten gefunden.\nFehler #312548: Aus Datei gelesene Daten haben nicht "
                     "das erwartete Format\n");
    // A failed import must not leave an output file behind.
    EXPECT_FALSE(QFile::exists(pfad("x.vxe")));
}
