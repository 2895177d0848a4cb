// Printing a graph: through the print dialog as a person accepts it, onto a
// PDF page with the picture on it; a cancelled dialog prints nothing.

#include "ui/grafik_bild.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestGrafikBild : public QObject {
    Q_OBJECT

    static void dialogBeantworten(bool annehmen) {
        QTimer::singleShot(50, [annehmen] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(d);
            QTest::keyClick(d, annehmen ? Qt::Key_Return : Qt::Key_Escape);
        });
    }

  private slots:
    void printDialogPrintsThePlotOnAPage() {
        QTemporaryDir dir;
        QCustomPlot plot;
        plot.resize(500, 300);
        plot.addGraph()->setData({0, 1, 2, 3}, {0, 3, 1, 2});
        plot.rescaleAxes();
        plot.show();
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath("grafik.pdf");
        drucker.setOutputFileName(pdf);

        dialogBeantworten(false);
        QCOMPARE(ui::GrafikDruckenMitDialog(plot, &plot, drucker), ui::BildErgebnis::Abgebrochen);
        QVERIFY(!QFile::exists(pdf));

        dialogBeantworten(true);
        QCOMPARE(ui::GrafikDruckenMitDialog(plot, &plot, drucker), ui::BildErgebnis::Gespeichert);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QVERIFY(inhalt.startsWith("%PDF"));
        QVERIFY(inhalt.contains("/Type /Page") || inhalt.contains("/Type/Page"));
        // A wide graph is printed across a landscape page.
        QCOMPARE(drucker.pageLayout().orientation(), QPageLayout::Landscape);
    }
};

QTEST_MAIN(TestGrafikBild)
#include "test_grafik_bild.moc"
