// "LevelCreation": the level generator under five number fields, the level it made shown on
// the wave buttons, and the controls that generate, keep and save levels.
#include <memory>
#include <string>

#include "content/content.h"
#include "content/puzzle_pieces.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "designer/waves_levels_creation_manager.h"
#include "generation/levels_generator.h"
#include "platform/ui.h"
#include "shell/asset_names.h"
#include "shell/scene_names.h"

namespace content {

namespace {

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using platform::Vec2;

// The world sits in the top two thirds of the screen, the tool's controls below it.
constexpr Vec2 kWorldSize{14.4f, 25.6f};
constexpr Vec2 kWorldCentre{0, -3.2f};
// Five columns across the layout's width.
constexpr float kColumn = 216;

float ColumnX(int column) {
    return (static_cast<float>(column) - 2) * kColumn;
}

platform::Text& AddPlainText(SceneObject& object, std::string text, float fontSize) {
    auto& label = object.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

constexpr std::size_t kFieldCharacters = 8;

struct NumberField {
    Ref<platform::InputField> field;
    Ref<platform::Text> message;
};

NumberField BuildField(Engine& engine, SceneObject& canvas, int column, const char* name,
                       const char* caption) {
    const float x = ColumnX(column);
    SceneObject& title = engine.CreateObject(std::string(name) + "Caption", &canvas);
    AddRect(title, {0.5f, 0}, {x, 595}, {200, 50});
    AddPlainText(title, caption, 30);

    SceneObject& object = engine.CreateObject(name, &canvas);
    AddRect(object, {0.5f, 0}, {x, 515}, {190, 90});
    auto& field = object.AddComponent<platform::InputField>();
    field.fontSize = 44;
    // Room for any number the generator takes, and no more: the field's width shows 8.
    field.characterLimit = kFieldCharacters;

    SceneObject& note = engine.CreateObject(std::string(name) + "Message", &canvas);
    AddRect(note, {0.5f, 0}, {x, 400}, {205, 120});
    auto& message = AddPlainText(note, "", 24);
    message.color = kClue;
    return {field, message};
}

platform::Button& BuildButton(Engine& engine, SceneObject& canvas, int column, const char* name,
                              const char* caption) {
    SceneObject& object = engine.CreateObject(name, &canvas);
    AddRect(object, {0.5f, 0}, {ColumnX(column), 250}, {200, 100});
    object.AddComponent<platform::Image>().color = kTile;
    AddSymbol(object, caption, 34, {200, 100});
    return object.AddComponent<platform::Button>();
}

void BuildControls(Engine& engine, WavesLevelsCreationManager& manager) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();

    const NumberField sections = BuildField(engine, canvas, 0, "SectionsField", "Sections");
    const NumberField waves = BuildField(engine, canvas, 1, "WavesField", "Waves");
    const NumberField answers = BuildField(engine, canvas, 2, "AnswersField", "Answers");
    const NumberField range = BuildField(engine, canvas, 3, "RangeField", "Range \u00b1");
    const NumberField values = BuildField(engine, canvas, 4, "ValuesField", "Targets \u00b1");
    manager.sectionField = sections.field;
    manager.sectionMessage = sections.message;
    manager.wavesField = waves.field;
    manager.wavesMessage = waves.message;
    manager.answersField = answers.field;
    manager.answersMessage = answers.message;
    manager.rangeField = range.field;
    manager.rangeMessage = range.message;
    manager.valuesField = values.field;
    manager.valuesMessage = values.message;

    BuildButton(engine, canvas, 0, "GenerateButton", "Generate").onClick.Add([&manager] {
        manager.GenerateNext();
    });
    BuildButton(engine, canvas, 1, "AddButton", "Keep").onClick.Add([&manager] {
        manager.AddWave();
    });
    BuildButton(engine, canvas, 2, "PreviousButton", "\u2190").onClick.Add([&manager] {
        manager.PreviousWave();
    });
    BuildButton(engine, canvas, 3, "NextButton", "\u2192").onClick.Add([&manager] {
        manager.NextWave();
    });
    BuildButton(engine, canvas, 4, "SaveButton", "Save").onClick.Add([&manager] {
        manager.SaveLevels();
    });

    platform::Button& copy = BuildButton(engine, canvas, 4, "CopyCodeButton", "Copy code");
    copy.GetComponent<platform::UiRect>()->anchoredPosition = {ColumnX(4), 680};
    copy.onClick.Add([&manager] { manager.CopyCode(); });

    SceneObject& status = engine.CreateObject("StatusLabel", &canvas);
    AddRect(status, {0.5f, 0}, {0, 110}, {1040, 120});
    manager.statusMessage = AddPlainText(status, "", 30);
}

}  // namespace

void RegisterLevelCreationScene(Engine& engine) {
    // Kept levels live with the engine, so stepping through the shipped levels keeps them.
    engine.RegisterAsset(Assets::kKeptLevels,
                         [] { return std::make_shared<ScriptableWavesLevels>(); });
    engine.RegisterScene(Scenes::kLevelCreationScene, [](Engine& e) {
        e.CreateObject("LevelsGenerator").AddComponent<LevelsGenerator>();
        BuildTestWavesPieces(e, kWorldSize, kWorldCentre);
        auto& manager =
            e.CreateObject("WavesLevelsCreationManager").AddComponent<WavesLevelsCreationManager>();
        manager.wavesLevels = e.LoadAsset<ScriptableWavesLevels>(Assets::kKeptLevels);
        manager.limits = kPuzzleLimits;
        BuildControls(e, manager);
    });
}

}  // namespace content
