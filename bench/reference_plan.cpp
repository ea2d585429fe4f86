#include "reference_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qv::bench {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The value "%.3f" text of v reads back as: v x 1000 to the nearest integer,
// over 1000. Near a tie the product's own rounding could decide the side, so
// there the text itself decides.
double round3(double v) {
  const double y = v * 1000.0;
  if (std::fabs(y) < 1e9) {
    const double r = (y + 0x1.8p52) - 0x1.8p52;  // nearest integer, ties to even
    if (std::fabs(std::fabs(y - r) - 0.5) > 1e-6) return std::copysign(r, v) / 1000.0;
  }
  char text[400];  // room for the longest double in fixed form
  const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3);
  double read = 0.0;
  std::from_chars(text, written.ptr, read);
  return read;
}

float q(double a, double b) { return b == 0.0 ? kNaN : static_cast<float>(a / b); }

// A series' deviations from its mean, in double; none for a constant series.
void deviations(const float* s, float mean, double d[11]) {
  bool constant = true;
  for (int t = 2; t <= 10; ++t) constant = constant && s[t] == s[1];
  for (int t = 1; t <= 10; ++t) d[t] = constant ? 0.0 : static_cast<double>(s[t]) - mean;
}

void invert(float p[11][11], int n) {
  for (int l = 1; l <= n; ++l) {
    float x = p[l][l];
    p[l][l] = 1.0f;
    for (int j = 1; j <= n; ++j) p[l][j] = static_cast<float>(p[l][j] / static_cast<double>(x));
    for (int i = 1; i <= n; ++i) {
      if (i == l) continue;
      x = p[i][l];
      p[i][l] = 0.0f;
      for (int j = 1; j <= n; ++j) p[i][j] = static_cast<float>(p[i][j] - static_cast<double>(p[l][j]) * x);
    }
  }
}

// w'Vw for the ten weight vectors w[k] side by side: each sum runs over i
// and then j in order, every step rounded, and the ten are independent.
void variances(const float v[11][11], const double w[11][11], int n, float vr[11]) {
  for (int k = 1; k <= 10; ++k) vr[k] = 0.0f;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double vij = v[i][j];
      for (int k = 1; k <= 10; ++k) vr[k] = static_cast<float>(vr[k] + vij * w[k][i] * w[k][j]);
    }
}

}  // namespace

