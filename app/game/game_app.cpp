#include "game_app.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/content.h"
#include "content/house_ad_messages.h"
#include "content/ui_elements.h"
#include "core/level_check.h"
#include "core/waves_level.h"
#include "core/waves_level_parser.h"
#include "designer/waves_levels_creation_manager.h"
#include "engine/headless/house_ads.h"
#include "platform/ads_backend.h"
#include "platform/errors.h"
#include "platform/storage.h"
#include "puzzle/outside_levels.h"
#include "shell/asset_names.h"
#include "shell/calendar_today.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"

namespace app {

namespace {
// The level list replaces the "WavesLevels" asset before anything loads it, and keeps its own
// progress. The game plays only what `zarvello-levels check` passes.
void UseLevelFile(platform::Engine& engine, const std::string& file) {
    WavesLevels levels;
    std::string text;
    try {
        std::optional<std::string> bytes = platform::Storage::ReadFile(file);
        if (!bytes) {
            throw std::runtime_error(file + ": no such file");
        }
        text = std::move(*bytes);
        levels = WavesLevelParser::Parse(text, file);
    } catch (const std::exception& error) {
        throw StartupError(std::string("--levels: ") + error.what());
    }
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        const auto problems = FindLevelProblems(levels.levels[i], content::kPuzzleLimits);
        if (!problems.empty()) {
            throw StartupError("--levels: " + file + ": level " + std::to_string(i) + ": " +
                               problems.front());
        }
    }
    auto asset = std::make_shared<ScriptableWavesLevels>();
    asset->levels = std::move(levels.levels);
    engine.RegisterAsset(Assets::kWavesLevels, [asset] { return asset; });
    UserPreferences::KeepPackProgressIn(UserPreferences::PackFileName(text));
}
// The house ads stand in for an advertising network in every run, windowed or not; headless
// they are the same objects, drawn by nobody.
void UseHouseAds(AdsMode mode) {
    platform::HouseAdsSettings settings;
    settings.ads.fill = mode == AdsMode::None ? 0 : 1;
    // Asking again where no ad can ever come would only fill the log.
    settings.ads.reloadWithoutFill = mode != AdsMode::None;
    settings.ads.loadSeconds = kHouseAdLoadSeconds;
    settings.messages = content::HouseAdMessages;
    settings.dressClose = [](platform::SceneObject& close) {
        content::NameControl(close, "close_button");
    };
    platform::Ads::SetBackend(std::make_shared<platform::HouseAds>(std::move(settings)));
}

}  // namespace

GameApp::GameApp(const GameOptions& options, const ContentRegistration& registerContent,
                 bool echoLog)
    : engine_(std::make_unique<platform::Engine>(
          platform::EngineOptions{.seed = options.seed, .echoLog = echoLog})),
      dt_(options.dt) {
    // A player's terminal hears what went wrong; the rest is in the log file.
    engine_->Log().SetEchoLevel(options.verbose ? platform::LogLevel::Info
                                                : platform::LogLevel::Warning);
    if (options.dataDir) {
        platform::Storage::SetDataDirectory(*options.dataDir);
    }
    UseHouseAds(options.ads);
    registerContent(*engine_);
    if (options.levels) {
        UseLevelFile(*engine_, *options.levels);
    }
    if (options.levelsOut) {
        WavesLevelsCreationManager::levelsFile() = *options.levelsOut;
    }
    if (options.date) {
        CalendarToday::Fix(*options.date);
    }
    if (options.levelCode) {
        try {
            PlayLevelCodeNext(*options.levelCode, content::kPuzzleLimits);
        } catch (const platform::FormatError& error) {
            throw StartupError(std::string("--level-code: ") + error.what());
        }
    }
    const std::string scene = options.scene.value_or(Scenes::kLoadingScene);
    if (!engine_->HasScene(scene)) {
        throw StartupError("--scene: there is no scene named '" + scene + "'");
    }
    engine_->OpenScene(scene);
}

bool GameApp::RunFrame() {
    // Running() is asked after the step, so a quit that takes effect in this frame is reported by
    // this same call.
    engine_->Step(dt_);
    return Running();
}

void GameApp::Quit() {
    engine_->Quit();
}

}  // namespace app
