// The culvert length window (`qlfrm`) driven through its widgets as a designer would: clicks on
// the real buttons, texts typed into the fields, focus moved by mouse and keyboard. Expected
// lengths are worked out here from the engineering formulas in plain double arithmetic and
// compared as the exact texts the fields show.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest/QTest>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/window/culvert_length_window.h"
#include "numeric/arithmetic_fault.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "support/gui_test.h"
#include "support/row_name.h"
#include "support/window_checks.h"

namespace velmora {
namespace {

// Message texts compared whole against what TakeMessages returns; kHint is the box that comes up
// when the focus arrives at HS, Text5.
const QString kPortalTypeText = QStringLiteral("请选择洞口类型，设计：Tavrel");
const QString kStationText = QStringLiteral("请正确输入涵洞桩号，设计：Tavrel");
const QString kRelationText = QStringLiteral("请选择涵底纵坡与超高的关系，设计：Tavrel");
const QString kHint = QStringLiteral(
    "如果路基超高等于0，则不计超高，否则计超高。此处输入未加宽时的低侧路基边缘与未加宽时涵底中心的"
    "高差值");

// The record the untouched window stands for: every field at its default, no portal type chosen
// and the cap stone on the slope line.
CulvertLengthInputs OpeningInputs() {
  // These are the default texts of Text1–Text8 and Text12–Text15 as the layout test lists them;
  // LengthTest starts each expected record here and changes only what its row typed or clicked.
  CulvertLengthInputs in;
  in.BS = 4.25;
  in.BX = 4.25;
  in.mUpper = 1.5;
  in.mLower = 1.5;
  in.HS = 2.5;
  in.hs = 1.5;
  in.hx = 1.5;
  in.i0 = 0.05;
  in.t = 0.2;
  in.a = 0.3;
  in.b = 3;
  in.HX = 2.5;
  return in;
}

using testing::NumberText;

// Each test gets a fresh navigator with the culvert length window shown and active; the helpers
// find controls by object name and click them as a mouse would.
class CulvertLengthWindowTest : public testing::GuiTest {
protected:
  void SetUp() override {
    // Only the culvert length window is real; the other steps are blank stand-ins, enough to see
    // where the navigation buttons lead.
    auto standIn = [](StepNavigator&) -> QWidget* { return new QWidget; };
    // The navigator builds each step's window through these factories; the first builds the real
    // window, fetched below by Step::CulvertLength.
    navigator_ = std::make_unique<StepNavigator>(StepNavigator::Factories{
        [](StepNavigator& n) -> QWidget* { return new CulvertLengthWindow(n); }, standIn, standIn,
        standIn});
    navigator_->Start();
    // qobject_cast gives null unless that step's window really is a CulvertLengthWindow, which the
    // next line asserts.
    window_ = qobject_cast<CulvertLengthWindow*>(navigator_->Window(Step::CulvertLength));
    ASSERT_NE(window_, nullptr);
    // Click and focus tests need the window active, so activation is awaited rather than assumed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  void TearDown() override {
    navigator_.reset();
    GuiTest::TearDown();
  }

  // These helpers tie the tests to the object names the window gives its controls, not to their
  // order or position.
  QLineEdit* Text(int n) const { return Find<QLineEdit>(window_, QStringLiteral("Text%1").arg(n)); }
  QCheckBox* Check(int n) const {
    return Find<QCheckBox>(window_, QStringLiteral("Check%1").arg(n));
  }
  QRadioButton* Option1(int n) const {
    return Find<QRadioButton>(window_, QStringLiteral("Option1(%1)").arg(n));
  }
  QPushButton* Command(int n) const {
    return Find<QPushButton>(window_, QStringLiteral("Command%1").arg(n));
  }
  QString TextOf(int n) const { return Text(n)->text(); }

  // Makes the window the active one again, as the window system does when a box over it closes
  // or the user switches back to it (the offscreen platform leaves no window active then).
  bool ReactivateWindow() {
    // The result says whether activation took effect, so callers can ASSERT on it before looking
    // at the focus.
    window_->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window_);
    Settle();
    return active;
  }

  // A mouse click where a user would click: on a check box's or option button's indicator, in
  // the middle of a push button. A disabled control ignores it.
  static void Click(QAbstractButton* button) {
    // Check boxes and option buttons toggle from a click on the indicator at their left edge, so
    // the click lands 7 pixels in and halfway down; push buttons are clicked at their centre.
    // Being real mouse events, clicks on a disabled control change nothing.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint at = indicator ? QPoint(7, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
  }

