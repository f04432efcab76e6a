// The two diagrams of the host, drawn from values the library computes:
// the h-s (Mollier) diagram and the pressure-medium coefficient diagram.
#pragma once

#include <optional>
#include <string>

#include "steam_host.hpp"

namespace steam_host {

// `state`, when given, is marked in the diagram.
std::string mollier_svg(const std::optional<Outcome>& state);
std::string pmc_svg(const std::optional<Outcome>& state);

}  // namespace steam_host
