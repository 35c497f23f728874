// By-name calls on scene objects: what SDK notifications and animation events travel through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace messages_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<name>:<message>(<argument>)" for the messages it was told to take.
class Listener : public platform::Component {
  public:
    // The listeners of a test share one journal, which makes the order of calls between components
    // visible.
    Listener(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void Take(const std::string& message) {
        // The handler keeps its own copy of the name, because it runs long after the reference
        // passed to Take may have ended.
        ReceiveMessage(message, [this, message](const std::string& argument) {
            journal_.push_back(name_ + ":" + message + "(" + argument + ")");
        });
    }
    // Lets a test supply the handler itself, such as one that destroys objects or one that is
    // empty.
    void TakeWith(const std::string& message, MessageHandler handler) {
        ReceiveMessage(message, std::move(handler));
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

class Messages : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::vector<std::string> journal;
    // Refers to an object the engine owns; the engine has to be declared first so that it exists
    // here.
    platform::SceneObject& target = engine.CreateObject("Target");
};

TEST_F(Messages, ReachEveryComponentThatTakesTheNameInComponentOrder) {
    auto& first = target.AddComponent<Listener>(journal, "first");
    auto& other = target.AddComponent<Listener>(journal, "other");
    auto& second = target.AddComponent<Listener>(journal, "second");
    first.Take("OnHaveAd");
    other.Take("OnNoAd");
    second.Take("OnHaveAd");

    // The order follows the AddComponent calls. The component in between takes another name and is
    // passed over without stopping the delivery.
    EXPECT_TRUE(target.SendMessage("OnHaveAd", "BannerPlacement"));
    EXPECT_THAT(journal,
                ElementsAre("first:OnHaveAd(BannerPlacement)", "second:OnHaveAd(BannerPlacement)"));
}

TEST_F(Messages, NamesAreExactAndNobodyTakingOneIsFalse) {
    target.AddComponent<Listener>(journal, "only").Take("OnHaveAd");
    // Neither a different letter case nor a trailing space is forgiven.
    EXPECT_FALSE(target.SendMessage("onHaveAd", "x"));
    EXPECT_FALSE(target.SendMessage("OnHaveAd ", "x"));
    EXPECT_FALSE(engine.CreateObject("Empty").SendMessage("OnHaveAd"));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Messages, AnInactiveObjectTakesNone) {
    target.AddComponent<Listener>(journal, "only").Take("OnEndAnimation");
    target.SetActive(false);
    EXPECT_FALSE(target.SendMessage("OnEndAnimation"));
    // The handler outlives the inactive time and needs no second Take. The message sent meanwhile
    // is lost, not kept for later: the journal ends with one entry, whose argument is empty by
    // default.
    target.SetActive(true);
    EXPECT_TRUE(target.SendMessage("OnEndAnimation"));
    EXPECT_THAT(journal, ElementsAre("only:OnEndAnimation()"));
}

TEST_F(Messages, ALaterHandlerUnderTheSameNameReplacesTheFirst) {
    auto& listener = target.AddComponent<Listener>(journal, "l");
    listener.Take("OnNoAd");
    // A component holds one handler for a name, so only this one runs.
    listener.TakeWith("OnNoAd", [this](const std::string&) { journal.push_back("replaced"); });
    target.SendMessage("OnNoAd", "p");
    EXPECT_THAT(journal, ElementsAre("replaced"));
}

TEST_F(Messages, AComponentDestroyedByAnEarlierHandlerTakesNothing) {
    auto& first = target.AddComponent<Listener>(journal, "first");
    auto& second = target.AddComponent<Listener>(journal, "second");
    second.Take("OnEndAnimation");
    first.TakeWith("OnEndAnimation", [this, &second](const std::string&) {
        journal.push_back("first destroys second");
        // Destroys the object while its message is still being delivered. The second component is
        // marked destroyed at once, yet its reference can still be asked, and the delivery has to
        // check that mark before each handler.
        engine.DestroyNow(target);
        EXPECT_TRUE(second.IsDestroyed());
    });
    // True because the first component took the message, even though the object was destroyed on
    // the way.
    EXPECT_TRUE(target.SendMessage("OnEndAnimation"));
    EXPECT_THAT(journal, ElementsAre("first destroys second"));
}

TEST_F(Messages, AnEmptyHandlerIsRefused) {
    auto& listener = target.AddComponent<Listener>(journal, "l");
    // The refusal comes when the handler is registered, not when a message first arrives.
    EXPECT_THROW(listener.TakeWith("OnNoAd", {}), platform::ArgumentError);
}

}  // namespace messages_test
