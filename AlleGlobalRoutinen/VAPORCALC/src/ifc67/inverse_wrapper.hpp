// The common shape of the inverse wrappers of the sub-region families: run
// the reversing step search on the working variable and convert it to the
// engineering result only when the search finished. A search that gives up
// leaves the working variable at its last trial and the result untouched.
#pragma once

#include "ifc67/step_search.hpp"

namespace vaporcalc::ifc67 {

template <class F, class Convert>
void search_and_convert(F&& f, const SearchSpec& search, double& x, double& result,
                        Convert&& convert) {
  if (reversing_step_search(f, search, x)) result = convert(x);
}

}  // namespace vaporcalc::ifc67
