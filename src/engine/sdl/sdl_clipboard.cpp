/*
 * Puts text on the clipboard, reads it back and opens a share sheet, with one set of methods for
 * the browser and one for the desktop. The browser set calls the two JavaScript functions below
 * and answers reads from its own copy; the desktop set asks SDL.
 */
#include "engine/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Both run inside the tap's event, which the browser asks of either.
EM_JS(void, zarvello_write_clipboard, (const char* text), {
    const value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        // A refusal arrives later, after SetText has returned, so it can only be logged.
        navigator.clipboard.writeText(value).catch(
            function(error) { console.warn("The clipboard refused the text: " + error); });
    }
});

// The result 1 means the sheet was asked for, not that anything was shared.
EM_JS(int, zarvello_open_share_sheet, (const char* text), {
    if (!navigator.share) {
        return 0;
    }
    navigator.share({text : UTF8ToString(text)}).catch(function(error) {
        console.warn("The share sheet closed: " + error);
    });
    return 1;
});
#endif

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

void SdlClipboard::SetText(const std::string& text) {
    written_ = text;
    zarvello_write_clipboard(text.c_str());
}

std::string SdlClipboard::Text() {
    return written_;
}

bool SdlClipboard::OpenShareSheet(const std::string& text) {
    return zarvello_open_share_sheet(text.c_str()) != 0;
}

#else

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot put the text on the clipboard: ") + SDL_GetError());
    }
}

std::string SdlClipboard::Text() {
    char* text = SDL_GetClipboardText();
    // A string must not be built from null, so null reads as empty text.
    std::string copy = text ? text : "";
    // SDL allocated the text, so SDL must free it, after the copy is made.
    SDL_free(text);
    return copy;
}

bool SdlClipboard::OpenShareSheet(const std::string&) {
    // Desktops have no share sheet SDL reaches.
    return false;
}

#endif

}  // namespace platform::sdl
