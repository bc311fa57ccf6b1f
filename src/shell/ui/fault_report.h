#pragma once

// RunHandler: runs one window handler and reports an ArithmeticFault that ends it. The handler
// stops where the fault arises (fields written before keep their text, none after is written),
// the user sees what went wrong, and the windows go on as they stand: a typo never costs the
// designer the rest of the inputs.

#include <QString>

#include <exception>
#include <new>
#include <utility>

#include "numeric/arithmetic_fault.h"

class QWidget;

namespace velmora {

// The report's text for a fault kind, in the designer's language.
QString FaultReportText(ArithmeticFault::Kind kind);

void ShowFaultReport(QWidget* window, ArithmeticFault::Kind kind);
void ShowUnexpectedFailure(QWidget* window, const char* what);

template <typename Handler>
void RunHandler(QWidget* window, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const ArithmeticFault& fault) {
    ShowFaultReport(window, fault.kind());
  } catch (const std::exception& failure) {
    // An exception must never leave a Qt slot; report it and keep the windows.
    ShowUnexpectedFailure(window, failure.what());
  }
}

}  // namespace velmora
