/*
 * Runs an in-process simulator, registers its pseudo-terminal as kPort's device path and opens
 * that port. It then reads and writes the memory and mode of the box at address '1' through the
 * simulator's withLine. starten must run before any accessor, since each one dereferences sim_.
 * The destructor undoes starten: it stops the recording, closes the port, stops the simulator and
 * clears the path.
 */
#include "sim_box.h"

#include "base/services.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testsupport {

void SimBox::starten(sim::Options optionen) {
    sim_ = std::make_unique<sim::Simulator>(optionen);
    const std::string pfad = sim_->start();
    // A failed assertion returns from starten early, but sim_ is already set, so the destructor
    // still closes and stops; anzeige_ stays -1 and is skipped.
    ASSERT_FALSE(pfad.empty()) << sim_->error();
    device::registry::setDevicePath(kPort, pfad);
    ASSERT_EQ(QELVRX2_Open(kPort, 9600), 0);
    ASSERT_EQ(QELVRX2_Timeout(kPort, 0.5), 0);
    anzeige_ = shell::addFehlerAnzeige([this](int code) { angezeigt.push_back(code); });
}

SimBox::~SimBox() {
    // Without starten there is nothing to undo.
    if (!sim_)
        return;
    if (anzeige_ >= 0)
        shell::removeFehlerAnzeige(anzeige_);
    QELVRX2_Close(kPort);
    sim_->stop();
    device::registry::setDevicePath(kPort, "");
}

std::vector<std::uint8_t> SimBox::speicher(int start, int n) {
    std::vector<std::uint8_t> m;
    sim_->withLine([&](sim::Line &line) {
        const auto &mem = line.box('1')->memory;
        // start and n must lie inside the box memory; the range is not checked here.
        m.assign(mem.begin() + start, mem.begin() + start + n);
    });
    return m;
}

void SimBox::speicherSetzen(int start, const std::vector<std::uint8_t> &bytes) {
    sim_->withLine([&](sim::Line &line) {
        std::copy(bytes.begin(), bytes.end(), line.box('1')->memory.begin() + start);
    });
}

int SimBox::modus() {
    int m = 0;
    sim_->withLine([&](sim::Line &line) { m = line.box('1')->mode; });
    return m;
}

void SimBox::modusSetzen(int modus) {
    // The mode is stored as one byte, so only the low 8 bits are kept: 0x1FF becomes 0xFF.
    sim_->withLine([&](sim::Line &line) { line.box('1')->mode = static_cast<std::uint8_t>(modus); });
}

} // namespace testsupport
