// The design file on its own: what it writes, what it reads back, what it refuses and why, and
// how it replaces a file on disk.

#include "shell/document/design_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/calculator_binding.h"
#include "support/file_permission_checks.h"
#include "support/qstring_printer.h"

namespace velmora {
namespace {

// Builds a design meant to trip up a careless writer or reader. The culvert fields hold quotes and
// a backslash, and the step texts are stored as typed rather than as numbers, so each must come
// back character for character even when it is no number at all. The choices and flags are moved
// off their load values, so a field dropped on writing shows up as a difference. Two calls must
// give equal designs, since several tests compare one call's output with another's.
Design OddDesign() {
  Design design = LoadStateDesign();
  design.culvert = {QStringLiteral("G15 沈海高速 \"改扩建\""),
                    QStringLiteral("HD-07"),
                    QStringLiteral("K15+000"),
                    QStringLiteral("张三"),
                    QStringLiteral("李四"),
                    QStringLiteral("王五\\审"),
                    QStringLiteral("2026-12-12")};
  StepValues& length = design.step(DesignStep::CulvertLength);
  length.texts[QStringLiteral("BS")] = QStringLiteral("2.5m");
  length.texts[QStringLiteral("BX")] = QStringLiteral("１２．５");       // full-width digits
  length.texts[QStringLiteral("HS")] = QString();                        // emptied field
  // The reader must not parse texts: 1e400 would overflow a double, yet the round trip expects the
  // text itself back.
  length.texts[QStringLiteral("i0")] = QStringLiteral("1e400");          // overflows on reading
  length.texts[QStringLiteral("t")] = QStringLiteral(" 0.2\t");          // blanks kept
  length.texts[QStringLiteral("a")] = QStringLiteral("a\"b\\c\nd\x01");  // escapes
  // An unpaired UTF-16 unit. The round trip must return it, while raw UTF-8 bytes for a surrogate
  // are refused in RefusesBadFilesSayingWhatIsWrong, so the writer has to encode it in a form the
  // reader accepts.
  length.texts[QStringLiteral("b")] = QString(QChar(0xD800));            // lone surrogate
  length.texts[QStringLiteral("LS")] = QStringLiteral("12.3456789");
  length.texts[QStringLiteral("LX")] = QStringLiteral("😀");
  // Choices are held as codes, but the writer spells them out: this 2 appears in the file as
  // "Skewed", and the 0 below as false (see the key order test).
  length.choices[QStringLiteral("portalAlignment")] = 2;
  length.choices[QStringLiteral("capStoneOnSlopeLine")] = 0;
  length.choices[QStringLiteral("gradientRelation")] = 1;
  length.flags[QStringLiteral("parallelBoxTicked")] = false;
  length.flags[QStringLiteral("superelevationAdjustEnabled")] = false;
  StepValues& wing = design.step(DesignStep::WingWall);
  wing.texts[QStringLiteral("wallBodyVolume")] = QStringLiteral("7.25");
  wing.choices[QStringLiteral("wingWallSide")] = 1;
  wing.choices[QStringLiteral("endWallType")] = 2;
  wing.choices[QStringLiteral("portalType")] = 0;
  wing.flags[QStringLiteral("portalTypeShown")] = false;
  wing.flags[QStringLiteral("skewOptionsShown")] = false;
  StepValues& cone = design.step(DesignStep::ConeSlope);
  cone.texts[QStringLiteral("m1")] = QStringLiteral("-0");
  cone.choices[QStringLiteral("hasGradeChange")] = 1;
  return design;
}

// Returns the load-state file with one member replaced or added, at top level when step is null,
// else inside the named step object. The step object is taken out as a copy, changed and put back,
// because toObject() returns a separate value. A missing step yields an empty object, so the call
// then creates the step with just that member. The output is Qt's own indented JSON, so these
// cases also exercise reading a layout the writer did not produce.
QByteArray WithMember(const char* step, const char* key, const QJsonValue& value) {
  QJsonObject root = QJsonDocument::fromJson(SerializeDesign(LoadStateDesign())).object();
  if (step == nullptr) {
    root[QString::fromLatin1(key)] = value;
  } else {
    QJsonObject object = root[QString::fromLatin1(step)].toObject();
    object[QString::fromLatin1(key)] = value;
    root[QString::fromLatin1(step)] = object;
  }
  return QJsonDocument(root).toJson();
}

// Removes a top-level member only; used for files that lack format or version.
QByteArray WithoutMember(const char* key) {
  QJsonObject root = QJsonDocument::fromJson(SerializeDesign(LoadStateDesign())).object();
  root.remove(QString::fromLatin1(key));
  return QJsonDocument(root).toJson();
}

TEST(DesignFile, OddTextsChoicesAndFlagsComeBackExactly) {
  const Design design = OddDesign();
  // Serializing without a path and parsing back must give an equal design and an empty openFile.
  const DesignReadResult read = ParseDesign(SerializeDesign(design));
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  EXPECT_EQ(*read.design, design);
  EXPECT_TRUE(read.openFile.isEmpty());
}

TEST(DesignFile, WritesUtf8InAFixedOrderWithoutBom) {
  const QByteArray bytes = SerializeDesign(OddDesign());
  // These are the UTF-8 byte order mark. The writer never adds one, though the reader tolerates it
  // (see ToleratesAByteOrderMark).
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.endsWith("}\n"));
  // Writing is deterministic: the same design gives the same bytes each time, which the documented
  // example test relies on.
  EXPECT_EQ(bytes, SerializeDesign(OddDesign()));
  // Top level in its documented order, each step's texts in schema order.
  qsizetype last = -1;
  // indexOf gives -1 for an absent key, and -1 is never greater than the last position, which
  // starts at -1. So a key left out fails just as a key out of order does.
  for (const char* key :
       {"\"format\": \"velmora-design\"", "\"version\": 1", "\"culvert\": {",
        "\"culvertLength\": {", "\"BS\": \"2.5m\"", "\"LX\": \"😀\"",
        "\"portalAlignment\": \"Skewed\"", "\"capStoneOnSlopeLine\": false", "\"wingWall\": {",
        "\"wingWallSide\": \"Reverse\"", "\"coneSlope\": {", "\"hasGradeChange\": true"}) {
    const qsizetype at = bytes.indexOf(key);
    EXPECT_GT(at, last) << key;
    last = at;
  }
  // Expects four-space indentation inside a step, the full-width digits as raw UTF-8, and a comma
  // after the value, since BX is not the step's last text.
  EXPECT_TRUE(bytes.contains("    \"BX\": \"１２．５\",\n")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains(R"("a": "a\"b\\c\nd\u0001")")) << bytes.toStdString();
}

TEST(DesignFile, RecoveryRecordsTheOpenFile) {
  // A path with a non-ASCII folder name and a plus sign must come back unchanged as openFile, the
  // record of which document a recovery file belongs to.
  const QString path = QStringLiteral("/home/设计/K15+000.velmora");
  const DesignReadResult read = ParseDesign(SerializeDesign(OddDesign(), path));
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  EXPECT_EQ(read.openFile, path);
}

TEST(DesignFile, MissingKeysTakeLoadValuesAndUnknownKeysAreIgnored) {
  // The members come in a different order. "futureSection" at top level, and "weather" and "H2"
  // inside known sections, are unknown and are dropped without complaint, even though H2 holds a
  // number, which is refused for a known text column. "sloped" is a spelling of code 2, and
  // everything not named keeps its load value.
  const QByteArray bytes = R"({"version": 1, "format": "velmora-design",
    "futureSection": {"x": [1, 2]},
    "culvert": {"station": "K3+250", "weather": "rain"},
    "wingWall": {"H": "5", "H2": 7, "endWallType": "sloped"}})";
  const DesignReadResult read = ParseDesign(bytes);
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  Design expected = LoadStateDesign();
  expected.culvert.station = QStringLiteral("K3+250");
  expected.step(DesignStep::WingWall).texts[QStringLiteral("H")] = QStringLiteral("5");
  expected.step(DesignStep::WingWall).choices[QStringLiteral("endWallType")] = 2;
  EXPECT_EQ(*read.design, expected);
}

