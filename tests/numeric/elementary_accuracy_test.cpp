// The elementary functions against MPFR: their constant tables, tables of hard cases, and random
// sweeps over the ranges the calculators use. Every result must be the correctly rounded double.
//
// The sweeps take VELMORA_ELEMENTARY_SAMPLES arguments per range (a quick 20,000 by default; the
// `long` test runs millions) and print the maximum error in ulps and the share correctly
// rounded, beside the same figures for the C runtime's functions.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "numeric/elementary_functions.h"
#include "numeric/elementary_hash_arguments.h"
#include "numeric/elementary_tables.h"
#include "numeric/mpfr_reference.h"
#include "support/row_name.h"

namespace velmora {
namespace {

using testing_reference::Function;
using testing_reference::Reference;

// Dispatches to the library's own implementation; y is used only by Pow. The final return is
// reached only for a value outside the listed enumerators.
double Evaluate(Function f, double x, double y) {
  switch (f) {
    case Function::Sin:
      return elementary::Sin(x);
    case Function::Cos:
      return elementary::Cos(x);
    case Function::Tan:
      return elementary::Tan(x);
    case Function::Atan:
      return elementary::Atan(x);
    case Function::Pow:
      return elementary::Pow(x, y);
  }
  return 0.0;
}

// The same dispatch to the C runtime, used only for the comparison figures the sweeps print.
double EvaluateRuntime(Function f, double x, double y) {
  switch (f) {
    case Function::Sin:
      return std::sin(x);
    case Function::Cos:
      return std::cos(x);
    case Function::Tan:
      return std::tan(x);
    case Function::Atan:
      return std::atan(x);
    case Function::Pow:
      return std::pow(x, y);
  }
  return 0.0;
}

// Lower-case names used in row names, failure messages and printed figures.
const char* Name(Function f) {
  switch (f) {
    case Function::Sin:
      return "sin";
    case Function::Cos:
      return "cos";
    case Function::Tan:
      return "tan";
    case Function::Atan:
      return "atan";
    case Function::Pow:
      return "pow";
  }
  return "";
}

// Any NaN matches any NaN, while == alone would accept 0.0 against -0.0; the signbit check tells
// those apart.
bool SameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// ---------------------------------------------------------------------------------------------
// Constant tables

class ElementaryTables : public ::testing::Test {
protected:
  // All three values work at 2000 bits, far beyond a double's 53, so the reference values are
  // exact for these comparisons. mpfr_inits2 needs the null-terminated list.
  ElementaryTables() { mpfr_inits2(2000, exact_, scratch_, pi_, (mpfr_ptr) nullptr); }
  // Frees the three values set up by the constructor, using the same null-terminated form.
  ~ElementaryTables() override { mpfr_clears(exact_, scratch_, pi_, (mpfr_ptr) nullptr); }

  // The pair must be exact_ rounded to double, then the rest rounded to double.
  void ExpectDoubleDouble(elementary::DoubleDouble v, const std::string& what) {
    // hi is exact_ rounded to nearest; the remainder exact_ - hi, taken at 2000 bits, rounds to
    // the expected lo. This overwrites scratch_, so callers recompute anything they kept there.
    const double hi = mpfr_get_d(exact_, MPFR_RNDN);
    mpfr_sub_d(scratch_, exact_, hi, MPFR_RNDN);
    const double lo = mpfr_get_d(scratch_, MPFR_RNDN);
    EXPECT_EQ(v.hi, hi) << what;
    EXPECT_EQ(v.lo, lo) << what;
  }

  // The parts must add up to exact_ within `tolerance` (relative), each part short enough.
  void ExpectParts(const double* parts, int count, int bits, double tolerance,
                   const std::string& what) {
    // Starts from exact_ and subtracts each part in turn, leaving exact_ unchanged.
    mpfr_set(scratch_, exact_, MPFR_RNDN);
    for (int i = 0; i < count; ++i) {
      if (i + 1 < count) {
        int exponent = 0;
        // Every part except the last must fit in `bits` significant bits: frexp gives a mantissa
        // in [0.5, 1), and scaling it by 2^bits must give an integer. A zero part passes
        // trivially.
        const double mantissa = std::frexp(parts[i], &exponent);
        const double scaled = std::ldexp(mantissa, bits);
        EXPECT_EQ(scaled, std::trunc(scaled)) << what << " part " << i << " too long";
      }
      mpfr_sub_d(scratch_, scratch_, parts[i], MPFR_RNDN);
    }
    // The leftover is taken relative to exact_, so tolerance is a relative bound.
    mpfr_div(scratch_, scratch_, exact_, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(scratch_, MPFR_RNDN)), tolerance) << what;
  }

