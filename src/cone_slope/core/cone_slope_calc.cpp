/*
 * Computes the cone slope quantities once for two kinds of caller: each function is a template
 * over a Recorder, given NoDerivation by the plain overloads and a Derivation pointer by the
 * recording ones, with the record-only steps behind if constexpr on kRecording. ConeSlopeOf
 * stretches m by the skew angle and finds the toe semi-axes. It then gets K from λ through
 * PerimeterFactorOf and takes fill, pitching and surface from one quarter cone for a single slope,
 * or from three (upper cone, plus the whole lower cone, minus its top) when there is a grade
 * change. Each Let formula names in braces values bound earlier by Given or Let, so the order of
 * steps carries those names.
 */
#include "cone_slope/core/cone_slope_calc.h"

#include <cmath>
#include <string>

#include "numeric/checked_number.h"
#include "numeric/derivation.h"

namespace velmora {
namespace {

// λ runs from 0 to 1 in steps of 0.1, and the perimeter factor K for each sits in the same
// position of kFactor.
constexpr std::array<double, 11> kLambda{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
constexpr std::array<double, 11> kFactor{1,      1.0025, 1.01,   1.0226, 1.0404, 1.0635,
                                         1.0922, 1.1269, 1.1679, 1.2162, 1.2732};

// π·p·q: the factor that the volumes and the surface of a quarter elliptic cone share.
Num EllipseTerm(Num p, Num q) { return kPi * p * q; }

// The foundation strip along the toe: quarter perimeter of its centre line times b0·d, where
// `toeRun` is the sum of the two toe semi-axes.
Num FoundationVolume(Num K, Num b0, Num d, Num toeRun, Num e) {
  // The centre line's semi-axes are each toe semi-axis plus e less b0/2, and their sum is toeRun +
  // 2e − b0. With the defaults and K ≈ 1.01: 1.01 × π × 0.6 × 0.4 × (7.5 + 0.4 − 0.6) / 4 ≈ 1.39.
  return K * kPi * b0 * d * (toeRun + 2 * e - b0) / 4;
}

template <typename Recorder>
QuarterCone QuarterConeOf(double p, double q, double h, double t, Recorder rec) {
  const Num P = p, Q = q, height = h, thickness = t;
  Given(rec, {{"p", P}, {"q", Q}, {"h", height}, {"t", thickness}});
  // On a slope 1:p a layer of normal thickness 1 is k_p thick vertically.
  const Num kp = Let(rec, "k_p", "√(1 + {p} × {p}) / {p}", [&] { return Sqrt(1 + P * P) / P; });
  // With p = 1.5, q = 1, h = 3, t = 0.4: k_p ≈ 1.202, k_q ≈ 1.414, and h_in ≈ 3 − 2.616 × 0.2 ≈
  // 2.477.
  const Num kq = Let(rec, "k_q", "√(1 + {q} × {q}) / {q}", [&] { return Sqrt(1 + Q * Q) / Q; });
  // The fill is the same cone lowered by the mean vertical thickness of the pitching.
  const Num hIn = Let(rec, "h_in", "{h} − ({k_p} + {k_q}) × {t} / 2",
                      [&] { return height - (kp + kq) * thickness / 2; });
  // A quarter elliptic cone with semi-axes p·h and q·h has volume π·(ph)·(qh)·h/12 = π·p·q·h³/12.
  // The pitching is the outer cone less the fill cone.
  const Num fill = Let(rec, "F", "{π} × {p} × {q} × {h_in}³ / 12",
                       [&] { return EllipseTerm(P, Q) * Pow(hIn, 3) / 12; });
  const Num pitching = Let(rec, "P", "{π} × {p} × {q} × ({h}³ − {h_in}³) / 12",
                           [&] { return EllipseTerm(P, Q) * (Pow(height, 3) - Pow(hIn, 3)) / 12; });
  const Num surfaceFactor =
      Let(rec, "S₀", "{π} × {p} × {q} × (({k_p} + √({k_p} × {k_q})) + {k_q}) / 12",
          [&] { return EllipseTerm(P, Q) * ((kp + Sqrt(kp * kq)) + kq) / 12; });
  // The surface is returned as a factor, which the caller scales by its own height squared.
  return {fill.value(), pitching.value(), surfaceFactor.value()};
}

// One quarter cone as a titled part of the derivation, with its results bound under the caller's
// names (F_u, P_u, S₀_u and so on).
template <typename Recorder>
QuarterCone Cone(Recorder rec, std::string_view title, std::string_view suffix, double p, double q,
                 double h, double t) {
  // When recording, the cone's steps go inside a titled part, and its results are then bound again
  // outside it under the suffix, so later formulas such as {F_u} + {F_e} − {F_t} can name them.
  if constexpr (kRecording<Recorder>) rec->BeginPart(title);
  const QuarterCone cone = QuarterConeOf(p, q, h, t, rec);
  if constexpr (kRecording<Recorder>) {
    rec->EndPart();
    const std::string s(suffix);
    rec->Given({{"F" + s, cone.fill}, {"P" + s, cone.pitching}, {"S₀" + s, cone.surfaceFactor}});
  }
  return cone;
}

template <typename Recorder>
double PerimeterFactorOf(double lambda, Recorder rec) {
  Given(rec, {{"λ", lambda}});
  // The note and the fault on K are recorded before the throw, so the derivation shows where it
  // stopped.
  if (std::fabs(lambda) > 1) {
    Note(rec, "|λ| > 1：超出 K 值表");
    if constexpr (kRecording<Recorder>) rec->FaultAt("K", ArithmeticFault::Kind::InvalidArgument);
    throw ArithmeticFault(ArithmeticFault::Kind::InvalidArgument);
  }
  const double x = lambda < 0 ? -lambda : lambda;
  Given(rec, {{"|λ|", x}});
  // Exact table values are matched first because the interpolation pass below uses strict
  // inequalities and would pass over them.
  for (std::size_t i = 0; i < kLambda.size(); ++i) {
    if (x == kLambda[i]) {
      Given(rec, {{"Kᵢ", kFactor[i]}});
      if constexpr (kRecording<Recorder>)
        rec->Branch("|λ| 为表中值 " + Derivation::NumberText(kLambda[i]) + "，K 取表值");
      return Let(rec, "K", "{Kᵢ}", [&] { return Num(kFactor[i]); }).value();
    }
  }
  for (std::size_t i = 0; i + 1 < kLambda.size(); ++i) {
    if (kLambda[i] < x && x < kLambda[i + 1]) {
      Given(rec, {{"λᵢ", kLambda[i]}, {"Kᵢ", kFactor[i]}, {"Kᵢ₊₁", kFactor[i + 1]}});
      if constexpr (kRecording<Recorder>) {
        rec->Branch("|λ| 位于 " + Derivation::NumberText(kLambda[i]) + " 与 " +
                    Derivation::NumberText(kLambda[i + 1]) + " 之间，直线内插");
      }
      // For |λ| = 0.25: 1.01 + (1.0226 − 1.01) × 0.05 / 0.1 = 1.0163.
      const Num interpolated = Let(rec, "K", "{Kᵢ} + ({Kᵢ₊₁} − {Kᵢ}) × ({|λ|} − {λᵢ}) / 0.1", [&] {
        return kFactor[i] + (Num(kFactor[i + 1]) - kFactor[i]) * (x - kLambda[i]) / 0.1;
      });
      return interpolated.value();
    }
  }
  return kFactor.back();  // unreachable: every x in [0, 1] matched above
}

template <typename Recorder>
ConeSlopeResults ConeSlopeOf(const ConeSlopeInputs& in, Recorder rec) {
  const Num m = in.m, n = in.n, H = in.H, e = in.e, b0 = in.b0, d = in.d;
  Given(rec, {{"m", m},
              {"n", n},
              {"t", in.t},
              {"H", H},
              {"e", e},
              {"b0", b0},
              {"d", d},
              {"交角", in.skewAngle}});

  // The skew stretches the m-direction only.
  const Num alpha = Let(rec, "α", "{交角} × {π} / 180", [&] { return Radians(in.skewAngle); });
  // For a skew angle of 30°, m′ = 1.5 / cos 30° ≈ 1.732; at 0°, m′ = m.
  const Num mSkew = Let(rec, "m′", "{m} / cos {α}", [&] { return m / Cos(alpha); });

  if (!in.hasGradeChange) {
    Note(rec, "无变坡点：单一坡度的四分之一椭圆锥");
    // With the defaults a = 4.5 and b = 3, λ = 0.2 and K ≈ 1.01.
    const Num a = Let(rec, "a", "{m′} × {H}", [&] { return mSkew * H; });
    const Num b = Let(rec, "b", "{n} × {H}", [&] { return n * H; });
    const Num lambda =
        Let(rec, "λ", "({a} − {b}) / ({a} + {b})", [&] { return (a - b) / (a + b); });
    const Num K = PerimeterFactorOf(lambda.value(), rec);
    const QuarterCone cone =
        Cone(rec, "四分之一椭圆锥 (p = m′, q = n, h = H)", "", mSkew.value(), in.n, in.H, in.t);
    Given(rec, {{"K", K}});
    const Num surface =
        Let(rec, "S", "{S₀} × {H}²", [&] { return Num(cone.surfaceFactor) * Pow(H, 2); });
    const Num foundation =
        Let(rec, "V基", "{K} × {π} × {b0} × {d} × (({m′} + {n}) × {H} + 2 × {e} − {b0}) / 4",
            [&] { return FoundationVolume(K, b0, d, (mSkew + n) * H, e); });
    const Num fill = Let(rec, "V填", "{F}", [&] { return Num(cone.fill); });
    const Num pitching = Let(rec, "V护", "{P}", [&] { return Num(cone.pitching); });
    return {fill.value(), pitching.value(), foundation.value(), surface.value()};
  }

  // Two stages: the upper cone down to the grade change point, and below it a frustum, which is
  // the lower-stage cone reaching up to its apex less the top above the grade change point.
  Note(rec, "有变坡点：上段锥体加下段锥台（下段整锥减去变坡点以上部分）");
  const Num m1 = in.m1, n1 = in.n1, H1 = in.H1;
  Given(rec, {{"m1", m1}, {"n1", n1}, {"H1", H1}});
  // The lower slopes, extended, meet the upper cone's toe at height H1, and their apex lies m′H/m1
  // above that, so H_e = H1 + h_top. With m′ = 1.5, H = 3, m1 = 1.75, H1 = 2: h_top ≈ 2.571, H_e ≈
  // 4.571 and a = 8. With n = 1 and n1 = 1.25, b = 5.5, λ ≈ 0.185 and K ≈ 1.0089.
  const Num a = Let(rec, "a", "{m1} × ({H1} + {m′} × {H} / {m1})",
                    [&] { return m1 * (H1 + mSkew * H / m1); });
  const Num b =
      Let(rec, "b", "{n1} × ({H1} + {n} × {H} / {n1})", [&] { return n1 * (H1 + n * H / n1); });
  const Num lambda = Let(rec, "λ", "({a} − {b}) / ({a} + {b})", [&] { return (a - b) / (a + b); });
  const Num K = PerimeterFactorOf(lambda.value(), rec);

  const QuarterCone upper =
      Cone(rec, "上段锥体 (p = m′, q = n, h = H)", "_u", mSkew.value(), in.n, in.H, in.t);
  const Num upperSurface =
      Let(rec, "S_u", "{S₀_u} × {H} × {H}", [&] { return Num(upper.surfaceFactor) * H * H; });

  const Num He = Let(rec, "H_e", "{H1} + {m′} × {H} / {m1}", [&] { return H1 + mSkew * H / m1; });
  const Num hTop = Let(rec, "h_top", "{m′} × {H} / {m1}", [&] { return mSkew * H / m1; });
  // The whole lower cone less its top above the grade change point leaves the frustum of height
  // H1, and both are built from m1 and n1.
  const QuarterCone whole =
      Cone(rec, "下段整锥 (p = m1, q = n1, h = H_e)", "_e", in.m1, in.n1, He.value(), in.t);
  const Num wholeSurface =
      Let(rec, "S_e", "{S₀_e} × {H_e} × {H_e}", [&] { return Num(whole.surfaceFactor) * He * He; });
  const QuarterCone top = Cone(rec, "变坡点以上部分 (p = m1, q = n1, h = h_top)", "_t", in.m1,
                               in.n1, hTop.value(), in.t);
  const Num topSurface = Let(rec, "S_t", "{S₀_t} × {h_top} × {h_top}",
                             [&] { return Num(top.surfaceFactor) * hTop * hTop; });

  Given(rec, {{"K", K}});
  // Each total is the upper cone plus the frustum, where the frustum is taken as the whole cone
  // minus its top.
  const Num fill = Let(rec, "V填", "{F_u} + {F_e} − {F_t}",
                       [&] { return Num(upper.fill) + whole.fill - top.fill; });
  const Num pitching = Let(rec, "V护", "{P_u} + {P_e} − {P_t}",
                           [&] { return Num(upper.pitching) + whole.pitching - top.pitching; });
  const Num surface = Let(rec, "S", "{S_u} + {S_e} − {S_t}",
                          [&] { return upperSurface + wholeSurface - topSurface; });
  const Num foundation =
      Let(rec, "V基", "{K} × {π} × {b0} × {d} × (({m1} + {n1}) × {H_e} + 2 × {e} − {b0}) / 4",
          [&] { return FoundationVolume(K, b0, d, (m1 + n1) * He, e); });
  return {fill.value(), pitching.value(), foundation.value(), surface.value()};
}

}  // namespace

// The plain overloads pass NoDerivation and the others pass the Derivation's address to the same
// template.
QuarterCone QuarterConeQuantities(double p, double q, double h, double t) {
  return QuarterConeOf(p, q, h, t, NoDerivation{});
}
QuarterCone QuarterConeQuantities(double p, double q, double h, double t, Derivation& derivation) {
  return QuarterConeOf(p, q, h, t, &derivation);
}

double PerimeterFactor(double lambda) { return PerimeterFactorOf(lambda, NoDerivation{}); }
double PerimeterFactor(double lambda, Derivation& derivation) {
  return PerimeterFactorOf(lambda, &derivation);
}

ConeSlopeResults ConeSlopeCalc(const ConeSlopeInputs& in) {
  return ConeSlopeOf(in, NoDerivation{});
}
ConeSlopeResults ConeSlopeCalc(const ConeSlopeInputs& in, Derivation& derivation) {
  return ConeSlopeOf(in, &derivation);
}

}  // namespace velmora
