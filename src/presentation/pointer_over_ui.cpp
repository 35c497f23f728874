/*
 * Casts at the pointer's position and reports whether the list of hits holds anything.
 */
#include "presentation/pointer_over_ui.h"

#include "platform/input.h"
#include "platform/ui.h"

namespace Extensions {

bool IsPointerOverUIObject() {
    return !platform::UI::RaycastAll(platform::Input::PointerPosition()).empty();
}

}  // namespace Extensions
