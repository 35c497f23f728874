/*
 * Reports the running game to the page as JSON text and lets the page press a control by its
 * index. The control list and the tap both start from ScreenControls::InFront, so an index read
 * from one is meant for the other while the screen stays the same.
 */
#include "page_probe.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/screen_controls.h"
#include "script_player.h"

namespace app::web {

std::string DescribeObject(const platform::Engine& engine, const std::string& name) {
    const platform::SceneObject* object = engine.FindObject(name);
    if (!object) {
        return "null";
    }
    // The JSON library reads braced pairs led by a string as an object and other lists as arrays,
    // so the size becomes [width, height]. The nulls stand unless a step below replaces them.
    nlohmann::json description{
        {"screen", {platform::Screen::Width(), platform::Screen::Height()}},
        {"tap", nullptr},
        {"over", nullptr},
        {"text", nullptr},
    };
    try {
        // A throw here leaves both tap and over null, and the text is still filled in below.
        const platform::Vec2 tap = TapPointOf(engine, name);
        description["tap"] = {tap.x, tap.y};
        if (const auto hits = platform::UI::RaycastAll(tap); !hits.empty()) {
            description["over"] = hits.front()->Name();
        }
    } catch (const ScriptError&) {
        // Not tappable, or off the screen: the page sees null.
    }
    if (const auto* text = object->GetComponent<platform::Text>()) {
        description["text"] = text->text;
    }
    return description.dump();
}

std::string DescribeControls() {
    // Made an array explicitly, so a screen without controls gives [] and not null.
    nlohmann::json controls = nlohmann::json::array();
    for (const platform::Component* control : ScreenControls::InFront()) {
        const std::optional<platform::ScreenRect> rect = ScreenControls::RectOf(*control);
        controls.push_back({{"name", ScreenControls::NameOf(*control)},
                            {"rect", {rect->min.x, rect->min.y, rect->max.x, rect->max.y}}});
    }
    return nlohmann::json{{"screen", {platform::Screen::Width(), platform::Screen::Height()}},
                          {"panel", platform::UI::ScreenInFront() != nullptr},
                          {"controls", controls}}
        .dump();
}

bool TapControl(std::size_t index) {
    // Fetched anew, so the index applies to the controls of this moment, not those the page last
    // read.
    const std::vector<platform::Component*> controls = ScreenControls::InFront();
    if (index >= controls.size()) {
        return false;
    }
    const platform::Vec2 middle = ScreenControls::RectOf(*controls[index])->Centre();
    // Press and release fall on the same point, with no frame run between them here.
    platform::Input::InjectPointerDown(middle);
    platform::Input::InjectPointerUp(middle);
    return true;
}

}  // namespace app::web