  std::unique_ptr<StepNavigator> navigator_;
  CulvertLengthWindow* window_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Opening state and layout

TEST_F(CulvertLengthWindowTest, LoadLeavesCheck1ShownCheckedWithNoPortalTypeChosen) {
  // The object name and title identify the window; the icon only needs to be set.
  EXPECT_EQ(window_->objectName(), QStringLiteral("qlfrm"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("公路涵洞计算程序"));
  EXPECT_FALSE(window_->windowIcon().isNull());

  // Option1(1), the cap stone on the slope line, starts chosen, so the t and a fields are hidden
  // while their labels stay shown.
  EXPECT_TRUE(Option1(1)->isChecked());
  EXPECT_FALSE(Option1(2)->isChecked());
  EXPECT_FALSE(Text(12)->isVisible());
  EXPECT_FALSE(Text(13)->isVisible());
  EXPECT_TRUE(Find<QLabel>(window_, QStringLiteral("Label12"))->isVisible());
  EXPECT_TRUE(Find<QLabel>(window_, QStringLiteral("Label13"))->isVisible());

  // Check1 is shown ticked yet disabled while portalAlignment is None: the tick alone chooses no
  // portal type, as the pair and length tests show by clicking it.
  EXPECT_TRUE(Check(1)->isChecked());
  EXPECT_FALSE(Check(1)->isEnabled());
  EXPECT_FALSE(Check(2)->isChecked());
  EXPECT_FALSE(Check(2)->isEnabled());
  EXPECT_EQ(window_->portalAlignment(), PortalAlignment::None);
  EXPECT_FALSE(Check(3)->isChecked());
  EXPECT_FALSE(Check(4)->isChecked());
  EXPECT_TRUE(Check(3)->isEnabled());
  EXPECT_TRUE(Check(4)->isEnabled());
  EXPECT_EQ(window_->gradientRelation(), GradientRelation::None);
  EXPECT_TRUE(Command(3)->isEnabled());

  // The result fields open empty; only Command1 fills them.
  EXPECT_EQ(TextOf(10), "");
  EXPECT_EQ(TextOf(11), "");
}

// One field's expected layout: its label text, tooltip and default text, and its left, top and
// width in twips. Every field is 270 twips high and every label 255.
struct FieldRow {
  int number;
  const char* label;
  const char* toolTip;
  const char* defaultText;
  int left, top, width;
};

// Each field at its place in the frame, with its label immediately to its left.
TEST_F(CulvertLengthWindowTest, FieldsOpenWithTheirDefaultsInTheFrameBesideTheirLabels) {
  const std::vector<FieldRow> rows = {
      {18, "加宽为0时桩号", "", "15038.889", 1320, 240, 1095},
      {19, "全加宽时桩号", "", "14950.88", 3600, 240, 975},
      {20, "涵洞桩号", "", "15000", 5520, 240, 855},
      {21, "全加宽时宽度", "", "1.5", 7605, 240, 450},  // grown left to hold "1.75"
      {22, "加宽值", "", "0", 720, 480, 1095},
      {23, "超高横坡值", "小数形式输入", "0.02", 2760, 510, 975},
      {1, "BS=", "路基中心至上游路基边缘宽度", "4.25", 480, 840, 735},
      {2, "BX=", "路基中心至下游路基边缘宽度", "4.25", 1680, 840, 735},
      {3, "上m=", "左侧路基边坡", "1.5", 3000, 840, 615},
      {4, "下m=", "右侧路基边坡", "1.5", 4200, 840, 615},
      {5, "HS=", "路基填土总高度,即由涵底中心至路基上游边缘高度(米)", "2.5", 5280, 840, 615},
      {6, "hs=", "洞口上游建筑高度", "1.5", 6360, 840, 735},
      {7, "hx=", "洞口下游建筑高度", "1.5", 7560, 840, 615},
      {8, "i0=", "涵底纵坡，以小数形式表示", "0.05", 480, 1320, 735},
      {9, "夹角=", "涵洞中心线与路中心线垂线间的夹角", "0", 1800, 1320, 735},
      {17, "上层坡度m时厚度=", "上层坡度为上m时的厚度值", "0", 4200, 1320, 615},
      {14, "HX=", "路基填土总高度,即由涵底中心至路基下游边缘高度(米)", "2.5", 5280, 1320, 615},
      {16, "路基纵坡=", "路基纵坡,要输入小数形式的坡度", "0.00", 6960, 1320, 735},
      {12, "t=", "", "0.2", 5880, 2040, 735},
      {13, "a=", "", "0.3", 6960, 2040, 615},
      {15, "b=", "帽石长度", "3", 7920, 2040, 495},
      {24, "左护坡道垂直中线方向总宽度", "", "0", 2880, 2640, 615},
      {25, "右护坡道垂直中线方向总宽度", "", "0", 6240, 2640, 615},
      {10, "LS=", "涵洞上游长度", "", 600, 3600, 855},
      {11, "LX=", "涵洞下游长度", "", 2160, 3600, 975},
  };
  const auto* frame = Find<QGroupBox>(window_, QStringLiteral("Frame1"));
  ASSERT_NE(frame, nullptr);
  // Holds each field followed by its label, so even indices are fields, odd ones labels, and index
  // / 2 gives back the row.
  std::vector<QRect> placed;
  for (const FieldRow& row : rows) {
    SCOPED_TRACE("Text" + std::to_string(row.number));
    const QLineEdit* field = Text(row.number);
    const auto* label = Find<QLabel>(window_, QStringLiteral("Label%1").arg(row.number));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->parentWidget(), frame);
    // Geometry is compared exactly, pixel for pixel, after conversion from twips.
    EXPECT_EQ(field->geometry(), Twips(row.left, row.top, row.width, 270));
    EXPECT_EQ(field->toolTip(), QString::fromUtf8(row.toolTip));
    EXPECT_EQ(field->text(), QString::fromUtf8(row.defaultText));
    EXPECT_EQ(label->text(), QString::fromUtf8(row.label));
    EXPECT_EQ(label->parentWidget(), frame);
    // The label ends one pixel before the field begins, so it sits flush against it, and its text
    // must fit its width in the current font.
    EXPECT_EQ(label->geometry().right() + 1, field->x());
    EXPECT_EQ(label->y(), field->y());
    EXPECT_EQ(label->height(), TwipsToPixels(255));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    placed.push_back(field->geometry());
    placed.push_back(label->geometry());
  }
  // No label runs into another field or label.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      // Twips rounding may let neighbours share one row or column of pixels.
      const QRect shared = placed[i].intersected(placed[j]);
      // An overlap counts only when it exceeds one pixel in both directions and involves at least
      // one label; two overlapping fields are not checked here.
      EXPECT_FALSE(shared.width() > 1 && shared.height() > 1 && (i % 2 == 1 || j % 2 == 1))
          << "overlap between rows " << rows[i / 2].number << " and " << rows[j / 2].number;
    }
  }
}

