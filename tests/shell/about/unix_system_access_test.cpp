// The host without a registry: the system information program's path comes from the programs
// installed on the search path, and a program is started as the file itself, never through a
// shell.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <thread>

#include "shell/about/key_value.h"
#include "shell/about/unix_system_access.h"
#include "support/qstring_printer.h"

namespace velmora {
namespace {

// Registry paths as the host is asked for them. The host serves the PATH value under kMsinfo.
// kLocation is a key it does not serve, as HasNoOtherKeyOrValue checks.
const QString kMsinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocation = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Writes a file, executable or not, and returns its path.
QString WriteFile(const QDir& dir, const QString& name, const QByteArray& content,
                  bool executable) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // A failed open only records a non-fatal failure, and the path is still returned, so the
  // assertions in the test report the real cause.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  // The permissions are set outright, not added to the file's defaults. A non-executable file
  // therefore ends up with read and write for the owner alone, the case the host must treat as not
  // installed.
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  file.setPermissions(permissions);
  return path;
}

// Each test gets a fresh temporary directory, and that directory is the host's whole search path.
// Only programs a test installs can be found.
class AboutUnixSystemAccessTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Installs a minimal shell script. With executable false it stays a plain file, which the
  // lookups and StartProgram must pass over.
  QString Install(const QString& name, bool executable = true) {
    return WriteFile(QDir(dir_.path()), name, "#!/bin/sh\n", executable);
  }

  // The program list is in order of preference, and the search path has the one temporary
  // directory. Building the host does no lookup; each query searches anew.
  UnixSystemAccess Host() {
    return UnixSystemAccess({QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")},
                            {dir_.path()});
  }

  QTemporaryDir dir_;
};

TEST_F(AboutUnixSystemAccessTest, AnswersTheProgramPathWithAnInstalledProgram) {
  const QString program = Install(QStringLiteral("kinfocenter"));
  UnixSystemAccess host = Host();
  QString path;
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("PATH"), path));
  EXPECT_EQ(path, program);

  // The same answer through the raw open, query and close calls, checking the stored form that
  // GetKeyValue decodes.
  RegistryKey key = 0;
  ASSERT_EQ(host.OpenKey(RegistryRoot::LocalMachine, kMsinfo, key), kRegistrySuccess);
  std::array<std::byte, 1024> buffer{};
  std::uint32_t type = 0;
  std::uint32_t count = 0;
  ASSERT_EQ(host.QueryValue(key, QStringLiteral("PATH"), type, buffer, count), kRegistrySuccess);
  host.CloseKey(key);
  // A string value, stored with its terminating zero.
  EXPECT_EQ(type, kRegistryString);
  // The byte count is the path in the local 8-bit file-name encoding, plus one for the terminator.
  // A path that encodes to 40 bytes gives count 41, with buffer[40] zero.
  EXPECT_EQ(count, static_cast<std::uint32_t>(QFile::encodeName(program).size() + 1));
  EXPECT_EQ(buffer[count - 1], std::byte{0});
}

TEST_F(AboutUnixSystemAccessTest, PrefersTheFirstProgramOfItsList) {
  // Installed second on disk but listed first in the host, so the list order decides, not the
  // order of installing.
  Install(QStringLiteral("kinfocenter"));
  const QString hardinfo = Install(QStringLiteral("hardinfo"));
  UnixSystemAccess host = Host();
  QString path;
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("PATH"), path));
  EXPECT_EQ(path, hardinfo);
}

TEST_F(AboutUnixSystemAccessTest, FindsNothingWithoutAnInstalledProgram) {
  // One listed program lacks the execute bit, and one executable program is not in the list.
  // Neither counts as installed.
  Install(QStringLiteral("hardinfo"), /*executable=*/false);
  Install(QStringLiteral("some-other-tool"));
  UnixSystemAccess host = Host();
  // Preset, so that the test shows a failed lookup clears the result.
  QString path = QStringLiteral("before");
  EXPECT_FALSE(
      GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("PATH"), path));
  EXPECT_TRUE(path.isEmpty());
}

TEST_F(AboutUnixSystemAccessTest, HasNoOtherKeyOrValue) {
  Install(QStringLiteral("hardinfo"));
  UnixSystemAccess host = Host();
  QString path;
  EXPECT_FALSE(
      GetKeyValue(host, RegistryRoot::LocalMachine, kLocation, QStringLiteral("MSINFO"), path));
  // Even with a program installed, only the PATH name under kMsinfo answers. The right key with
  // another value name fails too.
  EXPECT_FALSE(
      GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("MSINFO"), path));
}

TEST_F(AboutUnixSystemAccessTest, LooksAgainOnEveryLookup) {
  // Built before anything is installed. The same host fails first and then succeeds, so no earlier
  // answer is kept.
  UnixSystemAccess host = Host();
  QString path;
  EXPECT_FALSE(
      GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("PATH"), path));
  const QString program = Install(QStringLiteral("hardinfo"));
  EXPECT_TRUE(GetKeyValue(host, RegistryRoot::LocalMachine, kMsinfo, QStringLiteral("PATH"), path));
  EXPECT_EQ(path, program);
}

TEST_F(AboutUnixSystemAccessTest, FileTestSeesFilesOnly) {
  UnixSystemAccess host = Host();
  // Any existing regular file counts, whatever its name. A directory, a missing path and an empty
  // path all answer false.
  const QString file = Install(QStringLiteral("MSINFO32.EXE"));
  EXPECT_TRUE(host.FileExists(file));
  EXPECT_FALSE(host.FileExists(dir_.path()));
  EXPECT_FALSE(host.FileExists(dir_.filePath(QStringLiteral("missing"))));
  EXPECT_FALSE(host.FileExists(QString()));
}

// The started program records its arguments next to itself; the path holds a blank and shell
// syntax, which a shell would split and run as a second command.
TEST_F(AboutUnixSystemAccessTest, StartsTheFileItselfWithNoArguments) {
  const QString name = QStringLiteral("sys info;touch injected");
  // The script writes its argument count ("$#") to its own path plus ".ran". A shell-free start
  // leaves no file named injected in the directory.
  const QString program =
      WriteFile(QDir(dir_.path()), name, "#!/bin/sh\nprintf '%s' \"$#\" > \"$0.ran\"\n", true);
  UnixSystemAccess host = Host();
  ASSERT_TRUE(host.StartProgram(program));

  const QString marker = program + QStringLiteral(".ran");
  // StartProgram does not wait for the child, so the marker is polled every 20 ms for up to 10 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!QFile::exists(marker) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the write finish
  QFile ran(marker);
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly)) << "the program did not run";
  // "0": the program got no arguments at all.
  EXPECT_EQ(ran.readAll(), QByteArray("0"));
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("injected"))));
}

TEST_F(AboutUnixSystemAccessTest, StartFailsForNoProgram) {
  UnixSystemAccess host = Host();
  // An empty path, a missing file and a file without the execute bit are each refused with false.
  EXPECT_FALSE(host.StartProgram(QString()));
  EXPECT_FALSE(host.StartProgram(dir_.filePath(QStringLiteral("missing"))));
  EXPECT_FALSE(host.StartProgram(Install(QStringLiteral("not-executable"), false)));
}

}  // namespace
}  // namespace velmora
