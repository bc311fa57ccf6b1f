// The system information program's lookup over a scripted registry: which keys and values it
// reads, in which order, which file it tests and which program it starts.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "support/row_name.h"
#include "system_info/fake_system_access.h"
#include "system_info/sys_info_program.h"

namespace velmora {
namespace {

using testing::Calls;
using testing::operator+;
using testing::FakeKey;
using testing::FakeSystem;
using testing::FakeSystemAccess;
using testing::FakeValue;
using testing::StringValue;

// The lookup reads these two keys in this order: PATH under kMsinfo names the program itself,
// while MSINFO under kLocation names only its directory.
const std::string kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kProgram =
    "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const std::string kDirectory = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
// The file that the lookup tests for and starts after reading the directory: the directory joined
// with "\MSINFO32.EXE".
const std::string kDirectoryProgram = kDirectory + "\\MSINFO32.EXE";

// expectedCalls is compared as one joined text, so a call out of order, missing or extra fails the
// row.
struct SysInfoCase {
  const char* name;
  FakeSystem system;
  Calls expectedCalls;
  bool expectStarted;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const SysInfoCase& row, std::ostream* out) { *out << row.name; }

// Keys left out of the map are absent, so opening them fails; files lists the paths that the
// scripted existence test finds.
FakeSystem Registry(std::map<std::string, FakeKey> keys, std::vector<std::string> files = {}) {
  FakeSystem system;
  system.keys = std::move(keys);
  system.files = std::move(files);
  return system;
}

// Every start then fails, yet it is still recorded as a call, as the failing-start rows expect.
FakeSystem StartFails(FakeSystem system) {
  system.startSucceeds = false;
  return system;
}

// Both keys open with success; kPathKey holds the full program path, kLocationKey only the
// directory.
const FakeKey kPathKey{kRegistrySuccess, {{"PATH", StringValue(kProgram)}}};
const FakeKey kLocationKey{kRegistrySuccess, {{"MSINFO", StringValue(kDirectory)}}};

// A key that opens is always queried and then closed, even when its value is missing; a key that
// fails to open shows only its "open" call.
const Calls kFirstRead = {"open " + kMsinfo, "query PATH", "close " + kMsinfo};
const Calls kSecondRead = {"open " + kLocation, "query MSINFO", "close " + kLocation};

class SysInfoProgramTest : public ::testing::TestWithParam<SysInfoCase> {};

// Each row works on its own copy of the scripted system, so the recorded calls come from this
// lookup alone.
TEST_P(SysInfoProgramTest, StartsTheRegisteredProgram) {
  const SysInfoCase& c = GetParam();
  FakeSystem system = c.system;
  FakeSystemAccess access(system);
  EXPECT_EQ(StartSysInfoProgram(access), c.expectStarted);
  EXPECT_EQ(testing::Joined(system.calls), testing::Joined(c.expectedCalls));
}

// The rows show the order of fallbacks: the second key is read only when the first gives no path,
// and a first path once found ends the lookup whether its start works or not, even an empty one,
// which starts as "start " and fails.
INSTANTIATE_TEST_SUITE_P(
    SysInfo, SysInfoProgramTest,
    ::testing::Values(
        SysInfoCase{"ProgramPathFoundAndStarted", Registry({{kMsinfo, kPathKey}}),
                    kFirstRead + Calls{"start " + kProgram}, true},
        // The program path is started as read, without a check that it exists.
        SysInfoCase{"ProgramPathPreferredOverDirectory",
                    Registry({{kMsinfo, kPathKey}, {kLocation, kLocationKey}}, {kDirectoryProgram}),
                    kFirstRead + Calls{"start " + kProgram}, true},
        SysInfoCase{"DirectoryHoldingTheProgram",
                    Registry({{kLocation, kLocationKey}}, {kDirectoryProgram}),
                    Calls{"open " + kMsinfo} + kSecondRead +
                        Calls{"exists " + kDirectoryProgram, "start " + kDirectoryProgram},
                    true},
        SysInfoCase{
            "PathValueMissingFromItsKey",
            Registry({{kMsinfo, FakeKey{}}, {kLocation, kLocationKey}}, {kDirectoryProgram}),
            kFirstRead + kSecondRead +
                Calls{"exists " + kDirectoryProgram, "start " + kDirectoryProgram},
            true},
        // Refused access to the first key counts as not found.
        SysInfoCase{
            "FirstKeyRefused",
            Registry({{kMsinfo, FakeKey{kRegistryAccessDenied, {}}}, {kLocation, kLocationKey}},
                     {kDirectoryProgram}),
            Calls{"open " + kMsinfo} + kSecondRead +
                Calls{"exists " + kDirectoryProgram, "start " + kDirectoryProgram},
            true},
        // A path that does not fit the buffer fails that lookup.
        SysInfoCase{"FirstValueTooLarge",
                    Registry({{kMsinfo, FakeKey{kRegistrySuccess,
                                                {{"PATH", StringValue(std::string(1024, 'x'))}}}},
                              {kLocation, kLocationKey}},
                             {kDirectoryProgram}),
                    kFirstRead + kSecondRead +
                        Calls{"exists " + kDirectoryProgram, "start " + kDirectoryProgram},
                    true},
        SysInfoCase{"DirectoryWithoutTheProgram", Registry({{kLocation, kLocationKey}}),
                    Calls{"open " + kMsinfo} + kSecondRead + Calls{"exists " + kDirectoryProgram},
                    false},
        SysInfoCase{"NeitherKey", Registry({}), Calls{"open " + kMsinfo, "open " + kLocation},
                    false},
        // Once the first value is found, its failed start ends the lookup.
        SysInfoCase{"ProgramPathDoesNotStart",
                    StartFails(Registry({{kMsinfo, kPathKey}, {kLocation, kLocationKey}},
                                        {kDirectoryProgram})),
                    kFirstRead + Calls{"start " + kProgram}, false},
        SysInfoCase{"ProgramInDirectoryDoesNotStart",
                    StartFails(Registry({{kLocation, kLocationKey}}, {kDirectoryProgram})),
                    Calls{"open " + kMsinfo} + kSecondRead +
                        Calls{"exists " + kDirectoryProgram, "start " + kDirectoryProgram},
                    false},
        // A value of another type leaves the path empty, yet counts as found.
        SysInfoCase{
            "ProgramPathOfAnotherType",
            Registry({{kMsinfo, FakeKey{kRegistrySuccess,
                                        {{"PATH", FakeValue{2, StringValue(kProgram).data}}}}},
                      {kLocation, kLocationKey}},
                     {kDirectoryProgram}),
            kFirstRead + Calls{"start "}, false}),
    testing::RowName());

}  // namespace
}  // namespace velmora
