// The host draws and shows a frame only when its picture changed or the window asks for it, and
// in free play sleeps while nothing moves, waking for the engine's next timed wait.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/headless/headless_ads.h"
#include "engine/sdl/frame_pacer.h"
#include "picture.h"
#include "platform/ads.h"
#include "platform/ads_backend.h"
#include "platform/input.h"
#include "platform/render2d.h"
#include "platform/task.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "sdl_test_host.h"

namespace {

// Turns its sprite red once a wait is over.
class Blush : public platform::Component {
  public:
    float after = 0.05f;
    bool done = false;

  protected:
    void OnStart() override { StartTask(Run()); }

  private:
    platform::Task Run() {
        co_await platform::WaitSeconds(after);
        GetComponent<platform::SpriteRenderer>()->color = {1, 0, 0, 1};
        done = true;
    }
};

class SdlFrames : public SdlHostTest {
  protected:
    platform::SpriteRenderer& AddScene() {
        platform::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<platform::Camera>().orthographicSize = 5;
        auto& sprite = engine.CreateObject("Tile").AddComponent<platform::SpriteRenderer>();
        sprite.color = {0, 0, 1, 1};
        return sprite;
    }

    // A canvas holding a 400 x 100 label of `words`; its text.
    platform::Text& AddLabel(const char* words) {
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& label = engine.CreateObject("Label", &canvas);
        label.AddComponent<platform::UiRect>().size = {400, 100};
        auto& text = label.AddComponent<platform::Text>();
        text.text = words;
        return text;
    }

    // A clear image over the whole screen, over the label on the same canvas.
    platform::Image& AddVeil(const platform::Text& label) {
        platform::SceneObject& veil = engine.CreateObject("Veil", label.Object().Parent());
        veil.AddComponent<platform::UiRect>().fillScreen = true;
        auto& image = veil.AddComponent<platform::Image>();
        image.color = {0, 0, 0, 0};
        return image;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            host.Frame();
        }
    }

    // How many pixels of the frame on screen differ from the same frame drawn whole, afresh.
    int DifferingFromAWholeFrame() {
        std::filesystem::create_directories(dataDirectory);
        host.Screenshot(dataDirectory / "changed.png");
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        host.HandleEvent(event);
        host.Frame();
        host.Screenshot(dataDirectory / "whole.png");
        const Picture changed(dataDirectory / "changed.png");
        const Picture whole(dataDirectory / "whole.png");
        int differing = 0;
        for (int y = 0; y < whole.Height(); ++y) {
            for (int x = 0; x < whole.Width(); ++x) {
                differing += Near(changed.At(x, y), whole.At(x, y), 0) ? 0 : 1;
            }
        }
        return differing;
    }

