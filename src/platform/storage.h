#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The app's persistent data directory and whole-file access to the files in it.
//
// Every failure of the file system throws std::filesystem::filesystem_error, whose text names
// the path and the operating system's reason.
namespace platform::Storage {

// The environment variable that moves the data directory, for tests and tools.
inline constexpr const char* kDataDirVariable = "ZARVELLO_DATA_DIR";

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

// Files larger than this are refused unless a reader allows more.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

// The whole content of the file, or none when it does not exist (nor does its directory). Only a
// regular file is read (a link to one is followed): a directory, device, pipe or socket, or a
// file larger than maxBytes, throws.
std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                    std::size_t maxBytes = kMaxFileBytes);

// What the temporary files of WriteFile are called: the prefix and six random characters.
inline constexpr const char* kTemporaryPrefix = ".tmp-";

// Replaces the file's whole content so that a crash at any moment leaves either the old
// content or the new one: writes a temporary file of a fresh name beside it (created
// exclusively, so no planted link is followed), flushes it to disk, renames it over the file and
// flushes the directory. Missing directories are created. On failure the old file is untouched
// and the temporary file is gone.
void WriteFile(const std::filesystem::path& file, std::string_view content);

// What keeps WriteOutputFile from writing the file, as a sentence naming it ("levels.json is a
// directory, not a regular file"); none when the file is missing, a regular file, or a link (or
// a chain of links) to either.
std::optional<std::string> OutputFileProblem(const std::filesystem::path& file);

// A file a user names as an output, written the way people expect of one: a link is written
// through (the temporary file goes beside the file it names, and the link stays), an existing
// file keeps its permission bits, a new one gets 0666 under the umask. The content goes to a
// temporary file piece by piece and replaces the file's whole content at Commit, atomically as
// WriteFile does; an OutputFile destroyed before Commit leaves the file as it was. The player's
// own files go through WriteFile instead, which never follows a link.
class OutputFile {
  public:
    // Refuses a target OutputFileProblem names with a filesystem_error, before anything is
    // written; creates the missing directories and the temporary file.
    explicit OutputFile(const std::filesystem::path& file);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view content);
    void Commit();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole content of an output file at once.
void WriteOutputFile(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that writes cut short by a crash left in the directory. Errors are
// ignored: a leftover costs only its space.
void RemoveTemporaries(const std::filesystem::path& directory);

// Appends to the end of the file, creating it and its directories when missing. A link at the
// file's name is refused. An append that fails part-way is cut off again, so the file never
// keeps half of one.
void AppendToFile(const std::filesystem::path& file, std::string_view content);

// Renames the file to "<file><suffix>", or "<file><suffix>.2", ".3", ... when that is taken, so
// that no earlier file is replaced. Returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix);

}  // namespace platform::Storage
