// The connection window on the simulator: the rings and buttons drive the
// logic, the LEDs and texts follow it, the status timer polls, help mode
// shows texts instead of acting. Set VRX2_SCREENSHOT_DIR to get a picture of
// the window.

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "base/services.h"
#include "connection/com_window.h"
#include "device/port_registry.h"
#include "device/qt_com_port.h"
#include "device/vrx2_commands.h"
#include "eingabe.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "ui/help.h"
#include "ui/led.h"
#include "ui/status_copy.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::kind;

void bildSpeichern(QWidget *w, const char *name) {
    if (const char *dir = std::getenv("VRX2_SCREENSHOT_DIR"))
        w->grab().save(QString("%1/%2.png").arg(dir, name));
}

class ComFenster : public ::testing::Test {
  protected:
    void SetUp() override {
        connection::zuruecksetzen();
        sim::Options opt;
        opt.addresses = {'3'};
        opt.foreign = {'5'};
        simulator = std::make_unique<sim::Simulator>(opt);
        const std::string pfad = simulator->start();
        ASSERT_FALSE(pfad.empty()) << simulator->error();
        device::registry::setDevicePath(1, pfad);
        fenster = std::make_unique<connection::ComWindow>();
        fenster->resize(760, 560);
        fenster->show();
    }
    void TearDown() override {
        fenster.reset();
        connection::zuruecksetzen();
        ui::setDirekthilfe(false);
        device::registry::clearDevicePaths();
    }

    void portWaehlen(int port) {
        auto *ring = kind<QComboBox>(fenster.get(), "PORT");
        const int index = ring->findData(port);
        ring->setCurrentIndex(index);
        emit ring->activated(index);
        if (OffenerComPort() > 0)
            QELVRX2_Timeout(OffenerComPort(), 0.2);
    }

    testsupport::ScriptedDialogs dialoge;
    std::unique_ptr<sim::Simulator> simulator;
    std::unique_ptr<connection::ComWindow> fenster;
};

TEST_F(ComFenster, PortRingShowsTheDeviceOfEachPortAndOpensIt) {
    auto *ring = kind<QComboBox>(fenster.get(), "PORT");
    ASSERT_EQ(ring->count(), 9);
    EXPECT_EQ(ring->itemText(0), "not open");
    EXPECT_TRUE(ring->itemText(1).contains(QString::fromStdString(simulator->path())))
        << ring->itemText(1).toStdString();
    auto *adresse = kind<QComboBox>(fenster.get(), "ADRESSE");
    EXPECT_EQ(adresse->itemText(9), "alle");

    portWaehlen(1);
    EXPECT_EQ(OffenerComPort(), 1);
    auto *bild = kind<ui::Verbindungsbild>(fenster.get(), "PICTURERING");
    EXPECT_EQ(bild->port(), 1);

    // The device path is set through the window (a one-line field) and
    // reopens the port.
    dialoge.textAnswers.push_back(std::string(" /nonexistent/vrx2-tty\n"));
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "GERAETEPFAD"), Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().kind, "line");
    EXPECT_EQ(device::registry::devicePath(1), "/nonexistent/vrx2-tty");
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(ring->currentData().toInt(), -1);
    EXPECT_EQ(shell::letzterComFehler() / 1000, -100);
    EXPECT_EQ(bild->port(), -1);
}

// After a failed open the ring says "not open"; the device path dialog then
// edits the port the user tried to open, not the last one that worked, so
// the user can point it at a device and open it.
TEST_F(ComFenster, DevicePathAfterAFailedOpenIsThePortTried) {
    device::registry::setDevicePath(2, "/nonexistent/vrx2-com2");
    portWaehlen(1);
    ASSERT_EQ(OffenerComPort(), 1);
    portWaehlen(2);
    ASSERT_EQ(OffenerComPort(), -1);
    auto *ring = kind<QComboBox>(fenster.get(), "PORT");
    EXPECT_EQ(ring->currentData().toInt(), -1);

    dialoge.textAnswers.push_back(simulator->path());
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "GERAETEPFAD"), Qt::LeftButton);
    ASSERT_EQ(dialoge.shown.back().kind, "line");
    EXPECT_EQ(dialoge.shown.back().title, "Gerätepfad für COM2");
    EXPECT_EQ(device::registry::devicePath(2), simulator->path());
    EXPECT_EQ(device::registry::devicePath(1), simulator->path()); // untouched
    portWaehlen(2);
    EXPECT_EQ(OffenerComPort(), 2);
}

