// The save keeps 32-bit numbers: sums are made in 64 bits and held to that range, and a float
// becomes an int only within it, so no counter wraps round or turns negative.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

/// `value` held to the int range; one log line naming `what` when it had to be held.
int storedInt(int64_t value, std::string_view what);
/// `x` rounded toward zero as an int, held to the int range; NaN is 0.
int truncToInt(double x);

}  // namespace core
