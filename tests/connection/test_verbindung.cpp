// The connection logic against the simulator on a real pseudo-terminal:
// opening and reopening ports, the search, start/stop and input 4 mode, the
// status poll and its rules, and the "com" settings with their fall-backs.

#include "base/ini_file.h"
#include "base/services.h"
#include "connection/verbindung.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "scripted_dialogs.h"
#include "device/errors.h"
#include "sim/simulator.h"
#include "sim_process.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace {

using connection::SuchErgebnis;

// Records what the logic asks the windows to show.
struct Protokoll : connection::Anzeige {
    std::vector<int> bilder; // connection picture values, in order
    std::vector<std::string> texte;
    int reg1 = -1, reg2 = -1;
    bool gedimmt = true;
    void zeigen() override {
        const auto &t = connection::bedienelemente().text;
        if (texte.empty() || texte.back() != t)
            texte.push_back(t);
    }
    void statusLedsSpiegeln(int r1, int r2, bool d) override {
        reg1 = r1;
        reg2 = r2;
        gedimmt = d;
    }
    void verbindungZeigen(int port) override { bilder.push_back(port); }
};

class Verbindung : public ::testing::Test {
  protected:
    void SetUp() override {
        device::registry::clearDevicePaths();
        connection::zuruecksetzen();
        connection::setAnzeige(&protokoll);
        fehlerId = shell::addFehlerAnzeige([this](int code) { fehler.push_back(code); });
    }
    void TearDown() override {
        connection::zuruecksetzen();
        connection::setAnzeige(nullptr);
        shell::removeFehlerAnzeige(fehlerId);
        device::registry::clearDevicePaths();
    }

    // Starts a simulator with the given boxes and binds COM1 to it.
    void simStarten(sim::Options opt = {}) {
        simulator = std::make_unique<sim::Simulator>(opt);
        const std::string pfad = simulator->start();
        ASSERT_FALSE(pfad.empty()) << simulator->error();
        device::registry::setDevicePath(1, pfad);
    }

    // Opens the port chosen like the ring does; short time-out afterwards so
    // silent addresses do not slow the tests down.
    void portWaehlen(int port) {
        connection::setPortWahl(port);
        connection::PortSelect();
        if (OffenerComPort() > 0)
            QELVRX2_Timeout(OffenerComPort(), 0.2);
    }

    int modusDerBox(char adresse) {
        int modus = -1;
        simulator->withLine([&](sim::Line &l) { modus = l.box(adresse)->mode; });
        return modus;
    }

    Protokoll protokoll;
    std::vector<int> fehler;
    int fehlerId = 0;
    std::unique_ptr<sim::Simulator> simulator;
    testsupport::ScriptedDialogs dialoge;
};

TEST_F(Verbindung, EveryCommandWithoutPortGivesItsCodeAndSendsNothing) {
    struct Fall {
        const char *name;
        int (*op)();
        int code;
    };
    const Fall faelle[] = {
        {"ID", [] { return connection::GeraetekennungLesen(); }, -122232},
        {"Suche", [] { return connection::GeraeteSuchen(); }, -122233},
        {"Start", [] { return connection::StartBefehlSenden(); }, -122234},
        {"Stopp", [] { return connection::StoppBefehlSenden(); }, -122235},
        {"Eingang 4", [] { return connection::StartStoppEingangSetzen(true); }, -122236},
        {"Statusabfrage", [] { return connection::Statustimer(); }, -122231},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(f.op(), f.code) << f.name;
    EXPECT_EQ(OffenerComPort(), -1);
}

TEST_F(Verbindung, UnopenablePortEndsClosedAndThePictureRetriesTheLastGoodPort) {
    simStarten();
    portWaehlen(1);
    ASSERT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(fehler.back(), 0);

    device::registry::setDevicePath(2, "/nonexistent/vrx2-tty");
    protokoll.bilder.clear();
    portWaehlen(2);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(connection::bedienelemente().port, -1);
    EXPECT_EQ(connection::letzterComPort(), 1);
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back() / 1000, -100);
    ASSERT_FALSE(protokoll.bilder.empty());
    EXPECT_EQ(protokoll.bilder.back(), -1);

    connection::ComPicture();
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(connection::bedienelemente().port, 1);
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(protokoll.bilder.back(), 1);

    // And the next click disconnects.
    connection::ComPicture();
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(protokoll.bilder.back(), -1);
}

TEST_F(Verbindung, ChoosingTheOpenPortAgainKeepsItAndClearsTheError) {
    simStarten();
    portWaehlen(1);
    device::ComPort *offen = device::registry::openPort(1);
    ASSERT_NE(offen, nullptr);
    ComFehlerSetzen(-403012);
    connection::setPortWahl(1);
    connection::PortSelect();
    EXPECT_EQ(device::registry::openPort(1), offen); // no close, no reopen
    EXPECT_EQ(fehler.back(), 0);
}

