// The overlay pass: labels drawn from OnOverlay reach the backend once per frame, after the
// frame's hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/headless_overlay.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/overlay_backend.h"

namespace overlay_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes its text from the counter that OnUpdate raises, so the label shows which frame's pass
// produced it.
class FrameLabel : public platform::Component {
  public:
    int updates = 0;

  protected:
    void OnUpdate() override { ++updates; }
    void OnOverlay() override {
        platform::OverlayStyle style;
        style.fontSize = 36;
        platform::Overlay::Label({20, 20, 300, 300}, "Updates: " + std::to_string(updates), style);
    }
};

TEST(Overlay, LabelsOfTheLatestPassReachTheBackend) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    auto recorder = std::make_shared<platform::HeadlessOverlay>();
    platform::Overlay::SetBackend(recorder);
    platform::SceneObject& object = engine.CreateObject("Label");
    object.AddComponent<FrameLabel>();

    engine.Step(0.1f);
    engine.Step(0.1f);
    // Two steps leave updates at 2, and the label of the first pass, "Updates: 1", is gone: the
    // recorder holds the latest pass and no history. FrameLabel sets only the font size, so the
    // white colour expected here is the style's default.
    const platform::OverlayLabel expected{.rect = {20, 20, 300, 300},
                                          .text = "Updates: 2",
                                          .style = {.fontSize = 36, .color = {1, 1, 1, 1}}};
    EXPECT_THAT(recorder->Labels(), ElementsAre(expected));

    // With no active label the step still delivers an empty pass. Without one the recorder would
    // go on holding "Updates: 2".
    object.SetActive(false);
    engine.Step(0.1f);
    EXPECT_THAT(recorder->Labels(), IsEmpty());
}

TEST(Overlay, LabelsOutsideThePassAndNullBackendsAreRefused) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    // No step is running, so there is no pass to join, and the call throws instead of keeping the
    // label for the next frame.
    EXPECT_THROW(platform::Overlay::Label({0, 0, 10, 10}, "early"),
                 platform::InvalidOperationError);
    EXPECT_THROW(platform::Overlay::SetBackend(nullptr), platform::ArgumentError);
}

}  // namespace overlay_test
