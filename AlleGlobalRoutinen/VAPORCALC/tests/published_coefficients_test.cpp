// Every coefficient of the IFC-67 and IF97 engines against the published
// coefficient sheets (tests/reference/), entry by entry and exactly: the
// decimal text of the sheet and the constant of the library are the same
// number. A coefficient the sheet lists but the library lacks, or one the
// library holds where the sheet lists none, fails as well.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "if97/coefficients.hpp"
#include "if97/constants.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/constants.hpp"
#include "call_context_support.hpp"
#include "ifc67/saturation.hpp"
#include "reference_sheet.hpp"

namespace vaporcalc {
namespace {

using testing::number_after;
using testing::ReferenceSheet;
using testing::sheet_number;
using testing::signed_numbers;
using testing::TableRows;

// ---------------------------------------------------------------- IFC-67

// The coefficients of sections 1 to 6 of the IFC-67 sheet by symbol: the
// value and, where the sheet gives one, the exponent of X.
struct Ifc67Entry {
  double value;
  int exponent;  // -1 where the sheet gives none
};

class Ifc67Sheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const ReferenceSheet sheet("ifc67-coefficients.md");
    ASSERT_FALSE(sheet.empty()) << "reference sheet not found in " << ALLE_REFERENCE_DIR;
    sheet_ = &sheet;
    entries_.clear();
    for (const auto& row : sheet.rows_between("## 1. ", "## 7. ")) {
      ASSERT_GE(row.size(), 2u);
      const int exponent = row.size() >= 3 ? std::stoi(row[2]) : -1;
      ASSERT_TRUE(entries_.emplace(row[0], Ifc67Entry{sheet_number(row[1]), exponent}).second)
          << "symbol listed twice: " << row[0];
    }
  }

  // The value of a symbol; a symbol the sheet does not list is 0 (the dense
  // tables hold 0 there).
  static double value(const std::string& symbol) {
    const auto it = entries_.find(symbol);
    return it == entries_.end() ? 0.0 : it->second.value;
  }
  static bool listed(const std::string& symbol) { return entries_.count(symbol) != 0; }
  static int exponent(const std::string& symbol) { return entries_.at(symbol).exponent; }

  static const ReferenceSheet* sheet_;
  static std::map<std::string, Ifc67Entry> entries_;
};
const ReferenceSheet* Ifc67Sheet::sheet_ = nullptr;
std::map<std::string, Ifc67Entry> Ifc67Sheet::entries_;

std::string sym(const char* base, int a) {
  std::string s(base);
  s += std::to_string(a);
  return s;
}
std::string sym(const char* base, int a, int b) {
  std::string s = sym(base, a);
  s += std::to_string(b);
  return s;
}

TEST_F(Ifc67Sheet, SaturationAndBoundaryLines) {
  for (int nu = 1; nu <= 9; ++nu) EXPECT_EQ(ifc67::kK[nu], value(sym("k", nu))) << "k" << nu;
  EXPECT_EQ(ifc67::kL0, value("L0"));
  EXPECT_EQ(ifc67::kL1, value("L1"));
  EXPECT_EQ(ifc67::kL2, value("L2"));
}

TEST_F(Ifc67Sheet, SubRegion1) {
  for (int nu = 0; nu <= 22; ++nu) {
    ASSERT_TRUE(listed(sym("A", nu)));
    EXPECT_EQ(ifc67::kA[nu], value(sym("A", nu))) << "A" << nu;
  }
  for (int nu = 1; nu <= 12; ++nu) {
    ASSERT_TRUE(listed(sym("a", nu)));
    EXPECT_EQ(ifc67::ka[nu], value(sym("a", nu))) << "a" << nu;
  }
}

TEST_F(Ifc67Sheet, SubRegion2CoefficientsAndExponents) {
  EXPECT_EQ(ifc67::kI1, value("I1"));
  EXPECT_EQ(ifc67::kb, value("b"));
  for (int mu = 0; mu <= 9; ++mu) {
    int terms = 0;
    for (int lambda = 0; lambda <= 6; ++lambda) {
      const std::string s = sym("B", mu, lambda);
      EXPECT_EQ(ifc67::kB[mu][lambda], value(s)) << s;
      if (mu >= 1 && mu <= 8 && listed(s)) {
        ++terms;
        EXPECT_EQ(ifc67::kZ[mu][lambda], exponent(s)) << "exponent of X of " << s;
      }
    }
    if (mu >= 1 && mu <= 8) {
      EXPECT_EQ(ifc67::kN[mu], terms) << "terms of row " << mu;
      for (int lambda = terms + 1; lambda <= 3; ++lambda) EXPECT_EQ(ifc67::kZ[mu][lambda], 0);
    }
  }
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - ifc67::kFirstDenominator;
    int terms = 0;
    for (int lambda = 0; lambda <= 2; ++lambda) {
      const std::string s = sym("b", mu, lambda);
      EXPECT_EQ(ifc67::kSmallB[row][lambda], value(s)) << s;
      if (listed(s)) {
        ++terms;
        EXPECT_EQ(ifc67::kXexp[row][lambda], exponent(s)) << "exponent of X of " << s;
      } else {
        EXPECT_EQ(ifc67::kXexp[row][lambda], 0) << s;
      }
    }
    EXPECT_EQ(ifc67::kL[row], terms) << "denominator terms of row " << mu;
  }
}

