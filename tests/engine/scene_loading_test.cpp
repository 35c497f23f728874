/*
 * Exercises how the engine swaps scenes and finds named resources. The fixture registers two
 * scenes that each build one object with a recorder, opens the first and empties the journal, so a
 * test sees only what happens after setup. A scene test then requests a load, steps the engine by
 * a frame and compares the journal, the references it held and the lookups by name. The resource
 * tests build an engine of their own and check returned pointers and log lines instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio.h"
#include "recorder.h"

using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;
using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60;

class SceneLoading : public EngineTest {
  protected:
    void SetUp() override {
        for (const char* name : {"First", "Second"}) {
            // The builder runs later, when its scene is opened, so the name is captured by value;
            // it points at a string literal and stays valid after the loop.
            engine.RegisterScene(name, [this, name](platform::Engine& e) {
                AddRecorder(e.CreateObject(std::string(name) + "Object"), name);
            });
        }
        engine.OpenScene("First");
        // Drops the creation and enabling entries of FirstObject. Its OnStart is still to come,
        // with the first Step.
        TakeJournal();
    }
};

TEST_F(SceneLoading, ReplacesTheSceneAtTheEndOfTheFrame) {
    Ref<SceneObject> old = engine.FindObject("FirstObject");
    engine.LoadScene("Second");
    // LoadScene only records the request: until Step runs, the old scene is still the active one.
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    engine.Step(kFrame);

    EXPECT_EQ(engine.ActiveSceneName(), "Second");
    // A Ref turns false once its object is destroyed, so it can be tested where a plain reference
    // would dangle.
    EXPECT_FALSE(old);
    EXPECT_NE(engine.FindObject("SecondObject"), nullptr);
    // The outgoing scene still gets its start and update in this frame, before it is torn down.
    // The new one is created and enabled in the same step but starts only in the next.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("First.OnStart", "First.OnUpdate", "First.OnDisable", "First.OnDestroy",
                            "Second.OnCreate", "Second.OnEnable"));
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Second.OnStart", "Second.OnUpdate"));
}

TEST_F(SceneLoading, KeepsObjectsMarkedToSurviveWithTheirChildren) {
    SceneObject& kept = engine.CreateObject("Kept");
    SceneObject& child = engine.CreateObject("Child", &kept);
    AddRecorder(child, "child");
    // Only the parent is marked; the child has to survive through it.
    engine.KeepAcrossLoads(kept);
    Ref<SceneObject> childRef = child;

    engine.LoadScene("Second");
    engine.Step(kFrame);
    engine.LoadScene("First");
    engine.Step(kFrame);

    EXPECT_TRUE(childRef);
    EXPECT_EQ(engine.FindObject("Child"), &child);
    // The journal has not been taken since setup, so it covers both loads.
    for (const std::string& entry : TakeJournal()) {
        EXPECT_NE(entry, "child.OnDestroy");
        EXPECT_NE(entry, "child.OnDisable");
    }
}

TEST_F(SceneLoading, AnUnknownSceneIsLoggedAndTheCurrentOneStays) {
    engine.LoadScene("Missing");
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    EXPECT_NE(engine.FindObject("FirstObject"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Scene 'Missing' is not in the build"));
}

TEST_F(SceneLoading, ReloadingTheActiveSceneBuildsFreshObjects) {
    Ref<SceneObject> old = engine.FindObject("FirstObject");
    // Naming the scene that is already active must not be treated as nothing to do.
    engine.LoadScene(engine.ActiveSceneName());
    engine.Step(kFrame);
    EXPECT_FALSE(old);
    EXPECT_NE(engine.FindObject("FirstObject"), nullptr);
}

TEST_F(SceneLoading, FindFirstSearchesTheActiveSceneFirstAndSkipsInactiveObjects) {
    SceneObject& kept = engine.CreateObject("Kept");
    AddRecorder(kept, "kept");
    engine.KeepAcrossLoads(kept);
    SceneObject& first = *engine.FindObject("FirstObject");
    // Both objects carry a Recorder, and the one in the active scene wins over the kept one.
    EXPECT_EQ(engine.FindFirst<Recorder>(), first.GetComponent<Recorder>());

    first.SetActive(false);
    EXPECT_EQ(engine.FindFirst<Recorder>(), kept.GetComponent<Recorder>());
    EXPECT_EQ(engine.FindObject("FirstObject"), nullptr);
}

// Creates a new object of its kind whenever one is destroyed, up to a hundred times. It counts
// in the journal, which outlives the engine's own teardown.
class Reborn : public platform::Component {
  public:
    // The journal is held by reference and handed on to each replacement, so it must outlive them
    // all.
    explicit Reborn(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    void OnDestroy() override {
        journal_.push_back("died");
        // The count includes the entry just added: the first death counts 1 and makes a
        // replacement, the hundredth counts 100 and makes none. That ends the chain even if
        // replacements are destroyed at once.
        if (std::count(journal_.begin(), journal_.end(), "died") < 100) {
            GetEngine().CreateObject("Reborn").AddComponent<Reborn>(journal_);
        }
    }

  private:
    std::vector<std::string>& journal_;
};

TEST_F(SceneLoading, ObjectsCreatedWhileTheOldSceneIsTornDownBelongToTheNewOne) {
    Ref<SceneObject> first = engine.CreateObject("Reborn");
    first->AddComponent<Reborn>(journal);

    engine.LoadScene("Second");
    engine.Step(kFrame);

    // A single "died" shows that the replacement was not swept away by the teardown that created
    // it.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("First.OnStart", "First.OnUpdate", "First.OnDisable", "First.OnDestroy",
                            "died", "Second.OnCreate", "Second.OnEnable"));
    EXPECT_FALSE(first);
    EXPECT_EQ(engine.ActiveSceneName(), "Second");
    Ref<SceneObject> second = engine.FindObject("Reborn");
    EXPECT_TRUE(second);
    EXPECT_NE(engine.FindObject("SecondObject"), nullptr);

    engine.LoadScene("First");
    engine.Step(kFrame);
    // The earlier TakeJournal emptied the journal, so this one death is that of the second object,
    // which in turn left a third.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "died"), 1);
    EXPECT_FALSE(second);
    EXPECT_NE(engine.FindObject("Reborn"), nullptr);
}

// Data assets and templates are looked up by name in the built-in resources.
class Levels : public platform::Asset {
  public:
    int count = 3;
};

TEST(Resources, AssetsLoadOnceByNameAndType) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    int loads = 0;
    engine.RegisterAsset("Levels", [&loads] {
        ++loads;
        return std::make_shared<Levels>();
    });

    auto first = engine.LoadAsset<Levels>("Levels");
    auto again = engine.LoadAsset<Levels>("Levels");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.LoadAsset<Levels>("Other"), nullptr);
    // Asking by a base type finds the same object; the type need not match exactly.
    EXPECT_EQ(engine.LoadAsset<platform::Asset>("Levels"), first);

    engine.RegisterTemplate(platform::Template("Panel", [](SceneObject&) {}));
    EXPECT_EQ(engine.LoadTemplate("Panel").Name(), "Panel");
    // Names are case-sensitive, and a template that was not found tests false.
    EXPECT_FALSE(engine.LoadTemplate("panel"));
}

// A misspelt name would otherwise leave a sound unplayed or a sprite blank without a word.
TEST(Resources, UnknownNamesAndWrongTypesAreWarnedAbout) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    engine.RegisterAsset("Levels", [] { return std::make_shared<Levels>(); });
    engine.RegisterTemplate(platform::Template("Panel", [](SceneObject&) {}));
    engine.LoadAsset<Levels>("Levels");
    engine.LoadTemplate("Panel");
    // Checked before the failing lookups below, whose warnings go to the same log.
    EXPECT_TRUE(engine.Log().Entries().empty()) << "known names load quietly";

    EXPECT_EQ(engine.LoadAsset<Levels>("Levles"), nullptr);
    EXPECT_EQ(engine.LoadAsset<platform::AudioClip>("Levels"), nullptr);
    EXPECT_FALSE(engine.LoadTemplate("Panle"));
    // The type names are matched in pieces because Levels sits in an unnamed namespace, whose
    // spelling in a type name varies between compilers.
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                testing::ElementsAre("There is no asset named 'Levles'",
                                     testing::AllOf(testing::HasSubstr("The asset 'Levels' is a "),
                                                    testing::HasSubstr("Levels, not a "),
                                                    testing::HasSubstr("platform::AudioClip")),
                                     "There is no template named 'Panle'"));
}

}  // namespace
