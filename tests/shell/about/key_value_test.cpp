// Reading a registry value as text: the byte rules on their own, then GetKeyValue's calls and
// failures over a scripted registry.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

#include "shell/about/fake_system_access.h"
#include "shell/about/key_value.h"
#include "support/qstring_printer.h"
#include "support/row_name.h"

namespace velmora {
namespace {

using testing::FakeSystem;
using testing::FakeSystemAccess;
using testing::FakeValue;
using testing::StringValue;

// Builds a QByteArray from explicit byte values, so the DWORD rows can spell out their
// little-endian data.
QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
  QByteArray data;
  for (unsigned char b : bytes) data.append(static_cast<char>(b));
  return data;
}

// One conversion row: the registry type, the raw data, the text held before the call, and the text
// expected after it.
struct TextCase {
  const char* name;
  std::uint32_t type;
  QByteArray data;
  QString initial;
  QString expected;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }

class RegistryValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RegistryValueTextTest, GivesTheValuesText) {
  const TextCase& c = GetParam();
  // For types it does not convert, the rows expect the initial text back unchanged, whether it was
  // "before" or empty.
  EXPECT_EQ(RegistryValueText(c.type, c.data, c.initial), c.expected);
}

const QString kProgram = QStringLiteral("C:\\Program Files\\Common Files\\msinfo32.exe");

// Little-endian DWORD examples: 01 02 00 00 reads as 0x0201, which is 513, and FF FF FF FF as a
// signed 32-bit value is -1. Types 2, 3, 7 and 11 are not converted.
INSTANTIATE_TEST_SUITE_P(
    AboutKeyValue, RegistryValueTextTest,
    ::testing::Values(
        TextCase{"StringWithTerminatingZero", kRegistryString,
                 kProgram.toLocal8Bit() + QByteArray(1, '\0'), QStringLiteral("before"), kProgram},
        TextCase{"StringWithoutTerminatingZero", kRegistryString, kProgram.toLocal8Bit(),
                 QStringLiteral("before"), kProgram},
        TextCase{"EmptyString", kRegistryString, QByteArray(), QStringLiteral("before"), QString()},
        TextCase{"StringOfOnlyItsZero", kRegistryString, QByteArray(1, '\0'),
                 QStringLiteral("before"), QString()},
        // Local 8-bit text: the ANSI code page on Windows, the locale's encoding elsewhere.
        TextCase{"StringBeyondAscii", kRegistryString,
                 QStringLiteral("D:\\工具\\系统信息.exe").toLocal8Bit() + QByteArray(1, '\0'),
                 QString(), QStringLiteral("D:\\工具\\系统信息.exe")},
        TextCase{"Dword513", kRegistryDword, Bytes({0x01, 0x02, 0x00, 0x00}),
                 QStringLiteral("before"), QStringLiteral("513")},
        TextCase{"DwordMinusOne", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), QString(),
                 QStringLiteral("-1")},
        // INT32_MIN and INT32_MAX: the sign comes from the top bit of the last byte.
        TextCase{"DwordMostNegative", kRegistryDword, Bytes({0x00, 0x00, 0x00, 0x80}), QString(),
                 QStringLiteral("-2147483648")},
        TextCase{"DwordLargestPositive", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0x7F}), QString(),
                 QStringLiteral("2147483647")},
        TextCase{"DwordZero", kRegistryDword, Bytes({0x00, 0x00, 0x00, 0x00}),
                 QStringLiteral("before"), QStringLiteral("0")},
        // Fewer than four bytes: the rest of the zeroed buffer.
        TextCase{"DwordShortData", kRegistryDword, Bytes({0x01, 0x02}), QString(),
                 QStringLiteral("513")},
        TextCase{"ExpandStringKeepsText", 2, kProgram.toLocal8Bit() + QByteArray(1, '\0'),
                 QStringLiteral("before"), QStringLiteral("before")},
        TextCase{"BinaryKeepsText", 3, Bytes({0x01, 0x02, 0x00, 0x00}), QStringLiteral("before"),
                 QStringLiteral("before")},
        TextCase{"MultiStringKeepsText", 7, QByteArray("a\0b\0\0", 5), QStringLiteral("before"),
                 QStringLiteral("before")},
        TextCase{"QwordKeepsEmptyText", 11, Bytes({0x01, 0, 0, 0, 0, 0, 0, 0}), QString(),
                 QString()}),
    testing::RowName());

