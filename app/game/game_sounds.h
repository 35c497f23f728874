#pragma once

#include "platform/engine.h"

namespace app {

// Registers the sound clips of assets/audio under the names the scenes load them by. They are
// decoded from the built-in WAV files, so headless runs play (and record) the same clips.
void RegisterSounds(platform::Engine& engine);

}  // namespace app
