// The calculation sheet as a reader gets it: sheets of a few designs written headless and read
// back with poppler's pdftotext, pdfinfo, pdffonts and pdfimages (numbers, derivation lines,
// units, "未计算", the fault, the page count, embedded fonts, vector figures), the ODT unzipped
// and parsed, and `velmora --sheet` run as a process for its exit codes and its atomic output.

#include "shell/sheet/calculation_sheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <variant>

#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "numeric/checked_number.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "shell/document/design_file.h"
#include "shell/sheet/sheet_dialogs.h"
#include "support/qstring_printer.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

// Window gives a value as the window's field shows it, and Shown drops any padding from that text.
// Rounded gives the three decimals the sheet prints beside the full digits, e.g. 5.34883720930233
// becomes "5.349".
QString Window(double value) { return QString::fromStdString(FormatNumberText(value)); }
QString Shown(double value) { return Window(value).trimmed(); }
QString Rounded(double value) { return QString::number(value, 'f', 3); }

// Reads a step's texts as the window does.
auto Reader(const Design& design, DesignStep step) {
  // Reads each named input as the window does, taking the leading number of the text, so "35度"
  // reads 35. The lambda keeps a reference to design, so it must not outlive the design passed in.
  return [&design, step](std::string_view name) {
    return ParseLeadingNumber(design.text(step, QString::fromLatin1(name)).toStdString());
  };
}

// Presses "涵长计算" in the culvert length window: the results as the window writes them.
CulvertLengthResults ComputeLengths(Design& design) {
  // Works like the window: it reads the inputs and two choices, computes, and writes LS and LX
  // back as text. std::get throws if the calculation returns its other alternative instead of
  // results, so this helper only suits designs that compute.
  const DesignStep step = DesignStep::CulvertLength;
  const CulvertLengthInputs in = ReadCulvertLengthInputs(
      Reader(design, step), static_cast<PortalAlignment>(design.choice(step, "portalAlignment")),
      design.choice(step, "capStoneOnSlopeLine") != 0);
  const auto results = std::get<CulvertLengthResults>(CulvertLengthCalc(in));
  design.step(step).texts["LS"] = Window(results.LS);
  design.step(step).texts["LX"] = Window(results.LX);
  return results;
}

WingWallResults ComputeWingWall(Design& design) {
  const DesignStep step = DesignStep::WingWall;
  const WingWallResults r = WingWallCalc(ReadWingWallInputs(
      Reader(design, step), static_cast<WingWallSide>(design.choice(step, "wingWallSide")),
      static_cast<EndWallType>(design.choice(step, "endWallType")),
      static_cast<PortalType>(design.choice(step, "portalType"))));
  // The results are stored as the window writes them. The sheet only takes a step as computed
  // while these match its inputs, as the test of edited results shows.
  design.step(step).texts["wallBodyVolume"] = Window(r.wallBodyVolume);
  design.step(step).texts["foundationVolume"] = Window(r.foundationVolume);
  design.step(step).texts["topFaceArea"] = Window(r.topFaceArea);
  return r;
}

ConeSlopeResults ComputeConeSlope(Design& design) {
  const DesignStep step = DesignStep::ConeSlope;
  const ConeSlopeResults r = ConeSlopeCalc(
      ReadConeSlopeInputs(Reader(design, step), design.choice(step, "hasGradeChange") == 1));
  design.step(step).texts["fillVolume"] = Window(r.fillVolume);
  design.step(step).texts["pitchingVolume"] = Window(r.pitchingVolume);
  design.step(step).texts["foundationVolume"] = Window(r.foundationVolume);
  design.step(step).texts["surfaceArea"] = Window(r.surfaceArea);
  return r;
}

// A load-state design with the culvert heading filled in, so the sheet's title block has known
// values to find.
Design Informed() {
  Design design = LoadStateDesign();
  design.culvert = {QStringLiteral("G15 沈海高速改扩建"),
                    QStringLiteral("HD-07"),
                    QStringLiteral("K15+000"),
                    QStringLiteral("张工"),
                    QStringLiteral("李工"),
                    QStringLiteral("王工"),
                    QStringLiteral("2026-12-12")};
  return design;
}

