// vrx2ctl log plot|csv, run as a program: outputs, files and exit codes.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Result of one run: exit stays -1 unless the process exits normally, and out and err hold the
// captured standard output and error.
struct Ergebnis {
    int exit = -1;
    std::string out, err;
};

// Runs VRX2CTL and waits with no time limit; a crash reports exit -1, so it can never pass as the
// expected 0, 1 or 2.
Ergebnis ctl(const QStringList &args, QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VRX2CTL, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// The note line above the start marker is one line the reader cannot place, which is why every csv
// run below reports one skipped line on standard error. Input 4 is "-----" in both samples.
const char *const kLog = "Notiz\n\n\nDatenerfassung gestartet\n"
                         "Eingang1: 0.000..10.000 V\n"
                         "Datum\tUhrzeit\tEing1[V]\tEing2[V]\tEing3[V]\tEing4[V]\tAusg1[V]\tAusg2[V]\tAusg3[V]\tAusg4[V]\n"
                         "31.12.2026\t23:59:59\t1.234\t0.000\t10.000\t-----\t0.000\t2.500\t10.000\t0.000\n"
                         "01.01.2027\t00:00:00\t1.500\t0.000\t10.000\t-----\t0.000\t2.500\t10.000\t0.000\n";

class LogCli : public ::testing::Test {
  protected:
    // Each test gets a fresh temporary directory holding log.txt; a failed open stops the test
    // before any run.
    void SetUp() override {
        QFile f(pfad("log.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kLog);
    }
    // Every path the tests use lies in their own temporary directory.
    QString pfad(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(LogCli, CsvWithTheChosenSeparatorAndDecimalSign) {
    const std::string kopf = "Datum;Uhrzeit;Sekunden;Eing1[V];Eing2[V];Eing3[V];Eing4[V];Ausg1[V];Ausg2[V];Ausg3[V];"
                             "Ausg4[V]\n";
    // Each case pairs extra flags with the expected first data row; with no flags the separator is
    // ';' and the decimal sign ','. Input 4's "-----" becomes an empty field, and Sekunden is 0
    // for the first sample.
    const struct {
        QStringList flags;
        std::string zeile1;
    } faelle[] = {
        {{}, "31.12.2026;23:59:59;0;1,234;0,000;10,000;;0,000;2,500;10,000;0,000\n"},
        {{"--sep", ";", "--decimal", "."}, "31.12.2026;23:59:59;0;1.234;0.000;10.000;;0.000;2.500;10.000;0.000\n"},
        {{"--sep", ",", "--decimal", "."}, "31.12.2026,23:59:59,0,1.234,0.000,10.000,,0.000,2.500,10.000,0.000\n"},
        {{"--sep", "tab"}, "31.12.2026\t23:59:59\t0\t1,234\t0,000\t10,000\t\t0,000\t2,500\t10,000\t0,000\n"},
    };
    for (const auto &f : faelle) {
        const Ergebnis r = ctl(QStringList{"log", "csv", pfad("log.txt")} + f.flags);
        EXPECT_EQ(r.exit, 0) << r.err;
        // The first data row begins after the header's newline; the substring runs through the
        // next newline inclusive.
        const std::size_t zeile1 = r.out.find('\n') + 1;
        EXPECT_EQ(r.out.substr(zeile1, r.out.find('\n', zeile1) + 1 - zeile1), f.zeile1) << f.flags.join(' ').toStdString();
        EXPECT_EQ(r.err, "1 unlesbare Zeilen übergangen\n") << "the note above the run";
    }
    // The header inserts a Sekunden column after the time and keeps the log's column names.
    EXPECT_EQ(ctl({"log", "csv", pfad("log.txt")}).out.substr(0, kopf.size()), kopf);

    // Into a file: nothing on standard output.
    const Ergebnis r = ctl({"log", "csv", pfad("log.txt"), pfad("aus.csv"), "--decimal", ","});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "");
    QFile aus(pfad("aus.csv"));
    ASSERT_TRUE(aus.open(QIODevice::ReadOnly));
    // "--decimal ," matches the default, so the file must equal the default standard output byte
    // for byte.
    EXPECT_EQ(aus.readAll().toStdString(), ctl({"log", "csv", pfad("log.txt")}).out);
}

TEST_F(LogCli, PlotWritesAPngWithoutADisplay) {
    // Without the platform and display variables the plot must still be drawn and saved, with
    // nothing printed.
    QProcessEnvironment ohneBildschirm = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ohneBildschirm.remove(v);
    const Ergebnis r = ctl({"log", "plot", pfad("log.txt"), "--png", pfad("a.png")}, ohneBildschirm);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const QImage a(pfad("a.png"));
    ASSERT_FALSE(a.isNull());
    // Without --size the image is 800 x 500.
    EXPECT_EQ(a.size(), QSize(800, 500));

    // The lower-case "eing1" is accepted as a column name.
    const Ergebnis b = ctl({"log", "plot", pfad("log.txt"), "--png", pfad("b.png"), "--size", "320x200", "--columns",
                            "eing1,Ausg2"});
    EXPECT_EQ(b.exit, 0) << b.err;
    EXPECT_EQ(QImage(pfad("b.png")).size(), QSize(320, 200));
}

TEST_F(LogCli, UsageErrorsAndFailures) {
    const QString log = pfad("log.txt");
    // Each list is a usage error: no subcommand, an unknown one, plot without --png or its value,
    // size 50x50, an unknown column, separator "|", separator and decimal sign both ",", two
    // outputs, and the log named as its own output.
    for (const QStringList &args : {QStringList{"log"}, QStringList{"log", "zeig", log},
                                    QStringList{"log", "plot", log}, QStringList{"log", "plot", log, "--png"},
                                    QStringList{"log", "plot", log, "--png", "x.png", "--size", "50x50"},
                                    QStringList{"log", "plot", log, "--png", "x.png", "--columns", "Eing5"},
                                    QStringList{"log", "csv"}, QStringList{"log", "csv", log, "--sep", "|"},
                                    QStringList{"log", "csv", log, "--sep", ",", "--decimal", ","},
                                    QStringList{"log", "csv", log, "a.csv", "b.csv"},
                                    QStringList{"log", "csv", log, log}}) {
        const Ergebnis r = ctl(args);
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.rfind("usage: vrx2ctl", 0), 0u) << r.err;
    }
    // The run that named log.txt as its output must have left the log untouched.
    QFile selbst(log);
    ASSERT_TRUE(selbst.open(QIODevice::ReadOnly));
    EXPECT_EQ(selbst.readAll(), QByteArray(kLog)) << "the log is not replaced by its CSV";
    const Ergebnis fehlt = ctl({"log", "csv", pfad("fehlt.txt")});
    // A failure while running exits 1, unlike the 2 of usage errors, and its message is compared
    // exactly.
    EXPECT_EQ(fehlt.exit, 1);
    EXPECT_EQ(fehlt.err, "Fehler #308340: Fehler beim Öffnen der Datei\n");
    // The directory "fehlt" does not exist, so saving the PNG fails; the message need only appear
    // somewhere in standard error.
    const Ergebnis bild = ctl({"log", "plot", log, "--png", pfad("fehlt/a.png")});
    EXPECT_EQ(bild.exit, 1);
    EXPECT_NE(bild.err.find("Fehler #301345: Fehler beim Schreiben auf Datei\n"), std::string::npos) << bild.err;
    EXPECT_EQ(ctl({"--help"}).out.find("log plot LOG.txt --png FILE") != std::string::npos, true);
}

} // namespace