// The wheel over the closed rings: nothing without the focus; with it the
// ring shows the next item, and port or address change only once the choice
// is committed (Enter, leaving the ring) - Escape takes it back.
TEST_F(ComFenster, WheelAndKeysOnTheRingsActOnlyOnACommittedChoice) {
    auto *port = kind<QComboBox>(fenster.get(), "PORT");
    auto *adresse = kind<QComboBox>(fenster.get(), "ADRESSE");
    portWaehlen(1);
    ASSERT_EQ(OffenerComPort(), 1);
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster.get());
    kind<QPushButton>(fenster.get(), "SCANN")->setFocus();

    testsupport::radDrehen(port, -1); // towards the user: the next item
    testsupport::radDrehen(adresse, -3);
    EXPECT_FALSE(port->hasFocus()); // the wheel gives a drop-down no focus
    EXPECT_EQ(port->currentData().toInt(), 1);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(adresse->currentText(), "1");

    port->setFocus(Qt::TabFocusReason);
    testsupport::radDrehen(port, -1);
    EXPECT_EQ(port->currentData().toInt(), 2); // shown ...
    EXPECT_EQ(OffenerComPort(), 1);            // ... not acted on
    QTest::keyClick(port, Qt::Key_Escape);
    EXPECT_EQ(port->currentData().toInt(), 1);
    EXPECT_EQ(OffenerComPort(), 1);

    adresse->setFocus(Qt::TabFocusReason);
    QTest::keyClick(adresse, Qt::Key_Down);
    testsupport::radDrehen(adresse, -1);
    EXPECT_EQ(adresse->currentText(), "3");
    EXPECT_EQ(GeraeteAdresse(), '1');
    QTest::keyClick(adresse, Qt::Key_Tab);
    EXPECT_EQ(GeraeteAdresse(), '3');
    adresse->setFocus(Qt::TabFocusReason);
    testsupport::radDrehen(adresse, 1);
    QTest::keyClick(adresse, Qt::Key_Return);
    EXPECT_EQ(GeraeteAdresse(), '2');
    EXPECT_EQ(OffenerComPort(), 1); // the connection held throughout
}

// A port the program bound to a device (the built-in simulator) shows that
// device in the ring whether it is open or not, not the configured default.
TEST_F(ComFenster, PortRingShowsTheBoundDeviceAlsoWhileClosed) {
    device::registry::bind(2, std::make_shared<device::QtComPort>(simulator->path()));
    struct Loesen {
        ~Loesen() { device::registry::bind(2, nullptr); }
    } loesen;
    // As in the program: the binding exists before the window.
    fenster = std::make_unique<connection::ComWindow>();
    auto *ring = kind<QComboBox>(fenster.get(), "PORT");
    const QString pfad = QString::fromStdString(simulator->path());
    const int index = ring->findData(2);
    auto zeigtSimulator = [&] {
        EXPECT_TRUE(ring->itemText(index).contains(pfad)) << ring->itemText(index).toStdString();
        EXPECT_EQ(ring->itemData(index, Qt::ToolTipRole).toString(), QString::fromUtf8("vom Programm zugeordnet"));
    };
    zeigtSimulator();
    portWaehlen(2);
    EXPECT_EQ(OffenerComPort(), 2);
    zeigtSimulator();
    portWaehlen(-1);
    EXPECT_EQ(OffenerComPort(), -1);
    zeigtSimulator();
    // Its device path cannot be set: the window says why and asks nothing.
    dialoge.shown.clear();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "GERAETEPFAD"), Qt::LeftButton);
    ASSERT_EQ(dialoge.shown.size(), 1u);
    EXPECT_EQ(dialoge.shown[0].kind, "message");
    EXPECT_EQ(device::registry::devicePathSource(2), device::registry::PathSource::Default);
    // An unbound port still shows its configured path.
    EXPECT_TRUE(ring->itemText(ring->findData(3)).contains("/dev/ttyS2")) << ring->itemText(ring->findData(3)).toStdString();
}

