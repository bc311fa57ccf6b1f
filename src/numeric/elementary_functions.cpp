#include "numeric/elementary_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/double_double.h"
#include "numeric/elementary_tables.h"
#include "numeric/inlining.h"

namespace velmora::elementary {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Relative error bounds of the two evaluations, checked by the rounding test. Measured against
// MPFR, the fast evaluations of sin and cos stay below 2^-68, tan below 2^-66 (its correction
// term is taken in plain double; 2^-65.5 by a worst-case count of its roundings), atan below
// 2^-66.6 (where atan(1/64) + atan(t) cancels a bit); the bound leaves a margin of at least
// four. The accurate evaluations carry about 2^-100.
constexpr double kFastBound = 0x1p-64;
constexpr double kAccurateBound = 0x1p-96;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }
double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
double Abs(double x) { return FromBits(Bits(x) & ~(std::uint64_t{1} << 63)); }
bool IsNaN(double x) { return x != x; }
bool IsFinite(double x) { return Abs(x) <= std::numeric_limits<double>::max(); }

// 2^e for -1022 <= e <= 1023.
double PowerOfTwo(int e) { return FromBits(static_cast<std::uint64_t>(e + 1023) << 52); }

// The integer nearest v (ties to even), for |v| < 2^51.
double RoundToInteger(double v) {
  constexpr double kShifter = 0x1.8p52;
  return (v + kShifter) - kShifter;
}

// True when the exact value, known to lie within bound * |h| of h + l, rounds to the same
// double as h + l.
bool RoundsSurely(DoubleDouble v, double bound) {
  const double e = bound * Abs(v.hi);
  return v.hi + (v.lo + e) == v.hi + (v.lo - e);
}

// ---------------------------------------------------------------------------------------------
// Argument reduction for sin, cos and tan: x = (k + f) * pi/512 with |f| <= 1/2 (a little more
// on the fast path), giving k mod 1024 and r = f * pi/512 as a double-double.

struct ReducedAngle {
  int index = 0;  // k mod 1024
  DoubleDouble r;
};

// |x| < 2^15 (|k| < 2^23): k times each of the first three parts of pi/512 is exact, and so is
// x - k * part0. The low parts are added with an error near 2^-53 * |k| * 2^-70; returns false
// when that is not below 2^-71 of r (x within |k| * 2^-52 of a multiple of pi/512), and the
// exact reduction takes over.
VELMORA_ALWAYS_INLINE bool ReduceSmall(double x, ReducedAngle& out) {
  const double k = RoundToInteger(x * kFiveHundredTwelveOverPi);
  const double t = x - k * kPiOver512Part[0];
  const DoubleDouble r = TwoSum(t, -(k * kPiOver512Part[1]));
  if (Abs(r.hi) < Abs(k) * 0x1p-52) return false;
  out.r = FastTwoSum(r.hi, (r.lo - k * kPiOver512Part[2]) - k * kPiOver512Part[3]);
  out.index = static_cast<int>(static_cast<std::int64_t>(k) & 1023);
  return true;
}

// 32 bits of 2/pi starting with bit number `first` after the binary point; bits at or before
// the point are zero.
std::uint32_t TwoOverPiWord(int first) {
  if (first <= -31) return 0;    // the whole word lies at or before the point
  const int q = first - 1 + 64;  // shifted so that the division below rounds down
  const int word = q / 32 - 2;
  const int offset = q % 32;
  auto at = [](int i) -> std::uint64_t {
    return i < 0 ? 0 : kTwoOverPiBits[static_cast<unsigned>(i)];
  };
  if (offset == 0) return static_cast<std::uint32_t>(at(word));
  return static_cast<std::uint32_t>((at(word) << offset) | (at(word + 1) >> (32 - offset)));
}

