#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The app's persistent data directory and whole-file access to the files in it.
//
// Every failure of the file system throws std::filesystem::filesystem_error, whose text names
// the path and the operating system's reason.
namespace platform::Storage {

// The environment variable that moves the data directory, for tests and tools.
inline constexpr const char* DATA_DIR_VARIABLE = "ZARVELLO_DATA_DIR";

// Sets the current engine's data directory (the app's --data-dir option). It wins over
// ZARVELLO_DATA_DIR, which wins over the per-user default. A relative path is taken from the
// working directory of this call.
void SetDataDirectory(const std::filesystem::path& directory);

// The current engine's data directory, absolute. On Linux the default is $XDG_DATA_HOME/zarvello,
// or ~/.local/share/zarvello. Nothing is created until the first write into it. Throws
// InvalidOperationError when there is neither an override nor a home directory.
std::filesystem::path DataDirectory();

// The path of a file in the data directory.
std::filesystem::path DataFile(std::string_view fileName);

// The whole content of the file, or none when it does not exist (nor does its directory).
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Replaces the file's whole content so that a crash at any moment leaves either the old
// content or the new one: writes "<file>.tmp" beside it, flushes it to disk, renames it over the
// file and flushes the directory. Missing directories are created. On failure the old file is
// untouched.
void WriteFile(const std::filesystem::path& file, std::string_view content);

// Appends to the end of the file, creating it and its directories when missing.
void AppendToFile(const std::filesystem::path& file, std::string_view content);

// Renames the file to "<file><suffix>", or "<file><suffix>.2", ".3", ... when that is taken, so
// that no earlier file is replaced. Returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix);

}  // namespace platform::Storage
