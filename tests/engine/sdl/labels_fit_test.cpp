// Every label of every screen and of the game's own ads, in every language, drawn in the UI font
// at the size it is drawn on the smallest phone the game is laid out for and on the layout's own
// size, upright and turned (a tablet, a phone on its side, a desktop screen): it fits its
// rectangle and the control it names with a margin, stays on the screen, and on the phone is no
// smaller than 11 CSS px.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/house_ad_messages.h"
#include "content/ui_font.h"
#include "engine/headless/house_ads.h"
#include "engine/sdl/text_cache.h"
#include "engine_fixture.h"
#include "monetisation/mediation_ads_controller.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/scene_names.h"
#include "shell/template_names.h"

namespace labels_fit_test {

using platform::SceneObject;

// The CSS pixels of a phone's short side that the layout's short side (1080 units) fills, upright
// or turned.
constexpr float kPhoneCssWidth = 360;
constexpr float kSmallestCssPx = 11;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontFree {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct RendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

class LabelsFit : public EngineFixture {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        cache = std::make_unique<platform::sdl::TextCache>(renderer.get(), content::UiFont());
        const std::string_view bytes = content::UiFont();
        font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                  1, 36));
        ASSERT_NE(font, nullptr) << TTF_GetError();
        content::Register(engine);
    }
    void TearDown() override {
        font.reset();
        cache.reset();
        renderer.reset();
        target.reset();
        TTF_Quit();
    }

    // Runs `check` on the puzzle of a fresh player opened on a phone and on the layout's size,
    // upright and turned, in English and in Polish; `where` names the size and the language.
    void OnEveryScreenInEveryLanguage(const std::function<void(const std::string& where)>& check) {
        const platform::Vec2 sizes[] = {
            {360, 640}, {1080, 1920}, {1024, 768}, {844, 390}, {1920, 1080}};
        const platform::SystemLanguage languages[] = {platform::SystemLanguage::English,
                                                      platform::SystemLanguage::Polish};
        for (const platform::Vec2 size : sizes) {
            platform::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            for (const platform::SystemLanguage language : languages) {
                Game::LanguageController()->SetLanguage(language);
                engine.OpenScene(Scenes::WAVES_SCENE);
                Steps(100);
                check(std::to_string(static_cast<int>(size.x)) + "x" +
                      std::to_string(static_cast<int>(size.y)) + " " +
                      (language == platform::SystemLanguage::Polish ? "pl" : "en"));
            }
        }
    }

    // Checks every label on an active object of the loaded scenes; `where` names the screen.
    void CheckLabels(const std::string& where) {
        const float screenWidth = static_cast<float>(platform::Screen::Width());
        const float screenHeight = static_cast<float>(platform::Screen::Height());
        const platform::Vec2 layout = platform::UI::LayoutSize();
        const float unit = std::min(screenWidth / layout.x, screenHeight / layout.y);
        for (const platform::Scene* scene : engine.LoadedScenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                for (const platform::Text* label :
                     scene->Root(i).GetComponentsInChildren<platform::Text>()) {
                    if (label->Enabled() && !label->text.empty() && Shown(label->Object())) {
                        CheckLabel(where, *label, unit, {screenWidth, screenHeight});
                    }
                }
            }
        }
    }

    std::unique_ptr<SDL_Surface, SurfaceFree> target;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer;
    std::unique_ptr<platform::sdl::TextCache> cache;
    std::unique_ptr<TTF_Font, FontFree> font;

  private:
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        for (const char c : text + " ") {
            if (c == ' ' || c == '\n') {
                if (!word.empty()) {
                    words.push_back(word);
                }
                word.clear();
            } else {
                word += c;
            }
        }
        return words;
    }

    // The widest line of the text drawn on one line per line break.
    float TextWidth(const std::string& text) {
        float widest = 0;
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            int width = 0;
            int height = 0;
            TTF_SizeUTF8(font.get(), text.substr(from, end - from).c_str(), &width, &height);
            widest = std::max(widest, static_cast<float>(width));
            from = end + 1;
        }
        return widest;
    }

    // Under an enabled canvas, with nothing above it faded out.
    static bool Shown(const SceneObject& object) {
        bool underCanvas = false;
        for (const SceneObject* at = &object; at; at = at->Parent()) {
            for (const auto* group : at->GetComponents<platform::CanvasGroup>()) {
                if (group->Enabled() && group->alpha <= 0) {
                    return false;
                }
            }
            if (const auto* canvas = at->GetComponent<platform::Canvas>()) {
                underCanvas = true;
                if (!canvas->Enabled()) {
                    return false;
                }
            }
        }
        return underCanvas;
    }

    void CheckLabel(const std::string& where, const platform::Text& label, float unit,
                    platform::Vec2 screen) {
        // The label's own rectangle, cut to the control it names.
        platform::ScreenRect rect = platform::UI::ScreenRectOf(label.Object()).value();
        for (const SceneObject* at = &label.Object(); at; at = at->Parent()) {
            if (at->GetComponent<platform::Button>() || at->GetComponent<platform::Toggle>()) {
                const platform::ScreenRect control = platform::UI::ScreenRectOf(*at).value();
                rect = {{std::max(rect.min.x, control.min.x), std::max(rect.min.y, control.min.y)},
                        {std::min(rect.max.x, control.max.x), std::min(rect.max.y, control.max.y)}};
                break;
            }
        }
        const int pixelSize = static_cast<int>(std::lround(label.fontSize * unit));
        const float margin = platform::Text::kMarginShare * static_cast<float>(pixelSize);
        const int wrap = platform::UI::LabelWrapWidth(rect.Size().x, pixelSize);
        const auto* drawn = cache->Get(label.text, pixelSize, wrap);
        const std::string what = where + ": \"" + label.text + "\" on " + label.Object().Name();
        ASSERT_NE(drawn, nullptr) << what;
        ASSERT_EQ(TTF_SetFontSize(font.get(), pixelSize), 0) << TTF_GetError();
        // No word is broken or reaches the margin; a text that wraps fills the wrap width at most.
        float width = 0;
        for (const std::string& word : Words(label.text)) {
            const float wordWidth = TextWidth(word);
            EXPECT_LE(wordWidth, static_cast<float>(wrap))
                << what << ": \"" << word << "\" too wide";
            width = std::max(width, wordWidth);
        }
        width = std::max(width, std::min(TextWidth(label.text), static_cast<float>(wrap)));
        EXPECT_LE(static_cast<float>(drawn->height), rect.Size().y) << what << ": too tall";
        const float left = rect.Centre().x - width / 2;
        const float right = rect.Centre().x + width / 2;
        EXPECT_GE(left, margin) << what << ": runs off the left edge";
        EXPECT_LE(right, screen.x - margin) << what << ": runs off the right edge";
        const platform::Vec2 layout = platform::UI::LayoutSize();
        const float cssPx = label.fontSize * kPhoneCssWidth / std::min(layout.x, layout.y);
        EXPECT_GE(cssPx, kSmallestCssPx) << what << ": too small on a phone";
    }
};

