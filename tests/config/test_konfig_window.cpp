// The configuration window: every value survives window and file round
// trips bit for bit, typed values count only once the window is left, the
// defaults question, ".vxo" through the menu, help mode, settings section.

#include "base/ini_file.h"
#include "base/services.h"
#include "config/konfig.h"
#include "config/konfig_window.h"
#include "eingabe.h"
#include "scripted_dialogs.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/number_field.h"
#include "ui/qt_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using config::Konfig;

namespace {

// Builds a record whose values mostly need more digits than the fields show (10/3, -1/7, 1/3, 6 +
// 1e-13), so the round-trip checks only pass if the window keeps exact values behind its rounded
// text.
Konfig ungewoehnlich() {
    Konfig k = config::KonfigStandard();
    k.voutmax = 4.095;
    k.vinmax = 5.0;
    for (int i = 0; i < 4; ++i) {
        // outmin and outskalamax depend on i, so values swapped between channels would make the
        // records differ.
        k.outmin[i] = 0.1 * i;
        k.outmax[i] = 10.0 / 3.0;
        k.outskalamin[i] = -1.0 / 7.0;
        k.outskalamax[i] = 60.0 + i;
        k.inmin[i] = 1.0 / 3.0;
        k.inmax[i] = 6.0 + 1e-13;
        k.inskalamin[i] = -20.0;
        k.inskalamax[i] = 1000.0;
    }
    config::EinheitSetzen(k.outeinheit[0], "mBar");
    // The literal is split in two because a hex escape keeps taking hex digits: written as one
    // literal, the 'A' would become part of the escape.
    config::EinheitSetzen(k.ineinheit[1], "\xB5" "A"); // "µA" in Windows-1252
    // Eight characters, the most a unit field takes, as the "Liter/St" check in
    // eingabenGeltenErstBeimVerlassen shows.
    config::EinheitSetzen(k.ineinheit[3], "12345678");
    return k;
}

} // namespace

class TestKonfigWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fensterRundreiseIstBitgenau();
    void eingabenGeltenErstBeimVerlassen();
    void standardwerteNurNachJa();
    void vxoSpeichernUndLadenUeberDasMenue();
    void vxoDateiBehaeltIhreEndung();
    void hilfemodusZeigtTexteUndHandeltNicht();
    void iniAbschnittOhneEinheitenUndMitFremdemBereich();
    void getippteZahlen_data();
    void getippteZahlen();
    void radAendertBereichNurMitFokus();

private:
    // Looks up a child of the window by object name; findChild gives nullptr when no child of that
    // type has the name.
    template <class T> T *feld(const char *name) { return w_->findChild<T *>(name); }
    // Holds the queued answers for dialogs and records each dialog shown, in order.
    std::unique_ptr<testsupport::ScriptedDialogs> dlg_;
    std::unique_ptr<config::KonfigFenster> w_;
};

void TestKonfigWindow::init() {
    dlg_ = std::make_unique<testsupport::ScriptedDialogs>();
    // gKonfig is reset before the window is built, so no test starts from values another test left
    // behind.
    gKonfig = config::KonfigStandard();
    w_ = std::make_unique<config::KonfigFenster>();
    w_->show();
}

// The window is destroyed before the dialogs it may call, and the scaling and window-choice hooks
// are emptied because their lambdas capture locals of a test that has already returned.
void TestKonfigWindow::cleanup() {
    ui::setDirekthilfe(false);
    w_.reset();
    dlg_.reset();
    config::setSkalierungsaufrufe({});
    ui::setFensterwahl({});
}

void TestKonfigWindow::fensterRundreiseIstBitgenau() {
    const Konfig k = ungewoehnlich();
    config::KonfigurationSetzen(k); // into gKonfig and the window
    QCOMPARE(feld<QLineEdit>("EINHEITIN2")->text(), QString::fromUtf8("µA"));
    QCOMPARE(feld<QLineEdit>("SPANNUNG_INMIN1")->text(), QString("0.3"));
    QCOMPARE(feld<QLineEdit>("SKALAOUTMIN1")->text(), QString("-0.143"));
    QCOMPARE(feld<QComboBox>("AUSGANGSBEREICH")->currentText(), QString("0 - 4.095 V"));
    // Only the window now holds k, so reading the panel back must rebuild every value from the
    // fields alone.
    gKonfig = config::KonfigStandard();
    QCOMPARE(config::KonfigpanelLesen(), 0);
    // A result of 1 means equal; this fails if any value came back as its displayed form, for
    // example 0.3 for 1/3.
    QCOMPARE(config::KonfigurationenVergleichen(gKonfig, k), 1);
}

