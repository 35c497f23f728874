#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "command_line/command_line.h"

namespace app {

using command_line::UsageError;

// Which advertising SDK stand-in the game talks to.
enum class AdsMode {
    // The game's own ads: a banner strip and interstitials with a close control.
    House,
    // No ad ever loads.
    None,
};

// The command line of zarvello.
struct GameOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Every log line on standard error, not only warnings and errors.
    bool verbose = false;
    // Seconds of game time per frame.
    float dt = 1.0f / 60;
    // None: the first scene of the build.
    std::optional<std::string> scene;
    std::optional<std::string> dataDir;
    // None: a seed from the system.
    std::optional<std::uint32_t> seed;
    // A level list that replaces the shipped one.
    std::optional<std::string> levels;
    // Where the level creation scene saves the levels it keeps; none: levels-kept.json.
    std::optional<std::string> levelsOut;
    // None: run until the game quits.
    std::optional<std::uint64_t> frames;
    std::optional<std::string> script;
    // A scripted tap that would not press what it names stops the run.
    bool checkTaps = false;
    // A PNG of the last frame, written when the run ends; window runs only.
    std::optional<std::string> screenshot;
    AdsMode ads = AdsMode::House;
    // A level code to play first, outside the progress.
    std::optional<std::string> levelCode;
    // The day the game takes as today (core/calendar_day.h); none: the system clock's, in UTC.
    std::optional<std::int32_t> date;
};

inline constexpr const char* kUsage =
    "usage: zarvello [--headless] [--scene NAME] [--dt SECONDS] [--data-dir DIR] [--seed S]\n"
    "                [--levels FILE] [--levels-out FILE] [--frames N] [--script FILE]\n"
    "                [--check-taps] [--screenshot FILE] [--ads house|none]\n"
    "                [--level-code CODE]"
    " [--date YYYY-MM-DD] [--verbose]\n"
    "       zarvello --help | --version\n"
    "\n"
    "Options take their values as --option VALUE or --option=VALUE.\n"
    "\n"
    "--headless    run without a window or sound\n"
    "--scene NAME  open this scene instead of the loading scene (LevelCreation and\n"
    "              WaveTest are the level designers' tools)\n"
    "--dt SECONDS  game time per frame, more than 0 and at most 1 (default 1/60; a window\n"
    "              without --frames measures real time instead, once its --script is over)\n"
    "--data-dir    where the player file and the analytics journal live\n"
    "--seed S      seed of the shared random source, 0 to 4294967295\n"
    "--levels FILE play this JSON level list instead of the shipped one, with its own\n"
    "              progress beside the player's\n"
    "--levels-out FILE  where the LevelCreation scene saves kept levels, appending to the\n"
    "              list already there (default levels-kept.json)\n"
    "--frames N    run N frames, then exit\n"
    "--script FILE timed input events, one per line (see the README); a headless run\n"
    "              without --frames ends with its script\n"
    "--check-taps  a script's tap on a named object that would not press it (covered,\n"
    "              still coming in, switched off) stops the run with status 1\n"
    "--screenshot FILE  write a PNG of the last frame (window runs only)\n"
    "--ads MODE    house: the game's own ads (default); none: no ad ever loads\n"
    "--level-code CODE  play this level code first; solving it moves no progress\n"
    "--date YYYY-MM-DD  take this day (UTC) as today, for its daily level\n"
    "--verbose     every log line on standard error, not only warnings and errors (the\n"
    "              data directory's zarvello.log keeps them all)\n"
    "\n"
    "exit status: 0 success, 1 a script line could not be carried out or the screenshot\n"
    "not written, 2 refused input\n";

// The arguments after the program name. Throws UsageError.
GameOptions ParseGameOptions(std::span<const std::string> arguments);

}  // namespace app
