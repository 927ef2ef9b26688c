// The level editor's loop.
#pragma once

void LevelEditorHandler();