    // Free play, sleeping between frames as the game's loop does, until the blush is done (at
    // most 100 frames); the frames it took.
    int FramesUntilDone(const Blush& blush) {
        int frames = 0;
        while (!blush.done && frames < 100) {
            host.WaitForEvents();
            host.HandleEvents();
            host.Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SdlFrames, AStillPictureIsShownOnceAndAChangeShowsAgain) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    Frames(5);
    EXPECT_EQ(host.PresentedFrames(), 1u);

    sprite.color.g = 0.5f;
    Frames(3);
    EXPECT_EQ(host.PresentedFrames(), 2u);

    sprite.color.a = 0;
    Frames(1);
    EXPECT_EQ(host.PresentedFrames(), 3u) << "the tile leaves the picture";
}

// Fully transparent shapes, labels and groups add nothing to the picture, so adding them shows no
// new frame.
TEST_F(SdlFrames, InvisibleThingsLeaveThePictureAsItIs) {
    Start();
    AddScene();
    Frames(1);
    auto& shine = engine.CreateObject("Shine").AddComponent<platform::SpriteRenderer>();
    shine.color = {1, 1, 1, 0.001f};
    auto& line = engine.CreateObject("Line").AddComponent<platform::LineRenderer>();
    line.SetPositionCount(2);
    const platform::Vec3 ends[] = {{-1, 0, 0}, {1, 0, 0}};
    line.SetPositions(ends);
    line.startColor = line.endColor = {1, 1, 1, 0};
    platform::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& faded = engine.CreateObject("Faded", &canvas);
    faded.AddComponent<platform::UiRect>().size = {200, 100};
    faded.AddComponent<platform::CanvasGroup>().alpha = 0.001f;
    faded.AddComponent<platform::Image>();
    platform::SceneObject& label = engine.CreateObject("Label", &canvas);
    label.AddComponent<platform::UiRect>().size = {200, 100};
    auto& text = label.AddComponent<platform::Text>();
    text.text = "Hidden";
    text.color = {1, 1, 1, 0};
    Frames(2);
    EXPECT_EQ(host.PresentedFrames(), 1u);

    text.color.a = 1;
    Frames(1);
    EXPECT_EQ(host.PresentedFrames(), 2u) << "the label shows";
}

TEST_F(SdlFrames, TheWindowAsksForAFrameWhenShownUncoveredOrResized) {
    Start();
    AddScene();
    Frames(2);
    const struct {
        Uint8 windowEvent;
        bool asks;
    } cases[] = {{SDL_WINDOWEVENT_EXPOSED, true},
                 {SDL_WINDOWEVENT_SHOWN, true},
                 {SDL_WINDOWEVENT_RESTORED, true},
                 {SDL_WINDOWEVENT_SIZE_CHANGED, true},
                 {SDL_WINDOWEVENT_MOVED, false}};
    for (const auto& c : cases) {
        const std::uint64_t before = host.PresentedFrames();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.windowEvent;
        host.HandleEvent(event);
        Frames(2);
        EXPECT_EQ(host.PresentedFrames(), before + (c.asks ? 1 : 0))
            << static_cast<int>(c.windowEvent);
    }
}

// A hidden or minimised window makes and shows no picture while what it shows changes; shown
// again, it shows the picture as it is then.
TEST_F(SdlFrames, AHiddenWindowDrawsNothingUntilShownAgain) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    Frames(1);
    const struct {
        Uint8 hide;
        Uint8 show;
    } cases[] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.hide;
        host.HandleEvent(event);
        const std::uint64_t shown = host.PresentedFrames();
        const std::uint64_t made = host.PicturesMade();
        sprite.color.g += 0.25f;
        Frames(3);
        EXPECT_EQ(host.PresentedFrames(), shown) << static_cast<int>(c.hide);
        EXPECT_EQ(host.PicturesMade(), made) << static_cast<int>(c.hide);

        event.window.event = c.show;
        host.HandleEvent(event);
        Frames(1);
        EXPECT_EQ(host.PresentedFrames(), shown + 1) << static_cast<int>(c.show);
        EXPECT_EQ(DifferingFromAWholeFrame(), 0) << static_cast<int>(c.show);
    }
}

// Unpaced free play would step thousands of frames in the wait; sleeping, it steps a handful,
// and the frame after the sleep finds the wait over.
TEST_F(SdlFrames, FreePlaySleepsUntilTheNextTimedWait) {
    host.Init({.fixedDelta = std::nullopt,
               .pace = false,
               .dataDirectory = dataDirectory,
               .uiFont = content::UiFont()});
    platform::SpriteRenderer& sprite = AddScene();
    Blush& blush = sprite.Object().AddComponent<Blush>();
    const int frames = FramesUntilDone(blush);
    EXPECT_TRUE(blush.done);
    EXPECT_LT(frames, 10);
    EXPECT_GE(engine.SinceStart(), 0.05);
    EXPECT_EQ(host.PresentedFrames(), 2u) << "the first picture and the red one";
}

