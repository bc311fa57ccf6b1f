// Entry of every GUI test program: a QApplication on the offscreen platform (unless the caller
// chose one) with the tool's font and Qt's Chinese texts, as main() sets them, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/ui/application_look.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  velmora::ApplyToolLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
