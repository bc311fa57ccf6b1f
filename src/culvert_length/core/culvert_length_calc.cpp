#include "culvert_length/core/culvert_length_calc.h"

#include "numeric/checked_number.h"

namespace velmora {

CulvertLengthCase SelectCulvertLengthCase(double skewAngle, PortalAlignment portalAlignment) {
  if (skewAngle == 0) return CulvertLengthCase::A;
  if (portalAlignment == PortalAlignment::Parallel) return CulvertLengthCase::B;
  if (portalAlignment == PortalAlignment::Skewed) return CulvertLengthCase::C;
  return CulvertLengthCase::D;
}

CalcOutcome<CulvertLengthResults> CulvertLengthCalc(const CulvertLengthInputs& in) {
  const Num BS = in.BS, BX = in.BX, mUpper = in.mUpper, mLower = in.mLower;
  const Num HS = in.HS, hs = in.hs, hx = in.hx, i0 = in.i0, roadGrade = in.roadGrade;
  const Num upperTierHeight = in.upperTierHeight, t = in.t, a = in.a, b = in.b, HX = in.HX;

  const Num theta = Radians(in.skewAngle);

  // The change of slope on each side; both sides take their height from the upstream HS.
  const Num BSu = BS + mUpper * upperTierHeight;
  const Num BXu = BX + mUpper * upperTierHeight;
  const Num HSu = HS - upperTierHeight;

  const CulvertLengthCase lengthCase = SelectCulvertLengthCase(in.skewAngle, in.portalAlignment);
  if (lengthCase == CulvertLengthCase::D) return CalcMessage{kPortalTypeMessage};

  // Where the slope line meets the portal: on top of the portal structure, or offset from it by
  // the cap stone allowances t (down) and a (out). Skewed portals (case C) lose half the cap stone
  // length along the axis; with the cap stone on the slope line that case takes the heights as
  // entered, HX included, while BSu and BXu keep the upper tier.
  const bool onSlopeLine = in.capStoneOnSlopeLine;
  Num upstream;
  Num downstream;
  if (lengthCase == CulvertLengthCase::C && onSlopeLine) {
    upstream = (BSu + mLower * (HS - hs)) - (0.5 * b) * Sin(theta);
    downstream = (BXu + mLower * (HX - hx)) - (0.5 * b) * Sin(theta);
  } else {
    upstream = onSlopeLine ? BSu + mLower * (HSu - hs) : (BSu + mLower * ((HSu - hs) - t)) + a;
    downstream = onSlopeLine ? BXu + mLower * (HSu - hx) : (BXu + mLower * ((HSu - hx) - t)) + a;
    if (lengthCase == CulvertLengthCase::C) {
      upstream = upstream - (0.5 * b) * Sin(theta);
      downstream = downstream - (0.5 * b) * Sin(theta);
    }
  }

  // Case A is case B at θ = 0, written without the trigonometry.
  Num LS0;
  Num LX0;
  if (lengthCase == CulvertLengthCase::A) {
    LS0 = upstream / (1 + mLower * i0);
    LX0 = downstream / (1 - mLower * i0);
  } else {
    const Num DS = (Cos(theta) + mLower * i0) + (Sin(theta) * roadGrade) * mLower;
    const Num DX = (Cos(theta) - mLower * i0) - (Sin(theta) * roadGrade) * mLower;
    LS0 = upstream / DS;
    LX0 = downstream / DX;
  }

  // Berms are measured perpendicular to the centre line; along the axis they grow by 1 / cos θ.
  const Num cosTheta = lengthCase == CulvertLengthCase::A ? Num(1) : Cos(theta);
  const Num LS = LS0 + in.bermWidthUpstream / cosTheta;
  const Num LX = LX0 + in.bermWidthDownstream / cosTheta;
  return CulvertLengthResults{LS.value(), LX.value()};
}

}  // namespace velmora