// Counts the paint events of one widget and the texts it showed while painting.
struct Maler : QObject {
    QStringList texte;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            texte << static_cast<QLabel *>(o)->text();
        return false;
    }
};

TEST_F(ComFenster, ScanButtonColoursTheLedsAndPicksTheVrx2) {
    portWaehlen(1);
    // The window does not go back to the event loop during the search, yet
    // the progress line is painted for every address.
    Maler maler;
    auto *text = kind<QLabel>(fenster.get(), "TEXT");
    QApplication::processEvents();
    text->installEventFilter(&maler);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SCANN"), Qt::LeftButton);
    for (char a = '1'; a <= '9'; ++a)
        EXPECT_TRUE(maler.texte.contains(QString::fromUtf8("Suche nach Gerät ") + a)) << a;
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "IDLESEN"), Qt::LeftButton);
    EXPECT_TRUE(maler.texte.contains("lese ID...")) << maler.texte.join('|').toStdString();
    text->removeEventFilter(&maler);
    for (int i = 1; i <= 9; ++i) {
        auto *led = kind<ui::Led>(fenster.get(), QString("LED%1").arg(i).toUtf8().constData());
        EXPECT_EQ(led->isOn(), i == 3 || i == 5) << i;
        if (i == 3) {
            EXPECT_EQ(led->onColor(), QColor(0, 204, 0));
        } else if (i == 5) {
            EXPECT_EQ(led->onColor(), QColor(255, 0, 0));
        }
    }
    EXPECT_EQ(kind<QComboBox>(fenster.get(), "ADRESSE")->currentText(), "3");
    EXPECT_TRUE(kind<QLineEdit>(fenster.get(), "IDSTRING")->text().startsWith("QEL-VRX2A-"));
    EXPECT_EQ(kind<QLabel>(fenster.get(), "TEXT")->text(), "");
    bildSpeichern(fenster.get(), "com_window");
}

TEST_F(ComFenster, StatusToggleRunsTheTimerAndLightsEveryCopy) {
    portWaehlen(1);
    connection::setAdresse('3');
    simulator->withLine([](sim::Line &l) { l.box('3')->status1 = 0x04; });
    auto *status = kind<QPushButton>(fenster.get(), "STATUS");
    QTest::mouseClick(status, Qt::LeftButton);
    EXPECT_TRUE(fenster->statusTimer()->isActive());
    EXPECT_EQ(fenster->statusTimer()->interval(), 500);
    EXPECT_EQ(status->text(), "Statusabfrage ausschalten");
    QMetaObject::invokeMethod(fenster->statusTimer(), "timeout"); // one tick
    auto *gross = kind<ui::Led>(fenster.get(), "LED_STATUS2");
    auto *klein = kind<ui::Led>(fenster.get(), "LED_STATUS2K");
    EXPECT_TRUE(gross->isOn());
    EXPECT_TRUE(gross->isEnabled());
    EXPECT_TRUE(klein->isOn());
    EXPECT_TRUE(klein->isEnabled());

    // Pop-up of the lit status bit.
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "STATUSHILFE"), Qt::LeftButton);
    ASSERT_FALSE(dialoge.shown.empty());
    EXPECT_EQ(dialoge.shown.back().title, "Statusbits");
    EXPECT_EQ(dialoge.shown.back().text, "extern gestartet\n");

    QTest::mouseClick(status, Qt::LeftButton);
    EXPECT_FALSE(fenster->statusTimer()->isActive());
    EXPECT_FALSE(gross->isEnabled());
    EXPECT_FALSE(klein->isEnabled());
}

