#pragma once

#include <string>
#include <string_view>

// The system's clipboard and, where the platform has one, its share sheet. Calls reach the
// current engine's clipboard backend (clipboard_backend.h).
namespace platform::Clipboard {

// Puts the text on the clipboard.
void SetText(std::string_view text);
// The clipboard's text; empty when it holds none.
std::string Text();

// How Share handed the text on.
enum class Shared {
    // The system's share sheet took it.
    ShareSheet,
    // There is no share sheet: the text is on the clipboard.
    Clipboard,
};

// Hands the text to the share sheet where there is one, else puts it on the clipboard.
Shared Share(std::string_view text);

}  // namespace platform::Clipboard
