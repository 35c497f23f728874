// "LevelCreation": the level generator under five number fields, the level it made shown on
// the wave buttons, and the controls that generate, keep, list, try and save levels.
#include <memory>
#include <string>

#include "content/content.h"
#include "content/panel_elements.h"
#include "content/puzzle_pieces.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "designer/kept_levels_list.h"
#include "designer/tool_texts.h"
#include "designer/waves_levels_creation_manager.h"
#include "generation/levels_generator.h"
#include "platform/ui.h"
#include "shell/asset_names.h"
#include "shell/get_translated_text.h"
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

// Column 2 is the middle one at x = 0, so columns 0 to 4 give -432, -216, 0, 216 and 432. The
// rects that use it are anchored at the canvas's horizontal middle.
float ColumnX(int column) {
    return (static_cast<float>(column) - 2) * kColumn;
}

// For text the code itself writes and rewrites, such as messages, counts and list rows: no
// translation key is attached, unlike AddLabel.
platform::Text& AddPlainText(SceneObject& object, std::string text, float fontSize) {
    auto& label = object.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

// The limit of the five fields that share a row; the seed has a wider one, since 4294967295 takes
// ten characters.
constexpr std::size_t kFieldCharacters = 8;
// Every seed a whole 32-bit number takes.
constexpr std::size_t kSeedCharacters = 10;
// The row of the seed, the kept list, Try and Copy code, between the fields and the world.
constexpr float kSecondRow = 720;
// Rows a page of the kept list shows.
constexpr int kKeptRows = 8;
// Above the tool's own canvas.
constexpr int kPanelOrder = 10;

// What BuildField hands back for BuildControls to pass on to the manager. The caption stays
// behind, as nothing needs a handle to it.
struct NumberField {
    Ref<platform::InputField> field;
    Ref<platform::Text> message;
};

// Stacks three objects around `at`, measured up from the canvas's bottom centre: the caption 80
// above, the input itself, and an empty message 115 below. For a field at y 515 that is 595, 515
// and 400. The caption and message objects are named after the field, as in "WavesFieldCaption"
// and "WavesFieldMessage".
NumberField BuildField(Engine& engine, SceneObject& canvas, Vec2 at, float width, const char* name,
                       const char* captionKey, std::size_t characters) {
    SceneObject& title = engine.CreateObject(std::string(name) + "Caption", &canvas);
    AddRect(title, {0.5f, 0}, {at.x, at.y + 80}, {width + 10, 50});
    AddLabel(title, captionKey, 30);

    SceneObject& object = engine.CreateObject(name, &canvas);
    AddRect(object, {0.5f, 0}, at, {width, 90});
    auto& field = object.AddComponent<platform::InputField>();
    field.fontSize = 44;
    // Room for any number the generator takes, and no more: the field's width shows that many.
    field.characterLimit = characters;

    SceneObject& note = engine.CreateObject(std::string(name) + "Message", &canvas);
    AddRect(note, {0.5f, 0}, {at.x, at.y - 115}, {width + 15, 120});
    auto& message = AddPlainText(note, "", 24);
    message.color = kClue;
    return {field, message};
}

// The common button, a tile of 200 by 100 with an empty label. The label comes back through
// `label`, so that the caller decides whether it gets a translation key, a symbol or a text that
// changes.
platform::Button& BuildButton(Engine& engine, SceneObject& canvas, Vec2 at, const char* name,
                              platform::Text*& label) {
    SceneObject& object = engine.CreateObject(name, &canvas);
    AddRect(object, {0.5f, 0}, at, {200, 100});
    object.AddComponent<platform::Image>().color = kTile;
    label = &AddSymbol(object, "", 34, {200, 100});
    return object.AddComponent<platform::Button>();
}

// Taking a column number instead of a position selects this overload, which places the button in
// the bottom row at y 250. The caption comes from a GetTranslatedText on the label's own object,
// so the text itself is left empty here.
platform::Button& BuildButton(Engine& engine, SceneObject& canvas, int column, const char* name,
                              const char* captionKey) {
    platform::Text* label = nullptr;
    platform::Button& button = BuildButton(engine, canvas, {ColumnX(column), 250}, name, label);
    label->Object().AddComponent<GetTranslatedText>().sectionName = captionKey;
    return button;
}

// Also in the bottom row, but the label is a fixed symbol that needs no translation, so it is
// written straight into the text.
platform::Button& BuildSymbolButton(Engine& engine, SceneObject& canvas, int column,
                                    const char* name, const char* symbol) {
    platform::Text* label = nullptr;
    platform::Button& button = BuildButton(engine, canvas, {ColumnX(column), 250}, name, label);
    label->text = symbol;
    return button;
}

// The list of kept levels over the tool, each with its delete button, a page at a time.
SceneObject& BuildKeptList(Engine& engine, WavesLevelsCreationManager& manager) {
    SceneObject& root = engine.CreateObject("KeptLevelsPanel");
    AddPanelCanvas(root, kPanelOrder);
    AddCover(root, kPanelShade);
    AddTitle(root, "tool_kept_title", {0, 780});
    auto& list = root.AddComponent<KeptLevelsList>();
    list.manager = manager;
    for (int row = 0; row < kKeptRows; ++row) {
        const std::string name = "KeptLevel_" + std::to_string(row);
        SceneObject& line = Child(root, name.c_str());
        // Rows go down from y 600 in steps of 130: row 0 is at 600 and row 7 at -310, which keeps
        // the last one clear of the page controls at -500.
        AddRect(line, kPanelCentre, {-110, 600 - 130.0f * static_cast<float>(row)}, {800, 110});
        platform::Text& label = AddPlainText(line, "", 32);
        SceneObject& remove = Child(line, "DeleteButton");
        // Measured from the line, not from the panel. The line is centred at x -110, so the button
        // is centred at 400 and starts at 300, just past the line's right edge at 290.
        AddRect(remove, kPanelCentre, {510, 0}, {200, 100});
        remove.AddComponent<platform::Image>().color = kTile;
        SceneObject& removeLabel = Child(remove, "Label");
        AddRect(removeLabel, kPanelCentre, {}, {200, 100});
        AddLabel(removeLabel, "tool_delete_button", 34);
        auto& button = remove.AddComponent<platform::Button>();
        // Passes the row on the screen, 0 to 7, not a position among all kept levels; the list
        // knows which page is showing. `row` is captured by value because the loop variable is
        // gone by the time of a click.
        button.onClick.Add([&list, row] { list.DeleteRow(static_cast<std::size_t>(row)); });
        // Added in row order, so the index in `rows` matches the number that the row's button
        // gives to DeleteRow.
        list.rows.push_back({label, button});
    }
    SceneObject& page = Child(root, "KeptPage");
    AddRect(page, kPanelCentre, {0, -500}, {500, 100});
    list.pageLabel = AddPlainText(page, "", 36);
    // One pass for each arrow: step -1 puts the previous-page button at x -360, step 1 the
    // next-page button at 360, on either side of the page label.
    for (const int step : {-1, 1}) {
        SceneObject& turn = Child(root, step < 0 ? "KeptPreviousPage" : "KeptNextPage");
        AddRect(turn, kPanelCentre, {360.0f * static_cast<float>(step), -500}, {160, 100});
        turn.AddComponent<platform::Image>().color = kTile;
        AddSymbol(turn, step < 0 ? "\u2190" : "\u2192", 40, {160, 100});
        auto& button = turn.AddComponent<platform::Button>();
        // On page 0 the back arrow does nothing, so this handler does not ask for a page below 0.
        button.onClick.Add([&list, step] {
            if (step > 0) {
                list.ShowPage(list.Page() + 1);
            } else if (list.Page() > 0) {
                list.ShowPage(list.Page() - 1);
            }
        });
        (step < 0 ? list.previousPage : list.nextPage) = button;
    }
    // Capturing the reference binds the handler to the scene object, not to the local name, so it
    // still holds after this function has returned.
    AddButton(root, "KeptCloseButton", "close_button", {0, -700}).onClick.Add([&root] {
        root.SetActive(false);
    });
    // Starts hidden; the Kept button made in BuildControls switches the returned root on.
    root.SetActive(false);
    return root;
}

// Levels an earlier run kept and never saved: taken back into the list, or dropped.
void BuildRecoveryOffer(Engine& engine, WavesLevelsCreationManager& manager) {
    SceneObject& root = engine.CreateObject("RecoveryPanel");
    // One order above the kept list, so that the offer covers that panel as well.
    AddPanelCanvas(root, kPanelOrder + 1);
    AddCover(root, kPanelShade);
    SceneObject& message = Child(root, "RecoveryMessage");
    AddRect(message, kPanelCentre, {0, 300}, {940, 300});
    platform::Text& text = AddPlainText(message, "", 48);
    AddButton(root, "TakeRecoveredButton", "tool_recovery_take", {0, 0})
        .onClick.Add([&manager, &root] {
            manager.TakeRecovered();
            root.SetActive(false);
        });
    AddButton(root, "DropRecoveredButton", "tool_recovery_drop", {0, -220})
        .onClick.Add([&manager, &root] {
            manager.DropRecovered();
            root.SetActive(false);
        });
    root.SetActive(false);
    // The panel stays hidden until the manager raises this event, and either button closes it
    // again. The text is written at each offer, before the panel shows, because it depends on how
    // many levels are offered.
    manager.onRecoveryOffered.Add([&root, &text](const std::vector<WavesLevel>& levels) {
        text.text = ToolText("tool_recovery_offer", static_cast<std::int64_t>(levels.size()));
        root.SetActive(true);
    });
}

// Builds the tool's canvas and ties it to the manager in both directions: the manager receives the
// fields, messages and status label, and the buttons receive handlers that call the manager. Those
// handlers hold the manager by reference, so it must live as long as the buttons do.
void BuildControls(Engine& engine, WavesLevelsCreationManager& manager) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();

    // The five fields differ only in column, name and caption. At 190 wide in columns of 216, they
    // stand 26 apart.
    const auto field = [&engine, &canvas](int column, const char* name, const char* caption) {
        return BuildField(engine, canvas, {ColumnX(column), 515}, 190, name, caption,
                          kFieldCharacters);
    };
    const NumberField sections = field(0, "SectionsField", "tool_sections");
    const NumberField waves = field(1, "WavesField", "tool_waves");
    const NumberField answers = field(2, "AnswersField", "tool_answers");
    const NumberField range = field(3, "RangeField", "tool_range");
    const NumberField values = field(4, "ValuesField", "tool_targets");
    // Two columns wide: a seed has up to ten digits.
    const NumberField seed = BuildField(engine, canvas, {(ColumnX(0) + ColumnX(1)) / 2, kSecondRow},
                                        400, "SeedField", "tool_seed", kSeedCharacters);
    // Each field must go with its own message. All the fields share one type and so do the
    // messages, so a swapped pair would still compile and put a message under the wrong field.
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
    manager.seedField = seed.field;
    manager.seedMessage = seed.message;
    // Its message sits between the seed and the captions below, on one line.
    seed.message->GetComponent<platform::UiRect>()->anchoredPosition = {
        (ColumnX(0) + ColumnX(1)) / 2, kSecondRow - 70};
    // BuildField left this message 120 high at y 605, across the captions centred at 595. At y 650
    // and 40 high it ends at 630, above the captions' top edge at 620. Centred on x -324 and 420
    // wide, it ends at -114, short of the Kept button's edge at -100.
    seed.message->GetComponent<platform::UiRect>()->size = {420, 40};

    // The bottom row, from left to right. The handlers only forward to the manager, so the rules
    // for making, keeping and saving levels belong there, not here.
    BuildButton(engine, canvas, 0, "GenerateButton", "tool_generate").onClick.Add([&manager] {
        manager.GenerateNext();
    });
    BuildButton(engine, canvas, 1, "AddButton", "tool_keep").onClick.Add([&manager] {
        manager.AddWave();
    });
    BuildSymbolButton(engine, canvas, 2, "PreviousButton", "\u2190").onClick.Add([&manager] {
        manager.PreviousWave();
    });
    BuildSymbolButton(engine, canvas, 3, "NextButton", "\u2192").onClick.Add([&manager] {
        manager.NextWave();
    });
    BuildButton(engine, canvas, 4, "SaveButton", "tool_save").onClick.Add([&manager] {
        manager.SaveLevels();
    });

    // Built before the Kept button, whose handler captures the panel.
    SceneObject& keptList = BuildKeptList(engine, manager);
    platform::Text* keptLabel = nullptr;
    BuildButton(engine, canvas, {ColumnX(2), kSecondRow}, "KeptButton", keptLabel)
        .onClick.Add([&keptList] { keptList.SetActive(true); });
    // This label has no translation component, since its text contains a number: it is written
    // anew whenever the manager raises onKeptChanged, from the list's size at that moment. The
    // label pointer is captured by value because the local variable ends with this function.
    const auto count = [&manager, keptLabel] {
        keptLabel->text = ToolText("tool_kept_button",
                                   static_cast<std::int64_t>(manager.wavesLevels->levels.size()));
    };
    manager.onKeptChanged.Add(count);

    platform::Text* label = nullptr;
    BuildButton(engine, canvas, {ColumnX(3), kSecondRow}, "TryButton", label)
        .onClick.Add([&manager] { manager.TryLevel(); });
    // Has to come before the next BuildButton call, which points `label` at the Copy code button's
    // label instead.
    label->Object().AddComponent<GetTranslatedText>().sectionName = "tool_try";
    BuildButton(engine, canvas, {ColumnX(4), kSecondRow}, "CopyCodeButton", label)
        .onClick.Add([&manager] { manager.CopyCode(); });
    label->Object().AddComponent<GetTranslatedText>().sectionName = "tool_copy_code";
    label->fontSize = 30;

    SceneObject& status = engine.CreateObject("StatusLabel", &canvas);
    // Below the bottom row: at y 110 and 120 high its top is at 170, while the buttons end at 200.
    // The width of 1040 nearly fills the five columns' 1080.
    AddRect(status, {0.5f, 0}, {0, 110}, {1040, 120});
    manager.statusMessage = AddPlainText(status, "", 30);
    BuildRecoveryOffer(engine, manager);
}

}  // namespace

// The scene's objects, panels and handlers are made inside the builder given to RegisterScene. The
// kept list is an asset of its own, which the builder loads by name.
void RegisterLevelCreationScene(Engine& engine) {
    // Kept levels live with the engine, so stepping through the shipped levels keeps them.
    engine.RegisterAsset(Assets::kKeptLevels,
                         [] { return std::make_shared<ScriptableWavesLevels>(); });
    engine.RegisterScene(Scenes::kLevelCreationScene, [](Engine& e) {
        e.CreateObject("LevelsGenerator").AddComponent<LevelsGenerator>();
        BuildTestWavesPieces(e, kWorldSize, kWorldCentre);
        auto& manager =
            e.CreateObject("WavesLevelsCreationManager").AddComponent<WavesLevelsCreationManager>();
        // Set before BuildControls ties the widgets to the manager, because the handler that
        // counts kept levels reads this list each time it runs.
        manager.wavesLevels = e.LoadAsset<ScriptableWavesLevels>(Assets::kKeptLevels);
        // The same limits the puzzle scene is built from, so the tool and the scene that plays its
        // levels share one set of bounds.
        manager.limits = kPuzzleLimits;
        BuildControls(e, manager);
    });
}

}  // namespace content