void TestKonfigWindow::eingabenGeltenErstBeimVerlassen() {
    std::vector<std::string> aufrufe;
    // Each conversion hook logs its name, so the check below also fixes the order they run in.
    config::setSkalierungsaufrufe({[&] { aufrufe.push_back("kurven"); }, [&] { aufrufe.push_back("kennlinie"); },
                                   [&] { aufrufe.push_back("direkt"); }});
    std::vector<ui::Fenster> gezeigt;
    ui::setFensterwahl([&](ui::Fenster f) { gezeigt.push_back(f); });

    auto *outmax = feld<ui::Zahlenfeld>("SPANNUNG_OUTMAX2");
    outmax->setFocus();
    outmax->selectAll();
    // selectAll first, so the "5" replaces the old 10 instead of being added to it.
    QTest::keyClicks(outmax, "5");
    auto *einheit = feld<QLineEdit>("EINHEITOUT2");
    einheit->setText(QString::fromUtf8("Liter/Stunde")); // more than 8 characters are refused by the field
    // Typed but not yet taken over: no conversion sees it.
    QCOMPARE(gKonfig.outmax[1], 10.0);

    // Index 3 of the window menu; leaving through the menu is what takes the typed values over.
    w_->fensterMenu()->actions().at(3)->trigger(); // "Direkte Ein-/Ausgabe"
    QCOMPARE(gezeigt, std::vector<ui::Fenster>{ui::Fenster::Direkt});
    QCOMPARE(gKonfig.outmax[1], 5.0);
    // "Liter/Stunde" was cut to its first eight characters.
    QCOMPARE(config::EinheitText(gKonfig.outeinheit[1]), std::string("Liter/St"));
    QCOMPARE(aufrufe, (std::vector<std::string>{"kurven", "kennlinie", "direkt"}));

    // The back button does the same.
    auto *outmin = feld<ui::Zahlenfeld>("SPANNUNG_OUTMIN1");
    outmin->setFocus();
    outmin->selectAll();
    QTest::keyClicks(outmin, "12"); // the output voltage fields accept 0 to 10
    aufrufe.clear();
    QTest::mouseClick(feld<QPushButton>("HAUPTFENSTER"), Qt::LeftButton);
    QCOMPARE(gezeigt.back(), ui::Fenster::Haupt);
    // The typed 12 ended up as the field's upper limit of 10.
    QCOMPARE(gKonfig.outmin[0], 10.0);
    QCOMPARE(aufrufe.size(), std::size_t(3));
}

void TestKonfigWindow::standardwerteNurNachJa() {
    config::KonfigurationSetzen(ungewoehnlich());
    // Answers are used in order: the first click gets "Nein", the second "Ja".
    dlg_->questionAnswers = {2, 1}; // "Nein", then "Ja"
    QTest::mouseClick(feld<QPushButton>("STANDARDWERTE"), Qt::LeftButton);
    QCOMPARE(dlg_->shown.back().kind, std::string("question"));
    QCOMPARE(dlg_->shown.back().title, std::string("Werte zurücksetzen"));
    QCOMPARE(dlg_->shown.back().text,
             std::string("Wollen Sie alle Werte löschen und\nauf Standardwerte zurücksetzen?"));
    // After "Nein" the unusual values are still on screen.
    QCOMPARE(feld<QLineEdit>("EINHEITOUT1")->text(), QString("mBar"));

    QTest::mouseClick(feld<QPushButton>("STANDARDWERTE"), Qt::LeftButton);
    QCOMPARE(feld<QLineEdit>("EINHEITOUT1")->text(), QString("V"));
    QCOMPARE(feld<QComboBox>("EINGANGSBEREICH")->currentText(), QString("0 - 10 V"));
    config::KonfigpanelLesen();
    QCOMPARE(config::KonfigurationenVergleichen(gKonfig, config::KonfigStandard()), 1);
}

