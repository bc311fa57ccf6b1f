// The derivation a core records is the computation it ran: over many random inputs the recorded
// results equal the plain call's bit for bit, the same faults arise, and a fault ends the
// derivation at the quantity where it arose. A few lines are pinned as the sheet prints them.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "culvert_length/core/widening_calc.h"
#include "numeric/derivation.h"
#include "numeric/format_number_text.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

// What a call gave: its numbers, its message, or its fault.
struct Answer {
  std::vector<double> numbers;
  std::string message;
  // Set only when an ArithmeticFault escaped the call; numbers and message are then left as they
  // were when it was thrown.
  std::optional<ArithmeticFault::Kind> fault;
};

// Compares the raw bit pattern, so 0.0 and -0.0 count as different, and a failure prints the exact
// representation.
std::string Bits(double x) { return std::to_string(std::bit_cast<std::uint64_t>(x)); }

void ExpectSameAnswer(const Answer& plain, const Answer& recorded, const std::string& what) {
  // Fault presence is asserted first, so the dereference of both optionals below is valid only
  // when both are set.
  ASSERT_EQ(plain.fault.has_value(), recorded.fault.has_value()) << what;
  if (plain.fault) {
    EXPECT_EQ(*plain.fault, *recorded.fault) << what;
  }
  EXPECT_EQ(plain.message, recorded.message) << what;
  // The sizes are asserted before the indexed loop, so the loop never reads past the shorter
  // vector.
  ASSERT_EQ(plain.numbers.size(), recorded.numbers.size()) << what;
  for (std::size_t i = 0; i < plain.numbers.size(); ++i) {
    EXPECT_EQ(Bits(plain.numbers[i]), Bits(recorded.numbers[i])) << what << " result " << i;
  }
}

// Inputs that reach every branch and every fault: zeros, small integers, ordinary decimals,
// negatives, and now and then a value near the ends of the double range.
class RandomInputs {
public:
  // Kind is 0..19: 2 in 20 give zero, 4 give an integer from -3 to 6 (Pick(10) - 3), 8 give a
  // value in [-10, 10), 4 give one in [0, 5), 1 gives ±1e300 and 1 gives 1e-300.
  double Next() {
    const int kind = Pick(20);
    if (kind < 2) return 0;
    if (kind < 6) return static_cast<double>(Pick(10) - 3);
    if (kind < 14) return std::uniform_real_distribution<double>(-10, 10)(engine_);
    if (kind < 18) return std::uniform_real_distribution<double>(0, 5)(engine_);
    if (kind < 19) return Pick(2) ? 1e300 : -1e300;
    return 1e-300;
  }
  // Uniform over 0..n-1, so n must be at least 1; Pick(2) works as a coin flip.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
  // The fixed seed makes every run draw the same inputs, so a failing round number can be
  // reproduced.
  std::mt19937_64 engine_{20261212};
};

template <typename Run>
Answer Catching(Run&& run) {
  Answer answer;
  try {
    // The lambdas below fill numbers or message only after the calculation returns, so a faulting
    // call leaves both empty.
    run(answer);
  } catch (const ArithmeticFault& fault) {
    answer.fault = fault.kind();
  }
  return answer;
}

// Runs `call` plainly and with a derivation; checks the two answers agree, that the recorded
// values of the result symbols are the results, and that a fault is the derivation's last line.
template <typename Call>
void CheckRecordedEqualsPlain(const Call& call, const std::vector<std::string>& resultSymbols,
                              const std::string& what) {
  // A null derivation pointer makes the call take its plain overload.
  const Answer plain = Catching([&](Answer& a) { call(a, nullptr); });
  Derivation derivation;
  const Answer recorded = Catching([&](Answer& a) { call(a, &derivation); });
  ExpectSameAnswer(plain, recorded, what);
  if (recorded.fault) {
    // A fault must also be recorded, with the same kind and a non-empty symbol naming the quantity
    // where it arose.
    ASSERT_NE(derivation.fault(), nullptr) << what;
    EXPECT_EQ(*derivation.fault()->fault, *recorded.fault) << what;
    EXPECT_FALSE(derivation.fault()->symbol.empty()) << what;
    return;
  }
  EXPECT_EQ(derivation.fault(), nullptr) << what;
  // A calculation that ended with a message has no results, so there are no result symbols to look
  // up.
  if (!recorded.message.empty()) return;
  ASSERT_EQ(resultSymbols.size(), recorded.numbers.size()) << what;
  for (std::size_t i = 0; i < resultSymbols.size(); ++i) {
    // Each result symbol must hold a recorded value bit-identical to the returned result, in the
    // order resultSymbols gives.
    const std::optional<double> value = derivation.Lookup(resultSymbols[i]);
    ASSERT_TRUE(value.has_value()) << what << " " << resultSymbols[i];
    EXPECT_EQ(Bits(*value), Bits(recorded.numbers[i])) << what << " " << resultSymbols[i];
  }
}

