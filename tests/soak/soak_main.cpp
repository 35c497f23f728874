// zarvello_soak: a random game of the given length in game time, under whatever sanitizers the
// build has. It plays the real game headless: random gestures for a while, then a proof that
// the game still has a way on (the moves of a player who knows the answer must bring the next
// level), over and over, with trips to daily and code levels through the options panel, to the
// level creation tool (generate, keep, list, delete, save, and a try of the level shown in the
// puzzle, which must lead back to the tool), and a restart on the same player files now and then,
// some of them as a player past the shipped levels, who goes on into the endless levels. It fails
// on any logged error, on a level that no tap or hint can solve any more, on a way on that does
// not come, and on progress lost across a restart. With --window it plays in a window on SDL's
// dummy drivers instead, where a debug build also checks, in every frame that makes no picture,
// that the picture made anyway is the one on screen.
//
//   zarvello_soak GAME_SECONDS [SEED] [--window]
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "content/ui_font.h"
#include "core/game_levels.h"
#include "core/level_code.h"
#include "engine/sdl/sdl_host.h"
#include "game_app.h"
#include "game_sounds.h"
#include "generation/daily_level.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "random_player.h"
#include "screen_controls.h"
#include "script_player.h"
#include "shell/game.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"
#include "way_forward.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// How long a proof of the way on may take: a level solved, its panel and the overlay.
constexpr double kWayForwardSeconds = 30;

struct Failure {
    std::string what;
};

struct Figures {
    double gameSeconds = 0;
    std::uint64_t frames = 0;
    std::uint64_t moves = 0;
    std::uint64_t refusedMoves = 0;
    std::uint64_t levelsLoaded = 0;
    std::uint64_t waysForward = 0;
    std::uint64_t restarts = 0;
    std::uint64_t gamesFinished = 0;
    std::uint64_t warnings = 0;
    std::uint64_t dailyLevels = 0;
    std::uint64_t codeLevels = 0;
    std::uint64_t toolVisits = 0;
    std::uint64_t triedLevels = 0;
    std::uint64_t endlessLevels = 0;
};

