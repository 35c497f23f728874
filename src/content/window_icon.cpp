/*
 * Looks the icon up by path among the embedded files.
 */
#include "content/window_icon.h"

#include "content/embedded_files.h"

namespace content {

std::string_view WindowIcon() {
    return EmbeddedFile("icons/window.png");
}

}  // namespace content
