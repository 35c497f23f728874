#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"

namespace soak {

// Every active button and toggle of the loaded scenes, in tree order.
std::vector<platform::SceneObject*> ActiveControls(const platform::Engine& engine);

// Whether a finger on the middle of the control presses it now: the control takes clicks (its
// own flag and every alpha group above it allow it) and nothing lies over that point. Of two
// panels with a control of the same name, only the one on top passes.
bool PressableNow(const platform::SceneObject& control);

}  // namespace soak
