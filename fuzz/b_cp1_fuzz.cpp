// Fuzz target of B_CP1: the input is a CP_REC.
//
// After each call: the result is 0; P and T are as they came in; CP is 0
// (outside the range) or a finite positive heat capacity. The engine keeps
// a region cache and a region-3 volume cache between calls, so every input
// starts from the same cache contents: two fixed states are computed first
// (a region-3 state for the volume cache, a region-1 state for the region
// cache). The input then gives the same bytes after that start every time,
// and also when it is asked again at once (a cache hit).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "vaporcalc.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(CP_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "B_CP1";

#define AT(f) offsetof(CP_REC, f)
#define SPAN(f) offsetof(CP_REC, f), sizeof(CP_REC::f)

EntryPointUnderTest<CP_REC> g_entry(kTarget, B_CP1);

// Sets both caches to the same contents before every input.
void reset_caches() {
  CP_REC region3{250.0, 380.0, 0.0};  // 25 MPa, 653.15 K
  B_CP1(&region3);
  CP_REC region1{1.0, 20.0, 0.0};
  B_CP1(&region1);
}

void check_contract(const Rec& in, const Rec& out, std::int32_t result) {
  if (result != 0) contract_broken(kTarget, "result is not 0");
  WriteMask<N> mask;
  mask.allow(SPAN(CP));
  if (const auto at = first_stray_write(in, out, mask); at >= 0)
    contract_broken(kTarget, "byte written that is no result", at);
  const double cp = field<double>(out, AT(CP));
  if (!(cp == 0.0 || (std::isfinite(cp) && cp > 0.0)))
    contract_broken(kTarget, "CP is neither 0 nor a finite positive heat capacity");
}

constexpr FieldSpec kFields[] = {
    {AT(P), Kind::F64, 0},
    {AT(T), Kind::F64, 0},
    {AT(CP), Kind::F64, 0},
};

// Range limits and region boundaries in bar and degC, and the published
// verification states.
constexpr double kNumbers[] = {
    0,       0.005,     0.0049999, 1,       10,       30,     0.035,     100,      100.000001,
    165.292, 200,       220.64,    221.2,   230,      235,    240,       250,      255.837018,
    222.930643, 250,    300,       400,     500,      783.095639, 1000,  1000.0001, -0.01,
    0,       0.01,      26.85,     100,     350,      373.946, 374,      376.85,   380,
    386.85,  426.85,    476.85,    590,     600,      800,      800.01,  1000,     2000,
    -273.15, 1e-7,      2e-6,
};
constexpr std::int32_t kInts[] = {0};
constexpr std::string_view kTexts[] = {""};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  const Rec in = record_from_input<N>(data, size);
  reset_caches();
  Rec first;
  const std::int32_t result = g_entry.call(in, 0, first);
  check_contract(in, first, result);
  g_entry.expect_same_again(in, 1, result, first, "the same state asked again at once: other bytes");
  reset_caches();
  g_entry.expect_same_again(in, 3, result, first, "second call with the same bytes and caches: other bytes");
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
