/*
 * Checks which receiver gets a back action and when a key press counts as one. Receivers write
 * their names into a shared journal, so its contents show who was served and in what order. Some
 * tests press keys and step the engine, which brings in the cooldown, while others call Rise
 * directly and need no frames between calls. The manager serves the receiver registered last that
 * is still alive and not covered by another screen.
 */
#include "shell/back_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace back_manager_test {

using BranticInc::BackManager;
using BranticInc::IBackCallback;
using platform::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;

// A receiver that writes its name into the journal on every back action.
class Receiver : public platform::Component, public IBackCallback {
  public:
    Receiver(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void OnBackAction() override { journal_.push_back(name_); }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

class BackManagerTest : public ::testing::Test {
  protected:
    // Before the engine: receivers write into it until the engine is gone.
    std::vector<std::string> journal;
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    // Members are set up in the order they are declared, so this must stay below the engine it is
    // made from.
    BackManager& manager = engine.CreateObject("back_manager").AddComponent<BackManager>();

    Receiver& AddReceiver(const std::string& name) {
        return engine.CreateObject(name).AddComponent<Receiver>(journal, name);
    }

    // Steps whole frames for the seconds, pressing the key before the first of them.
    void PressThenWait(Key key, float seconds) {
        platform::Input::InjectKeyDown(key);
        // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames and 0.25 s gives 15.
        // Without it, a quotient just under 6 would be cut to 5.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            engine.Step(kFrame);
        }
    }
};

TEST_F(BackManagerTest, KeyPressesInsideTheCooldownAreDropped) {
    struct Case {
        Key key;
        float secondsBetweenPresses;
        std::size_t backActions;
    };
    // A second press 6 frames after the first falls inside the cooldown, and one 15 frames after
    // it does not. Escape causes no back action at any distance.
    const Case cases[] = {
        {Key::Backspace, 0.1f, 1},
        {Key::Backspace, 0.25f, 2},
        {Key::Escape, 0.25f, 0},
    };
    for (const Case& c : cases) {
        journal.clear();
        // A new manager starts without a cooldown left over from the case before. The fixture's
        // own manager hears the keys too, but it has no receiver here and writes nothing.
        BackManager& fresh = engine.CreateObject("back_manager").AddComponent<BackManager>();
        fresh.Register(AddReceiver("panel"));
        PressThenWait(c.key, c.secondsBetweenPresses);
        PressThenWait(c.key, 1);
        EXPECT_EQ(journal.size(), c.backActions) << c.secondsBetweenPresses;
        // A manager left alive would go on serving its panel and add names to the next case's
        // journal.
        engine.DestroyNow(fresh.Object());
    }
}

TEST_F(BackManagerTest, WithoutReceiversABackActionOnlyRestartsTheCooldown) {
    PressThenWait(Key::Backspace, 0.1f);
    manager.Register(AddReceiver("late"));
    PressThenWait(Key::Backspace, 0.15f);
    EXPECT_THAT(journal, IsEmpty()) << "the first press started the cooldown";
    // This press comes 15 frames after the first one and 9 after the dropped one, and it is
    // served.
    PressThenWait(Key::Backspace, kFrame);
    EXPECT_THAT(journal, ElementsAre("late"));
}

TEST_F(BackManagerTest, TheLastRegisteredLiveReceiverIsServed) {
    Receiver& a = AddReceiver("A");
    Receiver& b = AddReceiver("B");
    Receiver& c = AddReceiver("C");
    manager.Register(a);
    manager.Register(b);
    // Registering A again does not move it past B, so the first Rise reaches B.
    manager.Register(a);
    manager.Rise();
    manager.Unregister(b);
    manager.Rise();

    manager.Register(b);
    manager.Register(c);
    // C was registered last but is destroyed without being unregistered, so the next Rise must
    // skip it and reach B.
    engine.DestroyNow(c.Object());
    manager.Rise();
    manager.Unregister(b);
    // Unregistering a receiver that is no longer registered does nothing.
    manager.Unregister(b);
    manager.Rise();
    // A was registered twice, yet one call removes it, so the last Rise adds no name.
    manager.Unregister(a);
    manager.Rise();

    EXPECT_THAT(journal, ElementsAre("B", "A", "B", "A"));
}

TEST_F(BackManagerTest, AReceiverUnderAnotherScreenIsNotServed) {
    struct Case {
        const char* name;
        bool coverAbove;
        bool coverTakesHits;
        // The screen over the panel has a receiver, registered before the panel's.
        bool coverListens;
        std::vector<std::string> served;
    };
    const Case cases[] = {
        {"nothing covers the panel", false, true, false, {"panel"}},
        {"a screen without a receiver lies over it", true, true, false, {}},
        {"the screen over it is still hidden", true, false, false, {"panel"}},
        {"the screen over it listened first", true, true, true, {"cover"}},
        {"the screen listening first is still hidden", true, false, true, {"panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        platform::SceneObject& ad = engine.CreateObject("ad");
        ad.AddComponent<platform::Canvas>().sortingOrder = 20;
        ad.SetActive(c.coverAbove);
        ad.AddComponent<platform::CanvasGroup>().blocksRaycasts = c.coverTakesHits;
        platform::SceneObject& cover = engine.CreateObject("cover", &ad);
        cover.AddComponent<platform::UiRect>().fillScreen = true;
        cover.AddComponent<platform::Image>();
        if (c.coverListens) {
            manager.Register(cover.AddComponent<Receiver>(journal, "cover"));
        }
        platform::SceneObject& panel = engine.CreateObject("panel");
        panel.AddComponent<platform::Canvas>().sortingOrder = 10;
        panel.AddComponent<platform::Image>();
        // The panel registers last, so by order alone it would be served in all five cases. Only
        // an active cover that takes hits, on the canvas with sorting order 20 over the panel's
        // 10, can keep it from being reached.
        manager.Register(panel.AddComponent<Receiver>(journal, "panel"));
        manager.Rise();
        EXPECT_EQ(journal, c.served);
        // The manager is shared by all cases, so these receivers must be gone before the next one.
        // Destroying the ad takes the cover, its child, with it.
        engine.DestroyNow(panel);
        engine.DestroyNow(ad);
    }
}

TEST_F(BackManagerTest, ReceiversMustBeComponents) {
    // It implements the callback but is no component, so the call compiles and the refusal comes
    // at run time.
    struct Plain : IBackCallback {
        void OnBackAction() override {}
    } plain;
    EXPECT_THROW(manager.Register(plain), platform::ArgumentError);
}

}  // namespace back_manager_test
