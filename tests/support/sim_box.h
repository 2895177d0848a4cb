#pragma once
// The simulated box for tests of the transfers: the simulator in-process on
// a real pseudo-terminal, opened as COM1 the way the program opens a port
// (9600 baud, 0.5 s time-out), with every code passed to ComFehlerSetzen
// recorded. The test reaches into the box (its memory, its mode bits) through
// the simulator's line.
//
//     testsupport::SimBox box;
//     ASSERT_NO_FATAL_FAILURE(box.starten());
//
// The destructor stops the recording, closes the port and stops the box.

#include "sim/simulator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

class SimBox {
public:
    static constexpr int kPort = 1;

    SimBox() = default;
    ~SimBox();
    SimBox(const SimBox &) = delete;
    SimBox &operator=(const SimBox &) = delete;

    // Starts the box and opens the port; fails the test (gtest assertions)
    // when either does not work.
    void starten(sim::Options optionen = {});

    sim::Simulator &sim() { return *sim_; }

    // The memory and the mode byte of the box at address '1'.
    std::vector<std::uint8_t> speicher(int start, int n);
    void speicherSetzen(int start, const std::vector<std::uint8_t> &bytes);
    int modus();
    void modusSetzen(int modus);

    std::vector<int> angezeigt; // every code passed to ComFehlerSetzen

private:
    std::unique_ptr<sim::Simulator> sim_;
    int anzeige_ = -1;
};

} // namespace testsupport
