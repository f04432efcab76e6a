// Fuzz target of VAPORCALC: the input is a STEAM_REC.
//
// After each call: the result is 0 or 1 and agrees with the message; the
// message fields hold blanks or one of the library's message pairs; every
// byte that the mode does not compute (MODE, P_GAUGE, the gaps and the
// fields of tasks the mode does not run) is as it came in; the last byte of
// each text field is a blank; texts, phase and densities are consistent;
// and a second call with the same bytes (here on a record at an odd
// address) returns the same bytes. The library keeps no state between calls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "steam_messages.hpp"
#include "vaporcalc.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(STEAM_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "VAPORCALC";

#define AT(f) offsetof(STEAM_REC, f)
#define SPAN(f) offsetof(STEAM_REC, f), sizeof(STEAM_REC::f)

EntryPointUnderTest<STEAM_REC> g_entry(kTarget, VAPORCALC);

// The task word of direct mode: MODE - 10000 truncated toward zero, and of
// it only the lowest set bit among 1 ... 4096; 0 when none.
int direct_task(double mode) {
  const double word = mode - 10000.0;
  if (!(word < 2147483648.0)) return 0;
  const auto w = static_cast<std::int32_t>(word);
  for (int bit = 1; bit <= 4096; bit <<= 1) {
    if ((w & bit) != 0) return bit;
  }
  return 0;
}

enum class Mode { None, Direct, M1, M2, M3, M4, M5, M99 };

Mode mode_of(double m) {
  if (m > 10000.0) return Mode::Direct;
  if (m == 1.0) return Mode::M1;
  if (m == 2.0) return Mode::M2;
  if (m == 3.0) return Mode::M3;
  if (m == 4.0) return Mode::M4;
  if (m == 5.0) return Mode::M5;
  if (m == 99.0) return Mode::M99;
  return Mode::None;
}

// Groups of fields that tasks and steps write together.
using Fields = std::initializer_list<FieldSpan>;
const Fields kVolumes = {{SPAN(V)}, {SPAN(V_VAP)}, {SPAN(V_LIQ)}, {SPAN(P_SAT)}};
const Fields kEntropies = {{SPAN(S)}, {SPAN(S_VAP)}, {SPAN(S_LIQ)}, {SPAN(P_SAT)}};
const Fields kEnthalpies = {{SPAN(H)}, {SPAN(H_VAP)}, {SPAN(H_LIQ)}, {SPAN(P_SAT)}};
const Fields kPhase = {{SPAN(PHASE_TEXT)}, {SPAN(PHASE_NO)}, {SPAN(P_SAT)}};
const Fields kTemperatureFromEnthalpy = {{SPAN(T)}, {SPAN(X)}, {SPAN(T_SAT)}};
const Fields kDensities = {{SPAN(RHO)}, {SPAN(RHO_VAP)}, {SPAN(RHO_LIQ)}};
const Fields kRelief = {{SPAN(KAPPA)}, {SPAN(PSI)}, {SPAN(PMC_PSI)}, {SPAN(PMC)}};
const Fields kWetText = {{AT(WET_TEXT), 4}};

