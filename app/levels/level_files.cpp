/*
 * Reads and writes level lists as JSON, putting the file name in front of read and parse errors so
 * that a command with several files shows which one failed.
 */
#include <stdexcept>

#include "core/waves_level_parser.h"
#include "levels_tool.h"
#include "platform/storage.h"

WavesLevels ReadLevelFile(const std::string& file) {
    const auto text = platform::Storage::ReadFile(file);
    if (!text) {
        throw std::runtime_error(file + ": no such file");
    }
    try {
        return WavesLevelParser::Parse(*text);
    } catch (const std::exception& error) {
        throw std::runtime_error(file + ": " + error.what());
    }
}

void WriteLevels(const WavesLevels& levels, const std::optional<std::string>& file,
                 std::ostream& out) {
    // The text is complete before the file is opened, so a failing conversion leaves an existing
    // file as it was.
    const std::string json = WavesLevelParser::ToJson(levels);
    if (file) {
        platform::Storage::WriteFile(*file, json);
    } else {
        out << json;
    }
}
