// The connection and direct I/O windows inside the real program, started the
// way `vrx2dadaduvad --simulate` starts (simulated box on COM1), with a
// settings file that had the port open and the poll on: the program comes up
// connected and polling, every window mirrors the state, a click on any
// connection picture toggles it, and at start size no text of these windows
// is cut off. Set VRX2_SCREENSHOT_DIR to get pictures of both windows.

#include "connection/verbindung.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "shell/panels.h"
#include "shell/programm.h"
#include "shell/simulation.h"
#include "ui/led.h"
#include "ui/status_copy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProgrammFenster : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        altesVerzeichnis = QDir::currentPath();
        QDir::setCurrent(dir->path());
        QFile ini("vrx2Dadaduvad.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[com]\r\nadresse = 49\r\nport = 1\r\nlport = 1\r\nstat1 = 1\r\nstat2 = 0\r\n\r\n"
                  "[direkt]\r\nkurve3 = 0\r\ngrenze2 = 4.5\r\n\r\n");
        ini.close();
        dialoge = new testsupport::ScriptedDialogs;
        std::string meldung;
        ASSERT_TRUE(shell::SimulationStarten(&meldung)) << meldung;
        ASSERT_EQ(shell::Hochfahren(), 0);
    }
    static void TearDownTestSuite() {
        if (gMainpanel)
            shell::Herunterfahren();
        shell::SimulationBeenden();
        delete dialoge;
        QDir::setCurrent(altesVerzeichnis);
        delete dir;
    }

    static std::vector<ui::Verbindungsbild *> bilder() {
        std::vector<ui::Verbindungsbild *> v;
        for (QWidget *w : {gMainpanel, gCompanel, gKonfigpanel, gDirektpanel})
            for (auto *b : w->findChildren<ui::Verbindungsbild *>("PICTURERING"))
                v.push_back(b);
        return v;
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline QString altesVerzeichnis;
    static inline testsupport::ScriptedDialogs *dialoge = nullptr;
};

TEST_F(ProgrammFenster, StartsConnectedAndPollingAndEveryWindowFollows) {
    EXPECT_EQ(dialoge->count("message"), 0) << (dialoge->shown.empty() ? "" : dialoge->shown[0].text);
    ASSERT_EQ(OffenerComPort(), 1);
    auto *timer = gCompanel->findChild<QTimer *>("STATUSTIMER");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    ASSERT_EQ(connection::Statustimer(), 0);
    const auto alle = bilder();
    ASSERT_GE(alle.size(), 4u);
    for (auto *b : alle)
        EXPECT_EQ(b->port(), 1);
    auto *kopie = gDirektpanel->findChild<ui::Led *>("LED_STATUS0");
    ASSERT_NE(kopie, nullptr);
    EXPECT_TRUE(kopie->isEnabled());

    // The direct I/O window took its section too.
    EXPECT_FALSE(gDirektpanel->findChild<QAbstractButton *>("PLOT3")->isChecked());

    // A click on the direct I/O window's picture disconnects everything, a
    // second one reconnects and the poll comes back with it.
    QTest::mouseClick(gDirektpanel->findChild<ui::Verbindungsbild *>("PICTURERING"), Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), -1);
    for (auto *b : alle)
        EXPECT_EQ(b->port(), -1);
    EXPECT_FALSE(kopie->isEnabled());
    EXPECT_FALSE(timer->isActive());
    QTest::mouseClick(gMainpanel->findChild<ui::Verbindungsbild *>("PICTURERING"), Qt::LeftButton);
    EXPECT_EQ(OffenerComPort(), 1);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(kopie->isEnabled());
}

// Every visible label and button of the window gets at least the width its
// text needs.
void keinTextAbgeschnitten(QWidget *fenster) {
    for (auto *l : fenster->findChildren<QLabel *>()) {
        if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    }
    for (auto *b : fenster->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
        }
    }
}

TEST_F(ProgrammFenster, NoTextIsCutOffAtStartSize) {
    for (QWidget *fenster : {gCompanel, gDirektpanel}) {
        ZeigeChildpanel(fenster);
        QApplication::processEvents();
        keinTextAbgeschnitten(fenster);
        if (const char *ziel = std::getenv("VRX2_SCREENSHOT_DIR"))
            gMainpanel->grab().save(QString("%1/programm_%2.png").arg(ziel, fenster->objectName()));
    }
    ZeigeChildpanel(nullptr);
}

// The main window's font grows with its size; the editors' side columns must
// grow with it rather than clip their labels.
TEST_F(ProgrammFenster, NoTextOfTheEditorsIsCutOffWhenEnlarged) {
    const QSize start = shell::startgroesse();
    gMainpanel->resize(start * 1.6);
    QApplication::processEvents();
    ASSERT_GT(gMainpanel->font().pointSizeF(), QApplication::font().pointSizeF() * 1.4);
    for (QWidget *fenster : {gKurvenpanel, gKennlinienpanel}) {
        ZeigeChildpanel(fenster);
        QApplication::processEvents();
        SCOPED_TRACE(fenster->objectName().toStdString());
        keinTextAbgeschnitten(fenster);
    }
    for (QWidget *fenster : {gCompanel, gKonfigpanel, gDirektpanel, gKurvenpanel, gKennlinienpanel}) {
        ZeigeChildpanel(fenster);
        QApplication::processEvents();
        EXPECT_LE(fenster->minimumSizeHint().width(), gMainpanel->width()) << fenster->objectName().toStdString();
        EXPECT_LE(fenster->minimumSizeHint().height(), gMainpanel->height()) << fenster->objectName().toStdString();
    }
    ZeigeChildpanel(nullptr);
    gMainpanel->resize(start);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