// The load state the file fills in is the cores' own: the texts velmora-calc reads for a
// missing column and the choices of a freshly opened window.
TEST(DesignFile, LoadStateIsTheCoresDefaults) {
  const Design design = LoadStateDesign();
  EXPECT_EQ(design.text(DesignStep::CulvertLength, QStringLiteral("zeroWideningStation")),
            QStringLiteral("15038.889"));
  EXPECT_EQ(design.text(DesignStep::CulvertLength, QStringLiteral("LS")), QString());
  EXPECT_EQ(design.text(DesignStep::WingWall, QStringLiteral("topFaceArea")), QStringLiteral("0"));
  EXPECT_EQ(design.choice(DesignStep::WingWall, QStringLiteral("endWallType")), 1);
  EXPECT_EQ(design.choice(DesignStep::CulvertLength, QStringLiteral("capStoneOnSlopeLine")), 1);
  // A choice name the step does not have reads as -1 rather than failing.
  EXPECT_EQ(design.choice(DesignStep::ConeSlope, QStringLiteral("nothing")), -1);
}

// Every spelling velmora-calc takes for a choice opens, in any ASCII case and with blanks.
TEST(DesignFile, ChoicesTakeTheBatchToolsSpellings) {
  // Walks every step, every choice column and every spelling the schema lists for it. Each
  // spelling is upper-cased, padded with a blank on each side, written into the load-state file
  // and read back, and it must give that spelling's code. Upper-casing leaves the digit and
  // Chinese spellings as they are.
  for (DesignStep step : kDesignSteps) {
    for (const ChoiceColumn* choice : SchemaOf(step).choices) {
      const QString name =
          QString::fromUtf8(choice->name.data(), static_cast<qsizetype>(choice->name.size()));
      for (const ChoiceValue& value : choice->values) {
        const QString spelled = QStringLiteral(" %1 ").arg(
            QString::fromUtf8(value.text.data(), static_cast<qsizetype>(value.text.size()))
                .toUpper());
        const DesignReadResult read = ParseDesign(
            WithMember(StepKey(step).toLatin1().constData(), name.toLatin1().constData(), spelled));
        ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
        EXPECT_EQ(read.design->choice(step, name), value.code) << spelled.toStdString();
      }
    }
  }
}

