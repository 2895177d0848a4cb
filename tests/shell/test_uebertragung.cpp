// Transfers in the real program on its built-in simulated box, paced like a
// 9600-baud line, with the real progress dialog: while a transfer runs every
// other control of every window is inert (clicks, menus, toolbar, graph,
// window switch, quit, a second transfer), the dialog cannot be hidden, and
// Escape cancels after the block on the line without marking the memory.
// The status poll stays on throughout and never cuts into a transfer.

// The simulator first: its headers must not follow Qt's keyword macros.
#include "sim/simulator.h"

#include "base/ini_file.h"
#include "base/services.h"
#include "curves/kurven_model.h"
#include "curves/kurven_transfer.h"
#include "characteristic/kennlinie_transfer.h"
#include "device/vrx2_commands.h"
#include "fenster_test.h"
#include "characteristic/kennl_window.h"
#include "curves/kurven_window.h"
#include "shell/panels.h"
#include "shell/programm.h"
#include "shell/simulation.h"
#include "ui/child_window.h"
#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The real progress dialog; every other pop-up is recorded instead of shown,
// so that a control which wrongly acts shows up here rather than blocking.
class Dialoge : public ui::QtDialogs {
  public:
    std::vector<std::string> gezeigt;
    void message(const std::string &t, const std::string &) override { gezeigt.push_back(t); }
    int question(const std::string &t, const std::string &, const std::vector<std::string> &, int,
                 int escape) override {
        gezeigt.push_back(t);
        return escape;
    }
    std::optional<std::string> selectFile(const std::string &t, const std::string &, ui::FileMode,
                                          const std::string &) override {
        gezeigt.push_back(t);
        return std::nullopt;
    }
    bool editFields(const std::string &t, std::vector<ui::Field> &, std::optional<ui::ScreenPoint>) override {
        gezeigt.push_back(t);
        return false;
    }
    int popupMenu(const std::string &t, const std::vector<std::string> &, int) override {
        gezeigt.push_back(t);
        return -1;
    }
    bool editText(const std::string &t, std::string &, int) override {
        gezeigt.push_back(t);
        return false;
    }
    bool editLine(const std::string &t, std::string &, int) override {
        gezeigt.push_back(t);
        return false;
    }
    void helpText(const std::string &t) override { gezeigt.push_back(t); }
};

std::vector<QWidget *> fortschrittDialoge() {
    std::vector<QWidget *> v;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "FORTSCHRITT" && w->isVisible())
            v.push_back(w);
    return v;
}

// A click as the window system delivers it: through the window, where
// modality applies.
void klick(QWidget *ziel, QPoint pos = {}) {
    QWidget *fenster = ziel->window();
    if (pos.isNull())
        pos = ziel->rect().center();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, ziel->mapTo(fenster, pos));
}

int modus() {
    int m = -1;
    EXPECT_EQ(QELVRX2_ModusLesen(1, '1', &m), 0);
    return m;
}

class Uebertragung : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        altesVerzeichnis = QDir::currentPath();
        QDir::setCurrent(dir->path());
        // Connected, with the status poll on, as the user left it.
        QFile ini("vrx2Dadaduvad.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[com]\r\nadresse = 49\r\nport = 1\r\nlport = 1\r\nstat1 = 1\r\nstat2 = 0\r\n\r\n");
        ini.close();
        dialoge = new Dialoge;
        ui::setDialogs(dialoge);
        std::string meldung;
        ASSERT_TRUE(shell::SimulationStarten(&meldung, 9600)) << meldung;
        ASSERT_EQ(shell::Hochfahren(), 0);
        ASSERT_EQ(OffenerComPort(), 1);
    }
    static void TearDownTestSuite() {
        if (gMainpanel)
            shell::Herunterfahren();
        shell::SimulationBeenden();
        ui::setDialogs(nullptr);
        delete dialoge;
        QDir::setCurrent(altesVerzeichnis);
        delete dir;
    }
    void SetUp() override {
        id = shell::addFehlerAnzeige([this](int c) { fehler.push_back(c); });
    }
    void TearDown() override { shell::removeFehlerAnzeige(id); }

    static QTimer *statusTimer() { return gCompanel->findChild<QTimer *>("STATUSTIMER"); }

    static inline QTemporaryDir *dir = nullptr;
    static inline QString altesVerzeichnis;
    static inline Dialoge *dialoge = nullptr;
    std::vector<int> fehler;
    int id = -1;
};

} // namespace

