/*
 * Describes one object of the running game as JSON text, using the script player's tap lookup so
 * that the page and scripts agree on where a tap lands.
 */
#include "page_probe.h"

#include <nlohmann/json.hpp>

#include "platform/render2d.h"
#include "platform/ui.h"
#include "script_player.h"

namespace app::web {

std::string DescribeObject(const platform::Engine& engine, const std::string& name) {
    const platform::SceneObject* object = engine.FindObject(name);
    if (!object) {
        return "null";
    }
    // Every key starts out present, so a reader finds null rather than a missing field.
    nlohmann::json description{
        {"screen", {platform::Screen::Width(), platform::Screen::Height()}},
        {"tap", nullptr},
        {"over", nullptr},
        {"text", nullptr},
    };
    try {
        const platform::Vec2 tap = TapPointOf(engine, name);
        description["tap"] = {tap.x, tap.y};
        // Looked up only once a tap point exists; the first hit is the one reported.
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

}  // namespace app::web