// One refused input. The name labels the case in failure output, and problem is a fragment the
// reader's message must contain, not the whole message.
struct BadFile {
  const char* name;
  QByteArray bytes;
  const char* problem;  // a piece of the message
};

TEST(DesignFile, RefusesBadFilesSayingWhatIsWrong) {
  // The empty input and the truncated JSON share a message. \xC3\x28 is a lead byte followed by a
  // byte that does not continue it. A choice given as the number 1 is refused, though the text "1"
  // is an accepted spelling. A Boolean is refused for wingWallSide, though capStoneOnSlopeLine is
  // written as one. The last case is a valid file padded with kDesignFileMaxBytes blanks, so only
  // its size can refuse it.
  const std::vector<BadFile> cases{
      {"empty", "", "不是有效的 JSON"},
      {"broken json", R"({"format": "velmora-design", "version": 1,)", "不是有效的 JSON"},
      {"invalid utf-8",
       "{\"format\": \"velmora-design\", \"version\": 1, \"culvert\": {\"designer\": "
       "\"\xC3\x28\"}}",
       "UTF-8"},
      {"utf-8 encoded surrogate",
       "{\"format\": \"velmora-design\", \"version\": 1, \"x\": \"\xED\xA0\x80\"}", "UTF-8"},
      {"array", "[1, 2]", "不是 JSON 对象"},
      {"no format", WithoutMember("format"), "不是 velmora 涵洞设计文件"},
      {"other format", WithMember(nullptr, "format", QStringLiteral("velmora-sheet")),
       "不是 velmora 涵洞设计文件"},
      {"no version", WithoutMember("version"), "缺少版本号"},
      {"version as text", WithMember(nullptr, "version", QStringLiteral("1")), "应为整数"},
      {"fractional version", WithMember(nullptr, "version", 1.5), "应为整数"},
      {"newer version", WithMember(nullptr, "version", 2), "文件版本为 2"},
      {"version zero", WithMember(nullptr, "version", 0), "无效"},
      {"culvert not an object", WithMember(nullptr, "culvert", QStringLiteral("K15")),
       "“culvert”应为对象"},
      {"culvert entry a number",
       R"({"format": "velmora-design", "version": 1, "culvert": {"date": 20261212}})",
       "“culvert”中的“date”应为文本"},
      {"step not an object", WithMember(nullptr, "wingWall", QJsonValue::Null),
       "“wingWall”应为对象"},
      {"text as number", WithMember("culvertLength", "BS", 4.25),
       "“culvertLength”中的“BS”应为文本"},
      {"text as null", WithMember("coneSlope", "H1", QJsonValue::Null),
       "“coneSlope”中的“H1”应为文本"},
      {"unknown choice value",
       WithMember("culvertLength", "portalAlignment", QStringLiteral("Oblique")),
       "“portalAlignment”的值无效，应为 0、1、2、None、Parallel、Skewed、平行、斜交 之一"},
      {"choice as number", WithMember("wingWall", "portalType", 1), "“portalType”的值无效"},
      {"enum choice as boolean", WithMember("wingWall", "wingWallSide", true),
       "“wingWallSide”的值无效"},
      {"flag as text", WithMember("wingWall", "portalTypeShown", QStringLiteral("true")),
       "“portalTypeShown”应为 true 或 false"},
      {"open file as number", WithMember(nullptr, "openFile", 3), "“openFile”应为文本"},
      {"over 1 MiB",
       "{\"format\": \"velmora-design\", \"version\": 1}" + QByteArray(kDesignFileMaxBytes, ' '),
       "大于 1 MiB"},
  };
  // Each case must yield no design and a message containing its fragment; SCOPED_TRACE tags any
  // failure with the case name.
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    const DesignReadResult read = ParseDesign(bad.bytes);
    EXPECT_FALSE(read.design.has_value());
    EXPECT_TRUE(read.problem.contains(QString::fromUtf8(bad.problem)))
        << read.problem.toStdString();
  }
}

