#pragma once

#include <vector>

#include "core/waves_level.h"
#include "platform/object.h"
#include "puzzle/wave_button.h"
#include "rendering/wave_drawer.h"

// Puts a level on a scene's wave buttons and drawers: button i shows wave i unshifted, buttons
// beyond the level's waves are hidden (and those within shown again), the target drawer draws
// the answer and the sum drawer a zero wave as long.
void HandOutLevel(const WavesLevel& level, const std::vector<platform::Ref<WaveButton>>& buttons,
                  WaveDrawer& sumDrawer, WaveDrawer& targetDrawer);