// Each property test runs this many random rounds.
constexpr int kRounds = 20000;

TEST(DerivationProperty, CulvertLengthRecordsTheComputedValues) {
  RandomInputs random;
  for (int round = 0; round < kRounds; ++round) {
    CulvertLengthInputs in;
    for (double* field : {&in.BS, &in.BX, &in.mUpper, &in.mLower, &in.HS, &in.hs, &in.hx, &in.i0,
                          &in.roadGrade, &in.upperTierHeight, &in.t, &in.a, &in.b, &in.HX,
                          &in.bermWidthUpstream, &in.bermWidthDownstream}) {
      *field = random.Next();
    }
    // One round in three uses an orthogonal culvert; otherwise Next() * 9 gives an angle up to
    // about ±90, or an extreme ±9e300.
    in.skewAngle = random.Pick(3) == 0 ? 0 : random.Next() * 9;
    // Picks one of the underlying values 0, 1 or 2 at random.
    in.portalAlignment = static_cast<PortalAlignment>(random.Pick(3));
    in.capStoneOnSlopeLine = random.Pick(2) == 0;
    CheckRecordedEqualsPlain(
        [&](Answer& a, Derivation* d) {
          // A variant result holds either the two lengths or a CalcMessage, which is compared as
          // text.
          const auto outcome = d ? CulvertLengthCalc(in, *d) : CulvertLengthCalc(in);
          if (const auto* r = std::get_if<CulvertLengthResults>(&outcome)) {
            a.numbers = {r->LS, r->LX};
          } else {
            a.message = std::get<CalcMessage>(outcome).text;
          }
        },
        {"LS", "LX"}, "culvert length round " + std::to_string(round));
  }
}

TEST(DerivationProperty, WideningAndSuperelevationRecordTheComputedValues) {
  RandomInputs random;
  for (int round = 0; round < kRounds; ++round) {
    WideningInputs w{random.Next(), random.Next(), random.Next(), random.Next()};
    // On half of the rounds, the culvert station is placed midway between the zero-widening and
    // full-widening stations.
    if (random.Pick(2) == 0) w.culvertStation = (w.zeroWideningStation + w.fullWideningStation) / 2;
    CheckRecordedEqualsPlain(
        [&](Answer& a, Derivation* d) {
          const auto outcome = d ? WideningCalc(w, *d) : WideningCalc(w);
          if (const auto* r = std::get_if<WideningResults>(&outcome)) {
            a.numbers = {r->wideningWidth};
          } else {
            a.message = std::get<CalcMessage>(outcome).text;
          }
        },
        {"加宽值"}, "widening round " + std::to_string(round));

    SuperelevationInputs s{random.Next(), random.Next(), random.Next(),
                           random.Next(), random.Next(), GradientRelation(random.Pick(3))};
    // Which symbol carries each result depends on the relation: when it is Consistent, newBS is
    // recorded under B and newBX under B加宽; otherwise the pairs swap. The heights swap the same
    // way.
    const bool consistent = s.gradientRelation == GradientRelation::Consistent;
    CheckRecordedEqualsPlain(
        [&](Answer& a, Derivation* d) {
          const auto outcome = d ? SuperelevationAdjust(s, *d) : SuperelevationAdjust(s);
          if (const auto* r = std::get_if<SuperelevationResults>(&outcome)) {
            a.numbers = {r->newBS, r->newBX, r->newHS, r->newHX};
          } else {
            a.message = std::get<CalcMessage>(outcome).text;
          }
        },
        consistent ? std::vector<std::string>{"B", "B加宽", "H高", "H低′"}
                   : std::vector<std::string>{"B加宽", "B", "H低′", "H高"},
        "superelevation round " + std::to_string(round));
  }
}

