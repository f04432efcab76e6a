#include "ifc67/inverse_tasks.hpp"

namespace vaporcalc::ifc67 {

void pressure_from_volume_task(StateArgs& /*a*/, const SchemeLimits& /*limits*/) {}

void temperature_from_enthalpy_task(StateArgs& /*a*/, const SchemeLimits& /*limits*/) {}

}  // namespace vaporcalc::ifc67