TEST_F(Verbindung, SearchFindsTheVrx2AtThreeAndTheForeignBoxAtFive) {
    sim::Options opt;
    opt.addresses = {'3'};
    opt.foreign = {'5'};
    simStarten(opt);
    portWaehlen(1);

    std::string adressen;
    connection::Scann([&](char a) {
        adressen += a;
        EXPECT_EQ(connection::bedienelemente().text, std::string("Suche nach Gerät ") + a);
    });
    EXPECT_EQ(adressen, "123456789");
    const auto &e = connection::bedienelemente();
    for (int i = 0; i < 9; ++i) {
        const SuchErgebnis soll = i == 2   ? SuchErgebnis::Gruen
                                  : i == 4 ? SuchErgebnis::Rot
                                           : SuchErgebnis::Aus;
        EXPECT_EQ(e.suchLeds[i], soll) << "LED" << i + 1;
    }
    EXPECT_EQ(e.adresse, '3');
    EXPECT_EQ(e.idString.rfind("QEL-VRX2A-", 0), 0u) << e.idString;
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(fehler.back(), 0); // the silent addresses are not reported

    // Identification at the chosen address, and an address without a box.
    connection::IDLesen();
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(connection::bedienelemente().idString.rfind("QEL-VRX2A-", 0), 0u);
    connection::setAdresse('7');
    connection::IDLesen();
    EXPECT_EQ(fehler.back() / 1000, -403);
    EXPECT_EQ(connection::bedienelemente().idString, "");
}

TEST_F(Verbindung, StartStopAndInput4ModeReachTheBox) {
    simStarten();
    portWaehlen(1);
    connection::StartStoppEingang(true);
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(modusDerBox('1') & 0x01, 0x01);
    connection::StartStoppEingang(false);
    EXPECT_EQ(modusDerBox('1') & 0x01, 0);

    connection::Start();
    EXPECT_EQ(fehler.back(), 0);
    connection::Stopp();
    EXPECT_EQ(fehler.back(), 0);

    // The collective address reaches every box without an answer; reading
    // commands refuse it.
    connection::setAdresse('&');
    connection::StartStoppEingang(true);
    EXPECT_EQ(fehler.back(), 0);
    connection::IDLesen();
    EXPECT_EQ(fehler.back() / 1000, -400);
    // A reading exchange at "1" makes sure the box has taken the frame.
    connection::setAdresse('1');
    connection::IDLesen();
    EXPECT_EQ(modusDerBox('1') & 0x01, 0x01);
}

TEST_F(Verbindung, PollShowsTheBitsAndStopsForGoodWhenTheLineIsPulled) {
    // The cable goes dead after the first tick's two replies (ACK and a
    // nine-byte frame each).
    sim::Options opt;
    opt.fault = {sim::FaultKind::Cut, 20};
    simStarten(opt);
    portWaehlen(1);
    simulator->withLine([](sim::Line &l) {
        l.box('1')->status1 = 0x05;
        l.box('1')->status2 = 0x12;
    });
    connection::Statusabfrage(true);
    EXPECT_TRUE(connection::bedienelemente().timerAn);
    EXPECT_FALSE(protokoll.gedimmt);
    ASSERT_EQ(connection::Statustimer(), 0);
    EXPECT_EQ(protokoll.reg1, 0x05);
    EXPECT_EQ(protokoll.reg2, 0x12);

    // The pop-ups explain the lit LEDs as last shown.
    connection::StatusbitsPopup();
    connection::FehlerbitsPopup();
    ASSERT_EQ(dialoge.shown.size(), 2u);
    EXPECT_EQ(dialoge.shown[0].title, "Statusbits");
    EXPECT_EQ(dialoge.shown[0].text, "Kurvengenerator aktiv\nextern gestartet\n");
    EXPECT_EQ(dialoge.shown[1].title, "Fehlerbits");
    EXPECT_EQ(dialoge.shown[1].text, "Checksummenfehler\nKurvenauswahlfehler\n");

    // A cut line is a silent box, not a lost device: an earlier lost
    // device's text does not stick to the code.
    QEL_FehlerdetailSetzen(-403142, "Das Gerät ist nicht mehr vorhanden");
    const int code = connection::Statustimer();
    EXPECT_EQ(code, -403142);
    EXPECT_EQ(fehler.back(), code);
    EXPECT_EQ(QEL_Fehlertext(code), "Keine Antwort vom Gerät");
    EXPECT_EQ(OffenerComPort(), 1);
    const auto &e = connection::bedienelemente();
    EXPECT_FALSE(e.statusAn);
    EXPECT_FALSE(e.timerAn);
    EXPECT_TRUE(e.ledsGedimmt);
    EXPECT_TRUE(protokoll.gedimmt);
    EXPECT_EQ(e.statusRegister1, 0x05); // the pop-ups still explain the last bits

    // A poll stopped by an error is not remembered: reopening leaves it off.
    connection::ComPicture();
    connection::ComPicture();
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_FALSE(connection::bedienelemente().statusAn);
}

