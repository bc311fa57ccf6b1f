/*
 * Implements the shared window checks: the text a control shows, its geometry against a place
 * designed in twips, and the order of the focus chain. A designed place is converted with Twips to
 * pixels before it is compared with geometry().
 */
#include "support/window_checks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include <cstdlib>

#include "numeric/format_number_text.h"
#include "shell/ui/twips.h"

namespace velmora::testing {

QString NumberText(double value) { return QString::fromStdString(FormatNumberText(value)); }

// A QLabel is not a QAbstractButton, so the order of the casts does not matter; any other widget
// shows an empty string.
QString ShownText(const QWidget* widget) {
  if (auto* field = qobject_cast<const QLineEdit*>(widget)) return field->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

void ExpectExactPlace(const QWidget* widget, const Place& place) {
  EXPECT_EQ(widget->geometry(), Twips(place.left, place.top, place.width, place.height));
  EXPECT_EQ(ShownText(widget), QString::fromUtf8(place.text));
}

void ExpectCaptionPlace(const QWidget* widget, const Place& place) {
  const QRect designed = Twips(place.left, place.top, place.width, place.height);
  EXPECT_EQ(widget->x(), designed.x());
  EXPECT_TRUE(widget->geometry().contains(designed));
  // The vertical centres may differ by at most 1 px: with a designed centre y of 20, 19 to 21
  // passes.
  EXPECT_LE(std::abs(widget->geometry().center().y() - designed.center().y()), 1);
  EXPECT_EQ(ShownText(widget), QString::fromUtf8(place.text));
}

QStringList FocusChainOrder(const QWidget* root, const QStringList& names) {
  QStringList chain;
  if (names.isEmpty()) return chain;
  QWidget* start = root->findChild<QWidget*>(names.front());
  if (start == nullptr) {
    ADD_FAILURE() << "no " << names.front().toStdString();
    return chain;
  }
  QWidget* widget = start;
  // The walk stops on returning to the start, so each listed control is reported once, in chain
  // order, and a name the chain never reaches is simply missing.
  do {
    if (names.contains(widget->objectName())) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != start);
  return chain;
}

}  // namespace velmora::testing
