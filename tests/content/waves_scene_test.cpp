// The puzzle scene as it is authored: what its controls show and do together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "core/waves_level_parser.h"
#include "engine_fixture.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

namespace waves_scene_test {

using platform::SceneObject;
using ::testing::IsEmpty;

// A level of three waves whose answer is the second and third wave together.
constexpr const char* kLevel =
    R"({"waves": [{"_values": [1, 0, 0, 2]}, {"_values": [0, 1, 1, 0]}, {"_values": [2, 2, 2, 2]}],
        "answer": {"_values": [2, 3, 3, 2]}, "answerWavesAmount": 2, "answerIDs": [1, 2]})";

// A level list of `count` copies of that level.
std::string Levels(int count) {
    std::string levels = R"({"levels": [)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each level but the first, so two levels give one comma and none is
        // left at the end. The conversion to string is needed because two plain character pointers
        // can't be added.
        levels += (i ? ", " : "") + std::string(kLevel);
    }
    return levels + "]}";
}

// Opens the authored puzzle scene on small test levels and works it as a player does, by taps and
// clicks. Open must come first: it writes the saved player, registers the levels and then loads
// the scene, and the helpers look up their objects there by name.
class WavesScene : public EngineFixture {
  protected:
    WavesScene() : EngineFixture(3) {}

    // Opens the puzzle at the level index, in a list of `levelCount` levels, for a player who
    // agreed to the privacy prompt before; the second level has no tutorial to block taps.
    void Open(int progress, int hintPoints = 0, int levelCount = 2) {
        // The saved progress is a zero-based index. A value equal to the number of levels stands
        // for a player who has solved them all.
        WriteBytes(data.Path() / "uprf.dat",
                   R"({"wavesProgress":)" + std::to_string(progress) + R"(,"hintPoints":)" +
                       std::to_string(hintPoints) +
                       R"(,"completedGames":0,"audioEnabled":true,"RODOAccepted":true})");
        content::Register(engine);
        auto levels = std::make_shared<ScriptableWavesLevels>();
        levels->levels = WavesLevelParser::Parse(Levels(levelCount), "test levels").levels;
        // Comes after the content's own registration, so that the scene gets the test levels under
        // this name.
        engine.RegisterAsset("WavesLevels", [levels] { return levels; });
        engine.OpenScene(Scenes::WAVES_SCENE);
        Steps(30);
    }

