#include "shell/player_data_file.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/json_document.h"

namespace {

void ReadInt32(const JsonValue& object, const char* key, std::int32_t& field) {
    if (const std::optional<JsonValue> value = object.FindMember(key)) {
        field = value->Int32();
    }
}

void ReadProgress(const JsonValue& object, std::int32_t& field) {
    if (const std::optional<JsonValue> value = object.FindMember("wavesProgress")) {
        field = value->Int32();
        // Progress only ever counts up from 0; below it no level could be picked.
        if (field < 0) {
            value->Refuse("a negative progress, " + std::to_string(field));
        }
    }
}

// True when the key is there.
bool ReadBool(const JsonValue& object, const char* key, bool& field) {
    const std::optional<JsonValue> value = object.FindMember(key);
    if (value) {
        field = value->Bool();
    }
    return value.has_value();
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

PlayerFileRecord ReadPlayerFile(std::string_view text, std::string source) {
    const JsonDocument document = JsonDocument::Parse(text, std::move(source));
    const JsonValue object = document.Root();
    object.ExpectObject("an object");
    PlayerFileRecord record;
    PlayerData& data = record.data;
    ReadProgress(object, data.wavesProgress);
    ReadInt32(object, "hintPoints", data.hintPoints);
    ReadInt32(object, "completedGames", data.completedGames);
    record.holdsAudioEnabled = ReadBool(object, "audioEnabled", data.audioEnabled);
    ReadBool(object, "RODOAccepted", data.RODOAccepted);
    return record;
}

PlayerData ReadPlayerData(std::string_view text, std::string source) {
    return ReadPlayerFile(text, std::move(source)).data;
}
