#pragma once

#include <stdexcept>
#include <string_view>

namespace velmora {

// The fault that ends a calculation step. Raised by the checked arithmetic and by
// ParseLeadingNumber; never caught by a core, only by the window (or batch row) that ran it.
class ArithmeticFault : public std::runtime_error {
public:
  enum class Kind { DivisionByZero, Overflow, InvalidArgument };

  explicit ArithmeticFault(Kind kind);

  Kind kind() const noexcept { return kind_; }

private:
  Kind kind_;
};

// "DivisionByZero", "Overflow" or "InvalidArgument": the kind's name as the batch tool writes it.
std::string_view ArithmeticFaultKindName(ArithmeticFault::Kind kind) noexcept;

}  // namespace velmora
