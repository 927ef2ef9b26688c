// The player and replay values that tools (the headless driver) read by name while the game
// runs. The start-up registers each folder's values once, bottom up.
#pragma once

void RegisterPlayerValues();
