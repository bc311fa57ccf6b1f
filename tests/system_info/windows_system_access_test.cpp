// The Windows host against a real registry (Wine's, in the test runs): values written with
// reg.exe, read back through advapi32; the file test; and a program started with no arguments
// from a path with a blank and Chinese characters.

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/row_name.h"
#include "support/run_process.h"
#include "system_info/fake_system_access.h"
#include "system_info/key_value.h"
#include "system_info/sys_info_program.h"
#include "system_info/windows_system_access.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string RegProgram() {
  const char* root = std::getenv("SystemRoot");
  return std::string(root != nullptr ? root : "C:\\windows") + "\\system32\\reg.exe";
}

// Runs reg.exe with `args`; true when it succeeded.
bool Reg(const fs::path& workDir, const std::vector<std::string>& args) {
  return testing::RunProcess(RegProgram(), args, "", workDir).exitCode == 0;
}

class WindowsSystemAccessTest : public ::testing::Test {
protected:
  void SetUp() override {
    key_ = "SOFTWARE\\velmora tests\\" + std::to_string(std::random_device{}());
    if (!Reg(dir_.path(), {"add", "HKLM\\" + key_, "/f"})) {
      GTEST_SKIP() << "cannot write under HKEY_LOCAL_MACHINE (not an administrator)";
    }
  }

  void TearDown() override { Reg(dir_.path(), {"delete", "HKLM\\" + key_, "/f"}); }

  void AddValue(const std::string& name, const std::string& type, const std::string& data) {
    ASSERT_TRUE(
        Reg(dir_.path(), {"add", "HKLM\\" + key_, "/v", name, "/t", type, "/d", data, "/f"}))
        << name;
  }

  testing::TemporaryDirectory dir_;
  std::string key_;
  WindowsSystemAccess host_;
};

struct RegistryCase {
  const char* name;
  const char* type;  // as reg.exe spells it; empty for a value that is not written
  std::string data;
  bool expectedResult;
  std::string expectedText;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const RegistryCase& row, std::ostream* out) { *out << row.name; }

class WindowsRegistryValueTest : public WindowsSystemAccessTest,
                                 public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(WindowsRegistryValueTest, ReadsTheValueAsText) {
  const RegistryCase& c = GetParam();
  if (*c.type != '\0') AddValue(c.name, c.type, c.data);
  std::string text = "before";
  EXPECT_EQ(GetKeyValue(host_, RegistryRoot::LocalMachine, key_, c.name, text), c.expectedResult);
  EXPECT_EQ(text, c.expectedText);
}

INSTANTIATE_TEST_SUITE_P(
    SystemInfo, WindowsRegistryValueTest,
    ::testing::Values(RegistryCase{"Path", "REG_SZ",
                                   "C:\\Program Files\\Common Files\\msinfo32.exe", true,
                                   "C:\\Program Files\\Common Files\\msinfo32.exe"},
                      RegistryCase{"Absent", "", "", false, ""},
                      // 0xFFFFFFFE, read as a signed number.
                      RegistryCase{"Dword", "REG_DWORD", "4294967294", true, "-2"},
                      RegistryCase{"Binary", "REG_BINARY", "0102FF00", true, "before"},
                      // The terminating zero makes 1,024 bytes: the buffer is full, not over.
                      RegistryCase{"FillsTheBuffer", "REG_SZ", std::string(1023, 'a'), true,
                                   std::string(1023, 'a')},
                      RegistryCase{"OverTheBuffer", "REG_SZ", std::string(1100, 'a'), false, ""},
                      // Stored as UTF-16, read in the ANSI code page, shown as UTF-8.
                      RegistryCase{"AnsiText", "REG_SZ", testing::LocalPathSample(), true,
                                   testing::LocalPathSample()}),
    testing::RowName());

TEST_F(WindowsSystemAccessTest, MissingKeyIsNotFound) {
  RegistryKey key = 0;
  EXPECT_EQ(host_.OpenKey(RegistryRoot::LocalMachine, key_ + "\\absent", key), kRegistryNotFound);
  std::string text = "before";
  EXPECT_FALSE(GetKeyValue(host_, RegistryRoot::LocalMachine, key_ + "\\absent", "PATH", text));
  EXPECT_EQ(text, "");
}

TEST_F(WindowsSystemAccessTest, FileTestSeesFilesOnly) {
  const fs::path file = dir_.path() / Utf8Path("系统 信息.exe");
  std::ofstream(file, std::ios::binary) << "MZ";
  EXPECT_TRUE(host_.FileExists(reinterpret_cast<const char*>(file.u8string().c_str())));
  EXPECT_FALSE(host_.FileExists(dir_.path().string()));
  EXPECT_FALSE(host_.FileExists((dir_.path() / "missing.exe").string()));
  EXPECT_FALSE(host_.FileExists(""));
}

TEST_F(WindowsSystemAccessTest, StartFailsForNoProgram) {
  EXPECT_FALSE(host_.StartProgram(""));
  EXPECT_FALSE(host_.StartProgram((dir_.path() / "missing.exe").string()));
  EXPECT_FALSE(host_.StartProgram(dir_.path().string()));
}

// The whole lookup, as the About dialog runs it: the program registered under the MSINFO key
// starts from a path with a blank and characters beyond ASCII, and gets no arguments. The path
// is read in the ANSI code page, so its characters are ones that code page holds (Chinese on a
// Chinese Windows).
TEST_F(WindowsSystemAccessTest, StartsTheRegisteredProgramWithNoArguments) {
  const std::string msinfo = "HKLM\\" + std::string(kMsinfoKey);
  std::string registered;
  if (GetKeyValue(host_, RegistryRoot::LocalMachine, std::string(kMsinfoKey),
                  std::string(kMsinfoPathValue), registered)) {
    GTEST_SKIP() << "this machine has a system information program registered: " << registered;
  }
  // Wine's own registry holds the key, empty; a machine without the program may lack it.
  RegistryKey existing = 0;
  const bool keyExisted = host_.OpenKey(RegistryRoot::LocalMachine, std::string(kMsinfoKey),
                                        existing) == kRegistrySuccess;
  if (keyExisted) host_.CloseKey(existing);

  const std::string name =
      testing::FitsLocal8Bit("系统 信息.exe") ? "系统 信息.exe" : "Systemübersicht café.exe";
  const fs::path program = dir_.path() / Utf8Path(name);
  fs::copy_file(VELMORA_RECORD_START_PATH, program);
  const std::string path(reinterpret_cast<const char*>(program.u8string().c_str()));
  const bool added =
      Reg(dir_.path(), {"add", msinfo, "/v", "PATH", "/t", "REG_SZ", "/d", path, "/f"});
  const bool started = added && StartSysInfoProgram(host_);
  if (keyExisted) {
    Reg(dir_.path(), {"delete", msinfo, "/v", "PATH", "/f"});
  } else {
    Reg(dir_.path(), {"delete", msinfo, "/f"});
  }
  ASSERT_TRUE(added);
  ASSERT_TRUE(started);

  const fs::path marker = program.native() + L".ran";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the write finish
  std::ifstream ran(marker, std::ios::binary);
  ASSERT_TRUE(ran.is_open()) << "the program did not run";
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ran), {}), "0");
}

}  // namespace
}  // namespace velmora
