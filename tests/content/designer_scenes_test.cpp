// The level designers' scenes as they are authored: typing, generating, keeping and saving
// levels, and stepping through the shipped ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "core/level_check.h"
#include "core/level_code.h"
#include "core/waves_level_parser.h"
#include "designer/test_waves.h"
#include "designer/waves_levels_creation_manager.h"
#include "engine/headless/headless_overlay.h"
#include "engine_fixture.h"
#include "level_bits.h"
#include "platform/clipboard.h"
#include "platform/device.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "platform/input.h"
#include "platform/overlay_backend.h"
#include "platform/render2d.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

namespace designer_scenes_test {

using platform::Key;
using platform::SceneObject;
namespace Input = platform::Input;

// Three levels of two waves; the answer of each is its first wave.
constexpr const char* kLevels = R"({"levels": [
  {"waves": [{"_values": [1, 2]}, {"_values": [0, 1]}],
   "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [0]},
  {"waves": [{"_values": [3, 1, 1]}, {"_values": [1, 1, 1]}],
   "answer": {"_values": [4, 2, 2]}, "answerWavesAmount": 2, "answerIDs": [0, 1]},
  {"waves": [{"_values": [-1, -1]}, {"_values": [2, 2]}],
   "answer": {"_values": [-1, -1]}, "answerWavesAmount": 1, "answerIDs": [0]}
]})";

// Stands in for the machine so that a test gets Polish whatever the system's own language is.
// Display settings are dropped and a URL is reported as opened without anything being opened.
class PolishDevice final : public platform::DeviceBackend {
  public:
    platform::SystemLanguage PreferredLanguage() override {
        return platform::SystemLanguage::Polish;
    }
    void ApplyDisplaySettings(const platform::DisplaySettings&) override {}
    bool OpenUrl(const std::string&) override { return true; }
};

// Opens a designers' scene on the three levels above and works it as a user would: objects are
// looked up by name, clicked and typed into, and the labels are read back. Look-ups are repeated
// for each use because stepping levels, trying a level and restarting replace the scene's objects,
// so a reference kept across one of these would dangle.
class DesignerScenes : public EngineFixture {
  protected:
    std::shared_ptr<platform::HeadlessOverlay> overlay =
        std::make_shared<platform::HeadlessOverlay>();

    DesignerScenes() : EngineFixture(5) {}

    // Sets the globals first and loads the scene last, so that it starts on the test's levels. It
    // runs again after Restart, which leaves the data directory and the files of the earlier run
    // in place. A test that wants another levels file has to set it after this call, which points
    // it at kept.json.
    void Open(const char* scene) {
        platform::Overlay::SetBackend(overlay);
        content::Register(engine);
        auto levels = std::make_shared<ScriptableWavesLevels>();
        levels->levels = WavesLevelParser::Parse(kLevels, "test levels").levels;
        // Registered after content::Register, so the scenes show the three short levels. The
        // lambda shares ownership of the list, which keeps it alive after Open returns, and every
        // load gets the same object.
        engine.RegisterAsset("WavesLevels", [levels] { return levels; });
        WavesLevelsCreationManager::levelsFile() = data.Path() / "kept.json";
        engine.OpenScene(scene);
        Steps(2);
    }

    // An active object by name, or by "Parent/Child" for one of the many "Label"s.
    SceneObject& Find(const std::string& path) {
        // "KeptButton/Label" has its slash at 10: the object is "KeptButton" and the child
        // "Label". Without a slash find gives npos, and substr(0, npos) is the whole name. Only
        // the first slash splits.
        const std::size_t slash = path.find('/');
        SceneObject* object = engine.FindObject(path.substr(0, slash));
        if (object && slash != std::string::npos) {
            object = object->FindChild(path.substr(slash + 1));
        }
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& name) { return engine.FindObject(name) != nullptr; }

    platform::InputField& Field(const std::string& name) {
        return *Find(name).GetComponent<platform::InputField>();
    }
    std::string Message(const std::string& name) {
        return Find(name).GetComponent<platform::Text>()->text;
    }
    WaveButton& Button(int index) {
        return *Find("WaveButton_" + std::to_string(index)).GetComponent<WaveButton>();
    }

    // Replaces a field's text through the keyboard: a click gives it the focus, one Backspace per
    // frame empties it, and the new text with Return ends the entry. The length is read once
    // before the first press, so the loop does not chase the shrinking text; surplus presses find
    // an empty field.
    void Retype(const std::string& field, const std::string& text) {
        ClickUi(engine, Find(field));
        // Bytes are no fewer than characters: every character goes.
        for (std::size_t i = Field(field).Text().size(); i > 0; --i) {
            Input::InjectKeyDown(Key::Backspace);
            engine.Step(kFrameTime);
        }
        Input::InjectText(text);
        Input::InjectKeyDown(Key::Return);
        engine.Step(kFrameTime);
    }

