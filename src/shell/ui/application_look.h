#pragma once

// What the tool sets on the application before its first window: its own font, so that the
// designed boxes hold their captions whatever the desktop's settings, and Qt's own texts (standard
// buttons, the edit menu of a field) in Simplified Chinese whatever the system locale.

#include <QFont>

namespace velmora {

// The font every window uses: a CJK sans-serif UI font (fonts-noto-cjk) at 12 logical pixels,
// the 9 pt of the classic desktop at 96 dpi, the scale the twips boxes are designed in.
QFont ToolFont();

// Makes ToolFont the application's font.
void ApplyToolFont();

// Installs Qt's Simplified Chinese translations (qt6-translations-l10n) on the application.
// Returns false, leaving Qt's texts in English, when the file is not installed.
bool InstallQtChineseTranslations();

// Both of the above: main() and the GUI tests call it right after creating the application.
void ApplyToolLook();

}  // namespace velmora
