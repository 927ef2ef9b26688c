// A small scene that exercises the platform the way the game does, for
// testing the driver without depending on the game's own screens.
#pragma once

namespace driver {
int ProbeMain();
}
