/*
 * Turns level-list JSON into records and records back into JSON text. Reading streams: each
 * element of "levels" becomes a WavesLevel and goes to a callback, and Parse merely collects what
 * ParseEach hands on. Writing runs through LevelListWriter, which ToJson also uses, so both give
 * one layout. The writing helpers carry a path such as "$.levels[2].answer" along, so that a
 * sample JSON cannot hold can be named in the error.
 */
#include "core/waves_level_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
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

// The keys of an object beyond `known`, with their values as compact JSON.
ExtraKeys ReadExtraKeys(const JsonValue& value, std::initializer_list<std::string_view> known) {
    ExtraKeys extra;
    for (const std::string& key : value.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            extra.emplace_back(key, value.Member(key.c_str()).Compact());
        }
    }
    return extra;
}

// Members are read in the layout's order, so of several wrong values in a level the first in that
// order is the one reported. The entries of answerIDs are not compared with the number of waves
// here.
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
    // This test comes first because an infinity equals its own truncation and would otherwise be
    // taken for a whole number below.
    if (!std::isfinite(sample)) {
        throw platform::ArgumentError(path + "._values" + Index(index) + " is " +
                                      platform::FloatToText(sample) + ", which JSON cannot hold");
    }
    // Caught before the whole-number branch, where the cast to an integer would drop the sign and
    // write 0.
    if (sample == 0 && std::signbit(sample)) {
        return "-0.0";
    }
    if (sample == std::trunc(sample)) {
        // Below 2^53 a whole float fits a 64-bit integer; its digits are the ones "%.0f" gives.
        char digits[48];
        if (std::fabs(sample) < 9007199254740992.0f) {
            // For example 3.0f gives "3" and -2.0f gives "-2"; to_chars writes no terminating
            // zero, so its end pointer bounds the string.
            const auto whole = static_cast<long long>(sample);
            return std::string(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
        }
        // Every float from 2^24 up is whole, up to 39 digits: a double holds it exactly and
        // "%.0f" prints its exact digits, with no decimal point for the locale to change.
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(sample));
        return digits;
    }
    return platform::FloatToText(sample);
}

void WriteWave(std::string& out, const Wave& wave, const std::string& path) {
    // Points would throw as well, but without saying which wave of the list it was.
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

// Each extra key on a line of its own after the layout's keys, `indent` deep.
void WriteExtraKeys(std::string& out, const ExtraKeys& extra, const char* indent) {
    // The comma leads because a key of the layout already stands before. The key is dumped to gain
    // quotes and escapes, while the value is JSON text already and goes out untouched.
    for (const auto& [key, value] : extra) {
        out += ",\n";
        out += indent;
        out += nlohmann::json(key).dump() + ": " + value;
    }
}

// Ends without a comma or line break; the next Add or Finish supplies what comes between.
void WriteLevel(std::string& out, const WavesLevel& level, const ExtraKeys& extra,
                const std::string& path) {
    out += "    {\n      \"waves\": [";
    for (std::size_t i = 0; i < level.waves.size(); ++i) {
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
    out += "]";
    WriteExtraKeys(out, extra, "      ");
    out += "\n    }";
}

}  // namespace

WavesLevels WavesLevelParser::Parse(std::string_view json, std::string source) {
    WavesLevels levels;
    ParseEach(json, std::move(source), [&levels](WavesLevel level, const ExtraKeys&) {
        levels.levels.push_back(std::move(level));
    });
    return levels;
}

ExtraKeys WavesLevelParser::ParseEach(
    std::string_view json, std::string source,
    const std::function<void(WavesLevel level, const ExtraKeys& extra)>& each) {
    const JsonDocument document = JsonDocument::ParseStreaming(
        json, std::move(source), "levels", [&each](const JsonValue& value) {
            WavesLevel level = ReadLevel(value);
            each(std::move(level),
                 ReadExtraKeys(value, {"waves", "answer", "answerWavesAmount", "answerIDs"}));
        });
    // By now the levels have been handed on. These checks refuse a root that is no object or whose
    // "levels" is missing or no array; the items are not needed again, so the result is dropped.
    const JsonValue root = document.Root();
    root.ExpectObject("an object");
    root.Member("levels").Items("an array of levels");
    return ReadExtraKeys(root, {"levels"});
}

std::string WavesLevelParser::ToJson(const WavesLevels& levels) {
    std::string out;
    LevelListWriter writer([&out](std::string_view text) { out += text; });
    for (const WavesLevel& level : levels.levels) {
        writer.Add(level);
    }
    writer.Finish();
    return out;
}

LevelListWriter::LevelListWriter(std::function<void(std::string_view)> sink)
    : sink_(std::move(sink)) {}

void LevelListWriter::Add(const WavesLevel& level, const ExtraKeys& extra) {
    // The opening of the list goes out with the first level, and later levels bring the comma that
    // parts them from the one before. The text is built in full before the sink sees it, so a
    // level that throws leaves no partial output and does not advance count_.
    std::string out = count_ == 0 ? "{\n  \"levels\": [\n" : ",\n";
    WriteLevel(out, level, extra, "$.levels" + Index(count_));
    sink_(out);
    ++count_;
}

void LevelListWriter::Finish(const ExtraKeys& extra) {
    // With no level added the opening was never written, so it is written here along with an empty
    // array.
    std::string out = count_ == 0 ? "{\n  \"levels\": []" : "\n  ]";
    WriteExtraKeys(out, extra, "  ");
    sink_(out + "\n}\n");
}