// A banner whose ad comes in while nothing else moves: the host sleeps only until the load ends,
// so the banner shows (a host that slept on would show it at the next touch).
TEST_F(SdlFrames, FreePlaySleepsOnlyUntilAnAdFinishesLoading) {
    host.Init({.fixedDelta = std::nullopt,
               .pace = false,
               .dataDirectory = dataDirectory,
               .uiFont = content::UiFont()});
    AddScene();
    platform::Ads::SetBackend(std::make_shared<platform::HeadlessAds>(
        platform::HeadlessAdsSettings{.fill = 1, .loadSeconds = 0.05f}));
    engine.CreateObject("AdsTarget").AddComponent<platform::AdsBridge>();
    platform::Ads::Start("AdsTarget", {});
    platform::Ads::CreatePlacement("Banner", platform::AdsPlacementSize::Banner320x53);
    platform::Ads::StartAutomaticReload("Banner");
    host.Frame();
    const std::optional<int> timeout = host.RestTimeout();
    ASSERT_TRUE(timeout) << "a sleep without end while an ad loads";
    EXPECT_LE(*timeout, 50);
    int frames = 0;
    while (!platform::Ads::HasAd("Banner") && frames < 100) {
        host.WaitForEvents();
        host.HandleEvents();
        host.Frame();
        ++frames;
    }
    EXPECT_TRUE(platform::Ads::HasAd("Banner"));
    EXPECT_LT(frames, 10);
    EXPECT_GE(engine.SinceStart(), 0.05);
}

// A change draws again only the rectangle round it, over the frame kept from before: the result
// is the frame drawn whole, pixel for pixel, whatever the change.
TEST_F(SdlFrames, AChangeDrawnInItsRectangleLeavesTheWholeFrameAsDrawnAfresh) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    sprite.Object().SetLocalPosition({-1, -2, 0});
    auto& other = engine.CreateObject("Other").AddComponent<platform::SpriteRenderer>();
    other.color = {0.9f, 0.8f, 0.2f, 1};
    other.Object().SetLocalPosition({1, 2, 0});
    platform::Text& text = AddLabel("Level 1");
    // Over the whole scene, as a panel's backdrop: its change redraws the whole frame.
    platform::Image& veilImage = AddVeil(text);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"colour",
         [&] {
             sprite.color = {0.2f, 0.9f, 0.4f, 0.6f};
         }},
        {"move",
         [&] {
             sprite.Object().SetLocalPosition({-1.5f, -1, 0});
         }},
        {"text", [&] { text.text = "Level 12"; }},
        {"gone", [&] { other.SetEnabled(false); }},
        {"back", [&] { other.SetEnabled(true); }},
        {"veil over the scene", [&] { veilImage.color.a = 0.4f; }},
        {"veil and scene",
         [&] {
             veilImage.color.a = 0.7f;
             other.Object().SetLocalPosition({0.5f, 1, 0});
         }},
        // What lies under the veil is kept with the scene while the veil fades.
        {"veil fading", [&] { veilImage.color.a = 0.55f; }},
        {"text under the veil", [&] { text.text = "Level 3"; }},
        {"veil lifted", [&] { veilImage.color.a = 0; }},
        {"veil back over the text", [&] { veilImage.color.a = 0.3f; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        host.Frame();
        const std::uint64_t before = host.PresentedFrames();
        c.make();
        host.Frame();
        ASSERT_EQ(host.PresentedFrames(), before + 1);
        EXPECT_EQ(DifferingFromAWholeFrame(), 0);
    }
}

