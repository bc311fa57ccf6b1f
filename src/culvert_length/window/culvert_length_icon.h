#pragma once

#include <QIcon>

namespace velmora {

// The culvert length window's icon, painted at 32 × 32 and 16 × 16: a round culvert pipe under
// a brown embankment with a dark road on top, water in the pipe.
QIcon PaintCulvertLengthIcon();

}  // namespace velmora
