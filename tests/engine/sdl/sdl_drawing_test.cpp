// Pixel probes of screenshots: each shape is where the scene puts it, in its colour, and the
// background is everywhere else.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/frame_picture.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/ui_drawing.h"
#include "picture.h"
#include "platform/errors.h"
#include "platform/render2d.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "sdl_test_host.h"

using platform::Rgba;
using platform::Vec3;
using ::testing::HasSubstr;

namespace {

constexpr Rgba kBackground{0.1f, 0.15f, 0.3f, 1};

// The camera shows 5.625 × 10 world units; at half size that is 96 output pixels a unit, with
// the world's origin at output pixel (270, 480).
class SdlDrawing : public SdlHostTest {
  protected:
    void SetUp() override {
        Start();
        platform::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        auto& lens = camera.AddComponent<platform::Camera>();
        lens.orthographicSize = 5;
        lens.backgroundColor = kBackground;
    }

    platform::LineRenderer& AddLine(std::vector<Vec3> points, float width, Rgba colour) {
        auto& line = engine.CreateObject("Line").AddComponent<platform::LineRenderer>();
        line.SetPositionCount(static_cast<int>(points.size()));
        line.SetPositions(points);
        line.startWidth = line.endWidth = width;
        line.startColor = line.endColor = colour;
        return line;
    }

    platform::SpriteRenderer& AddSprite(Vec3 at, float size, Rgba colour,
                                        Rgba tint = {1, 1, 1, 1}) {
        platform::SceneObject& object = engine.CreateObject("Sprite");
        object.SetLocalPosition(at);
        auto& sprite = object.AddComponent<platform::SpriteRenderer>();
        sprite.sprite = std::make_shared<platform::Sprite>("Tile", tint);
        sprite.size = {size, size};
        sprite.color = colour;
        return sprite;
    }

    platform::SceneObject& AddCanvas(int sortingOrder = 0) {
        platform::SceneObject& object = engine.CreateObject("Canvas");
        object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A rectangle of the layout under the parent, centred at (x, y) from the layout's centre.
    platform::SceneObject& AddPanel(platform::SceneObject& parent, platform::Vec2 at,
                                    platform::Vec2 size) {
        platform::SceneObject& object = engine.CreateObject("Panel", &parent);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchoredPosition = at;
        rect.size = size;
        return object;
    }

    Picture Shoot() {
        host.Frame();
        const std::filesystem::path file = dataDirectory / "frame.png";
        std::filesystem::create_directories(dataDirectory);
        host.Screenshot(file);
        return Picture(file);
    }
};

TEST_F(SdlDrawing, LinesAndTilesAreDrawnInTheirColoursOverTheCameraBackground) {
    const Rgba orange{1, 0.5f, 0, 1};
    AddLine({{-2, 2, 0}, {2, 2, 0}}, 0.2f, orange);
    AddSprite({0, -2, 0}, 1.5f, {0.2f, 0.8f, 0.4f, 1}, {1, 0.5f, 1, 1});

    const Picture picture = Shoot();
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    // The line: 0.2 units are 19 pixels about y = 480 - 2 × 96 = 288, from x = 78 to 462.
    for (const int x : {90, 200, 270, 450}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(picture.At(x, 288), Bytes(orange), 1));
        EXPECT_TRUE(Near(picture.At(x, 281), Bytes(orange), 1));
        EXPECT_TRUE(Near(picture.At(x, 295), Bytes(orange), 1));
        EXPECT_TRUE(Near(picture.At(x, 270), Bytes(kBackground), 1));
        EXPECT_TRUE(Near(picture.At(x, 306), Bytes(kBackground), 1));
    }
    EXPECT_TRUE(Near(picture.At(60, 288), Bytes(kBackground), 1));
    EXPECT_TRUE(Near(picture.At(480, 288), Bytes(kBackground), 1));

