/*
 * Keeps the live player record in step with one file, or with two when a pack is played. OnCreate
 * chooses the paths and loads: the pack's file supplies the progress, and the sound and consent
 * settings of the player's own record are laid over it. Save folds in the minutes played, writes
 * the progress first and then sends changed settings back to the player's own file.
 * KeepPackProgressIn has to run before OnCreate, the one place where the file name is read.
 */
#include "shell/user_preferences.h"

#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "shell/player_data_file.h"

namespace Storage = platform::Storage;

namespace {
struct PackProgress {
    std::optional<std::string> fileName;
};
}  // namespace

void UserPreferences::KeepPackProgressIn(std::string fileName) {
    platform::Engine::Current().Local<PackProgress>().fileName = std::move(fileName);
}

std::string UserPreferences::PackFileName(std::string_view packBytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : packBytes) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, giving
        // the same pack another name there.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    std::string digits(16, '0');
    // Fills from the last digit backwards, four bits at a time, so leading zeros stay and the name
    // keeps its length.
    for (std::size_t i = digits.size(); i-- > 0; hash >>= 4) {
        digits[i] = "0123456789abcdef"[hash & 0xf];
    }
    return "pack-" + digits + ".dat";
}

void UserPreferences::OnCreate() {
    playerData = ::PlayerData();
    const std::optional<std::string>& pack = GetEngine().Local<PackProgress>().fileName;
    progress_ = PlayerRecordFile(Storage::DataFile(pack ? *pack : kFileName));
    playerFile_.reset();
    playerRecord_ = {};
    playerFileReadable_ = true;
    if (pack) {
        playerFile_.emplace(Storage::DataFile(kFileName));
    }
    PREFERENCES_PATH = progress_.Path();
    Storage::RemoveTemporaries(PREFERENCES_PATH.parent_path());
    Load();
}

void UserPreferences::Load() {
    if (playerFile_) {
        LoadPlayerSettings();
    }
    try {
        if (const std::optional<PlayerFileRecord> record = progress_.Read(true)) {
            playerData = record->data;
            if (!playerFile_) {
                loadedFromFile_ = true;
                audioStateSaved_ = record->holdsAudioEnabled;
            }
        }
    } catch (...) {
        // The settings apply even when the progress is damaged; playerData still holds the
        // defaults for the rest.
        TakePlayerSettings();
        throw;
    }
    TakePlayerSettings();
}

void UserPreferences::LoadPlayerSettings() {
    try {
        if (const std::optional<PlayerFileRecord> record = playerFile_->Read(false)) {
            playerRecord_ = record->data;
            loadedFromFile_ = true;
            audioStateSaved_ = record->holdsAudioEnabled;
        }
    } catch (const std::exception& error) {
        // A pack's run moves nothing of the player's, not even a damaged file.
        playerFileReadable_ = false;
        platform::Log::Warning(
            std::string("The sound and the consent start afresh and are not saved: ") +
            error.what());
    }
}

void UserPreferences::TakePlayerSettings() {
    if (playerFile_) {
        playerData.audioEnabled = playerRecord_.audioEnabled;
        playerData.RODOAccepted = playerRecord_.RODOAccepted;
    }
}

void UserPreferences::OnUpdate() {
    unsavedSeconds_ += platform::Time::DeltaTime();
}

void UserPreferences::Save() {
    // Whole minutes only, so a short run leaves the record as it found it.
    const auto minutes = static_cast<std::int32_t>(unsavedSeconds_ / 60);
    // 150 seconds add 2 minutes and leave 30 seconds. The limit is compared by subtraction because
    // the sum itself could overflow.
    if (minutes > 0 &&
        playerData.minutesPlayed <= std::numeric_limits<std::int32_t>::max() - minutes) {
        playerData.minutesPlayed += minutes;
        // Taken off before the write, together with the addition above, so a save that fails and
        // is repeated does not count the minutes twice.
        unsavedSeconds_ -= static_cast<float>(minutes) * 60;
    }
    progress_.Write(WritePlayerData(playerData));
    if (playerFile_) {
        SavePlayerSettings();
    }
}

void UserPreferences::SavePlayerSettings() {
    if (!playerFileReadable_ || (playerRecord_.audioEnabled == playerData.audioEnabled &&
                                 playerRecord_.RODOAccepted == playerData.RODOAccepted)) {
        return;
    }
    ::PlayerData record = playerRecord_;
    // Only these two fields change in the copy, so the player's own progress is written back as it
    // was read.
    record.audioEnabled = playerData.audioEnabled;
    record.RODOAccepted = playerData.RODOAccepted;
    playerFile_->Write(WritePlayerData(record));
    // Updated only after the write succeeds; after a throw the settings still differ and the next
    // Save tries again.
    playerRecord_ = record;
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