TEST_F(Verbindung, PollStopsWhenTheBoxVanishes) {
    // A USB adapter pulled out: the terminal itself goes away.
    simStarten();
    portWaehlen(1);
    connection::Statusabfrage(true);
    ASSERT_EQ(connection::Statustimer(), 0);
    simulator->stop();
    const int code = connection::Statustimer();
    EXPECT_LT(code, 0);
    EXPECT_EQ(fehler.back(), code);
    EXPECT_FALSE(connection::bedienelemente().statusAn);
    EXPECT_FALSE(connection::bedienelemente().timerAn);
}

TEST_F(Verbindung, AVanishedDeviceClosesThePortAndOpensAgainWhenItIsBackUnderItsPath) {
    // A stable device name (as under /dev/serial/by-id) that follows the
    // simulator from one pseudo-terminal to the next.
    namespace fs = std::filesystem;
    char vorlage[] = "/tmp/vrx2-unplug-XXXXXX";
    const fs::path dir = ::mkdtemp(vorlage);
    const fs::path link = dir / "vrx2";
    auto umstecken = [&](const simtest::SimProcess &sim) {
        fs::remove(link);
        fs::create_symlink(sim.path(), link);
    };
    auto sim1 = std::make_unique<simtest::SimProcess>();
    ASSERT_TRUE(sim1->ok()) << sim1->error();
    umstecken(*sim1);
    device::registry::setDevicePath(1, link.string());
    portWaehlen(1);
    connection::Statusabfrage(true);
    ASSERT_EQ(connection::Statustimer(), 0);

    sim1->stop();
    const int code = connection::Statustimer();
    EXPECT_EQ(code, -403142);
    EXPECT_EQ(fehler.back(), code);
    EXPECT_EQ(QEL_Fehlertext(code), "Keine Antwort vom Gerät\nDas Gerät " + link.string() +
                                        " ist nicht mehr vorhanden (Adapter abgezogen oder Gerät ausgeschaltet). "
                                        "Die Schnittstelle wurde geschlossen.");
    const auto &e = connection::bedienelemente();
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(e.port, -1);
    EXPECT_EQ(protokoll.bilder.back(), -1);
    EXPECT_FALSE(e.statusAn);
    EXPECT_FALSE(e.timerAn);
    EXPECT_TRUE(protokoll.gedimmt);
    EXPECT_TRUE(e.wartetAufGeraet);

    // While it is away, looking for it changes nothing and keeps the error
    // with its text.
    const std::string text = QEL_Fehlertext(code);
    EXPECT_FALSE(connection::Wiederverbinden());
    EXPECT_EQ(fehler.back(), code);
    EXPECT_EQ(QEL_Fehlertext(code), text);
    EXPECT_TRUE(e.wartetAufGeraet);

    // Back under the same name: reopened with the poll, the error cleared.
    simtest::SimProcess sim2;
    ASSERT_TRUE(sim2.ok()) << sim2.error();
    umstecken(sim2);
    EXPECT_TRUE(connection::Wiederverbinden());
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(protokoll.bilder.back(), 1);
    EXPECT_TRUE(e.statusAn);
    EXPECT_TRUE(e.timerAn);
    EXPECT_FALSE(protokoll.gedimmt);
    EXPECT_FALSE(e.wartetAufGeraet);
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(connection::Statustimer(), 0);

    // Lost again, and this time the user reconnects by the picture before
    // the timer does: the poll comes back as after a close.
    sim2.stop();
    EXPECT_EQ(connection::Statustimer(), code);
    simtest::SimProcess sim3;
    ASSERT_TRUE(sim3.ok()) << sim3.error();
    umstecken(sim3);
    connection::ComPicture();
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_FALSE(e.wartetAufGeraet);
    EXPECT_TRUE(e.statusAn);
    EXPECT_EQ(connection::Statustimer(), 0);
    sim3.stop();
    connection::ComPortSchliessen();
    fs::remove_all(dir);
}

