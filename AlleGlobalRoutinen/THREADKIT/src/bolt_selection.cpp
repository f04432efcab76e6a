#include "bolt_selection.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

#include "bolt_circle.hpp"
#include "part_kind.hpp"
#include "single_precision.hpp"
#include "thread_lookup.hpp"

namespace threadkit {
namespace {

constexpr std::array<float, 16> kWaistedCandidates = {12, 16, 20, 24, 27, 30, 33, 36,
                                                      39, 42, 45, 48, 52, 56, 64, 72};
constexpr std::array<float, 23> kStudCandidates = {6,  8,  10, 12, 14, 16, 18, 20,
                                                   22, 24, 27, 30, 33, 36, 39, 42,
                                                   45, 48, 52, 56, 60, 64, 68};
static_assert(kStudCandidates.size() == kSelectionRows);

constexpr float kPassedOver = 6.0f;      // the 6 mm stud is never proposed
constexpr float kMaxCount = 1000.0f;     // no circle is divided finer
constexpr float kNoRequirement = std::numeric_limits<float>::max();

using Note = alle::Text<60>;

// What the selection keeps of a candidate's lookup.
struct Candidate {
  float d;
  float pitch;
  float d_core;
  float d3_ext_min;
  float e_corners;
  float spanner_d;
  float socket_d;
};

bool has_bit(const SelectionInputs& in, std::uint32_t bit) {
  return (static_cast<std::uint32_t>(in.METHOD_BITS) & bit) != 0;
}

// The larger of two requirements; a NaN in either stays NaN, so that it can
// never be taken for a met requirement.
float max_of(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  return a < b ? b : a;
}

// Required core diameter of n bolts for the force F at strength K, with
// the factor Z.
float required(float n, float F, float K, float Z) { return Z * sqrt_f(F / (n * K)); }

// A count that can be written to a row: finite, not negative, within int32.
bool usable_count(float n) {
  return std::isfinite(n) && n >= 0.0f && n < 2147483648.0f;
}

// Bit 29: the count that the required area needs; a ratio exceeding an even
// number by less than 0.02 keeps that number.
float count_by_area(const SelectionInputs& in, const Candidate& c) {
  const float ratio = in.A_REQ / (kPi / 4.0f * (c.d_core * c.d_core));
  return 2.0f * std::trunc(ratio / 2.0f + 0.99f);
}

enum class Method { k28, k30, k31 };

// The required core diameters of n bolts that do not depend on the
// candidate, each from its load case as the method asks for it (0 where
// the method does not).
struct CountRequirements {
  float case_2;   // load case 2
  float case_1a;  // load case 1 with K_1A: r0 of the bit-31 and bit-28 methods
  float case_1b;
  float case_1c;
  float case_3;
};

CountRequirements count_requirements(Method method, const SelectionInputs& in, float n) {
  CountRequirements q{};
  if (in.F_2 != 0.0f) q.case_2 = required(n, in.F_2, in.K_2, in.Z_2);
  if (method == Method::k30) {
    if (in.F_1 != 0.0f) {
      q.case_1a = required(n, in.F_1, in.K_1A, in.Z_1A);
      if (in.K_1B != 0.0f) q.case_1b = required(n, in.F_1, in.K_1B, in.Z_1B);
      if (in.K_1C != 0.0f) q.case_1c = required(n, in.F_1, in.K_1C, in.Z_1C);
    }
    if (in.F_3 != 0.0f || in.F_1 != 0.0f) {
      q.case_3 = required(n, max_of(1.1f * in.F_1, in.F_3), in.K_2, in.Z_3);
    }
  } else {
    q.case_1a = required(n, in.F_1, in.K_1A, in.Z_1A);
    if (in.F_3 != 0.0f) q.case_3 = required(n, in.F_3, in.K_2, in.Z_3);
  }
  return q;
}

// The candidate-independent requirements of the counts that the iteration
// has reached, the i-th step's at [i]: every candidate steps through the
// same counts from N_MIN, so each is formed once per request.
struct RequirementMemo {
  static constexpr int kSteps = 512;  // more than the steps of 2 from 0 to 1000
  CountRequirements at[kSteps];
  int formed = 0;

