// vrx2ctl curves ...: output formats and exit codes, and a send and read-back
// through the tool against the simulator program.

#include "config/konfig.h"
#include "curves/kurven_datei.h"
#include "sim_process.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

using namespace curves;

namespace {

// Outcome of one tool run. exitCode stays -1 unless the process ended normally, so a crash or
// timeout can never pass for 0, 1 or 2.
struct Lauf {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built tool synchronously, waiting up to 120 s, and then collects both output streams in
// full. Exit codes 0, 1 and 2 are compared as the tool's success, failure and usage-error results.
Lauf Vrx2ctl(const QStringList &args) {
    QProcess p;
    p.start(VRX2CTL, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Each test gets a fresh temporary directory for its files and a default configuration, used when
// a test writes curve files itself instead of through the tool.
class KurvenCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the directory cannot be created, this fatal failure in SetUp stops the test before
        // any path is built from it.
        ASSERT_TRUE(dir_.isValid());
        config::KonfigStandardwerteSetzen(standard_);
    }
    QString pfad(const char *name) const { return dir_.filePath(name); }
    // Binary mode keeps the "\n" line ends exactly as given. The temporary stream is flushed and
    // closed at the end of the statement, before the tool reads the file.
    void textDatei(const char *name, const std::string &inhalt) const {
        std::ofstream(pfad(name).toStdString(), std::ios::binary) << inhalt;
    }
    // Reads the file's whole content; a file that does not exist yields an empty string.
    static std::string lesen(const QString &p) {
        std::ifstream f(p.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir dir_;
    config::Konfig standard_;
};

} // namespace

// Three image runs: an empty set gives hex on stdout and nothing on stderr, unequal curves only
// warn and still exit 0, and an oversized set fails with 1 and no stdout.
TEST_F(KurvenCli, ImageAlsHexUndLaengenwarnung) {
    ASSERT_EQ(KurvenDateiSchreiben(pfad("neu.vxr").toStdString(), Kurvensatz{}, standard_), 0);
    Lauf l = Vrx2ctl({"curves", "image", pfad("neu.vxr")});
    EXPECT_EQ(l.exitCode, 0);
    EXPECT_EQ(l.out, "0137"
                     "0024"
                     "0029"
                     "002E"
                     "0033"
                     "0001000100010001"
                     "0000000000000000"
                     "000000000000"
                     "0000000021000000002100000000210000000021\n");
    EXPECT_EQ(l.err, "");

    Kurvensatz ungleich;
    // Time base 3 is one-second units and the closing length counts toward the total: curve 1 runs
    // 3 + 1 = 4 s and curve 2 runs 1 + 1 = 2 s, as the warning prints.
    ungleich.kurven[0].punkte = {{0, 3, 3}, {1, 1, 3}};
    ungleich.kurven[1].punkte = {{0, 1, 3}, {1, 1, 3}};
    ASSERT_EQ(KurvenDateiSchreiben(pfad("u.vxr").toStdString(), ungleich, standard_), 0);
    l = Vrx2ctl({"curves", "image", pfad("u.vxr")});
    EXPECT_EQ(l.exitCode, 0);
    EXPECT_EQ(l.err, "Kurven sind nicht gleich lang, und laufen daher nicht synchron.\n\n"
                     "Kurve 1: 4.000 sek\nKurve 2: 2.000 sek\n");

    Kurvensatz gross;
    // 7000 points can still be written to a file; only image refuses them as too large for the
    // device.
    gross.kurven[0].punkte.assign(7000, Kurvenpunkt{0, 2, 1});
    ASSERT_EQ(KurvenDateiSchreiben(pfad("g.vxr").toStdString(), gross, standard_), 0);
    l = Vrx2ctl({"curves", "image", pfad("g.vxr")});
    EXPECT_EQ(l.exitCode, 1);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err,
              "Benötigter Platz für die Kurven überschreitet\nden verfügbaren Speicherplatz in der VRX-2.\n");
}

TEST_F(KurvenCli, ImportUndExport) {
    // Columns are time, value, time base and curve number. The export prints 50 back as 49.99 once
    // it has gone through the stored code, and untouched curve 2 appears with its single default
    // point.
    textDatei("in.txt", "# Test\n0\t50\t10ms\t1\n2.5\t100\t10ms\t1\n");
    Lauf l = Vrx2ctl({"curves", "import", pfad("in.txt"), pfad("a.vxr")});
    ASSERT_EQ(l.exitCode, 0) << l.err;
    l = Vrx2ctl({"curves", "export", pfad("a.vxr"), pfad("a.txt")});
    ASSERT_EQ(l.exitCode, 0) << l.err;
    const std::string text = lesen(pfad("a.txt"));
    EXPECT_NE(text.find("\n\n0.000\t49.99\t10ms\t1\n2.500\t100.00\t10ms\t1\n\n0.000\t0.00\t10ms\t2\n"),
              std::string::npos)
        << text;

    // The third line names curve 7. The error names that line, and no output file may be left
    // behind.
    textDatei("bad.txt", "0\t50\t10ms\t1\n\n0\t1\t10ms\t7\n");
    l = Vrx2ctl({"curves", "import", pfad("bad.txt"), pfad("b.vxr")});
    EXPECT_EQ(l.exitCode, 1);
    EXPECT_EQ(l.err, "Fehler in Zeile 3:\nKurvennummer 7 ist nicht erlaubt.\n"
                     "Fehler #312438: Aus Datei gelesene Daten haben nicht das erwartete Format\n");
    EXPECT_FALSE(QFile::exists(pfad("b.vxr")));

    // A missing file argument is a usage error, code 2.
    l = Vrx2ctl({"curves", "image"});
    EXPECT_EQ(l.exitCode, 2);
}

TEST_F(KurvenCli, SendenUndLesenMitDemSimulator) {
    // The simulator's path is handed to the tool as its serial port.
    simtest::SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const QString port = QString::fromStdString(sim.path());

    // Reading from an empty device fails with 1 and must not create the target file.
    Lauf l = Vrx2ctl({"--port", port, "curves", "read", pfad("leer.vxr")});
    EXPECT_EQ(l.exitCode, 1);
    EXPECT_EQ(l.err, "Fehler #1018404: Im VRX-2 sind keine Kurven gespeichert.\n");
    EXPECT_FALSE(QFile::exists(pfad("leer.vxr")));

    Kurvensatz ks;
    // Values at both ends of the code range, a second time base in curve 3 and a rest state in
    // curve 4 all have to survive the round trip.
    ks.kurven[0].punkte = {{0, 100, 1}, {4095, 1, 1}, {2000, 1, 1}};
    ks.kurven[2].punkte = {{7, 30, 2}, {8, 1, 2}};
    ks.kurven[3].ruhezustand = 99;
    ASSERT_EQ(KurvenDateiSchreiben(pfad("s.vxr").toStdString(), ks, standard_), 0);
    l = Vrx2ctl({"--port", port, "curves", "send", pfad("s.vxr"), "--verify"});
    ASSERT_EQ(l.exitCode, 0) << l.err;
    // A misspelled option must be rejected as a usage error, exit 2.
    EXPECT_EQ(Vrx2ctl({"--port", port, "curves", "send", pfad("s.vxr"), "--verfiy"}).exitCode, 2);

    // A non-default configuration passed with --config must come back in the read file.
    // KonfigurationenVergleichen returns 1 when the two match.
    config::Konfig anders = standard_;
    anders.outskalamax[0] = 60.0;
    ASSERT_EQ(config::KonfigDateiSchreiben(pfad("k.vxo").toStdString(), anders), 0);
    l = Vrx2ctl({"--port", port, "curves", "read", pfad("r.vxr"), "--config", pfad("k.vxo")});
    ASSERT_EQ(l.exitCode, 0) << l.err;
    VxrInhalt gelesen;
    ASSERT_EQ(KurvenDateiLesen(pfad("r.vxr").toStdString(), gelesen), 0);
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        EXPECT_EQ(gelesen.punkte[i], ks.kurven[i].punkte) << i;
    }
    EXPECT_EQ(gelesen.ruhezustand[3], 99);
    EXPECT_EQ(config::KonfigurationenVergleichen(gelesen.konfig, anders), 1);
}
