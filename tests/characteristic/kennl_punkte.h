#pragma once
// The characteristic's points as the window tests compare them: X (the sum
// of the lengths before) and Y of each point.

#include "characteristic/kennlinie.h"

#include <utility>
#include <vector>

namespace kennltest {

using XY = std::vector<std::pair<long, int>>;

inline XY PunkteXY(const kennlinie::Punkte &p) {
    const auto xs = kennlinie::XWerte(p);
    XY r;
    for (std::size_t i = 0; i < p.size(); ++i)
        r.emplace_back(static_cast<long>(xs[i]), p[i].y);
    return r;
}

} // namespace kennltest
