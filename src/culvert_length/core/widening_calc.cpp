#include "culvert_length/core/widening_calc.h"

#include "numeric/checked_number.h"
#include "numeric/parse_leading_number.h"
#include "numeric/parse_station_text.h"

namespace velmora {

bool IsWideningStationField(std::string_view name) {
  return name == "zeroWideningStation" || name == "fullWideningStation" || name == "culvertStation";
}

double ReadWideningFieldText(std::string_view name, std::string_view text) {
  return IsWideningStationField(name) ? ParseStationText(text) : ParseLeadingNumber(text);
}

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