TEST(DesignFile, ToleratesAByteOrderMark) {
  // A leading byte order mark is skipped, and the rest must parse to the same design as without
  // it.
  const DesignReadResult read = ParseDesign("\xEF\xBB\xBF" + SerializeDesign(OddDesign()));
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  EXPECT_EQ(*read.design, OddDesign());
}

// The complete example of docs/design-file.md opens to its values, and is exactly what the tool
// writes for them.
TEST(DesignFile, DocumentedExampleOpens) {
  // VELMORA_DESIGN_EXAMPLE is a path given by the build. The test reads the documentation itself,
  // so changing either the example or the writer's layout breaks it.
  QFile doc(QStringLiteral(VELMORA_DESIGN_EXAMPLE));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  const QByteArray text = doc.readAll();
  // The example is the first json fence; 8 is the length of "```json\n". The example therefore
  // runs from just after the fence line up to the closing fence, keeping the final newline the
  // writer ends with.
  const qsizetype start = text.indexOf("```json\n");
  ASSERT_GE(start, 0);
  const qsizetype end = text.indexOf("```", start + 8);
  const QByteArray example = text.mid(start + 8, end - start - 8);

  const DesignReadResult read = ParseDesign(example);
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  const Design& design = *read.design;
  EXPECT_EQ(design.culvert.station, QStringLiteral("K15+000"));
  EXPECT_EQ(design.culvert.designer, QStringLiteral("张三"));
  EXPECT_EQ(design.text(DesignStep::CulvertLength, QStringLiteral("skewAngle")),
            QStringLiteral("15"));
  EXPECT_EQ(design.text(DesignStep::CulvertLength, QStringLiteral("LS")),
            QStringLiteral("5.15096397549834"));
  EXPECT_EQ(design.choice(DesignStep::CulvertLength, QStringLiteral("portalAlignment")), 2);
  EXPECT_EQ(design.choice(DesignStep::CulvertLength, QStringLiteral("capStoneOnSlopeLine")), 0);
  EXPECT_EQ(design.text(DesignStep::WingWall, QStringLiteral("topFaceArea")),
            QStringLiteral("2.74101978633354"));
  EXPECT_EQ(design.choice(DesignStep::WingWall, QStringLiteral("endWallType")), 1);
  EXPECT_EQ(design.text(DesignStep::ConeSlope, QStringLiteral("surfaceArea")),
            QStringLiteral("13.8536429654334"));
  // Writing the parsed example must reproduce it byte for byte, so the documentation has to use
  // the writer's key order, indentation and spellings.
  EXPECT_EQ(SerializeDesign(design), example);
}

