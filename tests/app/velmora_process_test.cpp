// The real velmora program answering its command line on a machine with no display at all: no
// X server, no Wayland, no Qt platform chosen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "velmora_version.h"

namespace velmora {
namespace {

using testing::ProcessResult;

class VelmoraWithoutDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    // The child inherits this environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
  }

  ProcessResult Run(const std::vector<std::string>& args) {
    return testing::RunProcess(VELMORA_PATH, args, {}, dir_.path());
  }

  testing::TemporaryDirectory dir_;
};

TEST_F(VelmoraWithoutDisplay, Version) {
  const ProcessResult run = Run({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "velmora " + std::string(kVersion) + "\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(VelmoraWithoutDisplay, Help) {
  const ProcessResult run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: velmora [OPTION]...\n")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(VelmoraWithoutDisplay, UnknownOptionIsAUsageError) {
  const ProcessResult run = Run({"--bogus"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "velmora: unknown option '--bogus'\nTry 'velmora --help' for more information.\n");
}

}  // namespace
}  // namespace velmora