// A glow pulsing through a few alphas under a label, a step after each still frame, draws only
// its own rectangle, and once each alpha has been drawn, shows it again by copying what it drew:
// no triangle reaches the renderer, and the frame is the one drawn afresh. What else changes over
// it is drawn again, and so is a change straight after another, as an animation's frames.
TEST_F(SdlFrames, APulseShowsAgainWhatItDrewBeforeWithoutDrawingIt) {
    Start();
    AddScene().size = {3, 3};
    auto& far = engine.CreateObject("Far").AddComponent<platform::SpriteRenderer>();
    far.Object().SetLocalPosition({0, -3.5f, 0});
    auto& glow = engine.CreateObject("Glow").AddComponent<platform::SpriteRenderer>();
    glow.size = {2, 2};
    glow.sortingOrder = 1;
    platform::Text& text = AddLabel("Tap");
    platform::Image& veilImage = AddVeil(text);
    platform::SceneObject& cover = engine.CreateObject("Cover");
    cover.AddComponent<platform::Canvas>().sortingOrder = 5;
    platform::SceneObject& backdrop = engine.CreateObject("Backdrop", &cover);
    backdrop.AddComponent<platform::UiRect>().fillScreen = true;
    backdrop.AddComponent<platform::Image>().color = {0.1f, 0.2f, 0.3f, 1};
    cover.SetActive(false);
    const float alphas[] = {0.1f, 0.4f, 0.7f, 0.4f};
    const auto pulse = [&](int step) {
        return [&glow, &alphas, step] { glow.color.a = alphas[step]; };
    };
    const struct {
        const char* step;
        std::function<void()> make;
        bool drawn;
        // Off where the next step checks what the copies before it left behind.
        bool compared = true;
        bool afterStill = true;
    } steps[] = {
        {"first 0.1", pulse(0), true},
        {"first 0.4", pulse(1), true},
        {"first 0.7", pulse(2), true},
        {"again 0.4", pulse(3), false},
        {"again 0.1", pulse(0), false},
        {"again 0.4", pulse(1), false},
        {"again 0.7", pulse(2), false, false},
        {"label over it", [&] { text.text = "Tap here"; }, true},
        {"again 0.4 under the new label", pulse(3), true},
        {"again 0.1 under the new label", pulse(0), true},
        {"again 0.4 under the new label", pulse(1), false, false},
        {"veil over the window", [&] { veilImage.color.a = 0.5f; }, true},
        {"first 0.1 under the veil", pulse(0), true},
        {"first 0.4 under the veil", pulse(1), true},
        {"again 0.1 under the veil", pulse(0), false},
        {"again 0.4 straight after a change", pulse(1), true, true, false},
        {"again 0.1 before a cover", pulse(0), false, false},
        {"an opaque cover, the glow 0.4 under it",
         [&] {
             cover.SetActive(true);
             glow.color.a = 0.4f;
         },
         true, false},
        {"the cover gone, the glow 0.1 as before it",
         [&] {
             cover.SetActive(false);
             glow.color.a = 0.1f;
         },
         true},
    };
    host.Frame();
    const std::uint64_t start = host.DrawnTriangles();
    EXPECT_EQ(DifferingFromAWholeFrame(), 0);
    const std::uint64_t whole = host.DrawnTriangles() - start;
    EXPECT_GT(whole, 0u);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const std::uint64_t shown = host.PresentedFrames();
        const std::uint64_t before = host.DrawnTriangles();
        if (s.afterStill) {
            host.Frame();
        }
        s.make();
        host.Frame();
        ASSERT_EQ(host.PresentedFrames(), shown + 1);
        const std::uint64_t drawn = host.DrawnTriangles() - before;
        if (s.drawn) {
            EXPECT_GT(drawn, 0u);
            EXPECT_LT(drawn, whole) << "not the far tile";
        } else {
            EXPECT_EQ(drawn, 0u);
        }
        if (s.compared) {
            EXPECT_EQ(DifferingFromAWholeFrame(), 0);
        }
    }
}

