#pragma once

// CulvertLengthCalc: the lengths LS and LX of a culvert from the road centre line to its upstream
// and downstream portals, along the culvert axis, from one cross-section of the embankment.
// Pure; run by "涵长计算" of the culvert length window and by the batch tool.

#include <array>
#include <string_view>

#include "numeric/calc_outcome.h"
#include "numeric/input_field.h"

namespace velmora {

class Derivation;

// The portal type the designer chose: parallel (1) or skewed (2) to the route.
enum class PortalAlignment { None = 0, Parallel = 1, Skewed = 2 };

struct CulvertLengthInputs {
  double BS = 0;
  double BX = 0;
  double mUpper = 0;
  double mLower = 0;
  double HS = 0;
  double hs = 0;
  double hx = 0;
  double i0 = 0;
  double skewAngle = 0;
  double roadGrade = 0;
  double upperTierHeight = 0;
  double t = 0;
  double a = 0;
  double b = 0;
  double HX = 0;
  double bermWidthUpstream = 0;
  double bermWidthDownstream = 0;
  PortalAlignment portalAlignment = PortalAlignment::None;
  bool capStoneOnSlopeLine = true;
};

struct CulvertLengthResults {
  double LS = 0;
  double LX = 0;
};

inline constexpr std::string_view kPortalTypeMessage = "请选择洞口类型，设计：Tavrel";

// A: no skew. B: skewed, portals parallel to the route. C: skewed, portals skewed to the route.
// D: skewed with no portal type chosen, which only gives the message.
enum class CulvertLengthCase { A, B, C, D };

CulvertLengthCase SelectCulvertLengthCase(double skewAngle, PortalAlignment portalAlignment);

// Every numeric input with its default text, in the window's reading order.
inline constexpr std::array<InputField, 17> kCulvertLengthFields{{
    {"BS", "4.25"},
    {"BX", "4.25"},
    {"mUpper", "1.5"},
    {"mLower", "1.5"},
    {"HS", "2.5"},
    {"hs", "1.5"},
    {"hx", "1.5"},
    {"i0", "0.05"},
    {"skewAngle", "0"},
    {"roadGrade", "0.00"},
    {"upperTierHeight", "0"},
    {"bermWidthUpstream", "0"},
    {"bermWidthDownstream", "0"},
    {"HX", "2.5"},
    {"b", "3"},
    {"t", "0.2"},
    {"a", "0.3"},
}};

// The choices of a freshly opened window: no portal type chosen yet, the cap stone on the slope
// line.
inline constexpr PortalAlignment kDefaultPortalAlignment = PortalAlignment::None;
inline constexpr bool kDefaultCapStoneOnSlopeLine = true;

// With a Derivation, records the case and every intermediate quantity on the way (θ, BSu, BXu,
// HSu, DS, DX, LS0, LX0, the berm terms, LS, LX).
CalcOutcome<CulvertLengthResults> CulvertLengthCalc(const CulvertLengthInputs& in);
CalcOutcome<CulvertLengthResults> CulvertLengthCalc(const CulvertLengthInputs& in,
                                                    Derivation& derivation);

// Reads the inputs in the window's order: thirteen fields always, HX and b only in case C, t and
// a only when the cap stone is off the slope line and the case is not D. A field its case does
// not read has no effect, even when its text would fault.
template <typename ReadField>
CulvertLengthInputs ReadCulvertLengthInputs(ReadField&& read, PortalAlignment portalAlignment,
                                            bool capStoneOnSlopeLine) {
  CulvertLengthInputs in;
  in.portalAlignment = portalAlignment;
  in.capStoneOnSlopeLine = capStoneOnSlopeLine;
  in.BS = read("BS");
  in.BX = read("BX");
  in.mUpper = read("mUpper");
  in.mLower = read("mLower");
  in.HS = read("HS");
  in.hs = read("hs");
  in.hx = read("hx");
  in.i0 = read("i0");
  in.skewAngle = read("skewAngle");
  in.roadGrade = read("roadGrade");
  in.upperTierHeight = read("upperTierHeight");
  in.bermWidthUpstream = read("bermWidthUpstream");
  in.bermWidthDownstream = read("bermWidthDownstream");
  const CulvertLengthCase lengthCase = SelectCulvertLengthCase(in.skewAngle, portalAlignment);
  if (lengthCase == CulvertLengthCase::C) {
    in.HX = read("HX");
    in.b = read("b");
  }
  if (!capStoneOnSlopeLine && lengthCase != CulvertLengthCase::D) {
    in.t = read("t");
    in.a = read("a");
  }
  return in;
}

}  // namespace velmora
