#include "engine/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_clipboard.h"
#include "engine/headless/headless_device.h"
#include "engine/headless/headless_overlay.h"
#include "engine/headless/headless_post_processing.h"
#include "engine/sdl/area_cache.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/frame_picture.h"
#include "engine/sdl/picture_inputs.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/scene_drawing.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_overlay.h"
#include "engine/sdl/sdl_post_processing.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/ui_drawing.h"
#include "engine/sdl/window_fit.h"
#include "engine/sdl/window_renderer.h"
#include "platform/ads.h"
#include "platform/audio_backend.h"
#include "platform/clipboard_backend.h"
#include "platform/device.h"
#include "platform/device_backend.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/post_processing_backend.h"
#include "platform/render2d.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace platform::sdl {

namespace {
InvalidOperationError SdlFailure(const std::string& what) {
    return InvalidOperationError(what + ": " + SDL_GetError());
}

void ChooseDataDirectory(const SdlHostOptions& options) {
    if (options.dataDirectory) {
        Storage::SetDataDirectory(*options.dataDirectory);
        return;
    }
    const char* fromEnvironment = std::getenv(Storage::kDataDirVariable);
    if (fromEnvironment && *fromEnvironment) {
        return;
    }
    // SDL would take an empty XDG_DATA_HOME for the root directory; the storage's default reads
    // it as unset, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) {
        return;
    }
    if (char* preferred = SDL_GetPrefPath(nullptr, "zarvello")) {
        std::string directory(preferred);
        SDL_free(preferred);
        // SDL ends the path with a separator; the storage's paths end with the folder's name.
        while (directory.size() > 1 && directory.back() == '/') {
            directory.pop_back();
        }
        Storage::SetDataDirectory(directory);
    } else {
        Log::Warning(std::string("No per-user directory from SDL, using the default: ") +
                     SDL_GetError());
    }
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

void AddTo(std::optional<SDL_Rect>& area, const std::optional<SDL_Rect>& more) {
    if (more) {
        area = area ? Union(*area, *more) : *more;
    }
}

// A changed area this small is looked for among the drawings kept, and kept once drawn.
bool KeptWhenDrawn(const SDL_Rect& area, Vec2i output) {
    return std::int64_t{area.w} * area.h * 8 <= std::int64_t{output.x} * output.y;
}
}  // namespace

struct SdlHost::Window {
    SdlHostOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> text;
    // Small areas of the canvas as drawn before, at most another window's worth of pixels.
    std::unique_ptr<AreaCache> areas;
    TileCache tiles;
    LineCache lines;
    // Owned by the engine while installed there.
    SdlAudio* audio = nullptr;
    // Shared with the engine while installed there.
    std::shared_ptr<SdlPostProcessing> postProcessing;
    SdlInput input;
    std::shared_ptr<SdlOverlay> overlay = std::make_shared<SdlOverlay>();
    FramePacer pacer;
    ScreenMapping mapping{{1, 1}, {1, 1}};
    double nextDelta = 0;
    // The scene and the UI over it, as a frame draws them.
    struct Pictures {
        FramePicture scene;
        FramePicture ui;
    };

