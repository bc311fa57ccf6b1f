/*
 * Computes a wing wall's body volume V, face area F and top area T. One template, WingWallOf,
 * holds the formulas. The recorder it is given is either NoDerivation or a pointer to the caller's
 * Derivation, and that recorder is what Given, Let and Note write each step into. The result also
 * names the first missing choice, which WingWallMessage turns into text.
 */
#include "wing_wall/core/wing_wall_calc.h"

#include "numeric/checked_number.h"
#include "numeric/derivation.h"

namespace velmora {

std::string_view WingWallMessage(MissingChoice missing) {
  switch (missing) {
    case MissingChoice::EndWallType:
      return kEndWallTypeMessage;
    case MissingChoice::PortalType:
      return kPortalTypeChoiceMessage;
    case MissingChoice::None:
      break;
  }
  // MissingChoice::None gets an empty view, meaning there is no message.
  return {};
}

namespace {

template <typename Recorder>
WingWallResults WingWallOf(const WingWallInputs& in, Recorder rec) {
  const Num a = in.a, m0 = in.m0, H = in.H, h = in.h, m = in.m, e = in.e, d = in.d, n = in.n;
  const Num i0 = in.i0;
  Given(rec, {{"a", a},
              {"m0", m0},
              {"H", H},
              {"h", h},
              {"m", m},
              {"八字张角", in.splayAngle},
              {"e", e},
              {"d", d},
              {"n", n},
              {"i0", i0},
              {"交角", in.skewAngle},
              {"水流扩散角", in.flowSpreadAngle}});

  // All three angles arrive in degrees and are converted to radians before any trigonometry; a
  // splay angle of 30 gives β₀ ≈ 0.5236.
  const Num beta0 =
      Let(rec, "β₀", "{八字张角} × {π} / 180", [&] { return Radians(in.splayAngle); });
  const Num alpha = Let(rec, "α", "{交角} × {π} / 180", [&] { return Radians(in.skewAngle); });
  const Num gamma =
      Let(rec, "γ", "{水流扩散角} × {π} / 180", [&] { return Radians(in.flowSpreadAngle); });

  // A square crossing stands the wall at the splay angle; a skewed one derives the wall angle of
  // the chosen side from the flow spread and the skew.
  const bool skewed = in.skewAngle != 0;
  Num beta = beta0;
  Num sigma = 1;
  // Only a skew angle of exactly zero counts as square; any other value, negative ones included,
  // counts as skewed.
  if (skewed && in.wingWallSide == WingWallSide::Forward) {
    Note(rec, "斜交，正翼墙：σ = +1");
    beta = Let(rec, "β", "{γ} + {α}", [&] { return gamma + alpha; });
  } else if (skewed) {
    Note(rec, "斜交，反翼墙：σ = −1");
    // The absolute difference keeps β non-negative whichever of γ and α is larger. σ = −1 then
    // flips the sin β / m term in K and φ, and the sign of the end wall correction below.
    beta = Let(rec, "β", "|{γ} − {α}|", [&] { return Abs(gamma - alpha); });
    sigma = -1;
  } else {
    Note(rec, "正交（交角为 0）：β = β₀，σ = +1");
    Given(rec, {{"β", beta}});
  }
  Given(rec, {{"σ", sigma}});

  // At β = 0 we have sin β = 0 and cos β = 1, so A = a, E1 = e and K = n.
  const Num A = Let(rec, "A", "{a} / cos {β}", [&] { return a / Cos(beta); });
  const Num K = Let(rec, "K", "({n} + {σ} × (sin {β} / {m})) × cos {β}",
                    [&] { return (n + sigma * (Sin(beta) / m)) * Cos(beta); });
  const Num E1 = Let(rec, "E1", "{e} / cos {β}", [&] { return e / Cos(beta); });
  const Num phi = Let(rec, "φ", "arctan(tan {β} − {σ} × (1 / ({m} × {K})))",
                      [&] { return Atan(Tan(beta) - sigma * (1 / (m * K))); });
  // E2 uses φ rather than β, so E1 and E2 differ whenever σ / (m × K) is non-zero.
  const Num E2 = Let(rec, "E2", "{e} / cos {φ}", [&] { return e / Cos(phi); });

  Num V = Let(rec, "V", "{A} × {m0} × ({H}² − {h}²) / 2 + {m} × ({H}³ − {h}³) / (6 × {K})", [&] {
    return A * m0 * (Pow(H, 2) - Pow(h, 2)) / 2 + m * (Pow(H, 3) - Pow(h, 3)) / (6 * K);
  });
  Num F = Let(rec, "F",
              "{m0} × (({A} + {E1}) + {E2}) × ({H} − {h}) × {d} + {m0} × ({H}² − {h}²) × {d} / 2 / "
              "{K} + ((({E1} + {E2}) + {A}) + {h} / {K}) × {e} × {d}",
              [&] {
                return m0 * ((A + E1) + E2) * (H - h) * d +
                       m0 * (Pow(H, 2) - Pow(h, 2)) * d / 2 / K + (((E1 + E2) + A) + h / K) * e * d;
              });
  Num T = Let(rec, "T", "{A} × √(1 + {m0}²) × ({H} − {h})",
              [&] { return A * Sqrt(1 + Pow(m0, 2)) * (H - h); });

  // A sloped end wall (or none chosen) in a skewed crossing trims the body on the forward side,
  // adds to it on the reverse side, and tilts the top face.
  if (skewed && in.endWallType != EndWallType::Stepped) {
    // Stepped end walls skip this; EndWallType::None takes it, so a missing choice still yields
    // numbers.
    Note(rec, "斜交且非台阶式端墙：修正墙身体积与顶面面积");
    const Num S = Let(rec, "S", "sin {α} / {m}", [&] { return Sin(alpha) / m; });
    V = Let(rec, "V", "{V} − {σ} × ({A} × ({S} × {A}) × {m} × ({H} − {h}) / 2)",
            [&] { return V - sigma * (A * (S * A) * m * (H - h) / 2); });
    T = Let(rec, "T", "{T} × √(1 + {S} × {S})", [&] { return T * Sqrt(1 + S * S); });
  }

  // Both portal types divide V, F and T by one factor: 1 + m0 × i0 or 1 − m0 × i0. For m0 = 1.5
  // and i0 = 0.02 these are 1.03 and 0.97. PortalType::None leaves the values undivided.
  if (in.portalType == PortalType::Square) {
    Note(rec, "洞口正做：V、F、T 各除以 1 + m0 × i0");
    const Num factor = Let(rec, "D洞口", "1 + {m0} × {i0}", [&] { return 1 + m0 * i0; });
    V = Let(rec, "V", "{V} / {D洞口}", [&] { return V / factor; });
    F = Let(rec, "F", "{F} / {D洞口}", [&] { return F / factor; });
    T = Let(rec, "T", "{T} / {D洞口}", [&] { return T / factor; });
  } else if (in.portalType == PortalType::Skewed) {
    Note(rec, "洞口斜做：V、F、T 各除以 1 − m0 × i0");
    const Num factor = Let(rec, "D洞口", "1 − {m0} × {i0}", [&] { return 1 - m0 * i0; });
    V = Let(rec, "V", "{V} / {D洞口}", [&] { return V / factor; });
    F = Let(rec, "F", "{F} / {D洞口}", [&] { return F / factor; });
    T = Let(rec, "T", "{T} / {D洞口}", [&] { return T / factor; });
  }

  // Only the first absent choice is reported, so a wall missing both choices asks for the end wall
  // type.
  WingWallResults results{V.value(), F.value(), T.value(), MissingChoice::None};
  if (in.endWallType == EndWallType::None) {
    results.missingChoice = MissingChoice::EndWallType;
  } else if (in.portalType == PortalType::None) {
    results.missingChoice = MissingChoice::PortalType;
  }
  return results;
}

}  // namespace

// Runs the same formulas with a recorder that writes no steps.
WingWallResults WingWallCalc(const WingWallInputs& in) { return WingWallOf(in, NoDerivation{}); }

WingWallResults WingWallCalc(const WingWallInputs& in, Derivation& derivation) {
  return WingWallOf(in, &derivation);
}

}  // namespace velmora
