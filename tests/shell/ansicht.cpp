// Not a test: starts the program's windows and saves a screenshot of the main
// window, every child window, the info window and direct-help text into a
// directory, for looking at the layout (run under xvfb-run).
//
//     shell_ansicht <directory> [width height]

#include "shell/panels.h"
#include "shell/programm.h"
#include "ui/help.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void foto(const QString &datei) {
    QApplication::processEvents();
    QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    bild.save(datei);
    std::printf("%s\n", qPrintable(datei));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s <Verzeichnis> [Breite Hoehe]\n", argv[0]);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ziel);
    ui::QtDialogs dialoge;
    ui::setDialogs(&dialoge);
    QDir::setCurrent(ziel);
    // Without a settings file the start-up would wait at its error pop-up.
    if (!QFile::exists("vrx2Dadaduvad.ini")) {
        QFile ini("vrx2Dadaduvad.ini");
        // The units too: a missing unit key reads as an empty unit.
        if (ini.open(QIODevice::WriteOnly)) {
            ini.write("[konfig]\r\nvoutmax = 10\r\n");
            for (int i = 0; i < 4; ++i)
                ini.write(QString("outeinheit%1 = V\r\nineinheit%1 = V\r\n").arg(i).toLatin1());
            ini.write("\r\n");
        }
    }
    if (shell::Hochfahren() != 0)
        return 1;
    QTimer::singleShot(300, [&] {
        if (argc >= 4)
            gMainpanel->resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
        foto(ziel + "/haupt.png");
        const std::pair<QWidget *, const char *> kinder[] = {{gCompanel, "com"},       {gKonfigpanel, "konfig"},
                                                             {gDirektpanel, "direkt"}, {gKurvenpanel, "kurven"},
                                                             {gKennlinienpanel, "kennlinie"}};
        for (auto [panel, name] : kinder) {
            ZeigeChildpanel(panel);
            foto(ziel + "/" + name + ".png");
        }
        ZeigeChildpanel(nullptr);
        QTimer::singleShot(100, [&] {
            QWidget *ok = gInfopanel->findChild<QWidget *>("OK");
            QTimer::singleShot(300, [&, ok] {
                foto(ziel + "/info.png");
                static_cast<QPushButton *>(ok)->click();
            });
            ZeigeInfopanel();
            QCursor::setPos(gMainpanel->mapToGlobal(QPoint(gMainpanel->width() * 3 / 4, gMainpanel->height() * 3 / 4)));
            Hilfetext("Ein Hilfetext, der sich zur Mitte\ndes Hauptfensters hin öffnet.");
            foto(ziel + "/hilfe.png");
            ui::schliesseHilfePopup();
            QApplication::quit();
        });
    });
    QApplication::exec();
    shell::Herunterfahren();
    ui::setDialogs(nullptr);
    return 0;
}
