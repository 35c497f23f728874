/*
 * Runs short scripts through app::RunGame without a window, on a small scene built here, and
 * checks when their events arrive, how a run ends and what it reports. ScriptRun::Run writes the
 * script to a temporary directory, registers the scene and starts the game; the scene's callbacks
 * and its watcher then note what reached them in the fixture's Seen. The tests compare those
 * notes, the exit status and the error text with what the script asked for. Seen and the error
 * stream carry over from one Run to the next, so a test that runs twice clears what it checks
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"
#include "temp_dir.h"

namespace script_run_test {

using platform::Engine;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What the test scene saw, frame by frame.
struct Seen {
    // Engine frame numbers. With --dt 0.25 a tap at 0.5 s that has nothing to wait for is noted as
    // 0.5 / 0.25 = 2.
    std::vector<std::uint64_t> waveTaps;
    int coveredTaps = 0;
    std::vector<float> offsets;
    std::vector<std::uint64_t> backspaces;
    std::uint64_t frames = 0;
};

// Counts the scene's updates, which gives the tests the length of a run, and notes the frame of a
// Backspace press.
class BackspaceWatcher : public platform::Component {
  public:
    // Must be set before the first update, which writes through it unchecked.
    Seen* seen = nullptr;

  protected:
    void OnUpdate() override {
        ++seen->frames;
        if (platform::Input::GetKeyDown(platform::Key::Backspace)) {
            seen->backspaces.push_back(GetEngine().FrameCount());
        }
    }
};

// A play area of 10 × 10 world units on the 1080 × 1920 screen with two tappable objects, one
// of them under a UI panel, and a slider at the bottom of the UI.
void BuildTapScene(Engine& engine, Seen& seen) {
    // With 192 pixels to a unit and the origin at the middle of the screen, world (x, y) is pixel
    // (540 + 192x, 960 + 192y). The screen is therefore 10 units high but 5.625 wide, and an
    // object further out than about 2.8 to either side would be off it.
    engine.CreateObject("Camera").AddComponent<platform::Camera>();
    engine.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();
    engine.CreateObject("Watcher").AddComponent<BackspaceWatcher>().seen = &seen;

    // A script's tap needs both the collider and the ScreenButton made here. The button is
    // returned so that the caller can add its own listener.
    const auto addTappable = [&engine](const char* name, platform::Vec3 at) -> ScreenButton& {
        SceneObject& object = engine.CreateObject(name);
        object.SetLocalPosition(at);
        object.AddComponent<platform::BoxCollider2D>();
        return object.AddComponent<ScreenButton>();
    };
    addTappable("Wave", {-1, 1, 0}).onClick.Add([&engine, &seen] {
        seen.waveTaps.push_back(engine.FrameCount());
    });
    addTappable("Covered", {1, -1, 0}).onClick.Add([&seen] { ++seen.coveredTaps; });
    // Hidden and Plain are there to be refused, for different reasons: Hidden has all a tap needs
    // but is inactive, Plain is active but has nothing to tap.
    addTappable("Hidden", {2, 2, 0}).Object().SetActive(false);
    engine.CreateObject("Plain").SetLocalPosition({-2, -2, 0});

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    // Over "Covered": world (1, −1) is pixel (732, 768), 192 pixels to a world unit.
    SceneObject& panel = engine.CreateObject("Panel", &canvas);
    auto& panelRect = panel.AddComponent<platform::UiRect>();
    // The same offset from the middle as world (1, −1): 192 pixels right and 192 down. At 300
    // pixels square the panel covers the centre of "Covered" and leaves that of "Wave", at x =
    // 348, free.
    panelRect.anchoredPosition = {192, -192};
    panelRect.size = {300, 300};
    panel.AddComponent<platform::Image>();

    SceneObject& sliderObject = engine.CreateObject("OffsetSlider", &canvas);
    auto& sliderRect = sliderObject.AddComponent<platform::UiRect>();
    sliderRect.anchoredPosition = {0, -800};
    sliderRect.size = {600, 60};
    auto& slider = sliderObject.AddComponent<platform::Slider>();
    // The range is even about 0, where the handle starts. A press there changes no value, so a
    // drag to 2 reports 2 alone.
    slider.minValue = -3;
    slider.maxValue = 3;
    slider.wholeNumbers = true;
    slider.onValueChanged.Add([&seen](float value) { seen.offsets.push_back(value); });
}

class ScriptRun : public ::testing::Test {
  protected:
    TempDir directory;
    Seen seen;
    std::ostringstream out;
    std::ostringstream err;

    // Writes the script over the one of an earlier Run and gives back the game's exit status. The
    // extra arguments go after the fixed ones.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        const auto file = directory.Path() / "script.txt";
        WriteBytes(file, script);
        std::vector<std::string> arguments{
            "--headless", "--scene",    "TapScene", "--data-dir", directory.Path().string(),
            "--script",   file.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return app::RunGame(
            arguments, out, err,
            [this](Engine& engine) {
                // The scene named by --scene has to be registered under that name, or the run is
                // refused before its first frame.
                engine.RegisterScene("TapScene", [this](Engine& e) { BuildTapScene(e, seen); });
            },
            false);
    }
};

TEST_F(ScriptRun, EventsTravelTheRealInputPathAtTheirTimes) {
    const int status =
        Run("0.5 tap Wave\n"
            "0.5 tap Covered\n"
            "1 drag OffsetSlider 2\n"
            "1.25 key Backspace\n"
            "2 tap Wave\n"
            "2 quit\n",
            {"--dt", "0.25"});
    EXPECT_EQ(status, app::kExitOk) << err.str();
    EXPECT_THAT(err.str(), IsEmpty());
    // A tap presses in its frame and releases in the next; the one behind it waits for that.
    EXPECT_THAT(seen.waveTaps, ElementsAre(2, 9));
    // The panel over the object takes the tap. Without --check-taps that is no failure and not
    // even a warning.
    EXPECT_EQ(seen.coveredTaps, 0);
    // The drag presses the handle at 0, then moves to 2.
    EXPECT_THAT(seen.offsets, ElementsAre(2));
    // 1.25 s at 0.25 s a frame is frame 5.
    EXPECT_THAT(seen.backspaces, ElementsAre(5));
    // Quit waits for the tap's release and ends that frame.
    EXPECT_EQ(seen.frames, 11u);
}

// A line that was not reached by the last frame brings a warning but leaves the status at kExitOk.
TEST_F(ScriptRun, FramesStopTheRunAndAPixelTapLandsWhereItSays) {
    // Pixel (348, 1152) is world (−1, 1), the centre of "Wave".
    EXPECT_EQ(Run("0 tap 348 1152\n5 tap Wave\n", {"--frames", "30"}), app::kExitOk) << err.str();
    // A line at 0 s is already due in the first frame.
    EXPECT_THAT(seen.waveTaps, ElementsAre(1));
    EXPECT_EQ(seen.frames, 30u);
    EXPECT_THAT(err.str(), HasSubstr("warning: the run ended before line 2 of"));
    EXPECT_THAT(err.str(), HasSubstr("(at 5 s) was due"));
}

TEST_F(ScriptRun, AHeadlessRunWithoutFramesEndsWithItsScript) {
    EXPECT_EQ(Run("0.5 tap Wave\n", {"--dt", "0.25"}), app::kExitOk) << err.str();
    EXPECT_THAT(seen.waveTaps, ElementsAre(2));
    // The press in frame 2, the release in frame 3, and no frame after.
    EXPECT_EQ(seen.frames, 3u);
    EXPECT_THAT(err.str(), IsEmpty());

    // Frames asked for are all run, script or not.
    seen = {};
    // The script is over after frame 3, yet the run goes on to frame 10: --frames decides the
    // length when it is given.
    EXPECT_EQ(Run("0.5 tap Wave\n", {"--dt", "0.25", "--frames", "10"}), app::kExitOk);
    EXPECT_THAT(seen.waveTaps, ElementsAre(2));
    EXPECT_EQ(seen.frames, 10u);
}

TEST_F(ScriptRun, ALineThatCannotBeCarriedOutStopsTheRun) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"0.1 tap Nobody", "line 2: no active object is named \"Nobody\""},
        {"0.1 tap Hidden", "line 2: no active object is named \"Hidden\""},
        {"0.1 tap Plain", "line 2: \"Plain\" cannot be tapped"},
        {"0.1 tap Panel", "line 2: \"Panel\" cannot be tapped"},
        {"0.1 drag Wave 1", "line 2: \"Wave\" has no Slider to drag"},
        {"0.1 tap 1080 1921", "line 2: the pixel is off the 1080 x 1920 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        seen = {};
        // The stream would otherwise still hold the message of the case before, which could
        // satisfy this one's check.
        err.str("");
        EXPECT_EQ(Run("# first a tap that works\n" + std::string(c.line) + "\n1 tap Wave\n"),
                  app::kExitScriptFailed);
        EXPECT_THAT(err.str(), HasSubstr("script.txt " + std::string(c.message)));
        EXPECT_THAT(seen.waveTaps, IsEmpty());
    }
}

TEST_F(ScriptRun, CheckedTapsStopAtTheFirstThatWouldNotPressItsObject) {
    const std::string script = "0.5 tap Wave\n1 tap Covered\n1.5 tap Wave\n";
    EXPECT_EQ(Run(script, {"--dt", "0.25", "--check-taps"}), app::kExitScriptFailed);
    EXPECT_THAT(err.str(),
                HasSubstr("script.txt line 2: the tap on \"Covered\" lands on \"Panel\" instead"));
    // The first tap had passed its check and was played; the run stopped before the third.
    EXPECT_THAT(seen.waveTaps, ElementsAre(2));
    EXPECT_EQ(seen.coveredTaps, 0);

    // Unchecked, the same tap goes to the panel and the run goes on.
    seen = {};
    err.str("");
    EXPECT_EQ(Run(script, {"--dt", "0.25"}), app::kExitOk) << err.str();
    // 1.5 s at 0.25 s a frame is frame 6: the tap the panel took did not hold up the next one.
    EXPECT_THAT(seen.waveTaps, ElementsAre(2, 6));
}

TEST_F(ScriptRun, ABadScriptOrSceneIsRefusedBeforeTheFirstFrame) {
    EXPECT_EQ(Run("1 tap\n"), app::kExitRefused);
    EXPECT_THAT(err.str(), HasSubstr("script.txt line 1: expected"));
    err.str("");
    EXPECT_EQ(Run("0.5 tap Wave\n9 screenshot shot.png\n"), app::kExitRefused);
    EXPECT_THAT(err.str(),
                HasSubstr("--script: line 2: a screenshot needs the window: leave out --headless"));
    err.str("");
    const std::vector<std::string> arguments{"--headless", "--scene", "Elsewhere"};
    EXPECT_EQ(app::RunGame(
                  arguments, out, err, [](Engine&) {}, false),
              app::kExitRefused);
    EXPECT_THAT(err.str(), HasSubstr("there is no scene named 'Elsewhere'"));
    // Seen was not cleared in this test, so the zero holds for all three runs.
    EXPECT_EQ(seen.frames, 0u);
}

}  // namespace script_run_test