// Under an opaque backdrop over the whole screen nothing shows, so nothing changing there is drawn;
// once the backdrop goes, the frame is what it would be drawn afresh.
TEST_F(SdlFrames, NothingUnderAnOpaqueCoverIsDrawnAgain) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    platform::Text& text = AddLabel("Level 1");
    platform::SceneObject& cover = engine.CreateObject("Cover");
    cover.AddComponent<platform::Canvas>().sortingOrder = 5;
    platform::SceneObject& backdrop = engine.CreateObject("Backdrop", &cover);
    backdrop.AddComponent<platform::UiRect>().fillScreen = true;
    backdrop.AddComponent<platform::Image>().color = {0.1f, 0.2f, 0.3f, 1};
    platform::SceneObject& title = engine.CreateObject("Title", &cover);
    title.AddComponent<platform::UiRect>().size = {400, 100};
    title.AddComponent<platform::Text>().text = "Advert";
    Frames(2);
    const struct {
        const char* change;
        std::function<void()> make;
    } underneath[] = {
        {"sprite",
         [&] {
             sprite.color = {0.9f, 0.1f, 0.1f, 1};
         }},
        {"label", [&] { text.text = "Level 2"; }},
        {"label moved",
         [&] {
             text.Object().SetLocalScale({1.2f, 1.2f, 1});
         }},
    };
    for (const auto& c : underneath) {
        const std::uint64_t before = host.PresentedFrames();
        c.make();
        Frames(1);
        EXPECT_EQ(host.PresentedFrames(), before) << c.change;
    }
    cover.SetActive(false);
    Frames(1);
    EXPECT_EQ(DifferingFromAWholeFrame(), 0) << "the scene and label as they are now";
    cover.SetActive(true);
    sprite.color = {0.1f, 0.9f, 0.1f, 1};
    Frames(1);
    cover.SetActive(false);
    Frames(1);
    EXPECT_EQ(DifferingFromAWholeFrame(), 0) << "a change while covered, and the cover gone";
}

