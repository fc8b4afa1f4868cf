/*
 * Rounds by scaling with a power of ten, taking the floor and scaling back.
 */
#include "base/Rounding.h"

#include <cmath>

namespace qz {

double RoundTo(double value, int places, Halves halves)
{
    const double scale = std::pow(10.0, places);
    if (halves == Halves::UpWithTolerance) {
        const double result = -std::floor(-value * scale + 0.49999999999985) / scale;
        return std::isfinite(result) ? result : 0.0;
    }
    const double scaled = value * scale;
    const double lower = std::floor(scaled);
    const double diff = scaled - lower;
    double result = lower;
    // For -2.5 lower is -3, whose remainder is -1, so the test is for non-zero and the result is
    // -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0))
        result = lower + 1;
    return result / scale;
}

double RoundHalfEven(double value)
{
    return RoundTo(value, 0, Halves::ToEven);
}

} // namespace qz
