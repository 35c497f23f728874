/*
 * Follows a singleton through its life in an engine. The first Instance() call finds a component
 * already in the scene or creates one on a named object that outlives scene loads. Once it has
 * been destroyed or the engine has quit, each call logs a warning and returns an empty reference
 * instead of making a new one.
 */
#include "shell/singleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace singleton_test {

class Ads : public Singleton<Ads> {
  public:
    // What the creation hook saw of its object's name.
    std::string nameAtCreation;

  protected:
    void OnCreate() override { nameAtCreation = Object().Name(); }
};

class SingletonTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};

    int Warnings() {
        // Counts lines equal to the whole message, type name included, so other warnings do not
        // disturb the totals.
        const auto warnings = engine.Log().Lines(platform::LogLevel::Warning);
        return static_cast<int>(
            std::count(warnings.begin(), warnings.end(),
                       "[Singleton] Instance 'singleton_test::Ads' already destroyed. Returning "
                       "null."));
    }
};

TEST_F(SingletonTest, CreatesOneKeptObjectNamedAfterTheType) {
    platform::Ref<Ads> first = Ads::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Object().Name(), "singleton_test::Ads (Singleton)");
    EXPECT_EQ(first->nameAtCreation, "singleton_test::Ads (Singleton)")
        << "named before its creation hook, which may hand the name on";
    EXPECT_EQ(Ads::Instance(), first);

    engine.RegisterScene("Other", [](platform::Engine&) {});
    engine.LoadScene("Other");
    engine.Step(0.1f);
    EXPECT_TRUE(first) << "survives scene loads";
}

TEST_F(SingletonTest, FindsOneThatIsAlreadyInTheScene) {
    Ads& placed = engine.CreateObject("Placed").AddComponent<Ads>();
    EXPECT_EQ(Ads::Instance().Get(), &placed);
    // No object with the generated name exists, so the placed component was used and nothing was
    // created beside it.
    EXPECT_EQ(engine.FindObject("singleton_test::Ads (Singleton)"), nullptr);
}

TEST_F(SingletonTest, AfterQuitOrDestructionItWarnsAndGivesNone) {
    platform::Ref<Ads> ads = Ads::Instance();
    engine.Destroy(ads->Object());
    // The step lets the destruction take effect before the singleton is asked for again.
    engine.Step(0.1f);

    EXPECT_FALSE(Ads::Instance());
    // Asked twice on purpose: the warning is repeated for each request, and the second one does
    // not create a new instance either.
    EXPECT_FALSE(Ads::Instance());
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(SingletonTest, QuittingShutsItDown) {
    // The instance must exist before quitting, so that the refusal below concerns one that was
    // shut down.
    ASSERT_TRUE(Ads::Instance());
    engine.Quit();
    engine.Step(0.1f);
    EXPECT_FALSE(Ads::Instance());
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace singleton_test
