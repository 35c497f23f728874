#pragma once

#include <filesystem>
#include <functional>

#include "core/waves_level.h"
#include "core/waves_level_parser.h"

// Level list files, in the layout of WavesLevelParser: what the level tool makes and checks and
// what the game plays with --levels.

// Throws std::runtime_error naming the file when there is none, and platform::FormatError naming
// the file and the place when it is malformed.
WavesLevels ReadLevelFile(const std::filesystem::path& file);

// The same, level by level (WavesLevelParser::ParseEach): only the file's text and one level
// are held at a time. Returns the file's own extra keys.
ExtraKeys ReadLevelFileEach(
    const std::filesystem::path& file,
    const std::function<void(WavesLevel level, const ExtraKeys& extra)>& each);

// Replaces the file's content atomically, through a link, keeping its mode; refuses a target
// that is no regular file (platform::Storage::WriteOutputFile).
void WriteLevelFile(const WavesLevels& levels, const std::filesystem::path& file);
