#pragma once

#include "core/extensions.h"

namespace Extensions {

// Whether any UI element that takes hits lies under the primary pointer's current position,
// transparent ones included.
bool IsPointerOverUIObject();

}  // namespace Extensions
