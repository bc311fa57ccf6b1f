#pragma once

// Where the style paints a control's text, measured with the control's font metrics, and the
// checks built on it: a caption wholly inside its own box, clear of every other control, and a
// field's text wholly in view. Each check returns one line per fault, naming the control, so a
// failure says which box is too small.

#include <QRectF>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace velmora::testing {

// The ink of the caption of a label, check box, option button, push button or group box, in the
// control's own coordinates; an empty rectangle for any other widget or an empty caption.
QRectF CaptionInk(const QWidget* control);

// Every captioned control below `window` whose caption ink leaves its box (or the part of it
// that its parents leave visible), or overlaps another control.
QStringList CaptionFaults(const QWidget* window);

// Whether `text` in `field` is wholly in view from its first to its last character, the caret
// after it included, as the field would show it once typed: an empty string, or what is cut off.
QString FieldTextFault(const QLineEdit* field, const QString& text);

}  // namespace velmora::testing
