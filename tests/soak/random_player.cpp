/*
 * Turns random draws into script events for the soak test. NextMove rolls once for the kind of
 * gesture and then draws its details, and Pause draws the gap before the next one. Both advance
 * the same generator, so an extra draw in either shifts the later gestures of a given seed.
 */
#include "random_player.h"

#include <array>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screen_controls.h"

namespace soak {

namespace {

constexpr std::array kKeys{platform::Key::Backspace, platform::Key::Escape,
                           platform::Key::Return,    platform::Key::Space,
                           platform::Key::LeftArrow, platform::Key::RightArrow,
                           platform::Key::UpArrow,   platform::Key::DownArrow};

}  // namespace

app::ScriptEvent RandomPlayer::NextMove(platform::Engine& engine) {
    using Action = app::ScriptEvent::Action;
    app::ScriptEvent move;
    // Out of 100 rolls, on average 45 tap a wave button, 20 an active control and 13 a random
    // pixel, 14 drag the slider and 8 press a key.
    const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
    if (pick < 45) {
        move.action = Action::TapObject;
        move.target = "WaveButton_" + std::to_string(std::uniform_int_distribution(0, 5)(random_));
    } else if (pick < 65) {
        const std::vector<platform::SceneObject*> controls = ActiveControls(engine);
        move.action = Action::TapObject;
        // The empty check must come first: size() - 1 on an empty list would wrap to a huge index.
        move.target = controls.empty() ? "HintButton"
                                       : controls[std::uniform_int_distribution<std::size_t>(
                                                      0, controls.size() - 1)(random_)]
                                             ->Name();
    } else if (pick < 78) {
        move.action = Action::TapPixel;
        // Braces evaluate left to right, so x is drawn before y and a seed repeats the same point.
        move.pixel = {std::uniform_real_distribution<float>(
                          0, static_cast<float>(platform::Screen::Width()))(random_),
                      std::uniform_real_distribution<float>(
                          0, static_cast<float>(platform::Screen::Height()))(random_)};
    } else if (pick < 92) {
        move.action = Action::Drag;
        move.target = "OffsetSlider";
        move.value = std::uniform_real_distribution<float>(-8, 8)(random_);
    } else {
        move.action = Action::Key;
        move.key = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
    }
    return move;
}

double RandomPlayer::Pause() {
    return std::uniform_real_distribution<double>(0.02, 1.2)(random_);
}

}  // namespace soak
