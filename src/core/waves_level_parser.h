#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/waves_level.h"

// Keys of a level list beyond its layout (a pack's name, a designer's note on a level), each
// with its value as compact JSON text, in key order: what tools that pass a list on keep.
using ExtraKeys = std::vector<std::pair<std::string, std::string>>;

// Reads and writes a level list as JSON:
//
//   {"levels": [{"waves": [{"_values": [1, -2, 3]}, ...],
//                "answer": {"_values": [1, -2, 3]},
//                "answerWavesAmount": 1,
//                "answerIDs": [0]}, ...]}
//
// Parse is strict, because a level file that reads back wrong is worse than one that does not
// read at all. It reads the text as a JsonDocument (syntax, repeated keys and nesting are
// refused there), and then:
// - every key above is required; a missing one, a value of the wrong type or null is refused;
// - keys the layout does not know are ignored, as are their values;
// - answerWavesAmount and answerIDs entries must be integers that fit in 32 bits;
// - samples may be any JSON number within the float range, read as the nearest float.
// Every refusal throws platform::FormatError naming `source`, what was wrong and where, as a
// path such as "$.levels[3].answerIDs[1]" (positions from 0) or the line and column of a syntax
// error.
//
// ToJson writes the keys in the order above, deterministically: the same levels always give the
// same bytes. Layout: 2-space indent, one key per line, one wave per line with its samples on
// that line, "\n" line ends and a final newline. Whole-number samples are written as integers,
// digit for digit (3, -2, 16777216; -0 as -0.0 to keep its sign), other samples in the shortest
// form that reads back as the same float (platform::FloatToText), so Parse(ToJson(levels))
// gives back every sample bit for bit.
class WavesLevelParser {
  public:
    static WavesLevels Parse(std::string_view json, std::string source);

    // Parse, level by level: `each` gets every level as soon as it is read, with the keys the
    // layout does not know, so that a long list is never held whole. Returns the root's own
    // extra keys. Refuses what Parse refuses; levels before a refused place have been handed on.
    static ExtraKeys ParseEach(
        std::string_view json, std::string source,
        const std::function<void(WavesLevel level, const ExtraKeys& extra)>& each);

    // Throws platform::NullReferenceError for a wave without a sample array and
    // platform::ArgumentError for a NaN or infinite sample: JSON can hold neither.
    static std::string ToJson(const WavesLevels& levels);
};

// Writes a level list level by level to `sink`, in the bytes ToJson gives for the whole list,
// with the extra keys of each level after its own keys and those of the root after the levels,
// one key a line. Throws what ToJson throws.
class LevelListWriter {
  public:
    explicit LevelListWriter(std::function<void(std::string_view)> sink);

    void Add(const WavesLevel& level, const ExtraKeys& extra = {});
    // Closes the list; nothing may be added after.
    void Finish(const ExtraKeys& extra = {});

  private:
    std::function<void(std::string_view)> sink_;
    std::size_t count_ = 0;
};