TEST_F(Ifc67Sheet, SubRegions3And4) {
  for (int mu = 0; mu <= 7; ++mu) {
    int last = -1;
    for (int nu = 0; nu <= 12; ++nu) {
      const std::string s = sym("C", mu, nu);
      EXPECT_EQ(ifc67::kC[mu][nu], value(s)) << s;
      if (listed(s)) last = nu;
    }
    // The last coefficient of rows 0 to 3 is the one of ln chi.
    if (mu <= 3) {
      EXPECT_EQ(ifc67::kLogIndex[mu], last) << "ln chi index of row " << mu;
    }
  }
  for (int mu = 3; mu <= 5; ++mu) {
    for (int nu = 0; nu <= 4; ++nu) {
      const std::string s = sym("D", mu, nu);
      EXPECT_EQ(ifc67::kD[mu - ifc67::kFirstMu][nu], value(s)) << s;
    }
  }
}

// Every symbol the sheet lists is one of those the tests above compare: the
// sheet has no coefficient that the library's tables leave out.
TEST_F(Ifc67Sheet, EveryListedCoefficientIsInTheTables) {
  std::set<std::string> compared = {"L0", "L1", "L2", "I1", "b"};
  for (int nu = 1; nu <= 9; ++nu) compared.insert(sym("k", nu));
  for (int nu = 0; nu <= 22; ++nu) compared.insert(sym("A", nu));
  for (int nu = 1; nu <= 12; ++nu) compared.insert(sym("a", nu));
  for (int mu = 0; mu <= 9; ++mu) {
    for (int lambda = 0; lambda <= 6; ++lambda) compared.insert(sym("B", mu, lambda));
  }
  for (int mu = 6; mu <= 8; ++mu) {
    for (int lambda = 0; lambda <= 2; ++lambda) compared.insert(sym("b", mu, lambda));
  }
  for (int mu = 0; mu <= 7; ++mu) {
    for (int nu = 0; nu <= 12; ++nu) compared.insert(sym("C", mu, nu));
  }
  for (int mu = 3; mu <= 5; ++mu) {
    for (int nu = 0; nu <= 4; ++nu) compared.insert(sym("D", mu, nu));
  }
  EXPECT_EQ(entries_.size(), 152u);  // "152 coefficients" of the sheet
  for (const auto& [symbol, entry] : entries_) {
    EXPECT_EQ(compared.count(symbol), 1u) << symbol << " is listed but not compared";
  }
}

// The reducing values and the constants of the region scheme.
TEST_F(Ifc67Sheet, ReducingValuesAndBoundaryConstants) {
  const std::string intro = sheet_->text_between("# IFC-67", "## 1. ");
  EXPECT_EQ(ifc67::kTcrit, number_after(intro, "θ = T / "));
  EXPECT_EQ(ifc67::kPcrit, number_after(intro, "β = p / ") * 1e6);
  EXPECT_EQ(ifc67::kVcrit, number_after(intro, "χ = v / "));
  const std::string four = sheet_->text_between("## 6. ", "## 7. ");
  EXPECT_EQ(ifc67::kTheta350, number_after(four, "θ₃₅₀ = "));
  const std::string checks = sheet_->text_between("## 8. ", "### The volume-search");
  EXPECT_EQ(ifc67::kTheta590, number_after(checks, R"(β_L\()"));
  EXPECT_EQ(ifc67::kBetaTriple, number_after(checks, R"(β_K\(0\.01 °C\) = )"));
  EXPECT_EQ(ifc67::kBetaK350, number_after(checks, "β_K350 = "));
}

// The boundary constants against what they stand for: 350 degC in reduced
// temperature (the stored value lies 4.2e-11 below the quotient, so a
// change of its last digit moves it at least 5.8e-11 away), the boundary
// line reaching 1000 bar at the end of the sub-region 2/3 band (the sheet's
// 999.9999994 bar; one unit in the last digit moves it by 3.8e-6 bar), and
// the saturation pressures at 0.01 degC and 350 degC (to half a unit in the
// last printed digit).
TEST(Ifc67BoundaryConstants, StandForWhatTheyName) {
  EXPECT_NEAR(ifc67::kTheta350, (350.0 + 273.15) / 647.3, 5e-11);
  const double p_end = ifc67::bar_from_beta(ifc67::beta_l_of(ifc67::kTheta590));
  EXPECT_NEAR(p_end, 1000.0, 1e-6);
  EXPECT_NEAR(ifc67::kTheta590, (590.0 + 273.15) / 647.3, 1e-9);
  EXPECT_NEAR(ifc67::kBetaTriple, ifc67::beta_k_of((0.01 + 273.15) / 647.3), 5e-15);
  EXPECT_NEAR(ifc67::kBetaK350, ifc67::beta_k_of((350.0 + 273.15) / 647.3), 5e-11);
}

