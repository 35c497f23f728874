/*
 * Attaches rectangles and texts to scene objects and returns the new component, so that callers
 * can go on adjusting it.
 */
#include "content/ui_elements.h"

#include <utility>

#include "platform/engine.h"
#include "shell/get_translated_text.h"

namespace content {

platform::UiRect& AddRect(platform::SceneObject& object, platform::Vec2 anchor,
                          platform::Vec2 position, platform::Vec2 size) {
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.anchor = anchor;
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

platform::Text& AddLabel(platform::SceneObject& object, std::string key, float fontSize) {
    auto& text = object.AddComponent<platform::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    // The text itself stays unset here; the key goes to the translating component on the same
    // object.
    object.AddComponent<GetTranslatedText>().sectionName = std::move(key);
    return text;
}

platform::Text& AddSymbol(platform::SceneObject& button, std::string symbol, float fontSize,
                          platform::Vec2 size) {
    platform::SceneObject& label = button.GetEngine().CreateObject("Label", &button);
    // The centre anchor with no offset keeps the symbol in the button's middle, and the size comes
    // from the caller, not from the button.
    AddRect(label, {0.5f, 0.5f}, {}, size);
    auto& text = label.AddComponent<platform::Text>();
    text.text = std::move(symbol);
    text.fontSize = fontSize;
    text.raycastTarget = false;
    return text;
}

}  // namespace content
