#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: keeps the latest kKeptLines lines, so tests and tools can read them back
// while hours of play stay in bounded memory, and echoes every line to standard error unless
// told to be quiet.
class LogBook {
  public:
    static constexpr std::size_t kKeptLines = 4096;

    explicit LogBook(bool echo) : echo_(echo) {}

    void Write(LogLevel level, std::string_view text);
    // Oldest first.
    const std::deque<LogEntry>& Entries() const { return entries_; }
    // The texts of the lines at the level, oldest first.
    std::vector<std::string> Lines(LogLevel level) const;
    void Clear() { entries_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

  private:
    bool echo_;
    std::deque<LogEntry> entries_;
};

// The log of the current engine. Errors are what the engine itself catches.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace Log

}  // namespace platform
