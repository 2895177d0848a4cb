// The shell with its real windows (offscreen): start-up and shut-down with
// the settings file, direct help on the main buttons, one child at a time,
// the resize rule, the quit sequence and the four error displays.

// The curve model first: it names a member "slots", which Qt defines as a
// macro.
#include "curves/kurven_model.h"

#include "base/services.h"
#include "characteristic/kennl_window.h"
#include "device/errors.h"
#include "scripted_dialogs.h"
#include "shell/panels.h"
#include "shell/programm.h"
#include "shell/simulation.h"
#include "connection/verbindung.h"
#include "ui/status_copy.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/led.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startOhneIniDateiMeldetUndLaeuft();
    void hilfemodusOeffnetKeinFenster();
    void infofensterSchliesstNurMitOk();
    void zweitesFensterVerdecktDasErste();
    void groessenregel_data();
    void groessenregel();
    void fensterBehaeltSeitenverhaeltnis();
    void maximiertesFensterBehaeltSeineGroesse();
    // Before the test below, which replaces the windows' checks by its own.
    void programmendeFragtDieEchtenFenster();
    void abbruchBeiKurvenStopptProgrammende();
    void comFehlerSetzenErreichtVierAnzeigen();
    void simulierteBoxAnCom1UndVerbindungsbilder();
    void herunterfahrenSchreibtIniDatei();

private:
    QPushButton *button(const char *name) { return gMainpanel->findChild<QPushButton *>(name); }
    std::unique_ptr<testsupport::ScriptedDialogs> dlg_;
    QTemporaryDir dir_;
    QString altesVerzeichnis_;
};

void TestShell::initTestCase() {
    QVERIFY(dir_.isValid());
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(dir_.path()); // the settings file lives in the working directory
    dlg_ = std::make_unique<testsupport::ScriptedDialogs>();
    QCOMPARE(shell::Hochfahren(), 0);
    // No settings file yet: one error pop-up, then a normal start.
    QCOMPARE(dlg_->count("message"), 1);
    QCOMPARE(dlg_->shown.at(0).title, std::string("Fehler #802201"));
    QCOMPARE(dlg_->shown.at(0).text, std::string("INI-Datei nicht gefunden"));
}

void TestShell::cleanupTestCase() {
    if (gMainpanel)
        shell::Herunterfahren();
    dlg_.reset();
    QDir::setCurrent(altesVerzeichnis_);
}

void TestShell::init() {
    ui::setDirekthilfe(false);
    ZeigeChildpanel(nullptr);
    dlg_->shown.clear();
}

void TestShell::startOhneIniDateiMeldetUndLaeuft() {
    // Hochfahren ran in an empty directory in initTestCase; the error pop-up
    // was recorded then. Look at the state it left.
    QVERIFY(gMainpanel->isVisible());
    QCOMPARE(gMainpanel->windowTitle(), QString("VRX2A-Dadaduvad"));
    QVERIFY(AktivesChildpanel() == nullptr);
    for (QWidget *w : {gCompanel, gKonfigpanel, gDirektpanel, gKurvenpanel, gKennlinienpanel})
        QVERIFY(!w->isVisible());
    QCOMPARE(gInfopanel->findChild<QWidget *>("VERSION")->property("text").toString(), QString("V 0.9.13"));
    QCOMPARE(gInfopanel->findChild<QWidget *>("DATUM")->property("text").toString(), QString("05/2011"));
    QCOMPARE(shell::startgroesse(), gMainpanel->size());
}

void TestShell::hilfemodusOeffnetKeinFenster() {
    gMainpanel->findChild<QAbstractButton *>("DIREKTHILFE")->click();
    QVERIFY(gHilfeAktiv);
    dlg_->shown.clear();
    for (const char *name : {"COM", "KONFIG", "DIREKT", "KURVEN", "KENNLINIE"}) {
        QTest::mouseClick(button(name), Qt::LeftButton);
        QVERIFY2(AktivesChildpanel() == nullptr, name);
    }
    QCOMPARE(dlg_->count("help"), 5);
    QVERIFY(dlg_->shown[1].text.starts_with("Konfiguration der VRX-2 Ein-/Ausgänge:"));
    // INFO and ENDE have no text and do nothing.
    QTest::mouseClick(button("INFO"), Qt::LeftButton);
    QTest::mouseClick(button("ENDE"), Qt::LeftButton);
    QCOMPARE(dlg_->count("help"), 5);
    QVERIFY(!shell::programmendeAngefordert());
    QVERIFY(!gInfopanel->isVisible());
}

