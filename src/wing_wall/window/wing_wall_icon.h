#pragma once

#include <QIcon>

namespace velmora {

// The wing wall window's icon, painted at 32 × 32 and 16 × 16: two masonry walls splaying out
// from a culvert mouth, water running between them.
QIcon PaintWingWallIcon();

}  // namespace velmora
