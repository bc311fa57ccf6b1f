/*
 * Gives each fault kind a fixed name and makes that name the exception's what() text, so the
 * caught fault reads as the batch tool writes it.
 */
#include "numeric/arithmetic_fault.h"

#include <string>

namespace velmora {

ArithmeticFault::ArithmeticFault(Kind kind)
    : std::runtime_error(std::string(ArithmeticFaultKindName(kind))), kind_(kind) {}

std::string_view ArithmeticFaultKindName(ArithmeticFault::Kind kind) noexcept {
  switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero:
      return "DivisionByZero";
    case ArithmeticFault::Kind::Overflow:
      return "Overflow";
    case ArithmeticFault::Kind::InvalidArgument:
      return "InvalidArgument";
  }
  // Fallback for a value outside the three listed kinds.
  return "InvalidArgument";
}

}  // namespace velmora