    SceneObject& Find(const std::string& name) {
        SceneObject* object = engine.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // A tap, then time for what it sets going.
    void TapWave(int index) {
        // The object is looked up again on each call, so the helper still works after a restart
        // has replaced the scene.
        const SceneObject& button = Find("WaveButton_" + std::to_string(index));
        TapScreen(engine, platform::Camera::Main()->WorldToScreenPoint(button.WorldPosition()));
        Steps(20);
    }

    void Click(const SceneObject& control) {
        ClickUi(engine, control);
        Steps(20);
    }

    platform::Slider& OffsetSlider() {
        return *Find("OffsetSlider").GetComponent<platform::Slider>();
    }
    // Reads the shift from the wave's own button and not from the slider, so a test can tell
    // whether the handle and the wave agree.
    int OffsetOf(int index) {
        return Find("WaveButton_" + std::to_string(index)).GetComponent<WaveButton>()->Offset();
    }
};

TEST_F(WavesScene, TheOffsetHandleShowsTheShiftOfTheWaveItMoves) {
    Open(1);
    TapWave(0);
    EXPECT_EQ(OffsetSlider().Value(), 0);
    OffsetSlider().SetValue(2);
    EXPECT_EQ(OffsetOf(0), 2);

    // The wave switched on last takes over the handle, so the handle jumps from the first wave's 2
    // to this one's 0.
    TapWave(1);
    EXPECT_EQ(OffsetSlider().Value(), 0) << "the second wave is unshifted";
    // This tap switches the first wave off while the second is still on.
    TapWave(0);
    EXPECT_EQ(OffsetSlider().Value(), 0) << "switching off leaves the second wave the one moved";
    TapWave(0);
    EXPECT_EQ(OffsetSlider().Value(), 2) << "switched on again, the first wave keeps its shift";
    EXPECT_EQ(OffsetOf(0), 2);
}

TEST_F(WavesScene, AMarkShowsTheWaveTheOffsetControlMoves) {
    Open(1);
    SceneObject& mark = Find("ShiftMark");
    // With no wave switched on there is nothing to shift, so the mark starts hidden.
    EXPECT_FALSE(mark.GetComponent<platform::SpriteRenderer>()->Enabled()) << "no wave yet";
    for (const int wave : {0, 1}) {
        TapWave(wave);
        EXPECT_TRUE(mark.GetComponent<platform::SpriteRenderer>()->Enabled());
        // Only the horizontal place is compared, because the mark stands below its tile and not on
        // it.
        EXPECT_FLOAT_EQ(mark.WorldPosition().x,
                        Find("WaveButton_" + std::to_string(wave)).WorldPosition().x);
    }
}

// A wave a hint locked stays where the hint put it: the handle and the mark stay with the
// unlocked wave switched on last, and with none the handle takes no drag.
TEST_F(WavesScene, AfterAHintTheOffsetHandleMovesOnlyUnlockedWaves) {
    // Ten points are more than enough for the hint: in the restart test one hint takes the balance
    // from 5 to 0.
    Open(1, 10);
    SceneObject& mark = Find("ShiftMark");
    const auto markShown = [&mark] {
        return mark.GetComponent<platform::SpriteRenderer>()->Enabled();
    };
    // Wave 0 isn't part of the answer, which is waves 1 and 2, so the hint leaves it unlocked and
    // goes to wave 1.
    TapWave(0);
    OffsetSlider().SetValue(2);
    Click(Find("HintButton"));
    // The hint switched answer wave 1 on, unshifted; the handle still moves wave 0.
    EXPECT_EQ(OffsetSlider().Value(), 2);
    EXPECT_TRUE(markShown());
    EXPECT_FLOAT_EQ(mark.WorldPosition().x, Find("WaveButton_0").WorldPosition().x);
    // Moving the handle after the hint shows where it leads: wave 0 goes from 2 to 3, and the
    // locked wave 1 stays at 0.
    OffsetSlider().SetValue(3);
    EXPECT_EQ(OffsetOf(0), 3);
    EXPECT_EQ(OffsetOf(1), 0);
}

TEST_F(WavesScene, WithEveryWaveSwitchedOnLockedTheHandleMovesNothing) {
    Open(1, 10);
    SceneObject& mark = Find("ShiftMark");
    const auto markShown = [&mark] {
        return mark.GetComponent<platform::SpriteRenderer>()->Enabled();
    };
    // Answer wave 1 on and off again, then revealed by a hint.
    TapWave(1);
    // The second tap switches wave 1 off again, so the handle is then moved with no wave on. The
    // hint must still leave wave 1 at 0, whatever the handle shows.
    TapWave(1);
    OffsetSlider().SetValue(2);
    Click(Find("HintButton"));
    EXPECT_EQ(OffsetOf(1), 0);
    // The only wave on is now the locked one, so there is nothing left to shift: the mark hides
    // and the slider refuses the pointer.
    EXPECT_FALSE(markShown());
    EXPECT_FALSE(OffsetSlider().interactable);

    // One unlocked wave is enough to bring the handle and mark back, and they must go to it and
    // not to the locked wave.
    TapWave(0);
    EXPECT_TRUE(markShown());
    EXPECT_FLOAT_EQ(mark.WorldPosition().x, Find("WaveButton_0").WorldPosition().x);
    EXPECT_TRUE(OffsetSlider().interactable);
    OffsetSlider().SetValue(1);
    EXPECT_EQ(OffsetOf(0), 1);
    EXPECT_EQ(OffsetOf(1), 0);
}

TEST_F(WavesScene, TheOffsetHandleStopsTakingThePointerOnceTheLevelIsSolved) {
    Open(1);
    EXPECT_TRUE(OffsetSlider().interactable);
    // The first of the two answer waves; the level is solved only with the second, as [0, 1, 1, 0]
    // and [2, 2, 2, 2] add up to [2, 3, 3, 2].
    TapWave(1);
    TapWave(2);
    EXPECT_FALSE(OffsetSlider().interactable);
}

TEST_F(WavesScene, NothingCanBeTappedWhileTheOverlayIsUp) {
    Open(1);
    Game::LoadingCanvas()->LoadScene(Scenes::WAVES_SCENE);
    // Kept only to be compared with the controller found later; it must not be used once the old
    // scene is gone.
    const WavesGameController* before = engine.FindFirst<WavesGameController>();
    // Waits until the reloaded scene has its own controller, because the listener below has to be
    // on that one. The overlay is still up at this point.
    while (engine.FindFirst<WavesGameController>() == before) {
        engine.Step(kFrameTime);
    }
    WavesGameController& controller = *engine.FindFirst<WavesGameController>();
    int switchedOn = 0;
    // Counts through the controller's event, so a tap that reached a tile is noticed even if a
    // later one switched the wave off again.
    controller.onActiveWaveChanged.Add([&switchedOn](WaveButton*) { ++switchedOn; });
    // Tap after tap while the tiles clear and leave gaps.
    const platform::Vec2 wave =
        platform::Camera::Main()->WorldToScreenPoint(Find("WaveButton_1").WorldPosition());
    int taps = 0;
    // Each tap also moves the engine on, which is how the overlay gets to finish and the loop to
    // end.
    while (Game::LoadingCanvas()->canvas->Enabled()) {
        TapScreen(engine, wave);
        ++taps;
    }
    // The tiles clear in two frames, then the overlay settles for a tenth of a second.
    EXPECT_GT(taps, 3);
    // This zero has meaning because several taps were made while the overlay was up, as the count
    // above confirms.
    EXPECT_EQ(switchedOn, 0);

    // The same point works once the overlay is gone, so the taps before it were blocked and didn't
    // simply miss the tile.
    TapScreen(engine, wave);
    EXPECT_EQ(switchedOn, 1);
}

TEST_F(WavesScene, TheOptionsSoundSwitchAlsoChangesTheOneOnTheScreen) {
    Open(1);
    // Both switches have the same name, so the scene's is fetched before the options panel exists,
    // and the other is reached through its panel.
    SceneObject& mainSwitch = Find("AudioButton");
    Click(Find("OptionsButton"));
    Steps(60);
    SceneObject* panel = engine.FindObject("OptionsPanel");
    ASSERT_NE(panel, nullptr);
    SceneObject& panelSwitch = *panel->FindChild("SoundRow")->FindChild("AudioButton");
    // Guards the test itself: if both names led to one object, the checks below would pass without
    // showing anything.
    ASSERT_NE(&panelSwitch, &mainSwitch);

    Click(panelSwitch);

    // The saved player has sound on, so a single click on the panel's switch has to leave both
    // switches off.
    EXPECT_FALSE(panelSwitch.GetComponent<platform::Toggle>()->IsOn());
    EXPECT_FALSE(mainSwitch.GetComponent<platform::Toggle>()->IsOn());
    // The icon is checked as well as the state, because a toggle could change without its picture
    // being redrawn.
    EXPECT_EQ(mainSwitch.GetComponent<platform::Image>()->sprite,
              engine.LoadAsset<platform::Sprite>("SoundOffIcon"));
    EXPECT_EQ(mainSwitch.GetComponent<platform::Image>()->sprite,
              panelSwitch.GetComponent<platform::Image>()->sprite);
}

TEST_F(WavesScene, TheFirstLevelSaysWhatToDo) {
    Open(0);
    const SceneObject* label = engine.FindObject("TutorialLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<platform::Text>()->text,
              Game::LanguageController()->GetMessage("tutorial_first_level"));
    // Equal texts alone would also pass if the message were empty.
    EXPECT_NE(label->GetComponent<platform::Text>()->text, "");
}

TEST_F(WavesScene, RestartStartsTheVisitAgainAndKeepsSpentPointsSpent) {
    // Five points are exactly the price of the hint, so the balance is 0 afterwards and a refund
    // on restart would show.
    Open(1, 5);
    TapWave(0);
    OffsetSlider().SetValue(2);
    Click(Find("HintButton"));
    ASSERT_EQ(Game::UserPreferences()->PlayerData().hintPoints, 0);
    const WavesGameController* before = engine.FindFirst<WavesGameController>();

    Click(Find("RestartButton"));
    // Time for the overlay to cover the old scene, load the new one and clear again.
    Steps(90);
    const auto* controller = engine.FindFirst<WavesGameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller, before) << "a fresh visit";
    EXPECT_FALSE(Game::LoadingCanvas()->canvas->Enabled());
    // Before the restart wave 0 was on with a shift of 2 and wave 1 was locked by the hint, so
    // each kind of leftover would be noticed here.
    for (int i = 0; i < 3; ++i) {
        const auto* button = Find("WaveButton_" + std::to_string(i)).GetComponent<WaveButton>();
        EXPECT_FALSE(button->IsOn() || button->ClueUsed()) << i;
        EXPECT_EQ(button->Offset(), 0) << i;
    }
    EXPECT_EQ(Game::UserPreferences()->PlayerData().wavesProgress, 1) << "the same level";
    EXPECT_EQ(Game::UserPreferences()->PlayerData().hintPoints, 0);
    // The button must be usable again after the restart, so that a player can restart more than
    // once.
    EXPECT_TRUE(Find("RestartButton").GetComponent<platform::Button>()->interactable);
}

