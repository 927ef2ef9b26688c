// The check command of kelmoria-replay.
#pragma once

int CheckCommand(int argc, char** argv);
