#include "wing_wall/core/wing_wall_calc.h"

#include "numeric/checked_number.h"

namespace velmora {

std::string_view WingWallMessage(MissingChoice missing) {
  switch (missing) {
    case MissingChoice::EndWallType:
      return kEndWallTypeMessage;
    case MissingChoice::PortalType:
      return kPortalTypeChoiceMessage;
    case MissingChoice::None:
      break;
  }
  return {};
}

WingWallResults WingWallCalc(const WingWallInputs& in) {
  const Num a = in.a, m0 = in.m0, H = in.H, h = in.h, m = in.m, e = in.e, d = in.d, n = in.n;
  const Num i0 = in.i0;

  const Num beta0 = Radians(in.splayAngle);
  const Num alpha = Radians(in.skewAngle);
  const Num gamma = Radians(in.flowSpreadAngle);

  // A square crossing stands the wall at the splay angle; a skewed one derives the wall angle of
  // the chosen side from the flow spread and the skew.
  const bool skewed = in.skewAngle != 0;
  Num beta = beta0;
  Num sigma = 1;
  if (skewed && in.wingWallSide == WingWallSide::Forward) {
    beta = gamma + alpha;
  } else if (skewed) {
    beta = Abs(gamma - alpha);
    sigma = -1;
  }

  const Num A = a / Cos(beta);
  const Num K = (n + sigma * (Sin(beta) / m)) * Cos(beta);
  const Num E1 = e / Cos(beta);
  const Num phi = Atan(Tan(beta) - sigma * (1 / (m * K)));
  const Num E2 = e / Cos(phi);

  Num V = A * m0 * (Pow(H, 2) - Pow(h, 2)) / 2 + m * (Pow(H, 3) - Pow(h, 3)) / (6 * K);
  Num F = m0 * ((A + E1) + E2) * (H - h) * d + m0 * (Pow(H, 2) - Pow(h, 2)) * d / 2 / K +
          (((E1 + E2) + A) + h / K) * e * d;
  Num T = A * Sqrt(1 + Pow(m0, 2)) * (H - h);

  // A sloped end wall (or none chosen) in a skewed crossing trims the body on the forward side,
  // adds to it on the reverse side, and tilts the top face.
  if (skewed && in.endWallType != EndWallType::Stepped) {
    const Num S = Sin(alpha) / m;
    V = V - sigma * (A * (S * A) * m * (H - h) / 2);
    T = T * Sqrt(1 + S * S);
  }

  if (in.portalType == PortalType::Square) {
    const Num factor = 1 + m0 * i0;
    V = V / factor;
    F = F / factor;
    T = T / factor;
  } else if (in.portalType == PortalType::Skewed) {
    const Num factor = 1 - m0 * i0;
    V = V / factor;
    F = F / factor;
    T = T / factor;
  }

  WingWallResults results{V.value(), F.value(), T.value(), MissingChoice::None};
  if (in.endWallType == EndWallType::None) {
    results.missingChoice = MissingChoice::EndWallType;
  } else if (in.portalType == PortalType::None) {
    results.missingChoice = MissingChoice::PortalType;
  }
  return results;
}

}  // namespace velmora
