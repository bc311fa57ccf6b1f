#pragma once

// SuperelevationAdjust: turns the unwidened half-widths, the widening, the cross slope and the
// low edge height into the BS, BX, HS and HX of a superelevated, widened cross-section. Pure; run
// by the lower "计算" of the culvert length window and by the batch tool.

#include <array>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/input_field.h"

namespace velmora {

class Derivation;

// Whether the culvert bottom gradient runs with (1) or against (2) the superelevation.
enum class GradientRelation { None = 0, Consistent = 1, Opposite = 2 };

struct SuperelevationInputs {
  double BS = 0;
  double BX = 0;
  double wideningWidth = 0;
  double superelevation = 0;
  double lowEdgeHeight = 0;
  GradientRelation gradientRelation = GradientRelation::None;
};

struct SuperelevationResults {
  double newBS = 0;
  double newBX = 0;
  double newHS = 0;
  double newHX = 0;
};

inline constexpr std::string_view kGradientRelationMessage =
    "请选择涵底纵坡与超高的关系，设计：Tavrel";

inline constexpr std::array<InputField, 5> kSuperelevationFields{{
    {"BS", "4.25"},
    {"BX", "4.25"},
    {"wideningWidth", "0"},
    {"superelevation", "0.02"},
    {"lowEdgeHeight", "2.5"},
}};

// A freshly opened window has no gradient relation chosen.
inline constexpr GradientRelation kDefaultGradientRelation = GradientRelation::None;

// The message when no gradient relation is chosen.
// With a Derivation, records B, the widened half-width and the two edge heights.
CalcOutcome<SuperelevationResults> SuperelevationAdjust(const SuperelevationInputs& in);
CalcOutcome<SuperelevationResults> SuperelevationAdjust(const SuperelevationInputs& in,
                                                        Derivation& derivation);

// Reads the inputs in the window's order: the half-widths always, the other three only when a
// relation is chosen (a field that is not read cannot fault).
template <typename ReadField>
SuperelevationInputs ReadSuperelevationInputs(ReadField&& read, GradientRelation relation) {
  SuperelevationInputs in;
  in.gradientRelation = relation;
  in.BS = read("BS");
  in.BX = read("BX");
  if (relation != GradientRelation::None) {
    in.wideningWidth = read("wideningWidth");
    in.superelevation = read("superelevation");
    in.lowEdgeHeight = read("lowEdgeHeight");
  }
  return in;
}

}  // namespace velmora
