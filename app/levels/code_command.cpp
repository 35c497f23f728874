/*
 * Prints the level code of each level in a file, encoding each as it is read. Codes of earlier
 * levels are therefore already written when a later one fails.
 */
#include "core/level_code.h"
#include "core/level_file.h"
#include "levels_tool.h"
#include "platform/errors.h"

namespace {

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream&) {
    std::string file;
    ParseOptions("code", arguments, {}, OneFile("code", file));
    if (file.empty()) {
        throw UsageError("code needs a FILE");
    }
    std::size_t i = 0;
    ReadLevelFileEach(file, [&](WavesLevel level, const ExtraKeys&) {
        // Adds the file and the level's number, counted from 0, to the encoder's message. Other
        // exceptions pass through unchanged.
        try {
            out << EncodeLevel(level) << "\n";
        } catch (const platform::ArgumentError& error) {
            throw platform::ArgumentError(file + ": level " + std::to_string(i) + ": " +
                                          error.what());
        }
        ++i;
    });
    return kExitOk;
}

}  // namespace

const LevelsCommand kCodeCommand{
    "code",
    "usage: zarvello-levels code FILE\n"
    "\n"
    "Prints the level code of each level of FILE, one a line.\n",
    Run,
};
