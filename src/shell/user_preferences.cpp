#include "shell/user_preferences.h"

#include <exception>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "shell/player_data_file.h"

namespace Storage = platform::Storage;

void UserPreferences::OnCreate() {
    playerData = ::PlayerData();
    PREFERENCES_PATH = Storage::DataFile(FILE_NAME);
    Storage::RemoveTemporaries(PREFERENCES_PATH.parent_path());
    Load();
}

void UserPreferences::Load() {
    try {
        const std::optional<std::string> text = Storage::ReadFile(PREFERENCES_PATH, MAX_FILE_BYTES);
        if (!text || text->empty()) {
            return;
        }
        try {
            playerData = ReadPlayerData(*text, PREFERENCES_PATH.string());
        } catch (const platform::FormatError& error) {
            throw platform::FormatError(std::string("The player file cannot be read: ") +
                                        error.what());
        }
    } catch (...) {
        // Keep the player's progress for repair before the first save replaces the file.
        try {
            MoveDamagedFileAside();
        } catch (const std::exception& error) {
            platform::Log::Warning(
                std::string("The unreadable player file stays until a save can move it aside: ") +
                error.what());
        }
        throw;
    }
}

void UserPreferences::MoveDamagedFileAside() {
    damagedFileInPlace_ = true;
    const auto kept = Storage::MoveAside(PREFERENCES_PATH, DAMAGED_SUFFIX);
    damagedFileInPlace_ = false;
    platform::Log::Warning("The unreadable player file was kept as '" + kept.string() + "'");
}

void UserPreferences::Save() {
    if (damagedFileInPlace_) {
        MoveDamagedFileAside();
    }
    Storage::WriteFile(PREFERENCES_PATH, WritePlayerData(playerData));
}
