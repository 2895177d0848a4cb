// The widget layer: direct-help mode, help text placement, the numeric
// field, error display and status copies, the strip chart, and the Qt
// question dialog's Enter / Escape buttons.

#include "base/services.h"
#include "device/errors.h"
#include "scripted_dialogs.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/led.h"
#include "ui/meter.h"
#include "ui/number_field.h"
#include "ui/qt_dialogs.h"
#include "ui/skalen_ticker.h"
#include "ui/status_copy.h"
#include "ui/strip_chart.h"
#include "ui/toolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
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

// The slots are declared here and defined one by one below.
class TestUiLayer : public QObject {
    Q_OBJECT

private slots:
    // Direct-help mode is global state, so it is switched off before and after every slot.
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
    void statuskopieGedimmtUndAusSindVerschieden();
    void dateiwahlZumErweiternFragtNichtNachErsetzen();
    void einzeiligeEingabe();
    void feldDialogNimmtGetippteZahlen();
    void instrumentZahlNichtUeberSkalenenden_data();
    void instrumentZahlNichtUeberSkalenenden();
    void skalenTickerBeschriftetCodesInDerSkala_data();
    void skalenTickerBeschriftetCodesInDerSkala();
};

void TestUiLayer::hilfemodusZeigtTextUndHandeltNicht() {
    // The scripted dialogs record each dialog that is shown; count("help") and shown.back().text
    // are read below.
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

    // Switching the mode on sets gHilfeAktiv and shows one help dialog announcing the mode.
    ui::setDirekthilfe(true);
    QVERIFY(gHilfeAktiv);
    QCOMPARE(dlg.count("help"), 1); // the announcement
    QCOMPARE(dlg.shown.back().text, std::string("Direkthilfe-Modus eingeschaltet!\nZum Beenden auf '?'-Icon klicken."));

    // In help mode a click on a widget with help text shows that text and does not click the
    // button.
    QTest::mouseClick(mitText, Qt::LeftButton);
    QCOMPARE(dlg.count("help"), 2);
    QCOMPARE(dlg.shown.back().text, std::string("Hilfe zu a"));
    // A widget without help text shows nothing, and a Space key press is swallowed as well: the
    // help count stays 2 and klicks stays 0.
    QTest::mouseClick(ohneText, Qt::LeftButton);
    QTest::keyClick(mitText, Qt::Key_Space);
    QCOMPARE(dlg.count("help"), 2);
    QCOMPARE(klicks, 0);

    // The toggle itself still works and ends the mode.
    QTest::mouseClick(w.hilfeSchalter(), Qt::LeftButton);
    // The window's own toggle is not blocked by the mode, so it can end it.
    QVERIFY(!gHilfeAktiv);
    // With the mode off the same click reaches the button: klicks becomes 1.
    QTest::mouseClick(mitText, Qt::LeftButton);
    QCOMPARE(klicks, 1);
}

