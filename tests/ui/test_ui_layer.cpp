// The widget layer: direct-help mode, help text placement, the numeric
// field, error display and status copies, the strip chart, and the Qt
// question dialog's Enter / Escape buttons.

#include "device/errors.h"
#include "scripted_dialogs.h"
#include "shell/services.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/led.h"
#include "ui/number_field.h"
#include "ui/qt_dialogs.h"
#include "ui/status_copy.h"
#include "ui/strip_chart.h"
#include "ui/toolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

class TestUiLayer : public QObject {
    Q_OBJECT

private slots:
    void init() { ui::setDirekthilfe(false); }
    void cleanup() { ui::setDirekthilfe(false); }

    void hilfemodusZeigtTextUndHandeltNicht();
    void hilfemodusMenuepunkteUndSchalter();
    void hilfemodusImMenueMitDerMaus();
    void werkzeugleisteTeiltDieMenueAktionen();
    void hilfetextOeffnetSichZurMitte_data();
    void hilfetextOeffnetSichZurMitte();
    void hilfePopupSchliesstBeimNaechstenKlick();
    void zahlenfeldBehaeltWertUndBegrenztEingaben();
    void fehleranzeigeFolgtComFehlerSetzen();
    void statuskopienAlleGleich();
    void stripChartScrolltUndBehaeltSpuren();
    void frageEnterUndEscapeKnoepfe();
};

void TestUiLayer::hilfemodusZeigtTextUndHandeltNicht() {
    testsupport::ScriptedDialogs dlg;
    ui::ChildWindow w("TESTPNL", "Test");
    auto *lay = new QVBoxLayout(w.inhalt());
    auto *mitText = new QPushButton("a", w.inhalt());
    auto *ohneText = new QPushButton("b", w.inhalt());
    lay->addWidget(mitText);
    lay->addWidget(ohneText);
    ui::setHelpText(mitText, "Hilfe zu a");
    int klicks = 0;
    connect(mitText, &QPushButton::clicked, [&] { ++klicks; });
    connect(ohneText, &QPushButton::clicked, [&] { ++klicks; });
    w.resize(400, 300);
    w.show();

    ui::setDirekthilfe(true);
    QVERIFY(gHilfeAktiv);
    QCOMPARE(dlg.count("help"), 1); // the announcement
    QCOMPARE(dlg.shown.back().text, std::string("Direkthilfe-Modus eingeschaltet!\nZum Beenden auf '?'-Icon klicken."));

    QTest::mouseClick(mitText, Qt::LeftButton);
    QCOMPARE(dlg.count("help"), 2);
    QCOMPARE(dlg.shown.back().text, std::string("Hilfe zu a"));
    QTest::mouseClick(ohneText, Qt::LeftButton);
    QTest::keyClick(mitText, Qt::Key_Space);
    QCOMPARE(dlg.count("help"), 2);
    QCOMPARE(klicks, 0);

    // The toggle itself still works and ends the mode.
    QTest::mouseClick(w.hilfeSchalter(), Qt::LeftButton);
    QVERIFY(!gHilfeAktiv);
    QTest::mouseClick(mitText, Qt::LeftButton);
    QCOMPARE(klicks, 1);
}

void TestUiLayer::hilfemodusMenuepunkteUndSchalter() {
    testsupport::ScriptedDialogs dlg;
    std::vector<ui::Fenster> gewaehlt;
    int beendet = 0;
    ui::setFensterwahl([&](ui::Fenster f) { gewaehlt.push_back(f); });
    ui::setProgrammende([&] { return ++beendet, 0; });
    ui::ChildWindow a("A", "A"), b("B", "B");

    // Every window's toggle shows the one mode.
    a.hilfeSchalter()->click();
    QVERIFY(gHilfeAktiv);
    QVERIFY(b.hilfeSchalter()->isChecked());

    // "Fenster" items and "Beenden" do nothing in help mode.
    for (QAction *act : a.fensterMenu()->actions())
        act->trigger();
    a.beendenAction()->trigger();
    QVERIFY(gewaehlt.empty());
    QCOMPARE(beendet, 0);

    b.hilfeSchalter()->click();
    QVERIFY(!gHilfeAktiv);
    QVERIFY(!a.hilfeSchalter()->isChecked());
    const QList<QAction *> items = a.fensterMenu()->actions();
    QCOMPARE(items.size(), 6);
    items[2]->trigger();
    items[0]->trigger();
    QCOMPARE(gewaehlt, (std::vector<ui::Fenster>{ui::Fenster::Konfig, ui::Fenster::Haupt}));
    a.beendenAction()->trigger();
    QCOMPARE(beendet, 1);
    ui::setFensterwahl({});
    ui::setProgrammende({});
}

