#pragma once
// A clock for log tests: answers date and time readings from a script,
// repeating the last ones.

#include "direct/clock.h"

#include <deque>
#include <string>

namespace direct {

class ScriptClock : public Clock {
public:
    std::deque<std::string> daten, zeiten;
    std::string dateString() override { return naechste(daten); }
    std::string timeString() override { return naechste(zeiten); }

private:
    static std::string naechste(std::deque<std::string> &q)
    {
        std::string s = q.front();
        if (q.size() > 1)
            q.pop_front();
        return s;
    }
};

} // namespace direct
