// The host side of THREADKIT: filling THREAD_REC, SELECT_REC and CHECK_REC
// from names a user types, and reading the answers back as named values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "threadkit.h"

namespace thread_host {

// --- GEWDATEN -------------------------------------------------------------

struct ThreadInput {
  std::optional<float> nominal;   // mm, from "M16" or "M20x1.5"
  std::optional<float> pitch;     // mm
  std::string pipe;               // pipe thread size, e.g. "1 1/4"
  char pipe_kind = 'a';           // 'a' or 'b': which pipe table
  std::string kind;               // "SS", "DS" or empty
  std::vector<std::string> parts; // part and nut names (see part_names())
  bool metric = false;
  bool dimensions_only = false;
  float mu_head = 0, mu_thread = 0, hole = 0;
  int lang = 1;                   // LANG of the record: 1, the first of the two (German) texts
};

// "M16", "M20x1.5", "M 20 x 1,5": nominal diameter and pitch. No value when
// the text is no metric designation.
std::optional<std::pair<float, std::optional<float>>> parse_designation(const std::string& text);

const std::vector<std::string>& part_names();

using PreparedThread = std::variant<THREAD_REC, std::string>;
PreparedThread prepare(const ThreadInput& in);

struct ThreadOutcome {
  THREAD_REC rec;
  int32_t result;
};
ThreadOutcome run(THREAD_REC rec);

struct ResultField {
  const char* name;
  const char* label;
  const char* unit;  // UTF-8, empty for a number without unit
  float THREAD_REC::*member;
};
const std::vector<ResultField>& result_fields();

// Which of the thirty results (in the order of result_fields()) the call
// computed. The library hands back every result, the ones its path does not
// set as an earlier lookup left them; only the computed ones are results of
// this call. A result worked out from another that is not computed (the
// width across corners from a stored width across flats, the friction
// diameter from a stored bearing diameter, the torque factor of a pipe
// thread from the stored friction diameter) is not computed either, nor are
// the friction angles and the torque factor of a friction coefficient of 0
// (none given). A failed lookup computes nothing.
std::vector<bool> computed_results(const THREAD_REC& rec, int32_t result);
bool is_computed(const std::vector<bool>& computed, std::string_view name);

// "hexagon nut ISO 4032" for 4032 as part; "ring spanner DIN 838" as tool.
std::string part_standard(float number);
std::string tool_standard(float number);

// --- GEWWAHL --------------------------------------------------------------

struct Proposal {
  int row;          // 1 ... 23
  int count;        // number of bolts
  int diameter;     // nominal diameter, mm
  double pitch;     // mm
  std::string note; // UTF-8
};
std::vector<std::string> rows(const SELECT_REC& rec);   // the 23 rows as UTF-8, trailing blanks cut
std::vector<Proposal> proposals(const SELECT_REC& rec); // rows that are not "FREI"

// Method names: "area" (bit 29), "bit30", "bit31", "bit28"; fit checks
// "neighbour" (bit 0) and "radial" (bit 1), or "none".
std::optional<int32_t> method_bits(const std::string& method, const std::vector<std::string>& checks, std::string& why);

// The candidate sizes of the selection in row order: "SS" M6 ... M68 (23),
// "DS" M12 ... M72 (16 rows, the others stay "FREI").
const std::vector<int>& candidate_diameters(std::string_view kind);

// Why a size got no proposal: for each row that stayed "FREI" (of a
// candidate), the rule that stopped it, found by asking the library again:
// the lookup of the size (no data), the same request without the fit checks
// (which of the neighbour and radial checks rejected the count that carries
// the loads) and without the end of the search at N_MIN. `request` is the
// record as it was handed to GEWWAHL, `result` the record it came back as.
struct PassedOver {
  int row;       // 1 ... 23
  int diameter;  // mm
  std::string reason;
};
std::vector<PassedOver> passed_over(const SELECT_REC& request, const SELECT_REC& result, std::string_view lang);

// --- GEWKONTROLLE ---------------------------------------------------------

// Check names: "neighbour" (1), "radial" (2), "chord" (3), "tool-c" (4).
std::optional<int32_t> check_bits(const std::vector<std::string>& checks, std::string& why);

struct Failure {
  int bit;
  std::string text;
};
std::vector<Failure> failures(int32_t result_bits);

}  // namespace thread_host
