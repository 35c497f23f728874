/*
 * Turns level-list text into records and back. Parse walks the JsonDocument from the root down
 * through ReadLevel and ReadWave, which leave type and range checks to the JsonValue calls, so a
 * refusal ends the whole read and no half-built list is returned. ToJson goes down the same way:
 * WriteLevel and WriteWave append to one string and hand on a path that serves only to name a
 * place in an error. No state is kept between calls.
 */
#include "core/waves_level_parser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/json_document.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

std::string Index(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

// --- Document to records -----------------------------------------------------------------------

Wave ReadWave(const JsonValue& value) {
    value.ExpectObject("a wave object");
    const std::vector<JsonValue> items = value.Member("_values").Items("an array of numbers");
    std::vector<float> samples;
    samples.reserve(items.size());
    for (const JsonValue& item : items) {
        samples.push_back(item.Float());
    }
    return Wave(samples);
}

// The amount and the IDs are taken as stored: neither is compared here with the other or with the
// number of waves.
WavesLevel ReadLevel(const JsonValue& value) {
    value.ExpectObject("a level object");
    WavesLevel level;
    for (const JsonValue& wave : value.Member("waves").Items("an array of waves")) {
        level.waves.push_back(ReadWave(wave));
    }
    level.answer = ReadWave(value.Member("answer"));
    level.answerWavesAmount = value.Member("answerWavesAmount").Int32();
    for (const JsonValue& id : value.Member("answerIDs").Items("an array of integers")) {
        level.answerIDs.push_back(id.Int32());
    }
    return level;
}

// --- Records to text ---------------------------------------------------------------------------

// `path` and `index` name the sample in an error; the name is built only then.
std::string SampleText(float sample, const std::string& path, std::size_t index) {
    // This test must come first: infinity equals its own truncation, so it would otherwise reach
    // the whole-number branch and be printed as a word.
    if (!std::isfinite(sample)) {
        throw platform::ArgumentError(path + "._values" + Index(index) + " is " +
                                      platform::FloatToText(sample) + ", which JSON cannot hold");
    }
    // -0 compares equal to 0 and would go through the integer cast below, which drops the sign.
    if (sample == 0 && std::signbit(sample)) {
        return "-0.0";
    }
    // 3.0 equals its truncation and becomes "3"; 2.5 truncates to 2, differs, and falls through to
    // FloatToText.
    if (sample == std::trunc(sample)) {
        // Below 2^53 a whole float fits a 64-bit integer; its digits are the ones "%.0f" gives.
        char digits[48];
        if (std::fabs(sample) < 9007199254740992.0f) {
            const auto whole = static_cast<long long>(sample);
            // to_chars writes no terminating zero, so the string is built from the start and the
            // end pointer it returns.
            return std::string(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
        }
        // Every float from 2^24 up is whole, up to 39 digits: a double holds it exactly and
        // "%.0f" prints its exact digits, with no decimal point for the locale to change.
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(sample));
        // 39 digits, a sign and the terminating zero make 41 characters, which fit the 48 in
        // digits.
        return digits;
    }
    return platform::FloatToText(sample);
}

void WriteWave(std::string& out, const Wave& wave, const std::string& path) {
    // Checked before Points(), which would throw as well but could not name the path.
    if (!wave.HasArray()) {
        throw platform::NullReferenceError(path + " has no sample array, which JSON cannot hold");
    }
    out += "{\"_values\": [";
    const auto& samples = wave.Points();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += SampleText(samples[i], path, i);
    }
    out += "]}";
}

void WriteLevel(std::string& out, const WavesLevel& level, const std::string& path) {
    out += "    {\n      \"waves\": [";
    for (std::size_t i = 0; i < level.waves.size(); ++i) {
        // The separator goes before each wave but the first, so no comma follows the last one,
        // where JSON allows none.
        out += i > 0 ? ",\n        " : "\n        ";
        WriteWave(out, level.waves[i], path + ".waves" + Index(i));
    }
    out += level.waves.empty() ? "],\n" : "\n      ],\n";

    out += "      \"answer\": ";
    WriteWave(out, level.answer, path + ".answer");
    out += ",\n      \"answerWavesAmount\": " + std::to_string(level.answerWavesAmount);

    out += ",\n      \"answerIDs\": [";
    for (std::size_t i = 0; i < level.answerIDs.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += std::to_string(level.answerIDs[i]);
    }
    out += "]\n    }";
}

}  // namespace

WavesLevels WavesLevelParser::Parse(std::string_view json, std::string source) {
    const JsonDocument document = JsonDocument::Parse(json, std::move(source));
    const JsonValue root = document.Root();
    root.ExpectObject("an object");
    WavesLevels levels;
    for (const JsonValue& level : root.Member("levels").Items("an array of levels")) {
        levels.levels.push_back(ReadLevel(level));
    }
    return levels;
}

std::string WavesLevelParser::ToJson(const WavesLevels& levels) {
    std::string out = "{\n  \"levels\": [";
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        out += i > 0 ? ",\n" : "\n";
        WriteLevel(out, levels.levels[i], "$.levels" + Index(i));
    }
    out += levels.levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
