#pragma once
// Number formatting for texts that other programs read back (exports, the
// length warning): always a decimal point, whatever locale the program
// runs under, which printf would not guarantee once Qt has set it.

#include <string>

namespace curves {

// v with exactly `nachkomma` decimals, like "%.3f" in the C locale.
std::string Fest(double v, int nachkomma);

} // namespace curves