TEST_F(WavesScene, TheLevelListReplaysASolvedLevelWithoutMovingProgressOrPayingAgain) {
    // Progress 1 means level index 0 is solved and index 1 is next. The balance starts at 0, so
    // any points paid for the replay would show.
    Open(1, 0);
    Click(Find("OptionsButton"));
    Steps(40);
    Click(Find("LevelsButton"));
    // Slots count from 0 and the numbers on them from 1, so slot 0 of this page shows level 1.
    const auto label = [this](int slot) {
        return Find("LevelButton_" + std::to_string(slot))
            .GetComponentInChildren<platform::Text>()
            ->text;
    };
    EXPECT_EQ(label(0), "\u2713 1") << "a solved level is marked as solved";
    EXPECT_EQ(label(1), "\u25B6 2") << "the next level to solve is marked";
    EXPECT_EQ(Find("PageLabel").GetComponentInChildren<platform::Text>()->text, "Page 1/1");
    EXPECT_EQ(engine.FindObject("LevelButton_2"), nullptr) << "no later level is offered";

    Click(Find("LevelButton_0"));
    Steps(90);
    const auto* controller = engine.FindFirst<WavesGameController>();
    ASSERT_NE(controller, nullptr);
    // The index comes from the list and not from the progress, which is still 1. That difference
    // is what makes this a replay.
    EXPECT_EQ(controller->LevelIndex(), 0);
    EXPECT_TRUE(controller->Replaying());
    // A restart keeps the replay.
    Click(Find("RestartButton"));
    Steps(90);
    // The restart made a new controller, so the pointer from before it can't be used any more.
    controller = engine.FindFirst<WavesGameController>();
    EXPECT_EQ(controller->LevelIndex(), 0);
    EXPECT_TRUE(controller->Replaying());
    // The first level's guidance takes taps on its first answer wave only.
    TapWave(1);
    // Switched on directly, because the guidance would refuse a tap on this tile. Together with
    // wave 1 it completes the answer.
    Find("WaveButton_2").GetComponent<WaveButton>()->EnableButton();
    Steps(120);
    const PlayerData& player = Game::UserPreferences()->PlayerData();
    EXPECT_EQ(player.wavesProgress, 1);
    EXPECT_EQ(player.hintPoints, 0) << "the level paid when it was first solved";
    // A replay does count as a completed game, though it moves no progress and pays no points.
    EXPECT_EQ(player.completedGames, 1);
    EXPECT_EQ(engine.FindObject("Reward"), nullptr) << "no points shown for a replay";

    // The next level is the one at the progress again.
    Click(Find("NextLevelButton"));
    Steps(90);
    controller = engine.FindFirst<WavesGameController>();
    // The next level comes from the saved progress, 1, and not from the replayed index plus one;
    // here both would give 1, so the end of the replay is checked separately.
    EXPECT_EQ(controller->LevelIndex(), 1);
    EXPECT_FALSE(controller->Replaying());
}