// Exact reduction for any finite x (Payne-Hanek): the integer mantissa of |x| times a window
// of 256 bits of 2/pi, in 32-bit limbs. Bits of 2/pi before the window only add multiples of
// 1024 to x * 512/pi, bits after it less than 2^-193.
ReducedAngle ReduceExact(double x) {
  const std::uint64_t bits = Bits(x) & ~(std::uint64_t{1} << 63);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  // |x| * 512/pi = m * sum_i b_i 2^(e + 8 - i); the window starts at bit e - 1 (weight 2^9).
  constexpr int kWindowWords = 8;
  std::uint64_t window[kWindowWords];  // little-endian limbs
  for (int w = 0; w < kWindowWords; ++w) {
    window[kWindowWords - 1 - w] = TwoOverPiWord(e - 1 + 32 * w);
  }
  const std::uint64_t mLimb[2] = {m & 0xffffffffu, m >> 32};
  std::uint64_t product[kWindowWords + 2] = {};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < kWindowWords; ++j) {
      const std::uint64_t t = mLimb[i] * window[j] + product[i + j] + carry;
      product[i + j] = t & 0xffffffffu;
      carry = t >> 32;
    }
    product[i + kWindowWords] += carry;
  }
  // product * 2^-246 is |x| * 512/pi modulo 1024: bits 246..255 are k mod 1024, the bits
  // below 246 the fraction; seven limbs of it (bits 245..22) are plenty.
  int k = static_cast<int>((product[7] >> 22) & 1023);
  std::uint64_t fraction[7];
  for (int i = 0; i < 7; ++i) {
    fraction[i] = ((product[7 - i] << 10) | (product[6 - i] >> 22)) & 0xffffffffu;
  }
  bool negative = false;
  if (fraction[0] & 0x80000000u) {
    // f >= 1/2: take k + 1 and f - 1, negating the fraction in two's complement.
    k = (k + 1) & 1023;
    negative = true;
    std::uint64_t borrow = 1;
    for (int i = 6; i >= 0; --i) {
      const std::uint64_t t = ((~fraction[i]) & 0xffffffffu) + borrow;
      fraction[i] = t & 0xffffffffu;
      borrow = t >> 32;
    }
  }
  // The fraction to a double-double from its leading 128 bits: shifted so that the top bit is
  // bit 63 of `high`, it is (high + low * 2^-64) * 2^-shift; only integers below 2^53 are
  // converted to double, so the conversion is exact everywhere.
  int first = 0;
  while (first < 6 && fraction[first] == 0) ++first;
  auto limb = [&fraction](int i) -> std::uint64_t { return i < 7 ? fraction[i] : 0; };
  std::uint64_t high = (limb(first) << 32) | limb(first + 1);
  std::uint64_t low = (limb(first + 2) << 32) | limb(first + 3);
  if (high == 0) return {k, {0.0, 0.0}};
  const int lead = std::countl_zero(high);
  if (lead > 0) {
    high = (high << lead) | (low >> (64 - lead));
    low <<= lead;
  }
  const double h = static_cast<double>(high >> 11) * 0x1p11;
  const double l = static_cast<double>(high & 0x7ffu) + static_cast<double>(low >> 11) * 0x1p-53;
  const double scale = PowerOfTwo(-lead - 32 * (first + 2));
  const DoubleDouble f = FastTwoSum(h * scale, l * scale);
  DoubleDouble r = Multiply(f, kPiOver512);
  if (negative) r = Negate(r);
  if (x < 0) {
    k = (1024 - k) & 1023;
    r = Negate(r);
  }
  return {k, r};
}

// ---------------------------------------------------------------------------------------------
// sin and cos of index*pi/512 + r, |r| <= pi/1024 (a little more): a*cos(r) + b*sin(r) with
// (a, b) = (sin, cos)(j*pi/512) or (cos, -sin)(j*pi/512), j = index mod 256, the quadrant
// choosing the pair and the sign.

struct Coefficients {
  DoubleDouble a;
  DoubleDouble b;
  double sign;  // of the result
};

// Without branches: the quadrant is as good as random for the calculators' angles.
Coefficients SinCoefficients(int index) {
  static constexpr const DoubleDouble* kTables[2] = {kSinPiOver512, kCosPiOver512};
  const int j = index & 255;
  const int cosine = (index >> 8) & 1;
  const DoubleDouble& a = kTables[cosine][j];
  const DoubleDouble& b = kTables[cosine ^ 1][j];
  const double bSign = 1.0 - 2.0 * cosine;
  return {a, {b.hi * bSign, b.lo * bSign}, 1.0 - 2.0 * ((index >> 9) & 1)};
}

