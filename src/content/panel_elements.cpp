/*
 * Builds the parts that panels share out of plain scene objects: a canvas, a cover, a title and a
 * button, placed from the panel's centre. The builders return what they made, so a caller can
 * adjust it, hook up a handler or pass it on to PlaceInLandscape. That last step copies values
 * from the rectangle as it stands, so any resizing has to come first.
 */
#include "content/panel_elements.h"

#include "content/ui_elements.h"
#include "platform/engine.h"
#include "shell/get_translated_text.h"

namespace content {

platform::SceneObject& Child(platform::SceneObject& parent, const char* name) {
    return parent.GetEngine().CreateObject(name, &parent);
}

void AddPanelCanvas(platform::SceneObject& root, int sortingOrder) {
    root.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    AddRect(root, kPanelCentre, {}, platform::UI::kLayoutSize);
}

platform::Image& AddCover(platform::SceneObject& root, platform::Rgba color) {
    platform::SceneObject& cover = Child(root, "Background");
    AddRect(cover, kPanelCentre, {}, platform::UI::kLayoutSize).fillScreen = true;
    auto& image = cover.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

platform::SceneObject& AddTitle(platform::SceneObject& parent, const char* key,
                                platform::Vec2 position) {
    platform::SceneObject& title = Child(parent, "Title");
    AddRect(title, kPanelCentre, position, {960, 140});
    AddLabel(title, key, 80).color = kPanelAccent;
    return title;
}

void PlaceInLandscape(OrientationLayout& layout, platform::SceneObject& object,
                      platform::Vec2 position, std::optional<platform::Vec2> size) {
    // The object must already have a UiRect. Its anchor, and its size when none is given, are read
    // now: a 620 × 160 button cut to 620 × 120 after this call would still be recorded as 160
    // high.
    platform::UiRect& rect = *object.GetComponent<platform::UiRect>();
    layout.Add(rect, {rect.anchor, position, size.value_or(rect.size)});
}

void PlaceInLandscape(OrientationLayout& layout, platform::Component& control,
                      platform::Vec2 position, std::optional<platform::Vec2> size) {
    PlaceInLandscape(layout, control.Object(), position, size);
}

platform::Button& AddButton(platform::SceneObject& parent, const char* name, const char* labelKey,
                            platform::Vec2 position) {
    platform::SceneObject& object = Child(parent, name);
    AddRect(object, kPanelCentre, position, {620, 160});
    object.AddComponent<platform::Image>().color = kPanelAccent;
    auto& button = object.AddComponent<platform::Button>();
    platform::SceneObject& label = Child(object, "Label");
    AddRect(label, kPanelCentre, {}, {620, 120});
    // Small enough for "Polityka prywatności" to keep its margins on one line on a small phone.
    AddLabel(label, labelKey, 52).color = kPanelInk;
    // Relies on AddLabel having put a GetTranslatedText on the label.
    label.GetComponent<GetTranslatedText>()->withNewLines = false;
    return button;
}

}  // namespace content
