#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/storage_write_listener.h"
#include "platform/storage.h"

// POSIX file calls: the standard library cannot flush a file or a directory to disk.
namespace platform::Storage {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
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
    // Creates a file of a fresh name from a template ending in "XXXXXX", which it fills in.
    explicit Descriptor(std::string& nameTemplate) {
        do {
            fd_ = ::mkostemp(nameTemplate.data(), O_CLOEXEC);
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

std::optional<std::string> ReadFile(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking, so that a named pipe in the file's place cannot hang the open.
    Descriptor handle(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!handle.IsOpen()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        Fail("Cannot open the file", file, errno);
    }
    struct stat status {};
    if (::fstat(handle.Get(), &status) != 0) {
        Fail("Cannot read the file", file, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        Fail("Cannot read the file", file, EISDIR);
    }
    // Devices, pipes and sockets never end or block: only a file on disk is read.
    if (!S_ISREG(status.st_mode)) {
        Fail("Not a regular file", file, EINVAL);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        Fail("The file is larger than the " + std::to_string(maxBytes) + " bytes allowed", file,
             EFBIG);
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
        // It may have grown since it was measured.
        if (content.size() > maxBytes) {
            Fail("The file is larger than the " + std::to_string(maxBytes) + " bytes allowed", file,
                 EFBIG);
        }
    }
}

namespace {

// A temporary file of a fresh name beside `file`, created exclusively: a link planted in the
// directory is never followed, and two writers never share one. Commit renames it over `file`;
// otherwise the destructor removes it.
class Replacement {
  public:
    explicit Replacement(const fs::path& file) : file_(file) {
        PrepareToWrite(file);
        std::string name = (file.parent_path() / kTemporaryPrefix).string() + "XXXXXX";
        handle_ = std::make_unique<Descriptor>(name);
        temporary_ = name;
        if (!handle_->IsOpen()) {
            Fail("Cannot create a temporary file", temporary_, errno);
        }
    }
    ~Replacement() {
        if (!committed_) {
            handle_.reset();
            ::unlink(temporary_.c_str());
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void Write(std::string_view content) { WriteAll(*handle_, content, temporary_); }

    // Only root may give a file away; anyone else keeps the file as their own.
    void GiveTo(uid_t user, gid_t group) {
        [[maybe_unused]] const int given = ::fchown(handle_->Get(), user, group);
    }
    void SetMode(mode_t mode) {
        if (::fchmod(handle_->Get(), mode) != 0) {
            Fail("Cannot set the mode of the file", temporary_, errno);
        }
    }

    void Commit() {
        if (::fsync(handle_->Get()) != 0) {
            Fail("Cannot flush the file", temporary_, errno);
        }
        CloseOrFail(*handle_, temporary_);
        if (::rename(temporary_.c_str(), file_.c_str()) != 0) {
            throw fs::filesystem_error("Cannot replace the file", temporary_, file_,
                                       std::error_code(errno, std::generic_category()));
        }
        committed_ = true;
        SyncDirectory(file_.parent_path());
        NotifyWritten(file_);
    }

  private:
    fs::path file_;
    fs::path temporary_;
    std::unique_ptr<Descriptor> handle_;
    bool committed_ = false;
};

// The most links followed before a chain counts as a loop, as the kernel's own limit.
constexpr int kMaxLinks = 40;

// Where an output file's content goes: the file itself, or the end of its chain of links, with
// its status when it exists.
struct OutputTarget {
    fs::path path;
    std::optional<struct stat> status;
    // Why it cannot be written, or none.
    std::optional<std::string> problem;
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no plain file";
}

OutputTarget FindOutputTarget(const fs::path& file) {
    fs::path path = file;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            // Missing (or below something missing, which the write reports): a new file.
            return {path, std::nullopt, std::nullopt};
        }
        if (S_ISREG(status.st_mode)) {
            return {path, status, std::nullopt};
        }
        if (!S_ISLNK(status.st_mode)) {
            const std::string named =
                path == file ? std::string() : " (where the link " + file.string() + " leads)";
            return {
                path, status,
                path.string() + named + " is " + KindOf(status.st_mode) + ", not a regular file"};
        }
        const fs::path next = fs::read_symlink(path);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {path, std::nullopt,
            file.string() + " is a chain of more than " + std::to_string(kMaxLinks) + " links"};
}

}  // namespace

void WriteFile(const fs::path& file, std::string_view content) {
    Replacement replacement(file);
    replacement.Write(content);
    replacement.Commit();
}

std::optional<std::string> OutputFileProblem(const fs::path& file) {
    return FindOutputTarget(file).problem;
}

struct OutputFile::State {
    std::optional<Replacement> replacement;
};

OutputFile::OutputFile(const fs::path& file) : state_(std::make_unique<State>()) {
    const OutputTarget target = FindOutputTarget(file);
    if (target.problem) {
        throw fs::filesystem_error(*target.problem, file,
                                   std::make_error_code(std::errc::invalid_argument));
    }
    Replacement& replacement = state_->replacement.emplace(target.path);
    if (target.status) {
        replacement.GiveTo(target.status->st_uid, target.status->st_gid);
        replacement.SetMode(target.status->st_mode & 07777);
    } else {
        // The umask can only be read by setting it; main thread only, like every write here.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        replacement.SetMode(0666 & ~mask);
    }
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view content) {
    state_->replacement->Write(content);
}

void OutputFile::Commit() {
    state_->replacement->Commit();
}

void WriteOutputFile(const fs::path& file, std::string_view content) {
    OutputFile output(file);
    output.Write(content);
    output.Commit();
}

void RemoveTemporaries(const fs::path& directory) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == std::string_view(kTemporaryPrefix).size() + 6 &&
            name.starts_with(kTemporaryPrefix)) {
            // Removes a link itself, never what it points at.
            fs::remove(entry.path(), error);
        }
    }
}

void AppendToFile(const fs::path& file, std::string_view content) {
    PrepareToWrite(file);
    Descriptor handle(file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
    if (!handle.IsOpen()) {
        Fail("Cannot open the file", file, errno);
    }
    const off_t end = ::lseek(handle.Get(), 0, SEEK_END);
    try {
        WriteAll(handle, content, file);
    } catch (...) {
        // Whole appends or none: cut a partial one off so that the next starts clean. The
        // write's own error says more than a failed cut would.
        if (end >= 0) {
            [[maybe_unused]] const int cut = ::ftruncate(handle.Get(), end);
        }
        throw;
    }
    CloseOrFail(handle, file);
    NotifyWritten(file);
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
            NotifyWritten(target);
            return target;
        }
    }
}

}  // namespace platform::Storage
