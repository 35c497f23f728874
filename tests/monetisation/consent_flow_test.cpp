// The privacy-consent flow on the puzzle scene as it ships: the consent panel, the privacy menu
// reached from the options panel, and what the advertising SDK is told at every step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/headless/headless_device.h"
#include "file_size_limit.h"
#include "monetisation/rodo_info_panel_controller.h"
#include "monetisation/rodo_privacy_menu.h"
#include "platform/animator.h"
#include "platform/device_backend.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "puzzle/wave_button.h"
#include "shell/player_data_file.h"
#include "shell/scene_names.h"

namespace consent_flow_test {

using platform::AdsConsentState;
using platform::SceneObject;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Serves both as a starting file and as the exact bytes expected after a save, so the order of the
// keys and the missing spaces matter. It differs from kNotAccepted in the last value only, which
// lets a comparison show that a save changed nothing else.
constexpr const char* kAccepted =
    R"({"wavesProgress":3,"hintPoints":5,"completedGames":3,"audioEnabled":true,"RODOAccepted":true})";
constexpr const char* kNotAccepted =
    R"({"wavesProgress":3,"hintPoints":5,"completedGames":3,"audioEnabled":true,"RODOAccepted":false})";
// Compared with whole log lines by Count, so it has to match the logged text exactly.
constexpr const char* kInitializing =
    "Quorvex: Initializing Ads Controller Of Type: MediationAdsController";

class ConsentFlow : public AdsFixture {
  protected:
    std::shared_ptr<platform::HeadlessDevice> device = std::make_shared<platform::HeadlessDevice>();

    void SetUp() override {
        AdsFixture::SetUp();
        platform::Device::SetBackend(device);
    }

    // Opens the puzzle on the player file as given (none: a fresh player) and runs its first
    // frame.
    void Open(std::optional<std::string> playerFile = std::nullopt) {
        if (playerFile) {
            WriteBytes(PlayerFile(), *playerFile);
        }
        engine.OpenScene(Scenes::WAVES_SCENE);
        engine.Step(kFrame);
    }

