#pragma once

// Num: a double whose every operation is checked the way the calculators require.
//
// Each operation runs in double precision and is rounded before the next one uses it, exactly
// like a plain double expression compiled without contraction; the difference is that a result
// that would be an infinity or a NaN raises ArithmeticFault instead. The cores write their
// formulas with Num so that a line of code reads like the formula it implements:
//
//   Num LS0 = (BSu + mLower * (HSu - hs)) / (1 + mLower * i0);

#include <cmath>
#include <compare>
#include <limits>

#include "numeric/arithmetic_fault.h"
#include "numeric/elementary_functions.h"

namespace velmora {

class Num {
public:
  constexpr Num() = default;
  constexpr Num(double value) : value_(value) {}  // NOLINT: implicit, so literals mix freely

  constexpr double value() const noexcept { return value_; }

  friend Num operator+(Num x, Num y) { return Checked(x.value_ + y.value_); }
  friend Num operator-(Num x, Num y) { return Checked(x.value_ - y.value_); }
  friend Num operator*(Num x, Num y) { return Checked(x.value_ * y.value_); }
  friend Num operator/(Num x, Num y) {
    if (y.value_ == 0.0) {
      // 0/0 counts as an overflow, x/0 as a division by zero.
      throw ArithmeticFault(x.value_ == 0.0 ? ArithmeticFault::Kind::Overflow
                                            : ArithmeticFault::Kind::DivisionByZero);
    }
    return Checked(x.value_ / y.value_);
  }
  friend Num operator-(Num x) { return Num(-x.value_); }

  Num& operator+=(Num y) { return *this = *this + y; }
  Num& operator-=(Num y) { return *this = *this - y; }
  Num& operator*=(Num y) { return *this = *this * y; }
  Num& operator/=(Num y) { return *this = *this / y; }

  // Exact comparisons: no tolerance anywhere.
  friend constexpr bool operator==(Num x, Num y) { return x.value_ == y.value_; }
  friend constexpr std::partial_ordering operator<=>(Num x, Num y) { return x.value_ <=> y.value_; }

  // The result of an operation on finite operands: an infinity is an overflow; a NaN can only
  // come from a function outside its domain.
  static Num Checked(double result) {
    if (std::isnan(result)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidArgument);
    if (std::isinf(result)) throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
    return Num(result);
  }

private:
  double value_ = 0.0;
};

inline Num Sqrt(Num x) {
  if (x.value() < 0.0) throw ArithmeticFault(ArithmeticFault::Kind::InvalidArgument);
  return Num::Checked(std::sqrt(x.value()));
}
// The project's own elementary functions: the same bits on every platform.
inline Num Sin(Num x) { return Num::Checked(elementary::Sin(x.value())); }
inline Num Cos(Num x) { return Num::Checked(elementary::Cos(x.value())); }
inline Num Tan(Num x) { return Num::Checked(elementary::Tan(x.value())); }
inline Num Atan(Num x) { return Num::Checked(elementary::Atan(x.value())); }
inline Num Abs(Num x) { return Num(std::fabs(x.value())); }

// The real power: a negative base needs an integral exponent (and keeps its sign rule),
// 0^0 is 1, and 0 raised to a negative power is a division by zero.
inline Num Pow(Num x, Num y) {
  const double base = x.value();
  const double exponent = y.value();
  if (base < 0.0 && std::trunc(exponent) != exponent) {
    throw ArithmeticFault(ArithmeticFault::Kind::InvalidArgument);
  }
  if (base == 0.0 && exponent < 0.0) throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero);
  return Num::Checked(elementary::Pow(base, exponent));
}

// The constant the calculators use for π: eight decimals, not the full-precision value.
inline constexpr double kPi = 3.14159265;

// Degrees to radians as every calculator writes it: (degrees × π) / 180.
inline Num Radians(Num degrees) { return degrees * kPi / 180; }

}  // namespace velmora