void TestUiLayer::hilfemodusMenuepunkteUndSchalter() {
    testsupport::ScriptedDialogs dlg;
    std::vector<ui::Fenster> gewaehlt;
    int beendet = 0;
    // Both callbacks are global; they are reset to empty functions at the end so that later tests
    // never call into this slot's locals.
    ui::setFensterwahl([&](ui::Fenster f) { gewaehlt.push_back(f); });
    // The comma expression counts the call and then returns 0.
    ui::setProgrammende([&] { return ++beendet, 0; });
    ui::ChildWindow a("A", "A"), b("B", "B");

    // Every window's toggle shows the one mode.
    a.hilfeSchalter()->click();
    // One click on a's toggle switches the global mode, and b's toggle shows it as checked.
    QVERIFY(gHilfeAktiv);
    QVERIFY(b.hilfeSchalter()->isChecked());

    // "Fenster" items and "Beenden" do nothing in help mode.
    for (QAction *act : a.fensterMenu()->actions())
        act->trigger();
    // None of the triggers reaches the callbacks while help mode is on.
    a.beendenAction()->trigger();
    QVERIFY(gewaehlt.empty());
    QCOMPARE(beendet, 0);

    b.hilfeSchalter()->click();
    QVERIFY(!gHilfeAktiv);
    QVERIFY(!a.hilfeSchalter()->isChecked());
    const QList<QAction *> items = a.fensterMenu()->actions();
    // The Fenster menu holds six items; item 2 chooses Konfig and item 0 chooses Haupt, recorded
    // in the order they were triggered.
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
    // The announcement is dropped so that the help count below starts at zero.
    dlg.shown.clear();

    // The menu is opened at the screen origin and the item's centre is clicked, as a mouse user
    // would do it.
    auto klick = [](QMenu *menu, QAction *a) {
        menu->popup(QPoint(0, 0));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    };
    klick(hilfe, pins);
    // The shortcut is sent straight to the action; in help mode it must not trigger the action
    // either.
    QShortcutEvent taste(QKeySequence("Ctrl+P"), 0);
    QApplication::sendEvent(pins, &taste);
    QCOMPARE(ausgeloest, 0);
    QCOMPARE(dlg.count("help"), 1);
    QCOMPARE(dlg.shown.back().text, std::string("Hilfe zur Pinbelegung"));
    // The help click also closes the menu.
    QVERIFY(!hilfe->isVisible());
    // In help mode, Fenster item 1 neither chooses a window nor shows help, because the count
    // stays 1.
    klick(w.fensterMenu(), w.fensterMenu()->actions().at(1));
    QVERIFY(gewaehlt.empty());
    QCOMPARE(dlg.count("help"), 1);

    ui::setDirekthilfe(false);
    // With the mode off, the click and the shortcut each trigger once, and Fenster item 1 chooses
    // Com.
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
    // The third argument becomes the bar's object name; the buttons share the menu's QAction
    // objects, so checked and enabled state pass both ways.
    QToolBar *bar = ui::makeToolBar(&w, {raster, nullptr, loeschen}, "WERKZEUGE");
    QCOMPARE(bar->objectName(), QString("WERKZEUGE"));
    auto *knopfRaster = qobject_cast<QToolButton *>(bar->widgetForAction(raster));
    auto *knopfLoeschen = qobject_cast<QToolButton *>(bar->widgetForAction(loeschen));
    QVERIFY(knopfRaster && knopfLoeschen);
    // The tooltip falls back to the action's text.
    QCOMPARE(knopfLoeschen->toolTip(), QString::fromUtf8("Löschen"));

    raster->setChecked(true); // checked in the menu shows on the button ...
    QVERIFY(knopfRaster->isChecked());
    knopfRaster->click(); // ... and the other way round
    QVERIFY(!raster->isChecked());
    loeschen->setEnabled(false);
    QVERIFY(!knopfLoeschen->isEnabled());
    loeschen->setEnabled(true);
    // The re-enabled button triggers the menu's action once.
    knopfLoeschen->click();
    QCOMPARE(geloescht, 1);
}

void TestUiLayer::hilfetextOeffnetSichZurMitte_data() {
    QTest::addColumn<QPoint>("maus");
    QTest::addColumn<QPoint>("ecke");
    // Main window 800 x 600, text 200 x 100.
    QTest::newRow("oben links") << QPoint(100, 50) << QPoint(100, 50);
    // The mouse is right of the centre (x 700 > 400), so the text opens to the left: corner x =
    // 700 - 200 = 500, while y = 50, above the centre, stays.
    QTest::newRow("oben rechts") << QPoint(700, 50) << QPoint(500, 50);
    // The mouse is below the centre (y 500 > 300), so the text opens upward: corner y = 500 - 100
    // = 400.
    QTest::newRow("unten links") << QPoint(100, 500) << QPoint(100, 400);
    QTest::newRow("unten rechts") << QPoint(700, 500) << QPoint(500, 400);
    // Exactly at the centre the corner is the mouse point, so the centre counts as the upper-left
    // case.
    QTest::newRow("genau Mitte") << QPoint(400, 300) << QPoint(400, 300);
}

