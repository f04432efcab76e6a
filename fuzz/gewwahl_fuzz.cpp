// Fuzz target of GEWWAHL: the input is a SELECT_REC.
//
// After each call: the result is 0; nothing but ROWS changes, and ROWS only
// when LANG is 1 or 2; every row is "FREI" or a proposal in the row format
// for the candidate diameter of its place, with one of the notes of the
// selection; no proposal follows one whose count is N_MIN; a second call
// with the same bytes (on a record at an odd address) returns the same
// bytes, and the other LANG returns the same rows (both lists are equal).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "field_mutator.hpp"
#include "fuzz_record.hpp"
#include "fuzz_target.hpp"
#include "threadkit.h"

namespace {

using namespace alle::fuzz;
constexpr std::size_t N = sizeof(SELECT_REC);
using Rec = Bytes<N>;
constexpr const char* kTarget = "GEWWAHL";

#define AT(f) offsetof(SELECT_REC, f)
// Expands to two arguments, offset and length, so one SPAN fills both parameters of mask.allow or
// same_bytes.
#define SPAN(f) offsetof(SELECT_REC, f), sizeof(SELECT_REC::f)

// 23 rows of 80 bytes are 1840 bytes from ROWS on. 23 is also the length of kStuds, so every stud
// candidate has its own row.
constexpr std::size_t kRows = 23;
constexpr std::size_t kRowWidth = 80;

EntryPointUnderTest<SELECT_REC> g_entry(kTarget, GEWWAHL);

// The position is the row number: row k may only propose entry k. This list has 16 entries, so for
// DS the rows 16 to 22 must be FREI. Reordering or inserting entries shifts every later row.
constexpr int kReducedShank[] = {12, 16, 20, 24, 27, 30, 33, 36, 39, 42, 45, 48, 52, 56, 64, 72};
constexpr int kStuds[] = {6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 27, 30,
                          33, 36, 39, 42, 45, 48, 52, 56, 60, 64, 68};

// The umlaut is the single byte 0x81, as in the DOS code pages 437 and 850. Saving it as UTF-8
// text would make two bytes and break the comparison.
constexpr std::string_view kSocketNote = "Nur mit Steckschl\x81" "ssel nach DIN 3124";
constexpr std::string_view kInUse = "Eingesetztes Gewinde";
constexpr std::string_view kInUseSocket = "Eingesetztes Gewinde , Nur mit Steckschl\x81" "ssel nach DIN 3124";

// A right-aligned unsigned integer filling `t` (leading blanks, then digits).
bool right_aligned_int(std::string_view t, int& value) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  // A field of blanks only is rejected, so a missing number is not taken for 0.
  if (i == t.size()) return false;
  value = 0;
  for (; i < t.size(); ++i) {
    // After the first digit a blank fails too: "1 2" is no number. The cast is needed because
    // isdigit is undefined for negative char values, which bytes from 0x80 up can be.
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    value = value * 10 + (t[i] - '0');
  }
  return true;
}

bool is_note(std::string_view note) {
  return all_blank(note) || is_padded(note, kSocketNote) || is_padded(note, kInUse) ||
         is_padded(note, kInUseSocket);
}

// The note is a view into the row that was parsed, so a Proposal must not outlive the record
// holding that row.
struct Proposal {
  int count;
  int diameter;
  std::string_view note;
};

// Checks the row by fixed columns: count 0 to 2, diameter 8 to 9, a number with two decimals 13 to
// 16, note 20 to 79. " 12   M 20 x 2.50   " followed by 60 blanks gives count 12, diameter 20 and
// a blank note. On failure p may be partly filled.
bool parse_proposal(std::string_view row, Proposal& p) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (!right_aligned_int(row.substr(0, 3), p.count)) return false;
  if (row.substr(3, 5) != "   M ") return false;
  if (!right_aligned_int(row.substr(8, 2), p.diameter)) return false;
  if (row.substr(10, 3) != " x ") return false;
  // The place before the point may be blank, so " .75" passes as well as "0.75".
  if (!(digit(row[13]) || row[13] == ' ') || row[14] != '.' || !digit(row[15]) || !digit(row[16]))
    return false;
  if (row.substr(17, 3) != "   ") return false;
  p.note = row.substr(20, 60);
  return is_note(p.note);
}

std::span<const int> candidates(std::string_view kind) {
  if (kind == "DS") return kReducedShank;
  if (kind == "SS") return kStuds;
  // Any other KIND, lower case included, has no candidates, and check_rows then accepts nothing
  // but FREI rows.
  return {};
}

