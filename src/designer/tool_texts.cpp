#include "designer/tool_texts.h"

#include "shell/game.h"
#include "shell/language_controller.h"

namespace {

std::string Fill(std::string text, std::string_view key,
                 const std::vector<std::string>& arguments) {
    if (text.empty()) {
        return std::string(key);
    }
    // Left to right, so an argument that holds "{2}" itself stays as it is.
    std::string filled;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        filled.append(text, at, open - at);
        const std::string mark = text.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        const bool number = !mark.empty() && mark.size() <= 2 &&
                            mark.find_first_not_of("0123456789") == std::string::npos &&
                            (index = std::stoul(mark)) >= 1 && index <= arguments.size();
        filled += number ? arguments[index - 1] : text.substr(open, close - open + 1);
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