    // Fetched anew on each call, since a reload of the scene puts another manager in place of the
    // old one.
    WavesLevelsCreationManager& Manager() {
        return *engine.FindFirst<WavesLevelsCreationManager>();
    }

    std::string OverlayText() {
        return overlay->Labels().empty() ? "" : overlay->Labels().front().text;
    }
};

TEST_F(DesignerScenes, TheCreationToolGeneratesAShownLevelFromItsFirstTexts) {
    Open(Scenes::kLevelCreationScene);
    EXPECT_EQ(Field("SectionsField").Text(), "6");
    EXPECT_EQ(Field("WavesField").Text(), "3");
    EXPECT_EQ(Field("AnswersField").Text(), "1");
    EXPECT_EQ(Field("RangeField").Text(), "4");
    EXPECT_EQ(Field("ValuesField").Text(), "4");
    EXPECT_FALSE(Manager().generatedLevel);

    ClickUi(engine, Find("GenerateButton"));
    ASSERT_TRUE(Manager().generatedLevel);
    const WavesLevel level = *Manager().generatedLevel;
    ASSERT_EQ(level.waves.size(), 3u);
    ASSERT_EQ(level.answerIDs.size(), 1u);
    // With one answer wave the target is that very wave; with more it would be their sum.
    EXPECT_TRUE(level.waves[static_cast<std::size_t>(level.answerIDs[0])].Equals(level.answer));
    EXPECT_EQ(level.answer.Length(), 6);
    for (const float sample : level.answer.Points()) {
        EXPECT_TRUE(sample >= -4 && sample < 4 && sample != 0) << sample;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Button(i).Wave().Equals(level.waves[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Button(i).IsOn(), i == level.answerIDs[0]);
    }
    EXPECT_EQ(engine.FindObject("WaveButton_3"), nullptr) << "buttons beyond the level are hidden";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DesignerScenes, CopyCodeShowsAndCopiesTheCodeOfTheShownLevel) {
    Open(Scenes::kLevelCreationScene);
    // The copied code is decoded and compared with the level rather than with a fixed text, so the
    // check covers the way there and back. Shown() gives the level before a generation,
    // generatedLevel the one after it.
    const auto* test = engine.FindFirst<TestWaves>();
    ASSERT_TRUE(test && test->Shown()) << "the tool opens on a shipped level";
    ClickUi(engine, Find("CopyCodeButton"));
    EXPECT_TRUE(SameLevelBits(DecodeLevel(platform::Clipboard::Text()), *test->Shown()))
        << "the shipped level on screen is copied before anything is generated";

    ClickUi(engine, Find("GenerateButton"));
    ASSERT_TRUE(Manager().generatedLevel);
    ClickUi(engine, Find("CopyCodeButton"));
    const std::string code = platform::Clipboard::Text();
    EXPECT_TRUE(SameLevelBits(DecodeLevel(code), *Manager().generatedLevel)) << code;
    EXPECT_EQ(Manager().statusMessage->text, "Code copied: " + code);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DesignerScenes, KeptLevelsAreSavedAppendedToTheFileAndPassTheCheck) {
    // Follows the kept list through two saves: the first writes the same level twice, the second
    // only the new one, and the file then holds 2 + 1 = 3 levels. The second save reports 1 level
    // because the first two are no longer waiting to be saved.
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("AddButton"));
    EXPECT_TRUE(Manager().wavesLevels->levels.empty()) << "nothing is kept before a generation";

    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));
    EXPECT_EQ(Message("StatusLabel"), "1 level kept, not saved yet");
    ClickUi(engine, Find("AddButton"));
    EXPECT_EQ(Message("StatusLabel"),
              "Kept again: this level is now kept 2 times; 2 levels kept, not saved yet")
        << "a repeat is kept, but never silently";
    ASSERT_EQ(Manager().wavesLevels->levels.size(), 2u) << "a second press keeps it again";
    ClickUi(engine, Find("SaveButton"));
    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));
    ClickUi(engine, Find("SaveButton"));
    EXPECT_THAT(Message("StatusLabel"), ::testing::StartsWith("Saved 1 level to "));

    const auto saved = platform::Storage::ReadFile(data.Path() / "kept.json");
    ASSERT_TRUE(saved);
    const WavesLevels file = WavesLevelParser::Parse(*saved, "kept.json");
    ASSERT_EQ(file.levels.size(), 3u);
    EXPECT_EQ(file.levels[0].answer.Points(), file.levels[1].answer.Points());
    for (const WavesLevel& level : file.levels) {
        EXPECT_EQ(FindLevelProblems(level, content::kPuzzleLimits), std::vector<std::string>{});
    }
}

