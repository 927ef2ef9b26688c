// One logic step of play.
#pragma once

int UpdateGame();
