/*
 * Loads a player record and saves it back, remembering in text_ the exact text the file is known
 * to hold. Read fills text_ only after a successful parse, and Write compares against it to skip
 * unchanged saves. A failed read can leave damagedInPlace_ set, and the next Write then has to
 * move the old file away before it may replace it.
 */
#include "shell/player_record_file.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "shell/user_preferences.h"

namespace Storage = platform::Storage;

std::optional<PlayerFileRecord> PlayerRecordFile::Read(bool moveDamagedAside) {
    text_.reset();
    try {
        std::optional<std::string> text = Storage::ReadFile(path_, UserPreferences::kMaxFileBytes);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        try {
            PlayerFileRecord record = ReadPlayerFile(*text, path_.string());
            text_ = std::move(*text);
            return record;
        } catch (const platform::FormatError& error) {
            throw platform::FormatError(std::string("The player file cannot be read: ") +
                                        error.what());
        }
    } catch (...) {
        if (moveDamagedAside) {
            // Keep the player's progress for repair before the first save replaces the file.
            try {
                MoveDamagedAside();
            } catch (const std::exception& error) {
                platform::Log::Warning(
                    std::string("The unreadable player file stays until a save can move it "
                                "aside: ") +
                    error.what());
            }
        }
        throw;
    }
}

void PlayerRecordFile::MoveDamagedAside() {
    // Set before the move, so that a throw from MoveAside leaves it true and the next Write tries
    // again.
    damagedInPlace_ = true;
    const auto kept = Storage::MoveAside(path_, UserPreferences::kDamagedSuffix);
    damagedInPlace_ = false;
    keptDamaged_ = kept;
    platform::Log::Warning("The unreadable player file was kept as '" + kept.string() + "'");
}

void PlayerRecordFile::Write(std::string text) {
    if (damagedInPlace_) {
        MoveDamagedAside();
    }
    // Unchanged saves would cost a write and a sync, on every scene load that saves.
    if (text == text_) {
        return;
    }
    // Forgotten first: if WriteFile throws, the file's content is uncertain, and saving the same
    // text again must not be skipped.
    text_.reset();
    Storage::WriteFile(path_, text);
    text_ = std::move(text);
}
