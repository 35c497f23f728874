#include "shell/player_data_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/errors.h"

namespace {

using Json = nlohmann::json;

// The value for an error message; a number as written, anything else by its kind only.
std::string Describe(const Json& value) {
    return value.is_number() ? value.dump() : std::string("a ") + value.type_name();
}

bool FitsInt32(const Json& value) {
    constexpr std::int64_t min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
    // Large positive numbers come as unsigned; fractions and exponents as floats, never ints.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= min && number <= max;
    }
    return false;
}

void ReadInt32(const Json& object, const char* key, std::int32_t& field) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (!FitsInt32(*found)) {
        throw platform::FormatError(std::string("\"") + key + "\" is not a 32-bit integer but " +
                                    Describe(*found));
    }
    field = static_cast<std::int32_t>(found->get<std::int64_t>());
}

void ReadBool(const Json& object, const char* key, bool& field) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (!found->is_boolean()) {
        throw platform::FormatError(std::string("\"") + key + "\" is not a boolean but " +
                                    Describe(*found));
    }
    field = found->get<bool>();
}

Json Parse(std::string_view text) {
    // The parser itself does not recurse, but the tree it builds would; refuse absurd nesting.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= MAX_PLAYER_FILE_DEPTH) {
            throw platform::FormatError("nested deeper than " +
                                        std::to_string(MAX_PLAYER_FILE_DEPTH) + " levels");
        }
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const Json::parse_error& error) {
        throw platform::FormatError(error.what());
    }
}

}  // namespace

std::string WritePlayerData(const PlayerData& data) {
    nlohmann::ordered_json object;
    object["wavesProgress"] = data.wavesProgress;
    object["hintPoints"] = data.hintPoints;
    object["completedGames"] = data.completedGames;
    object["audioEnabled"] = data.audioEnabled;
    object["RODOAccepted"] = data.RODOAccepted;
    return object.dump();
}

PlayerData ReadPlayerData(std::string_view text) {
    const Json object = Parse(text);
    if (!object.is_object()) {
        throw platform::FormatError("not a JSON object");
    }
    PlayerData data;
    ReadInt32(object, "wavesProgress", data.wavesProgress);
    ReadInt32(object, "hintPoints", data.hintPoints);
    ReadInt32(object, "completedGames", data.completedGames);
    ReadBool(object, "audioEnabled", data.audioEnabled);
    ReadBool(object, "RODOAccepted", data.RODOAccepted);
    return data;
}
