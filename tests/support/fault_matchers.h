#pragma once

// RaisesFault: the gMock matcher for a step that must end in an arithmetic fault of one kind,
//
//   EXPECT_THAT([&] { WingWallCalc(in); }, testing::RaisesFault(Kind::DivisionByZero));
//
// A failure says what was thrown, or that nothing was, and names the kinds. Header only.

#include <gmock/gmock.h>

#include <ostream>

#include "numeric/arithmetic_fault.h"

namespace velmora {

// Shows a fault kind by the name the batch tool writes ("DivisionByZero"), not as a number.
inline void PrintTo(ArithmeticFault::Kind kind, std::ostream* out) {
  *out << ArithmeticFaultKindName(kind);
}

namespace testing {

inline auto RaisesFault(ArithmeticFault::Kind kind) {
  return ::testing::Throws<ArithmeticFault>(
      ::testing::Property("kind", &ArithmeticFault::kind, kind));
}

}  // namespace testing
}  // namespace velmora