// ------------------------------------------------------------------ IF97

class If97Sheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const ReferenceSheet sheet("if97-coefficients.md");
    ASSERT_FALSE(sheet.empty()) << "reference sheet not found in " << ALLE_REFERENCE_DIR;
    sheet_ = &sheet;
  }
  // The rows of the first table below a heading, expected to number `rows`.
  static TableRows table(const char* heading, std::size_t rows) {
    TableRows t = sheet_->table_after(heading);
    EXPECT_EQ(t.size(), rows) << heading;
    return t;
  }
  static const ReferenceSheet* sheet_;
};
const ReferenceSheet* If97Sheet::sheet_ = nullptr;

template <std::size_t N>
void expect_terms(const std::array<if97::Term, N>& terms, const TableRows& rows,
                  std::size_t first_row, bool with_i, const char* name) {
  ASSERT_EQ(rows.size(), N + first_row) << name;
  for (std::size_t k = 0; k < N; ++k) {
    const auto& r = rows[k + first_row];
    SCOPED_TRACE(std::string(name) + " row i = " + r[0]);
    if (with_i) {
      EXPECT_EQ(terms[k].I, std::stoi(r[1]));
      EXPECT_EQ(terms[k].J, std::stoi(r[2]));
      EXPECT_EQ(terms[k].n, sheet_number(r[3]));
    } else {
      EXPECT_EQ(terms[k].J, std::stoi(r[1]));
      EXPECT_EQ(terms[k].n, sheet_number(r[2]));
    }
  }
}

TEST_F(If97Sheet, Constants) {
  const TableRows c = table("## Constants", 9);
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(if97::kR, sheet_number(c[0][1].substr(0, c[0][1].find(' '))));
  EXPECT_EQ(if97::kTc, sheet_number(c[1][1].substr(0, c[1][1].find(' '))));
  EXPECT_EQ(if97::kPc, sheet_number(c[2][1].substr(0, c[2][1].find(' '))));
  EXPECT_EQ(if97::kRhoc, sheet_number(c[3][1].substr(0, c[3][1].find(' '))));
}

TEST_F(If97Sheet, Regions1And2) {
  expect_terms(if97::kRegion1, table("## Region 1, Table 2", 34), 0, true, "region 1");
  // n_o_1 and n_o_2 enter neither cp nor v: the library holds rows 3 to 9.
  expect_terms(if97::kRegion2Ideal, table("## Region 2, ideal-gas part", 9), 2, false,
               "region 2 ideal gas");
  expect_terms(if97::kRegion2Residual, table("## Region 2, residual part", 43), 0, true,
               "region 2 residual");
}

TEST_F(If97Sheet, Region3) {
  const TableRows rows = table("## Region 3, Table 30", 40);
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[0][1], "-");
  EXPECT_EQ(if97::kN1, sheet_number(rows[0][3]));
  expect_terms(if97::kRegion3, rows, 1, true, "region 3");
}

TEST_F(If97Sheet, SaturationLineAndItsProducts) {
  const TableRows rows = table("## Saturation line, Table 34", 10);
  ASSERT_EQ(rows.size(), 10u);
  for (std::size_t i = 1; i <= 10; ++i) {
    EXPECT_EQ(if97::kSaturationN[i], sheet_number(rows[i - 1][1])) << "n" << i;
  }
  EXPECT_EQ(if97::kSaturationN[0], 0.0);
  const std::string text = sheet_->text_between("## Saturation line, Table 34", "## Region 5");
  EXPECT_EQ(if97::kTwoN6, number_after(text, "2 n6 = "));
  EXPECT_EQ(if97::kTwoN7, number_after(text, "2 n7 = "));
  EXPECT_EQ(if97::kTwoN8, number_after(text, "2 n8 = "));
  EXPECT_EQ(if97::kMinusN2, number_after(text, "-n2 = "));
  EXPECT_EQ(if97::kMinusN5, number_after(text, "-n5 = "));
  EXPECT_EQ(if97::kMinusN8, number_after(text, "-n8 = "));
  EXPECT_EQ(if97::kHalfN10, number_after(text, "n10/2 = "));
  EXPECT_EQ(if97::kTwoN10, number_after(text, "2 n10 = "));
  EXPECT_EQ(if97::kN10SquaredMinusN9, number_after(text, R"(n10\^2 - n9 = )"));
  // The products themselves, from the table (doubling and halving are exact).
  const auto& n = if97::kSaturationN;
  EXPECT_EQ(if97::kTwoN6, 2.0 * n[6]);
  EXPECT_EQ(if97::kTwoN7, 2.0 * n[7]);
  EXPECT_EQ(if97::kTwoN8, 2.0 * n[8]);
  EXPECT_EQ(if97::kMinusN2, -n[2]);
  EXPECT_EQ(if97::kMinusN5, -n[5]);
  EXPECT_EQ(if97::kMinusN8, -n[8]);
  EXPECT_EQ(if97::kHalfN10, n[10] / 2.0);
  EXPECT_EQ(if97::kTwoN10, 2.0 * n[10]);
  EXPECT_NEAR(if97::kN10SquaredMinusN9, n[10] * n[10] - n[9], 1e-15 * if97::kN10SquaredMinusN9);
}

