/*
 * Runs the game on a simulated clock for the advertising tests, with a headless SDK in place of a
 * real one. SetUp points the static Storage and Ads services at this test's directory and SDK
 * before the content is registered; tests then step the engine and look at the player data, the
 * SDK and the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/headless/headless_ads.h"
#include "monetisation/ads_controller.h"
#include "monetisation/mediation_ads_controller.h"
#include "platform/ads.h"
#include "platform/ads_backend.h"
#include "platform/engine.h"
#include "platform/storage.h"
#include "shell/game.h"
#include "shell/player_data.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

// The game's content and services on a fresh data directory, with a recording stand-in SDK
// whose ads load in half a second.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // Declared before the engine and so destroyed after it.
    TempDir data;
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<platform::HeadlessAds> sdk = std::make_shared<platform::HeadlessAds>(
        platform::HeadlessAdsSettings{.fill = 1, .loadSeconds = 0.5f});

    void SetUp() override {
        platform::Storage::SetDataDirectory(data.Path());
        platform::Ads::SetBackend(sdk);
        content::Register(engine);
    }

    ::PlayerData& Player() { return Game::UserPreferences()->PlayerData(); }
    AdsController& Facade() { return *AdsController::Instance(); }
    // The cast to a reference throws std::bad_cast if another kind of controller is in use.
    MediationAdsController& BackEnd() {
        return dynamic_cast<MediationAdsController&>(Facade().Backend());
    }
    std::filesystem::path PlayerFile() const { return data.Path() / UserPreferences::kFileName; }

    // Runs whole frames, so 0.04 seconds become three frames.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
        }
    }

    std::vector<std::string> Lines(platform::LogLevel level) { return engine.Log().Lines(level); }
    // Counts entries equal to the whole line, not ones that merely contain it.
    int Count(platform::LogLevel level, const std::string& line) {
        const auto lines = Lines(level);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};