void TestUiLayer::hilfetextOeffnetSichZurMitte() {
    QFETCH(QPoint, maus);
    QFETCH(QPoint, ecke);
    // Takes the mouse point, the window size and the text size, and returns the text's top-left
    // corner.
    QCOMPARE(ui::hilfetextPosition(maus, QSize(800, 600), QSize(200, 100)), ecke);
}

void TestUiLayer::hilfePopupSchliesstBeimNaechstenKlick() {
    QWidget w;
    auto *b = new QPushButton("x", &w);
    int klicks = 0;
    connect(b, &QPushButton::clicked, [&] { ++klicks; });
    w.show();
    // The popup is opened with no widget of its own as parent.
    ui::zeigeHilfePopup("Text");
    QVERIFY(ui::hilfePopupSichtbar());
    // The first click only closes the popup and is eaten, so klicks stays 0.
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
    // One decimal place is shown, so 1/3 appears as "0.3".
    QCOMPARE(f.text(), QString("0.3"));
    // With nothing typed, the exact double is kept rather than "0.3" being parsed back.
    f.uebernehmen(); // nothing typed: the exact value stays
    QVERIFY(f.value() == drittel);

    QSignalSpy spy(&f, &ui::Zahlenfeld::valueCommitted);
    // Cases: "12" is clamped to 10, "-3" to 0, a comma is read as the decimal point, "abc" keeps
    // the previous 2.5, and surrounding spaces are ignored.
    struct Fall {
        const char *eingabe;
        double wert;
    } faelle[] = {{"12", 10.0}, {"-3", 0.0}, {"2,5", 2.5}, {"abc", 2.5}, {" 7.25 ", 7.25}};
    for (const Fall &c : faelle) {
        f.setText(c.eingabe);
        // Marking the field modified stands in for typing, so that uebernehmen parses the text.
        f.setModified(true);
        f.uebernehmen();
        QCOMPARE(f.value(), c.wert);
    }
    // Four commits: "12", "-3", "2,5" and " 7.25 ".
    QCOMPARE(spy.count(), 4); // the text that is no number commits nothing
    // The value stays 7.25 while the one-decimal display rounds it to "7.3".
    QCOMPARE(f.text(), QString("7.3"));
}

void TestUiLayer::fehleranzeigeFolgtComFehlerSetzen() {
    // The expected text comes from QEL_Fehlermeldung itself, not from a fixed string.
    QEL_Fehlersprache(1);
    ui::FehlerAnzeige a, b;
    // One call updates both displays; the number field shows the code without its sign, so -122231
    // appears as "122231".
    ComFehlerSetzen(-122231);
    for (ui::FehlerAnzeige *w : {&a, &b}) {
        QVERIFY(w->findChild<ui::Led *>("FEHLERLED")->isOn());
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERSTRING")->text(),
                 QString::fromUtf8(QEL_Fehlermeldung(-122231)));
        QCOMPARE(w->findChild<QLineEdit *>("FEHLERNR")->text(), QString("122231"));
    }
    // Code 0 clears the display: the LED goes off, the text is empty and the number reads "0".
    ComFehlerSetzen(0);
    QVERIFY(!a.findChild<ui::Led *>("FEHLERLED")->isOn());
    QCOMPARE(a.findChild<QLineEdit *>("FEHLERSTRING")->text(), QString());
    QCOMPARE(a.findChild<QLineEdit *>("FEHLERNR")->text(), QString("0"));
}