  mpfr_t exact_, scratch_, pi_;
};

// j from 0 to 255 covers angles 0 up to 255π/512.
TEST_F(ElementaryTables, SinesAndCosinesOfMultiplesOfPiOver512) {
  mpfr_const_pi(pi_, MPFR_RNDN);
  for (int j = 0; j < 256; ++j) {
    mpfr_mul_si(scratch_, pi_, j, MPFR_RNDN);
    mpfr_div_si(scratch_, scratch_, 512, MPFR_RNDN);
    mpfr_sin(exact_, scratch_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kSinPiOver512[j], "sin j=" + std::to_string(j));
    // The angle is built again because ExpectDoubleDouble has overwritten scratch_.
    mpfr_mul_si(scratch_, pi_, j, MPFR_RNDN);
    mpfr_div_si(scratch_, scratch_, 512, MPFR_RNDN);
    mpfr_cos(exact_, scratch_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kCosPiOver512[j], "cos j=" + std::to_string(j));
  }
}

// j from 0 to 128 covers 0 to π/4 inclusive.
TEST_F(ElementaryTables, TangentsOfMultiplesOfPiOver512) {
  mpfr_const_pi(pi_, MPFR_RNDN);
  for (int j = 0; j <= 128; ++j) {
    mpfr_mul_si(scratch_, pi_, j, MPFR_RNDN);
    mpfr_div_si(scratch_, scratch_, 512, MPFR_RNDN);
    mpfr_tan(exact_, scratch_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kTanPiOver512[j], "tan j=" + std::to_string(j));
    // exact_ still holds tan(jπ/512) after the check, so squaring it and adding 1 gives 1 + tan²,
    // the value the second table must hold.
    mpfr_sqr(exact_, exact_, MPFR_RNDN);
    mpfr_add_si(exact_, exact_, 1, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kTanSquarePlusOne[j], "1 + tan^2 j=" + std::to_string(j));
  }
}

TEST_F(ElementaryTables, PiReductionConstants) {
  mpfr_const_pi(pi_, MPFR_RNDN);
  mpfr_div_si(exact_, pi_, 512, MPFR_RNDN);
  ExpectDoubleDouble(elementary::kPiOver512, "pi/512");
  // Four parts, each except the last within 30 bits, must sum to π/512 within a relative 2^-140.
  ExpectParts(elementary::kPiOver512Part, 4, 30, 0x1p-140, "pi/512 parts");
  mpfr_si_div(exact_, 512, pi_, MPFR_RNDN);
  // 512/π is checked only as a single correctly rounded double.
  EXPECT_EQ(elementary::kFiveHundredTwelveOverPi, mpfr_get_d(exact_, MPFR_RNDN));
  mpfr_div_si(exact_, pi_, 2, MPFR_RNDN);
  ExpectDoubleDouble(elementary::kPiOver2, "pi/2");
  // The 1280 bits of 2/pi, word by word.
  mpfr_si_div(exact_, 2, pi_, MPFR_RNDN);
  // Each step shifts the remaining fraction up 32 bits; the floor is the next word and the
  // subtraction keeps the rest. 40 words use 1280 of the 2000 bits.
  for (int i = 0; i < 40; ++i) {
    mpfr_mul_2si(exact_, exact_, 32, MPFR_RNDN);
    mpfr_floor(scratch_, exact_);
    EXPECT_EQ(elementary::kTwoOverPiBits[i], mpfr_get_ui(scratch_, MPFR_RNDN)) << "word " << i;
    mpfr_sub(exact_, exact_, scratch_, MPFR_RNDN);
  }
}

TEST_F(ElementaryTables, ArcTangents) {
  mpfr_const_pi(pi_, MPFR_RNDN);
  for (int j = 0; j <= 64; ++j) {
    mpfr_set_si(scratch_, j, MPFR_RNDN);
    mpfr_div_si(scratch_, scratch_, 64, MPFR_RNDN);
    mpfr_atan(exact_, scratch_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kAtanTable[j], "atan j=" + std::to_string(j));
    // π/2 is rebuilt in scratch_ for each j, because the check above overwrites scratch_.
    mpfr_div_si(scratch_, pi_, 2, MPFR_RNDN);
    mpfr_sub(exact_, scratch_, exact_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kAtanComplementTable[j], "pi/2 - atan j=" + std::to_string(j));
  }
}

TEST_F(ElementaryTables, LogarithmsAndPowersOfTwo) {
  // There are 93 entries for i from 90 to 182, stored from index 0.
  for (int i = 90; i <= 182; ++i) {
    const elementary::LogTableEntry& entry = elementary::kLogTable[i - 90];
    // inverse must be 128/i rounded to a multiple of 1/1024. For i = 90, 131072 / 90 = 1456.36
    // rounds to 1456, giving 1.421875.
    EXPECT_EQ(entry.inverse, std::nearbyint(128.0 * 1024.0 / i) / 1024.0) << "i=" << i;
    mpfr_set_d(scratch_, entry.inverse, MPFR_RNDN);
    mpfr_log(exact_, scratch_, MPFR_RNDN);
    mpfr_neg(exact_, exact_, MPFR_RNDN);
    // minusLog is -log of the stored, rounded inverse, not of 128/i.
    ExpectDoubleDouble(entry.minusLog, "-log c, i=" + std::to_string(i));
  }
  mpfr_const_log2(exact_, MPFR_RNDN);
  // ln 2 in three parts, each except the last within 42 bits, to a relative 2^-134; ExpectParts
  // leaves exact_ holding ln 2 for the division below.
  ExpectParts(elementary::kLn2Part, 3, 42, 0x1p-134, "ln2 parts");
  mpfr_div_si(exact_, exact_, 64, MPFR_RNDN);
  // The same check for ln2 / 64, with 36-bit parts and a relative 2^-122.
  ExpectParts(elementary::kLn2Over64Part, 3, 36, 0x1p-122, "ln2/64 parts");
  for (int j = 0; j < 64; ++j) {
    mpfr_set_si(scratch_, j, MPFR_RNDN);
    mpfr_div_si(scratch_, scratch_, 64, MPFR_RNDN);
    mpfr_exp2(exact_, scratch_, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kExp2Table[j], "2^(j/64) j=" + std::to_string(j));
  }
}

TEST_F(ElementaryTables, SeriesCoefficients) {
  mpfr_set_si(exact_, 1, MPFR_RNDN);
  for (int n = 0; n <= 20; ++n) {
    // exact_ is divided by n cumulatively, so after step n it holds 1/n!. For n = 3: 1 / 1 / 2 / 3
    // = 1/6. Step 0 leaves 1, matching 0! = 1.
    if (n > 0) mpfr_div_si(exact_, exact_, n, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kInverseFactorial[n], "1/n! n=" + std::to_string(n));
  }
  // Index 0 of kInverse is not checked.
  for (int n = 1; n <= 40; ++n) {
    mpfr_set_si(exact_, 1, MPFR_RNDN);
    mpfr_div_si(exact_, exact_, n, MPFR_RNDN);
    ExpectDoubleDouble(elementary::kInverse[n], "1/n n=" + std::to_string(n));
  }
}

// ---------------------------------------------------------------------------------------------
// Hard cases: arguments whose exact value lies within about 1e-5 ulp of a rounding boundary
// (found by a random search with MPFR), exact midpoints of pow, and angles next to multiples of
// pi/2 where the reduction cancels the most bits.

struct HardCase {
  Function function;
  double x;
  // Used only by Pow; the one-argument rows pass 0.
  double y;
};

// Named by function and place in the table; printed as the call.
void PrintTo(const HardCase& row, std::ostream* out) {
  *out << Name(row.function) << "(" << std::hexfloat << row.x;
  // Arguments are printed in hexfloat so they appear exactly; y is shown only for Pow.
  if (row.function == Function::Pow) *out << ", " << row.y;
  *out << ")";
}

// The index counts rows across the whole table, not per function. The six sin rows are sin_0 to
// sin_5, so the first cos row is cos_6.
std::string HardCaseName(const ::testing::TestParamInfo<HardCase>& info) {
  return std::string(Name(info.param.function)) + "_" + std::to_string(info.index);
}

class ElementaryHardCases : public ::testing::TestWithParam<HardCase> {};

TEST_P(ElementaryHardCases, AreCorrectlyRounded) {
  const HardCase& c = GetParam();
  Reference reference;
  // The reference is MPFR's correctly rounded double for the same arguments.
  const double expected = reference.Evaluate(c.function, c.x, c.y);
  const double actual = Evaluate(c.function, c.x, c.y);
  EXPECT_TRUE(SameDouble(actual, expected))
      << Name(c.function) << "(" << std::hexfloat << c.x << ", " << c.y << ") = " << actual
      << ", correctly rounded " << expected;
}

// Rows are named by HardCaseName, so a failure identifies its function and position.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementaryHardCases,
    ::testing::Values(
        // Near rounding boundaries.
        HardCase{Function::Sin, -0x1.095b2eac1af98p+1, 0},
        HardCase{Function::Sin, 0x1.005f6beaeaa3p+3, 0},
        HardCase{Function::Sin, -0x1.45ec7b9b59f4p-1, 0},
        HardCase{Function::Sin, 0x1.9f60feda6b177p+105, 0},
        HardCase{Function::Sin, 0x1.a7c94b3daf9bfp+732, 0},
        HardCase{Function::Sin, 0x1.93957a7484ebp+744, 0},
        HardCase{Function::Cos, 0x1.d9d14e929855p+2, 0},
        HardCase{Function::Cos, -0x1.f77f023d97aa5p+2, 0},
        HardCase{Function::Cos, 0x1.7c886fadc387cp+2, 0},
        HardCase{Function::Tan, 0x1.cee8027a7d904p+1, 0},
        HardCase{Function::Tan, -0x1.c68675c56591bp+2, 0},
        HardCase{Function::Tan, -0x1.c65401f75e308p+0, 0},
        HardCase{Function::Atan, 0x1.131059401fb82p+6, 0},
        HardCase{Function::Atan, 0x1.3f23599d854bbp+25, 0},
        HardCase{Function::Atan, 0x1.cb395a4f30916p-13, 0},
        HardCase{Function::Pow, 0x1.1c1e6d53350b9p+6, 3},
        HardCase{Function::Pow, 0x1.5e1bd6369ff38p+6, 3},
        HardCase{Function::Pow, 0x1.b53d8b9021cf1p+5, 3},
        HardCase{Function::Pow, 0x1.4761390a50d9ap+6, 2.5},
        HardCase{Function::Pow, 0x1.fc62abd08e0cep+4, 2.5},
        // Exactly halfway between two doubles: ties go to the even neighbour.
        HardCase{Function::Pow, 134217727.0, 2},      // (2^27 - 1)^2 has 54 bits
        HardCase{Function::Pow, 262143.0, 3},         // (2^18 - 1)^3
        HardCase{Function::Pow, 68719214593.0, 1.5},  // ((2^18 - 1)^2)^(3/2)
        HardCase{Function::Pow, 2.0, -1075},          // 2^-1075, half the least subnormal
        HardCase{Function::Pow, 0.5, 1075},           // the same from the other side
        HardCase{Function::Pow, 0x1.8p-214, 5},       // 243 * 2^-1075: a tie among subnormals
        // Reduction: the double nearest a multiple of pi/2, and neighbours of multiples of pi.
        HardCase{Function::Sin, 0x1.6ac5b262ca1ffp+849, 0},
        HardCase{Function::Cos, 0x1.6ac5b262ca1ffp+849, 0},
        HardCase{Function::Tan, 0x1.6ac5b262ca1ffp+849, 0},
        HardCase{Function::Sin, 0x1.921fb54442d18p+1, 0},
        HardCase{Function::Cos, 0x1.921fb54442d18p+0, 0},
        HardCase{Function::Tan, 0x1.921fb54442d18p+0, 0},
        HardCase{Function::Sin, 0x1.921fb54442d18p+14, 0},
        HardCase{Function::Sin, 0x1.921fb54442d18p+15, 0}, HardCase{Function::Sin, 1e22, 0},
        HardCase{Function::Cos, 1e22, 0}, HardCase{Function::Sin, 1e300, 0},
        HardCase{Function::Tan, 1e300, 0}, HardCase{Function::Sin, 0x1.fffffffffffffp+1023, 0},
        HardCase{Function::Cos, 0x1p-1022, 0},
        // Edges of the shortcuts: tiny arguments and huge ones.
        HardCase{Function::Sin, 0x1.fffffffffffffp-27, 0},
        HardCase{Function::Tan, 0x1.fffffffffffffp-28, 0},
        HardCase{Function::Atan, 0x1.fffffffffffffp-28, 0}, HardCase{Function::Atan, 0x1p53, 0},
        HardCase{Function::Atan, 0x1.0000000000001p53, 0}, HardCase{Function::Atan, 1.0, 0},
        HardCase{Function::Pow, 0x1.fffffffffffffp-1, -0x1p60},
        HardCase{Function::Pow, 10.0, 308.25}, HardCase{Function::Pow, 0x1p-1000, 1.0737},
        HardCase{Function::Pow, 3.0, -678.5}),
    HardCaseName);

