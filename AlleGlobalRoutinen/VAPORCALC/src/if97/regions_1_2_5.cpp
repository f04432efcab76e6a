#include "if97/regions_1_2_5.hpp"

#include <array>

#include "if97/constants.hpp"
#include "if97/gibbs_terms.hpp"
#include "if97/power_table.hpp"
#include "steam_evaluations.hpp"

namespace vaporcalc::if97 {
namespace {

// Region 1: gamma = sum n (7.1 - pi)^I (tau - 1.222)^J, pi = p/16.53 MPa,
// tau = 1386 K/T.
constexpr std::array<Term, 34> kRegion1 = {{
    {0, -2, 0.14632971213167},     {0, -1, -0.84548187169114},   {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},    {0, 2, -0.95791963387872},    {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},  {0, 5, 0.81214629983568e-3},  {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3}, {1, -1, -0.18990068218419e-1}, {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},  {1, 3, -0.52838357969930e-4}, {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},  {2, 1, 0.47661393906987e-4},  {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4}, {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},  {4, -5, -0.22425281908000e-5}, {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6}, {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9}, {21, -29, -0.68762131295531e-18},
    {23, -31, 0.14478307828521e-19}, {29, -38, 0.26335781662795e-22},
    {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
}};

// Region 2, ideal-gas part: gamma_o = ln pi + sum n_o tau^J_o (the terms with
// J_o = 0 and 1 enter neither cp nor v and are left out).
constexpr std::array<Term, 7> kRegion2Ideal = {{
    {0, -5, -0.56087911283020e-2}, {0, -4, 0.71452738081455e-1}, {0, -3, -0.40710498223928},
    {0, -2, 0.14240819171444e1},   {0, -1, -0.43839511319450e1}, {0, 2, -0.28408632460772},
    {0, 3, 0.21268463753307e-1},
}};

// Region 2, residual part: gamma_r = sum n pi^I (tau - 0.5)^J, pi = p/1 MPa,
// tau = 540 K/T.
constexpr std::array<Term, 43> kRegion2Residual = {{
    {1, 0, -0.17731742473213e-2},  {1, 1, -0.17834862292358e-1},  {1, 2, -0.45996013696365e-1},
    {1, 3, -0.57581259083432e-1},  {1, 6, -0.50325278727930e-1},  {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},  {2, 4, -0.39392777243355e-2},  {2, 7, -0.43797295650573e-1},
    {2, 36, -0.26674547914087e-4}, {3, 0, 0.20481737692309e-7},   {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},  {3, 6, -0.15033924542148e-2},  {3, 35, -0.40668253562649e-1},
    {4, 1, -0.78847309559367e-9},  {4, 2, 0.12790717852285e-7},   {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},   {6, 3, -0.16714766451061e-10}, {6, 16, -0.21171472321355e-2},
    {6, 35, -0.23895741934104e2},  {7, 0, -0.59059564324270e-17}, {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1}, {8, 8, 0.11256211360459e-10},  {8, 36, -0.82311340897998e1},
    {9, 13, 0.19809712802088e-7},  {10, 4, 0.10406965210174e-18}, {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10}, {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},   {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25}, {22, 53, 0.37826947613457e-5},
    {23, 39, -0.12768608934681e-14}, {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
}};

// Pre-multiplied sums.
// Region 1 cp: gamma_tautau = sum n J (J - 1) (7.1 - pi)^I (tau - 1.222)^(J - 2).
constexpr auto kCp1 = derive<count_nonzero(kRegion1, kJJ1)>(kRegion1, kJJ1, 1.0, 0, -2);
// Region 1 v = T * sum c (7.1 - pi)^(I - 1) (tau - 1.222)^J with c = -n I R/(1000 * 16.53).
constexpr auto kV1 =
    derive<count_nonzero(kRegion1, kI)>(kRegion1, kI, -kR / (1000.0 * 16.53), -1, 0);
// Region 2 cp: ideal and residual gamma_tautau.
constexpr auto kCp2Ideal =
    derive<count_nonzero(kRegion2Ideal, kJJ1)>(kRegion2Ideal, kJJ1, 1.0, 0, -2);
constexpr auto kCp2Residual =
    derive<count_nonzero(kRegion2Residual, kJJ1)>(kRegion2Residual, kJJ1, 1.0, 0, -2);
// Region 2 v = R T/(1000 pi) + T * sum c pi^(I - 1) (tau - 0.5)^J with c = R n I/1000.
constexpr auto kV2Residual =
    derive<count_nonzero(kRegion2Residual, kI)>(kRegion2Residual, kI, kR / 1000.0, -1, 0);

template <std::size_t N, class X, class Y>
double sum_terms(const std::array<ScaledTerm, N>& terms, const X& x, const Y& y) {
  double s = 0.0;
#pragma GCC unroll 64
  for (const ScaledTerm& t : terms) s += t.c * x.at(t.i) * y.at(t.j);
  return s;
}

// Powers x^0 ... x^(N-1) with the access of SignedPowers, formed by halves
// (few multiplications deep). The closed forms of regions 1, 2 and 5 feed no
// search, so the last bits that this changes against the plain chain stay
// in the last bits of cp and v.
template <std::size_t N>
struct UnsignedPowers {
  std::array<double, N> pw;
  explicit UnsignedPowers(double x) : pw(powers_by_halves<N>(x)) {}
  double at(int e) const { return pw[static_cast<std::size_t>(e)]; }
};

}  // namespace

void SUB_CPPT1N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp1);
  const double tau = 1386.0 / T;
  const double pi = p / 16.53;
  const UnsignedPowers<33> s(7.1 - pi);
  const HalvedPowers<-43, 15> t(tau - 1.222);
  cp = -kR * tau * tau * sum_terms(kCp1, s, t);
}

void SUB_VPT1N(double& v, const double& p, const double& T) {
  const double tau = 1386.0 / T;
  const double pi = p / 16.53;
  const UnsignedPowers<32> s(7.1 - pi);
  const HalvedPowers<-41, 17> t(tau - 1.222);
  v = T * sum_terms(kV1, s, t);
}

void SUB_CPPT2N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp2);
  const double tau = 540.0 / T;
  const UnsignedPowers<1> none(0.0);
  const HalvedPowers<-7, 1> tau_pw(tau);
  const UnsignedPowers<25> pi(p);
  const UnsignedPowers<57> t(tau - 0.5);
  const double ideal = sum_terms(kCp2Ideal, none, tau_pw);
  const double residual = sum_terms(kCp2Residual, pi, t);
  cp = -kR * tau * tau * (ideal + residual);
}

