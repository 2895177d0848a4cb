// vrx2ctl config FILE.vxo, run as a program.

#include "config/konfig.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// exit stays -1 when the tool crashed rather than exited.
struct Ergebnis {
    int exit = -1;
    std::string out, err;
};

// Passes exactly the given arguments in the inherited environment, with no port or timeout
// options, and waits without a time limit.
Ergebnis vrx2ctl(const QStringList &args)
{
    QProcess p;
    p.start(VRX2CTL_EXECUTABLE, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

} // namespace

TEST(Vrx2ctlConfig, PrintsTheKonfigSectionSortedInUtf8)
{
    QTemporaryDir dir;
    // A default record changed in a few fields is written through the library, then the tool must
    // print every key in plain string order with doubles in shortest form (6, not 6.000000).
    config::Konfig k = config::KonfigStandard();
    k.voutmax = 4.095;
    k.outmax[0] = 5.0;
    k.outskalamax[0] = 60.0;
    k.inmin[3] = 1.0;
    k.inmax[3] = 6.0;
    k.inskalamax[3] = 1000.0;
    config::EinheitSetzen(k.ineinheit[3], "mBar");
    // \xB0 is a single byte, and splitting the literal stops the C from being read as a further
    // hex digit. The tool must print it as the UTF-8 degree sign.
    config::EinheitSetzen(k.outeinheit[1], "\xB0" "C");
    const std::string pfad = dir.filePath("k.vxo").toStdString();
    ASSERT_EQ(config::KonfigDateiSchreiben(pfad, k), 0);

    Ergebnis r = vrx2ctl({"config", QString::fromStdString(pfad)});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // String order puts all in-keys before all out-keys and vinmax and voutmax last, and channel
    // numbers run 0 to 3 within each key.
    std::string erwartet = "[konfig]\n";
    for (int i = 0; i < 4; ++i)
        erwartet += "ineinheit" + std::to_string(i) + " = " + (i == 3 ? "mBar" : "V") + "\n";
    for (int i = 0; i < 4; ++i)
        erwartet += "inmax" + std::to_string(i) + " = " + (i == 3 ? "6" : "10") + "\n";
    for (int i = 0; i < 4; ++i)
        erwartet += "inmin" + std::to_string(i) + " = " + (i == 3 ? "1" : "0") + "\n";
    for (int i = 0; i < 4; ++i)
        erwartet += "inskalamax" + std::to_string(i) + " = " + (i == 3 ? "1000" : "10") + "\n";
    for (int i = 0; i < 4; ++i)
        erwartet += "inskalamin" + std::to_string(i) + " = 0\n";
    erwartet += "outeinheit0 = V\nouteinheit1 = °C\nouteinheit2 = V\nouteinheit3 = V\n";
    erwartet += "outmax0 = 5\noutmax1 = 10\noutmax2 = 10\noutmax3 = 10\n";
    erwartet += "outmin0 = 0\noutmin1 = 0\noutmin2 = 0\noutmin3 = 0\n";
    erwartet += "outskalamax0 = 60\noutskalamax1 = 10\noutskalamax2 = 10\noutskalamax3 = 10\n";
    erwartet += "outskalamin0 = 0\noutskalamin1 = 0\noutskalamin2 = 0\noutskalamin3 = 0\n";
    erwartet += "vinmax = 10\nvoutmax = 4.095\n";
    EXPECT_EQ(r.out, erwartet);
}

TEST(Vrx2ctlConfig, RefusesOtherFilesWithTheirCode)
{
    QTemporaryDir dir;
    const QString kurz = dir.filePath("kurz.vxo");
    {
        QFile f(kurz);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 391 bytes is one short of the 392 a file needs and fails as a read error. The 392-byte
        // file of 'x' has the right size but no identification.
        f.write(QByteArray(391, 'x'));
    }
    const QString fremd = dir.filePath("fremd.vxo");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(392, 'x'));
    }
    struct Fall {
        QStringList args;
        int exit;
        std::string err;
    };
    const Fall faelle[] = {
        {{"config", kurz}, 1, "Fehler #304264: Fehler beim Lesen der Datei\n"},
        {{"config", fremd}, 1, "Fehler #1021265: Die Datei ist keine VRX-2 Konfigurationsdatei.\n"},
        {{"config", dir.filePath("fehlt.vxo")}, 1, "Fehler #308263: Fehler beim Öffnen der Datei\n"},
        {{"config"}, 2, ""},
    };
    for (const Fall &f : faelle) {
        Ergebnis r = vrx2ctl(f.args);
        EXPECT_EQ(r.exit, f.exit) << f.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        // An empty expected text means the message is not compared.
        if (!f.err.empty()) {
            EXPECT_EQ(r.err, f.err);
        }
    }
}