// Runs a tool, waits up to 30 s and expects a zero exit. Failures are non-fatal, so the test goes
// on with whatever output there is. Standard output is read as UTF-8.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0)
      << program.toStdString() << " " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The sheet's text with every blank and line break taken out, so that a line the layout wrapped
// still matches.
QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

struct RenderedSheet {
  QString text;  // squeezed
  // Stays 0 if pdfinfo prints no Pages line.
  int pages = 0;
  QString fonts;
  QString images;  // pdfimages -list: a header of two lines, then a line per raster image
};

class CalculationSheetTest : public ::testing::Test {
protected:
  // Writes the design as a PDF in the fixture's folder, overwriting any earlier render. It then
  // collects the squeezed text, the page count, the font table and the image listing.
  RenderedSheet Render(const Design& design) {
    const QString path = dir_.filePath(QStringLiteral("sheet.pdf"));
    const QString problem = WriteCalculationSheet(design, path);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    RenderedSheet sheet;
    sheet.text = Squeezed(Output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
    const QString info = Output(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
    sheet.pages = pages.captured(1).toInt();
    sheet.fonts = Output(QStringLiteral("pdffonts"), {path});
    sheet.images = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    return sheet;
  }

  static void ExpectContains(const RenderedSheet& sheet, const QString& wanted) {
    // The wanted text is squeezed as well, so expectations can keep blanks for readability. Table
    // cells run together, so "4.25 4.25" matches two adjacent cells.
    EXPECT_TRUE(sheet.text.contains(Squeezed(wanted))) << "missing: " << wanted.toStdString();
  }

  QTemporaryDir dir_;
};

TEST_F(CalculationSheetTest, DefaultsShowInputsDerivationsResultsAndSummary) {
  Design design = Informed();
  // All three steps are computed as the windows would compute them, so each one counts as
  // computed.
  const CulvertLengthResults lengths = ComputeLengths(design);
  const WingWallResults wall = ComputeWingWall(design);
  const ConeSlopeResults cone = ComputeConeSlope(design);
  const RenderedSheet sheet = Render(design);

  // The input rows show the text as typed beside the value read, so "0.00" reads 0. The LS0 line
  // is the load case: 5.75 / (1 + 1.5 × 0.05) = 5.75 / 1.075 = 5.34883720930233.
  for (const char* wanted :
       {"涵洞计算书", "G15 沈海高速改扩建", "HD-07", "K15+000", "2026-12-12", "设计", "张工",
        "复核", "李工", "审核", "王工",
        // the input table: symbol, meaning, text as typed, value as read, unit
        "BS 路中线至上游路肩边缘的水平距离 4.25 4.25 m", "路基纵坡 路线纵坡 0.00 0 比值",
        "夹角 涵洞轴线与路线法线的夹角 0 0 °",
        // the derivation, formula with symbols and with numbers
        "θ = 夹角 × π / 180 = 0 × 3.14159265 / 180 = 0",
        "BSu = BS + 上m × 上层厚度 = 4.25 + 1.5 × 0 = 4.25", "情况 A：夹角为 0（正交），cos θ 取 1",
        "NS = BSu + 下m × (HSu − hs) = 4.25 + 1.5 × (2.5 − 1.5) = 5.75",
        "LS0 = NS / (1 + 下m × i0) = 5.75 / (1 + 1.5 × 0.05) = 5.34883720930233",
        "斜交，正翼墙：σ = +1", "β = γ + α", "无变坡点", "|λ| 为表中值 0.2，K 取表值",
        "K = Kᵢ = 1.01", "汇总"}) {
    ExpectContains(sheet, QString::fromUtf8(wanted));
  }
  // Results in the windows' digits, rounded beside them, with their units.
  ExpectContains(
      sheet, QStringLiteral("LS 涵洞上游长度 %1 %2 m").arg(Shown(lengths.LS), Rounded(lengths.LS)));
  ExpectContains(
      sheet, QStringLiteral("LX 涵洞下游长度 %1 %2 m").arg(Shown(lengths.LX), Rounded(lengths.LX)));
  ExpectContains(sheet, QStringLiteral("V 一个墙身体积 %1 %2 m³")
                            .arg(Shown(wall.wallBodyVolume), Rounded(wall.wallBodyVolume)));
  ExpectContains(sheet, QStringLiteral("T 一个翼墙顶面面积 %1 %2 m²")
                            .arg(Shown(wall.topFaceArea), Rounded(wall.topFaceArea)));
  ExpectContains(sheet, QStringLiteral("S 锥坡表面积 %1 %2 m²")
                            .arg(Shown(cone.surfaceArea), Rounded(cone.surfaceArea)));
  // The total goes through Num, the checked number type, before it is formatted the same two ways
  // as the other results.
  const double total = (Num(lengths.LS) + lengths.LX).value();
  ExpectContains(sheet,
                 QStringLiteral("涵洞全长 LS + LX %1 %2 m").arg(Shown(total), Rounded(total)));
  // A design that computes shows no fault text anywhere.
  EXPECT_FALSE(sheet.text.contains(QStringLiteral("计算错误")));

  // Every page says where it stands; the last one counts them all.
  for (int page = 1; page <= sheet.pages; ++page) {
    // Each page footer gives its own number and the page count.
    ExpectContains(sheet, QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(sheet.pages));
  }
  EXPECT_GE(sheet.pages, 4) << "a page or more per step, then the summary";
  // No page number goes past the count, so the count printed in the footers is not too small.
  EXPECT_FALSE(sheet.text.contains(QStringLiteral("第 %1 页").arg(sheet.pages + 1)));

  // The figures are drawn as vectors: not one raster image in the file.
  EXPECT_EQ(sheet.images.split('\n', Qt::SkipEmptyParts).size(), 2) << sheet.images.toStdString();

  // Every font embedded: the "emb" column of every font row says yes.
  const QStringList rows = sheet.fonts.split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(rows.isEmpty()) << sheet.fonts.toStdString();
  for (const QString& row : rows) {
    // A row passes if an Identity-H font is followed by "yes", or if the emb column reads yes and
    // is followed by two yes-or-no columns.
    EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes"))) ||
                row.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)"))))
        << row.toStdString();
  }
}

TEST_F(CalculationSheetTest, SkewedCaseCWithTheCapStoneOffTheSlopeLine) {
  // A skew angle of 30°, road grade 0.02, t of 0.5, a skewed portal (2) and the cap stone off the
  // slope line (0) select case C, whose derivation differs from the load case.
  Design design = Informed();
  StepValues& length = design.step(DesignStep::CulvertLength);
  length.texts["skewAngle"] = QStringLiteral("30");
  length.texts["roadGrade"] = QStringLiteral("0.02");
  length.texts["t"] = QStringLiteral("0.5");
  length.choices["portalAlignment"] = 2;
  length.choices["capStoneOnSlopeLine"] = 0;
  const CulvertLengthResults lengths = ComputeLengths(design);
  const RenderedSheet sheet = Render(design);

  for (const char* wanted : {"情况 C：斜交，洞口与路线斜交", "帽石底端外缘不位于路基边坡延线上",
                             "选项：洞口与路线斜交；帽石底端外缘不位于路基边坡延线上",
                             "θ = 夹角 × π / 180 = 30 × 3.14159265 / 180 = 0.523598775",
                             "LS0 = NS / DS", "LS = LS0 + ΔLS"}) {
    ExpectContains(sheet, QString::fromUtf8(wanted));
  }
  // sin θ and cos θ as the core takes them, and the lines that use them.
  const Num theta = Radians(30);
  // sin θ and cos θ are taken through the core's Radians, Sin and Cos, so their digits match the
  // sheet's exactly.
  const QString sin = Shown(Sin(theta).value());
  const QString cos = Shown(Cos(theta).value());
  ExpectContains(sheet, QStringLiteral("sin θ = sin 0.523598775 = %1").arg(sin));
  ExpectContains(sheet, QStringLiteral("DS = (cos θ + 下m × i0) + (sin θ × 路基纵坡) × 下m = (%1 + "
                                       "1.5 × 0.05) + (%2 × 0.02) × 1.5")
                            .arg(cos, sin));
  // The numbers are the load values already seen in the load case (4.25, 1.5, 2.5, 1.5), the t of
  // 0.5 set above, and 0.3 and 3 for a and b, which this test leaves at their load values.
  ExpectContains(sheet,
                 QStringLiteral("NS = ((BSu + 下m × ((HSu − hs) − t)) + a) − (0.5 × b) × "
                                "sin θ = ((4.25 + 1.5 × ((2.5 − 1.5) − 0.5)) + 0.3) − (0.5 × "
                                "3) × %1")
                     .arg(sin));
  // The width in the ΔLS line loads as 0, so ΔLS is 0 whatever cos θ is.
  ExpectContains(sheet, QStringLiteral("ΔLS = 左护坡道宽 / cos θ = 0 / %1 = 0").arg(cos));
  ExpectContains(
      sheet, QStringLiteral("LS 涵洞上游长度 %1 %2 m").arg(Shown(lengths.LS), Rounded(lengths.LS)));
  ExpectContains(
      sheet, QStringLiteral("LX 涵洞下游长度 %1 %2 m").arg(Shown(lengths.LX), Rounded(lengths.LX)));
}

TEST_F(CalculationSheetTest, AFaultEndsTheStepWhereItArose) {
  // ComputeLengths is not called here, since its std::get would throw on this fault.
  Design design = Informed();
  StepValues& length = design.step(DesignStep::CulvertLength);
  length.texts["mLower"] = QStringLiteral("2");
  // With 下m at 2 and i0 at 0.5, the upstream divisor 1 + 2 × 0.5 is 2, giving LS0 = 6.25 / 2 =
  // 3.125, while the downstream divisor 1 − 2 × 0.5 is 0.
  length.texts["i0"] = QStringLiteral("0.5");  // 1 − 下m × i0 = 0
  ComputeWingWall(design);
  const RenderedSheet sheet = Render(design);

  ExpectContains(sheet, QStringLiteral("LS0 = NS / (1 + 下m × i0) = 6.25 / (1 + 2 × 0.5) = 3.125"));
  ExpectContains(sheet,
                 QStringLiteral("计算错误：除数为零，发生在 LX0 = NX / (1 − 下m × i0) = 6.25 / "
                                "(1 − 2 × 0.5)"));
  // Lines after the fault in the same step are not printed.
  EXPECT_FALSE(sheet.text.contains(Squeezed(QStringLiteral("ΔLS ="))));
  ExpectContains(sheet, QStringLiteral("涵洞上游长度 LS 未计算"));
  // The other steps are made as usual.
  ExpectContains(sheet, QStringLiteral("V 一个墙身体积"));
}

TEST_F(CalculationSheetTest, AnInputThatFaultsOnReadingIsNamed) {
  Design design = Informed();
  // 1e400 exceeds the largest double, so reading H overflows. The input row shows the text with
  // (溢出) in place of the value, and the fault names both H and its text.
  design.step(DesignStep::WingWall).texts["H"] = QStringLiteral("1e400");
  const RenderedSheet sheet = Render(design);
  ExpectContains(sheet, QStringLiteral("H 高端墙高 1e400 （溢出） m"));
  ExpectContains(sheet, QStringLiteral("计算错误：溢出，发生在读取 H（输入文本“1e400”）时"));
}

TEST_F(CalculationSheetTest, AStepNotComputedListsItsInputsAndSaysSo) {
  Design design = Informed();  // the wing wall shows its load results "0"
  ComputeLengths(design);
  // The angle is typed with a unit and reads as 35. The wing wall is left uncomputed, so the sheet
  // lists its inputs but no derivation.
  design.step(DesignStep::WingWall).texts["splayAngle"] = QStringLiteral("35度");
  const RenderedSheet sheet = Render(design);

  ExpectContains(sheet, QStringLiteral("翼墙工程量 未计算"));
  ExpectContains(sheet, QStringLiteral("八字张角 八字墙张角（正交时） 35度 35 °"));
  ExpectContains(sheet, QStringLiteral("一个墙身体积 V 未计算"));
  EXPECT_FALSE(sheet.text.contains(Squeezed(QStringLiteral("A = a / cos β"))));
}

// The stations read chainage on the sheet as in the window: the same widening as 15038.889.
TEST_F(CalculationSheetTest, StationsWrittenAsChainageReadAsInTheWindow) {
  Design design = Informed();
  StepValues& length = design.step(DesignStep::CulvertLength);
  // Z0 is given as chainage and must read as 15038.889, as in the window; the other stations are
  // plain numbers.
  length.texts["zeroWideningStation"] = QStringLiteral("K15+038.889");
  length.texts["fullWideningStation"] = QStringLiteral("14950.88");
  length.texts["culvertStation"] = QStringLiteral("15000");
  length.texts["fullWideningWidth"] = QStringLiteral("1.5");
  // This is the widening the formula gives: 1.5 × (15000 − 15038.889) / (14950.88 − 15038.889) =
  // 1.5 × −38.889 / −88.009 ≈ 0.6628.
  length.texts["wideningWidth"] = QStringLiteral("0.662812894135814");
  const RenderedSheet sheet = Render(design);
  ExpectContains(sheet, QStringLiteral("Z0 加宽为0时桩号 K15+038.889 15038.889 m"));
  ExpectContains(sheet, QStringLiteral("(1.5 × (15000 − 15038.889)) / (14950.88 − 15038.889)"));
  ExpectContains(sheet, QStringLiteral("= 0.662812894135814"));
}

TEST_F(CalculationSheetTest, ResultsEditedAfterTheCalculationAreNotTakenAsComputed) {
  Design design = Informed();
  ComputeLengths(design);
  // After BS changes, the stored LS and LX no longer follow from the inputs, so the step counts as
  // not computed.
  design.step(DesignStep::CulvertLength).texts["BS"] = QStringLiteral("5");  // not recomputed
  const RenderedSheet sheet = Render(design);
  ExpectContains(sheet, QStringLiteral("涵长计算 未计算"));
  ExpectContains(sheet, QStringLiteral("涵洞上游长度 LS 未计算"));
}

TEST_F(CalculationSheetTest, OdtIsAZipWithValidContent) {
  Design design = Informed();
  const CulvertLengthResults lengths = ComputeLengths(design);
  const QString path = dir_.filePath(QStringLiteral("sheet.odt"));
  ASSERT_EQ(WriteCalculationSheet(design, path), QString());
  // unzip -p prints content.xml to standard output. The character data of all text nodes is joined
  // without squeezing, so the formula must appear with its blanks as written.
  const QString content =
      Output(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
  QXmlStreamReader xml(content);
  QString text;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::Characters) text += xml.text();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("涵洞计算书")));
  EXPECT_TRUE(text.contains(Shown(lengths.LS)));
  EXPECT_TRUE(text.contains(QStringLiteral("BSu = BS + 上m × 上层厚度 = 4.25 + 1.5 × 0 = 4.25")));
  const QString listing = Output(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
  // The three figures must be stored in the archive as picture entries.
  for (const char* picture : {"Pictures/Picture1", "Pictures/Picture2", "Pictures/Picture3"}) {
    EXPECT_TRUE(listing.contains(QString::fromLatin1(picture))) << "the figures go as pictures";
  }
}

