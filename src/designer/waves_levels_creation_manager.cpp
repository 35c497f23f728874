#include "designer/waves_levels_creation_manager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>

#include "core/level_code.h"
#include "designer/level_file_append.h"
#include "designer/test_waves.h"
#include "generation/levels_generator.h"
#include "platform/clipboard.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "shell/game.h"
#include "shell/language_controller.h"

namespace {
struct CreationStatics {
    std::filesystem::path levelsFile = "levels-kept.json";
};

void Show(platform::Text* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}
}  // namespace

std::filesystem::path& WavesLevelsCreationManager::levelsFile() {
    return platform::Engine::Current().Local<CreationStatics>().levelsFile;
}

void WavesLevelsCreationManager::OnCreate() {
    sectionField->SetTextWithoutNotify("6");
    wavesField->SetTextWithoutNotify("3");
    answersField->SetTextWithoutNotify("1");
    rangeField->SetTextWithoutNotify("4");
    valuesField->SetTextWithoutNotify("4");
}

std::optional<std::int32_t> WavesLevelsCreationManager::ReadWhole(platform::InputField& field,
                                                                  platform::Text* message,
                                                                  const char* what) {
    const std::optional<std::int32_t> value = platform::NumberFormat::ReadWhole(field.Text());
    if (!value) {
        const std::string problem = "'" + field.Text() + "' is no whole number";
        platform::Log::Warning(std::string("Level creation: ") + what + ": " + problem);
        Show(message, problem);
    } else {
        Show(message, "");
    }
    return value;
}

std::optional<float> WavesLevelsCreationManager::ReadDecimal(platform::InputField& field,
                                                             platform::Text* message,
                                                             const char* what) {
    const platform::SystemLanguage language = platform::Device::SystemLanguage();
    const std::optional<float> value = platform::NumberFormat::ReadDecimal(field.Text(), language);
    if (!value) {
        const char separator = platform::NumberFormat::DecimalSeparator(language);
        const std::string problem =
            "'" + field.Text() + "' is no number; write decimals as 2" + separator + "5";
        platform::Log::Warning(std::string("Level creation: ") + what + ": " + problem);
        Show(message, problem);
    } else {
        Show(message, "");
    }
    return value;
}

template <class Number>
bool WavesLevelsCreationManager::Within(Number value, Number low, Number high,
                                        platform::Text* message, const char* what) {
    if (value >= low && value <= high) {
        return true;
    }
    const std::string problem = platform::FloatToText(static_cast<float>(value)) + " is outside " +
                                platform::FloatToText(static_cast<float>(low)) + " to " +
                                platform::FloatToText(static_cast<float>(high));
    platform::Log::Warning(std::string("Level creation: ") + what + ": " + problem);
    Show(message, problem);
    return false;
}

void WavesLevelsCreationManager::Report(const std::string& text, bool problem) {
    if (problem) {
        platform::Log::Warning("Level creation: " + text);
    }
    Show(statusMessage.Get(), text);
}

void WavesLevelsCreationManager::GenerateNext() {
    const auto* generator = GetEngine().FindFirst<LevelsGenerator>();
    if (!generator) {
        throw platform::NullReferenceError("The level creation scene has no LevelsGenerator");
    }
    // Every field is read, so each shows its own message.
    const auto sections = ReadWhole(*sectionField, sectionMessage.Get(), "sections");
    const auto allWaves = ReadWhole(*wavesField, wavesMessage.Get(), "waves");
    const auto answerWaves = ReadWhole(*answersField, answersMessage.Get(), "answers");
    const auto range = ReadDecimal(*rangeField, rangeMessage.Get(), "range");
    const auto values = ReadWhole(*valuesField, valuesMessage.Get(), "values");
    if (!sections || !allWaves || !answerWaves || !range || !values) {
        Report("Nothing generated: a field holds no number", false);
        return;
    }
    // What the puzzle scene cannot show is refused before any work, each on its own field.
    const auto wholeLimit = [](float limit) { return static_cast<std::int32_t>(limit); };
    // Every field is checked, so each shows its own message.
    const bool fits[] = {
        Within(*sections, 1, limits.maxSamples, sectionMessage.Get(), "sections"),
        Within(*allWaves, 1, limits.maxWaves, wavesMessage.Get(), "waves"),
        Within(*answerWaves, 1, limits.maxWaves, answersMessage.Get(), "answers"),
        Within(*range, 0.0f, limits.maxSample, rangeMessage.Get(), "range"),
        Within(*values, 1, wholeLimit(std::min(-limits.minSample, limits.maxSample)),
               valuesMessage.Get(), "values"),
    };
    // The browser's library has no std::ranges::all_of.
    const bool shown = std::all_of(std::begin(fits), std::end(fits), [](bool fit) { return fit; });
    if (!shown) {
        Report("Nothing generated: the puzzle scene cannot show that level", false);
        return;
    }
    const float valuesRange[] = {-*range, *range};
    const std::int32_t targets[] = {-*values, *values};
    try {
        generatedLevel = generator->GenerateLevel(*sections, *answerWaves, *allWaves, valuesRange,
                                                  targets, GetEngine().Random());
    } catch (const std::exception& error) {
        Report(std::string("Nothing generated: ") + error.what(), true);
        return;
    }
    Report("Generated a level of " + std::to_string(*allWaves) + " waves of " +
               std::to_string(*sections) + " sections",
           false);
    if (auto* test = GetEngine().FindFirst<TestWaves>()) {
        test->LoadLevel(*generatedLevel);
    }
}

void WavesLevelsCreationManager::AddWave() {
    if (!generatedLevel) {
        return;
    }
    const std::vector<std::string> problems = FindLevelProblems(*generatedLevel, limits);
    if (!problems.empty()) {
        Report("Not kept: " + problems.front(), true);
        return;
    }
    wavesLevels->levels.push_back(*generatedLevel);
    Report(Game::LanguageController()->GetMessage(
               "levels_kept", static_cast<std::int64_t>(wavesLevels->levels.size())),
           false);
}

void WavesLevelsCreationManager::CopyCode() {
    if (!generatedLevel) {
        Report("No level to copy: generate one first", false);
        return;
    }
    try {
        const std::string code = EncodeLevel(*generatedLevel, limits);
        platform::Clipboard::SetText(code);
        Report("Code copied: " + code, false);
    } catch (const platform::ArgumentError& error) {
        Report(error.what(), true);
    }
}

void WavesLevelsCreationManager::SaveLevels() {
    if (wavesLevels->levels.empty()) {
        Report("No kept levels to save", false);
        return;
    }
    try {
        const std::size_t total = AppendToLevelFile(levelsFile(), wavesLevels->levels);
        Report("Saved " + std::to_string(wavesLevels->levels.size()) + " levels to " +
                   levelsFile().string() + ", which holds " + std::to_string(total),
               false);
        wavesLevels->levels.clear();
    } catch (const std::exception& error) {
        Report(std::string("Not saved: ") + error.what(), true);
    }
}