TEST_F(If97Sheet, BoundaryBetweenRegions2And3) {
  const TableRows rows = table("## Boundary between regions 2 and 3", 5);
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(if97::kB23[i], sheet_number(rows[i - 1][1])) << "n" << i;
  }
}

// Half a unit in the 14th significant digit of x: the products are written
// out to 14 digits (the nine-digit ones agree to 1.5e-14 relative).
double half_unit_of_digit_14(double x) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(x))) - 13.0);
}

// Region 5: the pre-multiplied constants as the sheet lists them, and each
// of them against the published first-edition coefficients it is formed
// from (-R n J (J - 1) for cp, R n I for v).
TEST_F(If97Sheet, Region5FirstEdition) {
  const std::string text = sheet_->text_between("## Region 5, first", "## Verification values");
  const auto cp_at = text.find("cp / (kJ/(kg K)) =");
  const auto v_at = text.find("v / (m3/kg) =");
  ASSERT_NE(cp_at, std::string::npos);
  ASSERT_NE(v_at, std::string::npos);
  const std::string cp_text = text.substr(cp_at + 18, text.find(". The four", cp_at) - cp_at - 18);
  const std::string v_text = text.substr(v_at + 13, text.find("(T in K)", v_at) - v_at - 13);
  const std::vector<double> cp = signed_numbers(cp_text);
  const std::vector<double> v = signed_numbers(v_text);
  ASSERT_EQ(cp.size(), if97::kRegion5Cp.size());
  ASSERT_EQ(v.size(), if97::kRegion5V.size());
  for (std::size_t k = 0; k < cp.size(); ++k) EXPECT_EQ(if97::kRegion5Cp[k], cp[k]) << "cp " << k;
  for (std::size_t k = 0; k < v.size(); ++k) EXPECT_EQ(if97::kRegion5V[k], v[k]) << "v " << k;

  const TableRows ideal = sheet_->table_after("## Region 5, first");
  const TableRows residual = sheet_->table_after("## Region 5, first", 1);
  ASSERT_EQ(ideal.size(), 6u);
  ASSERT_EQ(residual.size(), 5u);
  auto ideal_n = [&](int J) {
    for (const auto& r : ideal) {
      if (std::stoi(r[1]) == J) return sheet_number(r[2]);
    }
    ADD_FAILURE() << "no ideal-gas term J = " << J;
    return 0.0;
  };
  auto residual_n = [&](int I, int J) {
    for (const auto& r : residual) {
      if (std::stoi(r[1]) == I && std::stoi(r[2]) == J) return sheet_number(r[3]);
    }
    ADD_FAILURE() << "no residual term " << I << ", " << J;
    return 0.0;
  };
  const double R = if97::kR;
  auto jj1 = [](double J) { return J * (J - 1.0); };
  const double cp_formed[7] = {-R * ideal_n(-3) * jj1(-3),        -R * ideal_n(-2) * jj1(-2),
                               -R * ideal_n(-1) * jj1(-1),        -R * ideal_n(2) * jj1(2),
                               -R * residual_n(1, 3) * jj1(3),    -R * residual_n(2, 9) * jj1(9),
                               -R * residual_n(3, 3) * jj1(3)};
  const double v_formed[6] = {R / 1000.0,
                              R * residual_n(1, 1),
                              R * residual_n(1, 0),
                              R * residual_n(1, 3),
                              R * 2.0 * residual_n(2, 9),
                              R * 3.0 * residual_n(3, 3)};
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_NEAR(if97::kRegion5Cp[k], cp_formed[k], half_unit_of_digit_14(cp_formed[k])) << "cp " << k;
  }
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_NEAR(if97::kRegion5V[k], v_formed[k], half_unit_of_digit_14(v_formed[k])) << "v " << k;
  }
}

}  // namespace
}  // namespace vaporcalc
