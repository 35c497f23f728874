#pragma once

#include <string>
#include <string_view>

#include "core/waves_level.h"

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

    // Throws platform::NullReferenceError for a wave without a sample array and
    // platform::ArgumentError for a NaN or infinite sample: JSON can hold neither.
    static std::string ToJson(const WavesLevels& levels);
};