// Stepping through the shipped levels reloads the scene: what the designer typed, the seed and
// the kept levels stay.
TEST_F(DesignerScenes, SteppingLevelsKeepsTheTypedFieldsAndTheKeptLevels) {
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));
    const std::string seed = Field("SeedField").Text();
    const struct {
        const char* field;
        const char* text;
    } typed[] = {{"SectionsField", "5"},
                 {"WavesField", "4"},
                 {"AnswersField", "2"},
                 {"RangeField", "3"},
                 {"ValuesField", "2"}};
    // Each typed value differs from the field's first text (6, 3, 1, 4 and 4), so a reload that
    // set the fields up anew would show.
    for (const auto& t : typed) {
        Retype(t.field, t.text);
    }
    // Right goes from level 0 to 1 and Left back to 0, so two reloads are checked and the index
    // ends where it began.
    for (const Key key : {Key::RightArrow, Key::LeftArrow}) {
        Input::InjectKeyDown(key);
        Steps(2);
        for (const auto& t : typed) {
            EXPECT_EQ(Field(t.field).Text(), t.text) << t.field;
        }
        EXPECT_EQ(Field("SeedField").Text(), seed);
        EXPECT_EQ(Manager().wavesLevels->levels.size(), 1u);
        EXPECT_EQ(Message("KeptButton/Label"), "Kept: 1");
    }
    EXPECT_EQ(TestWaves::level(), 0);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The seed shown after a generation gives the same level again when typed back, and only a typed
// seed is used again: the next press draws a fresh one.
TEST_F(DesignerScenes, ATypedSeedReproducesItsLevel) {
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("GenerateButton"));
    const std::string seed = Field("SeedField").Text();
    ASSERT_THAT(seed, ::testing::MatchesRegex("[0-9]+"));
    // The double braces build a level list of one. Comparing its JSON compares the whole level as
    // text, which also shows the difference on failure.
    const std::string first = WavesLevelParser::ToJson({{*Manager().generatedLevel}});
    EXPECT_THAT(Message("StatusLabel"), ::testing::EndsWith("seed " + seed));

    // The seed field still holds the seed of the first press, but the tool wrote it and nobody
    // typed it, so this press must draw another.
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_NE(Field("SeedField").Text(), seed);
    EXPECT_NE(WavesLevelParser::ToJson({{*Manager().generatedLevel}}), first);

    Retype("SeedField", seed);
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_EQ(WavesLevelParser::ToJson({{*Manager().generatedLevel}}), first);
    EXPECT_EQ(Field("SeedField").Text(), seed);

    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, so the last case is one too many.
    // The braces in {2} have to come back in the message just as typed.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {{"12ab", "'12ab' is no whole number"},
                   {"-1", "'-1' is no whole number"},
                   {"{2}", "'{2}' is no whole number"},
                   {"4294967296", "4294967296 is outside 0 to 4294967295"}};
    for (const auto& r : refused) {
        Retype("SeedField", r.text);
        ClickUi(engine, Find("GenerateButton"));
        EXPECT_EQ(Message("SeedFieldMessage"), r.message);
        EXPECT_EQ(WavesLevelParser::ToJson({{*Manager().generatedLevel}}), first)
            << "the old level stays";
    }
}

