#include "core/waves_level_parser.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// Key order does not matter for reading, and the sorted object finds a repeated key at once.
using Json = nlohmann::json;

std::string Index(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

// --- Text to document --------------------------------------------------------------------------

// The number text as the lexer kept it, which holds the C locale's decimal point.
std::optional<float> ReadFloat(std::string text) {
    for (char& c : text) {
        const bool numeric = std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
                             c == 'e' || c == 'E';
        if (!numeric) {
            c = '.';
        }
    }
    return platform::TextToFloat(text);
}

// Builds the document from parser events, refusing deep nesting before it is built and keeping
// the path of every open array or object for messages.
class DocumentBuilder {
  public:
    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool value) { return Add(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Add(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        // Through a double, the shortest text of a float can land one step off (7.038531e-26),
        // so the text itself is read as a float. Beyond the float range the double stays, for
        // the reader to refuse with its value.
        const std::optional<float> exact = ReadFloat(text);
        return Add(exact ? static_cast<double>(*exact) : value) != nullptr;
    }
    bool string(Json::string_t& value) { return Add(std::move(value)) != nullptr; }
    bool binary(Json::binary_t&) {
        error_ = "binary values are not JSON text";
        return false;
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        // Drop nlohmann's "[json.exception.parse_error.101] " tag.
        std::string message = error.what();
        message.erase(0, message.find("] ") + 2);
        // Syntax errors name their line and column; the others, such as a number overflow, do not.
        if (dynamic_cast<const Json::parse_error*>(&error) == nullptr) {
            message += " at byte " + std::to_string(position);
        }
        error_ = "malformed JSON: " + message;
        return false;
    }

    const std::string& Error() const { return error_; }
    Json Take() { return std::move(root_); }

  private:
    struct OpenValue {
        Json* value;
        std::string step;
    };

    std::string Path() const {
        std::string path = "$";
        for (const OpenValue& open : open_) {
            path += open.step;
        }
        return path;
    }

    std::string NextStep() const {
        if (open_.empty()) {
            return "";
        }
        const Json& parent = *open_.back().value;
        return parent.is_array() ? Index(parent.size()) : "." + key_;
    }

    Json* Add(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        auto [slot, added] = parent.emplace(key_, std::move(value));
        if (!added) {
            error_ = Path() + ": duplicate key '" + key_ + "'";
            return nullptr;
        }
        return &slot.value();
    }

    bool Open(Json&& container) {
        std::string step = NextStep();
        if (open_.size() >= WavesLevelParser::MAX_NESTING) {
            error_ = Path() + step + ": arrays and objects nest deeper than " +
                     std::to_string(WavesLevelParser::MAX_NESTING) + " levels";
            return false;
        }
        Json* added = Add(std::move(container));
        if (added == nullptr) {
            return false;
        }
        open_.push_back({added, std::move(step)});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<OpenValue> open_;
    std::string key_;
    std::string error_;
};

// --- Document to records -----------------------------------------------------------------------

[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
    throw platform::FormatError(path + ": " + problem);
}

std::string Found(const Json& value) {
    if (value.is_null()) {
        return "found null";
    }
    const bool vowel = value.is_object() || value.is_array();
    return std::string("found ") + (vowel ? "an " : "a ") + value.type_name();
}

const Json& Member(const Json& object, const char* key, const std::string& path) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Refuse(path, std::string("missing key '") + key + "'");
    }
    return *found;
}

void ExpectObject(const Json& value, const std::string& path, const char* what) {
    if (!value.is_object()) {
        Refuse(path, std::string("expected ") + what + ", " + Found(value));
    }
}

const Json::array_t& ExpectArray(const Json& value, const std::string& path, const char* what) {
    if (!value.is_array()) {
        Refuse(path, std::string("expected ") + what + ", " + Found(value));
    }
    return value.get_ref<const Json::array_t&>();
}

std::int32_t ReadInt32(const Json& value, const std::string& path) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high)) {
            Refuse(path, std::to_string(number) + " does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < low || number > high) {
            Refuse(path, std::to_string(number) + " does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_float()) {
        Refuse(path, "expected a 32-bit integer, found a number with a fraction or exponent");
    }
    Refuse(path, "expected a 32-bit integer, " + Found(value));
}

float ReadSample(const Json& value, const std::string& path) {
    if (value.is_number_unsigned()) {
        return static_cast<float>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return static_cast<float>(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        const auto number = value.get<double>();
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
            Refuse(path, value.dump() + " is beyond the float range");
        }
        return static_cast<float>(number);
    }
    Refuse(path, "expected a number, " + Found(value));
}

Wave ReadWave(const Json& value, const std::string& path) {
    ExpectObject(value, path, "a wave object");
    const std::string valuesPath = path + "._values";
    const auto& items =
        ExpectArray(Member(value, "_values", path), valuesPath, "an array of numbers");
    std::vector<float> samples;
    samples.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        samples.push_back(ReadSample(items[i], valuesPath + Index(i)));
    }
    return Wave(samples);
}

WavesLevel ReadLevel(const Json& value, const std::string& path) {
    ExpectObject(value, path, "a level object");
    WavesLevel level;

    const std::string wavesPath = path + ".waves";
    const auto& waves = ExpectArray(Member(value, "waves", path), wavesPath, "an array of waves");
    for (std::size_t i = 0; i < waves.size(); ++i) {
        level.waves.push_back(ReadWave(waves[i], wavesPath + Index(i)));
    }

    level.answer = ReadWave(Member(value, "answer", path), path + ".answer");
    level.answerWavesAmount =
        ReadInt32(Member(value, "answerWavesAmount", path), path + ".answerWavesAmount");

    const std::string idsPath = path + ".answerIDs";
    const auto& ids =
        ExpectArray(Member(value, "answerIDs", path), idsPath, "an array of integers");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        level.answerIDs.push_back(ReadInt32(ids[i], idsPath + Index(i)));
    }
    return level;
}

// --- Records to text ---------------------------------------------------------------------------

std::string SampleText(float sample, const std::string& path) {
    if (!std::isfinite(sample)) {
        throw platform::ArgumentError(path + " is " + platform::FloatToText(sample) +
                                      ", which JSON cannot hold");
    }
    if (sample == 0 && std::signbit(sample)) {
        return "-0.0";
    }
    if (sample == std::trunc(sample)) {
        // Every float from 2^24 up is whole, up to 39 digits: a double holds it exactly and
        // "%.0f" prints its exact digits, with no decimal point for the locale to change.
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(sample));
        return digits;
    }
    return platform::FloatToText(sample);
}

void WriteWave(std::string& out, const Wave& wave, const std::string& path) {
    if (!wave.HasArray()) {
        throw platform::NullReferenceError(path + " has no sample array, which JSON cannot hold");
    }
    out += "{\"_values\": [";
    const auto& samples = wave.Points();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += SampleText(samples[i], path + "._values" + Index(i));
    }
    out += "]}";
}

void WriteLevel(std::string& out, const WavesLevel& level, const std::string& path) {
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
    out += "]\n    }";
}

}  // namespace

WavesLevels WavesLevelParser::Parse(std::string_view json) {
    DocumentBuilder builder;
    if (!Json::sax_parse(json.begin(), json.end(), &builder)) {
        throw platform::FormatError(builder.Error());
    }
    const Json root = builder.Take();
    ExpectObject(root, "$", "an object");

    const auto& items = ExpectArray(Member(root, "levels", "$"), "$.levels", "an array of levels");
    WavesLevels levels;
    for (std::size_t i = 0; i < items.size(); ++i) {
        levels.levels.push_back(ReadLevel(items[i], "$.levels" + Index(i)));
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