// ---------------------------------------------------------------------------------------------
// The cross-platform hashes are those of the correctly rounded results.

TEST(ElementaryHashArguments, HashTheCorrectlyRoundedResults) {
  // Hashes computed from the reference values must equal the stored constants.
  Reference reference;
  // Builds a one-argument evaluator for f that captures the reference by reference; it is valid
  // only while reference is alive, which covers each call here.
  auto of = [&reference](Function f) {
    return [&reference, f](double x) { return reference.Evaluate(f, x); };
  };
  EXPECT_EQ(elementary_hash::HashOfAngles(of(Function::Sin)), elementary_hash::kSinHash);
  EXPECT_EQ(elementary_hash::HashOfAngles(of(Function::Cos)), elementary_hash::kCosHash);
  EXPECT_EQ(elementary_hash::HashOfAngles(of(Function::Tan)), elementary_hash::kTanHash);
  EXPECT_EQ(elementary_hash::HashOfAngles(of(Function::Atan)), elementary_hash::kAtanHash);
  EXPECT_EQ(elementary_hash::HashOfPowers([&reference](double x, double y) {
              return reference.Evaluate(Function::Pow, x, y);
            }),
            elementary_hash::kPowHash);
}

// ---------------------------------------------------------------------------------------------
// Random sweeps

