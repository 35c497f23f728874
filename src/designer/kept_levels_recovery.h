#pragma once

#include <filesystem>
#include <vector>

#include "core/waves_level.h"

// Kept levels not saved yet, mirrored in a file of the data directory after every change of the
// kept list, so a run that ends before Save loses none of them: the next run offers them back.
namespace KeptLevelsRecovery {

inline constexpr const char* kFileName = "levels-kept-unsaved.json";

// The file in the current engine's data directory.
std::filesystem::path File();

// Writes the levels as a level list, through Storage::WriteFile like the player's own files; no
// levels and no file yet writes nothing.
void Write(const std::vector<WavesLevel>& levels);

// The levels the file holds; none when it is missing or empty. Throws platform::FormatError naming
// the file when it holds no level list.
std::vector<WavesLevel> Read();

}  // namespace KeptLevelsRecovery
