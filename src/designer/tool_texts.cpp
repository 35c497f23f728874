/*
 * Looks up a message for the tools and puts the arguments into its numbered marks. Both ToolText
 * forms fetch the text, or an empty one without a controller, and leave the rest to Fill, which
 * falls back to the key when the text is empty.
 */
#include "designer/tool_texts.h"

#include <charconv>
#include <system_error>

#include "shell/game.h"
#include "shell/language_controller.h"

namespace {

// The argument a mark such as "2" names, or null for any other text between braces.
const std::string* Argument(std::string_view mark, const std::vector<std::string>& arguments) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(mark.data(), mark.data() + mark.size(), index);
    // The whole mark must be a number from 1 to the argument count: with two arguments "3", "0"
    // and "1x" all give null.
    if (error != std::errc() || end != mark.data() + mark.size() || index < 1 ||
        index > arguments.size()) {
        return nullptr;
    }
    return &arguments[index - 1];
}

std::string Fill(const std::string& text, std::string_view key,
                 const std::vector<std::string>& arguments) {
    if (text.empty()) {
        return std::string(key);
    }
    // Left to right, so an argument that holds "{2}" itself stays as it is.
    std::string filled;
    std::size_t at = 0;
    // "{1} of {2}" with 3 and 7 becomes "3 of 7"; the search resumes behind each closing brace in
    // the message, never in inserted text.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', at)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        const std::string* argument =
            Argument(std::string_view(text).substr(open + 1, close - open - 1), arguments);
        filled.append(text, at, open - at);
        // A mark that names no argument is copied with its braces.
        filled += argument ? *argument : text.substr(open, close - open + 1);
        at = close + 1;
    }
    filled.append(text, at);
    return filled;
}

}  // namespace

std::string ToolText(std::string_view key, const std::vector<std::string>& arguments) {
    const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController();
    return Fill(language ? language->GetMessage(key) : "", key, arguments);
}

std::string ToolText(std::string_view key, std::int64_t count,
                     const std::vector<std::string>& arguments) {
    const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController();
    return Fill(language ? language->GetMessage(key, count) : "", key, arguments);
}