    // Null while there is no panel, which is how the tests see whether it has come or gone.
    SceneObject* ConsentPanel() { return engine.FindObject("RODO_Info"); }
    SceneObject& Control(const char* name) {
        SceneObject* control = engine.FindObject(name);
        // gtest's fatal assertions return without a value and cannot be used in a function that
        // returns a reference, so this only records the name of the missing control.
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    void Click(const char* name) { ClickUi(engine, Control(name)); }
    // What the player sees of the panel: its alpha group.
    platform::CanvasGroup& PanelGroup() {
        return *ConsentPanel()->GetComponent<platform::CanvasGroup>();
    }
    // The bytes on disk, as opposed to Player(), which gives the state in memory. The two differ
    // when a save fails.
    std::optional<std::string> File() { return ReadBytes(PlayerFile()); }
    // From the puzzle, as a player gets there: the options, then the privacy menu.
    void OpenPrivacyMenu() {
        // The pauses give each panel time to come in before its button is pressed.
        Seconds(0.5f);
        Click("OptionsButton");
        Seconds(0.5f);
        Click("PrivacyButton");
        Seconds(0.4f);
    }

    // The SDK holds the answer the player gave, and only that.
    void ExpectHeldConsentIsTheStoredAnswer(const char* when) {
        const AdsConsentState given =
            Player().RODOAccepted ? AdsConsentState::Obtained : AdsConsentState::Withheld;
        EXPECT_EQ(sdk->HeldConsent(), given) << when;
    }
};

// Open has already run one frame, so 0.9 seconds more stay short of the one-second mark and the
// next 0.1 passes it. The panel exists from the start but is transparent and lets input through
// until then.
TEST_F(ConsentFlow, AFreshPlayerSeesThePanelOneSecondAfterThePuzzleStarts) {
    Open();
    ASSERT_NE(ConsentPanel(), nullptr);
    auto* animator = ConsentPanel()->GetComponent<platform::Animator>();
    Seconds(0.9f);
    EXPECT_EQ(animator->State(), "");
    EXPECT_FLOAT_EQ(PanelGroup().alpha, 0) << "invisible until it appears";
    EXPECT_FALSE(PanelGroup().blocksRaycasts);
    Click("AgreeButton");
    EXPECT_FALSE(Player().RODOAccepted) << "an invisible panel takes no press";

    Seconds(0.1f);
    EXPECT_EQ(animator->State(), "Appear");
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(PanelGroup().alpha, 1);
    EXPECT_TRUE(PanelGroup().interactable);
    // Requires exactly one start of the SDK, and that one with consent withheld. A start without a
    // stated consent would fail as well.
    EXPECT_THAT(sdk->Starts(),
                ElementsAre(::testing::Field(&platform::AdsConfiguration::nonIabConsentState,
                                             AdsConsentState::Withheld)))
        << "the SDK never heard of a consent the player has not given";
    EXPECT_THAT(sdk->Reconfigurations(), IsEmpty());
    EXPECT_EQ(Count(platform::LogLevel::Info, kInitializing), 0) << "ads are not touched";
}

// A panel on its way in is what the player sees on top: the first tap on its button counts.
TEST_F(ConsentFlow, APanelTakesATapOnItsButtonWhileItComesIn) {
    struct Case {
        const char* panel;
        const char* button;
        std::function<void()> open;
        std::function<bool()> taken;
    };
    // Both cases stop about 0.05 seconds into the appearing animation. What counts as taken
    // differs: the consent panel must have stored the answer, while the privacy menu must have
    // begun to hide.
    const Case cases[] = {
        {"RODO_Info", "AgreeButton", [this] { Open(), Seconds(1.05f); },
         [this] { return Player().RODOAccepted; }},
        {"RODO_PrivacyMenu", "PrivacyBackButton",
         [this] {
             Open(kAccepted);
             Seconds(0.5f);
             Click("OptionsButton");
             Seconds(0.5f);
             Click("PrivacyButton");
             Seconds(0.05f);
         },
         [this] {
             return engine.FindObject("RODO_PrivacyMenu")
                        ->GetComponent<platform::Animator>()
                        ->State() == "Hide";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.open();
        SceneObject* panel = engine.FindObject(c.panel);
        ASSERT_NE(panel, nullptr);
        // Read before the click, as proof that the panel is half visible at the moment of the tap.
        const float alpha = panel->GetComponent<platform::CanvasGroup>()->alpha;
        EXPECT_GT(alpha, 0) << "on its way in";
        EXPECT_LT(alpha, 1) << "on its way in";
        Click(c.button);
        EXPECT_TRUE(c.taken());
    }
}

// A quick tap, pressed and released within one frame as on a busy phone: the panel lets go of
// input as soon as it is answered, and the tap still reaches nothing under it.
TEST_F(ConsentFlow, AQuickTapOnAgreeSwitchesOnNoWaveUnderIt) {
    Open(kNotAccepted);
    Seconds(1.4f);
    // Kept as a screen position because the button goes away with its panel, and the second tap
    // has to hit the same spot.
    const platform::Vec2 point =
        platform::UI::ScreenRectOf(Control("AgreeButton")).value().Centre();
    // Goes through WaveButton_0, WaveButton_1 and so on until a name is missing, so it relies on
    // numbering without gaps.
    const auto wavesOn = [this] {
        int on = 0;
        for (int i = 0;; ++i) {
            const SceneObject* object = engine.FindObject("WaveButton_" + std::to_string(i));
            if (!object) {
                return on;
            }
            on += object->GetComponent<WaveButton>()->IsOn() ? 1 : 0;
        }
    };
    // Both events are queued before the engine steps, which puts the press and the release into
    // the same frame.
    platform::Input::InjectPointerDown(point);
    platform::Input::InjectPointerUp(point);
    Seconds(1);
    EXPECT_TRUE(Player().RODOAccepted);
    EXPECT_EQ(wavesOn(), 0);

    TapScreen(engine, point);
    EXPECT_EQ(wavesOn(), 1)
        << "a wave lies under the button: with the panel gone, a tap reaches it";
}

TEST_F(ConsentFlow, AgreeingStoresTheAcceptanceBeforeThePanelLeaves) {
    Open(kNotAccepted);
    Seconds(1.4f);
    Click("AgreeButton");
    ASSERT_NE(ConsentPanel(), nullptr) << "still on its way out";
    // The file is complete while the panel is still there, so the acceptance does not depend on
    // the closing animation reaching its end.
    EXPECT_EQ(File(), kAccepted);
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Obtained);
    EXPECT_EQ(Count(platform::LogLevel::Info, kInitializing), 1);
    Seconds(0.3f);
    EXPECT_EQ(ConsentPanel(), nullptr) << "its closing clip destroyed it";
}

TEST_F(ConsentFlow, PressingAgreeAgainBeforeThePanelIsGoneGivesTheSameResult) {
    Open();
    Seconds(1.4f);
    auto* panel = ConsentPanel()->GetComponent<RODOInfoPanelController>();
    // Calls the handler directly, since a panel that has been answered no longer takes input and a
    // second click would not get through. The pointer is still valid 0.1 seconds later because the
    // panel is destroyed only at the end of its closing clip.
    panel->OnAgreeButtonPressed();
    Seconds(0.1f);
    panel->OnAgreeButtonPressed();
    // Each press initialises the ads again, but only the first one changes the consent, so the SDK
    // is reconfigured once.
    EXPECT_EQ(Count(platform::LogLevel::Info, kInitializing), 2);
    EXPECT_EQ(sdk->Reconfigurations().size(), 1u) << "the second finds consent in place";
    Seconds(0.3f);
    EXPECT_EQ(ConsentPanel(), nullptr);
    EXPECT_TRUE(Player().RODOAccepted);
    EXPECT_THAT(Lines(platform::LogLevel::Error), IsEmpty());
}

TEST_F(ConsentFlow, AnAcceptanceThatCannotBeSavedIsNotGiven) {
    Open(kNotAccepted);
    Seconds(1.4f);
    // A full disk: no file can grow.
    std::optional<FileSizeLimit> fullDisk(std::in_place, 0);
    Click("AgreeButton");
    // The limit is lifted right after the click, so only the save made by that click fails and the
    // later one can succeed.
    fullDisk.reset();
    // A failed save undoes the acceptance everywhere: in memory, on disk and in the SDK. Otherwise
    // ads would use a consent that the next start knows nothing of.
    EXPECT_FALSE(Player().RODOAccepted);
    EXPECT_EQ(File(), kNotAccepted);
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Withheld);
    EXPECT_THAT(Lines(platform::LogLevel::Warning),
                Contains(AllOf(HasSubstr("The consent could not be saved"),
                               HasSubstr("Cannot write the file"))));
    EXPECT_NE(engine.FindObject("Message"), nullptr) << "the save-failure notice is up";
    Seconds(0.5f);
    ASSERT_NE(ConsentPanel(), nullptr) << "the player can agree again";

    // The notice is in front: the first tap closes it, the next one agrees.
    Click("AgreeButton");
    EXPECT_FALSE(Player().RODOAccepted);
    Seconds(0.1f);
    Click("AgreeButton");
    EXPECT_EQ(File(), kAccepted);
}

TEST_F(ConsentFlow, DisagreeingQuitsAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    const Case cases[] = {{"fresh", std::nullopt}, {"asked before", kNotAccepted}};
    for (const Case& c : cases) {
        TearDown();
        // Both cases share the data directory, so the file of the previous one has to go for
        // "fresh" to mean no file.
        std::filesystem::remove(PlayerFile());
        // Disagreeing ends the engine, so each case gets an engine of its own, and the static
        // services are set up again for it. The assignment to sdk inside the call also replaces
        // the fixture's member, so the consent checked below belongs to this run.
        platform::Engine run{{.seed = 1, .echoLog = false}};
        platform::Storage::SetDataDirectory(data.Path());
        platform::Ads::SetBackend(sdk = std::make_shared<platform::HeadlessAds>());
        content::Register(run);
        if (c.file) {
            WriteBytes(PlayerFile(), *c.file);
        }
        run.OpenScene(Scenes::WAVES_SCENE);
        // Ninety frames are 1.5 seconds: one second until the panel appears and enough time for it
        // to come in fully.
        for (int i = 0; i < 90; ++i) {
            run.Step(kFrame);
        }
        // The sound switch in view has saved the state it shows by now (a fresh player's first
        // file); the disagreement itself writes nothing.
        const std::optional<std::string> before = ReadBytes(PlayerFile());
        ASSERT_TRUE(before.has_value()) << c.name;
        if (c.file) {
            EXPECT_EQ(before, c.file) << c.name;
        }
        ClickUi(run, *run.FindObject("DisagreeButton"));
        EXPECT_FALSE(run.Running()) << c.name;
        EXPECT_EQ(ReadBytes(PlayerFile()), before) << c.name;
        EXPECT_FALSE(ReadPlayerData(*before, "uprf.dat").RODOAccepted) << c.name;
        EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Withheld) << c.name;
    }
}

TEST_F(ConsentFlow, APlayerWhoAgreedSeesNoPanelAndAdsInitialiseAtEveryPuzzleStart) {
    Open(kAccepted);
    Seconds(2);
    EXPECT_EQ(ConsentPanel(), nullptr);
    engine.LoadScene(Scenes::WAVES_SCENE);
    Seconds(2);
    EXPECT_EQ(ConsentPanel(), nullptr);
    // The controller is initialised once per puzzle start, but the SDK is started only once for
    // both. There is nothing to reconfigure because the consent was already known at that start.
    EXPECT_EQ(Count(platform::LogLevel::Info, kInitializing), 2);
    EXPECT_EQ(sdk->Starts().size(), 1u);
    EXPECT_THAT(sdk->Reconfigurations(), IsEmpty());
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Obtained);
}

