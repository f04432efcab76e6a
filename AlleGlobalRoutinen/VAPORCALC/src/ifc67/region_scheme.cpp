#include "ifc67/region_scheme.hpp"

namespace vaporcalc::ifc67 {

void property_task(StateArgs& /*a*/, int /*task*/, const SchemeLimits& /*limits*/) {}

}  // namespace vaporcalc::ifc67