DoubleDouble SignedBy(DoubleDouble v, double sign) { return {v.hi * sign, v.lo * sign}; }

// cos r - 1 and sin r - r in double: both are so small against a + b*r (below 2^-16.7 and
// 2^-18.7 of it) that their rounding errors stay under 2^-69 of the result.
struct SmallTerms {
  double cosMinusOne;
  double sinMinusR;
};

SmallTerms FastSmallTerms(DoubleDouble r) {
  const double z = r.hi * r.hi;
  const double cosMinusOne =
      z * (-kInverseFactorial[2].hi + z * (kInverseFactorial[4].hi - z * kInverseFactorial[6].hi)) -
      r.hi * r.lo;
  const double sinMinusR =
      r.hi * z *
      (-kInverseFactorial[3].hi + z * (kInverseFactorial[5].hi - z * kInverseFactorial[7].hi));
  return {cosMinusOne, sinMinusR};
}

// a + b*r + (a*(cos r - 1) + b*(sin r - r)), with b*r exact in its leading part.
DoubleDouble FastCombine(const Coefficients& c, DoubleDouble r, SmallTerms t) {
  const DoubleDouble br = TwoProduct(c.b.hi, r.hi);
  const DoubleDouble top = TwoSum(c.a.hi, br.hi);
  const double lo = top.lo + br.lo + c.a.lo + (c.b.hi * r.lo + c.b.lo * r.hi) +
                    (c.a.hi * t.cosMinusOne + c.b.hi * t.sinMinusR);
  return SignedBy(FastTwoSum(top.hi, lo), c.sign);
}

// The same throughout in double-double, the series up to r^15 (below 2^-110 of the result).
DoubleDouble AccurateCombine(const Coefficients& c, DoubleDouble r) {
  const DoubleDouble z = Multiply(r, r);
  // cos r - 1 = -z * (1/2! - z * (1/4! - ...)); sin r - r = -r z * (1/3! - z * (1/5! - ...)).
  DoubleDouble cs = kInverseFactorial[14];
  DoubleDouble sn = kInverseFactorial[15];
  for (int n = 6; n >= 1; --n) {
    cs = Add(kInverseFactorial[2 * n], Negate(Multiply(cs, z)));
    sn = Add(kInverseFactorial[2 * n + 1], Negate(Multiply(sn, z)));
  }
  const DoubleDouble cosMinusOne = Negate(Multiply(cs, z));
  const DoubleDouble sinMinusR = Negate(Multiply(Multiply(sn, z), r));
  const DoubleDouble small = Add(Multiply(c.a, cosMinusOne), Multiply(c.b, sinMinusR));
  return SignedBy(Add(Add(c.a, Multiply(c.b, r)), small), c.sign);
}

// sin(x) for shift 0, cos(x) for shift 256 (a quarter turn), from the exact reduction: for
// huge angles, those next to a multiple of pi/512, and when the rounding test fails.
double SinShiftedExact(double x, int shift, bool fastFailed) {
  const ReducedAngle reduced = ReduceExact(x);
  const Coefficients c = SinCoefficients(reduced.index + shift);
  if (!fastFailed) {
    const DoubleDouble v = FastCombine(c, reduced.r, FastSmallTerms(reduced.r));
    if (RoundsSurely(v, kFastBound)) return v.hi + v.lo;
  }
  const DoubleDouble v = AccurateCombine(c, reduced.r);
  return v.hi + v.lo;
}

double SinShifted(double x, int shift) {
  ReducedAngle reduced;
  if (Abs(x) >= 0x1p15 || !ReduceSmall(x, reduced)) return SinShiftedExact(x, shift, false);
  const DoubleDouble v =
      FastCombine(SinCoefficients(reduced.index + shift), reduced.r, FastSmallTerms(reduced.r));
  if (RoundsSurely(v, kFastBound)) return v.hi + v.lo;
  return SinShiftedExact(x, shift, true);
}