void TestKonfigWindow::vxoSpeichernUndLadenUeberDasMenue() {
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("test.vxo").toStdString();
    const Konfig k = ungewoehnlich();
    config::KonfigurationSetzen(k);

    dlg_->fileAnswers = {pfad};
    w_->speichernAction()->trigger();
    QCOMPARE(dlg_->shown.back().title, std::string("Konfiguration speichern"));
    // The saved file is 392 bytes; the short file below has 391, one byte fewer.
    QCOMPARE(QFile(QString::fromStdString(pfad)).size(), qint64(392));

    config::KonfigurationSetzen(config::KonfigStandard());
    // nullopt stands for a cancelled chooser; the first load must leave the standard values in
    // place.
    dlg_->fileAnswers = {std::nullopt, pfad}; // cancel changes nothing
    w_->ladenAction()->trigger();
    QCOMPARE(feld<QLineEdit>("EINHEITOUT1")->text(), QString("V"));
    w_->ladenAction()->trigger();
    QCOMPARE(dlg_->shown.back().title, std::string("Konfiguration laden"));
    QCOMPARE(feld<QLineEdit>("EINHEITOUT1")->text(), QString("mBar"));
    QCOMPARE(config::KonfigurationenVergleichen(gKonfig, k), 1);

    // A short file is refused with its code; window and record stay.
    QFile kurz(dir.filePath("kurz.vxo"));
    QVERIFY(kurz.open(QIODevice::WriteOnly));
    kurz.write(QByteArray(391, '\0'));
    kurz.close();
    dlg_->fileAnswers = {kurz.fileName().toStdString()};
    w_->ladenAction()->trigger();
    QCOMPARE(dlg_->shown.back().kind, std::string("message"));
    // The title carries the error code of the refused load.
    QCOMPARE(dlg_->shown.back().title, std::string("Fehler #304264"));
    QCOMPARE(feld<QLineEdit>("EINHEITOUT1")->text(), QString("mBar"));
    QCOMPARE(config::KonfigurationenVergleichen(gKonfig, k), 1);
}

// Types a file name into the next file chooser and presses Enter.
static void dateinameEintippen(QTimer &warten, const QString &ordner, const QString &name) {
    // trigger() blocks in the modal chooser's own event loop, so a 10 ms timer polls from inside
    // it until a file dialog is the active modal widget.
    QObject::connect(&warten, &QTimer::timeout, &warten, [&warten, ordner, name] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Stopped at once so the name is typed only once; every call uses its own timer, because a
        // second connection on the same timer would also run the earlier lambda.
        warten.stop();
        dlg->setDirectory(ordner);
        auto *zeile = dlg->findChild<QLineEdit *>("fileNameEdit");
        // On failure QVERIFY only returns from the lambda, not from the test.
        QVERIFY(zeile);
        zeile->clear();
        QTest::keyClicks(zeile, name);
        // Return accepts the chooser, which lets trigger() return.
        QTest::keyClick(zeile, Qt::Key_Return);
    });
    warten.start(10);
}

void TestKonfigWindow::vxoDateiBehaeltIhreEndung() {
    // "abc.txt" typed into the save dialog becomes "abc.txt.vxo": the load
    // dialog lists only ".vxo" files and would hide anything else.
    QTemporaryDir dir;
    ui::QtDialogs echt;
    // Real Qt dialogs replace the scripted ones until the last line of the test.
    ui::setDialogs(&echt);
    const Konfig k = ungewoehnlich();
    config::KonfigurationSetzen(k);
    QTimer warten;
    dateinameEintippen(warten, dir.path(), "abc.txt");
    w_->speichernAction()->trigger();
    QVERIFY(QFile::exists(dir.filePath("abc.txt.vxo")));
    // The typed extension is kept and ".vxo" is added after it.
    QVERIFY(!QFile::exists(dir.filePath("abc.txt")));

    // A name typed without an extension gets it too; one with it keeps it.
    QTimer warten2;
    dateinameEintippen(warten2, dir.path(), "ohne");
    w_->speichernAction()->trigger();
    QVERIFY(QFile::exists(dir.filePath("ohne.vxo")));

    config::KonfigurationSetzen(config::KonfigStandard());
    QTimer warten3;
    // The load chooser is given the full name the save produced.
    dateinameEintippen(warten3, dir.path(), "abc.txt.vxo");
    w_->ladenAction()->trigger();
    QCOMPARE(config::KonfigurationenVergleichen(gKonfig, k), 1);
    ui::setDialogs(dlg_.get());
}

