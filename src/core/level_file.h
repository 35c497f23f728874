#pragma once

#include <filesystem>

#include "core/waves_level.h"

// Level list files, in the layout of WavesLevelParser: what the level tool makes and checks and
// what the game plays with --levels.

// Throws std::runtime_error naming the file when there is none, and platform::FormatError naming
// the file and the place when it is malformed.
WavesLevels ReadLevelFile(const std::filesystem::path& file);

// Replaces the file's content atomically, through a link, keeping its mode; refuses a target
// that is no regular file (platform::Storage::WriteOutputFile).
void WriteLevelFile(const WavesLevels& levels, const std::filesystem::path& file);
