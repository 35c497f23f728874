#pragma once

#include <ostream>
#include <span>
#include <string>

#include "game_app.h"

namespace app {

inline constexpr int kExitOk = 0;
// A script line could not be carried out, or the --screenshot could not be written.
inline constexpr int kExitScriptFailed = 1;
// A bad command line, script file, level file or scene name.
inline constexpr int kExitRefused = 2;

// In the data directory: every log line of the latest runs, within LogBook::kFileBytes.
inline constexpr const char* kLogFile = "zarvello.log";

// The whole zarvello command; `arguments` follow the program name. Runs frames until the game
// quits or --frames are done, playing the --script on the way; a headless run without --frames
// ends with its script. Usage goes to `out`, refusals and script failures to `err`; the log goes
// to kLogFile, and its warnings and errors (every line with --verbose) to standard error.
int RunGame(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
            const ContentRegistration& registerContent, bool echoLog = true);

}  // namespace app
