#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform::detail {

// A log file that keeps the latest lines: once a line takes it past its limit, the older half
// goes (cut at a line start), so hours of play never fill a disk.
class LogFile {
  public:
    // Opens `file` for appending, creating its folder, and trims what an earlier run left past
    // the limit. Throws std::filesystem::filesystem_error naming the file when it cannot.
    LogFile(std::filesystem::path file, std::uintmax_t limitBytes);

    // One line, flushed, so a crash keeps what came before it. A file that stops taking
    // lines is reported once on standard error and left alone.
    void Append(std::string_view line);

  private:
    void TrimToHalf();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace platform::detail
