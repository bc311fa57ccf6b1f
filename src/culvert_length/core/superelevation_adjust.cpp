#include "culvert_length/core/superelevation_adjust.h"

#include "numeric/checked_number.h"

namespace velmora {

CalcOutcome<SuperelevationResults> SuperelevationAdjust(const SuperelevationInputs& in) {
  if (in.gradientRelation != GradientRelation::Consistent &&
      in.gradientRelation != GradientRelation::Opposite) {
    return CalcMessage{kGradientRelationMessage};
  }
  const Num BS = in.BS;
  const Num BX = in.BX;
  const Num widening = in.wideningWidth;
  const Num slope = in.superelevation;
  const Num low = in.lowEdgeHeight;

  // The smaller half-width is the unwidened one (a side widened before is reset to it).
  const Num B = BS < BX ? BS : BX;
  const Num wide = B + widening;
  const Num high = low + slope * (B * 2);      // the high edge, across the unwidened width 2B
  const Num lowered = low - slope * widening;  // the low edge, lowered across the widening

  if (in.gradientRelation == GradientRelation::Consistent) {
    return SuperelevationResults{B.value(), wide.value(), high.value(), lowered.value()};
  }
  return SuperelevationResults{wide.value(), B.value(), lowered.value(), high.value()};
}

}  // namespace velmora