// A frame makes no picture while nothing the last one was made from changed; a change to any
// drawn value, tree or held control makes one, and shows.
TEST_F(SdlFrames, APictureIsMadeOnlyWhenSomethingItWasMadeFromChanged) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    auto& line = engine.CreateObject("Line").AddComponent<platform::LineRenderer>();
    line.SetPositionCount(2);
    const platform::Vec3 ends[] = {{-2, 3, 0}, {2, 3, 0}};
    line.SetPositions(ends);
    platform::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& panel = engine.CreateObject("Panel", &canvas);
    auto& panelRect = panel.AddComponent<platform::UiRect>();
    panelRect.size = {900, 1500};
    auto& group = panel.AddComponent<platform::CanvasGroup>();
    const auto element = [&](const char* name, platform::Vec2 at) -> platform::SceneObject& {
        platform::SceneObject& object = engine.CreateObject(name, &panel);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchoredPosition = at;
        rect.size = {400, 120};
        return object;
    };
    auto& image = element("Image", {-200, 600}).AddComponent<platform::Image>();
    image.color = {0.3f, 0.3f, 0.8f, 1};
    auto& label = element("Label", {200, 600}).AddComponent<platform::Text>();
    label.text = "Level 1";
    auto& button = element("Button", {-200, 300}).AddComponent<platform::Button>();
    auto& toggle = element("Toggle", {200, 300}).AddComponent<platform::Toggle>();
    auto& slider = element("Slider", {-200, 0}).AddComponent<platform::Slider>();
    auto& field = element("Field", {200, 0}).AddComponent<platform::InputField>();
    field.SetTextWithoutNotify("ab");
    Frames(2);
    std::uint64_t made = host.PicturesMade();
    Frames(5);
    EXPECT_EQ(host.PicturesMade(), made) << "nothing changed";

    const platform::Vec2 onButton = platform::UI::ScreenRectOf(button.Object())->Centre();
    const struct {
        const char* change;
        std::function<void()> make;
        bool shows = true;
    } changes[] = {
        {"sprite colour", [&] { sprite.color.g = 0.5f; }},
        {"sprite size",
         [&] {
             sprite.size = {1.5f, 1};
         }},
        {"sprite moved",
         [&] {
             sprite.Object().SetLocalPosition({1, 0, 0});
         }},
        {"sprite set as it is",
         [&] {
             sprite.size = {1.5f, 1};
         },
         false},
        {"line point",
         [&] {
             const platform::Vec3 end[] = {{-2, 2, 0}};
             line.SetPositions(end);
         }},
        {"line width", [&] { line.endWidth = 0.3f; }},
        {"line colour",
         [&] {
             line.startColor = {1, 0, 0, 1};
         }},
        {"camera background",
         [&] {
             platform::Camera::Main()->backgroundColor = {0.2f, 0, 0, 1};
         }},
        {"camera size", [&] { platform::Camera::Main()->orthographicSize = 6; }},
        {"group alpha", [&] { group.alpha = 0.8f; }},
        {"panel moved",
         [&] {
             panelRect.anchoredPosition = {10, 0};
         }},
        {"panel scaled",
         [&] {
             panel.SetLocalScale({0.9f, 0.9f, 1});
         }},
        {"image colour", [&] { image.color.a = 0.5f; }},
        {"text", [&] { label.text = "Level 2"; }},
        {"text size", [&] { label.fontSize = 48; }},
        {"toggle", [&] { toggle.SetIsOnWithoutNotify(false); }},
        {"slider", [&] { slider.SetValueWithoutNotify(0.5f); }},
        {"field text", [&] { field.SetTextWithoutNotify("abc"); }},
        {"field focused", [&] { field.ActivateInputField(); }},
        {"image switched off", [&] { image.Object().SetActive(false); }},
        {"label disabled", [&] { label.SetEnabled(false); }},
        {"new sprite",
         [&] {
             auto& added = engine.CreateObject("Added").AddComponent<platform::SpriteRenderer>();
             added.Object().SetLocalPosition({-2, -2, 0});
         }},
        {"sprite destroyed", [&] { engine.Destroy(sprite.Object()); }},
        {"button held", [&] { platform::Input::InjectPointerDown(onButton); }},
        {"button let go", [&] { platform::Input::InjectPointerUp(onButton); }},
        {"button off", [&] { button.interactable = false; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        made = host.PicturesMade();
        const std::uint64_t shown = host.PresentedFrames();
        c.make();
        host.Frame();
        EXPECT_EQ(host.PicturesMade(), made + (c.shows ? 1 : 0));
        EXPECT_EQ(host.PresentedFrames(), shown + (c.shows ? 1 : 0));
        Frames(2);
        EXPECT_EQ(host.PicturesMade(), made + (c.shows ? 1 : 0)) << "made again at rest";
    }
}

// A browser's host cannot sleep: asked before each frame it could run, it leaves frames out
// while nothing moves, until a window event waits or the timed wait comes due.
TEST_F(SdlFrames, AHostThatCannotSleepLeavesOutFramesUntilTheNextTimedWait) {
    host.Init({.fixedDelta = std::nullopt,
               .pace = false,
               .dataDirectory = dataDirectory,
               .uiFont = content::UiFont()});
    platform::SpriteRenderer& sprite = AddScene();
    Blush& blush = sprite.Object().AddComponent<Blush>();
    blush.after = 0.2f;
    for (int i = 0; i < 2; ++i) {
        host.HandleEvents();
        host.Frame();
    }
    ASSERT_TRUE(host.Resting()) << "nothing moves until the wait is over";
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_FALSE(host.Resting()) << "a window event waits";
    host.HandleEvents();
    host.Frame();
    EXPECT_EQ(host.PresentedFrames(), 2u) << "drawn again for the window";

    int frames = 0;
    int rests = 0;
    while (!blush.done && frames < 100) {
        if (host.Resting()) {
            ++rests;
            SDL_Delay(1);
            continue;
        }
        host.HandleEvents();
        host.Frame();
        ++frames;
    }
    EXPECT_TRUE(blush.done);
    EXPECT_LT(frames, 5);
    EXPECT_GT(rests, 10);
    EXPECT_GE(engine.SinceStart(), 0.2);
    EXPECT_EQ(host.PresentedFrames(), 3u) << "and once more in red";
}

// Notes the frame delta of the first frame that sees a press, and of the frame its wait ends in.
class DeltaWitness : public platform::Component {
  public:
    float wait = 0.3f;
    std::optional<float> pressFrame;
    std::optional<float> waitFrame;

  protected:
    void OnStart() override { StartTask(Run()); }
    void OnUpdate() override {
        if (!pressFrame && platform::Input::GetPointerDown()) {
            pressFrame = platform::Time::DeltaTime();
        }
    }

  private:
    platform::Task Run() {
        co_await platform::WaitSeconds(wait);
        waitFrame = platform::Time::DeltaTime();
    }
};

// A rest's time passes on the game's clock, but what ends the rest (a wait due, a press) starts
// from a frame's delta, as after a frame that ran: a morph a tap starts after a rest plays its
// frames instead of jumping to its end.
TEST_F(SdlFrames, WhatEndsARestStartsFromAFramesDelta) {
    host.Init({.fixedDelta = std::nullopt,
               .pace = false,
               .dataDirectory = dataDirectory,
               .uiFont = content::UiFont()});
    AddScene();
    DeltaWitness& witness = engine.CreateObject("Witness").AddComponent<DeltaWitness>();
    const auto leavingFramesOut = [this](const std::function<bool()>& done) {
        for (int frames = 0; !done() && frames < 100;) {
            if (host.Resting()) {
                SDL_Delay(1);
                continue;
            }
            host.HandleEvents();
            host.Frame();
            ++frames;
        }
    };
    const auto sleeping = [this](const std::function<bool()>& done) {
        for (int frames = 0; !done() && frames < 100; ++frames) {
            host.WaitForEvents();
            host.HandleEvents();
            host.Frame();
        }
    };
    leavingFramesOut([&] { return witness.waitFrame.has_value(); });
    ASSERT_TRUE(witness.waitFrame);
    EXPECT_GE(engine.SinceStart(), witness.wait);
    EXPECT_LE(*witness.waitFrame, platform::sdl::FramePacer::kLongestFrame) << "not the rest";

    const struct {
        const char* name;
        std::function<void(const std::function<bool()>&)> run;
    } hosts[] = {{"a host that leaves frames out", leavingFramesOut},
                 {"a host that sleeps", sleeping}};
    for (const auto& c : hosts) {
        SCOPED_TRACE(c.name);
        witness.pressFrame.reset();
        ASSERT_TRUE(host.Resting()) << "nothing moves";
        SDL_Delay(300);
        const double before = engine.SinceStart();
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = press.button.y = 10;
        ASSERT_EQ(SDL_PushEvent(&press), 1);
        c.run([&] { return witness.pressFrame.has_value(); });
        ASSERT_TRUE(witness.pressFrame);
        EXPECT_LE(*witness.pressFrame, platform::sdl::FramePacer::kLongestFrame);
        EXPECT_GE(engine.SinceStart() - before, 0.3) << "the rest's time passed all the same";
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&release), 1);
        leavingFramesOut([this] { return host.Resting(); });
    }
}

