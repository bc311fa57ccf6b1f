#include "cone_slope/core/cone_slope_calc.h"

#include <cmath>

#include "numeric/checked_number.h"

namespace velmora {
namespace {

constexpr std::array<double, 11> kLambda{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
constexpr std::array<double, 11> kFactor{1,      1.0025, 1.01,   1.0226, 1.0404, 1.0635,
                                         1.0922, 1.1269, 1.1679, 1.2162, 1.2732};

// π·p·q: the factor that the volumes and the surface of a quarter elliptic cone share.
Num EllipseTerm(Num p, Num q) { return kPi * p * q; }

// The foundation strip along the toe: quarter perimeter of its centre line times b0·d, where
// `toeRun` is the sum of the two toe semi-axes.
Num FoundationVolume(Num K, Num b0, Num d, Num toeRun, Num e) {
  return K * kPi * b0 * d * (toeRun + 2 * e - b0) / 4;
}

}  // namespace

QuarterCone QuarterConeQuantities(double p, double q, double h, double t) {
  const Num P = p, Q = q, height = h, thickness = t;
  // On a slope 1:p a layer of normal thickness 1 is k_p thick vertically.
  const Num kp = Sqrt(1 + P * P) / P;
  const Num kq = Sqrt(1 + Q * Q) / Q;
  // The fill is the same cone lowered by the mean vertical thickness of the pitching.
  const Num hIn = height - (kp + kq) * thickness / 2;
  const Num fill = EllipseTerm(P, Q) * Pow(hIn, 3) / 12;
  const Num pitching = EllipseTerm(P, Q) * (Pow(height, 3) - Pow(hIn, 3)) / 12;
  const Num surfaceFactor = EllipseTerm(P, Q) * ((kp + Sqrt(kp * kq)) + kq) / 12;
  return {fill.value(), pitching.value(), surfaceFactor.value()};
}

double PerimeterFactor(double lambda) {
  if (std::fabs(lambda) > 1) throw ArithmeticFault(ArithmeticFault::Kind::InvalidArgument);
  const double x = lambda < 0 ? -lambda : lambda;
  for (std::size_t i = 0; i < kLambda.size(); ++i) {
    if (x == kLambda[i]) return kFactor[i];
  }
  for (std::size_t i = 0; i + 1 < kLambda.size(); ++i) {
    if (kLambda[i] < x && x < kLambda[i + 1]) {
      const Num interpolated =
          kFactor[i] + (Num(kFactor[i + 1]) - kFactor[i]) * (x - kLambda[i]) / 0.1;
      return interpolated.value();
    }
  }
  return kFactor.back();  // unreachable: every x in [0, 1] matched above
}

ConeSlopeResults ConeSlopeCalc(const ConeSlopeInputs& in) {
  const Num m = in.m, n = in.n, H = in.H, e = in.e, b0 = in.b0, d = in.d;

  // The skew stretches the m-direction only.
  const Num alpha = Radians(in.skewAngle);
  const Num mSkew = m / Cos(alpha);

  if (!in.hasGradeChange) {
    const Num a = mSkew * H;
    const Num b = n * H;
    const Num K = PerimeterFactor(((a - b) / (a + b)).value());
    const QuarterCone cone = QuarterConeQuantities(mSkew.value(), in.n, in.H, in.t);
    const Num surface = Num(cone.surfaceFactor) * Pow(H, 2);
    const Num foundation = FoundationVolume(K, b0, d, (mSkew + n) * H, e);
    return {cone.fill, cone.pitching, foundation.value(), surface.value()};
  }

  // Two stages: the upper cone down to the grade change point, and below it a frustum, which is
  // the lower-stage cone reaching up to its apex less the top above the grade change point.
  const Num m1 = in.m1, n1 = in.n1, H1 = in.H1;
  const Num a = m1 * (H1 + mSkew * H / m1);
  const Num b = n1 * (H1 + n * H / n1);
  const Num K = PerimeterFactor(((a - b) / (a + b)).value());

  const QuarterCone upper = QuarterConeQuantities(mSkew.value(), in.n, in.H, in.t);
  const Num upperSurface = Num(upper.surfaceFactor) * H * H;

  const Num He = H1 + mSkew * H / m1;
  const Num hTop = mSkew * H / m1;
  const QuarterCone whole = QuarterConeQuantities(in.m1, in.n1, He.value(), in.t);
  const Num wholeSurface = Num(whole.surfaceFactor) * He * He;
  const QuarterCone top = QuarterConeQuantities(in.m1, in.n1, hTop.value(), in.t);
  const Num topSurface = Num(top.surfaceFactor) * hTop * hTop;

  const Num fill = Num(upper.fill) + whole.fill - top.fill;
  const Num pitching = Num(upper.pitching) + whole.pitching - top.pitching;
  const Num surface = upperSurface + wholeSurface - topSurface;
  const Num foundation = FoundationVolume(K, b0, d, (m1 + n1) * He, e);
  return {fill.value(), pitching.value(), foundation.value(), surface.value()};
}

}  // namespace velmora
