// The puzzle's layout whatever the window's shape: the banner's strip holds nothing the player
// needs, on the puzzle and on every panel, and the top row's controls sit side by side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/waves_level_parser.h"
#include "engine/headless/house_ads.h"
#include "platform/ads_backend.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "screen_rects.h"
#include "shell/asset_names.h"
#include "shell/scene_names.h"
#include "temp_dir.h"

namespace banner_layout_test {

using platform::SceneObject;
using platform::ScreenRect;

// Length of one engine step in seconds, so Seconds(1.5f) takes about 90 steps.
constexpr float kFrame = 1.0f / 60;

// Six waves, so both rows of buttons are on screen, on the first level, which shows the
// tutorial's line.
constexpr const char* kSixWaves = R"({"levels": [
  {"waves": [{"_values": [1, 0]}, {"_values": [0, 1]}, {"_values": [1, 1]},
             {"_values": [2, 0]}, {"_values": [0, 2]}, {"_values": [2, 2]}],
   "answer": {"_values": [1, 1]}, "answerWavesAmount": 1, "answerIDs": [2]}
]})";

// Every control and text on a canvas, below `object`.
void CollectUi(const SceneObject& object, std::vector<const SceneObject*>& out) {
    // Skips the whole subtree: what is hidden may lie under the strip without failing a test.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.GetComponent<platform::Button>() || object.GetComponent<platform::Toggle>() ||
        object.GetComponent<platform::Slider>() || object.GetComponent<platform::Text>()) {
        out.push_back(&object);
    }
    // The walk goes on below a match too, so a button's own label is collected and checked
    // separately.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectUi(object.Child(i), out);
    }
}

// The parameter is the window's width and height. Each test starts from a new engine and data
// directory with the puzzle already open.
class BannerLayout : public ::testing::TestWithParam<platform::Vec2i> {
  protected:
    // Declared before the engine, so it is destroyed after it and outlives whatever the engine
    // does while closing.
    TempDir data;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        engine = std::make_unique<platform::Engine>(
            platform::EngineOptions{.seed = 1, .echoLog = false});
        platform::Screen::SetSize(GetParam().x, GetParam().y);
        platform::Storage::SetDataDirectory(data.Path());
        // Consent is not given in this record: EveryPanelKeepsTheStripFree expects RODO_Info on
        // screen without creating it itself.
        WriteBytes(data.Path() / "uprf.dat",
                   R"({"wavesProgress":0,"hintPoints":5,"completedGames":0,"audioEnabled":true,)"
                   R"("RODOAccepted":false})");
        // The load time of 0.2 seconds lies well within the 1.5 seconds run at the end of SetUp,
        // so the banner is up before a test measures it.
        platform::Ads::SetBackend(std::make_shared<platform::HouseAds>(
            platform::HouseAdsSettings{.ads = {.fill = 1, .loadSeconds = 0.2f}, .messages = {}}));
        content::Register(*engine);
        auto levels = std::make_shared<ScriptableWavesLevels>();
        levels->levels = WavesLevelParser::Parse(kSixWaves, "six waves").levels;
        // Comes after content::Register and before OpenScene, so the puzzle opens with the
        // six-wave level.
        engine->RegisterAsset(Assets::kWavesLevels, [levels] { return levels; });
        engine->OpenScene(Scenes::WAVES_SCENE);
        Seconds(1.5f);
    }

    void Seconds(float seconds) {
        // Runs whole steps until the time is reached, so it can overshoot by up to one step.
        for (float t = 0; t < seconds; t += kFrame) {
            engine->Step(kFrame);
        }
    }

    ScreenRect Strip() {
        SceneObject* banner = engine->FindObject(platform::HouseAds::kBannerObject);
        EXPECT_NE(banner, nullptr) << "the banner is on view";
        // Measures the child "Strip", not the banner object around it.
        return platform::UI::ScreenRectOf(*banner->FindChild("Strip")).value();
    }

    // Nothing of the UI root's tree that the player reads or presses lies under the strip.
    void ExpectClear(const char* root) {
        const ScreenRect strip = Strip();
        SceneObject* object = engine->FindObject(root);
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
        // panel.
        ASSERT_NE(object, nullptr) << root;
        std::vector<const SceneObject*> ui;
        CollectUi(*object, ui);
        // With nothing collected the loop below would pass without having checked anything.
        EXPECT_FALSE(ui.empty()) << root;
        for (const SceneObject* element : ui) {
            const ScreenRect rect = platform::UI::ScreenRectOf(*element).value();
            EXPECT_FALSE(Overlap(rect, strip))
                << root << "/" << element->Name() << " " << Describe(rect) << " under the banner "
                << Describe(strip);
        }
    }
};