TEST(DerivationProperty, WingWallRecordsTheComputedValues) {
  RandomInputs random;
  for (int round = 0; round < kRounds; ++round) {
    WingWallInputs in;
    for (double* field : {&in.a, &in.m0, &in.H, &in.h, &in.m, &in.e, &in.d, &in.n, &in.i0}) {
      *field = random.Next();
    }
    // The random value is multiplied by 9 so the angles reach about ±90 and sometimes the
    // extremes.
    in.splayAngle = random.Next() * 9;
    in.skewAngle = random.Pick(3) == 0 ? 0 : random.Next() * 9;
    in.flowSpreadAngle = random.Next() * 9;
    in.wingWallSide = random.Pick(2) ? WingWallSide::Forward : WingWallSide::Reverse;
    in.endWallType = static_cast<EndWallType>(random.Pick(3));
    in.portalType = static_cast<PortalType>(random.Pick(3));
    CheckRecordedEqualsPlain(
        [&](Answer& a, Derivation* d) {
          // The wing wall and cone slope calculations return their results directly, never a
          // message, so without a fault all their result symbols are checked.
          const WingWallResults r = d ? WingWallCalc(in, *d) : WingWallCalc(in);
          a.numbers = {r.wallBodyVolume, r.foundationVolume, r.topFaceArea};
        },
        {"V", "F", "T"}, "wing wall round " + std::to_string(round));
  }
}

TEST(DerivationProperty, ConeSlopeRecordsTheComputedValues) {
  RandomInputs random;
  for (int round = 0; round < kRounds; ++round) {
    ConeSlopeInputs in;
    for (double* field :
         {&in.m, &in.n, &in.t, &in.H, &in.e, &in.b0, &in.d, &in.m1, &in.n1, &in.H1}) {
      *field = random.Next();
    }
    in.skewAngle = random.Pick(2) == 0 ? 0 : random.Next() * 9;
    in.hasGradeChange = random.Pick(2) == 0;
    CheckRecordedEqualsPlain(
        [&](Answer& a, Derivation* d) {
          const ConeSlopeResults r = d ? ConeSlopeCalc(in, *d) : ConeSlopeCalc(in);
          a.numbers = {r.fillVolume, r.pitchingVolume, r.foundationVolume, r.surfaceArea};
        },
        {"V填", "V护", "V基", "S"}, "cone slope round " + std::to_string(round));
  }
}

// Renders each line the way the sheet shows it: quantities as symbol = formula = numbers = value,
// faults prefixed with fault at, and any other line as its own text.
std::vector<std::string> Printed(const Derivation& derivation) {
  std::vector<std::string> lines;
  for (const Derivation::Line& line : derivation.lines()) {
    if (line.kind == Derivation::Line::Kind::Quantity) {
      std::string value = FormatNumberText(line.value);
      // FormatNumberText may begin the value with a space; it is dropped so the pinned strings
      // read symbol = … = value.
      if (value.front() == ' ') value.erase(0, 1);
      lines.push_back(line.symbol + " = " + line.formula + " = " + line.numbers + " = " + value);
    } else if (line.kind == Derivation::Line::Kind::Fault) {
      lines.push_back("fault at " + line.symbol + " = " + line.formula + " = " + line.numbers);
    } else {
      lines.push_back(line.text);
    }
  }
  return lines;
}

// The whole line must match exactly, so the pinned strings fix spacing, signs and digits.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

TEST(Derivation, CulvertLengthDefaultsReadAsWorkedByHand) {
  // Positional aggregate values; the ninth, 0 here, is the angle from which θ is derived, which
  // selects case A.
  CulvertLengthInputs in{4.25, 4.25, 1.5, 1.5, 2.5, 1.5, 1.5, 0.05, 0, 0, 0, 0.2, 0.3, 3, 2.5};
  in.capStoneOnSlopeLine = true;
  Derivation derivation;
  CulvertLengthCalc(in, derivation);
  const std::vector<std::string> lines = Printed(derivation);
  // The pinned value 5.34883720930233 keeps 15 significant digits of 5.348837209302326.
  for (const char* wanted : {
           "θ = 夹角 × π / 180 = 0 × 3.14159265 / 180 = 0",
           "BSu = BS + 上m × 上层厚度 = 4.25 + 1.5 × 0 = 4.25",
           "HSu = HS − 上层厚度 = 2.5 − 0 = 2.5",
           "情况 A：夹角为 0（正交），cos θ 取 1",
           "NS = BSu + 下m × (HSu − hs) = 4.25 + 1.5 × (2.5 − 1.5) = 5.75",
           // 5.75 / 1.075, by hand 5.348837209302326
           "LS0 = NS / (1 + 下m × i0) = 5.75 / (1 + 1.5 × 0.05) = 5.34883720930233",
           "LX = LX0 + ΔLX = 6.21621621621622 + 0 = 6.21621621621622",
       }) {
    EXPECT_TRUE(Contains(lines, wanted)) << wanted;
  }
}

