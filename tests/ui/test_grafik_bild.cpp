// Printing a graph: through the print dialog as a person accepts it, onto a
// PDF page with the picture on it; a cancelled dialog prints nothing.

#include "ui/grafik_bild.h"
#include "ui/qt_dialogs.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each slot answers real modal dialogs from timers, because the calls under test open a dialog and
// wait in its event loop until it is closed.
class TestGrafikBild : public QObject {
    Q_OBJECT

    static void dialogBeantworten(bool annehmen) {
        // The 50 ms delay gives the call that follows time to open its modal dialog, so the lambda
        // runs inside that dialog's loop; call this just before the call that opens the dialog.
        QTimer::singleShot(50, [annehmen] {
            QWidget *d = QApplication::activeModalWidget();
            // A failed QVERIFY here leaves only the lambda, not the test slot.
            QVERIFY(d);
            // Return accepts the dialog and Escape cancels it.
            QTest::keyClick(d, annehmen ? Qt::Key_Return : Qt::Key_Escape);
        });
    }

  private slots:
    // Through the real file chooser: a name typed with ".pdf" writes a PDF,
    // one without a type or with another gets ".png". The size form that
    // follows is accepted with Enter.
    void typedNameChoosesPngOrPdf_data() {
        // getippt is the name typed into the chooser, datei is the file expected in the directory,
        // and anfang is the bytes the file must start with.
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("anfang");
        QTest::newRow("pdf") << "bild.pdf" << "bild.pdf" << QByteArray("%PDF");
        // Upper-case ".PDF" still gives a PDF and keeps the name, so the suffix is matched without
        // regard to case.
        QTest::newRow("PDF in capitals") << "B.PDF" << "B.PDF" << QByteArray("%PDF");
        QTest::newRow("png") << "bild.png" << "bild.png" << QByteArray("\x89PNG");
        // With no suffix, ".png" is appended: "bild" becomes "bild.png".
        QTest::newRow("no type") << "bild" << "bild.png" << QByteArray("\x89PNG");
        // An unknown suffix is kept and ".png" is added after it: "bild.txt" becomes
        // "bild.txt.png".
        QTest::newRow("another type") << "bild.txt" << "bild.txt.png" << QByteArray("\x89PNG");
    }
    void typedNameChoosesPngOrPdf() {
        QFETCH(QString, getippt);
        QFETCH(QString, datei);
        QFETCH(QByteArray, anfang);
        // A fresh, empty directory, so the check at the end can expect exactly one file.
        QTemporaryDir dir;
        ui::QtDialogs echt;
        // Real Qt dialogs are installed for this slot and removed again at its end.
        ui::setDialogs(&echt);
        QCustomPlot plot;
        plot.resize(300, 200);
        plot.show();
        // A 10 ms polling timer, because two modal dialogs open in turn, first the file chooser
        // and then the size form, and a single shot could not answer both.
        QTimer warten;
        // This turns true once the name is typed, so the chooser is filled only once and the next
        // modal widget that is not a file chooser is taken as the size form.
        bool getipptFertig = false;
        connect(&warten, &QTimer::timeout, &warten, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QFileDialog *>(m); d && !getipptFertig) {
                getipptFertig = true;
                // Typing a bare name then writes into the temporary directory.
                d->setDirectory(dir.path());
                // This relies on the chooser being Qt's own widget dialog, whose name field has
                // this object name.
                auto *zeile = d->findChild<QLineEdit *>("fileNameEdit");
                QVERIFY(zeile);
                // Cleared so that a suggested name cannot run into the typed one.
                zeile->clear();
                QTest::keyClicks(zeile, getippt);
                QTest::keyClick(zeile, Qt::Key_Return);
            } else if (m && !qobject_cast<QFileDialog *>(m) && getipptFertig) {
                // The timer is stopped first so that it cannot press Return on some later modal
                // widget.
                warten.stop();
                QTest::keyClick(m, Qt::Key_Return);
            }
        });
        warten.start(10);
        // Returns only after the timer has closed both dialogs.
        QCOMPARE(ui::GrafikBildSpeichern(plot), ui::BildErgebnis::Gespeichert);
        QFile f(dir.filePath(datei));
        // On failure the message lists the files that were written, so a wrongly named file shows
        // up.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(QDir(dir.path()).entryList().join(",")));
        QVERIFY(f.read(4).startsWith(anfang));
        // Exactly one file: no second picture is written beside the expected one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        ui::setDialogs(nullptr);
    }

    void printDialogPrintsThePlotOnAPage() {
        QTemporaryDir dir;
        QCustomPlot plot;
        plot.resize(500, 300);
        plot.addGraph()->setData({0, 1, 2, 3}, {0, 3, 1, 2});
        plot.rescaleAxes();
        plot.show();
        // A high-resolution printer writing a PDF file, so no real printer is needed and the
        // output can be read back.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath("grafik.pdf");
        drucker.setOutputFileName(pdf);

        // The first dialog is cancelled, and the output file must not exist afterwards.
        dialogBeantworten(false);
        QCOMPARE(ui::GrafikDruckenMitDialog(plot, &plot, drucker), ui::BildErgebnis::Abgebrochen);
        QVERIFY(!QFile::exists(pdf));

        // The same printer is used again, and this time the dialog is accepted.
        dialogBeantworten(true);
        QCOMPARE(ui::GrafikDruckenMitDialog(plot, &plot, drucker), ui::BildErgebnis::Gespeichert);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QVERIFY(inhalt.startsWith("%PDF"));
        // Both spellings are accepted, since the page object may be written with or without the
        // space.
        QVERIFY(inhalt.contains("/Type /Page") || inhalt.contains("/Type/Page"));
        // A wide graph is printed across a landscape page.
        QCOMPARE(drucker.pageLayout().orientation(), QPageLayout::Landscape);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestGrafikBild)
#include "test_grafik_bild.moc"
