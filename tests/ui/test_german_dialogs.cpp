// Qt's own dialogs speak German with the program: the file chooser's labels
// and buttons, and the device-path choice with its list of serial devices
// and its OK / Abbrechen.

#include "ui/qt_dialogs.h"
#include "ui/qt_german.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Collects the buttons of every button box with the '&' mnemonic markers removed, so "&Öffnen"
// compares equal to "Öffnen".
QStringList knopfTexte(QWidget *w) {
    QStringList texte;
    for (auto *bb : w->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : bb->buttons())
            texte << b->text().remove('&');
    return texte;
}

// Collects label texts, also with the '&' markers removed.
QStringList beschriftungen(QWidget *w) {
    QStringList texte;
    for (auto *l : w->findChildren<QLabel *>())
        texte << l->text().remove('&');
    return texte;
}

} // namespace

class TestGermanDialogs : public QObject {
    Q_OBJECT
  private slots:
    // The German texts must load, or every check below would see English texts.
    void initTestCase() { QVERIFY2(ui::qtTexteDeutsch(), "qt6-translations-l10n is not installed"); }
    void dateiwahlAufDeutsch_data();
    void dateiwahlAufDeutsch();
    void geraetepfadMitListeUndEigenemPfad();
};

// Each row holds a file mode, passed as int, and the accept-button text expected for that mode.
void TestGermanDialogs::dateiwahlAufDeutsch_data() {
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("annehmen");
    QTest::newRow("laden") << static_cast<int>(ui::FileMode::Load) << QString::fromUtf8("Öffnen");
    QTest::newRow("speichern") << static_cast<int>(ui::FileMode::Save) << QString::fromUtf8("Speichern");
}

void TestGermanDialogs::dateiwahlAufDeutsch() {
    QFETCH(int, modus);
    QFETCH(QString, annehmen);
    QStringList knoepfe, labels;
    bool eigenerDialog = false;
    // The zero-delay timer fires inside the event loop that the dialog's exec starts, so it finds
    // the open dialog. It records the dialog and rejects it, which makes selectFile return no
    // value.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Only the non-native dialog has QLabel and QDialogButtonBox children that can be
        // inspected.
        eigenerDialog = d->testOption(QFileDialog::DontUseNativeDialog);
        knoepfe = knopfTexte(d);
        labels = beschriftungen(d);
        d->reject();
    });
    ui::QtDialogs dlg;
    ui::Dialogs &dialoge = dlg;
    QVERIFY(!dialoge.selectFile("Kurven laden", "*.vxr", static_cast<ui::FileMode>(modus)).has_value());
    QVERIFY(eigenerDialog);
    QVERIFY2(knoepfe.contains(annehmen), qPrintable(knoepfe.join('|')));
    QVERIFY2(knoepfe.contains("Abbrechen"), qPrintable(knoepfe.join('|')));
    QVERIFY2(labels.contains("Suchen in:"), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains("Dateiname:"), qPrintable(labels.join('|')));
    // No English text may remain next to the German ones.
    QVERIFY2(!labels.contains("Look in:") && !knoepfe.contains("Cancel"), qPrintable(labels.join('|')));
}

void TestGermanDialogs::geraetepfadMitListeUndEigenemPfad() {
    // Each entry is a path and its description. The expected items below show the display form:
    // path, two spaces, then the description in parentheses. An empty description shows the path
    // alone.
    const std::vector<std::pair<std::string, std::string>> liste = {
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3-if00-port0", "FTDI FT232R USB UART, /dev/ttyUSB0"},
        {"/dev/ttyS0", ""}};
    ui::QtDialogs dlg;
    QStringList eintraege, knoepfe;
    // bedienen is copied because the lambda outlives this call; the other captures are references,
    // which stay valid because chooseLine blocks until the dialog closes. If the combo box is
    // missing, the dialog is closed so chooseLine returns and the comparisons fail instead of
    // hanging.
    auto dialogBedienen = [&](auto bedienen) {
        QTimer::singleShot(0, [&, bedienen] {
            QWidget *d = QApplication::activeModalWidget();
            auto *feld = d ? d->findChild<QComboBox *>("GERAETELISTE") : nullptr;
            if (!feld) {
                if (d)
                    d->close();
                return;
            }
            eintraege.clear();
            for (int i = 0; i < feld->count(); ++i)
                eintraege << feld->itemText(i);
            knoepfe = knopfTexte(d);
            bedienen(feld);
        });
    };

    // Picking a listed device puts its path (without the description) in
    // the field; Enter takes it.
    dialogBedienen([](QComboBox *feld) {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Down); // from the typed text to the first entry
        QTest::keyClick(feld->lineEdit(), Qt::Key_Return);
    });
    // The starting path is not in the list, so the field first holds it as typed text, which
    // Key_Down leaves for the first entry.
    std::string pfad = "/dev/ttyS3";
    QVERIFY(dlg.chooseLine("Gerätepfad für COM2", pfad, liste, 255));
    QCOMPARE(eintraege,
             QStringList({"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3-if00-port0  (FTDI FT232R "
                          "USB UART, /dev/ttyUSB0)",
                          "/dev/ttyS0"}));
    QVERIFY2(knoepfe.contains("OK") && knoepfe.contains("Abbrechen"), qPrintable(knoepfe.join('|')));
    // Only the path part of the pair is returned, not the description.
    QCOMPARE(pfad, liste[0].first);

    // A path of one's own can be typed.
    dialogBedienen([](QComboBox *feld) {
        // Selecting all first makes the typed text replace the old path instead of extending it.
        feld->lineEdit()->selectAll();
        QTest::keyClicks(feld->lineEdit(), "/dev/ttyACM0");
        QTest::keyClick(feld->lineEdit(), Qt::Key_Return);
    });
    QVERIFY(dlg.chooseLine("Gerätepfad für COM2", pfad, liste, 255));
    QCOMPARE(pfad, std::string("/dev/ttyACM0"));

    // Escape keeps the old path.
    dialogBedienen([](QComboBox *feld) { QTest::keyClick(feld->lineEdit(), Qt::Key_Escape); });
    // Escape makes chooseLine return false and leaves pfad as it was.
    QVERIFY(!dlg.chooseLine("Gerätepfad für COM2", pfad, liste, 255));
    QCOMPARE(pfad, std::string("/dev/ttyACM0"));
}

QTEST_MAIN(TestGermanDialogs)
#include "test_german_dialogs.moc"