// num / den to about 104 bits from one division: the remainder num - q*den is exact. Both must
// be normalized (|lo| <= ulp(hi)/2), since the reciprocal of den.hi stands for that of den.
// Inlined, so that its division overlaps the work of the caller (GCC would rather call it).
VELMORA_ALWAYS_INLINE DoubleDouble DivideFast(DoubleDouble num, DoubleDouble den) {
  const double inverse = 1.0 / den.hi;
  const double q = num.hi * inverse;
  const DoubleDouble p = TwoProduct(q, den.hi);
  const double remainder = (((num.hi - p.hi) - p.lo) + num.lo) - q * den.lo;
  return FastTwoSum(q, remainder * inverse);
}

// tan(index*pi/512 + r), |r| <= pi/1024 (a little more): with T = tan(j*pi/512), j <= 128,
// t = tan(+-r) and w = T*t,
//   tan(j*pi/512 + t) = T + (1 + T^2) * t / (1 - w) = T + (1 + T^2) * (t + t*w / (1 - w));
// angles past a quarter of the half-turn take the reciprocal (the cotangent of the
// complement), so that T never exceeds 1. Only (1 + T^2) * r needs an exact product:
// t*w / (1 - w) is below 2^-16.7, so its few roundings in plain double, even doubled by
// 1 + T^2, stay below 2^-66 of the result. The tangent itself needs no division.
DoubleDouble FastTan(int index, DoubleDouble r) {
  const int i = index & 255;
  const int minus = (index >> 8) & 1;          // tan(theta + pi/2) = -cot(theta)
  const int complement = (128 - i) >> 31 & 1;  // i > 128: tan(theta) = cot(pi/2 - theta)
  const int j = i + complement * (256 - 2 * i);
  const DoubleDouble& table = kTanPiOver512[j];
  const DoubleDouble& slope = kTanSquarePlusOne[j];
  const double rSign = 1.0 - 2.0 * complement;
  const double rh = r.hi * rSign;
  const double rl = r.lo * rSign;
  // t = r + r^3 (1/3 + ...): the tail is below 2^-18 of r.
  const double z = rh * rh;
  const double tail =
      rh * z * (kTanSeries[0] + z * (kTanSeries[1] + z * (kTanSeries[2] + z * kTanSeries[3])));
  const double tLow = rl + tail;
  const double t = rh + tLow;
  const double w = table.hi * t;
  const double c = t * w / (1.0 - w);
  const DoubleDouble product = TwoProduct(slope.hi, rh);
  const double low = product.lo + slope.hi * (tLow + c) + slope.lo * rh;
  const DoubleDouble top = TwoSum(table.hi, product.hi);
  const DoubleDouble v = FastTwoSum(top.hi, top.lo + table.lo + low);
  // A branch, though taken at random: it resolves early, and the division behind it is the
  // longest stretch of the whole evaluation.
  const int reciprocal = complement ^ minus;
  const double sign = 1.0 - 2.0 * minus;
  if (!reciprocal) return SignedBy(v, sign);
  return SignedBy(DivideFast({1.0, 0.0}, v), sign);
}

// ---------------------------------------------------------------------------------------------
// atan of ax > 0: with c = j/64 near ax (or near 1/ax above 1) and t the tangent of the
// remaining angle, |t| <= 2^-7:
//   ax <= 1: atan(ax) = atan(c) + atan(t),        t = (ax - c) / (1 + c*ax)
//   ax > 1:  atan(ax) = pi/2 - atan(c) - atan(t), t = (1 - c*ax) / (ax + c)

struct AtanSplit {
  int j;
  bool complement;
  DoubleDouble t;
};

// Inlined into the fast path (GCC would rather call it).
VELMORA_ALWAYS_INLINE AtanSplit SplitAtan(double ax) {
  // c has at most 7 significant bits, so c times either half of ax is exact.
  const DoubleDouble halves = Split(ax);
  if (ax <= 1.0) {
    const double c = RoundToInteger(ax * 64.0) * 0x1p-6;
    const DoubleDouble partial = FastTwoSum(1.0, c * halves.hi);
    const DoubleDouble den = FastTwoSum(partial.hi, partial.lo + c * halves.lo);
    return {static_cast<int>(c * 64.0), false, DivideFast({ax - c, 0.0}, den)};
  }
  const double c = RoundToInteger(64.0 / ax) * 0x1p-6;
  const DoubleDouble num = TwoSum(1.0 - c * halves.hi, -(c * halves.lo));
  return {static_cast<int>(c * 64.0), true, DivideFast(num, TwoSum(ax, c))};
}

