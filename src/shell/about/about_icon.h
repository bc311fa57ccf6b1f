#pragma once

#include <QIcon>

namespace velmora {

// The About dialog's icon, painted at 32 × 32 and 16 × 16: an information sign over a culvert
// arch.
QIcon PaintAboutIcon();

}  // namespace velmora
