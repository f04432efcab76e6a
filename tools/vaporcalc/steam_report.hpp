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

// "Überh. Dampf" and the others with an English gloss.
std::string phase_description(const STEAM_REC& rec);

}  // namespace steam_host