// atan t = t - t^3/3 + ... up to t^9: t^11/11 is below 2^-73 of the result, even where
// atan(1/64) + atan(t) cancels to 2^-7.
DoubleDouble FastAtan(double ax) {
  const AtanSplit s = SplitAtan(ax);
  const double th = s.t.hi;
  const double z = th * th;
  const double tail =
      th * z * (-kInverse[3].hi + z * (kInverse[5].hi - z * (kInverse[7].hi - z * kInverse[9].hi)));
  const DoubleDouble& base = s.complement ? kAtanComplementTable[s.j] : kAtanTable[s.j];
  const double sign = s.complement ? -1.0 : 1.0;
  const DoubleDouble top = TwoSum(base.hi, sign * th);
  return FastTwoSum(top.hi, top.lo + base.lo + sign * (s.t.lo + tail));
}

// Kept out of line, so that the fast path stays compact.
VELMORA_NOINLINE DoubleDouble AccurateAtan(double ax) {
  const AtanSplit s = SplitAtan(ax);
  const DoubleDouble z = Multiply(s.t, s.t);
  // atan t = t - t z (1/3 - z (1/5 - ...)), up to t^19.
  DoubleDouble p = kInverse[19];
  for (int n = 8; n >= 1; --n) p = Add(kInverse[2 * n + 1], Negate(Multiply(p, z)));
  const DoubleDouble at = Add(s.t, Negate(Multiply(Multiply(s.t, z), p)));
  return s.complement ? Add(kAtanComplementTable[s.j], Negate(at)) : Add(kAtanTable[s.j], at);
}

// ---------------------------------------------------------------------------------------------
// pow: exp(y * log x) with log x and the product as double-doubles.

// x = 2^e * m with m in [sqrt(1/2), sqrt(2)), for finite x > 0.
struct Decomposed {
  int e;
  double m;
};

Decomposed Decompose(double x) {
  int adjust = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    adjust = -54;
  }
  const std::uint64_t bits = Bits(x);
  int e = static_cast<int>(bits >> 52) - 1023 + adjust;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  constexpr std::uint64_t kSqrt2Mantissa = 0x6a09e667f3bcdu;
  std::uint64_t exponentField = 1023;
  if (mantissa > kSqrt2Mantissa) {
    exponentField = 1022;
    e += 1;
  }
  return {e, FromBits((exponentField << 52) | mantissa)};
}

struct LogResult {
  DoubleDouble value;
  double z;  // the reduced argument, which bounds the fast evaluation's error
};

LogResult Log(double x, bool accurate) {
  const Decomposed d = Decompose(x);
  const int i = static_cast<int>(RoundToInteger(d.m * 128.0));
  const LogTableEntry& entry = kLogTable[i - 90];
  const double e = d.e;
  if (!accurate) {
    // z = m*c - 1 from m's leading 21 bits (times c's 11 bits: exact) and its small rest.
    const double mHigh = FromBits(Bits(d.m) & 0xffffffff00000000u);
    const DoubleDouble z = TwoSum(entry.inverse * mHigh - 1.0, entry.inverse * (d.m - mHigh));
    // log(1+z) = z - z^2/2 + z^3 (1/3 - z/4 + ...); z^2/2 is below 2^-15.6, so its rounding
    // error stays near 2^-69.
    const double square = z.hi * z.hi;
    double tail = -kInverse[10].hi;
    for (int n = 9; n >= 3; --n) {
      tail = ((n % 2 == 1) ? kInverse[n].hi : -kInverse[n].hi) + z.hi * tail;
    }
    tail = tail * (z.hi * square);
    const DoubleDouble s1 = TwoSum(e * kLn2Part[0], entry.minusLog.hi);
    const DoubleDouble s2 = TwoSum(s1.hi, z.hi);
    const double lo = s1.lo + s2.lo + entry.minusLog.lo + e * (kLn2Part[1] + kLn2Part[2]) +
                      (z.lo - 0.5 * square - z.hi * z.lo + tail);
    return {FastTwoSum(s2.hi, lo), z.hi};
  }
  const DoubleDouble p = TwoProduct(d.m, entry.inverse);
  const DoubleDouble z = TwoSum(p.hi - 1.0, p.lo);  // m*c - 1, exact
  // log(1+z) = z * (1 - z * (1/2 - z * (1/3 - ...))), up to z^17.
  DoubleDouble series = kInverse[17];
  for (int n = 16; n >= 1; --n) series = Add(kInverse[n], Negate(Multiply(series, z)));
  series = Multiply(series, z);
  DoubleDouble sum = TwoSum(e * kLn2Part[0], e * kLn2Part[1]);
  sum = Add(sum, e * kLn2Part[2]);
  sum = Add(sum, entry.minusLog);
  sum = Add(sum, series);
  return {sum, z.hi};
}

