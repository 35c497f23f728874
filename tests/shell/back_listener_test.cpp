/*
 * Checks that panels join and leave the back order as they become active and inactive, and that
 * the back button shares a cooldown with the key. A panel writes to the journal from two actions,
 * so a served back action leaves two entries and an unserved one none.
 */
#include "shell/back_listener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minimal_services.h"
#include "platform/input.h"
#include "shell/back_button.h"

namespace back_listener_test {

using BranticInc::BackButton;
using BranticInc::BackListener;
using platform::Key;
using ::testing::ElementsAre;

class BackListenerTest : public MinimalServices {
  protected:
    std::vector<std::string> journal;
    BackButton& button = engine.CreateObject("BackButton").AddComponent<BackButton>();

    platform::SceneObject& Panel(const std::string& name) {
        platform::SceneObject& panel = engine.CreateObject(name);
        // Made inactive before the listener is added, so the panel takes no place in the back
        // order until a test activates it.
        panel.SetActive(false);
        auto& listener = panel.AddComponent<BackListener>();
        listener.onBackAction.Add([this, name] { journal.push_back(name + " closes"); });
        listener.onBackAction.Add([this, name] { journal.push_back(name + " clicks"); });
        return panel;
    }

    void Back(std::vector<std::string>& served) {
        journal.clear();
        button.Rise();
        served.push_back(journal.empty() ? "none" : journal.front());
    }
};

TEST_F(BackListenerTest, TheElementActivatedLastIsServedWithItsActionsInOrder) {
    platform::SceneObject& a = Panel("A");
    platform::SceneObject& b = Panel("B");
    std::vector<std::string> served;

    a.SetActive(true);
    b.SetActive(true);
    button.Rise();
    EXPECT_THAT(journal, ElementsAre("B closes", "B clicks"));

    b.SetActive(false);
    Back(served);
    b.SetActive(true);
    // Going off and on again puts A above B; the second SetActive(true) changes nothing, as A is
    // already active.
    a.SetActive(false);
    a.SetActive(true);
    a.SetActive(true);
    Back(served);
    a.SetActive(false);
    Back(served);
    b.SetActive(false);
    Back(served);
    EXPECT_THAT(served, ElementsAre("A closes", "A closes", "B closes", "none"));
}

TEST_F(BackListenerTest, TheBackButtonIgnoresTheCooldownButRestartsIt) {
    Panel("A").SetActive(true);
    const auto press = [this](int frames) {
        platform::Input::InjectKeyDown(Key::Backspace);
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrameTime);
        }
    };
    // Six frames are 0.1 s, inside the cooldown, yet the button is served: two entries from the
    // key and two from the button make 4.
    press(6);
    button.Rise();
    EXPECT_EQ(journal.size(), 4u);

    // 0.25 s after the key press, whose cooldown would let this one through; 0.15 s after the
    // button.
    for (int i = 0; i < 9; ++i) {
        engine.Step(kFrameTime);
    }
    press(4);
    EXPECT_EQ(journal.size(), 4u);
    // This press comes 13 frames, about 0.22 s, after the button. It is served, so the dropped
    // press four frames earlier did not restart the cooldown.
    press(1);
    EXPECT_EQ(journal.size(), 6u);
}

}  // namespace back_listener_test
