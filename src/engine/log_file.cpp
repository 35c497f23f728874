#include "engine/log_file.h"

#include <cerrno>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace platform::detail {

namespace {
std::filesystem::filesystem_error CannotOpen(const std::filesystem::path& file) {
    return std::filesystem::filesystem_error(
        "Cannot write the log file", file,
        std::error_code(errno ? errno : EIO, std::generic_category()));
}
}  // namespace

LogFile::LogFile(std::filesystem::path file, std::uintmax_t limitBytes)
    : file_(std::move(file)), limit_(limitBytes) {
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path());
    }
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) {
        throw CannotOpen(file_);
    }
    size_ = std::filesystem::file_size(file_);
    if (size_ > limit_) {
        TrimToHalf();
    }
}

void LogFile::Append(std::string_view line) {
    if (failed_) {
        return;
    }
    out_ << line << '\n';
    out_.flush();
    size_ += line.size() + 1;
    if (out_ && size_ > limit_) {
        TrimToHalf();
    }
    if (!out_) {
        failed_ = true;
        std::cerr << "warning: Cannot write the log file " << file_
                  << "; the log goes on without it\n";
    }
}

void LogFile::TrimToHalf() {
    out_.close();
    std::string kept;
    {
        std::ifstream in(file_, std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t from = kept.size() > limit_ / 2 ? kept.size() - limit_ / 2 : 0;
    if (from > 0) {
        const std::size_t lineStart = kept.find('\n', from - 1);
        from = lineStart == std::string::npos ? kept.size() : lineStart + 1;
    }
    // Replaced whole, so a crash in between leaves the old file or the trimmed one.
    const std::filesystem::path trimmed = file_.string() + ".tmp";
    {
        std::ofstream out(trimmed, std::ios::binary | std::ios::trunc);
        out.write(kept.data() + from, static_cast<std::streamsize>(kept.size() - from));
    }
    std::error_code error;
    std::filesystem::rename(trimmed, file_, error);
    out_.open(file_, std::ios::binary | std::ios::app);
    size_ = error ? kept.size() : kept.size() - from;
}

}  // namespace platform::detail
