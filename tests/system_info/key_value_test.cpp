// Reading a registry value as text: the byte rules on their own, then GetKeyValue's calls and
// failures over a scripted registry.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/row_name.h"
#include "system_info/fake_system_access.h"
#include "system_info/key_value.h"
#include "system_info/local_text.h"

namespace velmora {
namespace {

using testing::Calls;
using testing::FakeSystem;
using testing::FakeSystemAccess;
using testing::FakeValue;
using testing::StringValue;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  std::string data;
  for (unsigned char b : bytes) data.push_back(static_cast<char>(b));
  return data;
}

const std::string kZero(1, '\0');

struct TextCase {
  const char* name;
  std::uint32_t type;
  std::string data;
  std::string initial;
  std::string expected;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }

class RegistryValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RegistryValueTextTest, GivesTheValuesText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(RegistryValueText(c.type, c.data, c.initial), c.expected);
}

const std::string kProgram = "C:\\Program Files\\Common Files\\msinfo32.exe";
const std::string kLocalPath = testing::LocalPathSample();

INSTANTIATE_TEST_SUITE_P(
    AboutKeyValue, RegistryValueTextTest,
    ::testing::Values(
        TextCase{"StringWithTerminatingZero", kRegistryString, kProgram + kZero, "before",
                 kProgram},
        TextCase{"StringWithoutTerminatingZero", kRegistryString, kProgram, "before", kProgram},
        TextCase{"EmptyString", kRegistryString, "", "before", ""},
        TextCase{"StringOfOnlyItsZero", kRegistryString, kZero, "before", ""},
        // Local 8-bit text: the ANSI code page on Windows, the locale's encoding elsewhere.
        TextCase{"StringBeyondAscii", kRegistryString, Local8BitFromUtf8(kLocalPath) + kZero, "",
                 kLocalPath},
        TextCase{"Dword513", kRegistryDword, Bytes({0x01, 0x02, 0x00, 0x00}), "before", "513"},
        TextCase{"DwordMinusOne", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "", "-1"},
        // INT32_MIN and INT32_MAX: the sign comes from the top bit of the last byte.
        TextCase{"DwordMostNegative", kRegistryDword, Bytes({0x00, 0x00, 0x00, 0x80}), "",
                 "-2147483648"},
        TextCase{"DwordLargestPositive", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0x7F}), "",
                 "2147483647"},
        TextCase{"DwordZero", kRegistryDword, Bytes({0x00, 0x00, 0x00, 0x00}), "before", "0"},
        // Fewer than four bytes: the rest of the zeroed buffer.
        TextCase{"DwordShortData", kRegistryDword, Bytes({0x01, 0x02}), "", "513"},
        TextCase{"ExpandStringKeepsText", 2, kProgram + kZero, "before", "before"},
        TextCase{"BinaryKeepsText", 3, Bytes({0x01, 0x02, 0x00, 0x00}), "before", "before"},
        TextCase{"MultiStringKeepsText", 7, std::string("a\0b\0\0", 5), "before", "before"},
        TextCase{"QwordKeepsEmptyText", 11, Bytes({0x01, 0, 0, 0, 0, 0, 0, 0}), "", ""}),
    testing::RowName());

struct LookupCase {
  const char* name;
  FakeSystem system;
  bool expectedResult;
  std::string expectedText;
  Calls expectedCalls;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const LookupCase& row, std::ostream* out) { *out << row.name; }

const std::string kKey = "SOFTWARE\\Vendor\\Tool";
const std::string kValue = "Location";

FakeSystem WithValue(const FakeValue& value) {
  FakeSystem system;
  system.keys[kKey].values[kValue] = value;
  return system;
}

FakeSystem WithKey(RegistryStatus openStatus) {
  FakeSystem system;
  system.keys[kKey].openStatus = openStatus;
  return system;
}

const Calls kOpenOnly = {"open " + kKey};
const Calls kFullRead = {"open " + kKey, "query " + kValue, "close " + kKey};

class GetKeyValueTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(GetKeyValueTest, ReadsOrFailsAndClosesWhatItOpened) {
  const LookupCase& c = GetParam();
  FakeSystem system = c.system;
  FakeSystemAccess access(system);
  std::string text = "before";

  EXPECT_EQ(GetKeyValue(access, RegistryRoot::LocalMachine, kKey, kValue, text), c.expectedResult);
  EXPECT_EQ(text, c.expectedText);
  EXPECT_EQ(testing::Joined(system.calls), testing::Joined(c.expectedCalls));
  // Every read goes into a fresh, zeroed buffer of 1024 bytes.
  for (std::size_t size : system.bufferSizes) EXPECT_EQ(size, 1024u);
  EXPECT_TRUE(system.buffersZeroed);
}

INSTANTIATE_TEST_SUITE_P(
    AboutKeyValue, GetKeyValueTest,
    ::testing::Values(
        LookupCase{"StringRead", WithValue(StringValue("C:\\Tools")), true, "C:\\Tools", kFullRead},
        LookupCase{"DwordRead", WithValue({kRegistryDword, Bytes({0x01, 0x02, 0x00, 0x00})}), true,
                   "513", kFullRead},
        LookupCase{"OtherTypeKeepsTextAndCountsAsRead", WithValue({3, Bytes({0x01})}), true,
                   "before", kFullRead},
        LookupCase{"KeyMissingEmptiesText", FakeSystem{}, false, "", kOpenOnly},
        LookupCase{"AccessRefusedEmptiesText", WithKey(kRegistryAccessDenied), false, "",
                   kOpenOnly},
        LookupCase{"ValueMissingEmptiesTextAndCloses", WithKey(kRegistrySuccess), false, "",
                   kFullRead},
        // 1023 characters and the terminating zero fill the buffer exactly.
        LookupCase{"DataFillingTheBuffer", WithValue(StringValue(std::string(1023, 'a'))), true,
                   std::string(1023, 'a'), kFullRead},
        LookupCase{"DataFillingTheBufferWithoutZero",
                   WithValue({kRegistryString, std::string(1024, 'a')}), true,
                   std::string(1024, 'a'), kFullRead},
        // One byte more does not fit: the read fails as with ERROR_MORE_DATA.
        LookupCase{"DataOverTheBufferFails", WithValue(StringValue(std::string(1024, 'a'))), false,
                   "", kFullRead}),
    testing::RowName());

}  // namespace
}  // namespace velmora