// (h + l) * 2^q rounded once, for v = h + l in [1/2, 2).
double Scale(DoubleDouble v, int q) {
  if (q >= -1021) {
    if (q > 1024) return kInfinity;
    const double rounded = v.hi + v.lo;
    const int first = q / 2;
    return rounded * PowerOfTwo(first) * PowerOfTwo(q - first);
  }
  // Subnormal range: round (h + l) * 2^(q + 1074) to an integer, ties to even.
  if (q < -1076) return 0.0;
  const double s = PowerOfTwo(q + 1074);
  const double h = v.hi * s;
  const double l = v.lo * s;
  const double n0 = h < 0x1p52 ? (h + 0x1p52) - 0x1p52 : h;
  const double frac = h - n0;
  double n = n0;
  const double up = 0.5 - frac;
  const double down = -0.5 - frac;
  auto even = [](double a) { return (static_cast<std::uint64_t>(a) & 1) == 0; };
  if (l > up || (l == up && !even(n0))) n = n0 + 1.0;
  if (l < down || (l == down && !even(n0))) n = n0 - 1.0;
  return n * 0x1p-1074;
}

struct ExpResult {
  DoubleDouble value;  // in [1/2, 2)
  int q;               // the power of two that scales it
};

ExpResult Exp(DoubleDouble w, bool accurate) {
  const double k = RoundToInteger(w.hi * kSixtyFourOverLn2);
  const double t = w.hi - k * kLn2Over64Part[0];
  DoubleDouble r = TwoSum(t, -(k * kLn2Over64Part[1]));
  r = FastTwoSum(r.hi, r.lo + (w.lo - k * kLn2Over64Part[2]));
  const std::int64_t ki = static_cast<std::int64_t>(k);
  const DoubleDouble& table = kExp2Table[ki & 63];
  if (!accurate) {
    // exp(r) - 1 = r + r^2 (1/2 + r/6 + ...), up to r^7; the sum past r is below 2^-15.5, so
    // only table * r needs an exact product.
    const double rh = r.hi;
    double p = kInverseFactorial[7].hi;
    for (int n = 6; n >= 2; --n) p = kInverseFactorial[n].hi + rh * p;
    p = p * (rh * rh);
    const DoubleDouble tr = TwoProduct(table.hi, rh);
    const DoubleDouble top = TwoSum(table.hi, tr.hi);
    const double lo = top.lo + tr.lo + table.hi * (r.lo + p + rh * r.lo) + table.lo * (1.0 + rh);
    return {FastTwoSum(top.hi, lo), static_cast<int>(ki >> 6)};
  }
  // exp(r) - 1 = r (1 + r (1/2! + r (1/3! + ...))), up to r^14.
  DoubleDouble p = kInverseFactorial[14];
  for (int n = 13; n >= 1; --n) p = Add(Multiply(p, r), kInverseFactorial[n]);
  const DoubleDouble expMinusOne = Multiply(p, r);
  const DoubleDouble v = Add(table, Multiply(table, expMinusOne));
  return {v, static_cast<int>(ki >> 6)};
}