TEST_F(Uebertragung, CurveWriteIsModalAndEscapeCancelsAfterTheBlockOnTheLine) {
    ZeigeChildpanel(gKurvenpanel);
    QApplication::processEvents();
    // One curve of 70 points (32 + 350 bytes: six blocks, about a second at
    // 9600 baud); the others have one point each, so no length warning.
    curves::gKurvensatz.kurven[0].punkte.clear();
    for (int i = 0; i < 70; ++i)
        curves::gKurvensatz.kurven[0].punkte.push_back({(i * 37) % 4096, 2, 1});
    const auto punkte = curves::gKurvensatz.kurven[0].punkte;
    // Unsaved: a quit that got through would ask about it.
    curves::gKurvensatz.geaendert = true;
    ASSERT_TRUE(statusTimer()->isActive());

    auto *senden = gKurvenpanel->findChild<QAbstractButton *>("SENDEN");
    auto *lesen = gKurvenpanel->findChild<QAbstractButton *>("LESEN");
    auto *leiste = gKurvenpanel->findChild<QToolBar *>();
    auto *grafik = gKurvenpanel->findChild<QWidget *>("GRAPH");
    auto *zurueck = gKurvenpanel->findChild<QAbstractButton *>("ZURUECK");
    ASSERT_TRUE(senden && lesen && leiste && grafik && zurueck);

    bool versucht = false;
    QTimer::singleShot(0, [&] {
        versucht = true;
        ASSERT_EQ(fortschrittDialoge().size(), 1u);
        QWidget *dialog = fortschrittDialoge()[0];
        if (const char *ziel = std::getenv("VRX2_SCREENSHOT_DIR")) {
            gMainpanel->grab().save(QString("%1/uebertragung_fenster.png").arg(ziel));
            dialog->grab().save(QString("%1/uebertragung_dialog.png").arg(ziel));
        }
        // Everything a user might try, as real clicks and keys.
        klick(senden);
        klick(lesen);
        QTest::mouseClick(lesen, Qt::LeftButton); // even delivered straight to the dimmed button
        klick(gKurvenpanel->findChild<QMenuBar *>(), gKurvenpanel->findChild<QMenuBar *>()->actionGeometry(
                                                         gKurvenpanel->findChild<QMenuBar *>()->actions()[0]).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        klick(leiste->widgetForAction(gKurvenpanel->findChild<QAction *>("NEU")));
        klick(grafik);
        klick(zurueck);
        QTest::keyClick(gMainpanel->windowHandle(), Qt::Key_N, Qt::ControlModifier);
        // The close box and "Beenden" (the program's end is refused while a
        // transfer runs), and the dialog's own close request, which does not
        // hide it but asks to stop.
        gMainpanel->windowHandle()->close();
        dynamic_cast<ui::ChildWindow &>(*gKurvenpanel).beendenAction()->trigger();
        dialog->windowHandle()->close();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(fortschrittDialoge().size(), 1u);
        EXPECT_TRUE(dialoge->gezeigt.empty());
    });
    // The close request above asked to stop: this send is cancelled.
    klick(senden);
    EXPECT_TRUE(versucht);
    EXPECT_TRUE(fortschrittDialoge().empty());
    EXPECT_TRUE(dialoge->gezeigt.empty()) << dialoge->gezeigt[0];
    EXPECT_EQ(curves::gKurvensatz.kurven[0].punkte, punkte);
    EXPECT_TRUE(gKurvenpanel->isVisible());
    EXPECT_TRUE(gMainpanel->isVisible());
    EXPECT_TRUE(gMainpanel->isEnabled());
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back(), curves::kFehlerSendenAbgebrochen);
    EXPECT_EQ(modus() & 0x06, 0); // a fresh box: the memory is not marked
    EXPECT_TRUE(statusTimer()->isActive());

    // Escape means the same; the port stays usable: the next send goes
    // through with the poll still on.
    QTimer::singleShot(0, [] {
        ASSERT_EQ(fortschrittDialoge().size(), 1u);
        QTest::keyClick(fortschrittDialoge()[0]->windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(fortschrittDialoge().size(), 1u);
    });
    fehler.clear();
    klick(senden);
    EXPECT_EQ(fehler, (std::vector<int>{0, curves::kFehlerSendenAbgebrochen}));
    fehler.clear();
    klick(senden);
    EXPECT_EQ(fehler, (std::vector<int>{0, 0}));
    EXPECT_EQ(modus() & 0x06, 0x04);
    EXPECT_TRUE(statusTimer()->isActive());
}

TEST_F(Uebertragung, CharacteristicPreparationIsCancelledBeforeItMarksTheMemory) {
    ZeigeChildpanel(gKennlinienpanel);
    QApplication::processEvents();
    ASSERT_EQ(QELVRX2_ModusSchreiben(1, '1', 1, 0x04), 0); // the box holds curves
    auto *schreiben = gKennlinienpanel->findChild<QAbstractButton *>("SCHREIBEN");
    auto *ausgang4 = gKennlinienpanel->findChild<QAbstractButton *>("AUSGANG4SETZEN");
    ASSERT_TRUE(schreiben && ausgang4);
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(fortschrittDialoge().size(), 1u);
        klick(ausgang4);
        klick(gKennlinienpanel->findChild<QAbstractButton *>("LESEN"));
        QTest::keyClick(fortschrittDialoge()[0]->windowHandle(), Qt::Key_Escape);
    });
    klick(schreiben);
    EXPECT_TRUE(fortschrittDialoge().empty());
    EXPECT_TRUE(dialoge->gezeigt.empty()) << dialoge->gezeigt[0];
    EXPECT_EQ(fehler, (std::vector<int>{0, kennlinie::kFehlerSchreibenAbgebrochen}));
    // Nothing was marked as characteristics, and the curves, whose image now
    // begins with an empty slot, are no longer claimed either.
    EXPECT_EQ(modus() & 0x06, 0);
}

