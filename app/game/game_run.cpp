#include "game_run.h"

#include <exception>
#include <optional>
#include <vector>

#include "input_script.h"
#include "platform/errors.h"
#include "script_player.h"

namespace app {

int RunGame(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
            const ContentRegistration& registerContent, bool echoLog) {
    GameOptions options;
    std::optional<ScriptPlayer> script;
    try {
        options = ParseGameOptions(arguments);
        if (options.help) {
            out << USAGE;
            return EXIT_OK;
        }
        if (options.script) {
            script.emplace(LoadScript(*options.script));
        }
    } catch (const UsageError& error) {
        err << "zarvello: " << error.what() << "\n\n" << USAGE;
        return EXIT_REFUSED;
    } catch (const platform::FormatError& error) {
        err << "zarvello: --script: " << error.what() << "\n";
        return EXIT_REFUSED;
    }

    std::optional<GameApp> game;
    try {
        game.emplace(options, registerContent, echoLog);
    } catch (const std::exception& error) {
        err << "zarvello: " << error.what() << "\n";
        return EXIT_REFUSED;
    }

    for (std::uint64_t frame = 0; game->Running() && (!options.frames || frame < *options.frames);
         ++frame) {
        if (script) {
            try {
                script->BeforeFrame(*game);
            } catch (const ScriptError& error) {
                err << "zarvello: " << *options.script << " " << error.what() << "\n";
                return EXIT_SCRIPT_FAILED;
            }
        }
        game->RunFrame();
    }
    return EXIT_OK;
}

}  // namespace app
