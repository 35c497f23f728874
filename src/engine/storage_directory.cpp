/*
 * Settles where data files live: the directory set on the current engine wins, then the
 * environment variable, then a per-user default. The choice is made anew on each call, and no
 * directory is created here.
 */
#include <cstdlib>
#include <optional>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/storage.h"

namespace platform::Storage {

namespace {

constexpr const char* kAppDirectory = "zarvello";

struct DataDirectoryOverride {
    std::optional<std::filesystem::path> directory;
};

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next choice gets its turn.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::filesystem::path PerUserDefault() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (auto dataHome = FromEnvironment("XDG_DATA_HOME"); dataHome && dataHome->is_absolute()) {
        return *dataHome / kAppDirectory;
    }
    // With HOME=/home/user this gives /home/user/.local/share/zarvello.
    if (auto home = FromEnvironment("HOME")) {
        return *home / ".local" / "share" / kAppDirectory;
    }
    throw InvalidOperationError(std::string("No data directory: HOME is not set; set ") +
                                kDataDirVariable + " or pass --data-dir");
}

}  // namespace

// Made absolute at once, so a later change of working directory does not move the data.
void SetDataDirectory(const std::filesystem::path& directory) {
    Engine::Current().Local<DataDirectoryOverride>().directory =
        std::filesystem::absolute(directory);
}

std::filesystem::path DataDirectory() {
    if (const auto& set = Engine::Current().Local<DataDirectoryOverride>().directory) {
        return *set;
    }
    if (auto fromEnvironment = FromEnvironment(kDataDirVariable)) {
        return std::filesystem::absolute(*fromEnvironment);
    }
    return std::filesystem::absolute(PerUserDefault());
}

// Pass a relative name: joining an absolute one would replace the directory.
std::filesystem::path DataFile(std::string_view fileName) {
    return DataDirectory() / fileName;
}

}  // namespace platform::Storage