TEST(Derivation, NegativeNumbersAreBracketedInTheFormula) {
  // Same inputs with the ninth value set to -30; the Parallel alignment lets the skewed case go on
  // rather than end with a message.
  CulvertLengthInputs in{4.25, 4.25, 1.5, 1.5, 2.5, 1.5, 1.5, 0.05, -30, 0, 0, 0.2, 0.3, 3, 2.5};
  in.portalAlignment = PortalAlignment::Parallel;
  Derivation derivation;
  CulvertLengthCalc(in, derivation);
  EXPECT_TRUE(Contains(Printed(derivation),
                       "θ = 夹角 × π / 180 = (-30) × 3.14159265 / 180 = -0.523598775"));
}

TEST(Derivation, AFaultEndsTheDerivationAtItsQuantity) {
  // 1 − 下m × i0 = 1 − 2 × 0.5 = 0: the downstream length divides by zero.
  CulvertLengthInputs in{4.25, 4.25, 1.5, 2, 2.5, 1.5, 1.5, 0.5, 0, 0, 0, 0.2, 0.3, 3, 2.5};
  Derivation derivation;
  EXPECT_THROW(CulvertLengthCalc(in, derivation), ArithmeticFault);
  ASSERT_NE(derivation.fault(), nullptr);
  EXPECT_EQ(derivation.fault()->symbol, "LX0");
  EXPECT_EQ(*derivation.fault()->fault, ArithmeticFault::Kind::DivisionByZero);
  EXPECT_EQ(derivation.fault()->formula, "NX / (1 − 下m × i0)");
  EXPECT_EQ(derivation.fault()->numbers, "6.25 / (1 − 2 × 0.5)");
  // Comparing addresses shows that fault() points at the last stored line, not at a copy.
  EXPECT_EQ(&derivation.lines().back(), derivation.fault());
}

TEST(Derivation, AMessageEndsTheDerivationAtTheCase) {
  // An angle of 30 with the default portal alignment stops at case D with a message instead of
  // results.
  CulvertLengthInputs in{4.25, 4.25, 1.5, 1.5, 2.5, 1.5, 1.5, 0.05, 30, 0, 0, 0.2, 0.3, 3, 2.5};
  Derivation derivation;
  const auto outcome = CulvertLengthCalc(in, derivation);
  ASSERT_TRUE(std::holds_alternative<CalcMessage>(outcome));
  EXPECT_EQ(Printed(derivation).back(), "情况 D：斜交，未选择洞口类型");
}

TEST(Derivation, PerimeterFactorShowsTheTableRowOrTheInterpolation) {
  Derivation exact;
  // 0.2 is a table row, so K is the row's own 1.01 with no interpolation.
  EXPECT_EQ(PerimeterFactor(0.2, exact), 1.01);
  EXPECT_TRUE(Contains(Printed(exact), "K = Kᵢ = 1.01 = 1.01"));

  Derivation between;
  // 0.15 lies between the rows for 0.1 and 0.2, so the derivation records a linear interpolation
  // note.
  PerimeterFactor(0.15, between);
  EXPECT_TRUE(Contains(Printed(between), "|λ| 位于 0.1 与 0.2 之间，直线内插"));

  Derivation outside;
  // 1.5 is outside the table, so the call faults and the fault is recorded under K.
  EXPECT_THROW(PerimeterFactor(1.5, outside), ArithmeticFault);
  ASSERT_NE(outside.fault(), nullptr);
  EXPECT_EQ(outside.fault()->symbol, "K");
}

TEST(Derivation, EachQuarterConeHasItsOwnSymbols) {
  // Two-stage defaults: three quarter cones with their own p, q, h; the sums use each cone's F.
  ConeSlopeInputs in{1.5, 1, 0.4, 3, 0.2, 0.6, 0.4, 0, true, 1.75, 1.25, 2};
  Derivation derivation;
  const ConeSlopeResults results = ConeSlopeCalc(in, derivation);
  const std::vector<std::string> lines = Printed(derivation);
  int parts = 0;
  // Counts the Part lines, one for each quarter cone in a two-stage slope.
  for (const Derivation::Line& line : derivation.lines()) {
    parts += line.kind == Derivation::Line::Kind::Part ? 1 : 0;
  }
  EXPECT_EQ(parts, 3);
  EXPECT_EQ(derivation.Lookup("V填"), results.fillVolume);
  // The sums stay visible after the parts, but each cone's own symbols, such as p, are gone once
  // its part ends.
  EXPECT_FALSE(derivation.Lookup("p").has_value()) << "a cone's own symbols end with its part";
}

}  // namespace
}  // namespace velmora
