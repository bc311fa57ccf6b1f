#pragma once

// Reference values for the elementary functions from MPFR at 320 bits: the correctly rounded
// double and the error of a computed double in units in the last place of the exact value.

#include <mpfr.h>

#include <cmath>
#include <limits>

namespace velmora::testing_reference {

enum class Function { Sin, Cos, Tan, Atan, Pow };

class Reference {
public:
  Reference() {
    mpfr_inits2(kPrecision, exact_, scratch_, argument_, exponent_, (mpfr_ptr) nullptr);
  }
  ~Reference() { mpfr_clears(exact_, scratch_, argument_, exponent_, (mpfr_ptr) nullptr); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  // Computes f(x) (or x^y) exactly enough; returns the correctly rounded double.
  double Evaluate(Function f, double x, double y = 0.0) {
    mpfr_set_d(argument_, x, MPFR_RNDN);
    switch (f) {
      case Function::Sin:
        mpfr_sin(exact_, argument_, MPFR_RNDN);
        break;
      case Function::Cos:
        mpfr_cos(exact_, argument_, MPFR_RNDN);
        break;
      case Function::Tan:
        mpfr_tan(exact_, argument_, MPFR_RNDN);
        break;
      case Function::Atan:
        mpfr_atan(exact_, argument_, MPFR_RNDN);
        break;
      case Function::Pow:
        mpfr_set_d(exponent_, y, MPFR_RNDN);
        mpfr_pow(exact_, argument_, exponent_, MPFR_RNDN);
        break;
    }
    // Round once to double precision; below the normal range, to a multiple of 2^-1074.
    if (mpfr_regular_p(exact_) && mpfr_get_exp(exact_) < -1021) {
      mpfr_mul_2si(scratch_, exact_, 1074, MPFR_RNDN);
      mpfr_rint(scratch_, scratch_, MPFR_RNDN);
      return std::ldexp(mpfr_get_d(scratch_, MPFR_RNDN), -1074);
    }
    const double result = mpfr_get_d(exact_, MPFR_RNDN);
    return result;
  }

  // |computed - exact| in ulps of the exact value, after Evaluate.
  double UlpError(double computed) {
    if (std::isnan(computed) || std::isinf(computed) || !mpfr_number_p(exact_) ||
        mpfr_zero_p(exact_)) {
      const double exact = mpfr_get_d(exact_, MPFR_RNDN);
      const bool same = computed == exact || (std::isnan(computed) && std::isnan(exact));
      return same ? 0.0 : std::numeric_limits<double>::infinity();
    }
    mpfr_sub_d(scratch_, exact_, computed, MPFR_RNDN);
    mpfr_abs(scratch_, scratch_, MPFR_RNDN);
    long exponent = mpfr_get_exp(exact_);  // exact = 0.1xxx * 2^exponent
    if (exponent < -1021) exponent = -1021;
    mpfr_mul_2si(scratch_, scratch_, 53 - exponent, MPFR_RNDN);
    return mpfr_get_d(scratch_, MPFR_RNDN);
  }

private:
  static constexpr mpfr_prec_t kPrecision = 320;
  mpfr_t exact_, scratch_, argument_, exponent_;
};

}  // namespace velmora::testing_reference
