#pragma once

// `velmora --sheet DESIGN.velmora -o SHEET.pdf|.odt`: the calculation sheet of a design file,
// made without a window. Exit 0 when the sheet is written; 2 with the reason on stderr for a
// bad command line, a design file that cannot be read, or an output that cannot be written.

#include <QStringList>

namespace velmora {

// Whether the command line asks for a sheet (before any QApplication exists).
bool AsksForSheet(int argc, char** argv);

// A sheet is made without a display: unless a platform is named (-platform or QT_QPA_PLATFORM),
// the offscreen one is used. Call before the QApplication is made.
void ChooseSheetPlatform(int argc, char** argv);

// Makes the sheet from the application's arguments; returns the exit code.
int RunSheetCommand(const QStringList& arguments);

}  // namespace velmora