  CountRequirements of(int step, Method method, const SelectionInputs& in, float n) {
    if (step >= kSteps) return count_requirements(method, in, n);
    if (step == formed) at[formed++] = count_requirements(method, in, n);
    return at[step];
  }
};

// The requirement of n bolts by the given iterative method, before
// rounding, from the candidate-independent requirements q of n.
float requirement(Method method, const SelectionInputs& in, const Candidate& c, bool waisted,
                  const CountRequirements& q) {
  float r1 = 0.0f;
  float r2 = q.case_2;
  float r3 = 0.0f;
  if (method == Method::k30) {
    float allowance = 1.0f;
    if (c.d <= 24.0f) {
      allowance = 3.0f;
    } else if (c.d < 48.0f) {
      allowance = 5.0f - 0.1f * c.d3_ext_min;
    }
    if (in.F_1 != 0.0f) {
      r1 = q.case_1a + allowance;
      if (in.K_1B != 0.0f) r1 = max_of(r1, q.case_1b + allowance);
      if (in.K_1C != 0.0f) r1 = max_of(r1, q.case_1c + allowance);
    }
    if (in.F_3 != 0.0f || in.F_1 != 0.0f) r3 = q.case_3;
    if (waisted) {
      r1 = r1 * 0.9f;
      r2 = r2 * 0.9f;
      r3 = r3 * 0.9f;
    }
  } else {
    const float r0 = q.case_1a;
    float allowance = allowance_31(r0);
    if (waisted && (method == Method::k28 || 2.0f * c.d <= in.L_REF)) allowance = 0.0f;
    if (in.F_1 != 0.0f) r1 = r0 + allowance;
    if (in.F_3 != 0.0f) r3 = q.case_3;
  }
  return max_of(max_of(r1, r2), r3);
}

// Bits 30, 31, 28: from N_MIN upward in steps of 2, the first count whose
// requirement (rounded to 0.01) the core diameter meets. Negative when the
// parts on neighbouring bolts stop fitting first, or the count passes 1000.
// A count that is not positive is no bolt count and ends the search too: no
// such count can qualify, and from a huge negative N_MIN the steps of 2
// would take for ever to reach 1000 (or, beyond 2^25, not change n at all).
float count_by_iteration(Method method, const SelectionInputs& in, const Candidate& c,
                         bool waisted, RequirementMemo& memo) {
  float n = in.N_MIN - 2.0f;
  float r = kNoRequirement;
  for (int step = 0; !(r <= c.d_core); ++step) {
    n = n + 2.0f;
    if (!(n > 0.0f && n <= kMaxCount)) return -1.0f;
    if (!pair_fits(c.e_corners, c.e_corners, chord(in.D_BOLT_CIRCLE, n))) return -1.0f;
    r = requirement(method, in, c, waisted, memo.of(step, method, in, n));
    r = std::round(r * 100.0f) / 100.0f;
  }
  return n;
}

// The count by the method that METHOD_BITS selects (29, 30, 31, 28 in this
// order); negative when the candidate does not qualify.
float bolt_count(const SelectionInputs& in, const Candidate& c, bool waisted,
                 RequirementMemo& memo) {
  if (has_bit(in, kMethodArea)) return count_by_area(in, c);
  if (has_bit(in, kMethod30)) return count_by_iteration(Method::k30, in, c, waisted, memo);
  if (has_bit(in, kMethod31)) return count_by_iteration(Method::k31, in, c, waisted, memo);
  return count_by_iteration(Method::k28, in, c, waisted, memo);
}

// Raises n by 2 until the bolts divide the circle into whole or half
// degrees; false when n passes 1000 first.
bool adjust_to_angle(float& n) {
  for (;;) {
    const float a = 360.0f / n;
    const float f = a - std::trunc(a);
    if (n > kMaxCount) return false;
    if (f == 0.0f || f == 0.5f) return true;
    n = n + 2.0f;
  }
}

// The rules of both fit checks on the two tool margins (0 = not computed).
bool tools_fit(float m_socket, float m_spanner, Note& note) {
  if (m_socket == 0.0f && m_spanner == 0.0f) return false;
  if (m_socket <= 0.0f && m_spanner <= 0.0f) return false;
  if (m_spanner <= 0.0f && m_socket > 0.0f) alle::assign(note, kNoteSocketOnly);
  return true;
}

// Bit 0: nut and tool beside the nut on the neighbouring bolt.
bool neighbour_fit(const SelectionInputs& in, const Candidate& c, float n, Note& note) {
  const float s = chord(in.D_BOLT_CIRCLE, n);
  if (!(c.e_corners < s)) return false;
  float m_socket = 0.0f;
  float m_spanner = 0.0f;
  if (c.socket_d != 0.0f) m_socket = s - (c.socket_d / 2.0f + c.e_corners / 2.0f);
  if (c.spanner_d != 0.0f) m_spanner = s - (c.spanner_d / 2.0f + c.e_corners / 2.0f);
  return tools_fit(m_socket, m_spanner, note);
}

// Bit 1: nut and tool between the bolt circle and the inner diameter.
bool radial_fit(const SelectionInputs& in, const Candidate& c, Note& note) {
  const float t = in.D_BOLT_CIRCLE / 2.0f - in.D_INNER / 2.0f;
  if (!(c.e_corners / 2.0f < t)) return false;
  float m_socket = 0.0f;
  float m_spanner = 0.0f;
  if (c.socket_d != 0.0f) m_socket = t - c.socket_d / 2.0f;
  if (c.spanner_d != 0.0f) m_spanner = t - c.spanner_d / 2.0f;
  return tools_fit(m_socket, m_spanner, note);
}

// Right-aligned integer in a field of the given width.
void put_integer(Text80& row, std::size_t at, std::size_t width, long value) {
  for (std::size_t i = 0; i < width; ++i) {
    row[at + width - 1 - i] = (i == 0 || value != 0) ? static_cast<char>('0' + value % 10) : ' ';
    value /= 10;
  }
}

// " 16   M 20 x 2.50   " followed by the note.
Text80 format_row(float n, float d, float pitch, const Note& note) {
  Text80 row = alle::blank_text<80>();
  put_integer(row, 0, 3, static_cast<long>(n));
  alle::Text<5> m = alle::make_text<5>("   M ");
  std::copy(m.begin(), m.end(), row.begin() + 3);
  put_integer(row, 8, 2, static_cast<long>(d));
  row[10] = ' ';
  row[11] = 'x';
  row[12] = ' ';
  const long hundredths = std::lround(pitch * 100.0f);
  row[13] = static_cast<char>('0' + hundredths / 100 % 10);
  row[14] = '.';
  row[15] = static_cast<char>('0' + hundredths / 10 % 10);
  row[16] = static_cast<char>('0' + hundredths % 10);
  std::copy(note.begin(), note.end(), row.begin() + 20);
  return row;
}

// Looks the candidate up as a stud or reduced-shank bolt, dimensions only;
// false when the lookup has no data for it.
bool look_up(Text80& msg_1, Text80& msg_2, const Text2& kind, float d, Candidate& c) {
  LookupArgs a{};
  a.STATUS = kStatusDimensionsOnly;
  a.D_NOM = d;
  alle::blank(a.PIPE_SIZE);
  a.KIND = kind;
  LookupResults r{};
  MASSTABELLE(a, r);
  msg_1 = a.MSG_1;
  msg_2 = a.MSG_2;
  if (has_message(a)) return false;
  c = {d, r.PITCH, r.D_CORE, r.D3_EXT_MIN, r.E_CORNERS, r.SPANNER_D, r.SOCKET_D};
  return true;
}

}  // namespace

float allowance_31(float r0) {
  if (r0 <= 20.0f) return 3.0f;
  if (r0 < 50.0f) return (65.0f - r0) / 15.0f;
  return 1.0f;
}

void SCHRAUBEN_AUSWAHL(Text80& MSG_1, Text80& MSG_2, const Text4& /*SPARE_TEXT*/, const Text2& KIND,
                       const SelectionInputs& in, RowList& LIST_1, RowList& LIST_2) {
  const Text80 free_row = alle::make_text<80>(kFreeRow);
  LIST_1.fill(free_row);
  LIST_2.fill(free_row);

  const bool waisted = is_waisted(KIND);
  const bool stud = is_stud(KIND);
  if (!waisted && !stud) return;
  if (!has_bit(in, kMethod28 | kMethodArea | kMethod30 | kMethod31)) return;

  const float* candidates = waisted ? kWaistedCandidates.data() : kStudCandidates.data();
  const std::size_t count = waisted ? kWaistedCandidates.size() : kStudCandidates.size();
  RequirementMemo memo;  // this request's own
  for (std::size_t k = 0; k < count; ++k) {
    const float d = candidates[k];
    Note note = alle::blank_text<60>();
    if (d == kPassedOver) continue;
    Candidate c{};
    if (!look_up(MSG_1, MSG_2, KIND, d, c)) continue;

    float n = bolt_count(in, c, waisted, memo);
    if (!usable_count(n)) continue;
    if (!adjust_to_angle(n)) continue;
    if (has_bit(in, kCheckNeighbourFit) && !neighbour_fit(in, c, n, note)) continue;
    if (has_bit(in, kCheckRadialFit) && !radial_fit(in, c, note)) continue;

    if (d == in.D_IN_USE) {
      if (alle::is_blank(note)) {
        alle::assign(note, kNoteInUse);
      } else {
        Note joined = alle::blank_text<60>();
        std::copy(kNoteInUseJoin.begin(), kNoteInUseJoin.end(), joined.begin());
        std::copy_n(note.begin(), 36, joined.begin() + kNoteInUseJoin.size());
        note = joined;
      }
    }
    LIST_1[k] = format_row(n, d, c.pitch, note);
    LIST_2[k] = LIST_1[k];
    if (n == in.N_MIN) break;
  }
}

}  // namespace threadkit
