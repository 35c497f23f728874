#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "game_options.h"
#include "platform/engine.h"

namespace app {

// Input the game cannot start with: a level file or a scene name.
struct StartupError : std::runtime_error {
    explicit StartupError(const std::string& what) : std::runtime_error(what) {}
};

// Scaled seconds a house ad takes to load.
inline constexpr float kHouseAdLoadSeconds = 1.5f;

// Registers the scenes, templates and assets to play; content::Register for the game itself.
using ContentRegistration = std::function<void(platform::Engine&)>;

// The game as a host drives it: made once, then one frame at a time, so a phone or a browser can
// own the loop. Input reaches it through platform::Input, from the window or the script player.
class GameApp {
  public:
    // Starts the engine with the seed and data directory of the options, installs the house ads
    // as --ads asks, registers the content, puts the level file in place of the shipped levels
    // and opens the first scene. Throws StartupError when the level file or the scene is
    // refused.
    GameApp(const GameOptions& options, const ContentRegistration& registerContent,
            bool echoLog = true);

    // Runs one frame of the options' frame time. False once the game has quit.
    bool RunFrame();
    // Ends the game at the end of the next frame.
    void Quit();
    bool Running() const { return engine_->Running(); }

    platform::Engine& Engine() { return *engine_; }
    float FrameTime() const { return dt_; }

  private:
    std::unique_ptr<platform::Engine> engine_;
    float dt_;
};

}  // namespace app