// The kept list shows each kept level by its number and target, a page at a time, and deletes
// the one whose button is pressed.
TEST_F(DesignerScenes, TheKeptListShowsAndDeletesKeptLevels) {
    Open(Scenes::kLevelCreationScene);
    std::vector<std::string> targets;
    // Ten levels fill a page of 8 and leave 2 for the second. Rows count from 0 on each page,
    // level numbers from 1 over the whole list.
    for (int i = 0; i < 10; ++i) {
        ClickUi(engine, Find("GenerateButton"));
        ClickUi(engine, Find("AddButton"));
        std::string target;
        for (const float sample : Manager().generatedLevel->answer.Points()) {
            target += (target.empty() ? "" : " ") + platform::FloatToText(sample);
        }
        targets.push_back(target);
    }
    ClickUi(engine, Find("KeptButton"));
    EXPECT_EQ(Message("KeptPage"), "Page 1 of 2");
    EXPECT_EQ(Message("KeptLevel_1"), "2. waves 3, sections 6, target " + targets[1]);
    // Row 1 holds level 2, targets[1]. Once it is gone 9 levels are left, and targets[2] moves up
    // into row 1 under the number 2.
    ClickUi(engine, Find("KeptLevel_1/DeleteButton"));
    ASSERT_EQ(Manager().wavesLevels->levels.size(), 9u);
    EXPECT_EQ(Message("KeptLevel_1"), "2. waves 3, sections 6, target " + targets[2]);
    EXPECT_EQ(Message("StatusLabel"), "Kept level 2 deleted; 9 levels kept, not saved yet");

    ClickUi(engine, Find("KeptNextPage"));
    EXPECT_EQ(Message("KeptPage"), "Page 2 of 2");
    ClickUi(engine, Find("KeptPreviousPage"));
    EXPECT_EQ(Message("KeptPage"), "Page 1 of 2");
    ClickUi(engine, Find("KeptNextPage"));
    // Level 9 is row 0 of page 2. One level before it was deleted, so index 8 of the list now
    // holds targets[9].
    EXPECT_EQ(Message("KeptLevel_0"), "9. waves 3, sections 6, target " + targets[9]);
    EXPECT_FALSE(Shown("KeptLevel_1")) << "a page shows only what it holds";
    ClickUi(engine, Find("KeptLevel_0/DeleteButton"));
    EXPECT_EQ(Message("KeptPage"), "Page 1 of 1") << "the emptied page goes";
    // With 8 levels left there is no second page. Row 7 is index 7 of the list, again shifted by
    // the one deleted before it, so it shows targets[8].
    EXPECT_EQ(Message("KeptLevel_7"), "8. waves 3, sections 6, target " + targets[8]);

    ClickUi(engine, Find("KeptCloseButton"));
    EXPECT_FALSE(Shown("KeptLevelsPanel"));
    EXPECT_EQ(Message("KeptButton/Label"), "Kept: 8");
    ClickUi(engine, Find("SaveButton"));
    const auto saved = platform::Storage::ReadFile(data.Path() / "kept.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(WavesLevelParser::Parse(*saved, "kept.json").levels.size(), 8u);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Try plays the level on screen in the puzzle as a replay; solving it, or the way back, returns
// to the tool with the same level shown and nothing of the player's progress moved.
TEST_F(DesignerScenes, TryPlaysTheShownLevelAndComesBackToTheTool) {
    Open(Scenes::kLevelCreationScene);
    // A copy, not a reference: the player data is compared with this at the end, and a reference
    // would compare the data with itself.
    const PlayerData before = Game::UserPreferences()->PlayerData();
    for (const bool solve : {true, false}) {
        SCOPED_TRACE(solve ? "solved" : "left");
        ClickUi(engine, Find("GenerateButton"));
        // Copied because the manager goes away with its scene once Try opens the puzzle.
        const WavesLevel tried = *Manager().generatedLevel;
        ClickUi(engine, Find("TryButton"));
        Steps(180);
        ASSERT_EQ(engine.ActiveSceneName(), Scenes::WAVES_SCENE);
        const WavesGameController& game = *engine.FindFirst<WavesGameController>();
        EXPECT_TRUE(SameLevelBits(game.Level(), tried));
        EXPECT_EQ(Message("LevelLabel"), "Trying");
        if (solve) {
            // CorrectSeats marks the buttons that make up the answer, one flag per button. It is
            // taken once, before the first tap, so tapping cannot change what the loop works
            // through.
            const std::vector<bool> seats = game.Board().CorrectSeats();
            for (std::size_t i = 0; i < seats.size(); ++i) {
                if (seats[i]) {
                    const platform::Vec2 screen = platform::Camera::Main()->WorldToScreenPoint(
                        Button(static_cast<int>(i)).Object().WorldPosition());
                    TapScreen(engine, screen);
                }
            }
            Steps(300);
            // In a try NextLevelButton leads back to the tool, and no share button is offered.
            EXPECT_EQ(engine.FindObject("ShareButton"), nullptr);
            ClickUi(engine, Find("NextLevelButton"));
        } else {
            ClickUi(engine, Find("BackToToolButton"));
        }
        Steps(180);
        ASSERT_EQ(engine.ActiveSceneName(), Scenes::kLevelCreationScene);
        ASSERT_TRUE(Manager().generatedLevel);
        EXPECT_TRUE(SameLevelBits(*Manager().generatedLevel, tried));
        EXPECT_TRUE(SameLevelBits(*engine.FindFirst<TestWaves>()->Shown(), tried));
    }
    const PlayerData& after = Game::UserPreferences()->PlayerData();
    EXPECT_EQ(after.wavesProgress, before.wavesProgress);
    EXPECT_EQ(after.hintPoints, before.hintPoints);
    EXPECT_EQ(after.replays, before.replays);
    EXPECT_EQ(after.dailySolved, before.dailySolved);
    EXPECT_EQ(after.completedGames, before.completedGames) << "a try paces no ads";
    EXPECT_FALSE(after.RODOAccepted) << "a designer at work is not asked for consent";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Under Polish every caption, button and message of the tool is Polish, counts in its plural
// forms.
TEST_F(DesignerScenes, UnderPolishTheToolSpeaksPolish) {
    platform::Device::SetBackend(std::make_shared<PolishDevice>());
    Open(Scenes::kLevelCreationScene);
    EXPECT_EQ(Message("SectionsFieldCaption"), "Sekcje");
    EXPECT_EQ(Message("SeedFieldCaption"), "Ziarno");
    EXPECT_EQ(Message("GenerateButton/Label"), "Generuj");
    EXPECT_EQ(Message("AddButton/Label"), "Zachowaj");
    EXPECT_EQ(Message("TryButton/Label"), "Wypróbuj");
    ClickUi(engine, Find("GenerateButton"));
    // The presses add up: 1, then 1 + 1 = 2, then 2 + 3 = 5. Polish has one form for 1 (poziom),
    // another for 2 to 4 (poziomy) and another for 5 (poziomów), and the words around the noun
    // change with it.
    const struct {
        int presses;
        const char* status;
    } keeps[] = {
        {1, "1 poziom zachowany, jeszcze niezapisany"},
        {1,
         "Zachowano ponownie: ten poziom jest teraz zachowany 2 razy; 2 poziomy zachowane, "
         "jeszcze niezapisane"},
        {3,
         "Zachowano ponownie: ten poziom jest teraz zachowany 5 razy; 5 poziomów "
         "zachowanych, jeszcze niezapisanych"},
    };
    for (const auto& keep : keeps) {
        for (int i = 0; i < keep.presses; ++i) {
            ClickUi(engine, Find("AddButton"));
        }
        EXPECT_EQ(Message("StatusLabel"), keep.status);
    }
    ClickUi(engine, Find("SaveButton"));
    EXPECT_THAT(Message("StatusLabel"), ::testing::StartsWith("Zapisano 5 poziomów do "));
    Retype("WavesField", "7");
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_EQ(Message("WavesFieldMessage"), "7 wykracza poza zakres od 1 do 6");
}

// Kept levels never saved wait in the data directory; the next run offers them back, to take or
// to drop, and says at quit that they wait there.
TEST_F(DesignerScenes, UnsavedKeptLevelsAreOfferedAtTheNextStart) {
    // The recovery file is not removed when it has nothing left to offer; it holds this empty list
    // instead. Before the first keep there is no file at all.
    const std::string kNoLevels = WavesLevelParser::ToJson({});
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("SaveButton"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "levels-kept-unsaved.json"))
        << "nothing kept, nothing written";
    EXPECT_FALSE(Shown("RecoveryPanel")) << "nothing to offer";
    std::vector<std::string> kept;
    for (int i = 0; i < 2; ++i) {
        ClickUi(engine, Find("GenerateButton"));
        ClickUi(engine, Find("AddButton"));
        kept.push_back(WavesLevelParser::ToJson({{*Manager().generatedLevel}}));
    }
    // The frame after Quit lets the shutdown run, and the warning is looked for only then.
    engine.Quit();
    Steps(1);
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr("2 kept levels are not saved")));

    // The first round takes the two levels and quits without saving, so they are offered again to
    // the second round, which drops them. The order matters: a drop empties the file and would
    // leave the other round nothing to take.
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "dropped");
        Restart(5);
        Open(Scenes::kLevelCreationScene);
        ASSERT_TRUE(Shown("RecoveryPanel"));
        EXPECT_EQ(Message("RecoveryMessage"), "2 kept levels of an earlier run were never saved.");
        ClickUi(engine, Find("GenerateButton"));
        EXPECT_FALSE(Manager().generatedLevel) << "the offer is answered first";
        ClickUi(engine, Find(take ? "TakeRecoveredButton" : "DropRecoveredButton"));
        EXPECT_FALSE(Shown("RecoveryPanel"));
        if (!take) {
            EXPECT_TRUE(Manager().wavesLevels->levels.empty());
            EXPECT_EQ(platform::Storage::ReadFile(data.Path() / "levels-kept-unsaved.json"),
                      kNoLevels);
            break;
        }
        ASSERT_EQ(Manager().wavesLevels->levels.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(WavesLevelParser::ToJson({{Manager().wavesLevels->levels[i]}}), kept[i]);
        }
        EXPECT_EQ(Message("KeptButton/Label"), "Kept: 2");
        engine.Quit();
        Steps(1);
    }
    // A third run over the same files proves that the drop lasted. Keeping and saving one level
    // then leaves the recovery file empty again, since the level now has its place in kept.json.
    Restart(6);
    Open(Scenes::kLevelCreationScene);
    EXPECT_FALSE(Shown("RecoveryPanel")) << "what was dropped is gone";
    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));
    ClickUi(engine, Find("SaveButton"));
    EXPECT_EQ(platform::Storage::ReadFile(data.Path() / "levels-kept-unsaved.json"), kNoLevels)
        << "saved levels need no recovery";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Wave 0 twice gives {1, 2} + {1, 2} = {2, 4}, the target, but the level holds {1, 2} once and a
