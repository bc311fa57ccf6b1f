#include "culvert_length/core/widening_calc.h"

#include "numeric/checked_number.h"

namespace velmora {

CalcOutcome<WideningResults> WideningCalc(const WideningInputs& in) {
  const Num zero = in.zeroWideningStation;
  const Num full = in.fullWideningStation;
  const Num culvert = in.culvertStation;
  const Num width = in.fullWideningWidth;

  // Strictly between the two stations, whichever is the smaller; this also keeps the divisor
  // below away from 0, since equal stations are never valid.
  const bool valid =
      zero < full ? (zero < culvert && culvert < full) : (full < culvert && culvert < zero);
  if (!valid) return CalcMessage{kWideningStationMessage};

  const Num wideningWidth = (width * (culvert - zero)) / (full - zero);
  return WideningResults{wideningWidth.value()};
}

}  // namespace velmora
