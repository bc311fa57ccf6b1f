#include "shell/ui/application_look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmora {

QFont ToolFont() {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setStyleHint(QFont::SansSerif);
  // Pixels rather than points: the boxes are in logical pixels (15 twips each), so a desktop
  // with another font dpi changes neither.
  font.setPixelSize(12);
  return font;
}

void ApplyToolFont() { QApplication::setFont(ToolFont()); }

bool InstallQtChineseTranslations() {
  // The application owns the translator; it lives as long as the texts it translates.
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void ApplyToolLook() {
  ApplyToolFont();
  InstallQtChineseTranslations();
}

}  // namespace velmora
