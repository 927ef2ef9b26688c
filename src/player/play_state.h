// The player's own state kept across stages.
#pragma once

// Direction of a jump from standing: 2 straight up (set at start-up).
extern int RectJump;
