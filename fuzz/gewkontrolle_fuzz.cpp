// Fuzz target of GEWKONTROLLE: the input is a CHECK_REC.
//
// After each call: the result is 0; only RESULT_BITS changes, and only by
// added bits; every added bit is a failure bit of a check that CHECK_BITS
// selects, and bit 1 comes with each of them; a second call with the same
// bytes (on a record at an odd address) returns the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "threadkit.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(CHECK_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "GEWKONTROLLE";

#define AT(f) offsetof(CHECK_REC, f)
#define SPAN(f) offsetof(CHECK_REC, f), sizeof(CHECK_REC::f)

EntryPointUnderTest<CHECK_REC> g_entry(kTarget, GEWKONTROLLE);

constexpr std::uint32_t bit(int b) { return 1u << b; }

// The failure bits that the checks selected by `check_bits` may set.
std::uint32_t possible_bits(std::uint32_t check_bits) {
  std::uint32_t bits = 0;
  if (check_bits & 1u) bits |= bit(6) | bit(7) | bit(8) | bit(9) | bit(11);
  if (check_bits & 2u) bits |= bit(13) | bit(14) | bit(15) | bit(9) | bit(11);
  if (check_bits & 4u) bits |= bit(16) | bit(17) | bit(18) | bit(19) | bit(20);
  if (check_bits & 8u) bits |= bit(26);
  return bits;
}

void check_contract(const Rec& in, const Rec& out, std::int32_t result) {
  if (result != 0) contract_broken(kTarget, "result is not 0");
  WriteMask<N> mask;
  mask.allow(SPAN(RESULT_BITS));
  if (const auto at = first_stray_write(in, out, mask); at >= 0)
    contract_broken(kTarget, "byte written that is no result", at);
  const auto before = field<std::uint32_t>(in, AT(RESULT_BITS));
  const auto after = field<std::uint32_t>(out, AT(RESULT_BITS));
  if ((before & ~after) != 0) contract_broken(kTarget, "a result bit was cleared");
  const std::uint32_t added = after & ~before;
  const std::uint32_t failures = possible_bits(field<std::uint32_t>(in, AT(CHECK_BITS)));
  if ((added & ~(failures | bit(1))) != 0)
    contract_broken(kTarget, "a bit set that no selected check sets");
  if ((after & failures & ~before) != 0 && (after & bit(1)) == 0)
    contract_broken(kTarget, "a failure bit without bit 1");
  if ((added & bit(1)) != 0 && (after & failures) == 0)
    contract_broken(kTarget, "bit 1 set without a failure bit");
}

constexpr FieldSpec kFields[] = {
    {AT(D_BOLT_CIRCLE), Kind::F32, 0}, {AT(N_BOLTS), Kind::I32, 0},  {AT(W_CORNERS), Kind::F32, 0},
    {AT(D_TOOL_A), Kind::F32, 0},      {AT(D_TOOL_B), Kind::F32, 0}, {AT(D_INNER), Kind::F32, 0},
    {AT(D_TOOL_C), Kind::F32, 0},      {AT(CHECK_BITS), Kind::I32, 0}, {AT(RESULT_BITS), Kind::I32, 0},
};

constexpr double kNumbers[] = {0, 1, -1, 200, 76.54, 76.5367, 8, 24, 27.71, 30, 36, 46, 50,
                               100, 150, 0.5, 1e30, 3.1415927};
constexpr std::int32_t kInts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 15, -1, -8, 16, 24, 2, 64, 2048,
                                  2147483647, -2147483647 - 1};
constexpr std::string_view kTexts[] = {""};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  g_entry.call_checked_twice(record_from_input<N>(data, size), 1, check_contract);
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