TEST_F(CulvertLengthWindowTest, RewrittenFieldsAndResultsAreSetOffByTheirBackground) {
  // Text3 stands for a plain field, Text1 for one the buttons rewrite, Text10 for a result; the
  // three backgrounds must all differ.
  const QColor plain = Text(3)->palette().color(QPalette::Base);
  const QColor rewritten = Text(1)->palette().color(QPalette::Base);
  const QColor result = Text(10)->palette().color(QPalette::Base);
  EXPECT_NE(rewritten, plain);
  EXPECT_NE(result, plain);
  EXPECT_NE(result, rewritten);
  for (int n = 1; n <= 25; ++n) {
    // Command3 rewrites Text1, Text2, Text5 and Text14, and Command2 rewrites Text22; Text10 and
    // Text11 receive the lengths.
    const QColor expected = (n == 1 || n == 2 || n == 5 || n == 14 || n == 22) ? rewritten
                            : (n == 10 || n == 11)                             ? result
                                                                               : plain;
    EXPECT_EQ(Text(n)->palette().color(QPalette::Base), expected) << "Text" << n;
  }
}

TEST_F(CulvertLengthWindowTest, FrameTabStripFigureAndButtonsStandAtTheirPlaces) {
  // Window, frame, tab strip and figure area are compared in twips converted to pixels; the tab
  // strip must have exactly one page.
  EXPECT_EQ(window_->size(), TwipsSize(10305, 9420));
  EXPECT_EQ(Find<QGroupBox>(window_, QStringLiteral("Frame1"))->geometry(),
            Twips(960, 600, 8655, 4935));
  EXPECT_EQ(Find<QGroupBox>(window_, QStringLiteral("Frame1"))->title(),
            QStringLiteral("输入数据"));
  const auto* tabs = Find<QTabWidget>(window_, QStringLiteral("tab1"));
  EXPECT_EQ(tabs->geometry(), Twips(720, 120, 9015, 5535));
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("涵长计算"));
  EXPECT_EQ(Find<QWidget>(window_, QStringLiteral("OLE1"))->geometry(),
            Twips(840, 5760, 8790, 3480));

  // The two 计算 buttons stand one above the other: Command2 works out the widening and Command3 the
  // superelevation.
  const testing::Place buttons[] = {
      {"Command2", "计算", 8040, 120, 615, 375},
      {"Command3", "计算", 8040, 480, 615, 375},
      {"Command1", "涵长计算", 600, 4080, 1695, 375},
      {"Command5", "帮助", 2640, 4080, 1695, 375},
      {"Command6", "下一步", 4680, 4080, 1695, 375},
      {"Command4", "退出", 6720, 4080, 1695, 375},
      {"Check3", "涵底纵坡与超高一致", 3840, 510, 1935, 255},
      {"Check4", "涵底纵坡与超高相反", 5760, 510, 1935, 255},
      {"Option1(1)", "帽石底端外缘位于路基边坡延线上", 840, 1800, 3015, 255},
      {"Option1(2)", "帽石底端外缘不位于路基边坡延线上", 4440, 1800, 3255, 255},
      {"Check1", "洞口与路线平行", 840, 2280, 2415, 255},
      {"Check2", "洞口与路线斜交", 4440, 2280, 1935, 255},
  };
  testing::ExpectExactPlaces<QAbstractButton>(window_, buttons);
}

TEST_F(CulvertLengthWindowTest, TabKeyVisitsTheControlsInTheDesignedOrder) {
  const QStringList expected = {
      "Text1",  "Text2",      "Text3",      "Text4",    "Text5",   "Text6",    "Text7",  "Text8",
      "Text9",  "Option1(1)", "Option1(2)", "Text10",   "Text11",  "Command1", "Text12", "Text13",
      "Check1", "Check2",     "Text14",     "Text15",   "Text16",  "Text17",   "Text18", "Text19",
      "Text20", "Text21",     "Text22",     "Command2", "Text23",  "Check3",   "Check4", "Command3",
      "Text24", "Text25",     "Command4",   "Command5", "Command6"};
  // Every control that takes the focus by Tab, in the window's focus chain from Text1 round.
  QStringList chain;
  // Walks nextInFocusChain from Text1 until it comes back; the cap of 100 ends the loop if the
  // chain never returns. Only widgets inside the window that accept Tab focus are kept, so labels
  // and frames drop out.
  QWidget* widget = Text(1);
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && window_->isAncestorOf(widget)) {
      chain << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  } while (widget != Text(1) && chain.size() < 100);
  // Joined into one string each, so a failure prints both orders whole.
  EXPECT_EQ(chain.join(QLatin1Char(' ')).toStdString(),
            expected.join(QLatin1Char(' ')).toStdString());
}

// ---------------------------------------------------------------------------------------------
// Check-box pairs, the skew angle and the cap stone option