void check_rows(const Rec& in, const Rec& out) {
  const std::span<const int> list = candidates(text(in, AT(KIND), 2));
  const auto n_min = field<float>(in, AT(N_MIN));
  const auto d_in_use = field<float>(in, AT(D_IN_USE));
  const auto method = field<std::uint32_t>(in, AT(METHOD_BITS));
  bool stopped = false;
  for (std::size_t k = 0; k < kRows; ++k) {
    const std::size_t at = AT(ROWS) + k * kRowWidth;
    const std::string_view row = text(out, at, kRowWidth);
    if (is_padded(row, "FREI")) continue;
    Proposal p;
    if (!parse_proposal(row, p)) contract_broken(kTarget, "row is neither FREI nor a proposal", static_cast<std::ptrdiff_t>(at));
    // Tested before this row can set the flag, so the row that reaches N_MIN is itself allowed.
    // FREI rows may still follow it.
    if (stopped) contract_broken(kTarget, "proposal after the row with N_MIN bolts", static_cast<std::ptrdiff_t>(at));
    // The size test must come before list[k]: with DS, row 16 would read past the end.
    if (list.empty() || k >= list.size() || p.diameter != list[k])
      contract_broken(kTarget, "proposal for a diameter that is not the candidate of the row", static_cast<std::ptrdiff_t>(at));
    // M6 is the first stud candidate, so with SS row 0 can only be FREI.
    if (p.diameter == 6) contract_broken(kTarget, "proposal for M6", static_cast<std::ptrdiff_t>(at));
    const bool in_use = p.note.substr(0, kInUse.size()) == kInUse;
    // Works in both directions: with D_IN_USE 20 an M20 proposal must carry the note and no other
    // may. Small integers are exact in a float, so 20.5 or a NaN matches no row.
    if (in_use != (static_cast<float>(p.diameter) == d_in_use))
      contract_broken(kTarget, "note of the bolts in use on the wrong row", static_cast<std::ptrdiff_t>(at));
    // The first 20 characters occur in the plain socket note and, further along, in the combined
    // one, so find covers both.
    if (p.note.find(kSocketNote.substr(0, 20)) != std::string_view::npos && (method & 3u) == 0)
      contract_broken(kTarget, "socket note without a fit check", static_cast<std::ptrdiff_t>(at));
    if (static_cast<float>(p.count) == n_min) stopped = true;
  }
}

void check_contract(const Rec& in, const Rec& out, std::int32_t result) {
  if (result != 0) contract_broken(kTarget, "result is not 0");
  const auto lang = field<std::int32_t>(in, AT(LANG));
  WriteMask<N> mask;
  // For any other LANG the mask stays empty, so a change to any byte counts as stray.
  if (lang == 1 || lang == 2) mask.allow(SPAN(ROWS));
  if (const auto at = first_stray_write(in, out, mask); at >= 0)
    contract_broken(kTarget, "byte written that is no result", at);
  // Without a valid LANG the rows are still the raw input bytes and need not follow the row
  // format.
  if (lang == 1 || lang == 2) check_rows(in, out);
}

constexpr FieldSpec kFields[] = {
    {AT(LANG), Kind::I32, 0},        {AT(KIND), Kind::Text, 2},      {AT(A_REQ), Kind::F32, 0},
    {AT(D_IN_USE), Kind::F32, 0},    {AT(N_MIN), Kind::F32, 0},      {AT(D_BOLT_CIRCLE), Kind::F32, 0},
    {AT(D_INNER), Kind::F32, 0},     {AT(L_REF), Kind::F32, 0},      {AT(Z_1A), Kind::F32, 0},
    {AT(F_1), Kind::F32, 0},         {AT(K_1A), Kind::F32, 0},       {AT(F_2), Kind::F32, 0},
    {AT(Z_2), Kind::F32, 0},         {AT(K_2), Kind::F32, 0},        {AT(F_3), Kind::F32, 0},
    {AT(Z_3), Kind::F32, 0},         {AT(Z_1B), Kind::F32, 0},       {AT(K_1B), Kind::F32, 0},
    {AT(Z_1C), Kind::F32, 0},        {AT(K_1C), Kind::F32, 0},       {AT(METHOD_BITS), Kind::I32, 0},
};

constexpr double kNumbers[] = {0, 1, 2, 4, 6, 8, 12, 14, 16, 20, 24, 48, 64, 68, 72, 100, 200,
                               300, 400, 500, 1000, 1e4, 1e5, 1e6, 1e30, 0.5, 0.99, 1.1, 3, 20,
                               50, 65, 1000.5, -1, -8};
// LANG and METHOD_BITS draw from this one list: 1 and 2 are the valid languages, and the high bits
// are paired with low bits that check_rows tests.
constexpr std::int32_t kInts[] = {1,          2,          0,          3,          1 << 29,
                                  (1 << 29) | 1, (1 << 29) | 3, 1 << 30,   (1 << 30) | 3,
                                  1 << 28,    (1 << 28) | 1, -2147483647 - 1, (-2147483647 - 1) | 3,
                                  -1};
constexpr std::string_view kTexts[] = {"SS", "DS", "  ", "ss", "S"};

constexpr MutatorSpec kSpec{N, kFields, kNumbers, kInts, kTexts};

void test_one(const std::uint8_t* data, std::size_t size) {
  const Rec in = record_from_input<N>(data, size);
  const Rec first = g_entry.call_checked_twice(in, 1, check_contract);
  const auto lang = field<std::int32_t>(in, AT(LANG));
  if (lang == 1 || lang == 2) {
    Rec other_lang = in;
    // Swaps the two languages: 3 - 1 is 2 and 3 - 2 is 1.
    const std::int32_t flipped = 3 - lang;
    std::memcpy(other_lang.data() + AT(LANG), &flipped, sizeof flipped);
    Rec other;
    g_entry.call(other_lang, 0, other);
    // Only ROWS is compared, since the LANG bytes differ by construction.
    if (!same_bytes(first, other, SPAN(ROWS))) contract_broken(kTarget, "the two row lists differ");
  }
}

}  // namespace

const alle::fuzz::Target alle::fuzz::kThisTarget{kSpec, test_one, [] { g_entry.report(); }};
