// Geometry of n bolts on a bolt circle, shared by the bolt selection and
// the construction check, in single precision.
#pragma once

#include "single_precision.hpp"

namespace threadkit {

// Chord between neighbouring bolts of n on a circle of diameter d. With no
// bolts it is not a number that any fit could meet.
inline float chord(float d, float n) { return d * sin_f(kPi / n); }

// Two neighbours fit when half of each together stay below the bound. Any
// other outcome, a NaN bound included, does not fit.
inline bool pair_fits(float a, float b, float bound) { return a / 2.0f + b / 2.0f < bound; }

}  // namespace threadkit
