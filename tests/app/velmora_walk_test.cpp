// The real velmora, as built (under AddressSanitizer and UndefinedBehaviorSanitizer in the
// sanitizer run), on the offscreen platform: a plugin walks it through the three step windows
// and the About dialog and presses "退出". The program must end by itself with status 0 and
// without a sanitizer report; leaks inside system libraries are suppressed by the list in
// tests/sanitizer, nothing of velmora's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_process.h"

namespace velmora {
namespace {

TEST(VelmoraWalk, ThroughEveryWindowToExitEndsCleanly) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_QPA_GENERIC_PLUGINS", "velmorawalk", 1);
  setenv("QT_PLUGIN_PATH", WALK_PLUGIN_DIR, 1);
  std::string lsan = std::getenv("LSAN_OPTIONS") != nullptr ? std::getenv("LSAN_OPTIONS") : "";
  if (lsan.find("suppressions=") == std::string::npos) {
    lsan += std::string(lsan.empty() ? "" : ":") + "suppressions=" + LSAN_SUPPRESSIONS;
  }
  setenv("LSAN_OPTIONS", lsan.c_str(), 1);
  // A UBSan finding ends the program with a report instead of only printing it.
  setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);

  testing::TemporaryDirectory dir;
  // A walk that stalls (the plugin not loaded, a window that never shows) ends after two minutes
  // with timeout's status 124 rather than hanging the test run.
  const testing::ProcessResult run =
      testing::RunProcess("/usr/bin/timeout", {"120", VELMORA_PATH}, {}, dir.path());

  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Every click of the walk happened, the last one "退出".
  EXPECT_EQ(run.out,
            "qlfrm.Command1\nqlfrm.Command5\nfrmAbout.cmdOK\nqlfrm.Command6\nqlfrm1.Command1\n"
            "qlfrm1.Command5\nqlfrm3.Command1\nqlfrm3.Command2\nqlfrm3.Command3\n"
            "qlfrm1.Command4\n");
  for (const char* report :
       {"ERROR: LeakSanitizer", "ERROR: AddressSanitizer", "runtime error:", "window walk:"}) {
    EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace velmora