void TestUiLayer::statuskopienAlleGleich() {
    ui::StatusKopie a;
    // LED i shows bit i: status 0b0101 sets bits 0 and 2, and errors 0b10010 set bits 1 and 4,
    // matching the arrays below.
    ui::statusKopienSetzen(0b0101, 0b10010);
    ui::statusKopienDimmen(false);
    ui::verbindungsbildSetzen(3);
    // The second argument is appended to each child's object name, as in LED_STATUS0K.
    ui::StatusKopie b(nullptr, "K"); // a copy made later shows the same
    for (ui::StatusKopie *k : {&a, &b}) {
        // The first copy's names carry no suffix.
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
    // The action is global: a click on b's picture calls it.
    ui::setVerbindungsbildAktion([&] { ++klicks; });
    QTest::mouseClick(b.bild(), Qt::LeftButton);
    QCOMPARE(klicks, 1);
    // Dimming disables the LEDs of every copy, including a's.
    ui::statusKopienDimmen(true);
    QVERIFY(!a.fehlerLed(4)->isEnabled());
    // The global action and the port are reset so that later tests do not inherit them.
    ui::setVerbindungsbildAktion({});
    ui::verbindungsbildSetzen(-1);
}

void TestUiLayer::stripChartScrolltUndBehaeltSpuren() {
    ui::StripChart c;
    c.setPointsPerScreen(10);
    // Trace 0 gets the value i, so the last point's value equals its index, 24.
    for (int i = 0; i < 25; ++i)
        c.plotPoints({1.0 * i, 2.0, 3.0, 4.0});
    QCOMPARE(c.pointCount(), 25L);
    // The newest point sits at the right edge, one screen of points visible.
    QCOMPARE(c.xAxis->range().upper, 24.0);
    // Ten points per screen: the keys 15..24 inclusive.
    QCOMPARE(c.xAxis->range().lower, 15.0);
    QCOMPARE(c.graph(0)->data()->at(c.graph(0)->data()->size() - 1)->value, 24.0);
    // Hiding trace 2 leaves trace 3 visible.
    c.setTraceVisible(2, false);
    QVERIFY(!c.traceVisible(2));
    QVERIFY(c.traceVisible(3));
    c.setYMax(10);
    QCOMPARE(c.yMax(), 10.0);
}

void TestUiLayer::frageEnterUndEscapeKnoepfe() {
    ui::QtDialogs dlg;
    auto antworte = [](Qt::Key key) {
        // A zero-delay shot runs once question() has entered the message box's modal loop.
        QTimer::singleShot(0, [key] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, key);
        });
    };
    const std::vector<std::string> knoepfe = {"Ja", "Nein", "Abbrechen"};
    antworte(Qt::Key_Return);
    // The last two numbers give the buttons, counted from 1, that Enter and Escape choose: Return
    // gives 1 and Escape gives 3.
    QCOMPARE(dlg.question("Warnung", "?", knoepfe, 1, 3), 1);
    antworte(Qt::Key_Escape);
    QCOMPARE(dlg.question("Warnung", "?", knoepfe, 1, 3), 3);
    antworte(Qt::Key_Return);
    // With two buttons and 2, 2, Enter chooses "Nein".
    QCOMPARE(dlg.question("Werte", "?", {"Ja", "Nein"}, 2, 2), 2);
}

// The colour in the middle of a small LED copy as it is painted.
static QColor mitte(ui::Led *led) {
    // grab() renders the LED as it is painted, and the middle pixel is read.
    const QImage bild = led->grab().toImage();
    return bild.pixelColor(bild.width() / 2, bild.height() / 2);
}