struct PairCase {
  // value is compared as an int: the rows take 0 for None, 1 for Parallel or Consistent, and 2 for
  // Skewed or Opposite.
  const char* name;
  int first;                // Check1 or Check3
  std::vector<int> clicks;  // the check boxes clicked, in order
  bool firstChecked;
  bool secondChecked;
  int value;  // portalAlignment for Check1/Check2, gradientRelation for Check3/Check4
};

void PrintTo(const PairCase& row, std::ostream* out) { *out << row.name; }

class PairRuleTest : public CulvertLengthWindowTest,
                     public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, ClickSetsTheValueAndClearsThePartnerWithoutRunningItsHandler) {
  const PairCase& c = GetParam();
  // Check1 and Check2 open disabled, with Text9 at "0"; Check3 and Check4 open enabled, so this
  // matters only for the first pair.
  Text(9)->setText(QStringLiteral("30"));  // enables the portal type boxes
  // Each click runs the box's own handler, which may clear the partner box.
  for (int n : c.clicks) Click(Check(n));
  EXPECT_EQ(Check(c.first)->isChecked(), c.firstChecked);
  EXPECT_EQ(Check(c.first + 1)->isChecked(), c.secondChecked);
  const int value = c.first == 1 ? static_cast<int>(window_->portalAlignment())
                                 : static_cast<int>(window_->gradientRelation());
  EXPECT_EQ(value, c.value);
}

// Each pair holds at most one choice: clicking the ticked box clears it, clicking the other takes
// over. The first row shows that Check1's loaded tick is cleared by one click and chosen only by a
// second.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRuleTest,
    ::testing::Values(
        // Check1 starts checked with no portal type: the first click clears it.
        PairCase{"Check1OnceClearsTheLoadedTick", 1, {1}, false, false, 0},
        PairCase{"Check1TwiceChoosesParallel", 1, {1, 1}, true, false, 1},
        PairCase{"Check2OnceChoosesSkewedAndClearsCheck1", 1, {2}, false, true, 2},
        PairCase{"Check2TwiceClearsTheChoice", 1, {2, 2}, false, false, 0},
        PairCase{"Check1AfterCheck2TakesOver", 1, {2, 1}, true, false, 1},
        PairCase{"Check3OnceChoosesConsistent", 3, {3}, true, false, 1},
        PairCase{"Check4AfterCheck3ChoosesOpposite", 3, {3, 4}, false, true, 2},
        PairCase{"Check3TwiceClearsTheChoice", 3, {3, 3}, false, false, 0}),
    testing::RowName());

// enabled is whether Check1 and Check2 should be enabled once Text9 shows the row's text.
struct SkewTextCase {
  const char* name;
  const char* text;
  bool enabled;
};

void PrintTo(const SkewTextCase& row, std::ostream* out) { *out << row.name; }

class SkewTextTest : public CulvertLengthWindowTest,
                     public ::testing::WithParamInterface<SkewTextCase> {};

// The portal type boxes follow the angle's text, not its number.
TEST_P(SkewTextTest, PortalTypeBoxesAreEnabledUnlessTheTextIsEmptyOrExactlyZero) {
  const SkewTextCase& c = GetParam();
  // Text9 opens as "0"; writing "15" first makes the row's text a real change, even when the row's
  // text is "0".
  Text(9)->setText(QStringLiteral("15"));
  Text(9)->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(Check(1)->isEnabled(), c.enabled);
  EXPECT_EQ(Check(2)->isEnabled(), c.enabled);
  // Enabling or disabling leaves the loaded tick and the None alignment as they were.
  EXPECT_TRUE(Check(1)->isChecked());
  EXPECT_FALSE(Check(2)->isChecked());
  EXPECT_EQ(window_->portalAlignment(), PortalAlignment::None);
}

// Only an empty text and exactly "0" disable the boxes; "0.0", " 0" and even "abc" enable them,
// because the text is compared, not its number.
INSTANTIATE_TEST_SUITE_P(Texts, SkewTextTest,
                         ::testing::Values(SkewTextCase{"Empty", "", false},
                                           SkewTextCase{"Zero", "0", false},
                                           SkewTextCase{"ZeroPointZero", "0.0", true},
                                           SkewTextCase{"BlankZero", " 0", true},
                                           SkewTextCase{"Thirty", "30", true},
                                           SkewTextCase{"NoNumber", "abc", true}),
                         testing::RowName());

// Choosing Skewed and then setting the angle to "0" disables both boxes, yet the tick and the
// choice stay.
TEST_F(CulvertLengthWindowTest, DisablingThePortalBoxesKeepsTheirStateAndChoice) {
  Text(9)->setText(QStringLiteral("30"));
  Click(Check(2));
  Text(9)->setText(QStringLiteral("0"));
  EXPECT_FALSE(Check(2)->isEnabled());
  EXPECT_TRUE(Check(2)->isChecked());
  EXPECT_FALSE(Check(1)->isChecked());
  EXPECT_EQ(window_->portalAlignment(), PortalAlignment::Skewed);
  Click(Check(2));  // a disabled box takes no click
  EXPECT_TRUE(Check(2)->isChecked());
  EXPECT_EQ(window_->portalAlignment(), PortalAlignment::Skewed);
}