TEST_F(WavesScene, TheArrowKeysTurnTheLevelListsPagesAndLeaveTheSliderAlone) {
    // Thirty levels with 25 solved need two pages of twenty: the next level is number 26, so the
    // list opens on the page that starts with 21.
    Open(25, 0, 30);
    Click(Find("OptionsButton"));
    Steps(40);
    Click(Find("LevelsButton"));
    const auto firstLabel = [this] {
        return Find("LevelButton_0").GetComponentInChildren<platform::Text>()->text;
    };
    // Read before any key is sent, as the value the slider must still have at the end.
    const float offset = OffsetSlider().Value();
    const auto pageLabel = [this] {
        return Find("PageLabel").GetComponentInChildren<platform::Text>()->text;
    };
    EXPECT_EQ(firstLabel(), "\u2713 21") << "the page of the next level to solve";
    EXPECT_EQ(pageLabel(), "Page 2/2");
    // Each arrow is pressed twice. The first left turns to page 1 and the second must stay there,
    // and the same goes for page 2 to the right, so the pages don't wrap round.
    const struct {
        platform::Key key;
        const char* first;
        const char* page;
    } presses[] = {{platform::Key::LeftArrow, "\u2713 1", "Page 1/2"},
                   {platform::Key::LeftArrow, "\u2713 1", "Page 1/2"},
                   {platform::Key::RightArrow, "\u2713 21", "Page 2/2"},
                   {platform::Key::RightArrow, "\u2713 21", "Page 2/2"}};
    for (const auto& press : presses) {
        platform::Input::InjectKeyDown(press.key);
        Steps(2);
        EXPECT_EQ(firstLabel(), press.first);
        EXPECT_EQ(pageLabel(), press.page);
    }
    EXPECT_EQ(OffsetSlider().Value(), offset) << "the keys went to the list only";
}