    // The picture on screen, and whether the window needs it drawn again whatever the picture.
    Pictures shown;
    // What the last pictures made were made from.
    PictureInputs inputs;
    std::uint64_t picturesMade = 0;
    std::vector<OverlayLabel> shownOverlay;
    bool redraw = true;
    // Hidden or minimised: nothing of it can be seen, so no picture is made or drawn; shown
    // again, it is drawn afresh.
    bool hidden = false;
    // The picture on screen as drawn, kept so that a change redraws only the area it changes:
    // the window's own buffer is not kept from one frame to the next by every renderer. SDL's
    // software renderer and a kept browser canvas keep it, and draw there instead (no canvas).
    // Left behind (not current) while screen effects draw straight to the window.
    SDL_Texture* canvas = nullptr;
    // The scene alone as drawn on the canvas, so that a change of the UI alone (a panel coming
    // in over the play area) takes the scene from it instead of drawing its shapes again.
    SDL_Texture* sceneLayer = nullptr;
    // Where the scene layer is behind the scene shown, as the canvas took a kept drawing there:
    // it is drawn there before it is next drawn into or taken from.
    std::optional<SDL_Rect> sceneBehind;
    // Whether the frame before showed nothing. Only a change after a still frame (a glow's step)
    // is looked for among the drawings kept: the frames of a running animation seldom come back.
    bool stillBefore = false;
    // The bytes of what the changed area shows, kept from frame to frame for their room.
    std::string areaKey;
    // SDL's software renderer, which draws into the window's own pixels.
    bool software = false;
    // The window keeps its pixels from frame to frame, so a change is drawn there (no canvas).
    bool keepsPixels = false;
    Vec2i canvasSize{0, 0};
    bool canvasCurrent = false;
    // Whether the last frame left nothing to do until input or a timed wait.
    bool idle = false;
    std::uint64_t presented = 0;
    std::uint64_t drawnTriangles = 0;

