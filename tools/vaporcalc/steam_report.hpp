// Presentation of VAPORCALC results: an aligned table for the terminal and
// JSON objects with the record's field names.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "steam_host.hpp"

namespace steam_host {

std::string state_table(const Outcome& out);
nlohmann::ordered_json state_json(const Outcome& out);

// "Überh. Dampf" and the others with an English gloss that follows the
// state: "Sattdampf" is saturated steam at x = 1, wet steam for 0 < x < 1.
std::string phase_description(const STEAM_REC& rec);

// The relief sizing of a state: the state's phase and relief coefficients,
// then the flow area and diameter with each coefficient. JSON: the state's
// object followed by Q_M, ALPHA_W, P_BACK, A0_PMC, D0_PMC, A0_PMC_PSI,
// D0_PMC_PSI (mm2, mm; null when not computed) and REFUSED (the reason, or
// null).
std::string relief_table(const Outcome& state, const Relief& relief);
nlohmann::ordered_json relief_json(const Outcome& state, const Relief& relief);

}  // namespace steam_host