// Bit length of a nonzero integer.
int BitLength(std::uint64_t n) { return 64 - std::countl_zero(n); }

// x^y when it is exactly a double or exactly halfway between two (the only cases the rounding
// test can never settle): x = M * 2^E, y = p / 2^s with M a perfect 2^s-th power and
// M^(p/2^s) fitting in 64 bits. x > 0 finite, y finite and nonzero.
bool ExactPow(double x, double y, double& result) {
  const std::uint64_t bits = Bits(x);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  std::int64_t exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  exponent += zeros;
  int s = 0;
  double scaled = y;
  while (!(Abs(scaled) < 0x1p51 && RoundToInteger(scaled) == scaled)) {
    if (++s > 6 || Abs(scaled) >= 0x1p51) return false;
    scaled *= 2.0;
  }
  for (int i = 0; i < s; ++i) {
    const double root = std::sqrt(static_cast<double>(mantissa));
    const auto r = static_cast<std::uint64_t>(root);
    if (r * r != mantissa || exponent % 2 != 0) return false;
    mantissa = r;
    exponent /= 2;
  }
  const auto p = static_cast<std::int64_t>(scaled);
  if (p < 0 && mantissa != 1) return false;  // 1/M^n never terminates in binary
  std::uint64_t power = 1;
  const std::int64_t n = p < 0 ? -p : p;
  for (std::int64_t i = 0; i < n && mantissa != 1; ++i) {
    if (power > (std::numeric_limits<std::uint64_t>::max() >> 1) / mantissa) return false;
    power *= mantissa;
  }
  const std::int64_t total = exponent * p;
  if (total > 2000 || total < -2200) {
    result = total > 0 ? kInfinity : 0.0;
    return true;
  }
  // power * 2^total = v * 2^q with v in [1, 2), v exact as a double-double.
  const int length = BitLength(power);
  const int drop = length > 53 ? length - 53 : 0;
  const std::uint64_t high = (power >> drop) << drop;
  const DoubleDouble v{static_cast<double>(high) * 0x1p-63 * PowerOfTwo(64 - length),
                       static_cast<double>(power - high) * 0x1p-63 * PowerOfTwo(64 - length)};
  result = Scale(v, static_cast<int>(total) + length - 1);
  return true;
}

// x^n for an integer 2 <= |n| <= 64 whose result stays far inside the normal range: binary
// powering in double-double, each product good to 2^-104. Returns false otherwise.
bool PowInteger(double x, double y, double& result) {
  if (!(Abs(y) <= 64.0) || RoundToInteger(y) != y) return false;
  const int n = static_cast<int>(y);
  const int e = static_cast<int>(Bits(x) >> 52) - 1023;
  if (e * n > 900 || e * n < -900 || e < -1000) return false;
  DoubleDouble power{1.0, 0.0};
  DoubleDouble base{x, 0.0};
  bool first = true;
  for (int m = n < 0 ? -n : n; m != 0; m >>= 1) {
    if (m & 1) {
      power = first ? base : Multiply(power, base);
      first = false;
    }
    if (m > 1) base = Multiply(base, base);
  }
  if (n < 0) power = DivideFast({1.0, 0.0}, power);
  if (RoundsSurely(power, kAccurateBound) || !ExactPow(x, y, result)) result = power.hi + power.lo;
  return true;
}

double PowPositive(double x, double y) {
  // Fast evaluation.
  LogResult log = Log(x, false);
  DoubleDouble w = Multiply(log.value, y);
  if (w.hi > 710.0) return kInfinity;
  if (w.hi < -746.0) return 0.0;
  ExpResult ex = Exp(w, false);
  const double az = Abs(log.z);
  const double bound = 0x1p-64 + Abs(y) * (az * az * 0x1p-49 + 0x1p-73);
  const bool subnormal = ex.q < -1021;
  if (!subnormal && RoundsSurely(ex.value, bound)) return Scale(ex.value, ex.q);
  // Accurate evaluation.
  log = Log(x, true);
  w = Multiply(log.value, y);
  ex = Exp(w, true);
  const double accurateBound = kAccurateBound * (1.0 + Abs(w.hi));
  if (!subnormal) {
    if (RoundsSurely(ex.value, accurateBound)) return Scale(ex.value, ex.q);
  } else {
    const double e = accurateBound * ex.value.hi;
    const double above = Scale({ex.value.hi, ex.value.lo + e}, ex.q);
    const double below = Scale({ex.value.hi, ex.value.lo - e}, ex.q);
    if (above == below) return above;
  }
  double exact = 0.0;
  if (ExactPow(x, y, exact)) return exact;
  return Scale(ex.value, ex.q);
}

}  // namespace

