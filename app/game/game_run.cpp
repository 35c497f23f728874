#include "game_run.h"

#include <exception>
#include <optional>
#include <vector>

#include "content/ui_font.h"
#include "content/window_icon.h"
#include "engine/sdl/sdl_host.h"
#include "input_script.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "script_player.h"

namespace app {

namespace {
// Recorded and scripted runs keep the fixed frame time, so they play the same in a window as
// headless; free play measures real time.
platform::sdl::SdlHostOptions WindowOptions(const GameOptions& options) {
    platform::sdl::SdlHostOptions window;
    window.uiFont = content::UiFont();
    window.windowIcon = content::WindowIcon();
    if (options.frames || options.script) {
        window.fixedDelta = options.dt;
        window.pace = !options.frames && !options.screenshot;
    }
    if (options.dataDir) {
        window.dataDirectory = *options.dataDir;
    }
    return window;
}
}  // namespace

int RunGame(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
            const ContentRegistration& registerContent, bool echoLog) {
    GameOptions options;
    std::optional<ScriptPlayer> script;
    try {
        options = ParseGameOptions(arguments);
        if (options.help) {
            out << kUsage;
            return kExitOk;
        }
        if (options.version) {
            out << command_line::VersionLine("zarvello");
            return kExitOk;
        }
        if (options.script) {
            script.emplace(LoadScript(*options.script));
            script->CheckTaps(options.checkTaps);
            if (const ScriptEvent* shot = script->FirstScreenshot(); shot && options.headless) {
                throw UsageError("--script: line " + std::to_string(shot->line) + ": " +
                                 kScreenshotNeedsWindow);
            }
        }
    } catch (const UsageError& error) {
        err << "zarvello: " << error.what() << "\n\n" << kUsage;
        return kExitRefused;
    } catch (const platform::FormatError& error) {
        err << "zarvello: --script: " << error.what() << "\n";
        return kExitRefused;
    }

    // Declared after the game, so the window closes before the engine goes.
    std::optional<GameApp> game;
    std::optional<platform::sdl::SdlHost> window;
    try {
        // The window sets the screen, the data directory, sound and device before the first
        // scene opens.
        const ContentRegistration registerWithWindow = [&](platform::Engine& engine) {
            if (!options.headless) {
                // After the installed pages, the source tree's, for a run from the build folder.
                window.emplace(engine).SetPageFolders({ZARVELLO_SOURCE_PAGES});
                window->Init(WindowOptions(options));
            }
            registerContent(engine);
        };
        game.emplace(options, registerWithWindow, echoLog);
    } catch (const std::exception& error) {
        err << "zarvello: " << error.what() << "\n";
        return kExitRefused;
    }
    try {
        game->Engine().Log().KeepInFile(platform::Storage::DataFile(kLogFile));
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string("The log stays in memory: ") + error.what());
    }
    if (script && window) {
        script->SetScreenshooter([&window](const std::string& file) { window->Screenshot(file); });
    }

    bool handedOver = false;
    for (std::uint64_t frame = 0; game->Running() && (!options.frames || frame < *options.frames);
         ++frame) {
        // Nothing but the script plays a headless run, so without --frames it ends once the
        // script's last event has had its frame.
        if (!window && !options.frames && script && script->Finished()) {
            break;
        }
        if (window) {
            window->WaitForEvents();
            window->HandleEvents();
        }
        if (script) {
            try {
                script->BeforeFrame(*game);
            } catch (const std::exception& error) {
                err << "zarvello: " << *options.script << " " << error.what() << "\n";
                return kExitScriptFailed;
            }
        }
        // Once its script is over, a window without --frames is the player's: real time, and
        // rest while nothing moves.
        if (window && script && !options.frames && !handedOver && script->Finished()) {
            window->PlayFreely();
            handedOver = true;
        }
        if (window) {
            window->Frame();
        } else {
            game->RunFrame();
        }
    }
    if (const ScriptEvent* unreached = script ? script->NextEvent() : nullptr) {
        err << "zarvello: warning: the run ended before line " << unreached->line << " of "
            << *options.script << " (at " << unreached->time << " s) was due\n";
    }
    if (window && options.screenshot) {
        try {
            window->Screenshot(*options.screenshot);
        } catch (const std::exception& error) {
            err << "zarvello: --screenshot: " << error.what() << "\n";
            return kExitScriptFailed;
        }
    }
    return kExitOk;
}

}  // namespace app