TEST_P(BannerLayout, ThePuzzleKeepsTheStripFree) {
    ExpectClear("Canvas");
    const ScreenRect strip = Strip();
    const platform::Camera& camera = *platform::Camera::Main();
    // The wave buttons are world objects with colliders, which CollectUi does not gather, so their
    // corners are projected to the screen and compared there. The count matches the six waves of
    // kSixWaves.
    for (int i = 0; i < 6; ++i) {
        const SceneObject& button = *engine->FindObject("WaveButton_" + std::to_string(i));
        const platform::Vec2 half = button.GetComponent<platform::BoxCollider2D>()->size * 0.5f;
        const platform::Vec3 centre = button.WorldPosition();
        const ScreenRect tile{camera.WorldToScreenPoint({centre.x - half.x, centre.y - half.y, 0}),
                              camera.WorldToScreenPoint({centre.x + half.x, centre.y + half.y, 0})};
        EXPECT_FALSE(Overlap(tile, strip)) << button.Name() << " " << Describe(tile);
    }
    // The world's visible rectangle is the layout's, in either orientation.
    const float worldHeight = platform::UI::Landscape() ? 12.6f : 19.2f;
    // Converts layout units to world units. In a portrait layout 1920 units high, for example, one
    // unit would be 19.2 / 1920 = 0.01 of the world.
    const float worldPerUnit = worldHeight / platform::UI::LayoutSize().y;
    // The world is centred on 0, so its lower edge is at -9.6 in portrait and -6.3 in landscape;
    // adding the strip's height gives the strip's upper edge. Projected, it may differ from the
    // UI's own strip by one pixel at most.
    const platform::Vec2 bottom = camera.WorldToScreenPoint(
        {0, -worldHeight / 2 + platform::kBannerStripHeight * worldPerUnit, 0});
    EXPECT_NEAR(bottom.y, strip.max.y, 1) << "the world and the strip agree on where it ends";
}

TEST_P(BannerLayout, EveryPanelKeepsTheStripFree) {
    // Checked first, while it is the only panel this test deals with; the other four are created
    // afterwards.
    ExpectClear("RODO_Info");
    for (const char* panel : {"OptionsPanel", "LevelCompletedPanel", "RODO_PrivacyMenu",
                              "RODO_CancelConsent_Sucessfully"}) {
        engine->Instantiate(engine->LoadTemplate(panel));
    }
    // Gives the new panels about 48 steps before they are measured, all of them open at once.
    Seconds(0.8f);
    for (const char* panel : {"OptionsPanel", "LevelCompletedPanel", "RODO_PrivacyMenu",
                              "RODO_CancelConsent_Sucessfully"}) {
        ExpectClear(panel);
    }
}

TEST_P(BannerLayout, TheTopRowsControlsAndLabelsDoNotOverlap) {
    const char* const row[] = {"AudioButton", "OptionsButton", "RestartButton",
                               "LevelLabel",  "HintButton",    "HintPrice"};
    for (std::size_t i = 0; i < std::size(row); ++i) {
        // Starting after i compares each pair once and no control with itself: six names make 15
        // pairs.
        for (std::size_t j = i + 1; j < std::size(row); ++j) {
            const ScreenRect a = platform::UI::ScreenRectOf(*engine->FindObject(row[i])).value();
            const ScreenRect b = platform::UI::ScreenRectOf(*engine->FindObject(row[j])).value();
            EXPECT_FALSE(Overlap(a, b))
                << row[i] << " " << Describe(a) << " and " << row[j] << " " << Describe(b);
        }
    }
}

// Each of the three tests runs for all seven sizes. 1080x1920 and 540x960 share one shape at two
// scales, which shows up a measure that depends on pixels, and 800x800 is the border case between
// portrait and landscape.
INSTANTIATE_TEST_SUITE_P(WindowShapes, BannerLayout,
                         ::testing::Values(platform::Vec2i{1080, 1920}, platform::Vec2i{540, 960},
                                           platform::Vec2i{1080, 2400}, platform::Vec2i{1920, 1080},
                                           platform::Vec2i{800, 800}, platform::Vec2i{1024, 768},
                                           platform::Vec2i{844, 390}));

}  // namespace banner_layout_test