TEST_F(ComFenster, HelpModeShowsTextsInsteadOfActing) {
    portWaehlen(1);
    ui::setDirekthilfe(true);
    dialoge.shown.clear();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SCANN"), Qt::LeftButton);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "STATUS"), Qt::LeftButton);
    QTest::mouseClick(kind<ui::Verbindungsbild>(fenster.get(), "PICTURERING"), Qt::LeftButton);
    // A dimmed LED (poll off) explains itself too.
    QTest::mouseClick(kind<ui::Led>(fenster.get(), "LED_FEHLER2"), Qt::LeftButton);
    ASSERT_EQ(dialoge.count("help"), 4);
    EXPECT_EQ(dialoge.shown[3].text, "Die Status- und Fehlerbits zeigen den\nBetriebszustand der VRX-2 an.");
    const auto &h = dialoge.shown;
    EXPECT_EQ(h[0].text.rfind("Durchsucht die geöffnete serielle Schnittstelle", 0), 0u) << h[0].text;
    EXPECT_EQ(h[1].text.rfind("Schaltet die ständige Statusabfrage", 0), 0u) << h[1].text;
    EXPECT_EQ(h[2].text.rfind("Öffnet bzw. trennt", 0), 0u) << h[2].text;
    EXPECT_FALSE(kind<ui::Led>(fenster.get(), "LED3")->isOn());
    EXPECT_FALSE(fenster->statusTimer()->isActive());
    EXPECT_EQ(OffenerComPort(), 1);
}

// An open failure names the device and the reason on the window's error
// line; the ring says which device is missing before anyone tries it.
TEST_F(ComFenster, OpenFailuresShowDeviceAndReasonOnTheErrorLine) {
    auto *ring = kind<QComboBox>(fenster.get(), "PORT");
    auto *fehlerzeile = kind<QLineEdit>(fenster.get(), "FEHLERSTRING");
    device::registry::setDevicePath(2, "/nonexistent/vrx2-usb");
    portWaehlen(1); // any change of state refreshes the ring
    EXPECT_TRUE(ring->itemText(ring->findData(2)).endsWith(QString::fromUtf8("/nonexistent/vrx2-usb) – nicht vorhanden")))
        << ring->itemText(ring->findData(2)).toStdString();

    portWaehlen(2);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(shell::letzterComFehler(), -100003);
    EXPECT_EQ(fehlerzeile->text().toStdString(),
              "Fehler beim öffnen der seriellen Schnittstelle – /nonexistent/vrx2-usb: Gerät nicht gefunden. Ist der "
              "Adapter eingesteckt und der Gerätepfad richtig?");
    // The field is narrow; the line under the ring spells the reason out.
    auto *zeile = kind<QLabel>(fenster.get(), "PORTPFAD");
    EXPECT_EQ(zeile->text().toStdString(), "COM2 wurde nicht geöffnet – /nonexistent/vrx2-usb: Gerät nicht gefunden. "
                                           "Ist der Adapter eingesteckt und der Gerätepfad richtig?");

    // Another program holds the simulator's line: "belegt".
    device::QtComPort anderesProgramm(simulator->path());
    ASSERT_EQ(anderesProgramm.open({}), 0);
    portWaehlen(1);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_TRUE(fehlerzeile->text().contains(QString::fromStdString(simulator->path()) +
                                             QString::fromUtf8(": Die Schnittstelle ist belegt")))
        << fehlerzeile->text().toStdString();
    anderesProgramm.close();
    portWaehlen(1);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(fehlerzeile->text(), "");
    EXPECT_TRUE(zeile->text().endsWith(QString::fromUtf8(", geöffnet"))) << zeile->text().toStdString();
    // Closing on purpose forgets the old failure.
    portWaehlen(-1);
    EXPECT_EQ(zeile->text().toStdString(), "Keine Schnittstelle geöffnet.");
}

