#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/storage.h"

// POSIX file calls: the standard library cannot flush a file or a directory to disk.
namespace platform::Storage {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Owns a file descriptor; Close() reports the error that the destructor would swallow.
class Descriptor {
  public:
    Descriptor(const fs::path& path, int flags, mode_t mode = 0) {
        do {
            fd_ = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        } while (fd_ < 0 && errno == EINTR);
    }
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // 0, or the errno of a failed close.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_ = -1;
};

void WriteAll(Descriptor& file, std::string_view content, const fs::path& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(file.Get(), content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Cannot write the file", path, errno);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void CloseOrFail(Descriptor& file, const fs::path& path) {
    if (const int error = file.Close()) {
        Fail("Cannot close the file", path, error);
    }
}

// Creates the directories a new file needs.
void PrepareToWrite(const fs::path& file) {
    if (!file.has_filename()) {
        Fail("Not a file path", file, EINVAL);
    }
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
}

// Makes a rename in the directory survive a power cut.
void SyncDirectory(const fs::path& directory) {
    const fs::path path = directory.empty() ? fs::path(".") : directory;
    Descriptor handle(path, O_RDONLY | O_DIRECTORY);
    if (!handle.IsOpen()) {
        Fail("Cannot open the directory", path, errno);
    }
    // Some file systems cannot flush a directory and say so with EINVAL; nothing more to do there.
    if (::fsync(handle.Get()) != 0 && errno != EINVAL) {
        Fail("Cannot flush the directory", path, errno);
    }
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
    Descriptor handle(file, O_RDONLY);
    if (!handle.IsOpen()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        Fail("Cannot open the file", file, errno);
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(handle.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Cannot read the file", file, errno);
        }
        if (count == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

void WriteFile(const fs::path& file, std::string_view content) {
    PrepareToWrite(file);
    fs::path temporary = file;
    temporary += ".tmp";
    Descriptor handle(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!handle.IsOpen()) {
        Fail("Cannot create the file", temporary, errno);
    }
    try {
        WriteAll(handle, content, temporary);
        if (::fsync(handle.Get()) != 0) {
            Fail("Cannot flush the file", temporary, errno);
        }
        CloseOrFail(handle, temporary);
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            throw fs::filesystem_error("Cannot replace the file", temporary, file,
                                       std::error_code(errno, std::generic_category()));
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(file.parent_path());
}

void AppendToFile(const fs::path& file, std::string_view content) {
    PrepareToWrite(file);
    Descriptor handle(file, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (!handle.IsOpen()) {
        Fail("Cannot open the file", file, errno);
    }
    WriteAll(handle, content, file);
    CloseOrFail(handle, file);
}

fs::path MoveAside(const fs::path& file, std::string_view suffix) {
    // Main thread only, so nothing takes the free name between the test and the rename.
    for (int attempt = 1;; ++attempt) {
        fs::path target = file;
        target += suffix;
        if (attempt > 1) {
            target += "." + std::to_string(attempt);
        }
        if (!fs::exists(fs::symlink_status(target))) {
            fs::rename(file, target);
            return target;
        }
    }
}

}  // namespace platform::Storage