// The bytes a call may change: the last byte of each text field always; the
// message and sub-region texts whenever the state driver runs; beyond that
// what the tasks of the mode compute.
WriteMask<N> write_mask(Mode mode, int task) {
  WriteMask<N> m;
  m.allow(AT(MSG_DE) + 80, 1);
  m.allow(AT(MSG_EN) + 80, 1);
  m.allow(AT(REGION_TEXT) + 80, 1);
  m.allow(AT(WET_TEXT) + 4, 1);
  m.allow(AT(PHASE_TEXT) + 12, 1);
  if (mode == Mode::None) return m;
  m.allow(SPAN(MSG_DE));
  m.allow(SPAN(MSG_EN));
  m.allow(SPAN(REGION_TEXT));
  m.allow(SPAN(P_ABS));
  switch (mode) {
    case Mode::Direct:
      switch (task) {
        case 1: m.allow(SPAN(P_SAT)); break;
        case 2: m.allow(SPAN(T_SAT)); break;
        case 4: m.allow(kPhase); break;
        case 8: m.allow(kVolumes); break;
        case 32: m.allow(SPAN(P_SAT)); break;
        case 64: m.allow(kEntropies); break;
        case 512: m.allow(kEnthalpies); break;
        case 1024: m.allow(kTemperatureFromEnthalpy); break;
        case 4096: m.allow(SPAN(X)); break;
        default: break;
      }
      break;
    case Mode::M1:
      m.allow({kVolumes, kEntropies, kEnthalpies, kDensities, kRelief});
      break;
    case Mode::M2:
      m.allow({{SPAN(T_SAT)}, {SPAN(T)}});
      m.allow({kVolumes, kEntropies, kEnthalpies, kDensities, kRelief});
      break;
    case Mode::M3:
      m.allow({kPhase, kVolumes, kEntropies, kEnthalpies, kWetText, kDensities, kRelief});
      break;
    case Mode::M4:
      m.allow(kPhase);
      break;
    case Mode::M5:
      m.allow({kTemperatureFromEnthalpy, kPhase});
      break;
    case Mode::M99:
      m.allow({kTemperatureFromEnthalpy, kPhase, kVolumes, kEntropies, kEnthalpies, kWetText,
               kDensities, kRelief});
      break;
    case Mode::None:
      break;
  }
  return m;
}

constexpr std::string_view kRegionTexts[] = {
    "Bereich 1",   "Bereich 2",   "Bereich 3",   "Bereich 4",
    "Bereich 1,2", "Bereich 3,4", "Bereich 4,3", "Bereich Tripelpunkt",
};

bool is_region_text(std::string_view t) {
  if (all_blank(t)) return true;
  for (std::string_view r : kRegionTexts) {
    if (is_padded(t, r)) return true;
  }
  return false;
}

bool is_phase_pair(std::string_view text, std::int32_t no) {
  return (text == "Wasser      " && no == 4) || (text == "Sattdampf   " && no == 2) ||
         (text == "\xDC" "berh. Dampf" && no == 3);
}

bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double density(double v) { return v == 0.0 ? 0.0 : 1.0 / v; }