// The adapter is pulled while the poll runs: the window shows the port
// closed (ring, picture, dimmed LEDs, the error line says the device is
// gone) and looks for it; switching the poll on again once the device is
// back under its name reopens the port.
TEST_F(ComFenster, APulledDeviceShowsClosedAndThePollSwitchReopensIt) {
    QTemporaryDir dir;
    const QString link = dir.filePath("vrx2");
    ASSERT_TRUE(QFile::link(QString::fromStdString(simulator->path()), link));
    device::registry::setDevicePath(1, link.toStdString());
    portWaehlen(1);
    connection::setAdresse('3');
    auto *status = kind<QPushButton>(fenster.get(), "STATUS");
    QTest::mouseClick(status, Qt::LeftButton);
    QMetaObject::invokeMethod(fenster->statusTimer(), "timeout");
    auto *led = kind<ui::Led>(fenster.get(), "LED_STATUS0");
    ASSERT_TRUE(led->isEnabled());

    simulator->stop();
    QMetaObject::invokeMethod(fenster->statusTimer(), "timeout");
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(kind<QComboBox>(fenster.get(), "PORT")->currentData().toInt(), -1);
    EXPECT_EQ(kind<ui::Verbindungsbild>(fenster.get(), "PICTURERING")->port(), -1);
    EXPECT_FALSE(led->isEnabled());
    EXPECT_FALSE(fenster->statusTimer()->isActive());
    EXPECT_EQ(status->text(), "Statusabfrage einschalten");
    EXPECT_TRUE(kind<QLineEdit>(fenster.get(), "FEHLERSTRING")
                    ->text()
                    .startsWith(QString::fromUtf8("Keine Antwort vom Gerät – Das Gerät ") + link +
                                QString::fromUtf8(" ist nicht mehr vorhanden")));
    EXPECT_TRUE(kind<QLabel>(fenster.get(), "PORTPFAD")->text().contains(QString::fromUtf8("nicht mehr vorhanden")));
    auto *suche = fenster->findChild<QTimer *>("WIEDERVERBINDEN");
    ASSERT_NE(suche, nullptr);
    EXPECT_TRUE(suche->isActive());

    // Back, on a new terminal under the same name.
    sim::Options box3;
    box3.addresses = {'3'};
    sim::Simulator zurueck(box3);
    const std::string neu = zurueck.start();
    ASSERT_FALSE(neu.empty()) << zurueck.error();
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(QString::fromStdString(neu), link));
    QTest::mouseClick(status, Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_EQ(kind<ui::Verbindungsbild>(fenster.get(), "PICTURERING")->port(), 1);
    EXPECT_TRUE(fenster->statusTimer()->isActive());
    EXPECT_FALSE(suche->isActive());
    EXPECT_TRUE(led->isEnabled());
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "FEHLERSTRING")->text(), "");
    QMetaObject::invokeMethod(fenster->statusTimer(), "timeout");
    EXPECT_EQ(shell::letzterComFehler(), 0);
    connection::zuruecksetzen();
}

// Pulled with the poll off: the next exchange finds it gone, and the line
// under the ring tells the user how to get the connection back; a click on
// the picture does so once the device is back under its name.
TEST_F(ComFenster, APulledDeviceWithThePollOffSaysHowToReconnect) {
    QTemporaryDir dir;
    const QString link = dir.filePath("vrx2");
    ASSERT_TRUE(QFile::link(QString::fromStdString(simulator->path()), link));
    device::registry::setDevicePath(1, link.toStdString());
    portWaehlen(1);
    connection::setAdresse('3');
    auto *zeile = kind<QLabel>(fenster.get(), "PORTPFAD");

    simulator->stop();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "IDLESEN"), Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_EQ(shell::letzterComFehler(), -403012);
    EXPECT_EQ(zeile->text(), QString::fromUtf8("COM1 (") + link +
                                 QString::fromUtf8(") ist nicht mehr vorhanden. Ein Klick auf das Verbindungsbild "
                                                   "öffnet die Verbindung wieder, sobald das Gerät zurück ist."));

    // Still away: the click names the missing device instead.
    auto *bild = kind<ui::Verbindungsbild>(fenster.get(), "PICTURERING");
    QTest::mouseClick(bild, Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), -1);
    EXPECT_TRUE(zeile->text().startsWith(QString::fromUtf8("COM1 wurde nicht geöffnet – ") + link +
                                         QString::fromUtf8(": Gerät nicht gefunden")))
        << zeile->text().toStdString();

    sim::Options box3;
    box3.addresses = {'3'};
    sim::Simulator zurueck(box3);
    const std::string neu = zurueck.start();
    ASSERT_FALSE(neu.empty()) << zurueck.error();
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(QString::fromStdString(neu), link));
    QTest::mouseClick(bild, Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_TRUE(zeile->text().endsWith(QString::fromUtf8(", geöffnet"))) << zeile->text().toStdString();
    connection::zuruecksetzen();
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
