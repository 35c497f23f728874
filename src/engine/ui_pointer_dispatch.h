#pragma once

#include "platform/engine.h"

namespace platform::detail {

// Adds the UI's pointer dispatch to the engine's input phase, once per engine. The pointer
// input installs it with its first event, so an engine that never sees a pointer pays nothing.
// It also carries the typing into the focused input field.
void InstallUiPointerDispatch(Engine& engine);

// The focused input field loses the keyboard without ending its editing.
void DropInputFocus();

}  // namespace platform::detail