    // The tile: 144 pixels square about (270, 672), its colour times the sprite's tint, a little
    // lighter at the top than at the bottom, with rounded corners.
    const Pixel tile = Bytes({0.2f, 0.4f, 0.4f, 1});
    EXPECT_TRUE(Near(picture.At(270, 672), tile, 2));
    EXPECT_TRUE(Near(picture.At(210, 672), tile, 2));
    EXPECT_GT(picture.At(270, 610).g, picture.At(270, 734).g);
    EXPECT_TRUE(Near(picture.At(270, 590), Bytes(kBackground), 1));
    EXPECT_TRUE(Near(picture.At(350, 672), Bytes(kBackground), 1));
    EXPECT_TRUE(Near(picture.At(340, 602), Bytes(kBackground), 1));
}

TEST_F(SdlDrawing, ALineBlendsItsWidthAndColourFromStartToEnd) {
    auto& line = AddLine({{-2, 0, 0}, {0, 0.01f, 0}, {2, 0, 0}}, 0.1f, {1, 0, 0, 1});
    line.endWidth = 0.5f;
    line.endColor = {0, 0, 1, 1};

    const Picture picture = Shoot();
    // Near the start (x = 78) the line is red and about 10 pixels thick; near the end (x = 462)
    // blue and about 48.
    const Pixel nearStart = picture.At(86, 480);
    const Pixel nearEnd = picture.At(454, 480);
    EXPECT_GT(nearStart.r, 230);
    EXPECT_LT(nearStart.b, 25);
    EXPECT_GT(nearEnd.b, 230);
    EXPECT_LT(nearEnd.r, 25);
    EXPECT_TRUE(Near(picture.At(270, 479), {128, 0, 128}, 4));
    const auto thickness = [&](int x) {
        int count = 0;
        for (int y = 420; y <= 540; ++y) {
            const Pixel p = picture.At(x, y);
            count += p.r + p.b > 200 ? 1 : 0;
        }
        return count;
    };
    EXPECT_NEAR(thickness(86), 11, 2);
    EXPECT_NEAR(thickness(454), 47, 2);
}

// Thin lines at every quarter-pixel offset: between its edges a line touches every row, with no
// row of background showing between its solid middle and its soft edges.
TEST_F(SdlDrawing, ALineHasNoCracksAcrossItsWidth) {
    const Rgba white{1, 1, 1, 1};
    constexpr float kPixel = 1.0f / 96;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (const float widthPixels : {4.0f, 6.0f, 9.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "offset " << quarter << "/4 px, width " << widthPixels << " px");
            const float y = 0.25f * static_cast<float>(quarter) * kPixel;
            // Many short segments, as a flattened curve has.
            std::vector<Vec3> points;
            for (int i = 0; i <= 40; ++i) {
                points.push_back({-2 + 0.1f * static_cast<float>(i), y, 0});
            }
            auto& line = AddLine(points, widthPixels * kPixel, white);
            const Picture picture = Shoot();
            // Gone before the next case's frame is drawn.
            engine.Destroy(line.Object());
            for (const int x : {100, 270, 400}) {
                int first = -1;
                int last = -1;
                for (int row = 460; row <= 500; ++row) {
                    if (picture.At(x, row).r > 40) {
                        first = first < 0 ? row : first;
                        last = row;
                    }
                }
                ASSERT_GE(first, 0) << "x " << x;
                EXPECT_GE(last - first + 1, static_cast<int>(widthPixels) - 2) << "x " << x;
                for (int row = first; row <= last; ++row) {
                    EXPECT_GT(picture.At(x, row).r, 40) << "x " << x << ", row " << row;
                }
            }
        }
    }
}

// A tile's middle is rows of one colour and its corners are triangles: half transparent, any gap
// between them shows the background and any overlap is drawn twice, a step where the shading
// should change by a level or two, at any size and any fraction of a pixel.
TEST_F(SdlDrawing, ATranslucentTileHasNoSeamsBetweenItsRowsAndCorners) {
    constexpr float kPixel = 1.0f / 96;
    for (const float offset : {0.0f, 0.3f, 0.5f, 0.8f}) {
        for (const float sizePixels : {21.0f, 60.5f, 143.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "offset " << offset << " px, size " << sizePixels << " px");
            auto& sprite = AddSprite({offset * kPixel, -offset * kPixel, 0}, sizePixels * kPixel,
                                     {1, 0.8f, 0.6f, 0.5f});
            const Picture picture = Shoot();
            engine.Destroy(sprite.Object());
            // Inside the soft edge, wherever the corners' arcs leave a full pixel.
            const int half = static_cast<int>(sizePixels / 2) - 2;
            const auto inside = [&](int x, int y) {
                const int corner = static_cast<int>(sizePixels * 0.18f);
                const int dx = std::max(std::abs(x - 270) - (half - corner), 0);
                const int dy = std::max(std::abs(y - 480) - (half - corner), 0);
                return dx * dx + dy * dy < (corner - 1) * (corner - 1);
            };
            for (int y = 480 - half; y < 480 + half; ++y) {
                for (int x = 270 - half; x < 270 + half; ++x) {
                    if (!inside(x, y) || !inside(x + 1, y) || !inside(x, y + 1)) {
                        continue;
                    }
                    ASSERT_TRUE(Near(picture.At(x + 1, y), picture.At(x, y), 3))
                        << "across x " << x << ", y " << y;
                    ASSERT_TRUE(Near(picture.At(x, y + 1), picture.At(x, y), 3))
                        << "down x " << x << ", y " << y;
                }
            }
        }
    }
}

