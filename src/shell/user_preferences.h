#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"
#include "platform/scene.h"
#include "shell/player_data.h"
#include "shell/player_record_file.h"

// The one live copy of the player's record. It is read from "uprf.dat" in the data directory
// when the service is created and written back, whole, by Save() whenever the file would change.
// Callers change the fields of PlayerData() in place and then call Save().
//
// A file that cannot be read or parsed, is no regular file, is larger than kMaxFileBytes or holds
// a negative wavesProgress is moved aside to "uprf.dat.corrupt" (or ".corrupt.2", ...) and the
// error leaves the creation hook for the engine to log, with the defaults live. An empty file
// counts as no file. Temporary files that crashed saves left behind are removed at creation.
//
// A level pack played instead of the shipped levels keeps a record of its own beside it (see
// KeepPackProgressIn): progress, points and counts go there, so the player's own progress never
// moves; the sound switch and the privacy consent stay the player's, read from "uprf.dat" and
// saved there when they change. A damaged "uprf.dat" is left as it is in a pack's run.
class UserPreferences : public platform::Component {
  public:
    static constexpr const char* kFileName = "uprf.dat";
    static constexpr const char* kDamagedSuffix = ".corrupt";
    // Far above any real record, which is about a hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // For this engine's services created from now on: the progress is kept in `fileName` in the
    // data directory instead of kFileName.
    static void KeepPackProgressIn(std::string fileName);
    // "pack-<16 hex digits>.dat", the digits the FNV-1a 64 hash of the pack file's bytes: the
    // same pack continues wherever it lies, an edited one starts afresh.
    static std::string PackFileName(std::string_view packBytes);

    // The full path of the file the progress is saved to, set at creation.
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

    // A record was read from the player's file at creation, so its settings are the player's own.
    bool LoadedFromFile() const { return loadedFromFile_; }
    // The player's file read at creation held the sound switch's state: the game starts as it
    // says.
    bool AudioStateSaved() const { return audioStateSaved_; }
    // Where an unreadable progress file was kept at creation, if one was.
    const std::optional<std::filesystem::path>& KeptDamagedFile() const {
        return progress_.KeptDamagedFile();
    }

    // Seconds the game has run since the last minute folded into minutesPlayed.
    float UnsavedSeconds() const { return unsavedSeconds_; }

  protected:
    void OnCreate() override;
    // Counts the time played; every save folds its whole minutes into the record.
    void OnUpdate() override;

  private:
    void Load();
    // The settings of the player's own record, in a pack's run.
    void LoadPlayerSettings();
    void TakePlayerSettings();
    void SavePlayerSettings();

    // kFileName, or the pack's file in a pack's run.
    PlayerRecordFile progress_;
    // In a pack's run: the player's own file and record, and whether it may be written.
    std::optional<PlayerRecordFile> playerFile_;
    ::PlayerData playerRecord_;
    bool playerFileReadable_ = true;
    bool loadedFromFile_ = false;
    bool audioStateSaved_ = false;
    float unsavedSeconds_ = 0;
};
