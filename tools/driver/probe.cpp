#include "probe.h"

#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/inspect.h"
#include "platform/system.h"

namespace driver {
namespace {

int g_returnHits = 0;  // presses of Return seen
int g_spaceDown = 0;   // Space held this frame
int g_clicks = 0;      // left clicks seen
int g_waitKey = 0;     // what the last WaitKey returned
int g_frames = 0;      // frames drawn
std::string g_typed;   // characters taken with GetChar, as decimal codes
std::string g_mouse = "0,0";
std::string g_file;  // what the last file dialog answered

}  // namespace

// Fills the picture with a colour that changes every frame, reads the keys
// and the mouse, waits for a key on Escape, asks for a file to open on F and
// to save on V, ends on Q and returns on X.
int ProbeMain() {
    plat::StartServices();
    plat::Graphics(plat::kScreenW, plat::kScreenH, false);
    plat::RegisterInt("probe.returnHits", &g_returnHits);
    plat::RegisterInt("probe.spaceDown", &g_spaceDown);
    plat::RegisterInt("probe.clicks", &g_clicks);
    plat::RegisterInt("probe.waitKey", &g_waitKey);
    plat::RegisterInt("probe.frames", &g_frames);
    plat::RegisterString("probe.typed", &g_typed);
    plat::RegisterString("probe.mouse", &g_mouse);
    plat::RegisterString("probe.file", &g_file);
    for (;;) {
        g_returnHits += plat::KeyHit(13);
        g_spaceDown = plat::KeyDown(32);
        g_clicks += plat::MouseHit(1);
        g_mouse = std::to_string(plat::MouseX()) + "," + std::to_string(plat::MouseY());
        for (int c; (c = plat::GetChar()) != 0;) g_typed += (g_typed.empty() ? "" : " ") + std::to_string(c);
        if (plat::KeyHit(27)) g_waitKey = plat::WaitKey();
        if (plat::KeyHit('F'))
            g_file = plat::RequestFile("Open a stage", "stage,txt", false, "Stages\\custom\\");
        if (plat::KeyHit('V'))
            g_file = plat::RequestFile("Save the stage", "", true, "Stages\\custom\\mine.stage");
        if (plat::KeyHit('Q')) plat::End(0);
        if (plat::KeyHit('X')) return 0;
        uint32_t colour = (uint32_t(g_frames * 4 % 256) << 16) | 0x4080u;
        uint32_t* fb = plat::Framebuffer();
        for (int i = 0; i < plat::kScreenW * plat::kScreenH; i++) fb[i] = colour;
        g_frames++;
        plat::Flip(-1);
    }
}

}  // namespace driver
