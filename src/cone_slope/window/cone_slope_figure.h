#pragma once

#include "shell/ui/figure_canvas.h"

namespace velmora {

// The figure of the cone slope window (`OLE1`): the cone slope in plan, a quarter ellipse with
// semi-axes a = mH and b = nH, and in its two sections along the long and the short axis, with
// the symbols of the input fields.
class ConeSlopeFigure : public FigureCanvas {
public:
  explicit ConeSlopeFigure(QWidget* parent);

protected:
  QSizeF logicalSize() const override;
  void drawFigure(QPainter& painter) const override;
};

}  // namespace velmora
