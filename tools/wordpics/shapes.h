// Anti-aliased shapes blended over an opaque canvas (icons of the editor panels).
#pragma once
#include <utility>
#include <vector>

#include "canvas.h"

namespace wordpics {

using Pt = std::pair<double, double>;

void FillPoly(Canvas& c, const std::vector<Pt>& pts, Rgb col, double alpha = 1.0);
void FillDisc(Canvas& c, double cx, double cy, double r, Rgb col, double alpha = 1.0);
void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb col, double alpha = 1.0);
void Stroke(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb col, double alpha = 1.0);
void FillBox(Canvas& c, double x0, double y0, double x1, double y1, Rgb col, double alpha = 1.0);

// The 26 tool icons of the palette, drawn in a 40 x 40 square at (x, y).
void DrawToolIcon(Canvas& c, int tool, int x, int y);

}  // namespace wordpics