double Sin(double x) {
  const double ax = Abs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return IsNaN(x) ? x : kNaN;
  // sin x = x - x^3/6 + ... rounds to x below 2^-26.
  if (ax < 0x1p-26) return x;
  return SinShifted(x, 0);
}

double Cos(double x) {
  const double ax = Abs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return IsNaN(x) ? x : kNaN;
  // cos x = 1 - x^2/2 + ... rounds to 1 below 2^-27.
  if (ax < 0x1p-27) return 1.0;
  return SinShifted(x, 256);
}

double Tan(double x) {
  const double ax = Abs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return IsNaN(x) ? x : kNaN;
  // tan x = x + x^3/3 + ... rounds to x below 2^-27.
  if (ax < 0x1p-27) return x;
  ReducedAngle reduced;
  const bool small = ax < 0x1p15 && ReduceSmall(x, reduced);
  if (!small) reduced = ReduceExact(x);
  const DoubleDouble fast = FastTan(reduced.index, reduced.r);
  if (RoundsSurely(fast, kFastBound)) return fast.hi + fast.lo;
  const ReducedAngle exact = small ? ReduceExact(x) : reduced;
  const DoubleDouble s = AccurateCombine(SinCoefficients(exact.index), exact.r);
  const DoubleDouble c = AccurateCombine(SinCoefficients(exact.index + 256), exact.r);
  const DoubleDouble v = Divide(s, c);
  return v.hi + v.lo;
}

double Atan(double x) {
  const double ax = Abs(x);
  if (IsNaN(x)) return x;
  // atan x = x - x^3/3 + ... rounds to x below 2^-27; above 2^53 it rounds to pi/2.
  if (ax < 0x1p-27) return x;
  const bool negative = x < 0;
  if (ax > 0x1p53) return negative ? -kPiOver2.hi : kPiOver2.hi;
  DoubleDouble v = FastAtan(ax);
  if (!RoundsSurely(v, kFastBound)) v = AccurateAtan(ax);
  const double result = v.hi + v.lo;
  return negative ? -result : result;
}

double Pow(double x, double y) {
  if (y == 0.0) return 1.0;
  if (x == 1.0) return 1.0;
  if (IsNaN(x) || IsNaN(y)) return x + y;
  const double ax = Abs(x);
  const double ay = Abs(y);
  const bool integral = ay >= 0x1p52 || (ay + 0x1p52) - 0x1p52 == ay;
  const bool odd = integral && ay < 0x1p53 && (static_cast<std::int64_t>(ay) & 1) == 1;
  const bool negativeBase = Bits(x) >> 63 != 0;
  if (!IsFinite(y)) {
    if (ax == 1.0) return 1.0;
    return (ax < 1.0) == (y > 0) ? 0.0 : kInfinity;
  }
  if (x == 0.0) {
    if (y < 0) return odd && negativeBase ? -kInfinity : kInfinity;
    return odd ? x : 0.0;
  }
  if (!IsFinite(x)) {
    const double magnitude = y < 0 ? 0.0 : kInfinity;
    return odd && negativeBase ? -magnitude : magnitude;
  }
  if (negativeBase && !integral) return kNaN;
  if (y == 0.5) return std::sqrt(ax);
  double result;
  if (y == 1.0) {
    result = ax;
  } else if (y == 2.0) {
    result = ax * ax;
  } else if (y == -1.0) {
    result = 1.0 / ax;
  } else if (!PowInteger(ax, y, result)) {
    result = PowPositive(ax, y);
  }
  return negativeBase && odd ? -result : result;
}

}  // namespace velmora::elementary
