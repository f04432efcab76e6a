// Geometry of n bolts on a bolt circle, shared by the bolt selection and
// the construction check, in single precision.
#pragma once

#include "sine_table.hpp"

namespace threadkit {

// Chord between neighbouring bolts of n on a circle of diameter d: d times
// sin_f(kPi / n), the sine from the table for whole counts. With no bolts
// it is not a number that any fit could meet.
inline float chord(float d, float n) { return d * sin_pi_over(n); }

// Two neighbours fit when half of each together stay below the bound. Any
// other outcome, a NaN bound included, does not fit.
inline bool pair_fits(float a, float b, float bound) { return a / 2.0f + b / 2.0f < bound; }

}  // namespace threadkit