// button can be on only once. A matching sum is therefore not enough for a level to be kept.
// ALevelWithTwoEqualAnswerWavesIsShownSolved has the same IDs {0, 0} with a second equal wave,
// which makes them playable.
TEST_F(DesignerScenes, KeepRefusesALevelThatOnlyAddsUpWithOneButtonTwice) {
    Open(Scenes::kLevelCreationScene);
    WavesLevel once;
    once.waves = {Wave{1, 2}, Wave{0, 1}};
    once.answer = Wave{2, 4};
    once.answerWavesAmount = 2;
    once.answerIDs = {0, 0};
    Manager().generatedLevel = once;
    ClickUi(engine, Find("AddButton"));
    EXPECT_TRUE(Manager().wavesLevels->levels.empty());
    EXPECT_EQ(Message("StatusLabel"),
              "Not kept: answerIDs [0, 0] name a wave more often than the level holds it, so no "
              "set of buttons adds up to the answer");
}

// A save that appends has to read the old file first, and "my notes" is no level list, so the save
// is given up: the file keeps its text and the list keeps its level.
TEST_F(DesignerScenes, AFileThatIsNoLevelListIsLeftAloneAndTheLevelsStayKept) {
    Open(Scenes::kLevelCreationScene);
    WriteBytes(data.Path() / "kept.json", "my notes");
    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));
    ClickUi(engine, Find("SaveButton"));
    EXPECT_EQ(platform::Storage::ReadFile(data.Path() / "kept.json"), "my notes");
    EXPECT_EQ(Manager().wavesLevels->levels.size(), 1u);
    EXPECT_NE(Message("StatusLabel").find("Not saved: "), std::string::npos);
}

