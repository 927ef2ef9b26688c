// The black bands left and right of the viewport.
#pragma once

int RenderOverBorders();