// One GetKeyValue row: the scripted system, the expected return, the text after the call (which
// starts as "before"), and the calls logged in order.
struct LookupCase {
  const char* name;
  FakeSystem system;
  bool expectedResult;
  QString expectedText;
  QStringList expectedCalls;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const LookupCase& row, std::ostream* out) { *out << row.name; }

const QString kKey = QStringLiteral("SOFTWARE\\Vendor\\Tool");
const QString kValue = QStringLiteral("Location");

// A system where kKey opens and holds kValue with the given type and data.
FakeSystem WithValue(const FakeValue& value) {
  FakeSystem system;
  system.keys[kKey].values[kValue] = value;
  return system;
}

// A system where kKey exists with no values and opening it returns openStatus.
FakeSystem WithKey(RegistryStatus openStatus) {
  FakeSystem system;
  system.keys[kKey].openStatus = openStatus;
  return system;
}

// The log when the open fails: nothing is queried, and no close follows.
const QStringList kOpenOnly = {"open " + kKey};
// The log of a full read. The close appears even when the query finds no value or the data does
// not fit.
const QStringList kFullRead = {"open " + kKey, "query " + kValue, "close " + kKey};

class GetKeyValueTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(GetKeyValueTest, ReadsOrFailsAndClosesWhatItOpened) {
  const LookupCase& c = GetParam();
  // A copy, so each run logs into its own FakeSystem rather than into the shared const parameter.
  FakeSystem system = c.system;
  FakeSystemAccess access(system);
  // Starting from non-empty text shows which rows keep it and which empty it.
  QString text = QStringLiteral("before");

  EXPECT_EQ(GetKeyValue(access, RegistryRoot::LocalMachine, kKey, kValue, text), c.expectedResult);
  EXPECT_EQ(text, c.expectedText);
  EXPECT_EQ(system.calls.join(" | "), c.expectedCalls.join(" | "));
  // Every read goes into a fresh, zeroed buffer of 1024 bytes.
  for (std::size_t size : system.bufferSizes) EXPECT_EQ(size, 1024u);
  EXPECT_TRUE(system.buffersZeroed);
}

// Every false row also expects empty text. An unconverted type still returns true and keeps the
// text. The buffer takes up to 1024 data bytes, so 1024 a's with their zero byte make 1025 bytes,
// get more-data, and fail.
INSTANTIATE_TEST_SUITE_P(
    AboutKeyValue, GetKeyValueTest,
    ::testing::Values(
        LookupCase{"StringRead", WithValue(StringValue(QStringLiteral("C:\\Tools"))), true,
                   QStringLiteral("C:\\Tools"), kFullRead},
        LookupCase{"DwordRead", WithValue({kRegistryDword, Bytes({0x01, 0x02, 0x00, 0x00})}), true,
                   QStringLiteral("513"), kFullRead},
        LookupCase{"OtherTypeKeepsTextAndCountsAsRead", WithValue({3, Bytes({0x01})}), true,
                   QStringLiteral("before"), kFullRead},
        LookupCase{"KeyMissingEmptiesText", FakeSystem{}, false, QString(), kOpenOnly},
        LookupCase{"AccessRefusedEmptiesText", WithKey(kRegistryAccessDenied), false, QString(),
                   kOpenOnly},
        LookupCase{"ValueMissingEmptiesTextAndCloses", WithKey(kRegistrySuccess), false, QString(),
                   kFullRead},
        // 1023 characters and the terminating zero fill the buffer exactly.
        LookupCase{"DataFillingTheBuffer", WithValue(StringValue(QString(1023, QLatin1Char('a')))),
                   true, QString(1023, QLatin1Char('a')), kFullRead},
        LookupCase{"DataFillingTheBufferWithoutZero",
                   WithValue({kRegistryString, QByteArray(1024, 'a')}), true,
                   QString(1024, QLatin1Char('a')), kFullRead},
        // One byte more does not fit: the read fails as with ERROR_MORE_DATA.
        LookupCase{"DataOverTheBufferFails",
                   WithValue(StringValue(QString(1024, QLatin1Char('a')))), false, QString(),
                   kFullRead}),
    testing::RowName());

}  // namespace
}  // namespace velmora