// Saves to two special targets one after the other. The level that the pipe turns away stays on
// the list and is the one the link then receives, which is why the target ends with a single
// level.
TEST_F(DesignerScenes, SavingWritesThroughALinkAndLeavesAPipeAlone) {
    const std::filesystem::path pipe = data.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::filesystem::path target = data.Path() / "pack" / "levels.json";
    std::filesystem::create_directories(target.parent_path());
    WriteBytes(target, R"({"levels": []})");
    // Set explicitly because the umask may cut the mode a new file is created with. The mode is
    // checked again at the end, so a save that swapped in a fresh file without carrying it over
    // would show.
    std::filesystem::permissions(target, std::filesystem::perms(0664));
    std::filesystem::create_symlink(target, data.Path() / "link.json");
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("GenerateButton"));
    ClickUi(engine, Find("AddButton"));

    WavesLevelsCreationManager::levelsFile() = pipe;
    // Opening a named pipe for writing normally waits for a reader, so the save has to recognise
    // the pipe by its type first.
    ClickUi(engine, Find("SaveButton"));
    EXPECT_THAT(Message("StatusLabel"),
                ::testing::HasSubstr("is a named pipe, not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(Manager().wavesLevels->levels.size(), 1u) << "the level stays kept";

    WavesLevelsCreationManager::levelsFile() = data.Path() / "link.json";
    ClickUi(engine, Find("SaveButton"));
    // Renaming a new file over the link's own path would turn it into a regular file; the link has
    // to stay and its target has to receive the level.
    EXPECT_TRUE(std::filesystem::is_symlink(data.Path() / "link.json"));
    const auto saved = platform::Storage::ReadFile(target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(WavesLevelParser::Parse(*saved, "levels.json").levels.size(), 1u);
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0664));
}

TEST_F(DesignerScenes, FieldsWithoutNumbersAndRefusedGenerationsSayWhy) {
    Open(Scenes::kLevelCreationScene);
    // Two bad fields at once: each gets its own message from one press, and the good WavesField
    // stays without one.
    Retype("SectionsField", "six");
    Retype("RangeField", "2,5");
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_FALSE(Manager().generatedLevel);
    EXPECT_EQ(Message("SectionsFieldMessage"), "'six' is no whole number");
    EXPECT_EQ(Message("RangeFieldMessage"), "'2,5' is no number; write decimals as 2.5");
    EXPECT_EQ(Message("WavesFieldMessage"), "");

    Retype("SectionsField", "4");
    Retype("RangeField", "4");
    // 5 is allowed for the field by itself, which takes 1 to 6, but not beside 3 waves. Such a
    // conflict between fields is reported in the status line instead of in a field's message.
    Retype("AnswersField", "5");
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_FALSE(Manager().generatedLevel);
    EXPECT_EQ(Message("SectionsFieldMessage"), "");
    EXPECT_NE(Message("StatusLabel").find("3 waves cannot hold 5 answer waves"), std::string::npos)
        << Message("StatusLabel");
}

