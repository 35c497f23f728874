#pragma once

#include "platform/engine.h"

namespace platform::detail {

// Adds the UI's pointer dispatch to the engine's input phase, once per engine. The pointer
// input installs it with its first event, so an engine that never sees a pointer pays nothing.
void InstallUiPointerDispatch(Engine& engine);

}  // namespace platform::detail
