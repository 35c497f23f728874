/*
 * Converts the player record to JSON text and back. Writing puts the keys in field order and adds
 * the later six only when one of them differs from its default. Reading looks each key up by name,
 * so their order in the text does not matter, and an absent key leaves the field as PlayerData
 * initialises it. A refused value leaves by exception, so no half-read record reaches the caller.
 */
#include "shell/player_data_file.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/calendar_day.h"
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

// One set field brings in all six keys. A new later field has to be tested here too, or a record
// in which only that field is set would be written without it.
bool HoldsLaterKeys(const PlayerData& data) {
    return !data.dailySolved.empty() || data.dailyStreak != 0 || data.bestDailyStreak != 0 ||
           data.hintsBought != 0 || data.replays != 0 || data.minutesPlayed != 0;
}

void ReadDays(const JsonValue& object, std::vector<std::int32_t>& days) {
    if (const std::optional<JsonValue> value = object.FindMember("dailySolved")) {
        for (const JsonValue& item : value->Items("an array of dates")) {
            const std::optional<std::int32_t> day = ParseCalendarDay(item.String());
            if (!day) {
                item.Refuse("'" + item.String() + "' is no date YYYY-MM-DD");
            }
            // Kept in file order, neither sorted nor checked for repeats; RecordDailySolved sorts
            // its own copy and drops repeats there.
            days.push_back(*day);
        }
    }
}

}  // namespace

std::string WritePlayerData(const PlayerData& data) {
    // ordered_json keeps keys in the order they are added; plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json object;
    object["wavesProgress"] = data.wavesProgress;
    object["hintPoints"] = data.hintPoints;
    object["completedGames"] = data.completedGames;
    object["audioEnabled"] = data.audioEnabled;
    object["RODOAccepted"] = data.RODOAccepted;
    if (HoldsLaterKeys(data)) {
        // Made an array outright, since a default-constructed value is null: with no solved days
        // and, say, only hintsBought set, the key would be written as null instead of [].
        nlohmann::ordered_json days = nlohmann::ordered_json::array();
        for (const std::int32_t day : data.dailySolved) {
            days.push_back(CalendarDayText(day));
        }
        object["dailySolved"] = days;
        object["dailyStreak"] = data.dailyStreak;
        object["bestDailyStreak"] = data.bestDailyStreak;
        object["hintsBought"] = data.hintsBought;
        object["replays"] = data.replays;
        object["minutesPlayed"] = data.minutesPlayed;
    }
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
    // The key's presence is recorded as well, because a stored false and an absent key give the
    // same audioEnabled.
    record.holdsAudioEnabled = ReadBool(object, "audioEnabled", data.audioEnabled);
    ReadBool(object, "RODOAccepted", data.RODOAccepted);
    ReadDays(object, data.dailySolved);
    ReadInt32(object, "dailyStreak", data.dailyStreak);
    ReadInt32(object, "bestDailyStreak", data.bestDailyStreak);
    ReadInt32(object, "hintsBought", data.hintsBought);
    ReadInt32(object, "replays", data.replays);
    ReadInt32(object, "minutesPlayed", data.minutesPlayed);
    return record;
}

PlayerData ReadPlayerData(std::string_view text, std::string source) {
    return ReadPlayerFile(text, std::move(source)).data;
}
