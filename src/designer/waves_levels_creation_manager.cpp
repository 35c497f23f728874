/*
 * Drives the level creation tool: it reads the fields, generates a level from them, and keeps,
 * deletes, tries, copies or saves levels. A generated level goes into generatedLevel and to
 * TestWaves for display, and AddWave puts it on the kept list. Changes to that list end in
 * KeptChanged, which mirrors unsaved levels to the recovery file and then tells the views. Field
 * texts, the target file and a level being tried sit in statics held by the engine, because the
 * component is made anew with each load of its scene.
 */
#include "designer/waves_levels_creation_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "core/level_code.h"
#include "core/waves_level_parser.h"
#include "designer/kept_levels_recovery.h"
#include "designer/level_file_append.h"
#include "designer/test_waves.h"
#include "designer/tool_texts.h"
#include "generation/levels_generator.h"
#include "platform/clipboard.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/random.h"
#include "puzzle/level_choice.h"
#include "shell/game.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"

namespace {

// The fields in the order their texts are kept.
enum FieldSlot { kSections, kWaves, kAnswers, kRange, kValues, kSeed, kFieldCount };

// What the tool keeps for the run, across reloads of its scene.
struct CreationStatics {
    std::filesystem::path levelsFile = "levels-kept.json";
    // Indexed by FieldSlot, so a new field needs its place in the enum, here and in the field
    // array of OnCreate alike.
    std::array<std::string, kFieldCount> texts = {"6", "3", "1", "4", "4", ""};
    bool recoveryOffered = false;
    // The level a try left to show again, and whether it was the generated one.
    std::optional<WavesLevel> tried;
    bool triedGenerated = false;
};

CreationStatics& Statics() {
    return platform::Engine::Current().Local<CreationStatics>();
}

void Show(platform::Text* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

// Serves to compare whole levels: equal text means the same waves, answer and ids by value,
// whichever sample arrays hold them.
std::string LevelText(const WavesLevel& level) {
    return WavesLevelParser::ToJson({{level}});
}

}  // namespace

std::filesystem::path& WavesLevelsCreationManager::levelsFile() {
    return Statics().levelsFile;
}

void WavesLevelsCreationManager::OnCreate() {
    CreationStatics& statics = Statics();
    const platform::Ref<platform::InputField> fields[] = {sectionField, wavesField,  answersField,
                                                          rangeField,   valuesField, seedField};
    for (std::size_t slot = 0; slot < kFieldCount; ++slot) {
        if (!fields[slot]) {
            continue;
        }
        // Set before the listeners are added, so putting back an old seed does not count as typing
        // one.
        fields[slot]->SetTextWithoutNotify(statics.texts[slot]);
        fields[slot]->onValueChanged.Add(
            [slot](const std::string& text) { Statics().texts[slot] = text; });
    }
    if (seedField) {
        seedField->onValueChanged.Add([this](const std::string&) { seedTyped = true; });
    }

    if (statics.tried) {
        // Taken out as it is read, so a later load of the scene does not bring the tried level up
        // again.
        const WavesLevel level = *std::exchange(statics.tried, std::nullopt);
        // Only a level that came from the generator goes back into generatedLevel, so that AddWave
        // can keep it after the try.
        if (statics.triedGenerated) {
            generatedLevel = level;
        }
        if (auto* test = GetEngine().FindFirst<TestWaves>()) {
            test->LoadLevel(level);
        }
    }

    if (!statics.recoveryOffered) {
        // Set before reading, so a file that cannot be read is reported once a run and not at each
        // scene load.
        statics.recoveryOffered = true;
        try {
            recovered = KeptLevelsRecovery::Read();
        } catch (const std::exception& error) {
            // Left as it is for the designer to look at; the next Keep writes a new one.
            platform::Log::Warning(std::string("Level creation: ") + error.what());
        }
        if (!recovered.empty()) {
            onRecoveryOffered.Raise(recovered);
        }
    }
    // Every view of the list starts from it.
    onKeptChanged.Raise();
}

void WavesLevelsCreationManager::OnQuit() {
    const std::size_t count = wavesLevels->levels.size();
    if (count > 0) {
        platform::Log::Warning("Level creation: " + std::to_string(count) +
                               (count == 1 ? " kept level is" : " kept levels are") +
                               " not saved; the next start offers them from " +
                               KeptLevelsRecovery::File().string());
    }
}

std::optional<std::int32_t> WavesLevelsCreationManager::ReadWhole(platform::InputField& field,
                                                                  platform::Text* message,
                                                                  const char* what) {
    // An accepted value also wipes the message left by an earlier attempt; Within relies on that
    // and leaves a good field's message alone.
    const std::optional<std::int32_t> value = platform::NumberFormat::ReadWhole(field.Text());
    if (!value) {
        const std::string problem = ToolText("tool_not_whole", {field.Text()});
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
            ToolText("tool_not_number", {field.Text(), std::string("2") + separator + "5"});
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
    // Both ends belong to the range; a NaN compares false and so is refused.
    if (value >= low && value <= high) {
        return true;
    }
    const std::string problem =
        ToolText("tool_outside", {
                                     platform::FloatToText(static_cast<float>(value)),
                                     platform::FloatToText(static_cast<float>(low)),
                                     platform::FloatToText(static_cast<float>(high)),
                                 });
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

std::optional<std::uint32_t> WavesLevelsCreationManager::NextSeed() {
    // Without a typed seed one is drawn from the engine's source. The field may still show the
    // seed of the last level, which must not be used again by itself.
    if (!seedField || !seedTyped) {
        Show(seedMessage.Get(), "");
        return GetEngine().Random().NextBits();
    }
    std::string_view text = seedField->Text();
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // Tells the two refusals apart: 4294967296 is all digits but too large, so the message gives
    // the range, while "12a" is reported as no whole number.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    if (!digits || error != std::errc() || end != text.data() + text.size()) {
        const std::string problem =
            digits ? ToolText("tool_outside", {std::string(text), "0", std::to_string(UINT32_MAX)})
                   : ToolText("tool_not_whole", {seedField->Text()});
        platform::Log::Warning("Level creation: seed: " + problem);
        Show(seedMessage.Get(), problem);
        return std::nullopt;
    }
    Show(seedMessage.Get(), "");
    return seed;
}

// Works in stages, each of which can end the call before the next begins: read all fields, check
// them against the limits, generate, then show. Until the generator returns, generatedLevel and
// the level on screen stay as they were.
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
    const auto seed = NextSeed();
    if (!sections || !allWaves || !answerWaves || !range || !values || !seed) {
        Report(ToolText("tool_nothing_no_number"), false);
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
    const bool fit = std::all_of(std::begin(fits), std::end(fits), [](bool each) { return each; });
    if (!fit) {
        Report(ToolText("tool_nothing_cannot_show"), false);
        return;
    }
    // Both are symmetric about 0: a range of 2.5 gives -2.5 to 2.5, and a values entry of 4 gives
    // -4 to 4. That is why the values field was checked against the smaller of the two sample
    // limits, cut to a whole number: limits of -4.5 and 6 allow 4.
    const float valuesRange[] = {-*range, *range};
    const std::int32_t targets[] = {-*values, *values};
    // A source of its own per level, so the seed alone gives the level again.
    platform::RandomSource random(*seed);
    try {
        generatedLevel = generator->GenerateLevel(*sections, *answerWaves, *allWaves, valuesRange,
                                                  targets, random);
    } catch (const std::exception& error) {
        Report(ToolText("tool_nothing_refused", {error.what()}), true);
        return;
    }
    // Shows the seed actually used, so that typing it with the same fields gives the level again.
    // The silent setter skips the listener, hence the text is stored by hand.
    if (seedField) {
        seedField->SetTextWithoutNotify(std::to_string(*seed));
        Statics().texts[kSeed] = seedField->Text();
    }
    // Whatever seed is shown now has been used, so the next press draws a fresh one unless the
    // designer edits the field.
    seedTyped = false;
    Report(ToolText("tool_generated",
                    {std::to_string(*allWaves), std::to_string(*sections), std::to_string(*seed)}),
           false);
    if (auto* test = GetEngine().FindFirst<TestWaves>()) {
        test->LoadLevel(*generatedLevel);
    }
}

void WavesLevelsCreationManager::AddWave() {
    if (!generatedLevel) {
        Report(ToolText("tool_nothing_to_keep"), false);
        return;
    }
    // Only the first problem is reported, and a level with any is not put on the list.
    const std::vector<std::string> problems = FindLevelProblems(*generatedLevel, limits);
    if (!problems.empty()) {
        Report(ToolText("tool_not_kept", {problems.front()}), true);
        return;
    }
    wavesLevels->levels.push_back(*generatedLevel);
    const std::string text = LevelText(*generatedLevel);
    // The new level is already on the list and counts itself, so 1 means it is the first of its
    // kind and 2 that it was kept once before.
    const auto times =
        std::count_if(wavesLevels->levels.begin(), wavesLevels->levels.end(),
                      [&text](const WavesLevel& kept) { return LevelText(kept) == text; });
    const std::string kept =
        ToolText("levels_kept", static_cast<std::int64_t>(wavesLevels->levels.size()));
    // A second press keeps the level again, but never without saying so.
    Report(times > 1 ? ToolText("tool_kept_again", times, {kept}) : kept, false);
    // Comes after Report, so that a failed write of the recovery file replaces the message of
    // success.
    KeptChanged();
}

void WavesLevelsCreationManager::DeleteKept(std::size_t index) {
    std::vector<WavesLevel>& levels = wavesLevels->levels;
    // An index past the end, as from a row that shows no level, is ignored.
    if (index >= levels.size()) {
        return;
    }
    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(index));
    Report(ToolText("tool_deleted",
                    {std::to_string(index + 1),
                     ToolText("levels_kept", static_cast<std::int64_t>(levels.size()))}),
           false);
    KeptChanged();
}

void WavesLevelsCreationManager::CopyCode() {
    // The level on screen, generated or stepped to with the arrow keys.
    const auto* test = GetEngine().FindFirst<TestWaves>();
    // What is on screen wins over generatedLevel, which may be older; the latter serves when there
    // is no TestWaves or it has shown nothing yet.
    const WavesLevel* shown = test && test->Shown() ? &*test->Shown()
                              : generatedLevel      ? &*generatedLevel
                                                    : nullptr;
    if (!shown) {
        Report(ToolText("tool_no_code"), false);
        return;
    }
    try {
        const std::string code = EncodeLevel(*shown, limits);
        platform::Clipboard::SetText(code);
        Report(ToolText("tool_code_copied", {code}), false);
    } catch (const platform::ArgumentError& error) {
        Report(error.what(), true);
    }
}

void WavesLevelsCreationManager::SaveLevels() {
    const std::size_t count = wavesLevels->levels.size();
    if (count == 0) {
        Report(ToolText("tool_nothing_to_save"), false);
        return;
    }
    try {
        // The levels leave memory only after the append has returned. If it throws, the kept list
        // and its recovery file stay, and Save can be pressed again.
        const std::size_t total = AppendToLevelFile(levelsFile(), wavesLevels->levels);
        Report(ToolText("tool_saved", static_cast<std::int64_t>(count),
                        {levelsFile().string(), std::to_string(total)}),
               false);
        wavesLevels->levels.clear();
        // With the list empty this rewrites the recovery file, so saved levels are not offered
        // again at the next start; levels still on offer remain in it.
        KeptChanged();
    } catch (const std::exception& error) {
        Report(ToolText("tool_not_saved", {error.what()}), true);
    }
}

void WavesLevelsCreationManager::TryLevel() {
    const auto* test = GetEngine().FindFirst<TestWaves>();
    if (!test || !test->Shown()) {
        Report(ToolText("tool_nothing_to_try"), false);
        return;
    }
    const WavesLevel& level = *test->Shown();
    if (const std::vector<std::string> problems = FindLevelProblems(level, limits);
        !problems.empty()) {
        Report(ToolText("tool_not_tried", {problems.front()}), true);
        return;
    }
    CreationStatics& statics = Statics();
    statics.tried = level;
    // Noted now because generatedLevel does not outlive this scene. A different level, stepped to
    // with the arrow keys, gives false and is not made the generated one on return.
    statics.triedGenerated = generatedLevel && LevelText(*generatedLevel) == LevelText(level);
    LevelChoice::PlayNext({.level = level,
                           .code = {},
                           .day = std::nullopt,
                           .returnScene = Game::LoadingCanvas()->CurrentScene()});
    // The tried level and the choice are both set before this call, since the load replaces the
    // scene this component belongs to.
    Game::LoadingCanvas()->LoadScene(Scenes::WAVES_SCENE);
}

void WavesLevelsCreationManager::TakeRecovered() {
    if (recovered.empty()) {
        return;
    }
    std::vector<WavesLevel>& levels = wavesLevels->levels;
    levels.insert(levels.end(), recovered.begin(), recovered.end());
    // Emptied before KeptChanged, which writes both lists and would otherwise put these levels in
    // the file twice.
    recovered.clear();
    Report(ToolText("levels_kept", static_cast<std::int64_t>(levels.size())), false);
    KeptChanged();
}

void WavesLevelsCreationManager::DropRecovered() {
    recovered.clear();
    Report(ToolText("tool_recovery_dropped"), false);
    // Writes the kept list without the dropped levels; this is what takes them out of the file.
    KeptChanged();
}

void WavesLevelsCreationManager::KeptChanged() {
    // Levels still on offer stay in the file until the designer takes or drops them.
    std::vector<WavesLevel> unsaved = wavesLevels->levels;
    unsaved.insert(unsaved.end(), recovered.begin(), recovered.end());
    try {
        KeptLevelsRecovery::Write(unsaved);
    } catch (const std::exception& error) {
        // The levels stay kept in memory; Save may still reach its own file.
        Report(ToolText("tool_recovery_not_written", {error.what()}), true);
    }
    // Raised even when the write failed, since the views show the list in memory.
    onKeptChanged.Raise();
}
