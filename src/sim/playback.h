#pragma once
// What a started box does with its memory: play the curves or run the
// characteristic controller, as the mode register says.

#include "sim/line.h"

#include <functional>

namespace sim::playback {

// Input n (1..4) on the 0..10 scale at a time.
using InputAt = std::function<double(int n, double t)>;

// DF1: starts playing curves (mode bit 0x04) or the characteristic
// controller (mode bit 0x02). With neither or both bits the box has nothing
// sensible to run and flags "Daten nicht sinnvoll".
void start(Box &box, double t);
// DF2: ends whatever runs; the outputs keep their last values.
void stop(Box &box);
// Brings the outputs of a running box up to time t.
void advance(Box &box, double t, const InputAt &input);

} // namespace sim::playback