TEST_F(CulvertLengthWindowTest, OptionShowsAndHidesTAndAKeepingTheirTexts) {
  // Option1(2) puts the cap stone off the slope line and shows t and a with the texts they kept
  // while hidden.
  Click(Option1(2));
  EXPECT_TRUE(Option1(2)->isChecked());
  EXPECT_FALSE(Option1(1)->isChecked());
  EXPECT_TRUE(Text(12)->isVisible());
  EXPECT_TRUE(Text(13)->isVisible());
  EXPECT_EQ(TextOf(12), "0.2");
  EXPECT_EQ(TextOf(13), "0.3");

  // An edit made while the fields are shown survives their hiding.
  Text(12)->setText(QStringLiteral("0.7"));
  Click(Option1(1));
  EXPECT_TRUE(Option1(1)->isChecked());
  EXPECT_FALSE(Option1(2)->isChecked());
  EXPECT_FALSE(Text(12)->isVisible());
  EXPECT_FALSE(Text(13)->isVisible());
  EXPECT_TRUE(Find<QLabel>(window_, QStringLiteral("Label12"))->isVisible());
  EXPECT_EQ(TextOf(12), "0.7");
  EXPECT_EQ(TextOf(13), "0.3");
}

// ---------------------------------------------------------------------------------------------
// "涵长计算"

TEST_F(CulvertLengthWindowTest, DefaultsGiveTheLengthsOfTheUntouchedWindow) {
  // With the defaults, LS = (4.25 + 1.5 × (2.5 − 1.5)) / (1 + 1.5 × 0.05) = 5.75 / 1.075, and LX =
  // 5.75 / 0.925.
  Click(Command(1));
  EXPECT_EQ(TextOf(10), " 5.34883720930233");
  EXPECT_EQ(TextOf(11), " 6.21621621621622");
}

struct LengthCase {
  const char* name;
  // inputs edits the opening record into what the window should read; a null pointer means the row
  // expects the portal type message instead of lengths.
  std::vector<std::pair<int, const char*>> texts;  // fields typed before the press
  std::vector<const char*> clicks;                 // controls clicked before the press
  void (*inputs)(CulvertLengthInputs&);  // what the window should read; nullptr: the message
};

void PrintTo(const LengthCase& row, std::ostream* out) { *out << row.name; }

class LengthTest : public CulvertLengthWindowTest,
                   public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthTest, Command1WritesTheLengthsOrAsksForThePortalType) {
  const LengthCase& c = GetParam();
  // Texts go in before the clicks, since Text9 must enable Check1 and Check2 before rows can click
  // them.
  for (const auto& [number, text] : c.texts) Text(number)->setText(QString::fromUtf8(text));
  for (const char* name : c.clicks) Click(Find<QAbstractButton>(window_, QString::fromUtf8(name)));
  // Filled beforehand so the test sees the results cleared after a refusal and replaced after a
  // success.
  Text(10)->setText(QStringLiteral("old LS"));
  Text(11)->setText(QStringLiteral("old LX"));

  Click(Command(1));

  if (c.inputs == nullptr) {
    EXPECT_EQ(TakeMessages(), QStringList{kPortalTypeText});
    EXPECT_EQ(TextOf(10), "");
    EXPECT_EQ(TextOf(11), "");
  } else {
    CulvertLengthInputs in = OpeningInputs();
    c.inputs(in);
    // Expected lengths come from CulvertLengthCalc and NumberText themselves, so this checks which
    // fields and choices the window reads, not the formulas.
    const auto outcome = CulvertLengthCalc(in);
    ASSERT_TRUE(std::holds_alternative<CulvertLengthResults>(outcome));
    const auto& expected = std::get<CulvertLengthResults>(outcome);
    EXPECT_EQ(TextOf(10), NumberText(expected.LS));
    EXPECT_EQ(TextOf(11), NumberText(expected.LX));
  }
}

// At the default angle 0 no portal type is asked for. At 30, the loaded tick and a cleared Check1
// both leave the alignment None and bring the message; a second click on Check1 gives Parallel.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthTest,
    ::testing::Values(
        LengthCase{"SkewWithTheLoadedTickStillAsksForThePortalType", {{9, "30"}}, {}, nullptr},
        LengthCase{"SkewWithCheck1ClearedAsksForThePortalType", {{9, "30"}}, {"Check1"}, nullptr},
        LengthCase{"SkewParallelPortals",
                   {{9, "30"}},
                   {"Check1", "Check1"},
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.portalAlignment = PortalAlignment::Parallel;
                   }},
        LengthCase{"SkewParallelPortalsWithRoadGradeAndBerms",
                   {{9, "30"}, {16, "0.02"}, {24, "1"}, {25, "2"}},
                   {"Check1", "Check1"},
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.roadGrade = 0.02;
                     in.bermWidthUpstream = 1;
                     in.bermWidthDownstream = 2;
                     in.portalAlignment = PortalAlignment::Parallel;
                   }},
        LengthCase{"SkewedPortalsTakeHXAndTheCapStoneLength",
                   {{9, "30"}, {14, "3"}, {15, "4"}},
                   {"Check2"},
                   [](CulvertLengthInputs& in) {
                     // With skewed portals, Text14 and Text15 are read; the default case leaves
                     // them unread, as the row with 1e400 shows.
                     in.skewAngle = 30;
                     in.HX = 3;
                     in.b = 4;
                     in.portalAlignment = PortalAlignment::Skewed;
                   }},
        LengthCase{"NegativeSkewSkewedPortals",
                   {{9, "-30"}},
                   {"Check2"},
                   [](CulvertLengthInputs& in) {
                     // A negative angle is read as typed; any angle text other than "" or "0"
                     // enables the portal boxes.
                     in.skewAngle = -30;
                     in.portalAlignment = PortalAlignment::Skewed;
                   }},
        LengthCase{"CapStoneOffTheSlopeLineReadsTAndA",
                   {{12, "0.5"}},
                   {"Option1(2)"},
                   [](CulvertLengthInputs& in) {
                     // Off the slope line, t comes from Text12 and a from Text13, here still its
                     // default 0.3.
                     in.t = 0.5;
                     in.capStoneOnSlopeLine = false;
                   }},
        LengthCase{"SkewedPortalsOffTheSlopeLine",
                   {{9, "30"}, {16, "0.02"}, {12, "0.5"}, {13, "0.4"}},
                   {"Check2", "Option1(2)"},
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.roadGrade = 0.02;
                     in.t = 0.5;
                     in.a = 0.4;
                     in.portalAlignment = PortalAlignment::Skewed;
                     in.capStoneOnSlopeLine = false;
                   }},
        // Fields the case does not read have no effect, even a text that would fault.
        LengthCase{"FieldsTheCaseDoesNotReadAreIgnored",
                   {{12, "1e400"}, {13, "1e400"}, {14, "1e400"}, {15, "1e400"}},
                   {},
                   [](CulvertLengthInputs&) {}},
        LengthCase{"UpperTier",
                   {{17, "1"}, {4, "1.75"}},
                   {},
                   [](CulvertLengthInputs& in) {
                     // Text17 and Text4 are both read in the default case, with no click needed.
                     in.upperTierHeight = 1;
                     in.mLower = 1.75;
                   }}),
    testing::RowName());