void SUB_VPT2N(double& v, const double& p, const double& T) {
  const double tau = 540.0 / T;
  const UnsignedPowers<24> pi(p);
  const UnsignedPowers<59> t(tau - 0.5);
  v = T * (kR / (1000.0 * p) + sum_terms(kV2Residual, pi, t));
}

// Region 5 of the first edition, with the constants stored pre-multiplied:
// -R n J (J - 1) of the ideal-gas terms J = -3, -2, -1, 2 and of the
// residual terms (I, J) = (1, 3), (2, 9), (3, 3).
void SUB_CPPT5N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp5);
  const double theta = T / 1000.0;
  const double tau = 1.0 / theta;
  const double pi = p;
  const double tau2 = tau * tau;
  const double tau3 = tau2 * tau;
  const double tau9 = tau3 * tau3 * tau3;
  const double theta2 = theta * theta;
  cp = 0.137378654 * theta2 * theta - 1.02186107 * theta2 + 2.87635171 * theta +
       0.304252953 * tau2 + 0.012722283815191 * pi * tau3 +
       0.00013200509616104 * pi * pi * tau9 - 3.5775358534025e-07 * pi * pi * pi * tau3;
}

// R/1000 for the ideal term and R I n for the residual terms (1, 1), (1, 0),
// (1, 3), (2, 9), (3, 3), with theta * tau = 1 folded in.
void SUB_VPT5N(double& v, const double& p, const double& T) {
  const double theta = T / 1000.0;
  const double tau = 1.0 / theta;
  const double pi = p;
  const double tau2 = tau * tau;
  const double tau4 = tau2 * tau2;
  const double tau8 = tau4 * tau4;
  v = 0.000461526 * T / pi + 0.0010049580368421 - 5.79823586937e-05 * theta -
      0.0021203806358652 * tau2 - 3.6668082266957e-06 * pi * tau8 +
      1.7887679267013e-07 * pi * pi * tau2;
}

}  // namespace vaporcalc::if97
