#pragma once
// What the window tests share: a child control looked up by name, a
// test program's main on a QApplication, and a fixture for a child window
// tested on its own with the standard configuration, no open port before and
// after each test, the codes passed to ComFehlerSetzen recorded and the
// simulated box on COM1 a call away.

// The simulator first: its headers must not follow Qt's keyword macros.
#include "sim/simulator.h"

#include "base/services.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/port_registry.h"
#include "scripted_dialogs.h"
#include "ui/help.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCustomPlot;

namespace testsupport {

// The child control of w with that object name; a missing one fails the test.
template <typename T> T *kind(QWidget *w, const QString &name) {
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Runs f on the next modal dialog once it is open, for a test that types
// into a real dialog; f must close it. The watch ends with owner (the window
// under test), so one that never sees a dialog cannot reach a later test.
void imNaechstenDialog(QObject *owner, const std::function<void(QWidget *dialog)> &f);

// The pixel of plot coordinates (x, y) in the plot widget, after a replot.
QPoint pixelIn(QCustomPlot *plot, double x, double y);
// Places on the plot widget beside its plot area: the Y tick labels and axis
// title, the X tick labels and axis title.
std::vector<QPoint> nebenDemPlotbereich(QCustomPlot *plot);

// Types text into w key by key, as QTest::keyClicks does, also characters
// beyond ASCII ("ä", "€"), which keyClicks cannot send.
void tippen(QWidget *w, const QString &text);

// The main of a window test program: runs the tests on a QApplication,
// offscreen unless the environment names a platform (also when CTest lists
// the tests, which it does without the test's environment).
int fensterTestsAusfuehren(int argc, char **argv);

// W: the window class. A fixture derived from this opens the window in its
// SetUp with fensterOeffnen; TearDown closes it and leaves no port, device
// path, help mode or configuration behind.
template <typename W> class FensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setDirekthilfe(false);
        config::KonfigStandardwerteSetzen(gKonfig);
        connection::zuruecksetzen();
    }
    void TearDown() override {
        if (gHilfeAktiv)
            ui::setDirekthilfe(false);
        if (fehlerId >= 0)
            shell::removeFehlerAnzeige(fehlerId);
        fenster.reset();
        connection::zuruecksetzen();
        simulator.reset();
        device::registry::clearDevicePaths();
        config::KonfigStandardwerteSetzen(gKonfig);
    }

    // Creates and shows the window at the given size, runs its
    // initialisation (which must succeed) and then starts recording the error
    // display, so the recording holds only what the test itself caused.
    void fensterOeffnen(QSize groesse, const std::function<int()> &init) {
        fenster = std::make_unique<W>();
        fenster->resize(groesse);
        fenster->show();
        ASSERT_EQ(init(), 0);
        fehlerId = shell::addFehlerAnzeige([this](int code) { fehler.push_back(code); });
    }

    // Starts the simulated box (one box at address '1') as COM1's device.
    void simulatorStarten() {
        simulator = std::make_unique<sim::Simulator>();
        const std::string pfad = simulator->start();
        ASSERT_FALSE(pfad.empty()) << simulator->error();
        device::registry::setDevicePath(1, pfad);
    }

    // Opens COM1 the way the connection window does, starting the box first
    // when the test has not.
    void verbinden() {
        if (!simulator) {
            ASSERT_NO_FATAL_FAILURE(simulatorStarten());
        }
        connection::setPortWahl(1);
        connection::PortSelect();
        ASSERT_EQ(OffenerComPort(), 1);
    }

    ScriptedDialogs dialoge;
    std::unique_ptr<sim::Simulator> simulator;
    std::unique_ptr<W> fenster;
    std::vector<int> fehler; // every code passed to ComFehlerSetzen
    int fehlerId = -1;
};

} // namespace testsupport