TEST_F(CalculationSheetTest, AnUnknownSuffixOrAnUnwritablePlaceLeavesNoFile) {
  const Design design = Informed();
  // A suffix the writer does not handle is refused, and so is a path under missing folders.
  // Afterwards the folder holds no file, so neither refusal leaves a partial or temporary file
  // behind.
  EXPECT_FALSE(WriteCalculationSheet(design, dir_.filePath(QStringLiteral("sheet.txt"))).isEmpty());
  const QString missing = dir_.filePath(QStringLiteral("no/such/dir/sheet.pdf"));
  EXPECT_FALSE(WriteCalculationSheet(design, missing).isEmpty());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// `velmora --sheet` as the shell runs it, with no platform chosen.
class SheetCommandTest : public CalculationSheetTest {
protected:
  // Runs the built velmora with the platform and display variables removed, so the sheet command
  // must work with no display and no platform chosen. It waits up to 60 s and returns the process
  // state.
  QProcess::ProcessState Start(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMORA_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.state();
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    // The QFile closes when it goes out of scope at the return, so the bytes are on disk before
    // the path is used.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
};

TEST_F(SheetCommandTest, WritesTheSheetOfADesignFile) {
  Design design = Informed();
  const CulvertLengthResults lengths = ComputeLengths(design);
  // The design file comes from the same serializer whose format the tool reads.
  const QString input = Write(QStringLiteral("k15.velmora"), SerializeDesign(design));
  const QString output = dir_.filePath(QStringLiteral("k15.pdf"));
  QProcess process;
  Start(process, {QStringLiteral("--sheet"), input, QStringLiteral("-o"), output});
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QString text = Squeezed(Output(QStringLiteral("pdftotext"), {output, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains(Shown(lengths.LS)));
}

TEST_F(SheetCommandTest, ABadDesignOrOutputExitsWithTwoAndKeepsTheOldFile) {
  const QString good = Write(QStringLiteral("good.velmora"), SerializeDesign(Informed()));
  // A file cut off after its first key.
  const QString broken = Write(QStringLiteral("broken.velmora"), QByteArray("{\"format\": "));
  // old.pdf is the output of two failing cases and must survive both.
  const QString old = Write(QStringLiteral("old.pdf"), QByteArray("the sheet of last week"));
  struct Row {
    const char* name;
    QStringList arguments;
    QString named;  // what the message must name, so that the designer knows which file failed
  };
  const QString missing = dir_.filePath(QStringLiteral("none.velmora"));
  const QString unwritable = dir_.filePath(QStringLiteral("gone/sheet.pdf"));
  // Each row must exit with 2 and name what went wrong: the broken or missing design, the output
  // under a missing folder, or the -o option when no output is given. Paths use native separators,
  // as the messages show them.
  const Row rows[] = {
      {"broken design file",
       {QStringLiteral("--sheet"), broken, QStringLiteral("-o"), old},
       QDir::toNativeSeparators(broken)},
      {"missing design file",
       {QStringLiteral("--sheet"), missing, QStringLiteral("-o"), old},
       QDir::toNativeSeparators(missing)},
      {"output in a missing folder",
       {QStringLiteral("--sheet"), good, QStringLiteral("-o"), unwritable},
       QDir::toNativeSeparators(unwritable)},
      {"no output named", {QStringLiteral("--sheet"), good}, QStringLiteral("-o")},
  };
  for (const Row& row : rows) {
    QProcess process;
    Start(process, row.arguments);
    EXPECT_EQ(process.exitCode(), 2) << row.name;
    const QString message = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(message.contains(row.named)) << row.name << ": " << message.toStdString();
  }
  QFile kept(old);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("the sheet of last week"));
  // Only the three files written here remain, so no sheet or temporary survives any failed run.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral("broken.velmora"), QStringLiteral("good.velmora"),
                         QStringLiteral("old.pdf")}));
}