void TestUiLayer::hilfemodusImMenueMitDerMaus() {
    testsupport::ScriptedDialogs dlg;
    ui::ChildWindow w("TESTPNL", "Test");
    QMenu *hilfe = w.addHilfeMenu();
    QAction *pins = hilfe->addAction("Pinbelegung");
    ui::setHelpText(pins, "Hilfe zur Pinbelegung");
    int ausgeloest = 0;
    connect(pins, &QAction::triggered, [&] { ++ausgeloest; });
    std::vector<ui::Fenster> gewaehlt;
    ui::setFensterwahl([&](ui::Fenster f) { gewaehlt.push_back(f); });
    w.show();
    ui::setDirekthilfe(true);
    dlg.shown.clear();

    auto klick = [](QMenu *menu, QAction *a) {
        menu->popup(QPoint(0, 0));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    };
    klick(hilfe, pins);
    QShortcutEvent taste(QKeySequence("Ctrl+P"), 0);
    QApplication::sendEvent(pins, &taste);
    QCOMPARE(ausgeloest, 0);
    QCOMPARE(dlg.count("help"), 1);
    QCOMPARE(dlg.shown.back().text, std::string("Hilfe zur Pinbelegung"));
    QVERIFY(!hilfe->isVisible());
    klick(w.fensterMenu(), w.fensterMenu()->actions().at(1));
    QVERIFY(gewaehlt.empty());
    QCOMPARE(dlg.count("help"), 1);

    ui::setDirekthilfe(false);
    klick(hilfe, pins);
    QCOMPARE(ausgeloest, 1);
    QApplication::sendEvent(pins, &taste);
    QCOMPARE(ausgeloest, 2);
    klick(w.fensterMenu(), w.fensterMenu()->actions().at(1));
    QCOMPARE(gewaehlt, std::vector<ui::Fenster>{ui::Fenster::Com});
    ui::setFensterwahl({});
}

void TestUiLayer::werkzeugleisteTeiltDieMenueAktionen() {
    QWidget w;
    QMenu menu("Bearbeiten", &w);
    QAction *raster = menu.addAction("Raster");
    raster->setCheckable(true);
    QAction *loeschen = menu.addAction("Löschen");
    int geloescht = 0;
    connect(loeschen, &QAction::triggered, [&] { ++geloescht; });
    QToolBar *bar = ui::makeToolBar(&w, {raster, nullptr, loeschen}, "WERKZEUGE");
    QCOMPARE(bar->objectName(), QString("WERKZEUGE"));
    auto *knopfRaster = qobject_cast<QToolButton *>(bar->widgetForAction(raster));
    auto *knopfLoeschen = qobject_cast<QToolButton *>(bar->widgetForAction(loeschen));
    QVERIFY(knopfRaster && knopfLoeschen);
    QCOMPARE(knopfLoeschen->toolTip(), QString::fromUtf8("Löschen"));

    raster->setChecked(true); // checked in the menu shows on the button ...
    QVERIFY(knopfRaster->isChecked());
    knopfRaster->click(); // ... and the other way round
    QVERIFY(!raster->isChecked());
    loeschen->setEnabled(false);
    QVERIFY(!knopfLoeschen->isEnabled());
    loeschen->setEnabled(true);
    knopfLoeschen->click();
    QCOMPARE(geloescht, 1);
}

void TestUiLayer::hilfetextOeffnetSichZurMitte_data() {
    QTest::addColumn<QPoint>("maus");
    QTest::addColumn<QPoint>("ecke");
    // Main window 800 x 600, text 200 x 100.
    QTest::newRow("oben links") << QPoint(100, 50) << QPoint(100, 50);
    QTest::newRow("oben rechts") << QPoint(700, 50) << QPoint(500, 50);
    QTest::newRow("unten links") << QPoint(100, 500) << QPoint(100, 400);
    QTest::newRow("unten rechts") << QPoint(700, 500) << QPoint(500, 400);
    QTest::newRow("genau Mitte") << QPoint(400, 300) << QPoint(400, 300);
}

void TestUiLayer::hilfetextOeffnetSichZurMitte() {
    QFETCH(QPoint, maus);
    QFETCH(QPoint, ecke);
    QCOMPARE(ui::hilfetextPosition(maus, QSize(800, 600), QSize(200, 100)), ecke);
}

void TestUiLayer::hilfePopupSchliesstBeimNaechstenKlick() {
    QWidget w;
    auto *b = new QPushButton("x", &w);
    int klicks = 0;
    connect(b, &QPushButton::clicked, [&] { ++klicks; });
    w.show();
    ui::zeigeHilfePopup("Text");
    QVERIFY(ui::hilfePopupSichtbar());
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!ui::hilfePopupSichtbar());
    QCOMPARE(klicks, 0); // the closing click does nothing else
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(klicks, 1);
}

