/*
 * Paints the side bands black and then puts the caller's colour and viewport back.
 */
#include "render/borders.h"

#include "platform/gfx.h"

int RenderOverBorders() {
    float ox, oy;
    plat::GetOrigin(ox, oy);
    int r, g, b;
    plat::GetColor(r, g, b);
    int vx, vy, vw, vh;
    plat::GetViewport(vx, vy, vw, vh);
    int sw = plat::GraphicsWidth(), sh = plat::GraphicsHeight();
    // The viewport is widened to the whole screen first, since the bands lie outside the current
    // one.
    plat::SetViewport(0, 0, sw, sh);
    plat::SetColor(0, 0, 0);
    if (vx > 0) {
        // Subtracting ox cancels the drawing origin. With vx 16 on an 800-pixel screen the bands
        // cover 0 to 16 and 784 to 800.
        plat::DrawRect(-ox, 0, static_cast<float>(vx), static_cast<float>(sh));
        plat::DrawRect(static_cast<float>(sw - vx) - ox, 0, static_cast<float>(vx), static_cast<float>(sh));
    }
    plat::SetColor(r, g, b);
    plat::SetViewport(vx, vy, vw, vh);
    return 0;
}
