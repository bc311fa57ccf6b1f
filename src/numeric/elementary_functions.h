#pragma once

// sin, cos, tan, atan and pow computed in this project from IEEE-754 +, -, *, / and sqrt only
// (no fused multiply-add, no long double, no call into the C runtime), so that every conforming
// compiler and platform produces the same bits. Each result is the double nearest the exact
// value (a fast double-double evaluation checked by a rounding test, with a more accurate
// evaluation behind it); huge angles are reduced exactly against 1280 bits of 2/pi.
// Special values follow the C standard functions.

namespace velmora::elementary {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Pow(double x, double y);

}  // namespace velmora::elementary
