#include "shell/ui/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>
#include <string>

#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "shell/ui/twips.h"

namespace velmora {
namespace {

// Pixels of room beyond a caption's advance for its antialiased edge, and between a field label's
// last glyph and the field's frame.
constexpr int kCaptionInkSlack = 2;
constexpr int kCaptionFieldGap = 2;

template <typename Control>
Control* Place(Control* control, const QString& name, const QRect& geometry) {
  control->setObjectName(name);
  control->setGeometry(geometry);
  return control;
}

}  // namespace

void ConfigureStepWindow(QWidget* window, const QString& name, const QString& caption,
                         int widthTwips, int heightTwips) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
  window->resize(TwipsSize(widthTwips, heightTwips));
}

QLineEdit* AddTextField(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& text, const QString& toolTip) {
  auto* field = Place(new QLineEdit(parent), name, geometry);
  SetFieldText(field, text);
  if (!toolTip.isEmpty()) field->setToolTip(toolTip);
  return field;
}

void SetFieldText(QLineEdit* field, const QString& text) {
  field->setText(text);
  // With the caret at 0 the field scrolls back to the start at its next paint.
  field->setCursorPosition(0);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text) {
  return Place(new QLabel(text, parent), name, geometry);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& geometry,
                       const QString& text) {
  auto* button = Place(new QPushButton(text, parent), name, geometry);
  // In a plain window an auto-default button never becomes the default button; it only takes
  // Enter and keypad Enter as a press while it has the focus.
  button->setAutoDefault(true);
  return button;
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QRect& geometry,
                       const QString& text) {
  return Place(new QCheckBox(text, parent), name, geometry);
}

QRadioButton* AddOptionButton(QWidget* parent, const QString& name, const QRect& geometry,
                              const QString& text) {
  return Place(new QRadioButton(text, parent), name, geometry);
}

void FitCaptionBox(QWidget* control) {
  // The size hint covers the text's advance; antialiased glyph edges reach a pixel beyond it.
  const QSize hint = control->sizeHint() + QSize(kCaptionInkSlack, 0);
  QRect box = control->geometry();
  if (hint.width() > box.width()) box.setWidth(hint.width());
  if (hint.height() > box.height()) {
    const int grow = hint.height() - box.height();
    box.adjust(0, -grow / 2, 0, grow - grow / 2);
  }
  control->setGeometry(box);
}

QLabel* AddFieldLabel(QWidget* parent, const QString& name, const QLineEdit* field, int widthTwips,
                      const QString& text) {
  const int width = TwipsToPixels(widthTwips);
  const QRect geometry(field->x() - width, field->y(), width, TwipsToPixels(255));
  auto* label = AddLabel(parent, name, geometry, text);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A gap before the field, so that the last glyph does not touch the field's frame.
  label->setIndent(kCaptionFieldGap);
  return label;
}

double ReadNumber(const QLineEdit* field) {
  return ParseLeadingNumber(field->text().toStdString());
}

std::optional<QString> InputDefaultText(std::span<const FieldControl> controls,
                                        std::span<const InputField> inputs,
                                        std::string_view control) {
  for (const FieldControl& field : controls) {
    if (field.control == control) return ToQString(DefaultTextOf(inputs, field.name));
  }
  return std::nullopt;
}

QLineEdit* FindInputField(const QWidget* window, std::span<const FieldControl> controls,
                          std::string_view name) {
  for (const FieldControl& field : controls) {
    if (field.name != name) continue;
    if (auto* widget = window->findChild<QLineEdit*>(ToQString(field.control))) return widget;
    throw std::logic_error("input field missing from the window: " + std::string(field.control));
  }
  throw std::logic_error("no window field for the input " + std::string(name));
}

void WriteNumber(QLineEdit* field, double value) {
  SetFieldText(field, QString::fromStdString(FormatNumberText(value)));
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velmora
