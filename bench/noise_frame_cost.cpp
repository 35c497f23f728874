// Ten window frames of the loading scene's picture (a black play area and its title) with the
// noise effect and ten without, on SDL's dummy video driver and software renderer, for counting
// their instructions under callgrind (tools/noise-cost.sh). The title's number changes every
// frame, so that every frame is drawn.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "content/ui_font.h"
#include "engine/sdl/sdl_host.h"
#include "platform/engine.h"
#include "platform/post_processing.h"
#include "platform/render2d.h"
#include "platform/shader.h"
#include "platform/ui.h"
#include "presentation/noise.h"
#include "presentation/noise_post_process.h"

namespace {

constexpr int kFrames = 10;

void Frames(platform::sdl::SdlHost& host, platform::Text& title) {
    for (int i = 0; i < kFrames; ++i) {
        title.text = "Zarvello " + std::to_string(i);
        host.Frame();
    }
}

[[gnu::noinline]] void FramesWithNoise(platform::sdl::SdlHost& host, Noise& noise,
                                       platform::Text& title) {
    noise.enabled.Override(true);
    Frames(host, title);
}

[[gnu::noinline]] void FramesWithoutNoise(platform::sdl::SdlHost& host, Noise& noise,
                                          platform::Text& title) {
    noise.enabled.Override(false);
    Frames(host, title);
}

}  // namespace

int main() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    platform::Engine engine({.seed = 1, .echoLog = false});
    platform::sdl::SdlHost host(engine);
    host.Init({.fixedDelta = 1.0f / 60,
               .pace = false,
               .dataDirectory = std::filesystem::temp_directory_path() / "zarvello-noise-cost",
               .uiFont = content::UiFont()});

    engine.RegisterAsset(NoisePostProcess::kShader, [] {
        return std::make_shared<platform::Shader>(NoisePostProcess::kShader);
    });
    Noise::Register();
    auto profile = std::make_shared<platform::PostProcessProfile>();
    Noise& noise = profile->AddSettings<Noise>();
    platform::SceneObject& camera = engine.CreateObject("Main Camera");
    camera.AddComponent<platform::Camera>();
    camera.AddComponent<platform::PostProcessVolume>().profile = profile;
    platform::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& title = engine.CreateObject("Title", &canvas);
    title.AddComponent<platform::UiRect>().size = {900, 200};
    auto& text = title.AddComponent<platform::Text>();
    text.text = "Zarvello";
    text.fontSize = 96;

    // The first frames make the images, the grain and the title's texture; keep that out.
    host.Frame();
    noise.enabled.Override(false);
    host.Frame();
    noise.enabled.Override(true);
    host.Frame();

    FramesWithNoise(host, noise, text);
    FramesWithoutNoise(host, noise, text);
    host.Quit();
    std::cout << "ran " << kFrames << " frames with and " << kFrames << " without the noise\n";
}
