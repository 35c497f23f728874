#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/level_check.h"
#include "core/waves_level.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Runs the level generator with the numbers typed into five fields, shows each level through
// the scene's TestWaves, keeps the ones the designer likes and saves them to a level file.
//
// The fields start at "6" sections, "3" waves, "1" answer wave, "4" for the range (answer values
// -4 … 4) and "4" for the values (targets -4 … 3, never 0); what the designer types stays for
// the run, so stepping through the shipped levels (a reload of the scene) keeps it. Numbers are
// read in the device language's format (a decimal comma in Polish). A field that holds no
// number, or a generation the generator refuses, shows why in the field's or the generation's
// message label, and logs it; nothing new is generated then. Every text is in the player's
// language.
//
// Every change of the kept list is mirrored in the recovery file (designer/kept_levels_recovery.h);
// the first creation scene of a run offers what an earlier run left there.
class WavesLevelsCreationManager : public platform::Component {
  public:
    platform::Ref<platform::InputField> sectionField;
    platform::Ref<platform::InputField> wavesField;
    platform::Ref<platform::InputField> answersField;
    platform::Ref<platform::InputField> rangeField;
    platform::Ref<platform::InputField> valuesField;
    // Receives the kept levels; it outlives the scene, so a reload keeps them.
    std::shared_ptr<ScriptableWavesLevels> wavesLevels;
    // The last level generated; none at first.
    std::optional<WavesLevel> generatedLevel;

    // Editor-set. The seed of the level shown, filled in by every generation; a seed the
    // designer types is used by the next generation instead of a fresh one.
    platform::Ref<platform::InputField> seedField;
    // Beside each field, what is wrong with its text.
    platform::Ref<platform::Text> sectionMessage;
    platform::Ref<platform::Text> wavesMessage;
    platform::Ref<platform::Text> answersMessage;
    platform::Ref<platform::Text> rangeMessage;
    platform::Ref<platform::Text> valuesMessage;
    platform::Ref<platform::Text> seedMessage;
    // What the last generation, keep or save did or why it could not.
    platform::Ref<platform::Text> statusMessage;
    // What the puzzle scene plays: a level beyond it is not kept.
    LevelLimits limits;
    // Raised at creation and after every change of the kept list.
    platform::Event<> onKeptChanged;
    // Raised at creation with the levels an earlier run kept and never saved, when there are any
    // and this run has not been offered them yet: TakeRecovered or DropRecovered answers.
    platform::Event<const std::vector<WavesLevel>&> onRecoveryOffered;

    // Where SaveLevels writes: the game's --levels-out, levels-kept.json in the working
    // directory by default. One for the class, kept for the run.
    static std::filesystem::path& levelsFile();

    // Reads the fields, generates a level and shows it through the scene's TestWaves.
    // Throws NullReferenceError when the scene has no LevelsGenerator.
    void GenerateNext();
    // Keeps the generated level in wavesLevels, once more for every press; nothing before a
    // generation. A level kept before says how often it is kept now. A level the puzzle scene
    // cannot play is refused with its problem.
    void AddWave();
    // Controls with no effect.
    void NextWave() {}
    void PreviousWave() {}
    // Shows the code of the level on screen (else the generated one) in the status line and puts
    // it on the clipboard; a level the puzzle scene cannot play has none, and says why.
    void CopyCode();
    // Appends the levels kept since the last save to levelsFile() and forgets them; a file
    // that is no level list is left alone and the levels stay kept.
    void SaveLevels();
    // Forgets the kept level at `index` (from 0); an index past the list does nothing.
    void DeleteKept(std::size_t index);
    // Plays the level on screen in the puzzle scene, as a replay that moves no progress; solving
    // or leaving it comes back here with the same level shown.
    void TryLevel();
    // The answers to onRecoveryOffered: keep the offered levels after the ones kept now, or
    // forget them and their file.
    void TakeRecovered();
    void DropRecovered();

  protected:
    void OnCreate() override;
    void OnQuit() override;

  private:
    std::optional<std::int32_t> ReadWhole(platform::InputField& field, platform::Text* message,
                                          const char* what);
    std::optional<float> ReadDecimal(platform::InputField& field, platform::Text* message,
                                     const char* what);
    // Whether `value` is in [low, high]; shows and logs why not.
    template <class Number>
    bool Within(Number value, Number low, Number high, platform::Text* message, const char* what);
    // The seed for the next generation: the typed one, or a fresh draw. None, with the reason
    // shown, for a typed text that is no seed.
    std::optional<std::uint32_t> NextSeed();
    void KeptChanged();
    void Report(const std::string& text, bool problem);

    // Whether the seed field holds a seed typed since the last generation.
    bool seedTyped = false;
    std::vector<WavesLevel> recovered;
};