struct SweepRange {
  // Printed as the row label in test names and in the summary line.
  const char* name;
  Function function;
  std::function<double(std::mt19937_64&)> x;
  // Left empty for one-argument functions; the sweep then passes y = 0.
  std::function<double(std::mt19937_64&)> y;
};

// Draws from [lo, hi).
double Uniform(std::mt19937_64& g, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(g);
}

// |x| spread evenly over binades from 2^lo to 2^hi, either sign.
double Binades(std::mt19937_64& g, double lo, double hi) {
  // The exponent, not the value, is uniform, so each binade gets an equal share. Binades(g, -30,
  // 0) puts as many values in [2^-30, 2^-29) as in [0.5, 1).
  const double magnitude = std::exp2(Uniform(g, lo, hi));
  // The sign comes from the low bit of a separate draw.
  return (g() & 1) ? -magnitude : magnitude;
}

void PrintTo(const SweepRange& row, std::ostream* out) { *out << row.name; }

class ElementarySweep : public ::testing::TestWithParam<SweepRange> {};

TEST_P(ElementarySweep, IsCorrectlyRounded) {
  const SweepRange& range = GetParam();
  // The environment variable is read with atol, so its text must be a decimal count.
  long samples = 20000;
  if (const char* text = std::getenv("VELMORA_ELEMENTARY_SAMPLES")) samples = std::atol(text);
  // Each range reseeds the generator, so its arguments do not depend on which ranges ran before
  // it.
  std::mt19937_64 generator(20261212);
  Reference reference;
  double maxUlps = 0.0;
  double runtimeMaxUlps = 0.0;
  long misrounded = 0;
  long runtimeMisrounded = 0;
  // y is drawn after x, so each sample's two arguments come from consecutive draws.
  for (long i = 0; i < samples; ++i) {
    const double x = range.x(generator);
    const double y = range.y ? range.y(generator) : 0.0;
    const double expected = reference.Evaluate(range.function, x, y);
    const double actual = Evaluate(range.function, x, y);
    const double runtime = EvaluateRuntime(range.function, x, y);
    // UlpError measures a result against the value the reference last evaluated, so it runs after
    // Evaluate for the same arguments.
    maxUlps = std::max(maxUlps, reference.UlpError(actual));
    runtimeMaxUlps = std::max(runtimeMaxUlps, reference.UlpError(runtime));
    if (!SameDouble(runtime, expected)) ++runtimeMisrounded;
    if (!SameDouble(actual, expected)) {
      // Every misrounding is counted, but only the first five are reported one by one, to keep a
      // bad range from flooding the log.
      if (++misrounded <= 5) {
        ADD_FAILURE() << Name(range.function) << "(" << std::hexfloat << x << ", " << y
                      << ") = " << actual << ", correctly rounded " << expected;
      }
    }
  }
  // Share of exact matches as a percentage: 20,000 samples with 3 misrounded gives 99.985%.
  const double share =
      100.0 * static_cast<double>(samples - misrounded) / static_cast<double>(samples);
  const double runtimeShare =
      100.0 * static_cast<double>(samples - runtimeMisrounded) / static_cast<double>(samples);
  std::printf(
      "%-30s %9ld samples: max %.4f ulp, %.5f%% correctly rounded (C runtime: max %.4f ulp, "
      "%.5f%%)\n",
      range.name, samples, maxUlps, share, runtimeMaxUlps, runtimeShare);
  // The C runtime figures are printed only; only the library's own results must be correctly
  // rounded.
  EXPECT_EQ(misrounded, 0);
  // Correct rounding means at most half an ulp; 1e-9 ulp is allowed above that bound.
  EXPECT_LT(maxUlps, 0.5 + 1e-9);
}

