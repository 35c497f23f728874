#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"
#include "platform/scene.h"
#include "shell/player_data.h"

// The one live copy of the player's record. It is read from "uprf.dat" in the data directory
// when the service is created and written back, whole, by Save() whenever the file would change.
// Callers change the fields of PlayerData() in place and then call Save().
//
// A file that cannot be read or parsed, is no regular file, is larger than kMaxFileBytes or holds
// a negative wavesProgress is moved aside to "uprf.dat.corrupt" (or ".corrupt.2", ...) and the
// error leaves the creation hook for the engine to log, with the defaults live. An empty file
// counts as no file. Temporary files that crashed saves left behind are removed at creation.
class UserPreferences : public platform::Component {
  public:
    static constexpr const char* kFileName = "uprf.dat";
    static constexpr const char* kDamagedSuffix = ".corrupt";
    // Far above any real record, which is about a hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The full path of the player file, set at creation.
    std::filesystem::path PREFERENCES_PATH;
    // The live record. Whatever a template puts here is replaced at creation.
    ::PlayerData playerData;

    // The live record itself, not a copy.
    ::PlayerData& PlayerData() { return playerData; }

    // Replaces the file with the record, atomically, unless the file already holds exactly this
    // record as this service last read or wrote it. A write error propagates; the record keeps
    // its values.
    void Save();
    // Save() for callers that go on whatever the disk says: a failed write is logged as a
    // warning naming `what` and raises onSaveFailed; the record keeps its values, so the next
    // good save writes them. True when the file holds the record.
    bool TrySave(std::string_view what);
    platform::Event<> onSaveFailed;

    // A record was read from the file at creation, so its settings are the player's own.
    bool LoadedFromFile() const { return loadedFromFile_; }
    // The file read at creation held the sound switch's state: the game starts as it says.
    bool AudioStateSaved() const { return audioStateSaved_; }
    // Where an unreadable player file was kept at creation, if one was.
    const std::optional<std::filesystem::path>& KeptDamagedFile() const { return keptDamagedFile_; }

    // Seconds the game has run since the last minute folded into minutesPlayed.
    float UnsavedSeconds() const { return unsavedSeconds_; }

  protected:
    void OnCreate() override;
    // Counts the time played; every save folds its whole minutes into the record.
    void OnUpdate() override;

  private:
    void Load();
    // Throws when the file cannot be moved, leaving damagedFileInPlace_ set.
    void MoveDamagedFileAside();

    // Set while an unreadable file could not be moved aside: Save() must not replace it.
    bool damagedFileInPlace_ = false;
    // The file's text as last read or written; none until then, or after a failure.
    std::optional<std::string> fileText_;
    bool loadedFromFile_ = false;
    bool audioStateSaved_ = false;
    std::optional<std::filesystem::path> keptDamagedFile_;
    float unsavedSeconds_ = 0;
};
