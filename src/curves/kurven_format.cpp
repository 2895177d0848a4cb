/*
 * Formats numbers with a fixed decimal count through std::to_chars, independent of the locale; "?"
 * when conversion fails.
 */
#include "curves/kurven_format.h"

#include <charconv>

namespace curves {

std::string Fest(double v, int nachkomma) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, nachkomma);
    if (r.ec != std::errc()) {
        return "?";
    }
    return std::string(buf, r.ptr);
}

} // namespace curves
