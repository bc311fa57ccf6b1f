#include "support/text_fit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <cmath>

namespace velmora::testing {
namespace {

// The text as painted: a mnemonic marker "&" is not drawn.
QString PaintedText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The ink of one line of `text` laid out in `box` with `alignment`, as QPainter::drawText lays it
// out: the line box (ascent + descent) placed by the alignment, the glyphs' tight bounds (the
// pixels they paint) on its baseline.
QRectF InkInBox(const QFont& font, const QRectF& box, Qt::Alignment alignment,
                const QString& text) {
  if (text.isEmpty()) return {};
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(text);
  const qreal lineHeight = metrics.ascent() + metrics.descent();
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.right() - advance;
  if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - advance) / 2;
  qreal top = box.top();
  if (alignment & Qt::AlignBottom) top = box.bottom() - lineHeight;
  if (alignment & Qt::AlignVCenter) top = box.top() + (box.height() - lineHeight) / 2;
  return metrics.tightBoundingRect(text).translated(x, top + metrics.ascent());
}

QRectF LabelInk(const QLabel* label) {
  QRectF box = label->contentsRect().marginsRemoved(
      QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
  const int indent = label->indent() >= 0 ? label->indent() : 0;
  const Qt::Alignment alignment = label->alignment();
  if (alignment & Qt::AlignLeft) box.setLeft(box.left() + indent);
  if (alignment & Qt::AlignRight) box.setRight(box.right() - indent);
  return InkInBox(label->font(), box, alignment, label->text());
}

QRectF ChoiceInk(const QAbstractButton* button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect box = button->style()->subElementRect(contents, &option, button);
  return InkInBox(button->font(), box, Qt::AlignLeft | Qt::AlignVCenter,
                  PaintedText(button->text()));
}

QRectF PushButtonInk(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  return InkInBox(button->font(), box, Qt::AlignCenter, PaintedText(button->text()));
}

QRectF GroupBoxInk(const QGroupBox* group) {
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.lineWidth = 1;
  option.midLineWidth = 0;
  option.textAlignment = group->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect box =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  // The style draws the title without a vertical alignment: from the top of its rectangle.
  return InkInBox(group->font(), box, Qt::AlignLeft | Qt::AlignTop, PaintedText(group->title()));
}

QString Describe(const QRectF& rect) {
  return QStringLiteral("(%1, %2)-(%3, %4)")
      .arg(rect.left(), 0, 'f', 1)
      .arg(rect.top(), 0, 'f', 1)
      .arg(rect.right(), 0, 'f', 1)
      .arg(rect.bottom(), 0, 'f', 1);
}

// A control a caption must keep clear of: a named widget with no child widgets (a field, a
// button, a label, a figure, a line), not Qt's own internals. Of a label only its ink counts: its
// box is mostly empty room.
bool IsControl(const QWidget* widget) {
  const QString name = widget->objectName();
  return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
         widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

bool IsRelated(const QWidget* a, const QWidget* b) {
  return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// The part of `widget` that its parents up to `window` leave visible, in window coordinates.
QRectF VisibleArea(const QWidget* widget, const QWidget* window) {
  QRectF area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != window;
       parent = parent->parentWidget()) {
    area &= QRectF(parent->mapTo(window, QPoint(0, 0)), parent->size());
  }
  return area & QRectF(window->rect());
}

}  // namespace

QRectF CaptionInk(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return LabelInk(label);
  if (auto* box = qobject_cast<const QCheckBox*>(control))
    return ChoiceInk(box, QStyle::SE_CheckBoxContents);
  if (auto* option = qobject_cast<const QRadioButton*>(control))
    return ChoiceInk(option, QStyle::SE_RadioButtonContents);
  if (auto* button = qobject_cast<const QPushButton*>(control)) return PushButtonInk(button);
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return GroupBoxInk(group);
  return {};
}

QStringList CaptionFaults(const QWidget* window) {
  QStringList faults;
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (const QWidget* captioned : widgets) {
    const QRectF localInk = CaptionInk(captioned);
    if (localInk.isEmpty() || captioned->objectName().isEmpty()) continue;
    // Rows are measured in whole pixels: a glyph's top or bottom fringe that covers less than
    // half a pixel row is not seen.
    QRectF ink = localInk.translated(captioned->mapTo(window, QPoint(0, 0)));
    ink.setTop(std::round(ink.top()));
    ink.setBottom(std::round(ink.bottom()));
    const QString name = captioned->objectName();
    const QRectF visible = VisibleArea(captioned, window);
    if (!visible.contains(ink)) {
      faults << QStringLiteral("%1: caption ink %2 leaves its visible box %3")
                    .arg(name, Describe(ink), Describe(visible));
    }
    for (const QWidget* other : widgets) {
      if (!IsControl(other) || IsRelated(other, captioned)) continue;
      const QPoint origin = other->mapTo(window, QPoint(0, 0));
      const QRectF box = qobject_cast<const QLabel*>(other) != nullptr
                             ? CaptionInk(other).translated(origin)
                             : QRectF(origin, other->size());
      if (box.intersects(ink)) {
        faults << QStringLiteral("%1: caption ink %2 runs into %3 at %4")
                      .arg(name, Describe(ink), other->objectName(), Describe(box));
      }
    }
  }
  return faults;
}

QString FieldTextFault(const QLineEdit* field, const QString& text) {
  // The same room and rule as QLineEdit's painting: the contents rectangle less the text margins
  // and a fixed 2 px each side; the text scrolls unless its rounded width plus the 1 px caret fits.
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->hasFrame()
                         ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                         : 0;
  option.midLineWidth = 0;
  option.features = QStyleOptionFrame::None;
  const QRect contents = field->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                             .marginsRemoved(field->textMargins());
  constexpr int kHorizontalMargin = 2;
  const int room = contents.width() - 2 * kHorizontalMargin;
  const QFontMetricsF metrics(field->font());
  const int used = static_cast<int>(std::lround(metrics.horizontalAdvance(text))) + 1;
  if (used > room) {
    return QStringLiteral("%1: \"%2\" needs %3 px, the field has %4 px")
        .arg(field->objectName(), text)
        .arg(used)
        .arg(room);
  }
  // Vertically the line is centred in the contents rectangle, which clips it.
  const QFontMetrics lineMetrics(field->font());
  const int lineHeight = std::max(lineMetrics.boundingRect(text).height(), lineMetrics.height());
  const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
  const QRectF ink = metrics.tightBoundingRect(text).translated(contents.x() + kHorizontalMargin,
                                                                top + lineMetrics.ascent());
  if (ink.top() < contents.top() || ink.bottom() > contents.bottom() + 1) {
    return QStringLiteral("%1: \"%2\" ink %3 is cut by the field's contents %4")
        .arg(field->objectName(), text, Describe(ink), Describe(QRectF(contents)));
  }
  return {};
}

}  // namespace velmora::testing