// A field takes what its width shows and nothing invisible, and the level must fit the puzzle
// scene before anything is generated: the old level stays on screen with the reason.
TEST_F(DesignerScenes, FieldsRefuseWhatThePuzzleSceneCannotShowBeforeGenerating) {
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("GenerateButton"));
    ASSERT_TRUE(Manager().generatedLevel);
    const std::string shown = WavesLevelParser::ToJson({{*Manager().generatedLevel}});

    Retype("WavesField", "\u202E5\u200B0000000000000000");
    EXPECT_EQ(Field("WavesField").Text(), "50000000");
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"WavesField", "7", "7 is outside 1 to 6"},
        {"WavesField", "50000000", "50000000 is outside 1 to 6"},
        {"SectionsField", "33", "33 is outside 1 to 32"},
        {"AnswersField", "0", "0 is outside 1 to 6"},
        {"RangeField", "9", "9 is outside 0 to 5"},
        {"ValuesField", "6", "6 is outside 1 to 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Retype(c.field, c.text);
        ClickUi(engine, Find("GenerateButton"));
        EXPECT_EQ(Message(std::string(c.field) + "Message"), c.message);
        EXPECT_THAT(Message("StatusLabel"), ::testing::HasSubstr("Nothing generated"));
        EXPECT_EQ(WavesLevelParser::ToJson({{*Manager().generatedLevel}}), shown);
        // Puts a valid number back so that the next case fails by its own field alone. The
        // comparison goes through std::string because two char pointers would be compared by
        // address.
        Retype(c.field, c.field == std::string("AnswersField") ? "1" : "3");
    }
}

TEST_F(DesignerScenes, UnderPolishTheRangeTakesADecimalComma) {
    Open(Scenes::kLevelCreationScene);
    // Set after the scene is open, so the tool's texts stay English while the decimal sign follows
    // the device: the refusal at the end is an English sentence that asks for 2,5.
    platform::Device::SetBackend(std::make_shared<PolishDevice>());
    Retype("RangeField", "2,5");
    Retype("AnswersField", "2");
    Retype("ValuesField", "2");
    ClickUi(engine, Find("GenerateButton"));
    ASSERT_TRUE(Manager().generatedLevel) << Message("StatusLabel");
    for (const std::int32_t id : Manager().generatedLevel->answerIDs) {
        for (const float sample :
             Manager().generatedLevel->waves[static_cast<std::size_t>(id)].Points()) {
            // Subtracting the floor leaves the fraction, also below zero: -2.5 - (-3) = 0.5 and
            // 1.5 - 1 = 0.5. Halves are exact in a float, so plain equality will do.
            EXPECT_EQ(sample - std::floor(sample), 0.5f) << "answer values run -2.5, -1.5, …";
        }
    }
    Retype("RangeField", "2.5");
    // Typing alone reports nothing; the text is read when Generate is pressed.
    EXPECT_EQ(Message("RangeFieldMessage"), "");
    ClickUi(engine, Find("GenerateButton"));
    EXPECT_EQ(Message("RangeFieldMessage"), "'2.5' is no number; write decimals as 2,5");
}

TEST_F(DesignerScenes, TypingIntoAFieldKeepsTheArrowsFromSteppingLevels) {
    Open(Scenes::kLevelCreationScene);
    ClickUi(engine, Find("ValuesField"));
    // The field has the focus, so Left moves its caret in front of the 4, and Backspace there has
    // nothing to delete. Had the arrow not reached the field, the caret would still be behind the
    // 4 and Backspace would have removed it.
    Input::InjectKeyDown(Key::LeftArrow);
    engine.Step(kFrameTime);
    Input::InjectKeyDown(Key::Backspace);
    engine.Step(kFrameTime);
    EXPECT_EQ(Field("ValuesField").Text(), "4");
    EXPECT_NE(engine.FindObject("ValuesField"), nullptr) << "the scene was not reloaded";
    EXPECT_EQ(TestWaves::level(), 0);
}