// The sum of the absolute RGB differences ranges from 0 to 765; alpha is ignored.
static int abstand(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// "Poll off" (dimmed), "bit clear" and "bit set" must be told apart on the
// small copies at a glance, for the status and the error row.
void TestUiLayer::statuskopieGedimmtUndAusSindVerschieden() {
    ui::StatusKopie k;
    // The widget is shown at twice its size hint before its LEDs are grabbed.
    k.resize(k.sizeHint() * 2);
    k.show();
    for (ui::Led *led : {k.statusLed(1), k.fehlerLed(2)}) {
        // Each LED is read in three states, in this order: dimmed with its bit clear, polled with
        // its bit clear, and with its bit set.
        ui::statusKopienSetzen(0, 0);
        ui::statusKopienDimmen(true);
        const QColor gedimmt = mitte(led);
        ui::statusKopienDimmen(false);
        const QColor aus = mitte(led);
        // 0b11111 sets all five bits, which covers status LED 1 and error LED 2.
        ui::statusKopienSetzen(0b11111, 0b11111);
        const QColor an = mitte(led);
        // Off while polled keeps the LED's own hue; dimmed is a grey.
        QVERIFY2(aus.hsvSaturation() > 150 && gedimmt.hsvSaturation() < 20,
                 qPrintable(gedimmt.name() + " " + aus.name()));
        // Each pair must differ by more than 150 of the possible 765.
        QVERIFY2(abstand(gedimmt, aus) > 150, qPrintable(gedimmt.name() + " " + aus.name()));
        QVERIFY2(abstand(aus, an) > 150, qPrintable(aus.name() + " " + an.name()));
        QVERIFY2(abstand(gedimmt, an) > 150, qPrintable(gedimmt.name() + " " + an.name()));
    }
    // The copies are left dimmed with no bits set.
    ui::statusKopienSetzen(0, 0);
    ui::statusKopienDimmen(true);
}

// The measurement log extends an existing file: choosing one must not ask
// whether to replace it, and the button says OK. Saving still asks.
void TestUiLayer::dateiwahlZumErweiternFragtNichtNachErsetzen() {
    QTemporaryDir dir;
    const QString vorhanden = dir.filePath("mess.txt");
    QFile f(vorhanden);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // An empty file that exists, so a dialog that confirmed overwrites would ask about it.
    f.close();
    ui::QtDialogs dlg;
    bool fragtNicht = false, okKnopf = false, speichernFragt = false;
    // The options and the button text are read from the open dialog before it is answered.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        fragtNicht = d->testOption(QFileDialog::DontConfirmOverwrite);
        okKnopf = d->labelText(QFileDialog::Accept) == "OK";
        if (!fragtNicht) {
            d->reject(); // accepting would wait at the replace question
            return;
        }
        d->selectFile(vorhanden);
        // accept is called through the meta-object by its slot name.
        QMetaObject::invokeMethod(d, "accept");
    });
    // selectFile is called through the ui::Dialogs base reference.
    ui::Dialogs &dialoge = dlg;
    const auto pfad = dialoge.selectFile("Datei zum Speichern/Erweitern", "*.txt", ui::FileMode::Append);
    QVERIFY(fragtNicht);
    QVERIFY(okKnopf);
    QVERIFY(pfad.has_value());
    // The path returned is the existing file itself.
    QCOMPARE(QString::fromStdString(*pfad), vorhanden);

    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // Save mode must keep the overwrite question; the dialog is then cancelled, so no path
            // comes back.
            speichernFragt = !d->testOption(QFileDialog::DontConfirmOverwrite);
            d->reject();
        }
    });
    QVERIFY(!dialoge.selectFile("Konfiguration speichern", "*.vxo", ui::FileMode::Save).has_value());
    QVERIFY(speichernFragt);
}

// A device path is one line: Enter accepts it, and input beyond the length
// is cut.
void TestUiLayer::einzeiligeEingabe() {
    ui::QtDialogs dlg;
    bool einzeilig = false;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        // One line edit and no QPlainTextEdit means a single-line editor.
        auto *feld = box ? box->findChild<QLineEdit *>() : nullptr;
        einzeilig = feld && !box->findChild<QPlainTextEdit *>();
        // Without a field the box is closed, so editLine returns and the checks below fail instead
        // of waiting.
        if (!feld) {
            if (box)
                box->close();
            return;
        }
        // Selecting all makes the typed text replace "/dev/ttyS0".
        feld->selectAll();
        QTest::keyClicks(feld, "/dev/ttyUSB0-und-noch-viel-mehr");
        QTest::keyClick(feld, Qt::Key_Return);
    });
    std::string text = "/dev/ttyS0";
    // The limit is 12: "/dev/ttyUSB0" has 12 characters, so the rest of the typed text is cut off.
    QVERIFY(dlg.editLine("Gerätepfad für COM1", text, 12));
    QVERIFY(einzeilig);
    QCOMPARE(QString::fromStdString(text), QString("/dev/ttyUSB0"));
}

