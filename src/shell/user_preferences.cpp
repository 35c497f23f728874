#include "shell/user_preferences.h"

#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "shell/player_data_file.h"

namespace Storage = platform::Storage;

void UserPreferences::OnCreate() {
    playerData = ::PlayerData();
    fileText_.reset();
    PREFERENCES_PATH = Storage::DataFile(kFileName);
    Storage::RemoveTemporaries(PREFERENCES_PATH.parent_path());
    Load();
}

void UserPreferences::Load() {
    try {
        const std::optional<std::string> text = Storage::ReadFile(PREFERENCES_PATH, kMaxFileBytes);
        if (!text || text->empty()) {
            return;
        }
        try {
            const PlayerFileRecord record = ReadPlayerFile(*text, PREFERENCES_PATH.string());
            playerData = record.data;
            fileText_ = *text;
            loadedFromFile_ = true;
            audioStateSaved_ = record.holdsAudioEnabled;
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
    const auto kept = Storage::MoveAside(PREFERENCES_PATH, kDamagedSuffix);
    damagedFileInPlace_ = false;
    keptDamagedFile_ = kept;
    platform::Log::Warning("The unreadable player file was kept as '" + kept.string() + "'");
}

void UserPreferences::OnUpdate() {
    unsavedSeconds_ += platform::Time::DeltaTime();
}

void UserPreferences::Save() {
    if (damagedFileInPlace_) {
        MoveDamagedFileAside();
    }
    // Whole minutes only, so a short run leaves the record as it found it.
    const auto minutes = static_cast<std::int32_t>(unsavedSeconds_ / 60);
    if (minutes > 0 &&
        playerData.minutesPlayed <= std::numeric_limits<std::int32_t>::max() - minutes) {
        playerData.minutesPlayed += minutes;
        unsavedSeconds_ -= static_cast<float>(minutes) * 60;
    }
    std::string text = WritePlayerData(playerData);
    // Unchanged saves would cost a write and a sync, on every scene load that saves.
    if (text == fileText_) {
        return;
    }
    fileText_.reset();
    Storage::WriteFile(PREFERENCES_PATH, text);
    fileText_ = std::move(text);
}

bool UserPreferences::TrySave(std::string_view what) {
    try {
        Save();
        return true;
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string(what) + " could not be saved: " + error.what());
    }
    onSaveFailed.Raise();
    return false;
}
