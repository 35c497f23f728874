/*
 * Appends by reading the whole list, adding the new levels after the old ones and writing
 * everything back; the checks come before the write, so a refused file is not touched.
 */
#include "designer/level_file_append.h"

#include <string>

#include "core/level_file.h"
#include "platform/errors.h"
#include "platform/storage.h"

std::size_t AppendToLevelFile(const std::filesystem::path& file,
                              const std::vector<WavesLevel>& levels) {
    if (const auto problem = platform::Storage::OutputFileProblem(file)) {
        throw platform::ArgumentError(*problem);
    }
    WavesLevels list;
    if (std::filesystem::exists(file)) {
        // Only FormatError is reworded here; other errors reach the caller as they are.
        try {
            list = ReadLevelFile(file);
        } catch (const platform::FormatError& error) {
            throw platform::FormatError(std::string(error.what()) +
                                        "; it is no level list, so it is left as it is");
        }
    }
    list.levels.insert(list.levels.end(), levels.begin(), levels.end());
    WriteLevelFile(list, file);
    return list.levels.size();
}