void TestShell::infofensterSchliesstNurMitOk() {
    // Escape and the close event of the title bar (or Alt+F4) leave it open;
    // its OK button closes it.
    bool gesehen = false, offenNachEscape = false, offenNachSchliessen = false;
    QTimer warten;
    connect(&warten, &QTimer::timeout, this, [&] {
        if (!gInfopanel->isVisible())
            return;
        warten.stop();
        gesehen = true;
        QTest::keyClick(gInfopanel, Qt::Key_Escape);
        offenNachEscape = gInfopanel->isVisible();
        gInfopanel->close();
        offenNachSchliessen = gInfopanel->isVisible();
        QTest::mouseClick(gInfopanel->findChild<QPushButton *>("OK"), Qt::LeftButton);
    });
    warten.start(10);
    QTest::mouseClick(button("INFO"), Qt::LeftButton);
    QVERIFY(gesehen);
    QVERIFY(offenNachEscape);
    QVERIFY(offenNachSchliessen);
    QVERIFY(!gInfopanel->isVisible());
    QVERIFY(!(gInfopanel->windowFlags() & Qt::WindowCloseButtonHint));
}

void TestShell::zweitesFensterVerdecktDasErste() {
    QTest::mouseClick(button("COM"), Qt::LeftButton);
    QCOMPARE(AktivesChildpanel(), gCompanel);
    QVERIFY(gCompanel->isVisible());
    QVERIFY(!button("KONFIG")->isEnabled());
    QVERIFY(!button("ENDE")->isEnabled());

    auto fenster = [](QWidget *panel, int item) {
        static_cast<ui::ChildWindow *>(panel)->fensterMenu()->actions().at(item)->trigger();
    };
    fenster(gCompanel, 2); // "Konfiguration"
    QCOMPARE(AktivesChildpanel(), gKonfigpanel);
    QVERIFY(!gCompanel->isVisible());
    QVERIFY(gKonfigpanel->isVisible());
    for (const char *name : {"COM", "KONFIG", "DIREKT", "KURVEN", "KENNLINIE", "INFO", "ENDE"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // The child covers the main window, and the main window's own controls
    // are hidden behind it, so none shows through or takes a shortcut.
    QCOMPARE(gKonfigpanel->geometry(), gMainpanel->rect());
    QVERIFY(!button("KONFIG")->isVisible());

    // In help mode the "Fenster" menu does nothing.
    ui::setDirekthilfe(true);
    fenster(gKonfigpanel, 4);
    QCOMPARE(AktivesChildpanel(), gKonfigpanel);
    ui::setDirekthilfe(false);

    fenster(gKonfigpanel, 0); // "Hauptfenster"
    QVERIFY(AktivesChildpanel() == nullptr);
    QVERIFY(!gKonfigpanel->isVisible());
    for (const char *name : {"COM", "KONFIG", "DIREKT", "KURVEN", "KENNLINIE", "INFO", "ENDE"}) {
        QVERIFY2(button(name)->isEnabled(), name);
        QVERIFY2(button(name)->isVisible(), name);
    }

    // A back button leaves for the main window too.
    QTest::mouseClick(button("KURVEN"), Qt::LeftButton);
    QCOMPARE(AktivesChildpanel(), gKurvenpanel);
    QTest::mouseClick(gKurvenpanel->findChild<QPushButton *>("ZURUECK"), Qt::LeftButton);
    QVERIFY(AktivesChildpanel() == nullptr);
}

void TestShell::groessenregel_data() {
    QTest::addColumn<QSize>("jetzt");
    QTest::addColumn<QSize>("soll");
    // Start size 800 x 600.
    QTest::newRow("kleiner") << QSize(700, 500) << QSize(800, 600);
    QTest::newRow("nur schmaler") << QSize(790, 600) << QSize(800, 600);
    QTest::newRow("nur breiter") << QSize(1000, 600) << QSize(800, 600);
    QTest::newRow("nur hoeher") << QSize(800, 900) << QSize(800, 600);
    QTest::newRow("gleichmaessig") << QSize(1000, 750) << QSize(1000, 750);
    QTest::newRow("breiter als hoch") << QSize(1200, 750) << QSize(1000, 750);
    QTest::newRow("hoeher als breit") << QSize(1000, 900) << QSize(1000, 750);
    QTest::newRow("rundet") << QSize(1001, 1000) << QSize(1001, 751); // 600 * 1.25125 + 0.5
}

void TestShell::groessenregel() {
    QFETCH(QSize, jetzt);
    QFETCH(QSize, soll);
    QCOMPARE(shell::Groessenregel(QSize(800, 600), jetzt), soll);
}

void TestShell::fensterBehaeltSeitenverhaeltnis() {
    const QSize start = shell::startgroesse();
    gMainpanel->setMinimumSize(0, 0); // let the rule, not the minimum, do the work
    gMainpanel->resize(start.width() * 3 / 4, start.height() / 2);
    QTRY_COMPARE(gMainpanel->size(), start);

    const QSize gross(start.width() * 3 / 2, start.height() * 2);
    gMainpanel->resize(gross);
    const QSize erwartet = shell::Groessenregel(start, gross);
    QTRY_COMPARE(gMainpanel->size(), erwartet);
    QCOMPARE(erwartet.width(), gross.width());
    // A child window follows the main window.
    QTest::mouseClick(button("KONFIG"), Qt::LeftButton);
    QCOMPARE(gKonfigpanel->size(), gMainpanel->size());
    ZeigeChildpanel(nullptr);
    gMainpanel->resize(start);
    QTRY_COMPARE(gMainpanel->size(), start);
    gMainpanel->setMinimumSize(start);
}

void TestShell::maximiertesFensterBehaeltSeineGroesse() {
    // A start size of other proportions than the screen's, so that the
    // resize rule would want another size than the maximised one.
    const QSize start = shell::startgroesse();
    gMainpanel->setMinimumSize(0, 0);
    const QSize schmal(start.width() * 3 / 4, start.height());
    gMainpanel->resize(schmal);
    QTRY_COMPARE(gMainpanel->size(), schmal);
    PanelgroesseAendern(1);

    QTest::mouseClick(button("KENNLINIE"), Qt::LeftButton);
    gMainpanel->showMaximized();
    QTRY_VERIFY(gMainpanel->isMaximized() && gMainpanel->size() != schmal);
    const QSize maximiert = gMainpanel->size();
    QVERIFY(shell::Groessenregel(schmal, maximiert) != maximiert);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The window manager's size stands and the child covers all of it.
    QVERIFY(gMainpanel->isMaximized());
    QCOMPARE(gMainpanel->size(), maximiert);
    QCOMPARE(gKennlinienpanel->geometry(), gMainpanel->rect());
    QVERIFY(gKennlinienpanel->minimumSizeHint().height() <= gMainpanel->height());

    ZeigeChildpanel(nullptr);
    gMainpanel->showNormal();
    gMainpanel->resize(start);
    PanelgroesseAendern(1);
    QTRY_COMPARE(gMainpanel->size(), start);
    gMainpanel->setMinimumSize(start);
}

void TestShell::abbruchBeiKurvenStopptProgrammende() {
    std::vector<std::string> gefragt;
    int kurvenAntwort = 1;
    shell::setAbbruchpruefung(shell::Abbruchpruefung::Kurven, [&] {
        gefragt.push_back("kurven");
        return kurvenAntwort;
    });
    shell::setAbbruchpruefung(shell::Abbruchpruefung::Kennlinie, [&] {
        gefragt.push_back("kennlinie");
        return 0;
    });
    shell::setProgrammendeAngefordert(false);

    // Cancelled at the curves: the characteristic is not asked, nothing ends.
    QCOMPARE(ProgrammendeFallsAllesGespeichert(), 1);
    QCOMPARE(gefragt, std::vector<std::string>{"kurven"});
    QVERIFY(!shell::programmendeAngefordert());
    // The close box takes the same path.
    gefragt.clear();
    QVERIFY(!gMainpanel->close());
    QCOMPARE(gefragt, std::vector<std::string>{"kurven"});
    QVERIFY(gMainpanel->isVisible());

    kurvenAntwort = 0;
    gefragt.clear();
    QTest::mouseClick(button("ENDE"), Qt::LeftButton);
    QCOMPARE(gefragt, (std::vector<std::string>{"kurven", "kennlinie"}));
    QVERIFY(shell::programmendeAngefordert());

    shell::setAbbruchpruefung(shell::Abbruchpruefung::Kurven, {});
    shell::setAbbruchpruefung(shell::Abbruchpruefung::Kennlinie, {});
    shell::setProgrammendeAngefordert(false);
}

// The program's own wiring: unsaved curves are asked about first; cancelling
// there stops the quit before the characteristic is asked.
void TestShell::programmendeFragtDieEchtenFenster() {
    auto *kennl = qobject_cast<kennlinie::KennlWindow *>(gKennlinienpanel);
    QVERIFY(kennl);
    curves::gKurvensatz.geaendert = true;
    kennl->modell().modified = true;
    shell::setProgrammendeAngefordert(false);
    auto fragen = [&] {
        std::vector<std::string> texte;
        for (const auto &s : dlg_->shown)
            if (s.kind == "question")
                texte.push_back(s.text);
        return texte;
    };

    dlg_->questionAnswers = {3}; // "Abbrechen"
    QVERIFY(ProgrammendeFallsAllesGespeichert() != 0);
    QCOMPARE(fragen(), std::vector<std::string>{"Möchten Sie die Änderungen in Kurvengenerator speichern?"});
    QVERIFY(!shell::programmendeAngefordert());

    // "Nein" to both: the characteristic is asked next, then the loop ends.
    dlg_->shown.clear();
    dlg_->questionAnswers = {2, 2};
    QCOMPARE(ProgrammendeFallsAllesGespeichert(), 0);
    QCOMPARE(fragen().size(), std::size_t(2));
    QVERIFY(shell::programmendeAngefordert());

    curves::gKurvensatz.geaendert = false;
    kennl->modell().modified = false;
    dlg_->questionAnswers.clear();
    shell::setProgrammendeAngefordert(false);
}

void TestShell::comFehlerSetzenErreichtVierAnzeigen() {
    ComFehlerSetzen(-403231);
    for (QWidget *w : {gKurvenpanel, gCompanel, gKennlinienpanel, gDirektpanel}) {
        QVERIFY(w->findChild<ui::Led *>("FEHLERLED")->isOn());
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERNR")->text(), QString("403231"));
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERSTRING")->text(), QString::fromUtf8(QEL_Fehlermeldung(-403231)));
    }
    // The configuration and the main window have none.
    QVERIFY(!gKonfigpanel->findChild<QWidget *>("FEHLERLED"));
    QVERIFY(!gMainpanel->findChild<QWidget *>("FEHLERLED", Qt::FindDirectChildrenOnly));
    ComFehlerSetzen(0);
    QVERIFY(!gDirektpanel->findChild<ui::Led *>("FEHLERLED")->isOn());
}

void TestShell::simulierteBoxAnCom1UndVerbindungsbilder() {
    // What `vrx2dadaduvad --simulate` does: COM1 reaches a box.
    std::string meldung;
    QVERIFY2(shell::SimulationStarten(&meldung), meldung.c_str());
    connection::setPortWahl(1);
    connection::PortSelect();
    QCOMPARE(OffenerComPort(), 1);
    QCOMPARE(connection::GeraetekennungLesen(), 0);
    QVERIFY(connection::bedienelemente().idString.starts_with("QEL-VRX2A-"));

    // Every window's connection picture shows the port; a click on the main
    // window's picture disconnects, the next one reconnects the last port.
    auto bilder = [] {
        std::vector<int> v;
        for (QWidget *w : {gMainpanel, gCompanel, gKonfigpanel, gDirektpanel, gKurvenpanel, gKennlinienpanel})
            for (auto *b : w->findChildren<ui::Verbindungsbild *>("PICTURERING"))
                v.push_back(b->port());
        return v;
    };
    QVERIFY(bilder().size() >= 6);
    for (int p : bilder())
        QCOMPARE(p, 1);
    auto *hauptbild = gMainpanel->findChild<ui::Verbindungsbild *>("PICTURERING");
    QTest::mouseClick(hauptbild, Qt::LeftButton);
    QCOMPARE(OffenerComPort(), -1);
    for (int p : bilder())
        QCOMPARE(p, -1);
    QTest::mouseClick(hauptbild, Qt::LeftButton);
    QCOMPARE(OffenerComPort(), 1);
    for (int p : bilder())
        QCOMPARE(p, 1);

    connection::ComPortSchliessen();
    shell::SimulationBeenden();
}

void TestShell::herunterfahrenSchreibtIniDatei() {
    QCOMPARE(shell::Herunterfahren(), 0);
    QVERIFY(gMainpanel == nullptr);
    QFile f(dir_.filePath("vrx2Dadaduvad.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("[konfig]\r\n"));
    QVERIFY(text.contains("outeinheit0 = V\r\n"));
    QVERIFY(text.contains("[com]\r\n"));
    QVERIFY(text.contains("[direkt]\r\n"));
    QVERIFY(!text.contains("/dev/pts")); // the simulator's terminal is never recorded

    // Next start reads it without a pop-up.
    dlg_->shown.clear();
    QCOMPARE(shell::Hochfahren(), 0);
    QCOMPARE(dlg_->count("message"), 0);
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