TEST_F(DesignerScenes, TheWaveTestStepsThroughTheLevelsWithTheArrowKeys) {
    Open(Scenes::kWaveTestScene);
    EXPECT_EQ(OverlayText(), "Level: 0");
    ASSERT_EQ(overlay->Labels().size(), 1u);
    EXPECT_EQ(overlay->Labels()[0].rect, (platform::OverlayRect{20, 20, 300, 300}));
    EXPECT_EQ(overlay->Labels()[0].style.fontSize, 36);
    EXPECT_TRUE(Button(0).IsOn());
    EXPECT_FALSE(Button(1).IsOn());

    // The index stops at both ends instead of wrapping: Left at 0 stays 0, and with three levels
    // Right at 2 stays 2.
    const struct {
        Key key;
        int level;
    } steps[] = {{Key::LeftArrow, 0},
                 {Key::RightArrow, 1},
                 {Key::RightArrow, 2},
                 {Key::RightArrow, 2},
                 {Key::LeftArrow, 1}};
    for (const auto& step : steps) {
        Input::InjectKeyDown(step.key);
        Steps(2);
        SCOPED_TRACE(step.level);
        EXPECT_EQ(OverlayText(), "Level: " + std::to_string(step.level));
        EXPECT_EQ(TestWaves::level(), step.level);
    }
    // The run ends on level 1, whose answerIDs [0, 1] switch both buttons on; it has two waves, so
    // there is no third button.
    EXPECT_TRUE(Button(0).IsOn());
    EXPECT_TRUE(Button(1).IsOn());
    EXPECT_EQ(engine.FindObject("WaveButton_2"), nullptr);
    EXPECT_EQ(Game::UserPreferences()->PlayerData().wavesProgress, 0)
        << "showing a solved level completes nothing";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The scene's controller only sums: taps switch waves, a sum that matches the target completes
// nothing, and the player's progress is never touched.
TEST_F(DesignerScenes, TheWaveTestsControllerSumsTapsAndCompletesNothing) {
    Open(Scenes::kWaveTestScene);
    ASSERT_TRUE(Button(0).IsOn());
    const auto tap = [this](int index) {
        const platform::Vec2 screen =
            platform::Camera::Main()->WorldToScreenPoint(Button(index).Object().WorldPosition());
        TapScreen(engine, screen);
    };
    // Level 0 has the waves {1, 2} and {0, 1} and opens with button 0 on. After these three taps
    // both are on, and the sum is {1 + 0, 2 + 1} = {1, 3}.
    tap(0);
    EXPECT_FALSE(Button(0).IsOn());
    tap(1);
    tap(0);
    Steps(20);
    EXPECT_EQ(engine.FindFirst<WavesGameController>()->mainWaveDrawer->Wave().Points(),
              (std::vector<float>{1, 3}))
        << "the sum of both waves";
    // Switching wave 1 off leaves {1, 2}, the target itself. The long wait gives a completion time
    // to show, so that its absence means something.
    tap(1);
    Steps(120);
    EXPECT_EQ(engine.FindFirst<WavesGameController>()->mainWaveDrawer->Wave().Points(),
              (std::vector<float>{1, 2}));
    EXPECT_EQ(engine.FindObject("LevelCompletedPanel"), nullptr);
    EXPECT_EQ(Game::UserPreferences()->PlayerData().wavesProgress, 0);
    EXPECT_EQ(Game::UserPreferences()->PlayerData().hintPoints, 0);
}

// Generated levels name the first of two equal answer waves twice: both buttons are switched
// on and the sum shown is the target, in either designers' scene.
TEST_F(DesignerScenes, ALevelWithTwoEqualAnswerWavesIsShownSolved) {
    // Waves 0 and 2 are equal and add up to {2, -2, 4}. The IDs are 0 and 0, not 0 and 2, so the
    // second naming has to be matched to the next equal wave, button 2.
    WavesLevel twins;
    twins.waves = {Wave{1, -1, 2}, Wave{0, 1, 1}, Wave{1, -1, 2}};
    twins.answer = Wave{2, -2, 4};
    twins.answerWavesAmount = 2;
    twins.answerIDs = {0, 0};
    // Open is called once for its setup; the loop then loads each scene itself, the first one a
    // second time.
    Open(Scenes::kWaveTestScene);
    for (const char* scene : {Scenes::kWaveTestScene, Scenes::kLevelCreationScene}) {
        SCOPED_TRACE(scene);
        engine.LoadScene(scene);
        Steps(2);
        engine.FindFirst<TestWaves>()->LoadLevel(twins);
        Steps(20);
        EXPECT_TRUE(Button(0).IsOn());
        EXPECT_FALSE(Button(1).IsOn());
        EXPECT_TRUE(Button(2).IsOn());
        const WavesGameController& controller = *engine.FindFirst<WavesGameController>();
        EXPECT_EQ(controller.mainWaveDrawer->Wave().Points(), twins.answer.Points());
        // Besides the drawn sum, the board has to count as solved within the controller's own
        // bounds.
        EXPECT_TRUE(controller.Board().Solved(controller.Bounds()));
    }
}

}  // namespace designer_scenes_test
