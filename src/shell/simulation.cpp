/*
 * Owns at most one running simulator. Starting first stops any running one, then binds COM1 to a
 * QtComPort on the simulator's terminal path; stopping unbinds COM1 before the simulator stops.
 */
#include "shell/simulation.h"

#include "device/port_registry.h"
#include "device/qt_com_port.h"
#include "sim/simulator.h"

#include <memory>

namespace shell {

namespace {
std::unique_ptr<sim::Simulator> sgSimulator;
}

bool SimulationStarten(std::string *meldung, int baud) {
    SimulationBeenden();
    sim::Options optionen;
    optionen.baud = baud;
    auto s = std::make_unique<sim::Simulator>(optionen);
    std::string pfad = s->start();
    if (pfad.empty()) {
        if (meldung)
            *meldung = s->error();
        return false;
    }
    // COM1 is bound only after start succeeded; on failure the local simulator is destroyed on
    // return and nothing is bound.
    device::registry::bind(1, std::make_shared<device::QtComPort>(pfad));
    if (meldung)
        *meldung = pfad;
    sgSimulator = std::move(s);
    return true;
}

void SimulationBeenden() {
    if (!sgSimulator)
        return;
    // Unbinding first means COM1 never refers to a terminal that is already gone.
    device::registry::bind(1, nullptr);
    sgSimulator->stop();
    sgSimulator.reset();
}

} // namespace shell
