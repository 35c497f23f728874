#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "game_run.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

// The real game run headless from a script, as a player's taps drive it, in a fresh data
// directory; what it printed stays in `out` and `err`.
struct HeadlessPlay {
    TempDir directory;
    std::ostringstream out;
    std::ostringstream err;

    std::filesystem::path File(std::string_view name) const { return directory.Path() / name; }

    // The player file the run starts from.
    void StartFrom(std::string_view playerFile) { WriteBytes(File("uprf.dat"), playerFile); }
    // The record --levels keeps for the level pack of these bytes, beside the player's.
    std::filesystem::path PackFile(std::string_view pack) const {
        return File(UserPreferences::PackFileName(pack));
    }

    // Runs the script with the seed 4 and any further options; the exit status.
    int Play(std::string_view script, std::vector<std::string> options = {}) {
        WriteBytes(File("script.txt"), script);
        std::vector<std::string> arguments{"--headless", "--seed", "4", "--data-dir",
                                           directory.Path().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"--script", File("script.txt").string()});
        return app::RunGame(arguments, out, err, content::Register, false);
    }
};
