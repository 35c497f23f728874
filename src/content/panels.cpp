// The panels: "LevelCompletedPanel" after each solved level, "WavesLevelsCompletedPanel" once
// every level is done, and "OptionsPanel". Each is its own canvas, drawn above the puzzle's UI
// and below the transition overlay (100), so it can be instantiated at the scene root.
#include <memory>

#include "content/registration.h"
#include "content/ui_elements.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "presentation/options_panel.h"
#include "puzzle/level_completed_panel.h"
#include "shell/asset_names.h"
#include "shell/audio_button.h"
#include "shell/back_listener.h"
#include "shell/get_translated_text.h"
#include "shell/template_names.h"

namespace content {

namespace {

using platform::Ref;
using platform::Rgba;
using platform::SceneObject;
using platform::Template;
using platform::Vec2;

constexpr int kCompletionOrder = 50;
constexpr int kOptionsOrder = 60;
constexpr Vec2 kCentre{0.5f, 0.5f};

constexpr Rgba kShade{0.05f, 0.06f, 0.12f, 0.92f};
constexpr Rgba kDim{0, 0, 0, 1};
constexpr float kDimAlpha = 0.65f;
constexpr Rgba kFrame{0.13f, 0.15f, 0.26f, 1};
constexpr Rgba kAccent{0.36f, 0.84f, 0.95f, 1};
constexpr Rgba kInk{0.05f, 0.06f, 0.12f, 1};

SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetEngine().CreateObject(name, &parent);
}

// A root canvas covering the layout.
void AddPanelCanvas(SceneObject& root, int sortingOrder) {
    root.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    AddRect(root, kCentre, {}, platform::UI::kLayoutSize);
}

// A full-screen picture that also keeps presses from reaching what lies below.
platform::Image& AddCover(SceneObject& root, Rgba color) {
    SceneObject& cover = Child(root, "Background");
    AddRect(cover, kCentre, {}, platform::UI::kLayoutSize);
    auto& image = cover.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

SceneObject& AddTitle(SceneObject& parent, const char* key, Vec2 position) {
    SceneObject& title = Child(parent, "Title");
    AddRect(title, kCentre, position, {960, 140});
    AddLabel(title, key, 80).color = kAccent;
    return title;
}

platform::Button& AddButton(SceneObject& parent, const char* name, const char* labelKey,
                            Vec2 position) {
    SceneObject& object = Child(parent, name);
    AddRect(object, kCentre, position, {620, 160});
    object.AddComponent<platform::Image>().color = kAccent;
    auto& button = object.AddComponent<platform::Button>();
    SceneObject& label = Child(object, "Label");
    AddRect(label, kCentre, {}, {600, 120});
    AddLabel(label, labelKey, 56).color = kInk;
    label.GetComponent<GetTranslatedText>()->withNewLines = false;
    return button;
}

Template LevelCompletedPanelTemplate() {
    return Template(Templates::LEVEL_COMPLETED_PANEL, [](SceneObject& root) {
        AddPanelCanvas(root, kCompletionOrder);
        auto& panel = root.AddComponent<UI::LevelCompletedPanel>();
        panel.canvasGroup = root.AddComponent<platform::CanvasGroup>();
        AddCover(root, kShade);
        AddTitle(root, "level_completed_title", {0, 560});

        SceneObject& logo = Child(root, "Logo");
        panel.logoImage = AddRect(logo, kCentre, {0, 160}, {440, 440});
        auto& picture = logo.AddComponent<platform::Image>();
        picture.sprite = std::make_shared<platform::Sprite>("LevelCompletedLogo", kAccent);
        picture.color = kAccent;
        SceneObject& mark = Child(logo, "Mark");
        AddRect(mark, kCentre, {}, {440, 440});
        auto& tick = mark.AddComponent<platform::Text>();
        tick.text = "✓";
        tick.fontSize = 300;
        tick.color = kInk;
        tick.raycastTarget = false;

        platform::Button& next = AddButton(root, "NextLevelButton", "next_level_button", {0, -420});
        panel.nextLevelButton = next.GetComponent<platform::UiRect>();
        // One load per panel: a second tap during the transition would reload the level again.
        next.onClick.Add([target = Ref(panel), button = Ref(next)] {
            button->interactable = false;
            target->LoadNextLevel();
        });
    });
}

Template WavesLevelsCompletedPanelTemplate() {
    return Template(Templates::WAVES_LEVELS_COMPLETED_PANEL, [](SceneObject& root) {
        AddPanelCanvas(root, kCompletionOrder);
        // Opaque: the puzzle behind it has no level to show.
        AddCover(root, kInk);
        AddTitle(root, "all_levels_completed_title", {0, 240});
        SceneObject& message = Child(root, "Message");
        AddRect(message, kCentre, {0, -20}, {940, 300});
        AddLabel(message, "all_levels_completed_message", 48);
    });
}

Template OptionsPanelTemplate() {
    return Template(Templates::OPTIONS_PANEL, [](SceneObject& root) {
        platform::Engine& engine = root.GetEngine();
        AddPanelCanvas(root, kOptionsOrder);
        root.AddComponent<platform::CanvasGroup>();
        auto& panel = root.AddComponent<UI::OptionsPanel>();
        const Ref<UI::OptionsPanel> self(panel);
        root.AddComponent<BranticInc::BackListener>().onBackAction.Add([self] { self->FadeOut(); });
        // The fade takes the cover to full alpha; its own group keeps it a see-through dim.
        panel.background = AddCover(root, kDim);
        panel.background->Object().AddComponent<platform::CanvasGroup>().alpha = kDimAlpha;

        // The frame and the rows on it are siblings, so each scales on its own.
        SceneObject& frame = Child(root, "Frame");
        panel.frame = AddRect(frame, kCentre, {}, {860, 660});
        frame.AddComponent<platform::Image>().color = kFrame;

        SceneObject& title = AddTitle(root, "options_title", {0, 230});
        title.GetComponent<platform::UiRect>()->size = {760, 120};

        SceneObject& sound = Child(root, "SoundRow");
        AddRect(sound, kCentre, {0, 40}, {760, 140});
        SceneObject& soundLabel = Child(sound, "Label");
        AddRect(soundLabel, kCentre, {-150, 0}, {420, 100});
        AddLabel(soundLabel, "options_sound", 52);
        SceneObject& soundSwitch = Child(sound, "AudioButton");
        AddRect(soundSwitch, kCentre, {250, 0}, {130, 130});
        soundSwitch.AddComponent<platform::Image>().color = kAccent;
        auto& toggle = soundSwitch.AddComponent<platform::Toggle>();
        auto& audio = soundSwitch.AddComponent<AudioButton>();
        audio.activeSprite = engine.LoadAsset<platform::Sprite>(Assets::SOUND_ON_ICON);
        audio.inactiveSprite = engine.LoadAsset<platform::Sprite>(Assets::SOUND_OFF_ICON);
        toggle.onValueChanged.Add([audio = Ref(audio)](bool on) { audio->ToggleAudio(on); });
        AddSymbol(soundSwitch, kSoundSymbol, 64, {130, 130}).color = kInk;

        platform::Button& close = AddButton(root, "CloseButton", "close_button", {0, -190});
        close.onClick.Add([self] { self->FadeOut(); });

        panel.scalable = {title.GetComponent<platform::UiRect>(),
                          sound.GetComponent<platform::UiRect>(),
                          close.GetComponent<platform::UiRect>()};
    });
}

}  // namespace

void RegisterPanels(platform::Engine& engine) {
    engine.RegisterTemplate(LevelCompletedPanelTemplate());
    engine.RegisterTemplate(WavesLevelsCompletedPanelTemplate());
    engine.RegisterTemplate(OptionsPanelTemplate());
}

}  // namespace content