TEST_F(SdlDrawing, AScreenshotThatCannotBeWrittenFailsNamingTheFileAndLeavesNothingBehind) {
    host.Frame();
    // A directory where the picture should go: the rename over it fails.
    const std::filesystem::path taken = dataDirectory / "taken.png";
    std::filesystem::create_directories(taken);
    const std::filesystem::path missing = dataDirectory / "missing" / "shot.png";
    for (const std::filesystem::path& file : {taken, missing}) {
        try {
            host.Screenshot(file);
            ADD_FAILURE() << "expected an error for " << file;
        } catch (const std::filesystem::filesystem_error& error) {
            EXPECT_EQ(error.path1(), file);
            EXPECT_THAT(error.what(), HasSubstr("Cannot write the screenshot " + file.string()));
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    EXPECT_FALSE(std::filesystem::exists(dataDirectory / "taken.png.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dataDirectory / "missing"));
}

TEST_F(SdlDrawing, AHostRunningTwiceOrAScreenshotWithoutAWindowIsRefused) {
    EXPECT_THROW(host.Init(), platform::InvalidOperationError) << "already running";
    host.Quit();
    EXPECT_THROW(host.Screenshot(dataDirectory / "shot.png"), platform::InvalidOperationError);
}

TEST_F(SdlDrawing, HigherSortingOrdersDrawOnTopWhateverTheCreationOrder) {
    const Rgba red{0.9f, 0.1f, 0.1f, 1};
    const Rgba blue{0.1f, 0.1f, 0.9f, 1};
    AddSprite({0, 0, 0}, 2, red).sortingOrder = 2;
    AddSprite({0, 0, 0}, 2, blue).sortingOrder = 1;
    auto& line = AddLine({{-2, 0, 0}, {2, 0, 0}}, 0.3f, {0, 1, 0, 1});
    line.sortingOrder = 3;
    auto& switchedOff = AddSprite({0, 0, 0}, 1, {1, 1, 1, 1});
    switchedOff.sortingOrder = 10;
    switchedOff.SetEnabled(false);

    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(270, 480), {0, 255, 0}, 1));
    // Beside the line, a little below the tile's middle, so a little darker than its colour.
    EXPECT_TRUE(Near(picture.At(330, 500), Bytes(red), 8));
}

TEST_F(SdlDrawing, UiImagesFollowTheLayoutGroupsFadeThemAndOrdersStackThem) {
    platform::SceneObject& canvas = AddCanvas(1);
    // 400 × 200 layout units at (0, 600): 200 × 100 output pixels about (270, 180).
    const Rgba green{0.2f, 0.9f, 0.3f, 1};
    AddPanel(canvas, {0, 600}, {400, 200}).AddComponent<platform::Image>().color = green;
    // Half faded by a group: halfway between white and the background.
    platform::SceneObject& faded = AddPanel(canvas, {0, 0}, {400, 200});
    faded.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
    AddPanel(faded, {0, 0}, {400, 200}).AddComponent<platform::Image>().color = {1, 1, 1, 1};
    // Under a canvas of a lower order, though later in the tree: hidden below the green panel.
    platform::SceneObject& lower = AddCanvas(0);
    AddPanel(lower, {0, 600}, {200, 100}).AddComponent<platform::Image>().color = {1, 0, 0, 1};
    // Not drawn: an inactive object and a disabled canvas.
    platform::SceneObject& inactive = AddPanel(canvas, {0, -600}, {400, 200});
    inactive.AddComponent<platform::Image>();
    inactive.SetActive(false);
    platform::SceneObject& disabled = AddCanvas(5);
    AddPanel(disabled, {0, -300}, {400, 200}).AddComponent<platform::Image>();
    disabled.GetComponent<platform::Canvas>()->SetEnabled(false);

    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(270, 180), Bytes(green), 1));
    EXPECT_TRUE(Near(picture.At(175, 135), Bytes(green), 1));
    EXPECT_TRUE(Near(picture.At(160, 180), Bytes(kBackground), 1));
    EXPECT_TRUE(Near(picture.At(270, 480), {140, 147, 166}, 2));
    EXPECT_TRUE(Near(picture.At(270, 780), Bytes(kBackground), 1));
    EXPECT_TRUE(Near(picture.At(270, 630), Bytes(kBackground), 1));
}

