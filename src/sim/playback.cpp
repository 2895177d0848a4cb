/*
 * Runs a started box from its memory. start() reads the mode register, decodes memory into curves
 * or slot images and sets the status bits. advance() then brings the box up to time t: it watches
 * input 4 for start/stop edges, then plays curves by time elapsed since startedAt or steps the
 * characteristic filter from lastUpdate in 1 ms cycles. stop() and finished curves clear the
 * running state and its status bits.
 */
#include "sim/playback.h"

#include <algorithm>
#include <cmath>

namespace sim::playback {

namespace {

constexpr std::uint8_t kRunning = kStatusKurven | kStatusKennlinie;
// The controller's cycle: one new output value per millisecond.
constexpr double kStep = 0.001;
// After this long every low-pass (at most 65.535 s) has settled; older time
// need not be walked through step by step.
constexpr double kMaxCatchUp = 700.0;

// Maps a decode error to its status-2 bit; None sets nothing. Only start() clears these bits
// again.
void flag(Box &box, ImageError e) {
    if (e == ImageError::Checksum) box.status2 |= kStatus2Checksumme;
    if (e == ImageError::Layout) box.status2 |= kStatus2DatenNichtSinnvoll;
}

// curveValue returns a negative value once a curve is over, and that output then shows its rest
// value; when all four curves are over, playback ends by itself.
void playCurves(Box &box, double t) {
    const double elapsedMs = (t - box.startedAt) * 1000.0;
    bool playing = false;
    for (int k = 0; k < 4; ++k) {
        const PlayCurve &c = box.curves[k];
        int v = curveValue(c, elapsedMs);
        playing |= v >= 0;
        box.outputs[k] = v >= 0 ? v : c.rest;
    }
    if (!playing) {
        box.status1 &= static_cast<std::uint8_t>(~(kStatusKurven | kStatusExtern));
        box.running = Box::Running::Nothing;
    }
}

void runCharacteristic(Box &box, double t, const InputAt &input) {
    // With lastUpdate 0 and t 1000, stepping begins at 300, so 700000 steps are run instead of a
    // million.
    double from = std::max(box.lastUpdate, t - kMaxCatchUp);
    // The small tolerance keeps a step landing on t despite accumulated rounding in at.
    for (double at = from + kStep; at <= t + 1e-9; at += kStep) {
        // Slot n is selected by n volts on input 3; the nearest one counts.
        int slot = std::clamp(static_cast<int>(std::lround(input(3, at))), 1, kSlots);
        if (box.slotErrors[slot - 1] != ImageError::None) {
            box.status2 |= kStatus2Kurvenauswahl;
            flag(box, box.slotErrors[slot - 1]);
            // A bad slot holds the outputs and the filter, and lastUpdate stays put.
            continue;
        }
        box.status2 &= static_cast<std::uint8_t>(~kStatus2Kurvenauswahl);
        const SlotImage &s = box.slotImages[slot - 1];
        const int x = countFromScale(input(2, at));
        const double target = characteristicValue(s, x);
        if (s.timeConstantMs == 0) box.filterState = target;
        else box.filterState += (target - box.filterState) * (1.0 - std::exp(-kStep * 1000.0 / s.timeConstantMs));
        box.outputs[0] = std::clamp(static_cast<int>(std::lround(box.filterState)), 0, kFullScaleCount);
        box.outputs[1] = s.fixedOutput2;
        box.lastUpdate = at;
    }
    // Ensures lastUpdate is never older than the catch-up window, even when no step ran.
    box.lastUpdate = std::max(box.lastUpdate, from);
}

} // namespace

void start(Box &box, double t) {
    const bool curves = box.mode & kModeKurven, kennlinien = box.mode & kModeKennlinien;
    box.status1 &= static_cast<std::uint8_t>(~(kRunning | kStatusExtern));
    box.running = Box::Running::Nothing;
    box.externallyStarted = false;
    box.status2 &= static_cast<std::uint8_t>(
        ~(kStatus2DatenNichtSinnvoll | kStatus2Checksumme | kStatus2Kurvenauswahl));
    if (curves == kennlinien) {
        // Neither or both: the memory holds nothing the box can run.
        box.status2 |= kStatus2DatenNichtSinnvoll;
        return;
    }
    box.startedAt = t;
    box.lastUpdate = t;
    if (curves) {
        ImageError e = decodeCurves(box.memory, &box.curves);
        flag(box, e);
        if (e != ImageError::None) return;
        box.status1 |= kStatusKurven;
        box.running = Box::Running::Curves;
        playCurves(box, t);
    } else {
        for (int n = 1; n <= kSlots; ++n) box.slotErrors[n - 1] = decodeSlot(box.memory, n, &box.slotImages[n - 1]);
        // The filter starts from the present output 1, so it does not jump at start.
        box.filterState = box.outputs[0];
        box.status1 |= kStatusKennlinie;
        box.running = Box::Running::Characteristic;
    }
}

void stop(Box &box) {
    // Stopping ends the curves: the outputs go to their rest states.
    if (box.running == Box::Running::Curves)
        for (int k = 0; k < 4; ++k) box.outputs[k] = box.curves[k].rest;
    box.running = Box::Running::Nothing;
    box.externallyStarted = false;
    box.status1 &= static_cast<std::uint8_t>(~(kRunning | kStatusExtern));
}

void advance(Box &box, double t, const InputAt &input) {
    if (box.mode & kModeStartEingang) {
        // Input 4 as start/stop signal: above half scale runs, below stops.
        const bool level = input(4, t) >= 5.0;
        // Starts only on a rising edge while nothing runs. A falling edge stops only a run that
        // input 4 started, so a DF1 start survives input 4 going low.
        if (level && !box.startLevel && box.running == Box::Running::Nothing) {
            start(box, t);
            // start() may refuse (bad data); then the box is not marked as externally started.
            if (box.running != Box::Running::Nothing) {
                box.status1 |= kStatusExtern;
                box.externallyStarted = true;
            }
        } else if (!level && box.startLevel && box.externallyStarted) {
            stop(box);
        }
        box.startLevel = level;
    }
    // Curves that ended by themselves also drop the external-start mark.
    if (box.running == Box::Running::Nothing) box.externallyStarted = false;
    if (box.running == Box::Running::Curves) playCurves(box, t);
    else if (box.running == Box::Running::Characteristic) runCharacteristic(box, t, input);
    else box.lastUpdate = t;
}

} // namespace sim::playback
