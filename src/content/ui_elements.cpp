/*
 * Assembles small pieces of authored UI by creating objects, attaching components and setting
 * their fields. The texts and focus bars built here have raycastTarget off, so they don't take
 * presses meant for the control beneath. Wording takes two routes: labels hand their key to a
 * GetTranslatedText component, while control names look the message up when asked.
 */
#include "content/ui_elements.h"

#include <cstddef>
#include <utility>

#include "platform/engine.h"
#include "presentation/control_name.h"
#include "presentation/keyboard_focus.h"
#include "shell/game.h"
#include "shell/get_translated_text.h"
#include "shell/language_controller.h"

namespace content {

platform::UiRect& AddRect(platform::SceneObject& object, platform::Vec2 anchor,
                          platform::Vec2 position, platform::Vec2 size) {
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.anchor = anchor;
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

// Adds no UiRect, unlike AddSymbol, so the caller has to place and size the object.
platform::Text& AddLabel(platform::SceneObject& object, std::string key, float fontSize) {
    auto& text = object.AddComponent<platform::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    object.AddComponent<GetTranslatedText>().sectionName = std::move(key);
    return text;
}

platform::Text& AddSymbol(platform::SceneObject& button, std::string symbol, float fontSize,
                          platform::Vec2 size) {
    platform::SceneObject& label = button.GetEngine().CreateObject("Label", &button);
    AddRect(label, {0.5f, 0.5f}, {}, size);
    auto& text = label.AddComponent<platform::Text>();
    text.text = std::move(symbol);
    text.fontSize = fontSize;
    text.raycastTarget = false;
    return text;
}

platform::SceneObject& AddSoundOffMark(platform::SceneObject& soundSwitch, platform::Rgba color) {
    platform::SceneObject& mark = soundSwitch.GetEngine().CreateObject("OffMark", &soundSwitch);
    // Flush with the corner of a 130-unit switch: its half side is 65, and the offset 38 plus half
    // of 54 is 65 as well.
    AddRect(mark, {0.5f, 0.5f}, {38, -38}, {54, 54});
    auto& text = mark.AddComponent<platform::Text>();
    text.text = "\u2715";
    text.fontSize = 40;
    text.color = color;
    text.raycastTarget = false;
    return mark;
}

void NameControl(platform::SceneObject& object, const char* key, const std::string& suffix) {
    // The key is copied into a string, so the caller's pointer need not outlive this call. The
    // controller is fetched on every call, so a later language change is picked up; without a
    // controller the key itself stands in for the message.
    object.AddComponent<ControlName>().text = [key = std::string(key), suffix] {
        const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController();
        return (language ? language->GetMessage(key) : key) + suffix;
    };
}

void AddKeyboardFocus(platform::Engine& engine) {
    // Above the interstitial (200), so the ring shows on the ad's close control too.
    constexpr int kRingOrder = 250;
    constexpr platform::Rgba kRing{1, 0.82f, 0.2f, 1};
    platform::SceneObject& root = engine.CreateObject("KeyboardFocus");
    auto& focus = root.AddComponent<KeyboardFocus>();
    platform::SceneObject& ring = engine.CreateObject("FocusRing", &root);
    ring.AddComponent<platform::Canvas>().sortingOrder = kRingOrder;
    focus.ring = ring;
    const char* names[] = {"Top", "Bottom", "Left", "Right"};
    // Names pair with bars by index, so bars must not outgrow the four names.
    for (std::size_t i = 0; i < focus.bars.size(); ++i) {
        platform::SceneObject& bar = engine.CreateObject(names[i], &ring);
        focus.bars[i] = AddRect(bar, {0.5f, 0.5f}, {}, {});
        auto& image = bar.AddComponent<platform::Image>();
        image.color = kRing;
        image.raycastTarget = false;
    }
}

}  // namespace content
