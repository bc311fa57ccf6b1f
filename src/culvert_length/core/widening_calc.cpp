/*
 * Finds the widening at the culvert station by linear interpolation between the zero-widening and
 * full-widening stations, and picks how each field's text is read. Both WideningCalc overloads run
 * the one template WideningOf: one passes NoDerivation, the other the Derivation's address, so the
 * same steps either record their working or not. A culvert station outside the two stations gives
 * the station message instead of a result.
 */
#include "culvert_length/core/widening_calc.h"

#include "numeric/checked_number.h"
#include "numeric/derivation.h"
#include "numeric/parse_leading_number.h"
#include "numeric/parse_station_text.h"

namespace velmora {

bool IsWideningStationField(std::string_view name) {
  return name == "zeroWideningStation" || name == "fullWideningStation" || name == "culvertStation";
}

double ReadWideningFieldText(std::string_view name, std::string_view text) {
  return IsWideningStationField(name) ? ParseStationText(text) : ParseLeadingNumber(text);
}

namespace {

template <typename Recorder>
CalcOutcome<WideningResults> WideningOf(const WideningInputs& in, Recorder rec) {
  const Num zero = in.zeroWideningStation;
  const Num full = in.fullWideningStation;
  const Num culvert = in.culvertStation;
  const Num width = in.fullWideningWidth;
  Given(rec, {{"Z0", zero}, {"Z1", full}, {"Z", culvert}, {"W", width}});

  // Strictly between the two stations, whichever is the smaller; this also keeps the divisor
  // below away from 0, since equal stations are never valid.
  const bool valid =
      zero < full ? (zero < culvert && culvert < full) : (full < culvert && culvert < zero);
  if (!valid) {
    Note(rec, "涵洞桩号不在两桩号之间");
    return CalcMessage{kWideningStationMessage};
  }
  Note(rec, "涵洞桩号位于两桩号之间，按直线内插");

  // With the defaults Z0 = 15038.889, Z1 = 14950.88, Z = 15000, W = 1.5: 1.5 × (−38.889) /
  // (−88.009) ≈ 0.663; the signs cancel when the stations run downwards.
  const Num wideningWidth = Let(rec, "加宽值", "({W} × ({Z} − {Z0})) / ({Z1} − {Z0})",
                                [&] { return (width * (culvert - zero)) / (full - zero); });
  return WideningResults{wideningWidth.value()};
}

}  // namespace

CalcOutcome<WideningResults> WideningCalc(const WideningInputs& in) {
  return WideningOf(in, NoDerivation{});
}

CalcOutcome<WideningResults> WideningCalc(const WideningInputs& in, Derivation& derivation) {
  return WideningOf(in, &derivation);
}

}  // namespace velmora
