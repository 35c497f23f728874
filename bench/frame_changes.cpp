// Window frames of the game on level 100 by what they change, for counting their instructions
// under callgrind (tools/frame-changes.sh), SDL's dummy video driver and software renderer at
// 540 x 960: frames in which nothing changes, frames of a wave morphing, the same morph pictures
// drawn whole with the same SDL calls and shown (the baseline a frame is measured against), and
// the frames of the options panel coming in. Each kind runs in a function of its own; the
// program prints how many frames each ran.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "content/content.h"
#include "content/ui_font.h"
#include "engine/sdl/frame_picture.h"
#include "engine/sdl/scene_drawing.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/sdl_host.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/ui_drawing.h"
#include "game_app.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "script_player.h"

namespace {

using platform::sdl::SdlHost;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Whether the frame showed anything.
bool Shows(SdlHost& host) {
    const std::uint64_t before = host.PresentedFrames();
    host.Frame();
    return host.PresentedFrames() != before;
}

void Tap(SdlHost& host, const platform::Engine& engine, const std::string& name) {
    const platform::Vec2 at = app::TapPointOf(engine, name);
    platform::Input::InjectPointerDown(at);
    host.Frame();
    platform::Input::InjectPointerUp(at);
    host.Frame();
}

// The picture the window shows, drawn by the same code the host draws it with.
class WholePicture {
  public:
    WholePicture()
        : renderer_(SDL_GetRenderer(SDL_GetWindowFromID(1))),
          text_(renderer_, content::UiFont()),
          mapping_({kWidth, kHeight}, {kWidth, kHeight}) {}

    platform::sdl::FramePicture Of(const platform::Engine& engine) {
        platform::sdl::FramePicture picture;
        platform::sdl::AddScene(picture, engine, mapping_, tiles_, lines_);
        platform::sdl::AddUi(picture, engine, mapping_, text_, tiles_);
        tiles_.EndFrame();
        lines_.EndFrame();
        return picture;
    }

    void Draw(const platform::sdl::FramePicture& picture) {
        picture.Draw(renderer_, text_);
        SDL_RenderPresent(renderer_);
    }

  private:
    SDL_Renderer* renderer_;
    platform::sdl::TextCache text_;
    platform::sdl::TileCache tiles_;
    platform::sdl::LineCache lines_;
    platform::sdl::ScreenMapping mapping_;
};

// Each measured step stays a function of its own, never folded into its twin, for callgrind to
// count; clang, which folds nothing here, knows only noinline.
#if defined(__clang__)
#define MEASURED_STEP [[gnu::noinline]]
#else
#define MEASURED_STEP [[gnu::noipa]]
#endif

MEASURED_STEP bool UnchangedFrame(SdlHost& host) {
    return Shows(host);
}

MEASURED_STEP bool MorphFrame(SdlHost& host) {
    return Shows(host);
}

MEASURED_STEP void WholeMorphPicture(WholePicture& whole,
                                     const platform::sdl::FramePicture& picture) {
    whole.Draw(picture);
}

MEASURED_STEP bool PanelFrame(SdlHost& host) {
    return Shows(host);
}

}  // namespace

int main() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "zarvello-frame-changes";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // Level 100, the last shipped one, with the privacy terms taken.
    std::ofstream(data / "uprf.dat")
        << R"({"wavesProgress":99,"hintPoints":5,"completedGames":99,"audioEnabled":true,)"
        << R"("RODOAccepted":true})";

    app::GameOptions options;
    options.dt = kFrame;
    options.seed = 3;
    options.dataDir = data.string();
    options.ads = app::AdsMode::None;
    std::optional<SdlHost> host;
    app::GameApp game(
        options,
        [&](platform::Engine& engine) {
            host.emplace(engine);
            host->Init({.windowWidth = kWidth,
                        .windowHeight = kHeight,
                        .fixedDelta = kFrame,
                        .pace = false,
                        .dataDirectory = data,
                        .uiFont = content::UiFont()});
            content::Register(engine);
        },
        false);
    platform::Engine& engine = game.Engine();

    // The loading screen and the transition: until the level rests.
    for (int frame = 0; frame < 600 && (frame < 240 || Shows(*host)); ++frame) {
        host->Frame();
    }
    int unchanged = 0;
    for (; unchanged < 60; ++unchanged) {
        if (UnchangedFrame(*host)) {
            std::cerr << "frame-changes: a frame of the untouched level showed something\n";
            return 1;
        }
    }

    // Gone before the host closes SDL_ttf.
    auto whole = std::make_unique<WholePicture>();
    whole->Draw(whole->Of(engine));
    Tap(*host, engine, "WaveButton_0");
    // Every call but the last shows a frame.
    int morph = 1;
    for (; morph < 120 && MorphFrame(*host); ++morph) {
        WholeMorphPicture(*whole, whole->Of(engine));
    }

    for (int frame = 0; frame < 30; ++frame) {
        host->Frame();
    }
    Tap(*host, engine, "OptionsButton");
    int panel = 1;
    while (panel < 120 && PanelFrame(*host)) {
        ++panel;
    }
    // Calls of each function: the morph's and the panel's last call showed nothing.
    std::cout << "unchanged " << unchanged << " morph " << morph << " whole " << morph - 1
              << " panel " << panel << "\n";
    whole.reset();
    host->Quit();
    return morph > 1 && panel > 1 ? 0 : 1;
}