void TestUiLayer::zahlenfeldBehaeltWertUndBegrenztEingaben() {
    ui::Zahlenfeld f;
    f.setDecimals(1);
    f.setRange(0.0, 10.0);
    const double drittel = 1.0 / 3.0;
    f.setValue(drittel);
    QCOMPARE(f.text(), QString("0.3"));
    f.uebernehmen(); // nothing typed: the exact value stays
    QVERIFY(f.value() == drittel);

    QSignalSpy spy(&f, &ui::Zahlenfeld::valueCommitted);
    struct Fall {
        const char *eingabe;
        double wert;
    } faelle[] = {{"12", 10.0}, {"-3", 0.0}, {"2,5", 2.5}, {"abc", 2.5}, {" 7.25 ", 7.25}};
    for (const Fall &c : faelle) {
        f.setText(c.eingabe);
        f.setModified(true);
        f.uebernehmen();
        QCOMPARE(f.value(), c.wert);
    }
    QCOMPARE(spy.count(), 4); // the text that is no number commits nothing
    QCOMPARE(f.text(), QString("7.3"));
}

void TestUiLayer::fehleranzeigeFolgtComFehlerSetzen() {
    QEL_Fehlersprache(1);
    ui::FehlerAnzeige a, b;
    ComFehlerSetzen(-122231);
    for (ui::FehlerAnzeige *w : {&a, &b}) {
        QVERIFY(w->findChild<ui::Led *>("FEHLERLED")->isOn());
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERSTRING")->text(),
                 QString::fromUtf8(QEL_Fehlermeldung(-122231)));
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERNR")->text(), QString("122231"));
    }
    ComFehlerSetzen(0);
    QVERIFY(!a.findChild<ui::Led *>("FEHLERLED")->isOn());
    QCOMPARE(a.findChild<QLineEdit *>("FEHLERSTRING")->text(), QString());
    QCOMPARE(a.findChild<QLineEdit *>("FEHLERNR")->text(), QString("0"));
}

void TestUiLayer::statuskopienAlleGleich() {
    ui::StatusKopie a;
    ui::statusKopienSetzen(0b0101, 0b10010);
    ui::statusKopienDimmen(false);
    ui::verbindungsbildSetzen(3);
    ui::StatusKopie b(nullptr, "K"); // a copy made later shows the same
    for (ui::StatusKopie *k : {&a, &b}) {
        const QString s = k == &b ? "K" : "";
        const bool status[] = {true, false, true, false};
        const bool fehler[] = {false, true, false, false, true};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(k->findChild<ui::Led *>(QString("LED_STATUS%1%2").arg(i).arg(s))->isOn(), status[i]);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(k->findChild<ui::Led *>(QString("LED_FEHLER%1%2").arg(i).arg(s))->isOn(), fehler[i]);
        QVERIFY(k->statusLed(0)->isEnabled());
        QCOMPARE(k->findChild<ui::Verbindungsbild *>("PICTURERING")->port(), 3);
    }
    int klicks = 0;
    ui::setVerbindungsbildAktion([&] { ++klicks; });
    QTest::mouseClick(b.bild(), Qt::LeftButton);
    QCOMPARE(klicks, 1);
    ui::statusKopienDimmen(true);
    QVERIFY(!a.fehlerLed(4)->isEnabled());
    ui::setVerbindungsbildAktion({});
    ui::verbindungsbildSetzen(-1);
}

void TestUiLayer::stripChartScrolltUndBehaeltSpuren() {
    ui::StripChart c;
    c.setPointsPerScreen(10);
    for (int i = 0; i < 25; ++i)
        c.plotPoints({1.0 * i, 2.0, 3.0, 4.0});
    QCOMPARE(c.pointCount(), 25L);
    // The newest point sits at the right edge, one screen of points visible.
    QCOMPARE(c.xAxis->range().upper, 24.0);
    QCOMPARE(c.xAxis->range().lower, 15.0);
    QCOMPARE(c.graph(0)->data()->at(c.graph(0)->data()->size() - 1)->value, 24.0);
    c.setTraceVisible(2, false);
    QVERIFY(!c.traceVisible(2));
    QVERIFY(c.traceVisible(3));
    c.setYMax(10);
    QCOMPARE(c.yMax(), 10.0);
}

void TestUiLayer::frageEnterUndEscapeKnoepfe() {
    ui::QtDialogs dlg;
    auto antworte = [](Qt::Key key) {
        QTimer::singleShot(0, [key] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, key);
        });
    };
    const std::vector<std::string> knoepfe = {"Ja", "Nein", "Abbrechen"};
    antworte(Qt::Key_Return);
    QCOMPARE(dlg.question("Warnung", "?", knoepfe, 1, 3), 1);
    antworte(Qt::Key_Escape);
    QCOMPARE(dlg.question("Warnung", "?", knoepfe, 1, 3), 3);
    antworte(Qt::Key_Return);
    QCOMPARE(dlg.question("Werte", "?", {"Ja", "Nein"}, 2, 2), 2);
}

QTEST_MAIN(TestUiLayer)
#include "test_ui_layer.moc"