// The point and segment dialogs' fields: typed text -> value, whole numbers
// in the time fields, clamped into each field's range, "," or "."; Enter in
// the last field both takes it and accepts the dialog.
void TestUiLayer::feldDialogNimmtGetippteZahlen() {
    ui::QtDialogs dlg;
    // Each field is given a label, a start value, a minimum, a maximum and a number of decimals.
    std::vector<ui::Field> felder = {{"h", 0, 0, 99999, 0},     {"min", 0, 0, 59, 0},
                                     {"s", 0, 0, 59, 0},        {"ms", 0, 0, 999.99, 2},
                                     {"Y [V]", 1.0, -1e300, 1e300, 3}};
    // Traced against the ranges: "1,6" with no decimals gives 2, "75" clamps to 59, "-3" to 0,
    // "1000" to 999.99, and "2,5" stays 2.5.
    const char *texte[] = {"1,6", "75", "-3", "1000", "2,5"};
    int gefunden = 0;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        const auto zahlen = box ? box->findChildren<ui::Zahlenfeld *>() : QList<ui::Zahlenfeld *>();
        gefunden = static_cast<int>(zahlen.size());
        // Unless exactly five number fields are found, the box is closed so editFields returns;
        // gefunden records how many were found.
        if (zahlen.size() != 5) {
            if (box)
                box->close();
            return;
        }
        for (int i = 0; i < 5; ++i) {
            zahlen[i]->setFocus();
            // Ctrl+A selects the field's text, so the typing replaces it.
            QTest::keyClick(zahlen[i], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(zahlen[i], texte[i]);
            // Tab leaves each of the first four fields.
            if (i < 4)
                QTest::keyClick(zahlen[i], Qt::Key_Tab);
        }
        QTest::keyClick(zahlen[4], Qt::Key_Return);
    });
    QVERIFY(dlg.editFields("Punkt 3", felder, std::nullopt));
    QCOMPARE(gefunden, 5);
    // The values expected from the traced inputs above.
    const double soll[] = {2.0, 59.0, 0.0, 999.99, 2.5};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(felder[i].value, soll[i]);
}

void TestUiLayer::instrumentZahlNichtUeberSkalenenden_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stellen");
    // As in the direct I/O window, and narrow or flat ones.
    QTest::newRow("0..10") << QSize(160, 150) << 0.0 << 10.0 << 2.5 << 3;
    QTest::newRow("-1000..1000 negativ") << QSize(160, 150) << -1000.0 << 1000.0 << -999.9 << 1;
    QTest::newRow("schmal") << QSize(100, 160) << -10.0 << 10.0 << -10.0 << 3;
    QTest::newRow("flach") << QSize(260, 90) << 0.0 << 100000.0 << 55555.0 << 0;
    QTest::newRow("winzig") << QSize(80, 80) << -1000.0 << 1000.0 << -1000.0 << 3;
}

// The number box never covers the scale's end labels, at any size.
void TestUiLayer::instrumentZahlNichtUeberSkalenenden() {
    QFETCH(QSize, groesse);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, wert);
    QFETCH(int, stellen);
    ui::Meter m;
    m.setRange(min, max);
    m.setDecimals(stellen);
    m.setValue(wert);
    m.resize(groesse);
    // Returns the computed layout: the number box zahl, the end labels links and rechts, and the
    // scale's centre mitte and its radius.
    const ui::Meter::Anordnung a = m.anordnung();
    QVERIFY2(!a.zahl.intersects(a.links) && !a.zahl.intersects(a.rechts), qPrintable(QString("%1 %2 %3")
                                                                                        .arg(a.links.right())
                                                                                        .arg(a.zahl.left())
                                                                                        .arg(a.zahl.right())));
    // Edges may touch, but the order stays left label, number, right label.
    QVERIFY(a.links.right() <= a.zahl.left() && a.rechts.left() >= a.zahl.right());
    QVERIFY(QRectF(m.rect()).contains(a.zahl));
    // The scale's lowest point (its ends) stays above the number row.
    QVERIFY(a.mitte.y() + 0.5 * a.radius <= a.zahl.top());
    // The label widths are checked only when the widget is at least as wide as its size hint.
    if (groesse.width() >= m.sizeHint().width()) {
        // Room enough: both labels whole and inside the widget.
        QFont klein = m.font();
        // The labels are measured in a font 0.8 times the widget's size, no smaller than 5 points,
        // with the numbers formatted to 4 significant digits.
        klein.setPointSizeF(std::max(5.0, klein.pointSizeF() * 0.8));
        const QFontMetrics fm(klein);
        QVERIFY(a.links.left() >= 0 && a.rechts.right() <= m.width());
        QVERIFY(a.links.width() >= fm.horizontalAdvance(QString::number(min, 'g', 4)));
        QVERIFY(a.rechts.width() >= fm.horizontalAdvance(QString::number(max, 'g', 4)));
    }
}