TEST_F(ConsentFlow, ThePrivacyMenuOpensFromTheOptionsAndThePolicyPageFromIt) {
    Open(kAccepted);
    OpenPrivacyMenu();
    Click("PolicyButton");
    // The game's own copy: the shipped settings publish the policy nowhere else.
    EXPECT_THAT(device->OpenedUrls(), ElementsAre("PrivacyPolicy/policy.html"));
    EXPECT_NE(engine.FindObject("RODO_PrivacyMenu"), nullptr) << "the menu stays";

    Click("PrivacyBackButton");
    Seconds(0.3f);
    EXPECT_EQ(engine.FindObject("RODO_PrivacyMenu"), nullptr);
    EXPECT_TRUE(Player().RODOAccepted);
}

TEST_F(ConsentFlow, WhenNoPolicyPageOpensThePlayerIsTold) {
    constexpr const char* kOwn = "PrivacyPolicy/policy.html";
    constexpr const char* kSite = "https://example.org/PrivacyPolicy/policy.html";
    struct Case {
        const char* site;                  // the menu's address on the maker's site
        std::vector<std::string> failing;  // what the device cannot open
        std::vector<std::string> asked;    // what the menu asks it to open, in order
        bool told;                         // whether the player is told nothing opened
    };
    // The menu tries the game's own copy first and the site only if that fails and an address is
    // set. In the third case the device refuses what begins with PrivacyPolicy/, which stops the
    // local page but not the full address, so the second attempt opens and the player is told
    // nothing.
    const Case cases[] = {
        {"", {}, {kOwn}, false},
        {kSite, {}, {kOwn}, false},
        {kSite, {"PrivacyPolicy/"}, {kOwn, kSite}, false},
        {"", {"PrivacyPolicy/"}, {kOwn}, true},
        {kSite, {""}, {kOwn, kSite}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " failing " + std::to_string(c.failing.size()));
        // A new device for each case, so that the list of opened pages starts empty.
        device = std::make_shared<platform::HeadlessDevice>();
        device->FailToOpen(c.failing);
        platform::Device::SetBackend(device);
        Open(kAccepted);
        OpenPrivacyMenu();
        // Set on the menu once it is open, in place of the address from the shipped settings.
        engine.FindObject("RODO_PrivacyMenu")->GetComponent<RODOPrivacyMenu>()->privacyPolicyLink =
            c.site;
        Click("PolicyButton");
        EXPECT_EQ(device->OpenedUrls(), c.asked);
        SceneObject* notice = engine.FindObject("Message");
        // An inactive notice does not count as telling the player, so finding the object is not
        // enough.
        const bool told = notice && notice->ActiveInHierarchy();
        EXPECT_EQ(told, c.told);
        if (told) {
            EXPECT_THAT(notice->GetComponent<platform::Text>()->text,
                        HasSubstr("could not be opened"));
        }
        Seconds(7);
    }
}