TEST_F(CulvertLengthWindowTest, DivisionByZeroLeavesBothResultsAndReportsTheFault) {
  // A first press fills the results, so the faulting press can be seen to leave them as they were.
  Click(Command(1));
  Text(4)->setText(QStringLiteral("2"));    // mLower
  Text(8)->setText(QStringLiteral("0.5"));  // i0: 1 − mLower × i0 = 0

  Click(Command(1));

  // The fault brings exactly one box with only an OK button, its text the one FaultReportText
  // gives for the kind.
  const std::vector<testing::RecordedBox> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].title, QStringLiteral("velmora"));
  EXPECT_TRUE(boxes[0].okOnly);
  EXPECT_EQ(boxes[0].text, FaultReportText(ArithmeticFault::Kind::DivisionByZero));
  EXPECT_EQ(TextOf(10), " 5.34883720930233");
  EXPECT_EQ(TextOf(11), " 6.21621621621622");
  // The window goes on.
  Text(8)->setText(QStringLiteral("0.05"));
  // A later press with a usable i0 computes again; nothing from the fault remains.
  Click(Command(1));
  EXPECT_EQ(TextOf(10), " 5.68181818181818");  // (4.25 + 2 × 1) / 1.1
}

// ---------------------------------------------------------------------------------------------
// The upper "计算": widening

TEST_F(CulvertLengthWindowTest, WideningInterpolatesAtTheCulvertStation) {
  // The defaults give 1.5 × 38.889 / 88.009, the same double the core test checks.
  Click(Command(2));
  EXPECT_EQ(TextOf(22), " 0.662812894135814");

  Text(18)->setText(QStringLiteral("110"));
  Text(19)->setText(QStringLiteral("100"));
  Text(20)->setText(QStringLiteral("105"));
  Text(21)->setText(QStringLiteral("2"));
  Click(Command(2));
  // 2 × (110 − 105) / (110 − 100) = 1, shown as " 1" with no trailing zeros.
  EXPECT_EQ(TextOf(22), " 1");
}

// The station fields take chainage notation; the width field and every other field do not.
TEST_F(CulvertLengthWindowTest, WideningStationsReadChainage) {
  Text(18)->setText(QStringLiteral("K15+038.889"));
  Text(19)->setText(QStringLiteral("k14 ＋ 950.88"));
  Text(20)->setText(QStringLiteral("K15+000"));
  Click(Command(2));
  // No station message: "K15+038.889", a lower-case k with spaces, and a full-width plus sign all
  // read as stations.
  EXPECT_EQ(TakeMessages(), QStringList{});
  EXPECT_EQ(TextOf(22), " 0.662812894135814");  // as the default stations give

  Text(21)->setText(QStringLiteral("K0+002"));  // a width: read by the leading number, 0
  Click(Command(2));
  EXPECT_EQ(TextOf(22), " 0");
}

// Snapshots a field's text the moment a message box appears.
class TextWhenBoxShows : public QObject {
public:
  // Watches every event in the application from construction to destruction, so a box is caught
  // whichever window owns it; one is made per press.
  explicit TextWhenBoxShows(const QLineEdit* field) : field_(field) {
    qApp->installEventFilter(this);
  }
  ~TextWhenBoxShows() override { qApp->removeEventFilter(this); }
  QStringList seen;

protected:
  // Records only the Show of a QMessageBox; returning false lets every event go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr)
      seen << field_->text();
    return false;
  }

private:
  const QLineEdit* field_;
};

TEST_F(CulvertLengthWindowTest, StationOutsideTheWideningShowsTheFullWidthThenTheMessage) {
  // 16000 lies beyond both stations and 14950.88 is the full widening station itself; both are
  // refused, yet the window writes the full width 1.5 before the box opens.
  for (const char* station : {"16000", "14950.88"}) {
    SCOPED_TRACE(station);
    // Reset each round so the 1.5 seen must have been written by this press.
    Text(22)->setText(QStringLiteral("0"));
    Text(20)->setText(QString::fromUtf8(station));
    TextWhenBoxShows snapshot(Text(22));
    Click(Command(2));
    EXPECT_EQ(TakeMessages(), QStringList{kStationText});
    EXPECT_EQ(snapshot.seen, QStringList{QStringLiteral(" 1.5")});
    EXPECT_EQ(TextOf(22), " 1.5");
  }
}

