// The host without a registry: the system information program's path comes from the programs
// installed on the search path, and a program is started as the file itself, never through a
// shell.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/run_process.h"
#include "system_info/key_value.h"
#include "system_info/unix_system_access.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Only kMsinfo with its PATH value answers on this host; kLocation and any other value name are
// not found.
const std::string kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Writes a file, executable or not, and returns its path.
std::string WriteFile(const fs::path& dir, const std::string& name, const std::string& content,
                      bool executable) {
  // Permissions are set after writing: an executable file gets owner read, write and execute,
  // anything else only read and write, which the program search treats as not installed.
  const fs::path path = dir / name;
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, executable
                            ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec
                            : fs::perms::owner_read | fs::perms::owner_write);
  return path.string();
}

class AboutUnixSystemAccessTest : public ::testing::Test {
protected:
  // A stub shell script, executable unless asked otherwise.
  std::string Install(const std::string& name, bool executable = true) {
    return WriteFile(dir_.path(), name, "#!/bin/sh\n", executable);
  }

  // The list order is the order of preference, and the search path is only the test's temporary
  // directory.
  UnixSystemAccess Host() { return UnixSystemAccess({"hardinfo", "kinfocenter"}, {dir_.path()}); }

  testing::TemporaryDirectory dir_;
};

TEST_F(AboutUnixSystemAccessTest, AnswersTheProgramPathWithAnInstalledProgram) {
  const std::string program = Install("kinfocenter");
  UnixSystemAccess host = Host();
  std::string path;
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "PATH", path));
  EXPECT_EQ(path, program);

  // Besides GetKeyValue, the raw query is checked for the form it returns.
  RegistryKey key = 0;
  ASSERT_EQ(host.OpenKey(RegistryRoot::LocalMachine, kMsinfo, key), kRegistrySuccess);
  std::array<std::byte, 1024> buffer{};
  std::uint32_t type = 0;
  std::uint32_t count = 0;
  ASSERT_EQ(host.QueryValue(key, "PATH", type, buffer, count), kRegistrySuccess);
  host.CloseKey(key);
  // A string value, stored with its terminating zero.
  EXPECT_EQ(type, kRegistryString);
  // For a path of n characters the count is n + 1, and the last counted byte is the terminating
  // zero.
  EXPECT_EQ(count, static_cast<std::uint32_t>(program.size() + 1));
  EXPECT_EQ(buffer[count - 1], std::byte{0});
}

TEST_F(AboutUnixSystemAccessTest, PrefersTheFirstProgramOfItsList) {
  // kinfocenter is installed first, yet hardinfo wins: the list order decides, not which file
  // exists first.
  Install("kinfocenter");
  const std::string hardinfo = Install("hardinfo");
  UnixSystemAccess host = Host();
  std::string path;
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "PATH", path));
  EXPECT_EQ(path, hardinfo);
}

TEST_F(AboutUnixSystemAccessTest, FindsNothingWithoutAnInstalledProgram) {
  // A listed name that is not executable, and an executable name that is not listed: neither
  // counts, and the text is emptied.
  Install("hardinfo", /*executable=*/false);
  Install("some-other-tool");
  UnixSystemAccess host = Host();
  std::string path = "before";
  EXPECT_FALSE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "PATH", path));
  EXPECT_TRUE(path.empty());
}

TEST_F(AboutUnixSystemAccessTest, HasNoOtherKeyOrValue) {
  Install("hardinfo");
  UnixSystemAccess host = Host();
  std::string path;
  EXPECT_FALSE(GetKeyValue(host, RegistryRoot::LocalMachine, kLocation, "MSINFO", path));
  EXPECT_FALSE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "MSINFO", path));
}

TEST_F(AboutUnixSystemAccessTest, LooksAgainOnEveryLookup) {
  // The host is made before the program exists, so finding it afterwards shows that no earlier
  // answer is cached.
  UnixSystemAccess host = Host();
  std::string path;
  EXPECT_FALSE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "PATH", path));
  const std::string program = Install("hardinfo");
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, "PATH", path));
  EXPECT_EQ(path, program);
}

TEST_F(AboutUnixSystemAccessTest, FileTestSeesFilesOnly) {
  UnixSystemAccess host = Host();
  const std::string file = Install("MSINFO32.EXE");
  EXPECT_TRUE(host.FileExists(file));
  // A directory, a missing path and the empty string all report false.
  EXPECT_FALSE(host.FileExists(dir_.path().string()));
  EXPECT_FALSE(host.FileExists((dir_.path() / "missing").string()));
  EXPECT_FALSE(host.FileExists(""));
}

// The started program records its arguments next to itself; the path holds a blank and shell
// syntax, which a shell would split and run as a second command.
TEST_F(AboutUnixSystemAccessTest, StartsTheFileItselfWithNoArguments) {
  // The script writes its argument count, $#, to "<its own path>.ran"; the ";" and the blank in
  // its name would split a shell command line.
  const std::string program = WriteFile(dir_.path(), "sys info;touch injected",
                                        "#!/bin/sh\nprintf '%s' \"$#\" > \"$0.ran\"\n", true);
  UnixSystemAccess host = Host();
  ASSERT_TRUE(host.StartProgram(program));

  const fs::path marker = program + ".ran";
  // The start returns without waiting for the program, so the marker is polled for up to ten
  // seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the write finish
  std::ifstream ran(marker, std::ios::binary);
  ASSERT_TRUE(ran.is_open()) << "the program did not run";
  // "0" means the program got no arguments.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ran), {}), "0");
  // No "injected" file shows that "touch injected" never ran as a command.
  EXPECT_FALSE(fs::exists(dir_.path() / "injected"));
}

TEST_F(AboutUnixSystemAccessTest, StartFailsForNoProgram) {
  UnixSystemAccess host = Host();
  // An empty path, a missing file and a file without execute permission all fail to start.
  EXPECT_FALSE(host.StartProgram(""));
  EXPECT_FALSE(host.StartProgram((dir_.path() / "missing").string()));
  EXPECT_FALSE(host.StartProgram(Install("not-executable", false)));
}

}  // namespace
}  // namespace velmora