    ~Window() {
        text.reset();
        areas.reset();
        if (canvas) {
            SDL_DestroyTexture(canvas);
        }
        if (sceneLayer) {
            SDL_DestroyTexture(sceneLayer);
        }
        if (postProcessing) {
            postProcessing->Release();
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        TTF_Quit();
        SDL_Quit();
    }

    void FollowWindowSize() {
        Vec2i points;
        Vec2i pixels;
        SDL_GetWindowSize(window, &points.x, &points.y);
        // If the output size cannot be read, one pixel per window point is assumed.
        if (SDL_GetRendererOutputSize(renderer, &pixels.x, &pixels.y) != 0) {
            pixels = points;
        }
        mapping = ScreenMapping(points, pixels);
        const Vec2i screen = mapping.ScreenSize();
        // This runs every frame, so the engine's screen size is set only when it differs.
        if (screen.x != Screen::Width() || screen.y != Screen::Height()) {
            Screen::SetSize(screen.x, screen.y);
        }
    }

    // With `read`, what the pictures are made from goes there.
    Pictures Picture(const Engine& engine, PictureInputs* read = nullptr) {
        if (read) {
            read->Begin(engine, mapping);
        }
        Pictures pictures;
        // Room for as much as the picture on screen holds: a frame's picture is mostly the same.
        pictures.scene.Reserve(shown.scene);
        pictures.ui.Reserve(shown.ui);
        AddScene(pictures.scene, engine, mapping, tiles, lines, read);
        // The UI is drawn over the scene; what lies under a panel's backdrop is kept with the
        // scene while the backdrop fades, unless screen effects draw the scene alone.
        pictures.ui.clear = false;
        AddUi(pictures.ui, engine, mapping, *text, tiles, read,
              postProcessing->Active() ? nullptr : &pictures.scene);
        return pictures;
    }

    // What leaving the picture out rests on: a picture made now would show what is on screen.
    void CheckStill(const Engine& engine) {
        const Pictures now = Picture(engine);
        const Vec2i output = mapping.OutputSize();
        // Under a cover the scene kept is the one drawn before it.
        if ((!now.ui.Covered() && now.scene.ChangedArea(shown.scene, *text, output)) ||
            now.ui.ChangedArea(shown.ui, *text, output)) {
            throw InvalidOperationError(
                "The picture changed while nothing it was made from did: a component's drawn "
                "value is not compared");
        }
    }

    void Draw(const Engine& engine, const Pictures& pictures) {
        if (postProcessing->Active()) {
            DrawThroughScreenEffects(engine);
        } else {
            // Without passes the whole picture goes straight to the window.
            postProcessing->Draw(
                [&] {
                    drawnTriangles += pictures.scene.Draw(renderer, *text);
                    drawnTriangles += pictures.ui.Draw(renderer, *text);
                },
                mapping.OutputSize());
        }
        overlay->Draw(renderer, mapping, *text);
        text->EndFrame();
    }

    // Shows the pictures, drawing again only `area` of them where the canvas holds the ones
    // before, and of the scene only `sceneArea` (none: the scene is as it was), or only its
    // layers from `sceneKept` on, over those before as the scene layer holds them.
    void Show(const Engine& engine, const Pictures& pictures, const SDL_Rect& area,
              const std::optional<SDL_Rect>& sceneArea, std::size_t sceneKept) {
        if (postProcessing->Active() || !DrawOnCanvas(pictures, area, sceneArea, sceneKept)) {
            Draw(engine, pictures);
            canvasCurrent = false;
        }
        SDL_RenderPresent(renderer);
    }

    // An image of the output's size to draw into, made again when the output's size changed
    // (and then not current); false when the renderer cannot draw into an image.
    bool Fit(SDL_Texture*& image, Vec2i size, bool& current) {
        if (image && size.x == canvasSize.x && size.y == canvasSize.y) {
            return true;
        }
        if (image) {
            SDL_DestroyTexture(image);
        }
        // In the window's own format the software renderer copies it row by row, unconverted.
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
        const Uint32 format = software && SDL_BYTESPERPIXEL(windowFormat) == 4
                                  ? windowFormat
                                  : Uint32{SDL_PIXELFORMAT_ARGB8888};
        image = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        current = false;
        if (!image) {
            return false;
        }
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
        return true;
    }

    // False when the renderer cannot draw into an image.
    bool DrawOnCanvas(const Pictures& pictures, const SDL_Rect& area,
                      const std::optional<SDL_Rect>& sceneArea, std::size_t sceneKept) {
        const Vec2i size = mapping.OutputSize();
        if (size.x != canvasSize.x || size.y != canvasSize.y) {
            // The drawings kept are of pictures at the old size.
            areas->Reset(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
        }
        if ((!keepsPixels && !Fit(canvas, size, canvasCurrent)) ||
            !Fit(sceneLayer, size, canvasCurrent)) {
            return false;
        }
        canvasSize = size;
        // A frame drawn again over the one on screen may blend large rectangles into the
        // window's pixels itself; one drawn afresh is SDL's own drawing alone, as a recorded run
        // (bench/frame_recorder.cpp) replays it.
        SDL_Surface* ownPixels = software && canvasCurrent ? SDL_GetWindowSurface(window) : nullptr;
        const auto isWhole = [&](const SDL_Rect& rect) {
            return !canvasCurrent || (rect.w >= size.x && rect.h >= size.y);
        };
        const bool whole = isWhole(area);
        // A small area that changed after a still frame (a glow's step) may show what it showed
        // before.
        std::string& key = areaKey;
        key.clear();
        if (!whole && stillBefore && KeptWhenDrawn(area, size)) {
            pictures.scene.AddAreaKey(area, *text, key);
            pictures.ui.AddAreaKey(area, *text, key);
        }
        // Without passes this draws the pictures as they are.
        postProcessing->Draw(
            [&] {
                if (!key.empty()) {
                    SDL_SetRenderTarget(renderer, canvas);
                    SDL_RenderSetClipRect(renderer, &area);
                    if (areas->Draw(key, area)) {
                        AddTo(sceneBehind, sceneArea);
                        return;
                    }
                }
                if (sceneBehind && canvasCurrent) {
                    SDL_SetRenderTarget(renderer, sceneLayer);
                    SDL_RenderSetClipRect(renderer, &*sceneBehind);
                    drawnTriangles += shown.scene.Draw(renderer, *text, &*sceneBehind);
                    SDL_RenderSetClipRect(renderer, nullptr);
                }
                sceneBehind.reset();
                if (canvasCurrent && sceneKept > 0) {
                    // UI laid over the scene as a backdrop comes over it (Picture).
                    SDL_SetRenderTarget(renderer, sceneLayer);
                    drawnTriangles +=
                        pictures.scene.Draw(renderer, *text, nullptr, nullptr, sceneKept);
                } else if (sceneArea || !canvasCurrent) {
                    SDL_SetRenderTarget(renderer, sceneLayer);
                    const bool wholeScene = !sceneArea || isWhole(*sceneArea);
                    if (!wholeScene) {
                        SDL_RenderSetClipRect(renderer, &*sceneArea);
                    }
                    drawnTriangles +=
                        pictures.scene.Draw(renderer, *text, wholeScene ? nullptr : &*sceneArea);
                    SDL_RenderSetClipRect(renderer, nullptr);
                }
                SDL_SetRenderTarget(renderer, canvas);
                SDL_RenderCopy(renderer, sceneLayer, whole ? nullptr : &area,
                               whole ? nullptr : &area);
                if (!whole) {
                    SDL_RenderSetClipRect(renderer, &area);
                }
                drawnTriangles +=
                    pictures.ui.Draw(renderer, *text, whole ? nullptr : &area, ownPixels);
                if (!key.empty()) {
                    areas->Keep(key, area);
                }
            },
            size);
        overlay->Draw(renderer, mapping, *text);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        // The other renderers may not keep the window's pixels, and get the whole canvas.
        if (canvas) {
            SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        }
        text->EndFrame();
        canvasCurrent = true;
        return true;
    }

    // The screen effects run over the scene's picture; the UI is drawn over their result.
    void DrawThroughScreenEffects(const Engine& engine) {
        FramePicture scene;
        AddScene(scene, engine, mapping, tiles, lines);
        postProcessing->Draw([&] { drawnTriangles += scene.Draw(renderer, *text); },
                             mapping.OutputSize());
        FramePicture ui;
        ui.clear = false;
        AddUi(ui, engine, mapping, *text, tiles);
        drawnTriangles += ui.Draw(renderer, *text);
    }

    // Milliseconds from now until the engine's earliest timed wait comes due in the next frame,
    // or the screen effects change by themselves, counting the delta that frame already has and
    // the time since it began; none when neither can come.
    std::optional<int> UntilNextWait(const Engine& engine) const {
        std::optional<double> due = engine.NextWaitDue();
        const auto sooner = [&due](const std::optional<double>& at) {
            if (at && (!due || *at < *due)) {
                due = at;
            }
        };
        sooner(postProcessing->NextChange());
        // An ad that finishes loading may show a banner or tell the game.
        if (const std::optional<double> ads = Ads::NextChangeIn()) {
            sooner(engine.SinceStart() + *ads);
        }
        if (!due || !(engine.TimeScale() > 0)) {
            return std::nullopt;
        }
        const double seconds =
            (*due - engine.SinceStart()) / engine.TimeScale() - nextDelta - pacer.SinceFrameStart();
        return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
    }

    // The system's text input (an on-screen keyboard on a phone) runs while a field is focused,
    // and places its candidate window at the field.
    void FollowTextFocus() {
        const InputField* field = UI::FocusedInputField();
        const std::optional<ScreenRect> rect =
            field ? UI::ScreenRectOf(field->Object()) : std::nullopt;
        // Reached when no field is focused, and also when the focused one has no screen rectangle.
        if (!rect) {
            if (SDL_IsTextInputActive()) {
                SDL_StopTextInput();
            }
            return;
        }
        // The screen's y points up and the output's down, so the top left corner takes the largest
        // y.
        const Vec2 topLeft = mapping.ScreenToOutput({rect->min.x, rect->max.y});
        const Vec2 bottomRight = mapping.ScreenToOutput({rect->max.x, rect->min.y});
        const Vec2 pointsPerOutput{
            static_cast<float>(mapping.WindowSize().x) / static_cast<float>(mapping.OutputSize().x),
            static_cast<float>(mapping.WindowSize().y) /
                static_cast<float>(mapping.OutputSize().y)};
        // SDL wants this area in window points. On a 540-point window with 1080 output pixels the
        // factor is 0.5, so an x of 600 becomes 300.
        SDL_Rect area{static_cast<int>(topLeft.x * pointsPerOutput.x),
                      static_cast<int>(topLeft.y * pointsPerOutput.y),
                      static_cast<int>((bottomRight.x - topLeft.x) * pointsPerOutput.x),
                      static_cast<int>((bottomRight.y - topLeft.y) * pointsPerOutput.y)};
        SDL_SetTextInputRect(&area);
        if (!SDL_IsTextInputActive()) {
            SDL_StartTextInput();
        }
    }
};

namespace {
// The asked-for size, made to fit a real display's usable area. Without a display (the dummy
// and offscreen drivers) there is nothing to fit, and runs keep the size they asked for.
// The window manager shows it in the title bar and task switcher (_NET_WM_ICON on X11).
void SetIcon(SDL_Window* window, RgbaPixels icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.bytes.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw SdlFailure("Cannot make the window icon");
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

WindowSize FirstWindowSize(const SdlHostOptions& options) {
    const WindowSize wanted{options.windowWidth, options.windowHeight};
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable{};
    if (driver == "dummy" || driver == "offscreen" || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return wanted;
    }
    return FitWindowToArea(wanted, {usable.w, usable.h});
}

// The installed pages beside the program, then the host's own folders.
std::vector<std::filesystem::path> PageFolders(const std::vector<std::filesystem::path>& more) {
    std::vector<std::filesystem::path> folders;
    if (char* base = SDL_GetBasePath()) {
        folders.push_back(std::filesystem::path(base) / ".." / "share" / "zarvello");
        SDL_free(base);
    }
    folders.insert(folders.end(), more.begin(), more.end());
    return folders;
}
}  // namespace

SdlHost::SdlHost(Engine& engine) : engine_(engine) {}

SdlHost::~SdlHost() {
    Quit();
}

void SdlHost::Init(const SdlHostOptions& options) {
    if (window_) {
        throw InvalidOperationError("The SDL host is already running");
    }
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // We tell mouse from touch ourselves; no made-up touches for the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlFailure("Cannot start SDL's video");
    }
    auto window = std::make_unique<Window>();
    window->options = options;
    if (TTF_Init() != 0) {
        throw SdlFailure("Cannot start SDL_ttf");
    }
    const WindowSize size = FirstWindowSize(options);
    window->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window) {
        throw SdlFailure("Cannot open the window");
    }
    SDL_SetWindowMinimumSize(window->window, kMinimumWindowSize.width, kMinimumWindowSize.height);
    if (!options.windowIcon.empty()) {
        SetIcon(window->window, ReadPng(options.windowIcon));
    }
    // SDL's software renderer draws straight into the window's pixels, not through a texture of
    // another renderer that would take the whole window to the screen at every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window->renderer = CreateWindowRenderer(window->window);
    if (!window->renderer) {
        throw SdlFailure("Cannot create a renderer for the window");
    }
    SDL_SetRenderDrawBlendMode(window->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    window->software = SDL_GetRendererInfo(window->renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    window->keepsPixels = window->software || options.windowKeepsPixels;
    window->text = std::make_unique<TextCache>(window->renderer, options.uiFont);
    window->areas = std::make_unique<AreaCache>(window->renderer);

    ChooseDataDirectory(options);
    window->FollowWindowSize();
    // Desktop SDL starts with text input on; it waits for a focused field instead.
    SDL_StopTextInput();
    Overlay::SetBackend(window->overlay);
    Device::SetBackend(std::make_shared<SdlDevice>(window->renderer, PageFolders(pageFolders_)));
    Clipboard::SetBackend(std::make_shared<SdlClipboard>());
    window->postProcessing = std::make_shared<SdlPostProcessing>(window->renderer);
    PostProcessing::SetBackend(window->postProcessing);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
    } else {
        try {
            auto audio = std::make_shared<SdlAudio>();
            window->audio = audio.get();
            Audio::SetBackend(std::move(audio));
        } catch (const InvalidOperationError& error) {
            Log::Warning(std::string("No sound: ") + error.what());
        }
    }
    window->nextDelta = window->pacer.NextFrame(Device::Settings().targetFrameRate, false);
    window_ = std::move(window);
}

void SdlHost::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void SdlHost::HandleEvent(const SDL_Event& event) {
    if (!window_) {
        return;
    }
    if (event.type == SDL_QUIT) {
        Device::Quit();
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                window_->FollowWindowSize();
                window_->redraw = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                window_->hidden = false;
                window_->redraw = true;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                window_->hidden = true;
                break;
            default:
                break;
        }
    } else {
        window_->input.Handle(event, window_->mapping);
    }
}

bool SdlHost::Frame() {
    if (!window_) {
        throw InvalidOperationError("The SDL host runs no window: call Init first");
    }
    Window& window = *window_;
    window.FollowWindowSize();
    engine_.Step(window.options.fixedDelta ? *window.options.fixedDelta
                                           : static_cast<float>(window.nextDelta));
    if (window.audio) {
        window.audio->Refresh();
    }
    window.FollowTextFocus();
    const Vec2i output = window.mapping.OutputSize();
    std::optional<SDL_Rect> area;
    std::optional<SDL_Rect> sceneArea;
    std::size_t sceneKept = 0;
    Window::Pictures pictures;
    // Whether the scene layer keeps the scene it holds, unseen under the UI's cover.
    bool keepScene = false;
    const bool afresh = window.redraw || window.overlay->Labels() != window.shownOverlay ||
                        window.postProcessing->Changed();
    if (window.hidden) {
        // What the window holds falls behind the game's picture; a screenshot draws it afresh.
        window.canvasCurrent = false;
    } else if (afresh || !window.inputs.Same(engine_, window.mapping)) {
        pictures = window.Picture(engine_, &window.inputs);
        ++window.picturesMade;
        window.tiles.EndFrame();
        window.lines.EndFrame();
        if (afresh) {
            area = sceneArea = SDL_Rect{0, 0, output.x, output.y};
            // Drawn afresh, not from the images kept.
            window.canvasCurrent = false;
        } else {
            keepScene = pictures.ui.Covered() && window.canvasCurrent;
            if (!keepScene) {
                sceneArea = pictures.scene.ChangedArea(window.shown.scene, *window.text, output);
                sceneKept = pictures.scene.Extends(window.shown.scene).value_or(0);
            }
            area = pictures.ui.ChangedArea(window.shown.ui, *window.text, output);
            AddTo(area, sceneArea);
        }
    } else {
#ifndef NDEBUG
        window.CheckStill(engine_);
#endif
    }
    const bool changed = area.has_value();
    if (changed) {
        window.Show(engine_, pictures, *area, sceneArea, sceneKept);
        // The shown scene stays what the scene layer holds.
        if (keepScene && window.canvasCurrent) {
            window.shown.ui = std::move(pictures.ui);
        } else {
            window.shown = std::move(pictures);
        }
        window.shownOverlay = window.overlay->Labels();
        window.redraw = false;
        ++window.presented;
    }
    window.stillBefore = !changed;
    window.idle = !changed && !engine_.HasWorkForNextFrame();
    window.nextDelta =
        window.pacer.NextFrame(Device::Settings().targetFrameRate, window.options.pace);
    return engine_.Running();
}

bool SdlHost::CanRest() const {
    return window_ && !window_->options.fixedDelta && window_->idle && engine_.Running();
}

void SdlHost::WakeUp() {
    // Nothing moved while the host rested, so the whole time passes on the game's clock. A long
    // rest passes in a step of its own, before what woke the host is handled: whatever the input
    // or the wait due starts then begins with a frame's delta, not with the whole rest (a morph
    // a tap starts would end in its first frame).
    // The step stops a frame short, so a wait due at the end of the rest ends in the next frame.
    const double rested = window_->pacer.Restart();
    if (rested > FramePacer::kLongestFrame) {
        constexpr double kFrame = 1.0 / FramePacer::kDefaultFrameRate;
        engine_.Step(static_cast<float>(rested - kFrame));
        window_->nextDelta += kFrame;
    } else {
        window_->nextDelta += rested;
    }
    window_->idle = false;
}

void SdlHost::WaitForEvents() {
    if (!CanRest()) {
        return;
    }
    const std::optional<int> timeout = window_->UntilNextWait(engine_);
    if (timeout && *timeout == 0) {
        return;
    }
    SDL_Event event;
    const bool woken = timeout ? SDL_WaitEventTimeout(&event, *timeout) : SDL_WaitEvent(&event);
    WakeUp();
    if (woken) {
        HandleEvent(event);
    }
}

bool SdlHost::Resting() {
    if (!CanRest()) {
        return false;
    }
    SDL_PumpEvents();
    const std::optional<int> timeout = window_->UntilNextWait(engine_);
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || (timeout && *timeout == 0)) {
        WakeUp();
        return false;
    }
    return true;
}