// ---------------------------------------------------------------------------------------------
// The lower "计算": superelevation

struct SuperelevationCase {
  const char* name;
  // relationBox is clicked before Command3; the new texts carry the leading space of the window's
  // number texts.
  int relationBox;  // 3, 4, or 0 for none
  const char* BS;
  const char* BX;
  const char* newBS;
  const char* newBX;
  const char* newHS;
  const char* newHX;
};

void PrintTo(const SuperelevationCase& row, std::ostream* out) { *out << row.name; }

class SuperelevationTest : public CulvertLengthWindowTest,
                           public ::testing::WithParamInterface<SuperelevationCase> {};

TEST_P(SuperelevationTest, Command3RewritesTheCrossSectionThenDisablesItself) {
  const SuperelevationCase& c = GetParam();
  Text(1)->setText(QString::fromUtf8(c.BS));
  Text(2)->setText(QString::fromUtf8(c.BX));
  // Text22 holds the widening Command3 reads.
  Text(22)->setText(QStringLiteral("0.5"));
  Click(Check(c.relationBox));
  Click(Command(3));
  EXPECT_EQ(TextOf(1), c.newBS);
  EXPECT_EQ(TextOf(2), c.newBX);
  EXPECT_EQ(TextOf(5), c.newHS);
  EXPECT_EQ(TextOf(14), c.newHX);
  // After a successful press Command3 stays disabled until HS or the superelevation is edited.
  EXPECT_FALSE(Command(3)->isEnabled());
}

// Widening 0.5, cross slope 0.02, low edge 2.5: the high edge 2.5 + 0.02 × 8.5 = 2.67, the low
// one 2.5 − 0.02 × 0.5 = 2.49.
INSTANTIATE_TEST_SUITE_P(
    Relations, SuperelevationTest,
    ::testing::Values(SuperelevationCase{"ConsistentRaisesTheUpstreamEdge", 3, "4.25", "4.25",
                                         " 4.25", " 4.75", " 2.67", " 2.49"},
                      SuperelevationCase{"OppositeRaisesTheDownstreamEdge", 4, "4.25", "4.25",
                                         " 4.75", " 4.25", " 2.49", " 2.67"},
                      SuperelevationCase{"WidenedSideIsResetToTheSmallerHalfWidth", 3, "4.25", "5",
                                         " 4.25", " 4.75", " 2.67", " 2.49"}),
    testing::RowName());

TEST_F(CulvertLengthWindowTest, SuperelevationWithoutARelationAsksForItAndChangesNothing) {
  Text(22)->setText(QStringLiteral("0.5"));
  Click(Command(3));
  EXPECT_EQ(TakeMessages(), QStringList{kRelationText});
  // The untouched texts lack the leading space a rewrite adds, so these show that nothing was
  // written.
  EXPECT_EQ(TextOf(1), "4.25");
  EXPECT_EQ(TextOf(2), "4.25");
  EXPECT_EQ(TextOf(5), "2.5");
  EXPECT_EQ(TextOf(14), "2.5");
  // Command3 stays enabled, so the press can be repeated once a relation is chosen.
  EXPECT_TRUE(Command(3)->isEnabled());
}

TEST_F(CulvertLengthWindowTest, AdjustedSectionFeedsTheLengths) {
  Click(Check(3));
  Click(Command(3));  // widening 0: BS = BX = 4.25, HS = 2.67, HX = 2.5
  Click(Command(1));
  // (4.25 + 1.5 × (2.67 − 1.5)) / 1.075 and / 0.925, by hand.
  EXPECT_EQ(TextOf(10), " 5.58604651162791");
  EXPECT_EQ(TextOf(11), " 6.49189189189189");
}

TEST_F(CulvertLengthWindowTest, Command3FollowsTheSuperelevationAndTheLowEdge) {
  // Opposite is chosen so the press succeeds and disables Command3.
  Click(Check(4));
  Click(Command(3));
  ASSERT_FALSE(Command(3)->isEnabled());

  // Typing in HS brings it back while there is a superelevation.
  QTest::keyClick(Text(5), Qt::Key_End);
  QTest::keyClicks(Text(5), QStringLiteral("1"));
  EXPECT_TRUE(Command(3)->isEnabled());

  // While the superelevation is 0, neither its own change nor typing in HS enables Command3.
  Text(23)->setText(QStringLiteral("0"));
  EXPECT_FALSE(Command(3)->isEnabled());
  QTest::keyClicks(Text(5), QStringLiteral("2"));
  EXPECT_FALSE(Command(3)->isEnabled());
  Text(23)->setText(QStringLiteral("abc"));  // reads 0
  EXPECT_FALSE(Command(3)->isEnabled());
  // A non-zero superelevation enables Command3 by itself, with no edit of HS.
  Text(23)->setText(QStringLiteral("0.02"));
  EXPECT_TRUE(Command(3)->isEnabled());
}

