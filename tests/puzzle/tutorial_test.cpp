/*
 * Tests the guidance on the first and sixth levels and the relay that runs its own actions on
 * completion. The Tutorial fixture keeps the tutorial manager in the scene, opens a level with
 * chosen answerIDs and reads back which buttons shine and which take taps. Both lists hold button
 * indexes in rising order, so they compare directly with the expected ones. The manager acts on
 * onLevelLoaded, which some tests raise by hand to reach its failures. CompletionRelay plays
 * without guidance and records the sounds already started each time the relay runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "presentation/screen_button.h"
#include "puzzle/hint_shine.h"
#include "puzzle/waves_complete_animation.h"
#include "puzzle/waves_tutorial_manager.h"
#include "puzzle_scene.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Six levels of the six-wave kind; the test sets the answers of the one it opens.
std::vector<WavesLevel> LevelsWithAnswers(int index, std::vector<std::int32_t> answerIDs) {
    // Only answerIDs changes; the target sum stays that of waves 1 and 3. Such a level serves to
    // test the highlights and need not be solvable by the waves they point at.
    std::vector<WavesLevel> levels(6, SixWaveLevel());
    levels.at(index).answerIDs = std::move(answerIDs);
    return levels;
}

class Tutorial : public PuzzleScene {
  protected:
    // Must be set before Open, which otherwise removes the tutorial manager on the guided levels.
    Tutorial() { guided = true; }

    std::vector<HintShine*> shines;

    // Opens the level at `index`, with or without the highlight the puzzle scene gives every
    // wave button.
    void OpenGuided(int index, std::vector<std::int32_t> answerIDs, bool withShines = true) {
        Open(LevelsWithAnswers(index, std::move(answerIDs)), {.wavesProgress = index});
        // Opening builds new buttons, so the old pointers are dropped. Entry i belongs to button
        // i; without highlights the list stays empty.
        shines.clear();
        for (WaveButton* button : buttons) {
            auto* shine = button->Object().GetComponentInChildren<HintShine>(true);
            if (withShines) {
                shines.push_back(shine);
            } else {
                // The level has already been loaded by now, so the missing highlights matter only
                // when onLevelLoaded is raised again.
                engine.DestroyNow(shine->Object());
            }
        }
    }

    std::vector<int> Shining() const {
        std::vector<int> ids;
        for (std::size_t i = 0; i < shines.size(); ++i) {
            if (shines[i]->Enabled()) {
                ids.push_back(static_cast<int>(i));
            }
        }
        return ids;
    }

    std::vector<int> Tappable() const {
        std::vector<int> ids;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto* screenButton = buttons[i]->GetComponent<ScreenButton>();
            // Either flag alone is enough to stop taps, so both must be on.
            if (screenButton->Interactable() && screenButton->Enabled()) {
                ids.push_back(static_cast<int>(i));
            }
        }
        return ids;
    }
};

TEST_F(Tutorial, GuidesTheFirstLevelAndPointsOutTheSixthsAnswers) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::int32_t> answerIDs;
        std::vector<int> shining;
        std::vector<int> tappable;
    };
    // Levels are given by index, so the sixth is 5. The first level narrows the taps to the answer
    // waves, the sixth only highlights them, and the others do neither. {4, 1} comes back as {1,
    // 4} because buttons are read in order.
    const Case cases[] = {
        {"first level", 0, {2}, {2}, {2}},
        {"first level of two answer waves", 0, {4, 1}, {1, 4}, {1, 4}},
        {"sixth level", 5, {0, 4}, {0, 4}, {0, 1, 2, 3, 4, 5}},
        {"second level", 1, {1, 3}, {}, {0, 1, 2, 3, 4, 5}},
        {"fifth level", 4, {0}, {}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        OpenGuided(c.level, c.answerIDs);
        EXPECT_THAT(Shining(), ElementsAreArray(c.shining)) << c.name;
        EXPECT_THAT(Tappable(), ElementsAreArray(c.tappable)) << c.name;
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Tutorial, OnTheFirstLevelOnlyTheHighlightedWaveTakesTaps) {
    OpenGuided(0, {2});
    Tap(0);
    Tap(5);
    EXPECT_THAT(ActiveIds(), IsEmpty());
    Tap(2);
    EXPECT_THAT(ActiveIds(), ElementsAre(2));
    // The highlight pulses while it is on.
    Steps(30);
    EXPECT_GT(shines[2]->GetComponent<platform::SpriteRenderer>()->color.a, 0);
}

// The glow is told from "on" by its shape, and a tap it refuses answers as a locked wave's does.
TEST_F(Tutorial, TheGlowFillsItsTileAndABlockedTapFlashes) {
    OpenGuided(0, {2});
    Steps(30);
    const auto& tile = *buttons[2]->buttonSprite;
    const auto& glow = *shines[2]->GetComponent<platform::SpriteRenderer>();
    const auto& border = *buttons[2]->bordersSprite;
    const int wave = buttons[2]->waveLine->sortingOrder;
    // Drawn from back to front: border, tile, glow, wave.
    EXPECT_GT(glow.sortingOrder, tile.sortingOrder) << "over the tile";
    EXPECT_LT(glow.sortingOrder, wave) << "under its wave";
    EXPECT_EQ(glow.size, tile.size) << "the whole tile, where the border only rings it";
    EXPECT_LT(border.sortingOrder, tile.sortingOrder);
    EXPECT_GT(glow.color.a, 0.1f) << "plain to see";

    const platform::Rgba resting = buttons[0]->buttonSprite->color;
    Tap(0);
    // Tap runs the frame of the press, so the refusal colour shows at once; the one sound is
    // "Refused", with no "Select".
    EXPECT_EQ(buttons[0]->buttonSprite->color, buttons[0]->refusedColour);
    EXPECT_THAT(Played(), ElementsAre("Refused"));
    // A third of a second is enough for the flash to end.
    Steps(20);
    EXPECT_EQ(buttons[0]->buttonSprite->color, resting);
}

// The contrast ratio of two opaque colours, as the web's accessibility guidelines measure it.
float Contrast(platform::Rgba a, platform::Rgba b) {
    const auto luminance = [](platform::Rgba c) {
        const auto linear = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float lighter = std::max(luminance(a), luminance(b));
    const float darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05f) / (darker + 0.05f);
}

// Blends a translucent colour onto an opaque one: white at alpha 0.25 over black gives 0.25 in
// each channel. The result is opaque, as Contrast needs.
platform::Rgba Over(platform::Rgba top, platform::Rgba under) {
    const auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

// The pulse fades the glow out and in again; its marks stay, plain to see on the tile.
TEST_F(Tutorial, TheGlowIsPlainToSeeAtEveryPhaseOfItsPulse) {
    OpenGuided(0, {2});
    ASSERT_TRUE(shines[2]->marks);
    const platform::Rgba tile = buttons[2]->buttonSprite->color;
    const int tileOrder = buttons[2]->buttonSprite->sortingOrder;
    const int waveOrder = buttons[2]->waveLine->sortingOrder;
    bool faintSeen = false;
    // More than one pulse: 0 to 0.35 and back takes 0.7 s.
    for (int frame = 0; frame < 120; ++frame) {
        Steps(1);
        // Remembers whether the glow came close to nothing; without that the loop could pass
        // without having tested the marks at their hardest moment.
        faintSeen =
            faintSeen || shines[2]->GetComponent<platform::SpriteRenderer>()->color.a < 0.05f;
        const auto marks = shines[2]->marks->GetComponentsInChildren<platform::SpriteRenderer>();
        // Two strokes for each of the four corners.
        ASSERT_EQ(marks.size(), 8u) << "an L in each corner, shown at frame " << frame;
        for (const platform::SpriteRenderer* mark : marks) {
            ASSERT_TRUE(mark->Enabled());
            // The marks may be translucent, so what is measured is their colour as it appears on
            // the tile.
            EXPECT_GE(Contrast(Over(mark->color, tile), tile), 4.5f);
            EXPECT_GT(mark->sortingOrder, tileOrder) << "over the tile";
            EXPECT_LT(mark->sortingOrder, waveOrder) << "under its wave";
        }
    }
    EXPECT_TRUE(faintSeen) << "the glow's faint end came";
    for (const int unlit : {0, 1, 3, 4, 5}) {
        EXPECT_FALSE(shines[unlit]->marks->ActiveInHierarchy()) << unlit;
    }
}

// A new player has no points for a hint: every answer wave of the first level takes taps.
TEST_F(Tutorial, AFirstLevelOfSeveralAnswerWavesIsSolvedByTapsAlone) {
    OpenGuided(0, {1, 3});
    Tap(1);
    Tap(3);
    EXPECT_EQ(completions, 1);

    // Two equal answer waves: answerIDs names the first twice, and both shine.
    std::vector<WavesLevel> twins(1, SixWaveLevel());
    // Wave 5 becomes a copy of wave 1, and the target is twice that wave: 2 x {1, 2, 0, -1, 0, 1}
    // = {2, 4, 0, -2, 0, 2}.
    twins[0].waves[5] = twins[0].waves[1];
    twins[0].answer = Wave{2, 4, 0, -2, 0, 2};
    twins[0].answerIDs = {1, 1};
    // OpenGuided builds its own levels, so this one is opened directly and the highlights are
    // collected again by hand. Open also sets completions back to 0, which is why 1 is expected
    // once more.
    Open(twins);
    shines.clear();
    for (WaveButton* button : buttons) {
        shines.push_back(button->Object().GetComponentInChildren<HintShine>(true));
    }
    EXPECT_THAT(Shining(), ElementsAre(1, 5));
    EXPECT_THAT(Tappable(), ElementsAre(1, 5));
    Tap(5);
    Tap(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tutorial, TheFirstLevelNeedsAnAnswerWaveAndEveryButtonItsHighlight) {
    // The second level has no guidance, so it opens without trouble even with no answer waves.
    // Raising the event by hand with index 0 then runs the first level's guidance on it, and the
    // exception reaches the test.
    OpenGuided(1, {});
    EXPECT_THROW(controller->onLevelLoaded.Raise(0), platform::IndexOutOfRangeError);

    OpenGuided(1, {3}, false);
    // Index 5 asks for the sixth level's highlights and index 0 for the first's; both need the
    // highlight that was destroyed.
    EXPECT_THROW(controller->onLevelLoaded.Raise(5), platform::NullReferenceError);
    EXPECT_THROW(controller->onLevelLoaded.Raise(0), platform::NullReferenceError);
}

class CompletionRelay : public PuzzleScene {
  protected:
    WavesCompleteAnimation* relay = nullptr;
    // The clips already started each time the relay ran.
    std::vector<std::vector<std::string>> runs;

    void OpenWithRelay() {
        Open({SixWaveLevel(), SixWaveLevel()});
        relay = engine.FindFirst<WavesCompleteAnimation>();
        // Added after the scene has opened; each run keeps a copy of the sounds so far, which
        // shows whether the completion sound came first.
        relay->onLevelCompleted.Add([this] { runs.push_back(Played()); });
    }
};

TEST_F(CompletionRelay, RunsItsActionsOnceWhenTheLevelIsSolvedAfterTheSound) {
    OpenWithRelay();
    Tap(1);
    EXPECT_THAT(runs, IsEmpty());
    Tap(3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_THAT(runs[0], ElementsAre("Select", "LevelCompleted"));
    // Goes past the 105 frames until the panel comes, so a second run from the later steps would
    // show.
    Steps(120);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(CompletionRelay, ListensOnlyWhileActive) {
    OpenWithRelay();
    // Switched off before the first tap, so the relay misses the whole solve; the completion count
    // below proves that the level was still solved.
    relay->Object().SetActive(false);
    Tap(1);
    Tap(3);
    EXPECT_THAT(runs, IsEmpty());
    EXPECT_EQ(completions, 1);
}

// A bare engine with no puzzle scene: each of the two components fails to find a controller when
// it is activated. The failures end up as one error each in the log and do not stop the second
// object from being created.
TEST(GuidanceWithoutAController, FailsOnActivation) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    engine.CreateObject("Tutorial").AddComponent<WavesTutorialManager>();
    engine.CreateObject("CompleteAnimation").AddComponent<WavesCompleteAnimation>();
    EXPECT_EQ(engine.Log().Lines(platform::LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace puzzle_test
