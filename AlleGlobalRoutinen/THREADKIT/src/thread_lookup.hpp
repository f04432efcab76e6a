// The thread lookup MASSTABELLE: whether the library knows a metric or pipe
// thread and its part, the pitch, the limit dimensions of the internal and
// external thread, the diameters and tool data of the part, and for studs
// and reduced-shank bolts the lead angle, the friction angles and the
// tightening torque per unit preload. Lengths in mm, angles in degrees.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_field.hpp"

namespace threadkit {

using Text80 = alle::Text<80>;
using Text6 = alle::Text<6>;
using Text2 = alle::Text<2>;

// Arguments 1 to 24 of the lookup, in their order. The lookup writes the
// messages, STATUS (100 or 101 on the failures so marked), D_NOM (pipe
// threads) and PIPE_SIZE (blanked by every metric lookup); it only reads
// the rest. A flag selects when it equals 1.
struct LookupArgs {
  Text80 MSG_1;           // message, language 1
  Text80 MSG_2;           // message, language 2
  std::int32_t STATUS;    // in: 2 = dimensions only
  float D_NOM;            // nominal diameter
  Text6 PIPE_SIZE;        // pipe thread size such as "1 1/4"
  float SPARE_1;
  float SPARE_2;
  float D_HOLE_IN;        // clearance hole; 0 = from the chart
  Text2 KIND;             // "SS" stud, "DS" reduced-shank bolt, blanks = thread only
  float MU_HEAD;          // friction coefficient under head or nut
  float MU_THREAD;        // friction coefficient in the thread
  std::int32_t F_STUD;
  std::int32_t F_WAISTED;
  std::int32_t F_CAP_4762;
  std::int32_t F_SET_4026;
  std::int32_t F_SET_4028;
  std::int32_t F_HEX_4014;
  std::int32_t F_HEX_4017;
  std::int32_t F_NUT_4032;
  std::int32_t F_NUT_2510;
  std::int32_t F_CAPNUT_2510;
  std::int32_t F_PIPE_A;
  std::int32_t F_PIPE_B;
  std::int32_t F_METRIC;
};

// Arguments 25 to 55: the pitch (in: 0 = none given) and the thirty
// results, in the order of THREAD_REC from offset 180. A result that the
// path taken does not set keeps the value this storage holds. The fields in
// their order, once: the storage is made from this list, and the entry point
// checks each field's offset against THREAD_REC's.
#define THREADKIT_RESULT_FIELDS(X) \
  X(PITCH) X(D2_INT_MIN) X(D2_INT_MAX) X(D1_INT_MIN) X(D1_INT_MAX) X(D_EXT_MAX) X(D_EXT_MIN) \
  X(D2_EXT_MAX) X(D2_EXT_MIN) X(D3_EXT_MAX) X(D3_EXT_MIN) X(D_HOLE) X(D_BEARING) X(D_SHANK) \
  X(D_FLANK) X(D_FRICTION) X(D_CORE) X(D_STRESS) X(LEAD_ANGLE) X(THREAD_FRICTION_ANGLE) \
  X(HEAD_FRICTION_ANGLE) X(TORQUE_FACTOR) X(SW) X(PART_STD) X(TOOL_STD) X(E_CORNERS) \
  X(SPANNER_D) X(SOCKET_D) X(BOLT2510_C8) X(BOLT2510_C9) X(SCREW_IN_LEN)

struct LookupResults {
#define THREADKIT_RESULT_FIELD(name) float name;
  THREADKIT_RESULT_FIELDS(THREADKIT_RESULT_FIELD)
#undef THREADKIT_RESULT_FIELD
};

// STATUS values.
inline constexpr std::int32_t kStatusDimensionsOnly = 2;
inline constexpr std::int32_t kStatusNotProvided = 100;
inline constexpr std::int32_t kStatusPitch = 101;

// The lookup's messages (both languages carry the same text, except the
// cap nut's second-language text).
namespace msg {
inline constexpr std::string_view kRange = "E:Gewinde < M5 oder > M1000 nicht vorgesehen";
inline constexpr std::string_view kThread = "E:Gewinde nicht vorgesehen";
inline constexpr std::string_view kStud = "E:Stiftschraube nicht vorgesehen";
inline constexpr std::string_view kWaisted = "E:Dehnschraube nicht vorgesehen";
inline constexpr std::string_view kNut2510 = "E:Mutter DIN 2510 nicht vorgesehen";
inline constexpr std::string_view kCapnut2510_1 = "E:Kapselmutter DIN 2510 nicht vorgesehen";
inline constexpr std::string_view kCapnut2510_2 = "E:KapselMutter DIN 2510 nicht vorgesehen";
inline constexpr std::string_view kHex4014 = "E:6Kt.-Schraube DIN EN ISO 4014 nicht vorgesehen";
inline constexpr std::string_view kHex4017 = "E:6Kt.-Schraube DIN EN ISO 4017 nicht vorgesehen";
inline constexpr std::string_view kCap4762 = "E:Zyl.-Schraube DIN EN ISO 4762 nicht vorgesehen";
inline constexpr std::string_view kSet4026 = "E:Gewindestift DIN EN ISO 4026 nicht vorgesehen";
inline constexpr std::string_view kSet4028 = "E:Gewindestift DIN EN ISO 4028 nicht vorgesehen";
inline constexpr std::string_view kNut4032 = "E:6Kt.-Mutter DIN EN ISO 4032 nicht vorgesehen";
inline constexpr std::string_view kNoCoarse =
    "E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)";
inline constexpr std::string_view kPitch = "E:Steigung nicht vorgesehen";
inline constexpr std::string_view kPitchForThread =
    "E:Gewinde mit eingegebener Steigung nicht vorgesehen";
inline constexpr std::string_view kKind = "E:Schraubenart nicht vorgesehen";
inline constexpr std::string_view kPipe = "E:Rohrgewinde nicht vorgesehen";
}  // namespace msg

// Looks up the thread and part that the arguments describe. On a failure
// both messages are written (80 characters, blank-padded), STATUS is set
// where the failure carries a status, and no result is written.
void MASSTABELLE(LookupArgs& args, LookupResults& results);

// A message is present when the first message text is not all blanks.
inline bool has_message(const LookupArgs& args) { return !alle::is_blank(args.MSG_1); }

}  // namespace threadkit