// Pow bases are made non-negative with fabs in the wide ranges, while pow_squares_and_cubes keeps
// negative bases with integer exponents 2 or 3.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ElementarySweep,
    ::testing::Values(
        SweepRange{
            "sin_radians_to_10", Function::Sin, [](auto& g) { return Uniform(g, -10, 10); }, {}},
        SweepRange{"sin_small", Function::Sin, [](auto& g) { return Binades(g, -30, 0); }, {}},
        SweepRange{
            "sin_large_to_1e300", Function::Sin, [](auto& g) { return Binades(g, 3, 996); }, {}},
        SweepRange{
            "cos_radians_to_10", Function::Cos, [](auto& g) { return Uniform(g, -10, 10); }, {}},
        SweepRange{
            "cos_large_to_1e300", Function::Cos, [](auto& g) { return Binades(g, 3, 996); }, {}},
        SweepRange{
            "tan_radians_to_10", Function::Tan, [](auto& g) { return Uniform(g, -10, 10); }, {}},
        SweepRange{
            "tan_large_to_1e300", Function::Tan, [](auto& g) { return Binades(g, 3, 996); }, {}},
        SweepRange{"atan_to_10", Function::Atan, [](auto& g) { return Uniform(g, -10, 10); }, {}},
        SweepRange{
            "atan_whole_line", Function::Atan, [](auto& g) { return Binades(g, -1074, 1023); }, {}},
        SweepRange{"pow_squares_and_cubes", Function::Pow,
                   [](auto& g) { return Uniform(g, -100, 100); },
                   [](auto& g) { return (g() & 1) ? 2.0 : 3.0; }},
        SweepRange{"pow_base_to_100_exp_to_10", Function::Pow,
                   [](auto& g) { return Uniform(g, 0, 100); },
                   [](auto& g) { return Uniform(g, -10, 10); }},
        SweepRange{"pow_wide", Function::Pow,
                   [](auto& g) { return std::fabs(Binades(g, -60, 60)); },
                   [](auto& g) { return Uniform(g, -15, 15); }},
        SweepRange{"pow_near_one_big_exponent", Function::Pow,
                   [](auto& g) { return 1.0 + Uniform(g, -1e-3, 1e-3); },
                   [](auto& g) { return Uniform(g, -3e5, 3e5); }},
        SweepRange{"pow_to_the_limits", Function::Pow,
                   [](auto& g) { return std::fabs(Binades(g, -1074, 1023)); },
                   [](auto& g) { return Uniform(g, -1.2, 1.2); }}),
    testing::RowName());

}  // namespace
}  // namespace velmora
