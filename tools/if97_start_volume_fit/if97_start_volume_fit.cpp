// Fits the start-volume formulas of IF97 region 3, sub-regions 2 to 7, and
// writes the constant table that VAPORCALC compiles.
//
//   if97_start_volume_fit OUTPUT.hpp
//
// For every sub-region the exact volumes of region 3 are computed on a grid
// (a coarse grid over the whole region and finer ones around the critical
// point), and the constants c[j][k] of v0 = vc + sum_j Y^j sum_k c[j][k] b_k
// (sub-region 7: v0 = sum ...) are chosen to minimise the largest relative
// deviation of v0 from the exact volume (Lawson's iteration of weighted
// least-squares fits, each solved by Householder QR). Points close to the
// critical density are weighted up so that the start density falls on the
// side of the critical density that the solution lies on.
// The run is deterministic: the same sources give the same table.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "region3_exact.hpp"

namespace {

using vaporcalc::if97::kVc;
namespace sv = vaporcalc::if97::start_volume;

constexpr std::size_t kTerms = sv::kBasis * sv::kYPowers;

struct Sample {
  double p;
  double T;
  double v;    // exact volume
  double row[kTerms];
  bool used[kTerms];
};

// Highest power of X in the formula of sub-region 7.
constexpr std::size_t kSub7XDegree = 8;

// Terms that the formula of a sub-region omits: the constant term of the
// sub-regions that meet at the critical point (so that v0 = vc there), and
// D itself (b_8 of sub-regions 2 to 5, b_4 of sub-region 6), which is a
// combination of X, X^2, Y and Y^2 and would only trade constants with them.
bool term_used(std::int32_t sub, std::size_t j, std::size_t k) {
  if (j == 0 && k == 0) return sub == 5 || sub == 6 || sub == 7;
  if (sub >= 2 && sub <= 5 && k == 8) return false;
  if (sub == 6 && k == 4) return false;
  if (sub == 7 && k > kSub7XDegree) return false;
  return true;
}

void add_samples(std::vector<Sample>& out, std::int32_t sub, double t_lo, double t_hi, double dt,
                 double p_lo, double p_hi, double dp) {
  if97_fit::for_each_grid_point(t_lo, t_hi, dt, p_lo, p_hi, dp, [&](if97_fit::GridPoint g) {
    if (g.sub != sub) return;
    const double rho = if97_fit::exact_density(g.p, g.T, g.sub);
    if (!std::isfinite(rho)) {
      std::fprintf(stderr, "no density at %.6f MPa, %.6f K\n", g.p, g.T);
      std::exit(1);
    }
    Sample s{};
    s.p = g.p;
    s.T = g.T;
    s.v = 1.0 / rho;
    const sv::Variables var = sv::variables(g.p, g.T, sub);
    double ypow = 1.0;
    for (std::size_t j = 0; j < sv::kYPowers; ++j) {
      for (std::size_t k = 0; k < sv::kBasis; ++k) {
        s.row[j * sv::kBasis + k] = ypow * var.b[k];
        s.used[j * sv::kBasis + k] = term_used(sub, j, k);
      }
      ypow *= var.y;
    }
    out.push_back(s);
  });
}

std::vector<Sample> samples_of(std::int32_t sub) {
  std::vector<Sample> s;
  const double tc = vaporcalc::if97::kTc;
  const double pc = vaporcalc::if97::kPc;
  if (sub == 7) {
    add_samples(s, sub, 623.25, 863.15, 1.0, 40.0, 100.0, 0.25);
  } else {
    add_samples(s, sub, 623.2, 863.15, 0.25, 16.5, 40.0, 0.05);
    add_samples(s, sub, tc - 6.0, tc + 12.0, 0.04, pc - 2.0, pc + 3.0, 0.01);
    add_samples(s, sub, tc - 0.5, tc + 1.0, 0.004, pc - 0.2, pc + 0.3, 0.001);
    add_samples(s, sub, tc - 0.06, tc + 0.12, 0.0008, pc - 0.02, pc + 0.03, 0.00015);
  }
  return s;
}

// Weighted least squares: minimises sum (row_i . c - y_i)^2 over the used
// columns by Householder QR with the columns scaled to unit norm. A column
// that is (nearly) a combination of the columns before it, such as D = 3.7 X
// + 0.02 X^2 - Y + 0.02 Y^2 beside X, X^2, Y and Y^2, is left out: its
// constant is 0.
std::vector<double> least_squares(const std::vector<std::vector<double>>& a,
                                  const std::vector<double>& y) {
  constexpr double kDependent = 1e-9;
  const std::size_t m = a.size();
  const std::size_t n = a.empty() ? 0 : a[0].size();
  std::vector<std::vector<double>> q(n, std::vector<double>(m));
  std::vector<double> scale(n, 0.0);
  for (std::size_t c = 0; c < n; ++c) {
    double norm = 0.0;
    for (std::size_t r = 0; r < m; ++r) norm += a[r][c] * a[r][c];
    scale[c] = norm > 0.0 ? 1.0 / std::sqrt(norm) : 1.0;
    for (std::size_t r = 0; r < m; ++r) q[c][r] = a[r][c] * scale[c];
  }
  std::vector<double> b = y;
  std::vector<bool> kept(n, false);
  std::vector<std::size_t> pivot_row(n, 0);  // row of R that a kept column ends in
  std::vector<double> h;
  std::size_t row = 0;
  for (std::size_t c = 0; c < n && row < m; ++c) {
    double norm = 0.0;
    for (std::size_t r = row; r < m; ++r) norm += q[c][r] * q[c][r];
    norm = std::sqrt(norm);
    if (norm < kDependent) continue;
    const double alpha = q[c][row] > 0.0 ? -norm : norm;
    h.assign(q[c].begin() + static_cast<long>(row), q[c].end());
    h[0] -= alpha;
    double hh = 0.0;
    for (double e : h) hh += e * e;
    auto reflect = [&](std::vector<double>& col) {
      double d = 0.0;
      for (std::size_t r = row; r < m; ++r) d += h[r - row] * col[r];
      d = 2.0 * d / hh;
      for (std::size_t r = row; r < m; ++r) col[r] -= d * h[r - row];
    };
    for (std::size_t c2 = c; c2 < n; ++c2) reflect(q[c2]);
    reflect(b);
    kept[c] = true;
    pivot_row[c] = row;
    ++row;
  }
  std::vector<double> xl(n, 0.0);
  for (std::size_t c = n; c-- > 0;) {
    if (!kept[c]) continue;
    const std::size_t r = pivot_row[c];
    double s = b[r];
    for (std::size_t c2 = c + 1; c2 < n; ++c2) {
      if (kept[c2]) s -= q[c2][r] * xl[c2];
    }
    xl[c] = s / q[c][r];
  }
  std::vector<double> x(n, 0.0);
  for (std::size_t c = 0; c < n; ++c) x[c] = static_cast<double>(xl[c] * scale[c]);
  return x;
}

sv::Coefficients to_coefficients(const std::vector<double>& x, const std::vector<std::size_t>& cols) {
  sv::Coefficients c{};
  for (std::size_t i = 0; i < cols.size(); ++i) c[cols[i] / sv::kBasis][cols[i] % sv::kBasis] = x[i];
  return c;
}

struct Quality {
  double max_rel = 0.0;
  double worst_p = 0.0;
  double worst_T = 0.0;
  std::size_t wrong_side = 0;
};

double start_volume(const sv::Coefficients& c, std::int32_t sub, double p, double T) {
  const double fit = sv::fitted(c, sv::variables(p, T, sub));
  return sub == 7 ? fit : kVc + fit;
}

Quality quality(const sv::Coefficients& c, std::int32_t sub, const std::vector<Sample>& s) {
  Quality q;
  for (const Sample& e : s) {
    const double v0 = start_volume(c, sub, e.p, e.T);
    const double rel = std::fabs(v0 / e.v - 1.0);
    if (rel > q.max_rel) {
      q.max_rel = rel;
      q.worst_p = e.p;
      q.worst_T = e.T;
    }
    if ((v0 - kVc) * (e.v - kVc) < 0.0) ++q.wrong_side;
  }
  return q;
}

// The deviation |v0 - v| that counts as 1: the smaller of the allowed
// relative deviation and a part of the distance from the critical volume
// (kept above a floor, where the solution is practically at the critical
// density).
constexpr double kAllowed = 0.0035;
constexpr double kSideShare = 0.5;
constexpr double kSideFloor = 1e-4;

double deviation_scale(double v) {
  double allowed = kAllowed * v;
  allowed = std::fmin(allowed, std::fmax(kSideShare * std::fabs(v - kVc), kSideFloor * v));
  return 1.0 / allowed;
}

constexpr int kLawsonPasses = 40;

// Lawson's iteration towards the smallest largest relative deviation. The
// deviation is measured relative to the volume, and near the critical
// density relative to the distance from it as well, which keeps the start
// value on the solution's side.
sv::Coefficients fit(std::int32_t sub, const std::vector<Sample>& s) {
  std::vector<std::size_t> cols;
  for (std::size_t t = 0; t < kTerms; ++t) {
    if (s.front().used[t]) cols.push_back(t);
  }
  const double offset = sub == 7 ? 0.0 : kVc;
  std::vector<double> scale(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) scale[i] = deviation_scale(s[i].v);
  std::vector<double> w(s.size(), 1.0);
  sv::Coefficients best{};
  double best_max = INFINITY;
  std::vector<std::vector<double>> a(s.size(), std::vector<double>(cols.size()));
  std::vector<double> y(s.size());
  for (int iter = 0; iter < kLawsonPasses; ++iter) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double f = std::sqrt(w[i]) * scale[i];
      for (std::size_t c = 0; c < cols.size(); ++c) a[i][c] = f * s[i].row[cols[c]];
      y[i] = f * (s[i].v - offset);
    }
    const sv::Coefficients c = to_coefficients(least_squares(a, y), cols);
    double sum = 0.0;
    double worst = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double r = std::fabs(start_volume(c, sub, s[i].p, s[i].T) - s[i].v) * scale[i];
      worst = std::fmax(worst, r);
      w[i] *= r;
      sum += w[i];
    }
    for (double& e : w) e = e / sum * static_cast<double>(s.size()) + 1e-300;
    if (worst < best_max) {
      best_max = worst;
      best = c;
    }
  }
  return best;
}

