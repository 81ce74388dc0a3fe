#pragma once

#include <cmath>

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour. The booklet
// rounds every pixel and point size this way, so it must not depend on the floating-point
// environment's rounding mode.
inline int roundHalfEven(double x)
{
    const double floor = std::floor(x);
    const double fraction = x - floor;
    if (fraction > 0.5)
        return int(floor) + 1;
    if (fraction < 0.5)
        return int(floor);
    return std::fmod(floor, 2.0) == 0.0 ? int(floor) : int(floor) + 1;
}
