/*
 * Tests how faults and messages reach the user: RunHandler ends a handler at the arithmetic fault
 * and shows one OK-only box that names the fault, while other exceptions are caught and shown as
 * one message. FaultReportText gives each fault kind its own wording, and ShowMessage boxes carry
 * no icon. Every box is caught by the GuiTest recorder and must be drained with TakeBoxes or
 * TakeMessages, because TearDown fails the test for any box still left.
 */
#include <QLineEdit>
#include <QMessageBox>

#include <stdexcept>

#include "numeric/checked_number.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
#include "support/gui_test.h"

namespace velmora {
namespace {

class FaultReportTest : public testing::GuiTest {};

// The first field is written before the fault and keeps its text. The second setText and the flag
// come after the division, so both staying unset shows the handler stopped mid-way.
TEST_F(FaultReportTest, StopsTheHandlerWhereTheFaultArises) {
  QWidget window;
  QLineEdit first(&window);
  QLineEdit second(&window);
  bool resumed = false;
  RunHandler(&window, [&] {
    first.setText(QStringLiteral("written"));
    const Num zero = 0;
    // The division throws before value() returns, so the text of the second field is never set.
    second.setText(QString::number((Num(1) / zero).value()));
    resumed = true;
  });
  EXPECT_EQ(first.text(), QStringLiteral("written"));
  EXPECT_TRUE(second.text().isEmpty());
  EXPECT_FALSE(resumed);
  // Taking the boxes empties the recorder, which keeps TearDown from reporting this expected box.
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("velmora"));
  EXPECT_TRUE(boxes[0].okOnly);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("除数为零")));
}

TEST_F(FaultReportTest, NamesEachKindInChinese) {
  EXPECT_TRUE(FaultReportText(ArithmeticFault::Kind::Overflow).contains(QStringLiteral("溢出")));
  EXPECT_TRUE(FaultReportText(ArithmeticFault::Kind::InvalidArgument)
                  .contains(QStringLiteral("无效的过程调用或参数")));
}

TEST_F(FaultReportTest, OtherExceptionsNeverLeaveTheHandler) {
  QWidget window;
  RunHandler(&window, [] { throw std::runtime_error("boom"); });
  // TakeMessages also checks each box for the "velmora" title and a single OK button.
  EXPECT_EQ(TakeMessages().size(), 1);
}

TEST_F(FaultReportTest, ToolMessagesHaveNoIcon) {
  ShowMessage(nullptr, QStringLiteral("请选择洞口类型，设计：Tavrel"));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(boxes[0].okOnly);
}

}  // namespace
}  // namespace velmora
