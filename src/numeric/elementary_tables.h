#pragma once

// Constants of the elementary functions, each the double or double-double nearest its exact
// value (the table test recomputes every entry with MPFR).

#include <cstdint>

#include "numeric/double_double.h"

namespace velmora::elementary {

extern const DoubleDouble kSinPiOver512[256];      // sin(j*pi/512)
extern const DoubleDouble kCosPiOver512[256];      // cos(j*pi/512)
extern const DoubleDouble kTanPiOver512[129];      // tan(j*pi/512)
extern const DoubleDouble kTanSquarePlusOne[129];  // 1 + tan(j*pi/512)^2
extern const DoubleDouble kPiOver512;
// pi/512 as a sum of parts: the first three have 30 significant bits, so that k * part is exact
// for |k| < 2^23; the last carries the rest.
extern const double kPiOver512Part[4];
extern const double kFiveHundredTwelveOverPi;
// The binary digits of 2/pi after the point, 32 to a word, most significant first.
extern const std::uint32_t kTwoOverPiBits[40];

extern const DoubleDouble kAtanTable[65];            // atan(j/64)
extern const DoubleDouble kAtanComplementTable[65];  // pi/2 - atan(j/64)
extern const DoubleDouble kPiOver2;

// log reduction: for i = 90..182, c = 128/i rounded to a multiple of 2^-10 (so m * c is exact
// in double-double), with -log(c).
struct LogTableEntry {
  double inverse;
  DoubleDouble minusLog;
};
extern const LogTableEntry kLogTable[93];
// log(2) in three parts, the first two of 42 significant bits (e * part exact for |e| < 2^11).
extern const double kLn2Part[3];

extern const DoubleDouble kExp2Table[64];  // 2^(j/64)
// log(2)/64 in three parts, the first two of 36 significant bits (k * part exact, |k| < 2^17).
extern const double kLn2Over64Part[3];
extern const double kSixtyFourOverLn2;

extern const DoubleDouble kInverseFactorial[21];  // 1/n!
extern const DoubleDouble kInverse[41];           // 1/n (entry 0 unused)
extern const double kTanSeries[4];                // tan r = r + r^3/3 + 2r^5/15 + 17r^7/315 + ...

}  // namespace velmora::elementary
