#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/player_data_file.h"

// One file of player records in the data directory, with the text last read or written, so a
// save that would not change it writes nothing.
class PlayerRecordFile {
  public:
    explicit PlayerRecordFile(std::filesystem::path path = {}) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // The record, or none for a missing or empty file. A file that cannot be read or parsed
    // throws (a FormatError for its text); with `moveDamagedAside` it is first moved aside to
    // "<file>.corrupt" (".corrupt.2", ...), or, should that fail, left to the next Write to move.
    std::optional<PlayerFileRecord> Read(bool moveDamagedAside);

    // Replaces the file with the text, atomically, unless it already holds exactly that. A write
    // error propagates.
    void Write(std::string text);

    // Where a damaged file was moved aside, if one was.
    const std::optional<std::filesystem::path>& KeptDamagedFile() const { return keptDamaged_; }

  private:
    // Throws when the file cannot be moved, leaving damagedInPlace_ set.
    void MoveDamagedAside();

    std::filesystem::path path_;
    std::optional<std::string> text_;
    // Set while a damaged file could not be moved aside: Write must not replace it.
    bool damagedInPlace_ = false;
    std::optional<std::filesystem::path> keptDamaged_;
};
