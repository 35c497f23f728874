/*
 * Pins down the order in which the engine calls component hooks when objects are created,
 * activated, updated and destroyed, when a hook or builder throws, and when the engine quits.
 * Recorders append every hook to one shared journal; a test drives the engine, then takes the
 * journal, which also empties it, and compares the complete sequence. Adding a component already
 * records hooks, so tests that care only about later ones empty the journal first. Scripted
 * recorders call back into the engine from inside a hook, which tests how it copes when its trees
 * change while it walks them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"

using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;
using platform::Template;
using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60;

using HookOrder = EngineTest;

TEST_F(HookOrder, AddingAtRunTimeCreatesAtOnceAndStartsBeforeTheFirstUpdate) {
    SceneObject& object = engine.CreateObject("A");
    AddRecorder(object, "a");
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnCreate", "a.OnEnable"));

    // OnStart waits for the first Step after creation. The second Step shows that it is not
    // repeated.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnStart", "a.OnUpdate", "a.OnUpdate"));
}

// Field values set by a template must be visible to every creation hook of the tree.
class Probe : public platform::Component {
  public:
    int value = 0;
    Ref<Probe> partner;
    // Stays -1 both when the hook has not run and when it ran without a partner, so the created
    // flag is needed to tell the two apart.
    int partnerValueAtCreation = -1;
    std::size_t childrenAtCreation = 0;
    bool created = false;

  protected:
    // Takes a snapshot of what is visible at this moment. Later changes to the partner or the
    // children do not alter it, which lets a test see when the hook ran.
    void OnCreate() override {
        created = true;
        partnerValueAtCreation = partner ? partner->value : -1;
        childrenAtCreation = Object().ChildCount();
    }
};

TEST_F(HookOrder, TemplateTreeIsCompleteBeforeAnyCreationHookRuns) {
    // The fields are filled in after AddComponent returns, so a hook run inside AddComponent would
    // miss them. The two probes point at each other: the root must read 7 from the child and the
    // child 3 from the root. No order of creation hooks satisfies both unless the whole tree is
    // built first.
    Template panel("Panel", [](SceneObject& root) {
        Probe& rootProbe = root.AddComponent<Probe>();
        SceneObject& child = root.GetEngine().CreateObject("Child", &root);
        Probe& childProbe = child.AddComponent<Probe>();
        childProbe.value = 7;
        rootProbe.partner = childProbe;
        rootProbe.value = 3;
        childProbe.partner = rootProbe;
        EXPECT_EQ(rootProbe.partnerValueAtCreation, -1) << "created before the build ended";
    });

    SceneObject& root = engine.Instantiate(panel);

    EXPECT_EQ(root.Name(), "Panel");
    Probe& rootProbe = *root.GetComponent<Probe>();
    EXPECT_EQ(rootProbe.partnerValueAtCreation, 7);
    EXPECT_EQ(rootProbe.childrenAtCreation, 1u);
    EXPECT_EQ(root.Child(0).GetComponent<Probe>()->partnerValueAtCreation, 3);
}

// A builder that instantiates another template: the inner tree's creation hooks wait for the
// outermost build, so they see what the outer builder sets and creates after the inner call.
TEST_F(HookOrder, NestedInstantiationWaitsForTheOutermostBuild) {
    const Template inner("Inner", [](SceneObject& root) { root.AddComponent<Probe>(); });
    // Holds inner by value because the registered scene keeps a copy of this lambda in the
    // fixture's engine, which outlives the locals of the test.
    const auto buildOuter = [inner](SceneObject& root) {
        platform::Engine& e = root.GetEngine();
        Probe& innerProbe = *e.Instantiate(inner, &root).GetComponent<Probe>();
        EXPECT_FALSE(innerProbe.created) << "created inside the outer build";
        Probe& later = e.CreateObject("Later", &root).AddComponent<Probe>();
        later.value = 9;
        // Set only after the inner Instantiate has returned. Had the inner hook run by then, it
        // would have found no partner and recorded -1 instead of 9.
        innerProbe.partner = later;
    };
    // A scene builder receives the engine and not a root object, so it creates "Outer" itself
    // before sharing the same build steps.
    engine.RegisterScene(
        "Nested", [buildOuter](platform::Engine& e) { buildOuter(e.CreateObject("Outer")); });
    struct Case {
        const char* builder;
        std::function<SceneObject&()> build;
    };
    const Case cases[] = {
        {"a template builder",
         [&]() -> SceneObject& { return engine.Instantiate(Template("Outer", buildOuter)); }},
        {"a scene builder",
         [&]() -> SceneObject& {
             engine.OpenScene("Nested");
             return *engine.FindObject("Outer");
         }},
    };
    for (const Case& c : cases) {
        SceneObject& outer = c.build();

        // Children keep the order they were created in: 0 is the inner instance, 1 is "Later". The
        // ASSERT guards both index accesses below.
        ASSERT_EQ(outer.ChildCount(), 2u) << c.builder;
        Probe& innerProbe = *outer.Child(0).GetComponent<Probe>();
        EXPECT_TRUE(innerProbe.created) << c.builder;
        EXPECT_EQ(innerProbe.partnerValueAtCreation, 9) << c.builder;
        EXPECT_TRUE(outer.Child(1).GetComponent<Probe>()->created) << c.builder;
    }
}

// Once the build is done its hooks run outside it: what they add is created at once.
TEST_F(HookOrder, WhatACreationHookAddsAfterABuildIsCreatedAtOnce) {
    const Template added("Added", [this](SceneObject& root) { AddRecorder(root, "added"); });
    struct Case {
        const char* adds;
        Scripted::Action onCreate;
    };
    const Case cases[] = {
        {"a component", [this](Scripted& self) { AddRecorder(self.Object(), "added"); }},
        {"a template",
         [this, added](Scripted& self) { engine.Instantiate(added, &self.Object()); }},
    };
    for (const Case& c : cases) {
        // Capturing by reference is enough here, since the template is a temporary and its builder
        // runs before Instantiate returns.
        engine.Instantiate(Template("T", [&](SceneObject& root) {
            AddScripted(root, "adder").onCreate = c.onCreate;
            AddRecorder(root, "second");
        }));
        // The action runs inside adder's OnCreate, so "added" is both created and enabled before
        // adder itself is enabled, and before "second" is created. If the engine still counted
        // this as part of the build, the hooks of "added" would come later.
        EXPECT_THAT(TakeJournal(),
                    ElementsAre("adder.OnCreate", "added.OnCreate", "added.OnEnable",
                                "adder.OnEnable", "second.OnCreate", "second.OnEnable"))
            << c.adds;
    }
}

TEST_F(HookOrder, InstantiatingUnderAParentKeepsTheLocalTransform) {
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetLocalPosition({10, 20, 0});
    parent.SetLocalScale({2, 2, 1});
    Template tile("Tile", [](SceneObject& root) { root.SetLocalPosition({1, -1, 0}); });

    SceneObject& instance = engine.Instantiate(tile, &parent);

    EXPECT_EQ(instance.Parent(), &parent);
    // The builder's position is read as local to the parent: 10 + 2 * 1 = 12 and 20 + 2 * -1 = 18.
    // Treating it as a world position would leave the instance at {1, -1, 0}.
    EXPECT_EQ(instance.WorldPosition(), (platform::Vec3{12, 18, 0}));
    EXPECT_EQ(instance.WorldScale(), (platform::Vec3{2, 2, 1}));
}

TEST_F(HookOrder, InstantiatingNoTemplateFails) {
    // A default-constructed Template has no builder, and Instantiate reports that with an
    // exception instead of returning an empty object.
    EXPECT_THROW(engine.Instantiate(Template()), platform::NullReferenceError);
}

TEST_F(HookOrder, InactiveObjectsAreCreatedOnFirstActivation) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateObject("Child", &parent);
    // Switched off before the recorder is added, so the component starts life under an inactive
    // parent and even OnCreate is held back.
    parent.SetActive(false);
    AddRecorder(child, "c");
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre());

    parent.SetActive(true);
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("c.OnCreate", "c.OnEnable", "c.OnStart", "c.OnUpdate"));

    parent.SetActive(false);
    // The repeated call changes nothing, so only one OnDisable may appear.
    parent.SetActive(false);
    engine.Step(kFrame);
    parent.SetActive(true);
    // OnCreate and OnStart belong to the first activation only; a later one brings just OnEnable.
    // There is no OnUpdate because no Step follows the last SetActive.
    EXPECT_THAT(TakeJournal(), ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(HookOrder, AChildInactiveByItselfIsNotReachedByItsParentsActivation) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateObject("Child", &parent);
    AddRecorder(child, "c");
    child.SetActive(false);
    TakeJournal();

    // The child keeps its own flag, and being active in the hierarchy takes both that flag and an
    // active parent. Switching the parent off and on therefore leaves the child's components
    // untouched.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(HookOrder, ADeactivationReachesEverySiblingWhenOneDestroysItself) {
    SceneObject& parent = ParentOfASelfDestroyingSibling();

    // "b" leaves the child list while the engine is going through it. A plain index loop would
    // then find "c" in the place of "b", move on, and never disable it.
    parent.SetActive(false);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("a.OnDisable", "b.OnDisable", "b.OnDestroy", "c.OnDisable"));
    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "c.OnEnable"));
}

TEST_F(HookOrder, DisabledComponentsAreCreatedButNeitherEnabledNorUpdated) {
    Template disabled("T", [this](SceneObject& root) {
        // Disabling inside the builder comes before any hook has run, so OnEnable never fires. On
        // an object outside a build, AddComponent would already have enabled the component.
        root.AddComponent<Recorder>(journal, "t").SetEnabled(false);
    });
    SceneObject& instance = engine.Instantiate(disabled);
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("t.OnCreate"));

    instance.GetComponent<Recorder>()->SetEnabled(true);
    engine.Step(kFrame);
    // OnStart was held back along with OnEnable: it comes before the first update the component
    // really gets, not in the first frame after its creation.
    EXPECT_THAT(TakeJournal(), ElementsAre("t.OnEnable", "t.OnStart", "t.OnUpdate"));
}

TEST_F(HookOrder, UpdatesRunInTreeOrder) {
    SceneObject& first = engine.CreateObject("First");
    SceneObject& second = engine.CreateObject("Second");
    SceneObject& child = engine.CreateObject("Child", &first);
    // Components are added in an order that differs from the tree, so an engine that updated by
    // age would fail. The expected order is depth first, with a parent before its children and
    // roots by creation.
    AddRecorder(second, "second");
    AddRecorder(child, "child");
    AddRecorder(first, "first");
    // Uses up the OnStart hooks, which leaves only updates for the frame under test.
    engine.Step(kFrame);
    TakeJournal();

    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("first.OnUpdate", "child.OnUpdate", "second.OnUpdate"));
}

TEST_F(HookOrder, TheInputPhaseComesFirstInEveryFrame) {
    AddRecorder(engine.CreateObject("A"), "a");
    TakeJournal();
    // FrameCount has already advanced when these listeners run: the first Step reports 1, not 0.
    engine.beforeFrame.Add(
        [this] { journal.push_back("input@" + std::to_string(engine.FrameCount())); });
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("input@1", "a.OnStart", "a.OnUpdate", "input@2", "a.OnUpdate"));
}

// A host compares the count to know the trees stayed as they were: every change to them counts,
// setting what is already there does not.
TEST_F(HookOrder, EveryChangeToTheTreesCountsAndSettingTheSameDoesNot) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& object = engine.CreateObject("A", &parent);
    SceneObject& doomed = engine.CreateObject("Doomed");
    Recorder& recorder = AddRecorder(object, "a");
    Recorder& removed = AddRecorder(object, "removed");
    engine.Step(kFrame);
    // Each row builds on the state left by the rows before it, so their order matters. "move to
    // where it is" repeats the position "move" has just set, and "same parent" is a no-op only
    // because "new parent" already made the object a root.
    const struct {
        const char* change;
        bool counts;
        std::function<void()> make;
    } changes[] = {
        {"move", true,
         [&] {
             object.SetLocalPosition({1, 2, 3});
         }},
        {"move to where it is", false,
         [&] {
             object.SetLocalPosition({1, 2, 3});
         }},
        {"scale", true,
         [&] {
             parent.SetLocalScale({2, 2, 1});
         }},
        {"scale to its scale", false,
         [&] {
             parent.SetLocalScale({2, 2, 1});
         }},
        {"switch off", true, [&] { object.SetActive(false); }},
        {"switch off again", false, [&] { object.SetActive(false); }},
        {"switch on", true, [&] { object.SetActive(true); }},
        {"disable", true, [&] { recorder.SetEnabled(false); }},
        {"disable again", false, [&] { recorder.SetEnabled(false); }},
        {"enable", true, [&] { recorder.SetEnabled(true); }},
        {"new object", true, [&] { engine.CreateObject("B"); }},
        {"new component", true, [&] { AddRecorder(parent, "p"); }},
        {"new parent", true, [&] { object.SetParent(nullptr); }},
        {"same parent", false, [&] { object.SetParent(nullptr); }},
        {"kept across loads", true, [&] { engine.KeepAcrossLoads(object); }},
        {"component destroyed", true,
         [&] {
             engine.Destroy(removed);
             engine.Step(kFrame);
         }},
        {"object destroyed", true,
         [&] {
             engine.Destroy(doomed);
             engine.Step(kFrame);
         }},
        {"a frame", false, [&] { engine.Step(kFrame); }},
    };
    for (const auto& c : changes) {
        const std::uint64_t before = engine.SceneChanges();
        c.make();
        if (c.counts) {
            // Asks only for growth, since one operation may raise the count by more than one.
            // Where Step is part of a change, the last row shows that a frame alone adds nothing.
            EXPECT_GT(engine.SceneChanges(), before) << c.change;
        } else {
            EXPECT_EQ(engine.SceneChanges(), before) << c.change;
        }
    }
}

using Destruction = EngineTest;

TEST_F(Destruction, HappensAtTheEndOfTheFrame) {
    SceneObject& object = engine.CreateObject("A");
    SceneObject& child = engine.CreateObject("Child", &object);
    Recorder& recorder = AddRecorder(child, "c");
    Ref<SceneObject> objectRef = object;
    Ref<Recorder> recorderRef = recorder;
    engine.Step(kFrame);
    TakeJournal();

    // Destroy only queues the object. Its component still gets the OnUpdate of the coming frame,
    // and OnDisable and OnDestroy follow when that frame ends.
    engine.Destroy(object);
    EXPECT_TRUE(objectRef) << "destroyed before the end of the frame";
    engine.Step(kFrame);

    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(engine.FindObject("A"), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("c.OnUpdate", "c.OnDisable", "c.OnDestroy"));
    // The arrow checks its target, so using a reference to a destroyed component throws instead of
    // touching freed memory.
    EXPECT_THROW(recorderRef->Enabled(), platform::NullReferenceError);
}

TEST_F(Destruction, OfAComponentLeavesItsObject) {
    SceneObject& object = engine.CreateObject("A");
    Recorder& recorder = AddRecorder(object, "a");
    // Queued before its first frame, the component still starts and updates once before it is torn
    // down.
    engine.Destroy(recorder);
    engine.Step(kFrame);

    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object.Components().empty());
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate",
                                           "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Destruction, NowRunsTheHooksBeforeReturning) {
    SceneObject& object = engine.CreateObject("A");
    AddRecorder(object, "a");
    Ref<SceneObject> ref = object;
    TakeJournal();

    // No Step is needed: the hooks have run and references read as empty by the time the call
    // returns.
    engine.DestroyNow(object);

    EXPECT_FALSE(ref);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(Destruction, OfAnObjectNeverCreatedRunsNoHooks) {
    SceneObject& object = engine.CreateObject("A");
    // Inactive before the component is added, so OnCreate never runs. Teardown keeps hooks paired:
    // without OnCreate there is no OnDisable or OnDestroy either.
    object.SetActive(false);
    AddRecorder(object, "a");
    engine.Destroy(object);
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre());
}

// A component queued for destruction whose own hook destroys its object at once.
TEST_F(Destruction, AComponentIsTornDownOnceWhenItsHookDestroysItsObject) {
    struct Case {
        const char* hook;
        Scripted::Action Scripted::*slot;
        std::vector<std::string> hooks;
    };
    // From OnDisable, the nested DestroyNow tears down "other" completely, then "queued" gets its
    // OnDestroy without a second OnDisable. From OnDestroy, "queued" is already past both hooks,
    // so only "other" remains. In both cases each hook appears exactly once per component.
    const Case cases[] = {
        {"OnDisable",
         &Scripted::onDisable,
         {"queued.OnDisable", "other.OnDisable", "other.OnDestroy", "queued.OnDestroy"}},
        {"OnDestroy",
         &Scripted::onDestroy,
         {"queued.OnDisable", "queued.OnDestroy", "other.OnDisable", "other.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SceneObject& object = engine.CreateObject("A");
        Scripted& queued = AddScripted(object, "queued");
        AddRecorder(object, "other");
        // The slot picks which hook gets the action. The dot binds tighter than the member pointer
        // operator, so this reads as queued.*(c.slot).
        queued.*c.slot = [this](Scripted& self) { engine.DestroyNow(self.Object()); };
        Ref<SceneObject> objectRef = object;
        engine.Step(kFrame);
        TakeJournal();

        engine.Destroy(queued);
        engine.Step(kFrame);

        std::vector<std::string> hooks = TakeJournal();
        // The queued destruction waits for the end of the frame, so updates come first; they are
        // dropped because only the teardown order matters here.
        std::erase_if(hooks, [](const std::string& hook) { return hook.ends_with("OnUpdate"); });
        EXPECT_EQ(hooks, c.hooks) << c.hook;
        EXPECT_FALSE(objectRef) << c.hook;
    }
}

TEST_F(Destruction, ASiblingThatDestroysItselfInItsParentsTeardownSkipsNoOther) {
    SceneObject& parent = ParentOfASelfDestroyingSibling();

    engine.DestroyNow(parent);

    // A teardown disables the whole tree before it destroys any of it. By the time "b" asks for
    // its own destruction it is already part of one, so its OnDestroy keeps its turn, unlike in a
    // mere deactivation, where it follows at once.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "b.OnDisable", "c.OnDisable",
                                           "a.OnDestroy", "b.OnDestroy", "c.OnDestroy"));
}

// Nothing may join or leave a tree once its teardown has begun: what joined would never be torn
// down, and would be freed under its tasks. Each operation is tried from the root's deactivation
// and destruction hooks while the tree "Root" > "Target" is destroyed, and after it is.
class Refusals : public EngineTest {
  protected:
    struct Operation {
        const char* name;
        // The object the refusal must name.
        const char* refused;
        // Each operation receives all three objects and ignores those it does not need, so one
        // loop can run them all.
        std::function<void(SceneObject& root, SceneObject& target, SceneObject& outsider)> run;
    };

    // Its recorder writes to the shared journal, so an intruder that got in would betray itself by
    // an extra hook name in the final comparison.
    const Template intruder{"Intruder",
                            [this](SceneObject& root) { AddRecorder(root, "intruder"); }};
    const std::vector<Operation> operations{
        {"create a child", "Target",
         [this](SceneObject&, SceneObject& target, SceneObject&) {
             AddRecorder(engine.CreateObject("Intruder", &target), "intruder");
         }},
        {"instantiate a child", "Target",
         [this](SceneObject&, SceneObject& target, SceneObject&) {
             engine.Instantiate(intruder, &target);
         }},
        {"add a component", "Target",
         [this](SceneObject&, SceneObject& target, SceneObject&) {
             AddRecorder(target, "intruder");
         }},
        {"add a component to the object whose hook runs", "Root",
         [this](SceneObject& root, SceneObject&, SceneObject&) { AddRecorder(root, "intruder"); }},
        {"move an object under it", "Target",
         [](SceneObject&, SceneObject& target, SceneObject& outsider) {
             // The refusal must name the object in teardown, "Target", and not the one being
             // moved, even though the call is made on the outsider.
             outsider.SetParent(&target);
         }},
        {"move it out", "Target",
         [](SceneObject&, SceneObject& target, SceneObject& outsider) {
             target.SetParent(&outsider);
         }},
        {"keep it across loads", "Target",
         [this](SceneObject&, SceneObject& target, SceneObject&) {
             engine.KeepAcrossLoads(target);
         }},
    };
};

TEST_F(Refusals, NothingJoinsOrLeavesATreeBeingDestroyed) {
    enum class When { OnDisable, OnDestroy, Afterwards };
    // Three moments times seven operations make 21 rounds, all in one engine. Each round builds
    // its own tree and must leave nothing behind for the next.
    for (const When when : {When::OnDisable, When::OnDestroy, When::Afterwards}) {
        for (const Operation& operation : operations) {
            const std::string label = operation.name + std::string(" at ") +
                                      (when == When::OnDisable   ? "OnDisable"
                                       : when == When::OnDestroy ? "OnDestroy"
                                                                 : "afterwards");
            SceneObject& root = engine.CreateObject("Root");
            SceneObject& target = engine.CreateObject("Target", &root);
            SceneObject& outsider = engine.CreateObject("Outsider");
            Scripted& hooked = AddScripted(root, "root");
            AddRecorder(target, "target");
            Ref<SceneObject> targetRef = target;
            std::string refusal;
            // Catches the refusal inside the hook, where its text can be kept for the check below.
            // The captures refer to locals of this round, which is enough because the hooked
            // component is destroyed before the round ends.
            auto attempt = [&](Scripted&) {
                try {
                    operation.run(root, target, outsider);
                } catch (const platform::InvalidOperationError& error) {
                    refusal = error.what();
                }
            };
            if (when == When::OnDisable) {
                hooked.onDisable = attempt;
            } else if (when == When::OnDestroy) {
                hooked.onDestroy = attempt;
            }
            engine.Step(kFrame);
            TakeJournal();

            engine.DestroyNow(root);
            if (when == When::Afterwards) {
                // Comes before the next Step on purpose: the refusal quotes the object's name, so
                // the torn-down object must still be readable.
                attempt(hooked);
            }
            // Gives anything that did slip in the time to start and update, which would then show
            // up in the journal or among the objects.
            engine.Step(kFrame);
            engine.Step(kFrame);

            const std::string state = when == When::Afterwards ? "destroyed" : "being destroyed";
            // The wording depends on the moment: from a hook it reads "object 'Target', which is
            // being destroyed", afterwards "which is destroyed". An operation that was not refused
            // leaves the text empty and fails here.
            EXPECT_NE(
                refusal.find(std::string("object '") + operation.refused + "', which is " + state),
                std::string::npos)
                << label << ": " << refusal;
            EXPECT_FALSE(targetRef) << label;
            EXPECT_EQ(engine.FindObject("Intruder"), nullptr) << label;
            EXPECT_EQ(outsider.Parent(), nullptr) << label;
            EXPECT_EQ(outsider.ChildCount(), 0u) << label;
            // KeepAcrossLoads would have moved the target to the roots of this scene, so an empty
            // list shows that it took nothing out of the tree.
            EXPECT_EQ(engine.LoadedScenes()[1]->RootCount(), 0u) << label << ": nothing kept";
            std::vector<std::string> hooks = TakeJournal();
            std::erase_if(hooks,
                          [](const std::string& hook) { return hook.ends_with("OnUpdate"); });
            // The refused attempt must not disturb the teardown in progress: root and target still
            // get each hook once, with both disabled before either is destroyed.
            EXPECT_THAT(hooks, ElementsAre("root.OnDisable", "target.OnDisable", "root.OnDestroy",
                                           "target.OnDestroy"))
                << label;
            // Removes the only object still alive, so the next round's "Outsider" is the only one
            // of that name.
            engine.DestroyNow(outsider);
        }
    }
}

TEST(Refs, UnsetAndDestroyedReadTheSame) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    Ref<SceneObject> unset;
    EXPECT_FALSE(unset);
    EXPECT_EQ(unset.Get(), nullptr);
    // Throws the same error as an arrow on a destroyed target, so calling code can treat both
    // states alike.
    EXPECT_THROW(unset->Name(), platform::NullReferenceError);
    EXPECT_TRUE(unset == nullptr);
}

using Failures = EngineTest;

TEST_F(Failures, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    SceneObject& object = engine.CreateObject("Broken");
    AddRecorder(object, "broken").throwOnUpdate = true;
    AddRecorder(engine.CreateObject("Next"), "next");
    engine.Step(kFrame);

    // Both components start before either updates, and "next" still gets its update although
    // "broken" threw just before it. The recorder notes the hook before throwing, which is why
    // "broken.OnUpdate" is listed too.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("broken.OnCreate", "broken.OnEnable", "next.OnCreate", "next.OnEnable",
                            "broken.OnStart", "next.OnStart", "broken.OnUpdate", "next.OnUpdate"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Recorder.OnUpdate on 'Broken'"));
    EXPECT_TRUE(Logged(LogLevel::Error, "update failed"));
}

// A listener that throws is logged and the listeners after it still run.
TEST_F(Failures, AThrowingListenerSkipsNoOther) {
    platform::ActionList<> clicks;
    platform::ActionList<bool> toggled;
    struct Case {
        std::function<void(std::function<void()>)> add;
        std::function<void()> raise;
        std::function<void()> clear;
        const char* where;
    };
    // Each row wraps one kind of listener list behind the same three calls. The bool list needs an
    // adapter that drops its argument, since the test's listeners take none.
    const Case cases[] = {
        {[this](std::function<void()> listener) { engine.beforeFrame.Add(std::move(listener)); },
         [this] { engine.Step(kFrame); }, [this] { engine.beforeFrame.Clear(); },
         "the input phase"},
        {[&clicks](std::function<void()> action) { clicks.Add(std::move(action)); },
         [&clicks] { clicks.Raise(); }, [&clicks] { clicks.Clear(); }, "an action list"},
        {[&toggled](std::function<void()> action) { toggled.Add([action](bool) { action(); }); },
         [&toggled] { toggled.Raise(true); }, [&toggled] { toggled.Clear(); }, "an action list"},
    };
    for (const Case& c : cases) {
        c.add([this] { journal.push_back("first"); });
        c.add([] { throw std::runtime_error("listener failed"); });
        c.add([this] { journal.push_back("third"); });

        EXPECT_NO_THROW(c.raise()) << c.where;

        EXPECT_THAT(TakeJournal(), ElementsAre("first", "third")) << c.where;
        // The entry names the list, the exception type and its message. The input phase has its
        // own name, while both action lists share one.
        EXPECT_TRUE(Logged(LogLevel::Error, std::string("Exception in ") + c.where +
                                                ": std::runtime_error: listener failed"))
            << c.where;
        c.clear();
        // The last two cases look for the same text, so without clearing the log the third would
        // pass on the entry left by the second.
        engine.Log().Clear();
    }
}

TEST_F(Failures, AThrowingTemplateBuilderLeavesNothingBehind) {
    Template broken("Broken", [this](SceneObject& root) {
        root.AddComponent<Recorder>(journal, "r");
        throw std::runtime_error("bad template");
    });
    // Unlike an exception from a hook, one from a builder reaches the caller. The journal stays
    // empty because creation hooks wait for the end of the build, and what was never created is
    // removed without hooks.
    EXPECT_THROW(engine.Instantiate(broken), std::runtime_error);
    EXPECT_EQ(engine.FindObject("Broken"), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre());
}

TEST_F(Failures, AFailingNestedTemplateLeavesTheOuterBuildWhole) {
    const Template broken("Broken", [this](SceneObject& root) {
        AddRecorder(root, "broken");
        throw std::runtime_error("bad template");
    });
    engine.Instantiate(Template("Outer", [&](SceneObject& root) {
        AddRecorder(root, "outer");
        // The exception is caught inside the outer builder, which then carries on. Only the failed
        // inner tree may be dropped: "outer", added before it, and "after", added later, must both
        // still get their creation hooks once the outer build is complete.
        EXPECT_THROW(engine.Instantiate(broken, &root), std::runtime_error);
        AddRecorder(root, "after");
    }));
    EXPECT_EQ(engine.FindObject("Broken"), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("outer.OnCreate", "outer.OnEnable", "after.OnCreate",
                                           "after.OnEnable"));
}

using Quitting = EngineTest;

TEST_F(Quitting, RunsTheQuitHooksAtTheEndOfTheFrame) {
    AddRecorder(engine.CreateObject("A"), "a");
    engine.Step(kFrame);
    TakeJournal();

    engine.Quit();
    EXPECT_TRUE(engine.Running());
    engine.Step(kFrame);
    EXPECT_FALSE(engine.Running());
    // A Step after quitting must do nothing, or the journal would show a second OnUpdate or
    // OnQuit.
    engine.Step(kFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnUpdate", "a.OnQuit"));
}

TEST(EngineInstances, TheNewestIsCurrentUntilItIsDestroyed) {
    platform::Engine outer({.seed = 1, .echoLog = false});
    {
        platform::Engine inner({.seed = 2, .echoLog = false});
        EXPECT_EQ(&platform::Engine::Current(), &inner);
    }
    // Destroying the inner engine hands the role back to the one before it instead of leaving no
    // engine current.
    EXPECT_EQ(&platform::Engine::Current(), &outer);
}

// Creates a new object of its own kind whenever one is destroyed, as a service locator asked
// from a destruction hook would.
class Phoenix : public platform::Component {
  public:
    explicit Phoenix(int& deaths) : deaths_(deaths) {}

  protected:
    void OnDestroy() override {
        ++deaths_;
        // Were this accepted during teardown, each replacement would create another when it died,
        // and destroying the engine might never end.
        GetEngine().CreateObject("Phoenix").AddComponent<Phoenix>(deaths_);
    }

  private:
    int& deaths_;
};

TEST(EngineInstances, TeardownBringsNothingBackToLife) {
    // Declared outside the engine's scope because OnDestroy writes to it while the engine is being
    // torn down.
    int deaths = 0;
    {
        platform::Engine engine({.seed = 1, .echoLog = false});
        engine.CreateObject("Phoenix").AddComponent<Phoenix>(deaths);
        engine.Step(kFrame);
    }
    // Exactly one death: the original ran its hook, and no replacement lived to be destroyed in
    // turn.
    EXPECT_EQ(deaths, 1);
}

TEST(EngineInstances, LocalStateIsPerEngine) {
    struct Counter {
        int value = 0;
    };
    {
        platform::Engine engine({.seed = 1, .echoLog = false});
        engine.Local<Counter>().value = 5;
        EXPECT_EQ(engine.Local<Counter>().value, 5);
    }
    platform::Engine fresh({.seed = 1, .echoLog = false});
    // The first use in an engine gives a default-constructed value. State held in a static would
    // still read 5 from the engine before.
    EXPECT_EQ(fresh.Local<Counter>().value, 0);
}

}  // namespace
