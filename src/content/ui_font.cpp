/*
 * Serves the UI font straight from the program's embedded files.
 */
#include "content/ui_font.h"

#include "content/embedded_files.h"

namespace content {

std::string_view UiFont() {
    return EmbeddedFile("fonts/DejaVuSans-ui.ttf");
}

}  // namespace content