// A recorded run steps every frame, as a headless one does.
TEST_F(SdlFrames, AFixedFrameTimeRunNeverSleeps) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    Blush& blush = sprite.Object().AddComponent<Blush>();
    blush.after = 3;
    for (int i = 0; i < 5; ++i) {
        host.WaitForEvents();
        host.Frame();
    }
    EXPECT_EQ(engine.FrameCount(), 5u);
    EXPECT_NEAR(engine.SinceStart(), 5.0 / 60, 1e-6);
}

// A scripted run, once its script is over, rests like free play and takes real time.
TEST_F(SdlFrames, AFixedFrameTimeRunHandedToThePlayerRestsBetweenChanges) {
    Start();
    platform::SpriteRenderer& sprite = AddScene();
    Blush& blush = sprite.Object().AddComponent<Blush>();
    blush.after = 0.2f;
    Frames(2);
    EXPECT_FALSE(host.Resting());

    // The wait's last 0.167 s pass in real time; the bound leaves room for a loaded machine's
    // slow frames.
    const Uint64 start = SDL_GetTicks64();
    host.PlayFreely();
    for (int i = 0; i < 2; ++i) {
        host.HandleEvents();
        host.Frame();
    }
    EXPECT_TRUE(host.Resting()) << "nothing moves until the wait is over";
    const std::uint64_t shown = host.PresentedFrames();
    const int frames = FramesUntilDone(blush);
    EXPECT_TRUE(blush.done);
    EXPECT_LT(frames, 5) << "it slept through the wait";
    EXPECT_GE(SDL_GetTicks64() - start, 100u);
    EXPECT_EQ(host.PresentedFrames(), shown + 1) << "once more, in red";
}

}  // namespace
