#include "culvert_length/core/culvert_length_calc.h"

#include "numeric/checked_number.h"
#include "numeric/derivation.h"

namespace velmora {

CulvertLengthCase SelectCulvertLengthCase(double skewAngle, PortalAlignment portalAlignment) {
  if (skewAngle == 0) return CulvertLengthCase::A;
  if (portalAlignment == PortalAlignment::Parallel) return CulvertLengthCase::B;
  if (portalAlignment == PortalAlignment::Skewed) return CulvertLengthCase::C;
  return CulvertLengthCase::D;
}

namespace {

template <typename Recorder>
CalcOutcome<CulvertLengthResults> LengthsOf(const CulvertLengthInputs& in, Recorder rec) {
  const Num BS = in.BS, BX = in.BX, mUpper = in.mUpper, mLower = in.mLower;
  const Num HS = in.HS, hs = in.hs, hx = in.hx, i0 = in.i0, roadGrade = in.roadGrade;
  const Num upperTierHeight = in.upperTierHeight, t = in.t, a = in.a, b = in.b, HX = in.HX;
  const Num bermUpstream = in.bermWidthUpstream, bermDownstream = in.bermWidthDownstream;
  Given(rec, {{"BS", BS},
              {"BX", BX},
              {"上m", mUpper},
              {"下m", mLower},
              {"HS", HS},
              {"hs", hs},
              {"hx", hx},
              {"i0", i0},
              {"夹角", in.skewAngle},
              {"路基纵坡", roadGrade},
              {"上层厚度", upperTierHeight},
              {"t", t},
              {"a", a},
              {"b", b},
              {"HX", HX},
              {"左护坡道宽", bermUpstream},
              {"右护坡道宽", bermDownstream}});

  const Num theta = Let(rec, "θ", "{夹角} × {π} / 180", [&] { return Radians(in.skewAngle); });

  // The change of slope on each side; both sides take their height from the upstream HS.
  const Num BSu =
      Let(rec, "BSu", "{BS} + {上m} × {上层厚度}", [&] { return BS + mUpper * upperTierHeight; });
  const Num BXu =
      Let(rec, "BXu", "{BX} + {上m} × {上层厚度}", [&] { return BX + mUpper * upperTierHeight; });
  const Num HSu = Let(rec, "HSu", "{HS} − {上层厚度}", [&] { return HS - upperTierHeight; });

  const CulvertLengthCase lengthCase = SelectCulvertLengthCase(in.skewAngle, in.portalAlignment);
  const bool onSlopeLine = in.capStoneOnSlopeLine;
  switch (lengthCase) {
    case CulvertLengthCase::A:
      Note(rec, "情况 A：夹角为 0（正交），cos θ 取 1");
      break;
    case CulvertLengthCase::B:
      Note(rec, "情况 B：斜交，洞口与路线平行");
      break;
    case CulvertLengthCase::C:
      Note(rec, "情况 C：斜交，洞口与路线斜交");
      break;
    case CulvertLengthCase::D:
      Note(rec, "情况 D：斜交，未选择洞口类型");
      return CalcMessage{kPortalTypeMessage};
  }
  Note(rec, onSlopeLine ? "帽石底端外缘位于路基边坡延线上" : "帽石底端外缘不位于路基边坡延线上");

  // Case A is case B at θ = 0, written without the trigonometry. sin θ and cos θ are the same
  // numbers wherever they appear, so each is taken once.
  Num sinTheta = 0;
  Num cosTheta = 1;
  if (lengthCase != CulvertLengthCase::A) {
    sinTheta = Let(rec, "sin θ", "sin {θ}", [&] { return Sin(theta); });
    cosTheta = Let(rec, "cos θ", "cos {θ}", [&] { return Cos(theta); });
  } else {
    Given(rec, {{"cos θ", cosTheta}});
  }

  // Where the slope line meets the portal, measured from the centre line: on top of the portal
  // structure, or offset from it by the cap stone allowances t (down) and a (out). Skewed portals
  // (case C) lose half the cap stone length along the axis; with the cap stone on the slope line
  // that case takes the heights as entered, HX included, while BSu and BXu keep the upper tier.
  Num NS;
  Num NX;
  if (lengthCase == CulvertLengthCase::C && onSlopeLine) {
    NS = Let(rec, "NS", "({BSu} + {下m} × ({HS} − {hs})) − (0.5 × {b}) × {sin θ}",
             [&] { return (BSu + mLower * (HS - hs)) - (0.5 * b) * sinTheta; });
    NX = Let(rec, "NX", "({BXu} + {下m} × ({HX} − {hx})) − (0.5 × {b}) × {sin θ}",
             [&] { return (BXu + mLower * (HX - hx)) - (0.5 * b) * sinTheta; });
  } else if (lengthCase == CulvertLengthCase::C) {
    NS = Let(rec, "NS", "(({BSu} + {下m} × (({HSu} − {hs}) − {t})) + {a}) − (0.5 × {b}) × {sin θ}",
             [&] { return ((BSu + mLower * ((HSu - hs) - t)) + a) - (0.5 * b) * sinTheta; });
    NX = Let(rec, "NX", "(({BXu} + {下m} × (({HSu} − {hx}) − {t})) + {a}) − (0.5 × {b}) × {sin θ}",
             [&] { return ((BXu + mLower * ((HSu - hx) - t)) + a) - (0.5 * b) * sinTheta; });
  } else if (onSlopeLine) {
    NS =
        Let(rec, "NS", "{BSu} + {下m} × ({HSu} − {hs})", [&] { return BSu + mLower * (HSu - hs); });
    NX =
        Let(rec, "NX", "{BXu} + {下m} × ({HSu} − {hx})", [&] { return BXu + mLower * (HSu - hx); });
  } else {
    NS = Let(rec, "NS", "({BSu} + {下m} × (({HSu} − {hs}) − {t})) + {a}",
             [&] { return (BSu + mLower * ((HSu - hs) - t)) + a; });
    NX = Let(rec, "NX", "({BXu} + {下m} × (({HSu} − {hx}) − {t})) + {a}",
             [&] { return (BXu + mLower * ((HSu - hx) - t)) + a; });
  }

  // The lengths before the berms: the portal distance over the fall of the slope line per unit
  // of length along the axis.
  Num LS0;
  Num LX0;
  if (lengthCase == CulvertLengthCase::A) {
    LS0 = Let(rec, "LS0", "{NS} / (1 + {下m} × {i0})", [&] { return NS / (1 + mLower * i0); });
    LX0 = Let(rec, "LX0", "{NX} / (1 − {下m} × {i0})", [&] { return NX / (1 - mLower * i0); });
  } else {
    const Num DS = Let(rec, "DS", "({cos θ} + {下m} × {i0}) + ({sin θ} × {路基纵坡}) × {下m}",
                       [&] { return (cosTheta + mLower * i0) + (sinTheta * roadGrade) * mLower; });
    const Num DX = Let(rec, "DX", "({cos θ} − {下m} × {i0}) − ({sin θ} × {路基纵坡}) × {下m}",
                       [&] { return (cosTheta - mLower * i0) - (sinTheta * roadGrade) * mLower; });
    LS0 = Let(rec, "LS0", "{NS} / {DS}", [&] { return NS / DS; });
    LX0 = Let(rec, "LX0", "{NX} / {DX}", [&] { return NX / DX; });
  }

  // Berms are measured perpendicular to the centre line; along the axis they grow by 1 / cos θ.
  const Num bermS =
      Let(rec, "ΔLS", "{左护坡道宽} / {cos θ}", [&] { return bermUpstream / cosTheta; });
  const Num bermX =
      Let(rec, "ΔLX", "{右护坡道宽} / {cos θ}", [&] { return bermDownstream / cosTheta; });
  const Num LS = Let(rec, "LS", "{LS0} + {ΔLS}", [&] { return LS0 + bermS; });
  const Num LX = Let(rec, "LX", "{LX0} + {ΔLX}", [&] { return LX0 + bermX; });
  return CulvertLengthResults{LS.value(), LX.value()};
}

}  // namespace

CalcOutcome<CulvertLengthResults> CulvertLengthCalc(const CulvertLengthInputs& in) {
  return LengthsOf(in, NoDerivation{});
}

CalcOutcome<CulvertLengthResults> CulvertLengthCalc(const CulvertLengthInputs& in,
                                                    Derivation& derivation) {
  return LengthsOf(in, &derivation);
}

}  // namespace velmora
