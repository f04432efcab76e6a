// The two diagrams of the host, drawn from values the library computes:
// the h-s (Mollier) diagram and the pressure-medium coefficient diagram.
#pragma once

#include <optional>
#include <string>

#include "steam_host.hpp"

namespace steam_host {

struct Chart {
  std::string svg;
  std::string not_drawn;  // why the given state is not marked (empty: marked, or none given)
};

// `state`, when given, is marked in the diagram. The Mollier diagram shows
// the working region of a steam chart (s 4.2 ... 9.5 kJ/(kg K), h 2000 ...
// 4000 kJ/kg, the critical point at its left edge), or with `full_range`
// the whole range of the formulation down to the liquid.
Chart mollier_svg(const std::optional<Outcome>& state, bool full_range);
Chart pmc_svg(const std::optional<Outcome>& state);

}  // namespace steam_host