// "Nach dem Schreiben prüfen" in both editors: off by default, kept in the
// window's settings section, and when on the write is read back (the bar
// runs over both) before the mode is set.
TEST_F(Uebertragung, VerifyItemIsRememberedPerEditorAndReadsBack) {
    const std::pair<QWidget *, const char *> editoren[] = {{gKurvenpanel, "kurven"}, {gKennlinienpanel, "kennlinie"}};
    for (auto [fenster, sektion] : editoren) {
        SCOPED_TRACE(sektion);
        auto *pruefen = fenster->findChild<QAction *>("PRUEFEN");
        ASSERT_NE(pruefen, nullptr);
        EXPECT_FALSE(pruefen->isChecked());
        EXPECT_TRUE(pruefen->isCheckable());
        pruefen->trigger();
        shell::IniFile ini;
        ASSERT_EQ(fenster == gKurvenpanel ? WriteIniKurvenpanel(ini) : WriteIniKennlinienpanel(ini), 0);
        int wert = -1;
        EXPECT_GT(ini.GetInt(sektion, "pruefen", wert), 0);
        EXPECT_EQ(wert, 1);
        pruefen->trigger();
        ASSERT_EQ(fenster == gKurvenpanel ? ReadIniKurvenpanel(ini) : ReadIniKennlinienpanel(ini), 0);
        EXPECT_TRUE(pruefen->isChecked());
    }

    ZeigeChildpanel(gKurvenpanel);
    curves::gKurvensatz = curves::Kurvensatz{};
    ASSERT_EQ(QELVRX2_ModusSchreiben(1, '1', 0, 0x06), 0);
    fehler.clear();
    klick(gKurvenpanel->findChild<QAbstractButton *>("SENDEN"));
    EXPECT_EQ(fehler, (std::vector<int>{0, 0}));
    EXPECT_EQ(modus() & 0x06, 0x04);
    EXPECT_TRUE(dialoge->gezeigt.empty()) << dialoge->gezeigt[0];
}

// The pace of the built-in box is documented and can be changed; a pace that
// is not a number is refused before anything starts.
TEST(Programmaufruf, SimulatedLinePaceIsAnOption) {
    auto lauf = [](const QStringList &args, const QString &env = {}) {
        QProcess p;
        if (!env.isEmpty()) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("VRX2_SIM_BAUD", env);
            p.setProcessEnvironment(e);
        }
        p.start(VRX2_PROGRAMM, args);
        EXPECT_TRUE(p.waitForFinished(-1));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    auto [code, text] = lauf({"--help"});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(text.contains("--sim-baud N") && text.contains("VRX2_SIM_BAUD") && text.contains("9600"))
        << text.toStdString();

    // Help needs no display: on a terminal without one (the real platform
    // plugin, nothing to connect to) it still prints the usage on standard
    // output and succeeds.
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.remove("DISPLAY");
        e.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(e);
        p.start(VRX2_PROGRAMM, {"--simulate", "--help"});
        ASSERT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(aus.startsWith("Aufruf: ") && aus.contains("--help")) << aus.toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty());
    }
    EXPECT_NE(lauf({"--simulate", "--sim-baud", "schnell"}).first, 0);

    // A first start with the simulated box (no settings file yet) connects
    // to it: the settings written at the end name COM1 as the open port.
    {
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        QProcess p;
        p.setWorkingDirectory(ordner.path());
        p.start(VRX2_PROGRAMM, {"--simulate", "--smoke-test"});
        ASSERT_TRUE(p.waitForFinished(-1));
        QFile ini(ordner.filePath("vrx2Dadaduvad.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
        const QString text = QString::fromLatin1(ini.readAll());
        EXPECT_TRUE(text.contains("[com]") && text.contains("\nport = 1\r")) << text.toStdString();
    }
    EXPECT_NE(lauf({"--simulate"}, "-5").first, 0);
}

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
