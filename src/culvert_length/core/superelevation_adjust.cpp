/*
 * Moves a culvert's half-widths and edge heights to account for road superelevation and widening.
 * The unwidened half-width B is the smaller of BS and BX. From B it derives the widened width, the
 * high edge and the lowered low edge. It then hands these to the new BS, BX, HS and HX in one of
 * two arrangements, depending on whether the culvert grade agrees with or opposes the
 * superelevation. One template serves both public overloads, recording into a Derivation or into
 * nothing.
 */
#include "culvert_length/core/superelevation_adjust.h"

#include "numeric/checked_number.h"
#include "numeric/derivation.h"

namespace velmora {

namespace {

template <typename Recorder>
CalcOutcome<SuperelevationResults> AdjustmentOf(const SuperelevationInputs& in, Recorder rec) {
  // Any other relation, such as none chosen, returns only the message, before any input is
  // recorded.
  if (in.gradientRelation != GradientRelation::Consistent &&
      in.gradientRelation != GradientRelation::Opposite) {
    Note(rec, "未选择涵底纵坡与超高的关系");
    return CalcMessage{kGradientRelationMessage};
  }
  const Num BS = in.BS;
  const Num BX = in.BX;
  const Num widening = in.wideningWidth;
  const Num slope = in.superelevation;
  const Num low = in.lowEdgeHeight;
  Given(rec, {{"BS", BS}, {"BX", BX}, {"加宽值", widening}, {"i超", slope}, {"H低", low}});

  // The smaller half-width is the unwidened one (a side widened before is reset to it).
  Note(rec, BS < BX ? "BS < BX：B 取 BS" : "BS ≥ BX：B 取 BX");
  // When BS equals BX, BX is taken, which is the same number.
  const Num B = Let(rec, "B", BS < BX ? "{BS}" : "{BX}", [&] { return BS < BX ? BS : BX; });
  const Num wide = Let(rec, "B加宽", "{B} + {加宽值}", [&] { return B + widening; });
  // The high edge, across the unwidened width 2B; the low edge, lowered across the widening.
  const Num high =
      Let(rec, "H高", "{H低} + {i超} × ({B} × 2)", [&] { return low + slope * (B * 2); });
  // For example, with B = 4.25, i超 = 0.04, 加宽值 = 0.5 and H低 = 10, H高 = 10 + 0.04 × 8.5 = 10.34 and
  // H低′ = 10 − 0.04 × 0.5 = 9.98.
  const Num lowered =
      Let(rec, "H低′", "{H低} − {i超} × {加宽值}", [&] { return low - slope * widening; });

  // Results are in the order new BS, BX, HS, HX; an opposing grade swaps the two widths and the
  // two heights.
  if (in.gradientRelation == GradientRelation::Consistent) {
    Note(rec, "涵底纵坡与超高一致：新 BS = B，新 BX = B加宽，新 HS = H高，新 HX = H低′");
    return SuperelevationResults{B.value(), wide.value(), high.value(), lowered.value()};
  }
  Note(rec, "涵底纵坡与超高相反：新 BS = B加宽，新 BX = B，新 HS = H低′，新 HX = H高");
  return SuperelevationResults{wide.value(), B.value(), lowered.value(), high.value()};
}

}  // namespace

CalcOutcome<SuperelevationResults> SuperelevationAdjust(const SuperelevationInputs& in) {
  return AdjustmentOf(in, NoDerivation{});
}

CalcOutcome<SuperelevationResults> SuperelevationAdjust(const SuperelevationInputs& in,
                                                        Derivation& derivation) {
  return AdjustmentOf(in, &derivation);
}

}  // namespace velmora
