#include "relief/relief_step.hpp"

namespace vaporcalc {

bool relief_coefficient_step(SteamWorkingCopy& /*w*/, int /*mode*/) { return false; }

}  // namespace vaporcalc