TEST_F(CulvertLengthWindowTest, OverflowTypedIntoTheSuperelevationIsReported) {
  Text(23)->clear();
  // keyClicks types one key at a time, so the field passes through "1", "1e", "1e4" and "1e40"
  // before "1e400"; only the last overflows, hence exactly one box.
  QTest::keyClicks(Text(23), QStringLiteral("1e400"));
  const std::vector<testing::RecordedBox> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].title, QStringLiteral("velmora"));
  EXPECT_EQ(boxes[0].text, FaultReportText(ArithmeticFault::Kind::Overflow));
  // The overflowing text stays as typed.
  EXPECT_EQ(TextOf(23), "1e400");
  EXPECT_TRUE(Command(3)->isEnabled());  // as "1e40" left it

  // HS re-evaluates the same condition, and faults the same way.
  QTest::keyClicks(Text(5), QStringLiteral("0"));
  // TakeMessages gives the text of the single box this edit raises.
  EXPECT_EQ(TakeMessages(), QStringList{FaultReportText(ArithmeticFault::Kind::Overflow)});
}

// ---------------------------------------------------------------------------------------------
// The HS hint

struct HintCase {
  const char* name;
  // arrive moves the focus to HS from a neighbour or directly; it gets Text4, Text5 and Text6 so
  // each way can start where it needs.
  void (*arrive)(QLineEdit* text4, QLineEdit* text5, QLineEdit* text6);
};

void PrintTo(const HintCase& row, std::ostream* out) { *out << row.name; }

class HintTest : public CulvertLengthWindowTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, EachArrivalOfTheFocusShowsTheHintOnce) {
  // Two rounds show that each new arrival brings the hint again, not only the first.
  for (int arrival = 0; arrival < 2; ++arrival) {
    SCOPED_TRACE("arrival " + std::to_string(arrival));
    ASSERT_TRUE(ReactivateWindow());
    // Text7 holds the focus first, so reaching HS is a change of focus.
    Text(7)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Text(7));
    GetParam().arrive(Text(4), Text(5), Text(6));
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{kHint});
    // The hint's box has closed; the window becomes active again and hands the focus back to
    // HS, which is no new arrival.
    ASSERT_TRUE(ReactivateWindow());
    EXPECT_EQ(QApplication::focusWidget(), Text(5));
    EXPECT_TRUE(TakeMessages().isEmpty());
  }
}

// Tab from Text4 and Shift+Tab from Text6 reach Text5 through the tab order; a mouse click and
// setFocus reach it directly. All four count as arrivals.
INSTANTIATE_TEST_SUITE_P(Arrivals, HintTest,
                         ::testing::Values(HintCase{"Mouse",
                                                    [](QLineEdit*, QLineEdit* text5, QLineEdit*) {
                                                      QTest::mouseClick(text5, Qt::LeftButton);
                                                    }},
                                           HintCase{"Tab",
                                                    [](QLineEdit* text4, QLineEdit*, QLineEdit*) {
                                                      text4->setFocus();
                                                      QTest::keyClick(text4, Qt::Key_Tab);
                                                    }},
                                           HintCase{"ShiftTab",
                                                    [](QLineEdit*, QLineEdit*, QLineEdit* text6) {
                                                      text6->setFocus();
                                                      QTest::keyClick(text6, Qt::Key_Backtab,
                                                                      Qt::ShiftModifier);
                                                    }},
                                           HintCase{"Code", [](QLineEdit*, QLineEdit* text5,
                                                               QLineEdit*) { text5->setFocus(); }}),
                         testing::RowName());

TEST_F(CulvertLengthWindowTest, FocusReturningFromAnotherWindowShowsNoHint) {
  // The first arrival, by Tab, shows the hint once, as in HintTest.
  Text(4)->setFocus();
  QTest::keyClick(Text(4), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(TakeMessages(), QStringList{kHint});
  ASSERT_TRUE(ReactivateWindow());
  ASSERT_EQ(QApplication::focusWidget(), Text(5));

  // Away to another program's window and back.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_NE(QApplication::focusWidget(), Text(5));
  ASSERT_TRUE(ReactivateWindow());
  EXPECT_EQ(QApplication::focusWidget(), Text(5));
  // Regaining the focus through the window's activation is no arrival, so no hint appears.
  EXPECT_TRUE(TakeMessages().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Navigation

TEST_F(CulvertLengthWindowTest, NextHidesTheWindowAndPresentsTheWingWallStep) {
  // A text typed before leaving shows that the same window, not a new one, comes back.
  Text(1)->setText(QStringLiteral("5"));
  Click(Command(6));
  EXPECT_FALSE(window_->isVisible());
  // The wing wall window is created by the first Next, exactly once.
  EXPECT_EQ(navigator_->CreationCount(Step::WingWall), 1);
  ASSERT_NE(navigator_->Window(Step::WingWall), nullptr);
  EXPECT_TRUE(navigator_->Window(Step::WingWall)->isVisible());
  // Previous shows this window again without creating another, its texts kept.
  navigator_->Previous(Step::WingWall, Step::CulvertLength);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(TextOf(1), "5");
  EXPECT_EQ(navigator_->CreationCount(Step::CulvertLength), 1);
}

TEST_F(CulvertLengthWindowTest, HelpPresentsTheAboutDialogBesideTheWindow) {
  // Help creates the about step's window and leaves this one shown.
  Click(Command(5));
  EXPECT_EQ(navigator_->CreationCount(Step::About), 1);
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(CulvertLengthWindowTest, ExitEndsTheTool) {
  // Exit makes the navigator emit exitRequested once and hides the window.
  QSignalSpy exitRequested(navigator_.get(), &StepNavigator::exitRequested);
  Click(Command(4));
  EXPECT_EQ(exitRequested.count(), 1);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace velmora
