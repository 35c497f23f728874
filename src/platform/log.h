#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
class LogFile;
}  // namespace detail

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: keeps the latest kKeptLines lines, so tests and tools can read them back
// while hours of play stay in bounded memory, echoes the lines from its echo level up to
// standard error unless told to be quiet, and, once asked, writes every line to a file.
class LogBook {
  public:
    static constexpr std::size_t kKeptLines = 4096;
    // The log file's limit: past it the older half of the file goes.
    static constexpr std::uintmax_t kFileBytes = 256 * 1024;

    explicit LogBook(bool echo);
    ~LogBook();
    LogBook(const LogBook&) = delete;
    LogBook& operator=(const LogBook&) = delete;

    void Write(LogLevel level, std::string_view text);
    // Oldest first.
    const std::deque<LogEntry>& Entries() const { return entries_; }
    // The texts of the lines at the level, oldest first.
    std::vector<std::string> Lines(LogLevel level) const;
    void Clear() { entries_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }
    // Lines below `level` are kept (and written to the file) but not echoed. Info at first.
    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    // From now on every line, at every level, goes to `file` too (its folder created if
    // missing), after the lines kept so far; the file keeps the latest lines within
    // kFileBytes, across runs. Throws std::filesystem::filesystem_error naming the file when it
    // cannot be opened.
    void KeepInFile(const std::filesystem::path& file);

  private:
    bool echo_;
    LogLevel echoLevel_ = LogLevel::Info;
    std::deque<LogEntry> entries_;
    std::unique_ptr<detail::LogFile> file_;
};

// The log of the current engine. Errors are what the engine itself catches.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace Log

}  // namespace platform