void check_contract(const Rec& in, const Rec& out, std::int32_t result) {
  const double mode_value = field<double>(in, AT(MODE));
  const Mode mode = mode_of(mode_value);
  const int task = mode == Mode::Direct ? direct_task(mode_value) : 0;

  if (result != 0 && result != 1) contract_broken(kTarget, "result is neither 0 nor 1");
  if (const auto at = first_stray_write(in, out, write_mask(mode, task)); at >= 0)
    contract_broken(kTarget, "byte written that the mode does not compute", at);
  for (std::size_t last : {AT(MSG_DE) + 80, AT(MSG_EN) + 80, AT(REGION_TEXT) + 80,
                           AT(WET_TEXT) + 4, AT(PHASE_TEXT) + 12}) {
    if (out[last] != ' ') contract_broken(kTarget, "last byte of a text field is not a blank", static_cast<std::ptrdiff_t>(last));
  }
  if (mode == Mode::None) {
    if (result != 0) contract_broken(kTarget, "no mode, but result 1");
    return;
  }

  // The state driver ran: the texts are its own.
  const std::string_view de = text(out, AT(MSG_DE), 80);
  const std::string_view en = text(out, AT(MSG_EN), 80);
  if (all_blank(de)) {
    if (!all_blank(en)) contract_broken(kTarget, "English message without a German one");
    if (result != 0) contract_broken(kTarget, "result 1 without a message");
  } else {
    if (!is_message_pair(de, en)) contract_broken(kTarget, "message fields hold no message pair of the library");
    if (result != 1) contract_broken(kTarget, "message with result 0");
  }
  if (!is_region_text(text(out, AT(REGION_TEXT), 80)))
    contract_broken(kTarget, "unknown sub-region text");

  const std::string_view phase_in = text(in, AT(PHASE_TEXT), 12);
  const std::string_view phase_out = text(out, AT(PHASE_TEXT), 12);
  const auto no_in = field<std::int32_t>(in, AT(PHASE_NO));
  const auto no_out = field<std::int32_t>(out, AT(PHASE_NO));
  if ((phase_in != phase_out || no_in != no_out) && !is_phase_pair(phase_out, no_out))
    contract_broken(kTarget, "phase text and number written, but not a phase of the library");

  const std::string_view wet_in = text(in, AT(WET_TEXT), 4);
  const std::string_view wet_out = text(out, AT(WET_TEXT), 4);
  if (wet_in != wet_out && wet_out != "JA  " && wet_out != "NEIN")
    contract_broken(kTarget, "two-phase text is neither \"JA  \" nor \"NEIN\"");

  // The absolute pressure: P_GAUGE in direct mode (unless task 32 found it),
  // P_GAUGE + 1.0 in the modes that take a gauge pressure.
  const double p_gauge = field<double>(in, AT(P_GAUGE));
  const double p_abs = field<double>(out, AT(P_ABS));
  if (mode == Mode::Direct && task != 32 && !same_double(p_abs, p_gauge))
    contract_broken(kTarget, "direct mode: P_ABS is not P_GAUGE");
  if ((mode == Mode::M2 || mode == Mode::M3 || mode == Mode::M5 || mode == Mode::M99) &&
      !same_double(p_abs, p_gauge + 1.0))
    contract_broken(kTarget, "P_ABS is not P_GAUGE + 1.0 bar");

  if (result != 0) {
    // A failed mode does not reach the relief coefficients.
    if (!same_bytes(in, out, SPAN(KAPPA)) || !same_bytes(in, out, SPAN(PSI)) ||
        !same_bytes(in, out, SPAN(PMC_PSI)) || !same_bytes(in, out, SPAN(PMC)))
      contract_broken(kTarget, "relief coefficients written by a failed mode");
    return;
  }

  if (mode == Mode::M2 && !same_double(field<double>(out, AT(T)), field<double>(out, AT(T_SAT))))
    contract_broken(kTarget, "mode 2: T is not T_SAT");
  if (mode == Mode::M4 || mode == Mode::M5 || mode == Mode::M3 || mode == Mode::M99) {
    if (!is_phase_pair(phase_out, no_out)) contract_broken(kTarget, "no phase after task 4");
  }
  if (mode == Mode::M1 || mode == Mode::M2 || mode == Mode::M3 || mode == Mode::M99) {
    for (auto [rho, v] : {std::pair{AT(RHO), AT(V)}, std::pair{AT(RHO_VAP), AT(V_VAP)},
                          std::pair{AT(RHO_LIQ), AT(V_LIQ)}}) {
      if (!same_double(field<double>(out, rho), density(field<double>(out, v))))
        contract_broken(kTarget, "density is not 1/volume", static_cast<std::ptrdiff_t>(rho));
    }
    if (field<double>(out, AT(KAPPA)) < 0.0 && !same_bytes(in, out, SPAN(KAPPA)) &&
        (field<float>(out, AT(PSI)) != 0.0f || field<float>(out, AT(PMC_PSI)) != 0.0f ||
         field<float>(out, AT(PMC)) != 0.0f))
      contract_broken(kTarget, "negative isentropic exponent, relief coefficients not 0");
  }
  // The relief step ran to its end. The diagram computes PMC only for the
  // phase numbers 2, 3 and 6; modes 1 and 2 hand it the caller's PHASE_NO,
  // and for any other number PMC is the caller's value (rescaled below
  // 2 bar), whatever that is.
  const bool relief_ran = mode == Mode::M1 || mode == Mode::M2 ||
                          ((mode == Mode::M3 || mode == Mode::M99) && (no_out == 2 || no_out == 3));
  const bool diagram_value = relief_ran && (no_out == 2 || no_out == 3 || no_out == 6);
  if (relief_ran &&
      !(std::isfinite(field<double>(out, AT(KAPPA))) && std::isfinite(field<float>(out, AT(PSI))) &&
        std::isfinite(field<float>(out, AT(PMC_PSI)))))
    contract_broken(kTarget, "success with a relief coefficient that is not a finite number");
  if (diagram_value && !std::isfinite(field<float>(out, AT(PMC))))
    contract_broken(kTarget, "success with a diagram coefficient that is not a finite number");
  if (mode == Mode::M3 || mode == Mode::M99) {
    if (wet_out != "JA  " && wet_out != "NEIN") contract_broken(kTarget, "no two-phase text");
    // Water gets no relief coefficients.
    if (no_out == 4 && (!same_bytes(in, out, SPAN(KAPPA)) || !same_bytes(in, out, SPAN(PSI)) ||
                        !same_bytes(in, out, SPAN(PMC_PSI)) || !same_bytes(in, out, SPAN(PMC))))
      contract_broken(kTarget, "relief coefficients written for water");
  }
  // The sub-region text is that of the last state calculation: a property
  // or inverse task sets one, the saturation and phase tasks none.
  const bool region_set = !all_blank(text(out, AT(REGION_TEXT), 80));
  const bool region_expected =
      mode == Mode::M1 || mode == Mode::M2 || mode == Mode::M3 || mode == Mode::M99 ||
      (mode == Mode::Direct && (task == 8 || task == 32 || task == 64 || task == 512 || task == 1024));
  if (region_set != region_expected)
    contract_broken(kTarget, region_expected ? "no sub-region text" : "sub-region text after a task that sets none");
}

