// The game in a browser page: the same game as on the desktop in an SDL window on the page's
// canvas, with the browser owning the frame loop and the data directory kept in IndexedDB.
#include <SDL.h>
#include <emscripten.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/ui_font.h"
#include "core/level_code.h"
#include "engine/sdl/sdl_host.h"
#include "engine/storage_write_listener.h"
#include "engine/web/persistent_storage.h"
#include "engine/web/web_main_loop.h"
#include "game_app.h"
#include "game_sounds.h"
#include "page_probe.h"
#include "platform/errors.h"
#include "platform/input.h"

// clang-format off
// The page hides its loading line and notes the time.
EM_JS(void, zarvello_page_first_frame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});

// The level code of an address ending "#level=CODE", or nothing; bytes of the buffer written.
EM_JS(int, zarvello_page_level_code, (char* buffer, int size), {
    const hash = window.location.hash;
    const mark = '#level=';
    if (!hash.startsWith(mark)) return 0;
    return stringToUTF8(decodeURIComponent(hash.substring(mark.length)), buffer, size);
});

// The page says why in place of its loading line.
EM_JS(void, zarvello_page_start_failed, (const char* reason), {
    if (Module['onStartFailure']) Module['onStartFailure'](UTF8ToString(reason));
});

// Whether the page is hidden (another tab in front, the phone's screen off).
EM_JS(int, zarvello_page_hidden, (), {
    return document.hidden ? 1 : 0;
});

// A frame ran (the page's screen-reader layer follows the game only after one).
EM_JS(void, zarvello_page_frame_ran, (), {
    Module['framesRun'] = (Module['framesRun'] || 0) + 1;
});

// The game has closed itself, where the desktop's window would go: the page shows its end.
EM_JS(void, zarvello_page_game_ended, (), {
    if (Module['onGameEnd']) Module['onGameEnd']();
});
// clang-format on

namespace {

constexpr const char* kDataDirectory = "/zarvello";

// Lives for the page's lifetime: the browser calls the frames after main() has returned.
struct WebGame {
    // Declared after the game, so the window closes before the engine goes.
    std::optional<app::GameApp> game;
    std::optional<platform::sdl::SdlHost> window;
    bool shown = false;
    // Input from the page itself (a screen reader's press, the back gesture), given to the game
    // once a rest is over, so it lands in a frame that starts from a frame's delta.
    std::vector<std::function<void()>> pageInput;
};

WebGame& Page() {
    static WebGame page;
    return page;
}

// A code the address carries, when it is one; a mistyped one is passed over with a warning, so
// the game still starts.
std::optional<std::string> LevelCodeOfAddress() {
    char code[2048];
    if (zarvello_page_level_code(code, sizeof code) == 0) {
        return std::nullopt;
    }
    try {
        DecodeLevel(code, content::kPuzzleLimits);
    } catch (const platform::FormatError& error) {
        std::cerr << "zarvello: the address's " << error.what() << "\n";
        return std::nullopt;
    }
    return code;
}

// Every event SDL takes in wakes a sleeping loop (SDL's own for the page's hiding and showing
// among them).
int WatchEvent(void*, SDL_Event*) {
    platform::web::WakeMainLoop();
    return 0;
}

void Start(WebGame& page) {
    app::GameOptions options;
    options.dataDir = kDataDirectory;
    options.levelCode = LevelCodeOfAddress();
    platform::sdl::SdlHostOptions window;
    window.dataDirectory = kDataDirectory;
    window.uiFont = content::UiFont();
    // The browser paces the frames; the host only measures them.
    window.pace = false;
    // The canvas keeps its drawing buffer (engine/web's drawing_buffer.js).
    window.windowKeepsPixels = true;
    page.game.emplace(options, [&page, &window](platform::Engine& engine) {
        page.window.emplace(engine).Init(window);
        platform::Storage::SetWriteListener(
            [](const std::filesystem::path&) { platform::web::PersistFiles(); });
        content::Register(engine);
        app::RegisterSounds(engine);
    });
    SDL_AddEventWatch(WatchEvent, nullptr);
}

bool Frame() {
    WebGame& page = Page();
    if (!page.game) {
        if (!platform::web::PersistentDirectoryReady()) {
            return true;
        }
        try {
            Start(page);
        } catch (const std::exception& error) {
            std::cerr << "zarvello: " << error.what() << "\n";
            zarvello_page_start_failed(error.what());
            return false;
        }
    }
    // While nothing moves the page sleeps, waking for an event or the next timed change; hidden,
    // it runs nothing until it shows.
    if (zarvello_page_hidden()) {
        platform::web::SleepMainLoop(std::nullopt);
        return true;
    }
    if (page.window->Resting()) {
        platform::web::SleepMainLoop(page.window->RestTimeout());
        return true;
    }
    for (const std::function<void()>& input : std::exchange(page.pageInput, {})) {
        input();
    }
    page.window->HandleEvents();
    const bool running = page.window->Frame();
    zarvello_page_frame_ran();
    if (!page.shown) {
        page.shown = true;
        zarvello_page_first_frame();
    }
    if (!running) {
        zarvello_page_game_ended();
    }
    return running;
}

}  // namespace

// For the page and its tests: see app::web::DescribeObject. The text stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zarvello_describe(const char* name) {
    static std::string description;
    WebGame& page = Page();
    description = page.game ? app::web::DescribeObject(page.game->Engine(), name) : "null";
    return description.c_str();
}

// For the page's screen-reader layer: see app::web::DescribeControls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zarvello_controls() {
    static std::string description;
    WebGame& page = Page();
    description = page.game ? app::web::DescribeControls() : "null";
    return description.c_str();
}

namespace {
// Input injected from the page between frames: an event wakes the page's loop if it rests.
void WakeUp() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}
}  // namespace

// A screen reader's press on the layer's button for the index-th control: a tap on it in the
// next frame. 0 when no game runs yet.
extern "C" EMSCRIPTEN_KEEPALIVE int zarvello_tap_control(int index) {
    WebGame& page = Page();
    if (!page.game || index < 0) {
        return 0;
    }
    page.pageInput.emplace_back([index] { app::web::TapControl(static_cast<std::size_t>(index)); });
    WakeUp();
    return 1;
}

// The phone's back gesture while a panel is open: the device's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void zarvello_back() {
    WebGame& page = Page();
    if (page.game) {
        page.pageInput.emplace_back(
            [] { platform::Input::InjectKeyDown(platform::Key::Backspace); });
        WakeUp();
    }
}

int main() {
    platform::web::MountPersistentDirectory(kDataDirectory);
    platform::web::RunMainLoop(Frame);
    return 0;
}
