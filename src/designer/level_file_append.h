#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "core/waves_level.h"

// Appends the levels to the level list in the file, creating it when missing, and replaces the
// file atomically, so a failure at any moment leaves the old list or the new one. Returns the
// number of levels the file holds now. A link is written through and the file keeps its mode
// (platform::Storage::WriteOutputFile). A file that is not a level list is left alone: throws
// platform::FormatError naming it; a device, pipe or directory in the file's place throws
// platform::ArgumentError naming it, and what the file system refuses throws
// std::filesystem::filesystem_error.
std::size_t AppendToLevelFile(const std::filesystem::path& file,
                              const std::vector<WavesLevel>& levels);