void TestKonfigWindow::hilfemodusZeigtTexteUndHandeltNicht() {
    w_->hilfeSchalter()->click();
    QVERIFY(gHilfeAktiv);
    // Cleared so the counts below cover only the clicks in this test.
    dlg_->shown.clear();
    struct Fall {
        const char *control;
        const char *anfang;
    } faelle[] = {
        {"SPANNUNG_OUTMIN1", "Die Spannungen der Ausgänge der VRX-2"},
        {"SKALAOUTMAX4", "Die Spannungen der Ausgänge der VRX-2"},
        {"SPANNUNG_INMAX3", "Die Spannungen der Eingänge der VRX-2"},
        {"EINHEITOUT2", "Die Bezeichnung der Einheit für die Ausgangsgröße."},
        {"EINHEITIN4", "Die Bezeichnung der Einheit für die Eingangsgröße."},
        {"EINGANGSBEREICH", "Die VRX-2 Box ist mit 0-10V oder 0-4V Eingängen"},
        {"AUSGANGSBEREICH", "Die VRX-2 Box ist mit 0-10V oder 0-4V Ausgängen"},
        {"STANDARDWERTE", "Setzt alle Eingabefelder auf die Standardwerte\n( 0 bis 10V ) zurück."},
    };
    // Every click must show help text starting with the expected words and must not act.
    for (const Fall &c : faelle) {
        QWidget *ctl = w_->findChild<QWidget *>(c.control);
        QVERIFY2(ctl, c.control);
        QTest::mouseClick(ctl, Qt::LeftButton);
        QVERIFY2(dlg_->shown.back().text.starts_with(c.anfang), c.control);
    }
    QCOMPARE(dlg_->count("help"), 8);
    QCOMPARE(dlg_->count("question"), 0); // STANDARDWERTE did not ask
    int gezeigt = 0;
    // From here, any window switch would be counted.
    ui::setFensterwahl([&](ui::Fenster) { ++gezeigt; });
    QTest::mouseClick(feld<QPushButton>("HAUPTFENSTER"), Qt::LeftButton);
    w_->speichernAction()->trigger();
    // In help mode neither the back button nor the save action did anything.
    QCOMPARE(gezeigt, 0);
    QCOMPARE(dlg_->count("file"), 0);
    QCOMPARE(dlg_->count("help"), 8); // the back button has no text
}

void TestKonfigWindow::iniAbschnittOhneEinheitenUndMitFremdemBereich() {
    // No "konfig" section: the defaults, but every unit empty.
    shell::IniFile leer;
    // An IniFile with no "konfig" section still reads without error and gives the standard ranges
    // with empty units.
    QCOMPARE(config::ReadIniKonfigpanel(leer), 0);
    QCOMPARE(feld<QLineEdit>("EINHEITIN1")->text(), QString());
    QCOMPARE(feld<ui::Zahlenfeld>("SKALAINMAX1")->value(), 10.0);

    // A full-scale voltage none of the ring's items has is kept as it is.
    shell::IniFile ini;
    // CRLF line endings and a blank last line are accepted; keys that are missing keep their
    // standard values.
    QCOMPARE(ini.parse("[konfig]\r\nvoutmax = 7.5\r\noutmin0 = 0.25\r\nineinheit3 = mBar\r\n\r\n"), 0);
    QCOMPARE(config::ReadIniKonfigpanel(ini), 0);
    // 7.5 matches no item of the ring and is still kept as its current value.
    QCOMPARE(feld<QComboBox>("AUSGANGSBEREICH")->currentData().toDouble(), 7.5);
    shell::IniFile aus;
    // Writing back shows the value survived, not only the display.
    QCOMPARE(config::WriteIniKonfigpanel(aus), 0);
    double v = 0;
    QCOMPARE(aus.GetDouble("konfig", "voutmax", v), 1);
    QCOMPARE(v, 7.5);
    QCOMPARE(aus.GetDouble("konfig", "outmin0", v), 1);
    QCOMPARE(v, 0.25); // shown as 0.3, stored exactly
    QCOMPARE(QString::fromStdString(config::EinheitText(gKonfig.ineinheit[3])), QString("mBar"));
}

// QTEST_MAIN provides main() and the QApplication; the .moc include supplies the meta-object code
// for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestKonfigWindow)
#include "test_konfig_window.moc"