TEST_F(SdlDrawing, TextIsDrawnInsideItsRectangleInItsColour) {
    platform::SceneObject& canvas = AddCanvas();
    auto& label = AddPanel(canvas, {0, 700}, {800, 150}).AddComponent<platform::Text>();
    label.text = "Zażółć gęślą jaźń";
    label.fontSize = 80;
    label.color = {1, 1, 0, 1};

    const Picture picture = Shoot();
    // The rectangle is 400 × 75 output pixels about (270, 130).
    int inside = 0;
    int outside = 0;
    for (int y = 40; y < 220; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Pixel p = picture.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 120) {
                const bool inRect = x >= 70 && x < 470 && y >= 92 && y < 168;
                (inRect ? inside : outside) += 1;
            }
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// A panel growing in draws its label at each size it passes through, from the one text it
// rendered at the size the label has at rest.
TEST_F(SdlDrawing, ALabelGrowingWithItsPanelIsRenderedOnceAndDrawnAtEachSize) {
    platform::SceneObject& canvas = AddCanvas();
    platform::SceneObject& panel = AddPanel(canvas, {0, 0}, {900, 400});
    auto& label = AddPanel(panel, {0, 0}, {800, 150}).AddComponent<platform::Text>();
    label.text = "Options";
    label.fontSize = 80;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const platform::sdl::ScreenMapping mapping({540, 960}, {540, 960});
    // The width of what the label drew, in output pixels.
    const auto drawnWidth = [&] {
        int left = target->w;
        int right = -1;
        for (int y = 0; y < target->h; ++y) {
            const auto* row = static_cast<const Uint32*>(target->pixels) + y * target->w;
            for (int x = 0; x < target->w; ++x) {
                if ((row[x] & 0xFFFFFF) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left + 1;
    };
    {
        platform::sdl::TextCache text(renderer, content::UiFont());
        platform::sdl::TileCache tiles;
        std::vector<int> widths;
        for (const float scale : {0.25f, 0.5f, 0.75f, 1.0f}) {
            panel.SetLocalScale({scale, scale, 1});
            platform::sdl::FramePicture picture;
            platform::sdl::AddUi(picture, engine, mapping, text, tiles);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            picture.Draw(renderer, text);
            SDL_RenderFlush(renderer);
            text.EndFrame();
            widths.push_back(drawnWidth());
        }
        EXPECT_EQ(text.Renders(), 1u);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(widths[i], widths.back() * 0.25 * static_cast<double>(i + 1), 3);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

namespace {

// What lies under a translucent backdrop over the whole screen is handed to the scene's picture,
// to be kept in an image while the backdrop fades; drawn the scene's then the UI's, the frame is
// the one drawn from a single picture.
TEST_F(SdlDrawing, WhatLiesUnderATranslucentBackdropGoesWithTheScene) {
    platform::SceneObject& canvas = AddCanvas();
    auto& label = AddPanel(canvas, {0, 700}, {800, 150}).AddComponent<platform::Text>();
    label.text = "Level 7";
    label.fontSize = 80;
    AddPanel(canvas, {0, -300}, {400, 200}).AddComponent<platform::Button>();
    platform::SceneObject& panels = AddCanvas(5);
    platform::SceneObject& backdrop = AddPanel(panels, {0, 0}, {0, 0});
    backdrop.GetComponent<platform::UiRect>()->fillScreen = true;
    auto& dim = backdrop.AddComponent<platform::Image>();
    AddPanel(panels, {0, 0}, {600, 500}).AddComponent<platform::Image>().color = {0.9f, 0.9f, 1, 1};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const platform::sdl::ScreenMapping mapping({540, 960}, {540, 960});
    const struct {
        const char* backdrop;
        Rgba colour;
        bool fillsScreen;
        bool moves;
    } cases[] = {
        {"translucent", {0, 0, 0, 0.4f}, true, true},
        {"opaque", {0, 0, 0, 1}, true, false},
        {"transparent", {0, 0, 0, 0}, true, false},
        {"not over the whole screen", {0, 0, 0, 0.4f}, false, false},
    };
    {
        platform::sdl::TextCache text(renderer, content::UiFont());
        platform::sdl::TileCache tiles;
        const auto drawn = [&](const std::vector<const platform::sdl::FramePicture*>& pictures) {
            SDL_SetRenderDrawColor(renderer, 30, 40, 50, 255);
            SDL_RenderClear(renderer);
            for (const platform::sdl::FramePicture* picture : pictures) {
                picture->Draw(renderer, text);
            }
            SDL_RenderFlush(renderer);
            const auto* pixels = static_cast<const Uint32*>(target->pixels);
            return std::vector<Uint32>(pixels, pixels + target->w * target->h);
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.backdrop);
            dim.color = c.colour;
            backdrop.GetComponent<platform::UiRect>()->fillScreen = c.fillsScreen;
            backdrop.GetComponent<platform::UiRect>()->size = {300, 300};
            platform::sdl::FramePicture whole;
            whole.clear = false;
            platform::sdl::AddUi(whole, engine, mapping, text, tiles);
            platform::sdl::FramePicture under;
            under.clear = false;
            platform::sdl::FramePicture over;
            over.clear = false;
            platform::sdl::AddUi(over, engine, mapping, text, tiles, nullptr, &under);
            EXPECT_EQ(!(under == platform::sdl::FramePicture()), c.moves);
            EXPECT_TRUE(drawn({&under, &over}) == drawn({&whole}));
            text.EndFrame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