void reference_whole_plan(const ReferenceInputs& in, PlanFigures& out) {
  const int n = in.n;
  auto& r = in.returns;

  // Statistics. The series are 0 (S&P), 1..n (investments) and n + 1
  // (Treasury bills); their sums run side by side, each over the periods
  // in order.
  const float* series[12];
  series[0] = in.sp;
  for (int k = 1; k <= n; ++k) series[k] = r[k];
  series[n + 1] = in.tbl;
  float totals[12] = {};
  for (int t = 1; t <= 10; ++t)
    for (int k = 0; k <= n + 1; ++k) totals[k] = static_cast<float>(static_cast<double>(totals[k]) + series[k][t]);
  float means[12];
  for (int k = 0; k <= n + 1; ++k) means[k] = q(totals[k], 10);
  double dev[12][11];
  for (int k = 0; k <= n + 1; ++k) deviations(series[k], means[k], dev[k]);
  // Each cross-product sum once: the S&P with itself and with every
  // investment, the Treasury bills with themselves, and every pair of
  // investments i <= k; all side by side.
  float sp_cross[11] = {}, tbl_cross = 0.0f, sums[11][11] = {};
  for (int t = 1; t <= 10; ++t) {
    for (int k = 0; k <= n; ++k)
      sp_cross[k] = static_cast<float>(static_cast<double>(sp_cross[k]) + dev[0][t] * dev[k][t]);
    tbl_cross = static_cast<float>(static_cast<double>(tbl_cross) + dev[n + 1][t] * dev[n + 1][t]);
    for (int k = 1; k <= n; ++k)
      for (int i = 1; i <= k; ++i)
        sums[i][k] = static_cast<float>(static_cast<double>(sums[i][k]) + dev[i][t] * dev[k][t]);
  }
  for (int k = 1; k <= n; ++k)
    for (int i = 1; i < k; ++i) sums[k][i] = sums[i][k];
  for (int k = 1; k <= n; ++k) out.avgdat[k] = means[k];
  out.spavg = means[0];
  const float spvar = q(sp_cross[0], 9);
  for (int k = 1; k <= n; ++k) out.beta[k] = q(q(sp_cross[k], 9), spvar);
  out.spvar = spvar;
  out.tblavg = means[n + 1];
  out.riskprem = static_cast<float>(static_cast<double>(out.spavg) - out.tblavg);
  for (int k = 1; k <= n; ++k) {
    const float zalpha = static_cast<float>(static_cast<double>(out.beta[k]) * out.riskprem + out.tblavg);
    out.alpha[k] = static_cast<float>(static_cast<double>(out.avgdat[k]) - zalpha);
  }
  out.tblvar = q(tbl_cross, 9);
  for (int k = 1; k <= n; ++k) {
    out.cordat[k][k] = 1.0f;
    for (int i = 1; i < k; ++i) {
      out.cordat[i][k] = q(sums[i][k], std::sqrt(static_cast<double>(sums[i][i]) * sums[k][k]));
      out.cordat[k][i] = out.cordat[i][k];
    }
  }
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) out.covdat[i][k] = sums[i][k] / 9.0f;

  // The client files' three-decimal forms, and the set-up's second pass.
  float mu[11], var[11];
  for (int i = 1; i <= n; ++i) {
    out.retin[i] = static_cast<float>(round3(static_cast<float>(round3(out.avgdat[i]))));
    mu[i] = static_cast<float>(out.retin[i] / 100.0);
    const float dev = static_cast<float>(round3(std::sqrt(static_cast<double>(out.covdat[i][i]))));
    out.devin[i] = static_cast<float>(round3(dev));
    const float z = static_cast<float>(out.devin[i] / 100.0);
    var[i] = static_cast<float>(static_cast<double>(z) * z);
  }
  float p[11][11] = {};
  auto slot_pair = [&](int i, int j) {
    const double slot = round3(static_cast<double>(out.covdat[i][j]) * 100.0);
    p[j][i] = p[i][j] = static_cast<float>(slot / 1000000.0);
    p[j][i] = static_cast<float>(round3(slot) / 1000000.0);
  };
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= 5 && i <= j; ++i) slot_pair(i, j);
  for (int j = 6; j <= n; ++j)
    for (int i = 6; i <= j; ++i) slot_pair(i, j);
  for (int i = 1; i <= n; ++i) p[i][i] = var[i];
  float v[11][11];
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) v[i][j] = p[i][j];

  // Both inversions and the frontier coefficients.
  invert(p, n);
  // c1 = V^-1 B^T and then B c1: the sums of each matrix side by side.
  float c1[11][3];
  for (int i = 1; i <= n; ++i) {
    float s1 = 0.0f, s2 = 0.0f;
    for (int j = 1; j <= n; ++j) {
      s1 = static_cast<float>(s1 + static_cast<double>(p[i][j]) * 1.0f);
      s2 = static_cast<float>(s2 + static_cast<double>(p[i][j]) * mu[j]);
    }
    c1[i][1] = s1;
    c1[i][2] = s2;
  }
  float b[11][11];
  float b11 = 0.0f, b12 = 0.0f, b21 = 0.0f, b22 = 0.0f;
  for (int j = 1; j <= n; ++j) {
    b11 = static_cast<float>(b11 + static_cast<double>(1.0f) * c1[j][1]);
    b12 = static_cast<float>(b12 + static_cast<double>(1.0f) * c1[j][2]);
    b21 = static_cast<float>(b21 + static_cast<double>(mu[j]) * c1[j][1]);
    b22 = static_cast<float>(b22 + static_cast<double>(mu[j]) * c1[j][2]);
  }
  b[1][1] = b11, b[1][2] = b12, b[2][1] = b21, b[2][2] = b22;
  invert(b, 2);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 2; ++k) {
      float s = 0.0f;
      for (int j = 1; j <= 2; ++j) s = static_cast<float>(s + static_cast<double>(c1[i][j]) * b[j][k]);
      out.c[i][k] = s;
    }
  auto& c = out.c;
  const double t1 = 1.0;

  // Efficient sets.
  float m1[11] = {}, m2[11] = {};
  for (int i = 1; i <= n; ++i) {
    m1[i] = static_cast<float>((c[i][1] * -1.0 * t1) / c[i][2]);
    m2[i] = static_cast<float>((t1 - c[i][1] * t1) / c[i][2]);
    if (m2[i] < m1[i]) {
      const float swap = m1[i];
      m1[i] = m2[i];
      m2[i] = swap;
    }
  }
  float m3 = m1[1], m4 = m2[1];
  for (int i = 2; i <= n; ++i) {
    if (m1[i] > m3) m3 = m1[i];
    if (m2[i] < m4) m4 = m2[i];
  }
  // No set below the return of least variance: -(a'Vb) / (b'Vb), a = c[.][1],
  // b = c[.][2].
  double avb = 0.0, bvb = 0.0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      avb += static_cast<double>(c[i][1]) * t1 * v[i][j] * c[j][2];
      bvb += static_cast<double>(c[i][2]) * v[i][j] * c[j][2];
    }
  if (bvb > 0.0) m3 = std::max(m3, static_cast<float>(-(avb / bvb)));
  const float zz = static_cast<float>((m4 - static_cast<double>(m3)) / 10.0);
  double w[11][11];  // [set][investment]
  float vr[11];
  for (int k = 1; k <= 10; ++k) {
    for (int i = 1; i <= n; ++i) w[k][i] = static_cast<double>(c[i][1]) * t1 + static_cast<double>(c[i][2]) * m3;
    out.set_return[k] = m3 * 10000.0;
    out.retrisk[k] = static_cast<float>(m3 * 100.0);
    m3 = static_cast<float>(static_cast<double>(m3) + zz);
  }
  variances(v, w, n, vr);
  for (int k = 1; k <= 10; ++k) out.set_risk[k] = std::sqrt(static_cast<double>(vr[k])) * 10000.0;

  // Optimum portfolios.
  float t2s[11], beta[11] = {};
  for (int k = 1; k <= 10; ++k) {
    const float t2 = t2s[k] = static_cast<float>(out.retrisk[k] / 100.0);
    for (int i = 1; i <= n; ++i) {
      float x = static_cast<float>(0.0f + static_cast<double>(c[i][1]) * 1.0f);
      x = static_cast<float>(x + static_cast<double>(c[i][2]) * t2);
      out.optport[i][k] = x;
      w[k][i] = static_cast<double>(c[i][1]) * t1 + static_cast<double>(c[i][2]) * t2;
    }
  }
  variances(v, w, n, vr);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 10; ++k)
      beta[k] = static_cast<float>(beta[k] + static_cast<double>(out.optport[i][k]) * out.beta[i]);
  for (int k = 1; k <= 10; ++k) {
    const float t2 = t2s[k];
    const double risk = std::sqrt(static_cast<double>(vr[k]));
    out.opt_return[k] = t2 * 100.0 * 100.0;
    out.opt_risk[k] = risk * 100.0 * 100.0;
    out.devport[k] = static_cast<float>(risk * 100.0);
    out.opt_rr[k] = (t2 == 0.0f ? std::nan("") : risk / t2) * 100.0;
    out.porbeta[k] = beta[k];
  }
  out.sp_rr = (out.spavg == 0.0f ? std::nan("") : std::sqrt(static_cast<double>(spvar)) / out.spavg) * 100.0;

  // One model.
  const float riskprem = static_cast<float>((in.sp_return - in.tbl_return) / 100.0);
  for (int i = 1; i <= n; ++i) {
    const double e = in.tbl_return / 100.0 + static_cast<double>(out.beta[i]) * riskprem;
    const double pricing = static_cast<double>(out.beta[i]) * out.riskprem + out.tblavg;
    out.xnewret[i] = static_cast<float>(e + (pricing == 0.0 ? std::nan("") : e * out.alpha[i] / pricing));
  }
  // The ten portfolios' returns side by side.
  const double share = in.mm_share;
  const double held = share > 0.0 ? 1.0 - share / 100.0 : 1.0;
  float sum[11] = {};
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 10; ++k) {
      const double term = share > 0.0 ? held * out.optport[i][k] * out.xnewret[i]
                                       : static_cast<double>(out.optport[i][k]) * out.xnewret[i];
      sum[k] = static_cast<float>(sum[k] + term);
    }
  for (int k = 1; k <= 10; ++k)
    out.cumport[k] = share > 0.0 ? static_cast<float>(sum[k] + (share / 100.0 * in.mm_return) / 100.0) : sum[k];
}

}  // namespace qv::bench