// Typed text -> the value the configuration takes once the window is left,
// on an English and on a German desktop; the fields show a point on both.
void TestKonfigWindow::getippteZahlen_data() {
    QTest::addColumn<bool>("deutsch");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("angezeigt");
    // Each case is added twice, tagged "en " and "de ", for the two desktop locales.
    for (bool de : {false, true}) {
        const char *l = de ? "de " : "en ";
        // A decimal comma is accepted on the English desktop too, and is shown as a point.
        QTest::addRow("%s2,5 V", l) << de << "SPANNUNG_OUTMAX1" << "2,5" << 2.5 << "2.5";
        QTest::addRow("%s7.5 V", l) << de << "SPANNUNG_OUTMAX1" << "7.5" << 7.5 << "7.5";
        // Output voltages are limited to 0-10, so 12 becomes 10, shown as "10.0".
        QTest::addRow("%s12 V: 10", l) << de << "SPANNUNG_OUTMAX1" << "12" << 10.0 << "10.0";
        QTest::addRow("%s-1 V: 0", l) << de << "SPANNUNG_OUTMIN1" << "-1" << 0.0 << "0.0";
        // Scale fields show three decimals, voltage fields one.
        QTest::addRow("%s1000,25", l) << de << "SKALAINMAX1" << "1000,25" << 1000.25 << "1000.250";
        // Input voltage fields take -20, outside the 0-10 range the output voltage fields enforce.
        QTest::addRow("%s-20 V input", l) << de << "SPANNUNG_INMIN1" << "-20" << -20.0 << "-20.0";
        // Text that is not a number keeps the previous value, 10, shown as "10.000".
        QTest::addRow("%sno number", l) << de << "SKALAOUTMAX1" << "1,2,3" << 10.0 << "10.000";
        QTest::addRow("%sinf refused", l) << de << "SKALAOUTMAX1" << "inf" << 10.0 << "10.000";
    }
}

void TestKonfigWindow::getippteZahlen() {
    QFETCH(bool, deutsch);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, wert);
    QFETCH(QString, angezeigt);
    // The window from init was built under the C locale, so a German window needs a new one built
    // after the locale change.
    if (deutsch) {
        // The window as a German desktop builds it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        w_ = std::make_unique<config::KonfigFenster>();
        w_->show();
    }
    auto *f = w_->findChild<ui::Zahlenfeld *>(name);
    QVERIFY(f);
    // Typing ends with a click on another field; the value only counts once the field loses focus.
    testsupport::eintippen(f, text, testsupport::Abschluss::Klick, feld<QLineEdit>("EINHEITOUT1"));
    // Reset before the checks, so the next row and the next tests build their windows under the C
    // locale.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(f->text(), angezeigt);
    // A neighbouring field must not be changed by the typing.
    QCOMPARE(feld<QLineEdit>("SPANNUNG_OUTMAX2")->text(), QString("10.0"));
    QCOMPARE(config::KonfigpanelLesen(), 0);
    // Picks the record member behind the field; every other name in the data table is
    // SKALAOUTMAX1.
    const double gelesen = name == "SPANNUNG_OUTMAX1" ? gKonfig.outmax[0]
                           : name == "SPANNUNG_OUTMIN1" ? gKonfig.outmin[0]
                           : name == "SKALAINMAX1"      ? gKonfig.inskalamax[0]
                           : name == "SPANNUNG_INMIN1"  ? gKonfig.inmin[0]
                                                        : gKonfig.outskalamax[0];
    QCOMPARE(gelesen, wert);
}

// A wheel notch over the closed range drop-down changes nothing until the
// user has put the focus on it.
void TestKonfigWindow::radAendertBereichNurMitFokus() {
    auto *ring = feld<QComboBox>("AUSGANGSBEREICH");
    // Focus only takes effect in the active window, so the window is activated both ways.
    w_->activateWindow();
    QApplication::setActiveWindow(w_.get());
    feld<QLineEdit>("EINHEITOUT1")->setFocus();
    testsupport::radDrehen(ring, 1);
    testsupport::radDrehen(ring, 1);
    // Turning the wheel must not have given the drop-down focus.
    QVERIFY(!ring->hasFocus());
    QCOMPARE(ring->currentText(), QString("0 - 10 V"));
    QCOMPARE(config::KonfigpanelLesen(), 0);
    // Neither the display nor the record moved from 10 V.
    QCOMPARE(gKonfig.voutmax, 10.0);

    ring->setFocus(Qt::TabFocusReason);
    // With focus, one notch moves from "0 - 10 V" to the next item, "0 - 5 V".
    testsupport::radDrehen(ring, 1);
    QCOMPARE(ring->currentText(), QString("0 - 5 V"));
}