std::optional<std::uint64_t> Whole(const char* text) {
    std::uint64_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [at, error] = std::from_chars(text, end, value);
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// One run of the game, from its start to a quit, a restart or the end of the soak.
class Session {
  public:
    Session(const std::filesystem::path& data, std::uint32_t seed, Figures& figures,
            std::mt19937& random, bool endless, bool window)
        : figures_(figures), random_(random), player_(seed), endless_(endless) {
        app::GameOptions options;
        options.headless = !window;
        options.dt = kFrame;
        options.seed = seed;
        options.dataDir = data.string();
        options.levelsOut = (data / "kept.json").string();
        game_ = std::make_unique<app::GameApp>(
            options,
            [&](platform::Engine& engine) {
                if (window) {
                    host_.emplace(engine);
                    host_->Init({.fixedDelta = kFrame,
                                 .pace = false,
                                 .dataDirectory = data,
                                 .uiFont = content::UiFont()});
                }
                content::Register(engine);
                app::RegisterSounds(engine);
            },
            false);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (host_) {
            host_->Quit();
        }
    }

    // Plays this many seconds of frames, or until the game quits. Throws Failure.
    void Play(double seconds) {
        platform::Engine& engine = game_->Engine();
        // A player past the shipped levels takes the endless ones the end panel offers.
        for (double played = 0;
             game_->Running() && !(AllLevelsDone() && !endless_) && played < seconds;
             played += kFrame) {
            Gesture(engine);
            if (host_) {
                host_->Frame();
            } else {
                game_->RunFrame();
            }
            ++figures_.frames;
            figures_.gameSeconds += kFrame;
            Check(engine);
        }
    }

    bool Running() const { return game_->Running(); }
    // The end of the game: the panel that says so has nothing to lead on to.
    bool AllLevelsDone() {
        return game_->Engine().FindObject("WavesLevelsCompletedPanel") != nullptr;
    }
    std::int32_t Progress() { return Game::UserPreferences()->PlayerData().wavesProgress; }
    std::int32_t ShippedLevels() { return Game::GameLevels()->WavesLevelsAmount(); }

  private:
    void Gesture(platform::Engine& engine) {
        if (!gesture_ || gesture_->Finished()) {
            gesture_.reset();
            std::optional<app::ScriptEvent> move = NextMove(engine);
            if (!move) {
                return;
            }
            gesture_.emplace(std::vector<app::ScriptEvent>{*move});
            ++figures_.moves;
        }
        try {
            gesture_->BeforeFrame(*game_);
        } catch (const app::ScriptError& error) {
            // The target went away or cannot be tapped as things stand: a finger would miss too.
            ++figures_.refusedMoves;
            gesture_.reset();
            if (wayForward_) {
                throw Failure{"the way on took a gesture the game refused: " +
                              std::string(error.what())};
            }
        }
    }

    std::optional<app::ScriptEvent> NextMove(platform::Engine& engine) {
        const double now = engine.SinceStart();
        if (wayForward_) {
            if (now > wayForwardUntil_) {
                throw Failure{"no way on: the moves that solve the level brought no new level in " +
                              std::to_string(static_cast<int>(kWayForwardSeconds)) + " s" +
                              Describe(engine)};
            }
            return wayForward_->NextMove(engine);
        }
        if (!queued_.empty()) {
            if (now < nextMove_) {
                return std::nullopt;
            }
            nextMove_ = now + 1;
            Queued next = queued_.front();
            queued_.pop_front();
            if (!next.openScene.empty()) {
                // As a designer starts the game with --scene.
                Game::LoadingCanvas()->LoadScene(next.openScene);
                return std::nullopt;
            }
            app::ScriptEvent move = next.move;
            if (queued_.empty()) {
                // Whatever level the trip opened must have its way on too.
                nextWayForward_ = now + 2;
            }
            return move;
        }
        if (now >= nextOutsideTrip_) {
            if (std::uniform_int_distribution<int>(0, 2)(random_) == 0) {
                QueueToolTrip();
            } else {
                QueueOutsideTrip();
            }
            nextOutsideTrip_ = now + std::uniform_real_distribution<double>(30, 120)(random_);
            return std::nullopt;
        }
        if (now >= nextWayForward_) {
            wayForward_.emplace();
            wayForwardUntil_ = now + kWayForwardSeconds;
            return wayForward_->NextMove(engine);
        }
        if (now < nextMove_) {
            return std::nullopt;
        }
        nextMove_ = now + player_.Pause();
        return player_.NextMove(engine);
    }

    // Through the options panel to today's daily level or to a typed level code: the code of a
    // random day's daily level, now and then with a typing slip the panel must refuse.
    void QueueOutsideTrip() {
        using Action = app::ScriptEvent::Action;
        const auto tap = [](const char* name) {
            app::ScriptEvent move;
            move.action = Action::TapObject;
            move.target = name;
            return move;
        };
        queued_.push_back({tap("OptionsButton")});
        if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
            queued_.push_back({tap("DailyButton")});
            return;
        }
        std::string code = EncodeLevel(
            DailyLevel(std::uniform_int_distribution<std::int32_t>(20000, 21000)(random_)));
        if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) {
            code[code.size() / 2] = code[code.size() / 2] == 'x' ? 'y' : 'x';
        }
        queued_.push_back({tap("CodeField")});
        app::ScriptEvent type;
        type.action = Action::Type;
        type.target = code;
        queued_.push_back({type});
        queued_.push_back({tap("PlayCodeButton")});
    }

    // To the level creation tool and through its controls: levels generated, kept (one twice),
    // listed and one deleted, saved, one from a typed seed, and the level shown tried in the
    // puzzle, whose way on leads back to the tool. An offer of levels an earlier session left
    // unsaved is answered first; the taps the screen refuses are missed moves.
    void QueueToolTrip() {
        using Action = app::ScriptEvent::Action;
        const auto move = [this](Action action, std::string target) {
            app::ScriptEvent event;
            event.action = action;
            event.target = std::move(target);
            queued_.push_back({event});
        };
        queued_.push_back({.move = {}, .openScene = Scenes::kLevelCreationScene});
        move(Action::TapObject, std::uniform_int_distribution<int>(0, 1)(random_) == 0
                                    ? "TakeRecoveredButton"
                                    : "DropRecoveredButton");
        for (const char* name : {"GenerateButton", "AddButton", "AddButton", "GenerateButton",
                                 "AddButton", "KeptButton", "DeleteButton", "KeptCloseButton"}) {
            move(Action::TapObject, name);
        }
        if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
            move(Action::TapObject, "SaveButton");
        }
        move(Action::TapObject, "SeedField");
        for (int i = 0; i < 10; ++i) {
            app::ScriptEvent backspace;
            backspace.action = Action::Key;
            backspace.key = platform::Key::Backspace;
            queued_.push_back({backspace});
        }
        move(Action::Type, std::to_string(random_()));
        move(Action::TapObject, "GenerateButton");
        move(Action::TapObject, "TryButton");
        ++figures_.toolVisits;
        inTool_ = true;
    }

    void Check(platform::Engine& engine) {
        for (const platform::LogEntry& entry : engine.Log().Entries()) {
            if (entry.level == platform::LogLevel::Error) {
                throw Failure{"logged error: " + entry.text};
            }
            if (entry.level == platform::LogLevel::Warning) {
                ++figures_.warnings;
            }
        }
        // Read once; hours of lines would only fill memory.
        engine.Log().Clear();

        const WavesGameController* controller = engine.FindFirst<WavesGameController>();
        if (controller && controller != controller_.Get()) {
            controller_ = const_cast<WavesGameController*>(controller);
            // The tool's own controller only sums the waves it shows; its coming is still the
            // way on from a tried level.
            figures_.levelsLoaded += controller->playsLevel ? 1 : 0;
            if (controller->Tried()) {
                ++figures_.triedLevels;
                triedSeen_ = inTool_;
            } else if (const auto& outside = controller->Outside()) {
                ++(outside->day ? figures_.dailyLevels : figures_.codeLevels);
            } else if (controller->LevelIndex() >= ShippedLevels()) {
                ++figures_.endlessLevels;
            }
            if (wayForward_) {
                wayForward_.reset();
                ++figures_.waysForward;
                nextWayForward_ =
                    engine.SinceStart() + std::uniform_real_distribution<double>(2, 40)(random_);
            }
        }
        // Back in the tool after the try (or stuck there with nothing tried, as a random tap
        // may leave it): the designer goes back to playing.
        if (inTool_ && queued_.empty() && engine.ActiveSceneName() == Scenes::kLevelCreationScene &&
            (wayForward_ || triedSeen_)) {
            wayForward_.reset();
            inTool_ = false;
            triedSeen_ = false;
            queued_.push_back({.move = {}, .openScene = Scenes::WAVES_SCENE});
        }
        if (engine.FrameCount() % 30 == 0) {
            if (const auto why = soak::WayForward::Unsolvable(engine)) {
                throw Failure{"no way on: " + *why + Describe(engine)};
            }
        }
    }

    static std::string Describe(platform::Engine& engine) {
        std::string text = "\n  scene " + engine.ActiveSceneName();
        const WavesGameController* controller = engine.FindFirst<WavesGameController>();
        if (!controller) {
            return text + ", no game controller";
        }
        text += ", level answer ids:";
        for (const std::int32_t id : controller->Level().answerIDs) {
            text += " " + std::to_string(id);
        }
        for (const platform::Ref<WaveButton>& button : controller->WavesButtons()) {
            if (button && button->Object().ActiveInHierarchy()) {
                text += "\n  " + button->Object().Name() + (button->IsOn() ? " on" : " off") +
                        ", offset " + std::to_string(button->Offset()) +
                        (button->ClueUsed() ? ", locked by a hint" : "");
            }
        }
        text += "\n  on screen:";
        for (const platform::Scene* scene : engine.LoadedScenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                if (scene->Root(i).ActiveInHierarchy()) {
                    text += " " + scene->Root(i).Name();
                }
            }
        }
        text += "\n  controls:";
        for (const platform::SceneObject* control : soak::ActiveControls(engine)) {
            text +=
                " " + control->Name() + (soak::PressableNow(*control) ? "" : " (covered or off)");
        }
        return text;
    }

    Figures& figures_;
    std::mt19937& random_;
    std::unique_ptr<app::GameApp> game_;
    // Only in a window; closed before the game ends.
    std::optional<platform::sdl::SdlHost> host_;
    soak::RandomPlayer player_;
    std::optional<app::ScriptPlayer> gesture_;
    std::optional<soak::WayForward> wayForward_;
    double wayForwardUntil_ = 0;
    double nextWayForward_ = 5;
    double nextMove_ = 1;
    double nextOutsideTrip_ = 20;
    struct Queued {
        app::ScriptEvent move;
        // Instead of the move: the scene to open.
        std::string openScene = {};
    };
    std::deque<Queued> queued_;
    bool endless_;
    // A trip to the tool is under way: it ends when a try's way on has led back there.
    bool inTool_ = false;
    bool triedSeen_ = false;
    platform::Ref<WavesGameController> controller_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc >= 2 && std::string_view(argv[argc - 1]) == "--window";
    if (window) {
        --argc;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    const std::optional<std::uint64_t> seconds = argc >= 2 ? Whole(argv[1]) : std::nullopt;
    const std::optional<std::uint64_t> seed = argc >= 3 ? Whole(argv[2]) : std::uint64_t{1};
    if (argc < 2 || argc > 3 || !seconds || *seconds == 0 || !seed || *seed > UINT32_MAX) {
        std::cerr << "usage: zarvello_soak GAME_SECONDS [SEED] [--window]: GAME_SECONDS a whole "
                     "number above 0, SEED 0 to 4294967295\n";
        return 2;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zarvello-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    Figures figures;
    std::mt19937 random(static_cast<std::uint32_t>(*seed));
    int status = 0;
    try {
        // A fresh player file starts at level 0.
        std::int32_t saved = 0;
        // Known after the first session.
        std::optional<std::int32_t> shipped;
        const std::filesystem::path file = data / UserPreferences::kFileName;
        while (figures.gameSeconds < static_cast<double>(*seconds)) {
            // Now and then another player, one past every shipped level, on files of their own
            // for the session; the usual player's files come back after it.
            // The second session always, so a short soak has one too.
            const bool endless = shipped && (figures.restarts == 1 ||
                                             std::uniform_int_distribution<int>(0, 3)(random) == 0);
            if (endless) {
                if (std::filesystem::exists(file)) {
                    std::filesystem::rename(file, data / "usual-player.dat");
                }
                std::ofstream(file) << R"({"wavesProgress":)" << *shipped
                                    << R"(,"hintPoints":0,"completedGames":0,)"
                                    << R"("audioEnabled":true,"RODOAccepted":true})";
            }
            Session session(data, static_cast<std::uint32_t>(random()), figures, random, endless,
                            window);
            shipped = session.ShippedLevels();
            if (endless) {
                const double length = std::min(static_cast<double>(*seconds) - figures.gameSeconds,
                                               std::uniform_real_distribution(60.0, 120.0)(random));
                session.Play(length);
                if (session.Progress() < *shipped) {
                    throw Failure{
                        "the endless levels lost progress: " + std::to_string(session.Progress()) +
                        " of " + std::to_string(*shipped) + " shipped levels"};
                }
                ++figures.restarts;
                std::filesystem::remove(file);
                if (std::filesystem::exists(data / "usual-player.dat")) {
                    std::filesystem::rename(data / "usual-player.dat", file);
                }
                continue;
            }
            if (session.Progress() != saved) {
                throw Failure{"progress lost across a restart: " + std::to_string(saved) +
                              " levels before, " + std::to_string(session.Progress()) + " after"};
            }
            const double left = static_cast<double>(*seconds) - figures.gameSeconds;
            const double length =
                std::min(left, std::uniform_real_distribution(60.0, 600.0)(random));
            session.Play(length);
            if (session.AllLevelsDone()) {
                // Every level solved: the next game starts from no player file.
                ++figures.gamesFinished;
                std::filesystem::remove(data / UserPreferences::kFileName);
                saved = 0;
            } else {
                saved = session.Progress();
            }
            ++figures.restarts;
        }
    } catch (const Failure& failure) {
        std::cerr << "zarvello_soak: after " << figures.gameSeconds
                  << " s of game time: " << failure.what << "\n";
        status = 1;
    }
    std::filesystem::remove_all(data);
    std::cout << "game time " << static_cast<std::uint64_t>(figures.gameSeconds) << " s, "
              << figures.frames << " frames, " << figures.moves << " gestures ("
              << figures.refusedMoves << " missed), " << figures.levelsLoaded << " levels loaded, "
              << figures.waysForward << " ways on shown, " << figures.restarts << " restarts, "
              << figures.gamesFinished << " games finished, " << figures.dailyLevels << " daily, "
              << figures.codeLevels << " code, " << figures.endlessLevels << " endless and "
              << figures.triedLevels << " tried levels played, " << figures.toolVisits
              << " visits to the level creation tool, " << figures.warnings << " warnings\n";
    return status;
}