void write_table(std::FILE* out, const sv::Coefficients* fits) {
  std::fprintf(out,
               "// Constants of the start-volume formulas of IF97 region 3, sub-regions 2\n"
               "// to 7. Generated by tools/if97_start_volume_fit (./build.sh if97_fit);\n"
               "// do not edit by hand. c[j][k] is the constant of Y^j b_k.\n"
               "#pragma once\n\n"
               "#include \"if97/region3_start_volume.hpp\"\n\n"
               "namespace vaporcalc::if97::start_volume {\n");
  for (std::int32_t sub = 2; sub <= 7; ++sub) {
    std::fprintf(out, "\ninline constexpr Coefficients kFit%d = {{\n", sub);
    for (std::size_t j = 0; j < sv::kYPowers; ++j) {
      std::fprintf(out, "    // Y^%zu\n    {", j);
      for (std::size_t k = 0; k < sv::kBasis; ++k) {
        const char* sep = k == 0 ? "" : k % 4 == 0 ? ",\n     " : ", ";
        std::fprintf(out, "%s%.17g", sep, fits[sub][j][k]);
      }
      std::fprintf(out, "},\n");
    }
    std::fprintf(out, "}};\n");
  }
  std::fprintf(out, "\n}  // namespace vaporcalc::if97::start_volume\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.hpp\n", argv[0]);
    return 2;
  }
  // The sub-regions are fitted in parallel, each on its own thread; the
  // result does not depend on the order in which they finish.
  sv::Coefficients fits[8]{};
  Quality qualities[8]{};
  std::size_t sizes[8]{};
  std::vector<std::thread> workers;
  for (std::int32_t sub = 2; sub <= 7; ++sub) {
    workers.emplace_back([sub, &fits, &qualities, &sizes] {
      const std::vector<Sample> s = samples_of(sub);
      fits[sub] = fit(sub, s);
      qualities[sub] = quality(fits[sub], sub, s);
      sizes[sub] = s.size();
    });
  }
  for (std::thread& t : workers) t.join();
  for (std::int32_t sub = 2; sub <= 7; ++sub) {
    const Quality& q = qualities[sub];
    std::fprintf(stderr,
                 "sub-region %d: %zu points, largest deviation %.4f %% (%.4f MPa, %.4f K), "
                 "%zu on the wrong side\n",
                 sub, sizes[sub], 100.0 * q.max_rel, q.worst_p, q.worst_T, q.wrong_side);
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  write_table(out, fits);
  return std::fclose(out) == 0 ? 0 : 1;
}
