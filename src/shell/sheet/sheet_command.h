#pragma once

// `velmora --sheet DESIGN.velmora -o SHEET.pdf|.odt`: the calculation sheet of a design file,
// made without a window. Exit 0 when the sheet is written; 2 with the reason on stderr for a
// design file that cannot be read or an output that cannot be written.

#include <QString>

namespace velmora {

// A sheet is made without a display: unless a platform is named (-platform or QT_QPA_PLATFORM),
// the offscreen one is used. Call before the QApplication is made.
void ChooseSheetPlatform(int argc, char** argv);

// Reads `design` and writes its sheet to `output`; returns the exit status.
int MakeCalculationSheet(const QString& design, const QString& output);

}  // namespace velmora