TEST_F(LabelsFit, EveryLabelOfEveryScreenFitsInEveryLanguageOnAPhoneAndTheLayout) {
    const char* panels[] = {
        Templates::kOptionsPanel,        Templates::kLevelListPanel,
        Templates::kRodoPrivacyMenu,     Templates::kRodoCancelConsentSucessfully,
        Templates::kLevelCompletedPanel, Templates::kWavesLevelsCompletedPanel,
        Templates::kStatisticsPanel};
    OnEveryScreenInEveryLanguage([&](const std::string& where) {
        // A fresh player: the puzzle with its tutorial line, and the consent panel over it.
        CheckLabels(where + " puzzle and consent panel");
        for (const char* panel : panels) {
            SceneObject& opened = engine.Instantiate(engine.LoadTemplate(panel));
            Steps(60);
            CheckLabels(where + " " + panel);
            engine.DestroyNow(opened);
        }
    });
}

// The game's own ads, each of its messages on the banner and on the interstitial.
TEST_F(LabelsFit, TheHouseAdsLabelsFitInEveryLanguageOnAPhoneAndTheLayout) {
    auto house = std::make_shared<platform::HouseAds>(platform::HouseAdsSettings{
        .ads = {.fill = 1, .loadSeconds = 0.1f}, .messages = content::HouseAdMessages});
    platform::Ads::SetBackend(house);
    const char* banner = MediationAdsController::bannerPlacement;
    const char* full = MediationAdsController::interstitialPlacement;
    OnEveryScreenInEveryLanguage([&](const std::string& where) {
        const std::size_t messages = content::HouseAdMessages().size();
        ASSERT_GT(messages, 0u);
        for (std::size_t i = 0; i < messages; ++i) {
            // A new view takes the next message.
            platform::Ads::RemovePlacement(banner);
            Steps(1);
            ASSERT_TRUE(platform::Ads::ShowPlacement(banner));
            Steps(1);
            ASSERT_NE(engine.FindObject(platform::HouseAds::kBannerObject), nullptr) << where;
            CheckLabels(where + " banner");
        }
        for (std::size_t i = 0; i < messages; ++i) {
            for (int frame = 0; frame < 60 && !platform::Ads::HasAd(full); ++frame) {
                Steps(1);
            }
            ASSERT_TRUE(platform::Ads::ShowPlacement(full)) << where;
            Steps(1);
            ASSERT_NE(engine.FindObject(platform::HouseAds::kInterstitialObject), nullptr);
            CheckLabels(where + " interstitial");
            house->Close();
            Steps(1);
        }
    });
}

}  // namespace labels_fit_test
