#pragma once

#include "platform/ui.h"

class WavesGameController;

// The puzzle's ways to its next visit, each one reload of the puzzle scene behind the loading
// overlay. The visit after plays what LevelChoice holds for it, or the level at the progress.

// Reloads the puzzle scene. The control pressed for it, when given, takes no more presses, so a
// second tap during the transition loads nothing again.
void ReloadPuzzle(platform::Button* pressed = nullptr);

// The visit on screen again from its start: every wave off and unshifted, points spent on hints
// still spent. A replay restarts as the same replay, a level from outside as the same level.
void RestartLevel(const WavesGameController& game, platform::Button* pressed = nullptr);

// Leaves the visit on screen for what comes after it: the scene a level tried from a tool came
// from, or else the puzzle's next visit (ReloadPuzzle).
void LeaveLevel(const WavesGameController* game, platform::Button* pressed = nullptr);

// Endless levels from now on, after the last of the list, starting with the next visit.
// Throws InvalidOperationError when the catalogue offers none.
void PlayEndlessLevels(platform::Button* pressed = nullptr);