std::optional<int> SdlHost::RestTimeout() const {
    return window_ ? window_->UntilNextWait(engine_) : std::nullopt;
}

void SdlHost::PlayFreely() {
    if (!window_) {
        throw InvalidOperationError("The SDL host runs no window: call Init first");
    }
    window_->options.fixedDelta.reset();
    window_->options.pace = true;
}

// The count belongs to the Window, so it is 0 before Init and again after Quit.
std::uint64_t SdlHost::PresentedFrames() const {
    return window_ ? window_->presented : 0;
}

std::uint64_t SdlHost::DrawnTriangles() const {
    return window_ ? window_->drawnTriangles : 0;
}

std::uint64_t SdlHost::PicturesMade() const {
    return window_ ? window_->picturesMade : 0;
}

void SdlHost::Screenshot(const std::filesystem::path& file) {
    if (!window_) {
        throw InvalidOperationError("The SDL host runs no window: call Init first");
    }
    Window& window = *window_;
    // The canvas (or the software renderer's window) is the frame on screen, as it was drawn;
    // without it the frame is drawn again.
    const bool fromCanvas = window.canvasCurrent && !window.postProcessing->Active();
    if (fromCanvas) {
        SDL_SetRenderTarget(window.renderer, window.canvas);
    } else {
        window.Draw(engine_, window.Picture(engine_));
    }
    const Vec2i size = window.mapping.OutputSize();
    const int pitch = size.x * 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pitch) *
                                      static_cast<std::size_t>(size.y));
    const int read =
        SDL_RenderReadPixels(window.renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), pitch);
    SDL_SetRenderTarget(window.renderer, nullptr);
    if (read != 0) {
        throw SdlFailure("Cannot read the picture for the screenshot " + file.string());
    }
    // Written beside the file and renamed over it, so a failed write leaves no broken picture.
    std::filesystem::path partial = file;
    partial += ".tmp";
    try {
        WritePng(partial, size.x, size.y, pixels.data(), pitch);
        std::filesystem::rename(partial, file);
    } catch (const std::filesystem::filesystem_error& error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::filesystem::filesystem_error("Cannot write the screenshot " + file.string(),
                                                file, error.code());
    }
}

void SdlHost::Quit() {
    if (!window_) {
        return;
    }
    if (Engine::CurrentOrNull() == &engine_) {
        if (window_->audio) {
            Audio::SetBackend(std::make_shared<HeadlessAudio>());
        }
        Device::SetBackend(std::make_shared<HeadlessDevice>());
        Clipboard::SetBackend(std::make_shared<HeadlessClipboard>());
        Overlay::SetBackend(std::make_shared<HeadlessOverlay>());
        PostProcessing::SetBackend(std::make_shared<HeadlessPostProcessing>());
    }
    window_.reset();
}

}  // namespace platform::sdl