void TestUiLayer::skalenTickerBeschriftetCodesInDerSkala_data() {
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("offset");
    // A label text and the code its tick must stand at (-1: not expected).
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("code");
    // Gain 10/4095 with offset 0: code 4095 means 10, so the label "10" must sit at tick 4095.
    QTest::newRow("0..10 V") << 10.0 / 4095 << 0.0 << "10" << 4095.0;
    // Negative gain: code 0 means 100.
    QTest::newRow("abwaerts 100..0") << -100.0 / 4095 << 100.0 << "100" << 0.0;
    // Code 2047.5 gives -2.5 + 5/4095 * 2047.5 = 0.
    QTest::newRow("-2.5..2.5") << 5.0 / 4095 << -2.5 << "0" << 2047.5;
    // Gain 0 means no scale: the labels are the plain codes, and code -1 skips the lookup below.
    QTest::newRow("ohne Skala") << 0.0 << 0.0 << "" << -1.0;
}

void TestUiLayer::skalenTickerBeschriftetCodesInDerSkala() {
    QFETCH(double, gain);
    QFETCH(double, offset);
    QFETCH(QString, text);
    QFETCH(double, code);
    ui::SkalenTicker ticker;
    ticker.setSkala(gain, offset);
    QVector<double> ticks, sub;
    QVector<QString> labels;
    // Ticks are generated over the code range 0..4095, with sub-ticks and labels returned through
    // the pointers.
    ticker.generate(QCPRange(0, 4095), QLocale::c(), 'g', 6, ticks, &sub, &labels);
    QVERIFY(ticks.size() >= 3);
    QCOMPARE(labels.size(), ticks.size());
    QVERIFY(std::is_sorted(ticks.begin(), ticks.end()));
    QVERIFY(std::is_sorted(sub.begin(), sub.end()));
    // Every label says what its code means on the scale (plain codes
    // without one).
    const double g = gain == 0.0 ? 1.0 : gain;
    // A gain of 0 is treated as 1 with offset 0, so each label must equal its code.
    for (int i = 0; i < ticks.size(); ++i) {
        bool ok = false;
        const double wert = QLocale::c().toDouble(labels[i], &ok);
        QVERIFY2(ok, qPrintable(labels[i]));
        // The tolerance is relative, 1e-9 of the value, and never less than 1e-9 in absolute
        // terms.
        QVERIFY2(std::fabs(offset + g * ticks[i] - wert) < 1e-9 * std::max(1.0, std::fabs(wert)), qPrintable(labels[i]));
    }
    if (code >= 0) {
        const int i = labels.indexOf(text);
        QVERIFY2(i >= 0, qPrintable(text));
        // The tick carrying the label must lie within 1e-6 of the code it should mark.
        QVERIFY(std::fabs(ticks[i] - code) < 1e-6);
    }
}

// QTEST_MAIN creates the application and runs each private slot, calling init and cleanup around
// each one.
QTEST_MAIN(TestUiLayer)
#include "test_ui_layer.moc"
