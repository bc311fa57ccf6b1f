#pragma once

// ConeSlopeCalc: fill volume, stone pitching volume, foundation volume and surface area of one
// cone slope beside a culvert portal, modelled as a quarter elliptic cone with one slope or two
// stages. Pure; run by "计算" of the cone slope window and by the batch tool.

#include <array>

#include "numeric/input_field.h"

namespace velmora {

class Derivation;

struct ConeSlopeInputs {
  double m = 0;
  double n = 0;
  double t = 0;
  double H = 0;
  double e = 0;
  double b0 = 0;
  double d = 0;
  double skewAngle = 0;
  bool hasGradeChange = false;
  double m1 = 0;
  double n1 = 0;
  double H1 = 0;
};

struct ConeSlopeResults {
  double fillVolume = 0;
  double pitchingVolume = 0;
  double foundationVolume = 0;
  double surfaceArea = 0;
};

// Fill, pitching and surface factor of a quarter elliptic cone (see QuarterConeQuantities).
struct QuarterCone {
  double fill = 0;
  double pitching = 0;
  double surfaceFactor = 0;
};

inline constexpr std::array<InputField, 11> kConeSlopeFields{{
    {"m", "1.5"},
    {"n", "1"},
    {"t", "0.4"},
    {"H", "3"},
    {"e", "0.2"},
    {"b0", "0.6"},
    {"d", "0.4"},
    {"skewAngle", "0"},
    {"m1", "1.75"},
    {"n1", "1.25"},
    {"H1", "2"},
}};

// A freshly opened window computes a single slope.
inline constexpr bool kDefaultHasGradeChange = false;

// A quarter elliptic cone of height h falling with slope ratios p and q along its semi-axes,
// faced with pitching of normal thickness t. The surface area is surfaceFactor × h².
QuarterCone QuarterConeQuantities(double p, double q, double h, double t);
QuarterCone QuarterConeQuantities(double p, double q, double h, double t, Derivation& derivation);

// The ellipse perimeter factor K for λ = (A − B)/(A + B), from the 11-entry table with linear
// interpolation. The perimeter does not depend on which semi-axis is the longer, so λ in [−1, 0)
// takes K(−λ); |λ| > 1 (semi-axes of opposite sign) throws ArithmeticFault(InvalidArgument).
double PerimeterFactor(double lambda);
double PerimeterFactor(double lambda, Derivation& derivation);

// With a Derivation, records α, m′, the toe semi-axes, λ and K, each quarter cone as a part of
// its own, the surfaces and the four results in the order computed.
ConeSlopeResults ConeSlopeCalc(const ConeSlopeInputs& in);
ConeSlopeResults ConeSlopeCalc(const ConeSlopeInputs& in, Derivation& derivation);

// Reads the inputs in the window's order; the lower-stage fields only in two-stage mode.
template <typename ReadField>
ConeSlopeInputs ReadConeSlopeInputs(ReadField&& read, bool hasGradeChange) {
  ConeSlopeInputs in;
  in.m = read("m");
  in.n = read("n");
  in.t = read("t");
  in.H = read("H");
  in.e = read("e");
  in.b0 = read("b0");
  in.d = read("d");
  in.skewAngle = read("skewAngle");
  in.hasGradeChange = hasGradeChange;
  if (hasGradeChange) {
    in.m1 = read("m1");
    in.n1 = read("n1");
    in.H1 = read("H1");
  }
  return in;
}

}  // namespace velmora