constexpr FieldSpec kFields[] = {
    {AT(MODE), Kind::F64, 0},   {AT(T), Kind::F64, 0},       {AT(P_GAUGE), Kind::F64, 0},
    {AT(X), Kind::F64, 0},      {AT(P_ABS), Kind::F64, 0},   {AT(P_SAT), Kind::F64, 0},
    {AT(V_VAP), Kind::F64, 0},  {AT(T_SAT), Kind::F64, 0},   {AT(V), Kind::F64, 0},
    {AT(H), Kind::F64, 0},      {AT(KAPPA), Kind::F64, 0},   {AT(PHASE_NO), Kind::I32, 0},
    {AT(PSI), Kind::F32, 0},    {AT(MSG_DE), Kind::Text, 80}, {AT(PHASE_TEXT), Kind::Text, 12},
    {AT(WET_TEXT), Kind::Text, 4},
};

// Modes, direct task words, the range limits, region boundaries and typical
// states in engineering units.
constexpr double kNumbers[] = {
    1, 2, 3, 4, 5, 99, 7, 0, -1, 10000, 10000.5, 10001, 10002, 10003, 10004, 10008, 10016,
    10032, 10064, 10128, 10512, 11024, 14096, 2147493648.0, 0.5, 0.001, 0.006, 0.0059, 0.003,
    0.05, 0.9, 0.99, 1.0001, 1.001, 0.01, 20, 50, 100, 179.88, 200, 300, 350, 350.17, 360,
    374.15, 374.2, 389, 400, 450, 500, 590, 600, 700, 780, 779.2, 789.2, 790, 795, 890, 9, 10,
    165.35, 220, 221, 221.2, 222, 300, 499, 0.0013, 0.0017, 0.0021, 0.00317, 0.0032, 0.02, 0.2,
    1.5, 100, 419, 2000, 2500, 2800, 3400, 4000, 1.3, 22100,
};
constexpr std::int32_t kInts[] = {0, 1, 2, 3, 4, 5, -1};
constexpr std::string_view kTexts[] = {"", "Wasser      ", "Sattdampf   ", "\xDC" "berh. Dampf",
                                       "JA  ", "NEIN", "01ERROR > Alt"};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  g_entry.call_checked_twice(record_from_input<N>(data, size), 3, check_contract);
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
