// The panels: "LevelCompletedPanel" after each solved level, "WavesLevelsCompletedPanel" once
// every level is done, and "OptionsPanel".
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/panel_elements.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "core/game_levels.h"
#include "generation/daily_level.h"
#include "monetisation/privacy_button.h"
#include "platform/clipboard.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "presentation/animation_runner.h"
#include "presentation/decoded_text.h"
#include "presentation/key_button.h"
#include "presentation/message_decoding_animation.h"
#include "presentation/options_panel.h"
#include "presentation/orientation_layout.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_completed_panel.h"
#include "puzzle/level_list_panel.h"
#include "puzzle/outside_levels.h"
#include "puzzle/puzzle_reload.h"
#include "puzzle/share_text.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle/waves_game_controller.h"
#include "shell/asset_names.h"
#include "shell/audio_button.h"
#include "shell/back_listener.h"
#include "shell/calendar_today.h"
#include "shell/daily_record.h"
#include "shell/game.h"
#include "shell/get_translated_text.h"
#include "shell/language_controller.h"
#include "shell/template_names.h"
#include "shell/user_preferences.h"

namespace content {

namespace {

using platform::Ref;
using platform::Rgba;
using platform::SceneObject;
using platform::Template;
using platform::Vec2;

// Higher orders are drawn on top. The all-levels panel (50) can open the options (60) or the level
// list (70), and the options can open the list or the statistics (70), so a panel must keep a
// higher order than the ones that open it.
constexpr int kCompletionOrder = 50;
constexpr int kOptionsOrder = 60;
// Steps of the title's decoding per frame: a title of up to 17 letters settles in 24 frames,
// 0.4 s at 60 frames a second, before the panel's entrance ends.
constexpr int kTitleDecodingSteps = 5;
constexpr int kLevelListOrder = 70;
constexpr int kStatisticsOrder = 70;
// Fully opaque on purpose: the see-through effect comes from kDimAlpha on the cover's own alpha
// group, not from this colour.
constexpr Rgba kDim{0, 0, 0, 1};
constexpr float kDimAlpha = 0.65f;
constexpr Rgba kReward{1, 0.8f, 0.25f, 1};

// "Daily level": today's (UTC) daily level, one load per panel.
platform::Button& AddDailyButton(SceneObject& parent, Vec2 position) {
    platform::Button& daily = AddButton(parent, "DailyButton", "daily_button", position);
    daily.onClick.Add([button = Ref(daily)] {
        // The day is read on the tap and not when the panel is built, so a panel left open past
        // midnight UTC starts the new day's level. The same number picks the level and is stored
        // as its day, which keeps the two in step.
        const std::int32_t today = CalendarToday::Today();
        // The choice has to be in place before the reload on the next line starts, since the
        // reload itself is told nothing about which level to play.
        LevelChoice::PlayNext({.level = DailyLevel(today), .code = {}, .day = today});
        ReloadPuzzle(button.Get());
    });
    return daily;
}

// The sound switch of a panel, drawn on the accent colour.
SceneObject& AddSoundSwitch(SceneObject& parent, Vec2 position) {
    platform::Engine& engine = parent.GetEngine();
    SceneObject& soundSwitch = Child(parent, "AudioButton");
    AddRect(soundSwitch, kPanelCentre, position, {130, 130});
    soundSwitch.AddComponent<platform::Image>().color = kPanelAccent;
    // The toggle takes the tap and AudioButton does the work: the handler below passes each new
    // value to ToggleAudio.
    auto& toggle = soundSwitch.AddComponent<platform::Toggle>();
    auto& audio = soundSwitch.AddComponent<AudioButton>();
    audio.activeSprite = engine.LoadAsset<platform::Sprite>(Assets::kSoundOnIcon);
    audio.inactiveSprite = engine.LoadAsset<platform::Sprite>(Assets::kSoundOffIcon);
    toggle.onValueChanged.Add([audio = Ref(audio)](bool on) { audio->ToggleAudio(on); });
    AddSymbol(soundSwitch, kSoundSymbol, 64, {130, 130}).color = kPanelInk;
    audio.offMark = AddSoundOffMark(soundSwitch, kPanelInk);
    // The switch shows a symbol and no words, so it is named by a translation key, the same one
    // that labels its row in the options panel.
    NameControl(soundSwitch, "options_sound");
    return soundSwitch;
}

// The code field, a line for its refusal under it, and "Play a code".
std::vector<Ref<platform::UiRect>> AddCodeRows(SceneObject& root, float top) {
    // The three rows hang from `top`: the message sits 80 below the field and the button 180 below
    // it. With the options panel's top of -120 they land at -120, -200 and -300.
    SceneObject& field = Child(root, "CodeField");
    auto& fieldRect = AddRect(field, kPanelCentre, {0, top}, {620, 100});
    field.AddComponent<platform::Image>().color = kPanelShade;
    auto& input = field.AddComponent<platform::InputField>();
    input.fontSize = 34;

    SceneObject& message = Child(root, "CodeMessage");
    auto& messageRect = AddRect(message, kPanelCentre, {0, top - 80}, {760, 60});
    auto& messageText = AddLabel(message, "code_refused", 30);
    messageText.color = kReward;
    // Hidden until a code is refused; the handler below switches it on.
    message.SetActive(false);

    platform::Button& play = AddButton(root, "PlayCodeButton", "play_code_button", {0, top - 180});
    play.GetComponent<platform::UiRect>()->size = {620, 120};
    // The message is captured by reference, which holds as long as the button and the message live
    // and die together as children of the same panel.
    play.onClick.Add([input = Ref(input), &message, button = Ref(play)] {
        std::string code = input->Text();
        // Spaces and tabs are dropped wherever they stand, so a code pasted as "AB CD" is read as
        // "ABCD". Other characters reach the parser unchanged.
        std::erase_if(code, [](char c) { return c == ' ' || c == '\t'; });
        try {
            // A FormatError leaves the panel open with the puzzle untouched, because the return in
            // the handler skips the reload. Other exceptions are not caught here.
            PlayLevelCodeNext(code, kPuzzleLimits);
        } catch (const platform::FormatError& error) {
            // The reason in the log, the refusal on the panel.
            platform::Log::Warning(error.what());
            message.SetActive(true);
            return;
        }
        ReloadPuzzle(button.Get());
    });
    // The order is field, message, button. The options panel pairs these with its landscape places
    // by index, so a change here needs the same change there.
    return {fieldRect, messageRect, play.GetComponent<platform::UiRect>()};
}

// "Share": the day or the code, the time and the hints, through the share sheet or the
// clipboard, which a note under the button then says.
void AddShareButton(SceneObject& root, const WavesGameController& game, OrientationLayout& layout) {
    // The caller must have checked that game.Outside() holds a level, as it is dereferenced below
    // to build the text.
    platform::Button& share = AddButton(root, "ShareButton", "share_button", {0, -600});
    SceneObject& note = Child(root, "SharedNote");
    AddRect(note, kPanelCentre, {0, -720}, {760, 60});
    PlaceInLandscape(layout, share, {420, -140});
    PlaceInLandscape(layout, note, {420, -250});
    AddLabel(note, "copied_note", 34).color = kPanelAccent;
    note.SetActive(false);
    // Built once, with the panel, so the time and hints are those of the moment the level was
    // completed. The handler keeps its own copy of the string and does not need the game
    // controller when the button is tapped.
    const std::string text =
        ShareText(*game.Outside(), game.HintsUsed(), game.SecondsTaken(), [](std::string_view key) {
            // Without a language controller the key itself stands in for the message, so the text
            // can still be put together.
            const Ref<BranticInc::LanguageController> language = Game::LanguageController();
            return language ? language->GetMessage(key) : std::string(key);
        });
    share.onClick.Add([text, &note] {
        // The note appears when the text went to the clipboard; for any other result it stays
        // hidden, as "copied" would be untrue.
        if (platform::Clipboard::Share(text) == platform::Clipboard::Shared::Clipboard) {
            note.SetActive(true);
        }
    });
}

Template LevelCompletedPanelTemplate() {
    return Template(Templates::kLevelCompletedPanel, [](SceneObject& root) {
        AddPanelCanvas(root, kCompletionOrder);
        // In landscape the tick stands on the left, the reward and the buttons on the right.
        auto& layout = root.AddComponent<OrientationLayout>();
        // The panel component is created early and filled in as the parts are built: the alpha
        // group here, the logo's rectangle and the next-level button further down.
        auto& panel = root.AddComponent<UI::LevelCompletedPanel>();
        panel.canvasGroup = root.AddComponent<platform::CanvasGroup>();
        AddCover(root, kPanelShade);
        // The controller may be absent, so each use below tests the pointer first. LevelIndex
        // counts from zero: with 30 shipped levels, index 29 gives 29 + 1 == 30 and the last-level
        // title. A level from outside the shipped list does not count as the last one, whatever
        // its index.
        const WavesGameController* game = root.GetEngine().FindFirst<WavesGameController>();
        // The last shipped level says so at once, not only after "Next level".
        const bool lastLevel = game && !game->Outside() &&
                               game->LevelIndex() + 1 == Game::GameLevels()->WavesLevelsAmount();
        SceneObject& title = AddTitle(
            root, lastLevel ? "last_level_completed_title" : "level_completed_title", {0, 560});
        PlaceInLandscape(layout, title, {0, 420});
        title.AddComponent<MessageDecodingAnimation>();
        title.AddComponent<AnimationRunner>().playableSteps = kTitleDecodingSteps;
        title.AddComponent<DecodedText>();
        // The hint points the level earned.
        SceneObject& reward = Child(root, "Reward");
        // The amount shown is the price of one hint, read from WaveHintController, so the text
        // follows that constant if it changes. With no controller in the scene the reward stays
        // visible.
        AddRect(reward, kPanelCentre, {0, 450}, {600, 90});
        AddSymbol(reward, "+" + std::to_string(WaveHintController::HINT_PRICE), 64, {600, 90})
            .color = kReward;
        // A replayed level pays nothing again.
        reward.SetActive(!game || !game->Replaying());
        PlaceInLandscape(layout, reward, {420, 230});

        SceneObject& logo = Child(root, "Logo");
        panel.logoImage = AddRect(logo, kPanelCentre, {0, 160}, {440, 440});
        PlaceInLandscape(layout, logo, {-420, 20});
        auto& picture = logo.AddComponent<platform::Image>();
        picture.sprite = std::make_shared<platform::Sprite>("LevelCompletedLogo", kPanelAccent);
        picture.color = kPanelAccent;
        // A child of the logo at its centre, so the tick follows when the logo moves in landscape
        // and needs no entry of its own in the layout.
        SceneObject& mark = Child(logo, "Mark");
        AddRect(mark, kPanelCentre, {}, {440, 440});
        auto& tick = mark.AddComponent<platform::Text>();
        tick.text = "✓";
        tick.fontSize = 300;
        tick.color = kPanelInk;
        // The tick is decoration and must not catch presses.
        tick.raycastTarget = false;

        platform::Button& next = AddButton(root, "NextLevelButton", "next_level_button", {0, -420});
        panel.nextLevelButton = next.GetComponent<platform::UiRect>();
        PlaceInLandscape(layout, next, {420, 40});
        next.Object().AddComponent<KeyButton>().keys = {platform::Key::Return,
                                                        platform::Key::Space};
        // One load per panel: a second tap during the transition would reload the level again.
        next.onClick.Add([target = Ref(panel), button = Ref(next)] {
            // The button is switched off before the load is asked for, so no further tap can get
            // in between the two.
            button->interactable = false;
            target->LoadNextLevel();
        });
        // A level tried from a tool has neither a code nor a day to share.
        if (game && game->Outside() && game->Outside()->returnScene.empty()) {
            AddShareButton(root, *game, layout);
        }
    });
}

Template WavesLevelsCompletedPanelTemplate() {
    return Template(Templates::kWavesLevelsCompletedPanel, [](SceneObject& root) {
        // Shares its order with the level-completed panel, below the options and the level list
        // that its buttons open.
        AddPanelCanvas(root, kCompletionOrder);
        // Opaque: the puzzle behind it has no level to show.
        AddCover(root, kPanelInk);
        // In landscape the words stand on the left, the buttons on the right.
        auto& layout = root.AddComponent<OrientationLayout>();
        // AddTitle runs first and hands its object straight on, so the title is placed for both
        // orientations in one statement.
        PlaceInLandscape(layout, AddTitle(root, "all_levels_completed_title", {0, 240}),
                         {-460, 260});
        SceneObject& message = Child(root, "Message");
        AddRect(message, kPanelCentre, {0, -20}, {940, 300});
        AddLabel(message, "all_levels_completed_message", 48);
        PlaceInLandscape(layout, message, {-460, 0});
        // Every level stays open for another go.
        platform::Engine& engine = root.GetEngine();
        platform::Button& levelsButton =
            AddButton(root, "LevelsButton", "levels_button", {0, -600});
        // The list opens on top and this panel stays where it is, ready to be seen again when the
        // list closes.
        levelsButton.onClick.Add(
            [&engine] { engine.Instantiate(engine.LoadTemplate(Templates::kLevelListPanel)); });
        PlaceInLandscape(layout, levelsButton, {480, -180});
        PlaceInLandscape(layout, AddDailyButton(root, {0, -260}), {480, 180});
        // The puzzle's own top row lies under this opaque panel: its switches come along.
        PlaceInLandscape(layout, AddSoundSwitch(root, {-430, 850}), {-850, 430});
        SceneObject& options = Child(root, "OptionsButton");
        AddRect(options, kPanelCentre, {-270, 850}, {130, 130});
        PlaceInLandscape(layout, options, {-690, 430});
        options.AddComponent<platform::Image>().color = kPanelAccent;
        options.AddComponent<platform::Button>().onClick.Add(
            [&engine] { engine.Instantiate(engine.LoadTemplate(Templates::kOptionsPanel)); });
        AddSymbol(options, "...", 48, {130, 130}).color = kPanelInk;

        // Leaves the builder early when there are no endless levels to offer. Anything the panel
        // needs in both cases has to be built above this point, because code below it runs just
        // for the endless button.
        const Ref<GameLevels> levels = Game::GameLevels();
        if (!levels || !levels->OffersEndlessLevels()) {
            return;
        }
        // Fills the gap left between the daily button at -260 and the levels button at -600; in
        // landscape the three stand at 180, 0 and -180. When it is not offered, the other two keep
        // their places.
        platform::Button& endless =
            AddButton(root, "EndlessLevelsButton", "endless_levels_button", {0, -420});
        // One load per panel, as with the next-level button.
        endless.onClick.Add([button = Ref(endless)] { PlayEndlessLevels(button.Get()); });
        PlaceInLandscape(layout, endless, {480, 0});
    });
}

Template OptionsPanelTemplate() {
    return Template(Templates::kOptionsPanel, [](SceneObject& root) {
        platform::Engine& engine = root.GetEngine();
        AddPanelCanvas(root, kOptionsOrder);
        root.AddComponent<platform::CanvasGroup>();
        auto& panel = root.AddComponent<UI::OptionsPanel>();
        // One reference shared by the back action and the close button, so both ways out go
        // through the same FadeOut.
        const Ref<UI::OptionsPanel> self(panel);
        root.AddComponent<BranticInc::BackListener>().onBackAction.Add([self] { self->FadeOut(); });
        // The fade takes the cover to full alpha; its own group keeps it a see-through dim.
        panel.background = AddCover(root, kDim);
        panel.background->Object().AddComponent<platform::CanvasGroup>().alpha = kDimAlpha;

        // The frame and the rows on it are siblings, so each scales on its own.
        SceneObject& frame = Child(root, "Frame");
        panel.frame = AddRect(frame, kPanelCentre, {0, 40}, {860, 1560});
        frame.AddComponent<platform::Image>().color = kPanelFrame;

        SceneObject& title = AddTitle(root, "options_title", {0, 730});
        // Narrowed from AddTitle's 960 to fit inside the 860 wide frame. This has to precede the
        // landscape placement below, which records the size as it is then.
        title.GetComponent<platform::UiRect>()->size = {760, 120};

        // The row is one rectangle with the label and the switch as children placed relative to
        // it, so it scales and moves as a unit and needs a single entry in each list below.
        SceneObject& sound = Child(root, "SoundRow");
        AddRect(sound, kPanelCentre, {0, 590}, {760, 140});
        SceneObject& soundLabel = Child(sound, "Label");
        AddRect(soundLabel, kPanelCentre, {-150, 0}, {420, 100});
        AddLabel(soundLabel, "options_sound", 52);
        AddSoundSwitch(sound, {250, 0});

        // Cuts a button from 160 to 120 high, so that rows 140 apart leave a gap of 20 between
        // them, and returns its rectangle for the scalable list. The label is already 120 high and
        // is left alone.
        const auto row = [](platform::Button& button) -> Ref<platform::UiRect> {
            platform::UiRect& rect = *button.GetComponent<platform::UiRect>();
            rect.size = {620, 120};
            return rect;
        };
        platform::Button& privacy = AddButton(root, "PrivacyButton", "options_privacy", {0, 450});
        auto& privacyButton = privacy.Object().AddComponent<PrivacyButton>();
        // The privacy menu's template is loaded while this panel is being built, unlike the other
        // screens, which are looked up on the tap.
        privacyButton.privacyWindowPrefab = engine.LoadTemplate(Templates::kRodoPrivacyMenu);
        privacy.onClick.Add([target = Ref(privacyButton)] { target->OpenPrivacyMenu(); });

        platform::Button& levels = AddButton(root, "LevelsButton", "levels_button", {0, 310});
        levels.onClick.Add(
            [&engine] { engine.Instantiate(engine.LoadTemplate(Templates::kLevelListPanel)); });
        platform::Button& daily = AddDailyButton(root, {0, 170});
        platform::Button& statistics =
            AddButton(root, "StatisticsButton", "statistics_button", {0, 30});
        statistics.onClick.Add(
            [&engine] { engine.Instantiate(engine.LoadTemplate(Templates::kStatisticsPanel)); });
        // The top leaves room above for the statistics button at 30 and below for the close button
        // at -520, with the last code row at -300.
        const std::vector<Ref<platform::UiRect>> codeRows = AddCodeRows(root, -120);
        platform::Button& close = AddButton(root, "CloseButton", "close_button", {0, -520});
        close.onClick.Add([self] { self->FadeOut(); });

        // Lists the title and the rows that the panel scales beside the frame, which it holds
        // separately. A new row must be added here as well, or the panel will not know of it. The
        // calls to row() also do the resizing, so this list has to be built before the landscape
        // places are recorded.
        panel.scalable = {title.GetComponent<platform::UiRect>(),
                          sound.GetComponent<platform::UiRect>(),
                          row(privacy),
                          row(levels),
                          row(daily),
                          row(statistics)};
        panel.scalable.insert(panel.scalable.end(), codeRows.begin(), codeRows.end());
        panel.scalable.push_back(row(close));

        // In landscape: a wide frame, the switches and the screens on the left, the code and
        // the way out on the right.
        auto& layout = root.AddComponent<OrientationLayout>();
        // The frame is given a size of its own here because the portrait one, 860 × 1560, is too
        // tall for a wide screen. The entries after it keep the sizes they have.
        PlaceInLandscape(layout, frame, {0, 80}, Vec2{1760, 880});
        PlaceInLandscape(layout, title, {0, 440});
        PlaceInLandscape(layout, sound, {-420, 270});
        PlaceInLandscape(layout, privacy, {-420, 130});
        PlaceInLandscape(layout, levels, {-420, -10});
        PlaceInLandscape(layout, daily, {-420, -150});
        PlaceInLandscape(layout, statistics, {420, 270});
        // Matches the order AddCodeRows returns: field, message, button. The loop runs over
        // codeRows, so this array needs at least as many places as there are rows.
        const Vec2 codeRowPlaces[] = {{420, 130}, {420, 50}, {420, -40}};
        for (std::size_t i = 0; i < codeRows.size(); ++i) {
            layout.Add(*codeRows[i], codeRowPlaces[i]);
        }
        PlaceInLandscape(layout, close, {420, -200});
    });
}

// A page button, half a row wide, its label a size smaller so that "Poprzednie" keeps its margins.
void NarrowButton(platform::Button& button) {
    // Cuts down a button made by AddButton, whose width of 620 would not leave room for two of
    // them and the page number in one row. Call it before PlaceInLandscape, which records the size
    // at that moment.
    button.GetComponent<platform::UiRect>()->size = {340, 140};
    // Depends on AddButton naming the label's object "Label"; a rename there would break this
    // lookup.
    SceneObject& label = *button.Object().FindChild("Label");
    label.GetComponent<platform::UiRect>()->size = {340, 120};
    label.GetComponent<platform::Text>()->fontSize = 46;
}

Template LevelListPanelTemplate() {
    return Template(Templates::kLevelListPanel, [](SceneObject& root) {
        AddPanelCanvas(root, kLevelListOrder);
        // Opaque: it opens over the options panel or the all-levels panel, whose words would
        // show through a see-through shade.
        AddCover(root, kPanelInk);
        auto& panel = root.AddComponent<UI::LevelListPanel>();
        const Ref<UI::LevelListPanel> self(panel);
        // Colours the panel uses for its level buttons: solved levels take the frame colour, which
        // is also what the cells start with, and the next one takes the accent.
        panel.solvedColour = kPanelFrame;
        panel.nextColour = kPanelAccent;
        root.AddComponent<BranticInc::BackListener>().onBackAction.Add([self] { self->Close(); });
        // In landscape: the levels five a row on the left, the page and the way out on the right.
        auto& layout = root.AddComponent<OrientationLayout>();
        PlaceInLandscape(layout, AddTitle(root, "levels_title", {0, 620}), {-300, 450});
        // A page holds 4 × 5 = 20 levels. The same 20 cells fill four rows of five in landscape,
        // so the column count changes with the orientation but the number of cells does not.
        constexpr int kColumns = 4;
        constexpr int kRows = 5;
        constexpr int kLandscapeColumns = 5;
        for (int slot = 0; slot < kColumns * kRows; ++slot) {
            SceneObject& cell = Child(root, "LevelButton");
            cell.SetName("LevelButton_" + std::to_string(slot));
            // Centres four columns around zero: columns 0 to 3 land at -330, -110, 110 and 330.
            // Slot 5 is column 1 of row 1, so it goes to x = -110, y = 200.
            const float x = (static_cast<float>(slot % kColumns) - 1.5f) * 220;
            const float y = 380 - static_cast<float>(slot / kColumns) * 180;
            AddRect(cell, kPanelCentre, {x, y}, {190, 150});
            // The same slot falls in another column here: slot 5 is column 0 of row 1, at x = -300
            // - 440 = -740 and y = 300 - 170 = 130.
            PlaceInLandscape(layout, cell,
                             {-300 + (static_cast<float>(slot % kLandscapeColumns) - 2) * 220,
                              300 - static_cast<float>(slot / kLandscapeColumns) * 170});
            cell.AddComponent<platform::Image>().color = kPanelFrame;
            auto& button = cell.AddComponent<platform::Button>();
            // The handler carries the slot on the page and not a level number, since the same 20
            // buttons serve whichever page is shown. The panel turns the slot into a level.
            button.onClick.Add(
                [self, slot] { self->OnLevelButton(static_cast<std::size_t>(slot)); });
            AddSymbol(cell, "", 56, {190, 150});
            // Added in slot order, so the index in levelButtons equals the slot the handler
            // reports.
            panel.levelButtons.emplace_back(button);
        }
        platform::Button& previous =
            AddButton(root, "PreviousPageButton", "previous_page", {-330, -500});
        NarrowButton(previous);
        previous.onClick.Add([self] { self->TurnPage(-1); });
        // The arrow keys work as the two page buttons, left for the previous page and right for
        // the next.
        previous.Object().AddComponent<KeyButton>().keys = {platform::Key::LeftArrow};
        platform::Button& next = AddButton(root, "NextPageButton", "next_page", {330, -500});
        NarrowButton(next);
        next.onClick.Add([self] { self->TurnPage(1); });
        next.Object().AddComponent<KeyButton>().keys = {platform::Key::RightArrow};
        panel.previousPage = previous;
        panel.nextPage = next;
        SceneObject& pageNumber = Child(root, "PageLabel");
        AddRect(pageNumber, kPanelCentre, {0, -500}, {340, 100});
        panel.pageText = AddSymbol(pageNumber, "", 40, {340, 100});
        const Ref<BranticInc::LanguageController> language = Game::LanguageController();
        // Looked up once, when the panel is built. Without a language controller the word is left
        // empty.
        panel.pageWord = language ? language->GetMessage("page_label") : std::string();
        // A turn by zero pages, to bring the panel to its first page. It comes after the level
        // buttons, the page buttons, the page text and the page word have been handed over, so
        // that they are set when it runs.
        panel.TurnPage(0);
        platform::Button& close = AddButton(root, "CloseButton", "close_button", {0, -680});
        close.onClick.Add([self] { self->Close(); });
        PlaceInLandscape(layout, previous, {620, 200});
        PlaceInLandscape(layout, pageNumber, {620, 60});
        PlaceInLandscape(layout, next, {620, -80});
        PlaceInLandscape(layout, close, {620, -260});
    });
}

// Hours and minutes, "2 h 05 min".
std::string PlayedText(std::int64_t minutes) {
    // The remainder gets a leading zero when it has one digit: 125 minutes give "2 h 05 min" and 5
    // give "0 h 05 min". Hours do not roll over into days, so 1500 minutes read "25 h 00 min".
    // Expects a count that is not negative.
    const std::string rest = std::to_string(minutes % 60);
    return std::to_string(minutes / 60) + " h " + (rest.size() < 2 ? "0" : "") + rest + " min";
}

// What the player file counts, as it stands now: a label and a value a row.
Template StatisticsPanelTemplate() {
    return Template(Templates::kStatisticsPanel, [](SceneObject& root) {
        AddPanelCanvas(root, kStatisticsOrder);
        AddCover(root, kPanelShade);
        // Back and the close button both destroy the panel's root directly, with no fade in
        // between.
        root.AddComponent<BranticInc::BackListener>().onBackAction.Add(
            [&root] { root.GetEngine().Destroy(root); });
        // In landscape: two columns of three rows.
        auto& layout = root.AddComponent<OrientationLayout>();
        PlaceInLandscape(layout, AddTitle(root, "statistics_title", {0, 560}), {0, 430});
        const Ref<UserPreferences> preferences = Game::UserPreferences();
        // A copy taken when the panel is built, so the figures do not change while it is open.
        // Without preferences a default PlayerData is shown instead.
        const PlayerData data = preferences ? preferences->PlayerData() : PlayerData{};
        // Adds the time not yet written to the player file, in whole minutes: 123 saved minutes
        // and 150 unsaved seconds give 123 + 2 = 125, shown as "2 h 05 min".
        const std::int64_t minutes =
            data.minutesPlayed +
            static_cast<std::int64_t>(preferences ? preferences->UnsavedSeconds() / 60 : 0);
        // The current streak is worked out against today's date, while the best streak is shown as
        // stored. The order of the rows is their order on screen, and decides their landscape
        // column too.
        const struct {
            const char* name;
            const char* key;
            std::string value;
        } rows[] = {
            {"LevelsSolved", "statistics_levels_solved", std::to_string(data.wavesProgress)},
            {"HintsBought", "statistics_hints_bought", std::to_string(data.hintsBought)},
            {"Replays", "statistics_replays", std::to_string(data.replays)},
            {"DailyStreak", "statistics_daily_streak",
             std::to_string(CurrentDailyStreak(data, CalendarToday::Today()))},
            {"BestDailyStreak", "statistics_best_daily_streak",
             std::to_string(data.bestDailyStreak)},
            {"TimePlayed", "statistics_time_played", PlayedText(minutes)},
        };
        // Portrait uses y, falling by 130 a row from 380 to -270. Landscape uses index: rows 0 to
        // 2 go left and 3 to 5 right, so index 4 lands at x = 450, y = 250 - 140 = 110. A seventh
        // row would fall on the fourth in landscape, as 6 % 3 is 0 again.
        float y = 380;
        int index = 0;
        for (const auto& row : rows) {
            SceneObject& line = Child(root, row.name);
            AddRect(line, kPanelCentre, {0, y}, {860, 110});
            PlaceInLandscape(
                layout, line,
                {index < 3 ? -450.0f : 450.0f, 250 - static_cast<float>(index % 3) * 140});
            ++index;
            SceneObject& label = Child(line, "Label");
            AddRect(label, kPanelCentre, {-170, 0}, {520, 100});
            AddLabel(label, row.key, 44);
            // Wide enough for the time played, "12 h 05 min", on one line.
            SceneObject& value = Child(line, "Value");
            AddRect(value, kPanelCentre, {260, 0}, {340, 100});
            AddSymbol(value, row.value, 52, {340, 100}).color = kPanelAccent;
            y -= 130;
        }
        platform::Button& close = AddButton(root, "CloseButton", "close_button", {0, -480});
        close.onClick.Add([&root] { root.GetEngine().Destroy(root); });
        PlaceInLandscape(layout, close, {0, -200});
    });
}

}  // namespace

// The order of these calls is free: the panels load one another's templates by name on a tap, not
// while registering. The options panel also needs the privacy menu, which RegisterPrivacyPanels
// registers, by the time it is built.
void RegisterPanels(platform::Engine& engine) {
    engine.RegisterTemplate(StatisticsPanelTemplate());
    engine.RegisterTemplate(LevelCompletedPanelTemplate());
    engine.RegisterTemplate(WavesLevelsCompletedPanelTemplate());
    engine.RegisterTemplate(OptionsPanelTemplate());
    engine.RegisterTemplate(LevelListPanelTemplate());
}

}  // namespace content