class DesignFileOnDisk : public ::testing::Test {
protected:
  // Paths inside a temporary folder made fresh for each test and removed with the fixture.
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // "<missing>" stands in for an unreadable file, so a vanished file compares unequal to any
  // earlier contents.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir_;
};

TEST_F(DesignFileOnDisk, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  const QString path = Path(QStringLiteral("K15+000.velmora"));
  // The first write creates the file and the second replaces an existing one, which is the case
  // where a temporary could be left behind.
  ASSERT_EQ(WriteDesignFile(path, LoadStateDesign()), QString());
  ASSERT_EQ(WriteDesignFile(path, OddDesign()), QString());
  const DesignReadResult read = ReadDesignFile(path);
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  EXPECT_EQ(*read.design, OddDesign());
  // Only the target is left in the folder, with no temporary sibling from either write.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
            QStringList{QStringLiteral("K15+000.velmora")});
}

TEST_F(DesignFileOnDisk, AFailedWriteLeavesTheOldFileAlone) {
  const QString path = Path(QStringLiteral("old.velmora"));
  ASSERT_EQ(WriteDesignFile(path, LoadStateDesign()), QString());
  const QByteArray before = Contents(path);
  // Write permission comes off the folder, not the file. The file itself stays writable, so the
  // refusal expected below shows that the writer creates a new file beside it rather than
  // rewriting it in place.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
  QString problem;
  {
    const testing::FilePermissionChecks checked;
    problem = WriteDesignFile(path, OddDesign());
  }
  // Permission is restored before the checks, so the temporary folder can be removed whatever they
  // find.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(problem.contains(QStringLiteral("没有写入权限"))) << problem.toStdString();
  // The refused write must leave the old bytes untouched.
  EXPECT_EQ(Contents(path), before);

  // A path under a folder that does not exist gets its own message.
  const QString gone = WriteDesignFile(Path(QStringLiteral("gone/new.velmora")), OddDesign());
  EXPECT_TRUE(gone.contains(QStringLiteral("文件夹不存在"))) << gone.toStdString();
}

TEST_F(DesignFileOnDisk, ReadingNamesAMissingOrOversizedFile) {
  // The missing file message is matched exactly, full stop included.
  EXPECT_EQ(ReadDesignFile(Path(QStringLiteral("none.velmora"))).problem,
            QStringLiteral("文件不存在。"));
  const QString big = Path(QStringLiteral("big.velmora"));
  QFile file(big);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Twice the limit in blanks is not JSON at all, so the size message expected below shows the
  // size is checked before parsing.
  file.write(QByteArray(2 * kDesignFileMaxBytes, ' '));
  file.close();
  EXPECT_TRUE(ReadDesignFile(big).problem.contains(QStringLiteral("大于 1 MiB")));
}

}  // namespace
}  // namespace velmora