TEST_F(Verbindung, ClosingWithThePollOnSwitchesItBackOnWhenReopened) {
    simStarten();
    portWaehlen(1);
    connection::Statusabfrage(true);
    connection::ComPicture(); // close
    EXPECT_FALSE(connection::bedienelemente().statusAn);
    EXPECT_TRUE(connection::bedienelemente().ledsGedimmt);
    EXPECT_TRUE(connection::statusabfrageMerker());
    connection::ComPicture(); // reopen
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_TRUE(connection::bedienelemente().statusAn);
    EXPECT_TRUE(connection::bedienelemente().timerAn);
    EXPECT_FALSE(connection::bedienelemente().ledsGedimmt);

    // Switched off by the user and closed: stays off.
    connection::Statusabfrage(false);
    connection::ComPicture();
    connection::ComPicture();
    EXPECT_FALSE(connection::bedienelemente().statusAn);

    // Closed through the ring ("not open") with the poll on: the poll stays
    // off without an error until a port is chosen again.
    connection::Statusabfrage(true);
    fehler.clear();
    portWaehlen(-1);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_FALSE(connection::bedienelemente().timerAn);
    EXPECT_FALSE(connection::bedienelemente().statusAn);
    EXPECT_TRUE(connection::statusabfrageMerker());
    EXPECT_EQ(fehler, std::vector<int>{0});
    portWaehlen(1);
    EXPECT_TRUE(connection::bedienelemente().timerAn);
}

TEST_F(Verbindung, SettingsFallBackToAddressOneAndNoPort) {
    struct Fall {
        const char *text;
        char adresse;
        int port;
        int lport;
    };
    const Fall faelle[] = {
        {"[com]\r\nadresse = 48\r\nport = 9\r\nlport = 0\r\n", '1', -1, -1},
        {"[com]\r\nadresse = 38\r\nport = -1\r\nlport = 8\r\n", '&', -1, 8},
        {"[com]\r\nadresse = 57\r\n", '9', -1, -1},
        {"[com]\r\nadresse = x\r\nport = 1.5\r\n", '1', -1, -1},
        {"", '1', -1, -1},
    };
    for (const auto &f : faelle) {
        connection::zuruecksetzen();
        shell::IniFile ini;
        ASSERT_EQ(ini.parse(f.text), 0) << f.text;
        EXPECT_EQ(ReadIniCompanel(ini), 0);
        EXPECT_EQ(connection::bedienelemente().adresse, f.adresse) << f.text;
        EXPECT_EQ(OffenerComPort(), f.port) << f.text;
        EXPECT_EQ(connection::bedienelemente().port, f.port) << f.text;
        EXPECT_EQ(connection::letzterComPort(), f.lport) << f.text;
        EXPECT_FALSE(connection::bedienelemente().statusAn) << f.text;
    }
}

TEST_F(Verbindung, SettingsReopenThePortAndThePollAndWriteThemBack) {
    simStarten();
    const std::string pfad = device::registry::devicePath(1);
    shell::IniFile ini;
    ASSERT_EQ(ini.parse("[com]\r\nadresse = 49\r\nport = 1\r\nlport = 1\r\nstat1 = 1\r\nstat2 = 0\r\n"), 0);
    ReadIniCompanel(ini);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(protokoll.bilder.back(), 1);
    EXPECT_TRUE(connection::bedienelemente().statusAn);
    EXPECT_EQ(connection::Statustimer(), 0);

    shell::IniFile aus;
    WriteIniCompanel(aus);
    int wert = 0;
    const std::pair<const char *, int> erwartet[] = {
        {"adresse", 49}, {"port", 1}, {"lport", 1}, {"stat1", 1}, {"stat2", 0}};
    for (const auto &[key, soll] : erwartet) {
        EXPECT_EQ(aus.GetInt("com", key, wert), 1) << key;
        EXPECT_EQ(wert, soll) << key;
    }
    // The per-port device path travels in the same section.
    std::string gespeichert;
    EXPECT_EQ(aus.GetRawString("com", "pfad1", gespeichert), 1);
    EXPECT_EQ(gespeichert, pfad);
}

TEST_F(Verbindung, PollSwitchedOnBySettingsWithAnUnopenablePortStopsAtItsFirstTick) {
    device::registry::setDevicePath(3, "/nonexistent/vrx2-tty");
    shell::IniFile ini;
    ASSERT_EQ(ini.parse("[com]\r\nport = 3\r\nlport = 3\r\nstat1 = 1\r\n"), 0);
    ReadIniCompanel(ini);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(fehler.back() / 1000, -100);
    EXPECT_TRUE(connection::bedienelemente().statusAn);
    EXPECT_EQ(connection::Statustimer(), -122231);
    EXPECT_FALSE(connection::bedienelemente().statusAn);
    EXPECT_EQ(fehler.back(), -122231);
}

} // namespace