// A text field as X11's key bindings make it (the offscreen platform binds no Ctrl+E): it claims
// Ctrl+E before the shortcuts and moves to the end of the line.
class EmacsLineEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  // Accepting ShortcutOverride tells Qt the widget takes Ctrl+E itself, which keeps a window
  // shortcut on that key from firing. The KeyPress then moves the cursor to the end, which is the
  // behaviour the action has to win against.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && IsCtrlE(event)) {
      event->accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress && IsCtrlE(event)) {
      end(false);
      return true;
    }
    return QLineEdit::event(event);
  }

private:
  // Matches Ctrl+E only with Control as the sole modifier.
  static bool IsCtrlE(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier;
  }
};

// Ctrl+E in a text field reaches the window's action instead of moving to the end of the line.
TEST(SheetShortcut, ReachesTheActionFromATextField) {
  QWidget window;
  // The field starts with text, so moving to the end would change the cursor position.
  auto* field = new EmacsLineEdit(QStringLiteral("4.25"), &window);
  auto* action = new QAction(&window);
  action->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
  window.addAction(action);
  // The call under test; without it, the field's override would claim the key and the action would
  // never fire.
  KeepShortcutFromTextFields(action);
  QSignalSpy triggered(action, &QAction::triggered);
  window.show();
  // Shortcuts only reach the active window, so the test waits for activation before sending keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  field->setCursorPosition(0);
  QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(triggered.count(), 1);
  // The cursor still at 0 shows the field did not also act on the key.
  EXPECT_EQ(field->cursorPosition(), 0);
}

}  // namespace
}  // namespace velmora
