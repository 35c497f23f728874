#include "presentation/camera_scaler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/engine.h"
#include "platform/render2d.h"

namespace camera_scaler_test {

constexpr float kFrame = 1.0f / 60;

struct FitCase {
    const char* screen;
    int width;
    int height;
    platform::Vec2 worldSize;
    float expectedSize;
    // After the screen turns by a quarter.
    float rotatedSize;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, GrowsTheCameraBeforeTheFirstFrameAndAgainWhenTheScreenTurns) {
    const FitCase& c = GetParam();
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::Screen::SetSize(c.width, c.height);
    platform::Camera& camera = engine.CreateObject("Camera").AddComponent<platform::Camera>();
    camera.orthographicSize = 5;
    engine.CreateObject("Scaler").AddComponent<CameraScaler>().worldSize = c.worldSize;
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5) << "changed at creation";

    engine.Step(kFrame);
    EXPECT_NEAR(camera.orthographicSize, c.expectedSize, 1e-3f);

    // A rotation refits from the editor size, and turning back gives the first fit again.
    platform::Screen::SetSize(c.height, c.width);
    engine.Step(kFrame);
    EXPECT_NEAR(camera.orthographicSize, c.rotatedSize, 1e-3f);
    platform::Screen::SetSize(c.width, c.height);
    engine.Step(kFrame);
    EXPECT_NEAR(camera.orthographicSize, c.expectedSize, 1e-3f);
}

// A scene laid out for both orientations: each screen shape fits its own world rectangle, from
// that rectangle's height on a landscape screen, as the screen turns back and forth.
TEST(CameraFitBothWays, ALandscapeScreenFitsTheLandscapeRectangle) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::Screen::SetSize(1080, 1920);
    platform::Camera& camera = engine.CreateObject("Camera").AddComponent<platform::Camera>();
    camera.orthographicSize = 9.6f;
    auto& scaler = engine.CreateObject("Scaler").AddComponent<CameraScaler>();
    scaler.worldSize = {10.8f, 19.2f};
    scaler.landscapeWorldSize = {22.4f, 12.6f};
    const struct {
        int width;
        int height;
        float size;
    } screens[] = {
        {1080, 1920, 9.6f},
        // 4:3: the landscape width decides, 22.4 / (2 × 4/3).
        {1024, 768, 8.4f},
        // Wider than 16:9: the landscape height, from which it starts.
        {844, 390, 6.3f},
        // Short of landscape: the upright rectangle's height, as before.
        {1100, 1000, 9.6f},
        {1920, 1080, 6.3f},
        {540, 960, 9.6f},
    };
    for (const auto& screen : screens) {
        platform::Screen::SetSize(screen.width, screen.height);
        engine.Step(kFrame);
        EXPECT_NEAR(camera.orthographicSize, screen.size, 1e-3f)
            << screen.width << "x" << screen.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFit,
    ::testing::Values(
        // Too narrow: the width is fitted exactly and the height follows.
        FitCase{"9:16", 1080, 1920, {10, 16}, 10 / 1.125f, 8},
        // Fitting the width (6.67) would leave the visible height at 13.33: the height decides.
        FitCase{"3:4", 1200, 1600, {10, 16}, 8, 8},
        // The width fits already; the height decides.
        FitCase{"16:9", 1920, 1080, {10, 16}, 8, 10 / 1.125f},
        // Room to spare: the camera is never shrunk.
        FitCase{"zero world", 1080, 1920, {0, 0}, 5, 5},
        FitCase{"small world", 1920, 1080, {4, 6}, 5, 5}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        std::string name;
        for (const char* c = info.param.screen; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

}  // namespace camera_scaler_test