TEST_F(WavesScene, TheHintButtonShowsThePriceBesideTheBalance) {
    // Three points don't cover a hint, and the price has to be shown all the same.
    Open(1, 3);
    EXPECT_EQ(Find("HintPrice").GetComponent<platform::Text>()->text,
              Game::LanguageController()->GetMessage("hint_price"));
    EXPECT_EQ(Find("HintPoints").GetComponent<platform::Text>()->text, "3");
}

TEST_F(WavesScene, ALevelWithoutGuidanceShowsNone) {
    // The second level has no tutorial, so the label must be missing altogether and not merely
    // hidden or blank.
    Open(1);
    EXPECT_EQ(engine.FindObject("TutorialLabel"), nullptr);
}

TEST_F(WavesScene, AVisitAfterTheLastLevelShowsThePanelAndFailsNothing) {
    // The list has levels 0 and 1, so progress 2 points past its end and there is no level to
    // open.
    Open(2);
    Steps(60);
    EXPECT_NE(engine.FindObject("WavesLevelsCompletedPanel"), nullptr);
    EXPECT_THAT(Errors(), IsEmpty());

    // A way on: every level can be played again from the list.
    Click(Find("LevelsButton"));
    // With both levels solved, slot 1 bears the solved mark and not the one for the next level to
    // play.
    EXPECT_EQ(Find("LevelButton_1").GetComponentInChildren<platform::Text>()->text, "\u2713 2");
    Click(Find("LevelButton_1"));
    Steps(90);
    EXPECT_EQ(engine.FindFirst<WavesGameController>()->LevelIndex(), 1);
    // Choosing a level loads the scene anew, and the panel must not be carried over or opened
    // again for a replay.
    EXPECT_EQ(engine.FindObject("WavesLevelsCompletedPanel"), nullptr);
}

}  // namespace waves_scene_test