// Follows the withdrawal over time: file and SDK change with the click, the new prompt exists a
// second later, and the confirmation and the menu are gone 0.4 seconds after that. Looking at the
// panel too early would find none.
TEST_F(ConsentFlow, WithdrawingClearsTheAcceptanceAtOnceAndAsksAgainASecondLater) {
    Open(kAccepted);
    OpenPrivacyMenu();
    Click("WithdrawButton");
    EXPECT_EQ(File(), kNotAccepted);
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Withheld) << "the SDK stops using it";
    EXPECT_EQ(ConsentPanel(), nullptr);
    ASSERT_NE(engine.FindObject("RODO_CancelConsent_Sucessfully"), nullptr);

    Seconds(1);
    ASSERT_NE(ConsentPanel(), nullptr);
    Seconds(0.4f);
    EXPECT_EQ(engine.FindObject("RODO_CancelConsent_Sucessfully"), nullptr);
    EXPECT_EQ(engine.FindObject("RODO_PrivacyMenu"), nullptr);
    Seconds(1);
    EXPECT_FLOAT_EQ(PanelGroup().alpha, 1) << "the consent panel is up again";

    engine.LoadScene(Scenes::WAVES_SCENE);
    Seconds(0.1f);
    EXPECT_NE(ConsentPanel(), nullptr) << "and at every puzzle start until the player agrees";
}

