#pragma once

// WideningCalc: the carriageway widening at the culvert station, interpolated linearly between
// the station of zero widening and the station of full widening. Pure; run by the upper "计算"
// of the culvert length window and by the batch tool.

#include <array>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/input_field.h"

namespace velmora {

class Derivation;

struct WideningInputs {
  double zeroWideningStation = 0;
  double fullWideningStation = 0;
  double culvertStation = 0;
  double fullWideningWidth = 0;
};

struct WideningResults {
  double wideningWidth = 0;
};

inline constexpr std::string_view kWideningStationMessage = "请正确输入涵洞桩号，设计：Tavrel";

inline constexpr std::array<InputField, 4> kWideningFields{{
    {"zeroWideningStation", "15038.889"},
    {"fullWideningStation", "14950.88"},
    {"culvertStation", "15000"},
    {"fullWideningWidth", "1.5"},
}};

// The three station fields also take chainage notation ("K15+038.889", ParseStationText); the
// width, like every other field of the tool, reads by ParseLeadingNumber.
bool IsWideningStationField(std::string_view name);

// The number of the named field's text, by the rule that field reads with.
double ReadWideningFieldText(std::string_view name, std::string_view text);

// The message when the culvert station is not strictly between the two stations.
// With a Derivation, records the check of the station and the interpolation.
CalcOutcome<WideningResults> WideningCalc(const WideningInputs& in);
CalcOutcome<WideningResults> WideningCalc(const WideningInputs& in, Derivation& derivation);

// Reads the inputs in the window's order; `read(name)` gives the number of the named field.
template <typename ReadField>
WideningInputs ReadWideningInputs(ReadField&& read) {
  WideningInputs in;
  in.zeroWideningStation = read("zeroWideningStation");
  in.fullWideningStation = read("fullWideningStation");
  in.culvertStation = read("culvertStation");
  in.fullWideningWidth = read("fullWideningWidth");
  return in;
}

}  // namespace velmora
