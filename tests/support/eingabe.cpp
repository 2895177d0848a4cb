/*
 * Simulates a person's input for Qt widget tests. eintippen activates the window, clicks the
 * field's centre, selects its text with Ctrl+A so the typed text replaces it, and then ends the
 * entry as chosen. radDrehen builds one wheel event at the widget's centre and delivers it
 * straight to that widget.
 */
#include "eingabe.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace testsupport {

void eintippen(QWidget *feld, const QString &text, Abschluss ende, QWidget *anderes) {
    QWidget *fenster = feld->window();
    fenster->activateWindow();
    // Both calls are made so that the key events go to a focused widget in an active window.
    QApplication::setActiveWindow(fenster);
    QTest::mouseClick(feld, Qt::LeftButton, Qt::NoModifier, QPoint(feld->width() / 2, feld->height() / 2));
    feld->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
    switch (ende) {
    case Abschluss::Enter:
        QTest::keyClick(feld, Qt::Key_Return);
        break;
    case Abschluss::Tab:
        QTest::keyClick(feld, Qt::Key_Tab);
        break;
    case Abschluss::Klick:
        // Abschluss::Klick needs a non-null anderes; the other two endings ignore it.
        QTest::mouseClick(anderes, Qt::LeftButton);
        anderes->setFocus(Qt::MouseFocusReason);
        break;
    }
}

void radDrehen(QWidget *w, int rasten) {
    const QPointF lokal(w->width() / 2.0, w->height() / 2.0);
    // The vertical angle delta is 120 per notch, so for example rasten = -2 gives -240, which
    // turns the wheel towards the user.
    QWheelEvent ev(lokal, w->mapToGlobal(lokal), QPoint(), QPoint(0, 120 * rasten), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // The event is marked spontaneous so that Qt treats it as coming from the window system and
    // applies its wheel focus handling.
    QSpontaneKeyEvent::setSpontaneous(&ev);
    QApplication::sendEvent(w, &ev);
}

} // namespace testsupport