// Two prompts could be due here: the one a second after the puzzle starts and the one a second
// after the withdrawal. The pauses before the withdrawal add up to 0.65 seconds, so it comes
// before the first is due, and the wait of 1.5 seconds covers both.
TEST_F(ConsentFlow, AWithdrawalBeforeTheFirstPanelComesLeavesOnePanelToAnswerOnce) {
    Open(kNotAccepted);
    // Options, privacy menu and withdrawal, all within the second before the panel comes.
    Seconds(0.1f);
    Click("OptionsButton");
    Seconds(0.2f);
    Click("PrivacyButton");
    Seconds(0.35f);
    Click("WithdrawButton");
    Seconds(1.5f);
    const auto panels = [this] {
        int count = 0;
        const platform::Scene& scene = *engine.LoadedScenes().front();
        // Counts the scene's root objects by name, because FindObject returns a single object and
        // could not reveal a second panel.
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            count += scene.Root(i).Name() == "RODO_Info" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(panels(), 1);
    Click("AgreeButton");
    Seconds(0.5f);
    EXPECT_EQ(panels(), 0) << "one answer is enough";
    EXPECT_TRUE(Player().RODOAccepted);
}

TEST_F(ConsentFlow, AWithdrawalIsStoredEvenWhenTheGameClosesDuringTheWait) {
    Open(kAccepted);
    OpenPrivacyMenu();
    Click("WithdrawButton");
    // Quitting straight after the click leaves no time for the second's wait, so the file can be
    // right only if the withdrawal was saved at once.
    engine.Quit();
    engine.Step(kFrame);
    EXPECT_EQ(File(), kNotAccepted);
}

TEST_F(ConsentFlow, AWithdrawalThatCannotBeSavedIsToldAndStillAsksAgain) {
    Open(kAccepted);
    OpenPrivacyMenu();
    std::optional<FileSizeLimit> fullDisk(std::in_place, 0);
    Click("WithdrawButton");
    fullDisk.reset();
    // The opposite of a failed acceptance: the withdrawal stands in memory and in the SDK although
    // the file still says accepted. In both cases a failed save ends with consent withheld.
    EXPECT_FALSE(Player().RODOAccepted) << "withdrawn in memory";
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Withheld);
    EXPECT_EQ(File(), kAccepted);
    EXPECT_THAT(Lines(platform::LogLevel::Warning),
                Contains(HasSubstr("The withdrawn consent could not be saved")));
    EXPECT_NE(engine.FindObject("Message"), nullptr) << "the save-failure notice is up";

    Seconds(2.5f);
    ASSERT_NE(ConsentPanel(), nullptr) << "the prompt comes back as after a stored withdrawal";
    // The notice is in front: the first tap closes it, the next one agrees.
    Click("AgreeButton");
    EXPECT_FALSE(Player().RODOAccepted);
    Seconds(0.1f);
    Click("AgreeButton");
    EXPECT_EQ(File(), kAccepted);
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Obtained);
}

// Walks through agreeing, withdrawing and agreeing again, and compares the SDK with the player's
// answer after each click and each single frame. A consent held wrongly for one frame only would
// escape checks made at the end of each step.
TEST_F(ConsentFlow, AtNoMomentDoesTheSdkHoldAConsentThePlayerHasNotGiven) {
    Open();
    const auto run = [this](float seconds, const char* when) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
            ExpectHeldConsentIsTheStoredAnswer(when);
        }
    };
    ExpectHeldConsentIsTheStoredAnswer("started");
    run(1.4f, "asked");
    Click("AgreeButton");
    ExpectHeldConsentIsTheStoredAnswer("agreed");
    run(0.5f, "after agreeing");
    Click("OptionsButton");
    run(0.5f, "options");
    Click("PrivacyButton");
    run(0.4f, "privacy menu");
    Click("WithdrawButton");
    ExpectHeldConsentIsTheStoredAnswer("withdrawn");
    run(2.5f, "asked again");
    Click("AgreeButton");
    ExpectHeldConsentIsTheStoredAnswer("agreed again");
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Obtained);
    // Changes of consent must reach the running SDK as reconfigurations; starting it a second time
    // would fail here.
    EXPECT_EQ(sdk->Starts().size(), 1u);
}

}  // namespace consent_flow_test
