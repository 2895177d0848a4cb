#include "sim/playback.h"

namespace sim::playback {

void start(Box &box, double t) {
    bool curves = box.mode & kModeKurven, kennlinien = box.mode & kModeKennlinien;
    box.status1 &= static_cast<std::uint8_t>(~(kStatusKurven | kStatusKennlinie));
    if (curves == kennlinien) {
        box.status2 |= kStatus2DatenNichtSinnvoll;
        return;
    }
    box.status2 &= static_cast<std::uint8_t>(~kStatus2DatenNichtSinnvoll);
    box.startedAt = t;
    box.lastUpdate = t;
    box.status1 |= curves ? kStatusKurven : kStatusKennlinie;
}

void stop(Box &box) { box.status1 &= static_cast<std::uint8_t>(~(kStatusKurven | kStatusKennlinie)); }

void advance(Box &box, double t, const InputAt &input) {
    (void)input;
    box.lastUpdate = t;
}

} // namespace sim::playback
