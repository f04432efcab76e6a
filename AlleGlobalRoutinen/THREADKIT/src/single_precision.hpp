// The thread library computes in single precision, as its record fields are
// floats: every constant and intermediate is a float, so that a decision at
// a boundary falls the same way for every build.
#pragma once

namespace threadkit {

inline constexpr float kPi = 3.1415927f;

}  // namespace threadkit
