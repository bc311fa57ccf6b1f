#pragma once

#include <QIcon>

namespace velmora {

// The cone slope window's icon, painted at 32 × 32 and 16 × 16: a quarter cone of fill faced
// with stone pitching, seen from above, against the abutment.
QIcon PaintConeSlopeIcon();

}  // namespace velmora
