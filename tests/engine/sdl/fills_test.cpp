// Rectangles filled by our own code come out as SDL's software renderer fills them, to the byte:
// BlendFill against SDL_RenderFillRect, and Mesh::Draw, which takes large rectangles out of the
// triangles it hands SDL, against one SDL_RenderGeometry call of the same triangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/sdl/blend_fill.h"
#include "engine/sdl/mesh.h"
#include "engine/sdl/tile_shape.h"

namespace {

using platform::sdl::Mesh;

// A surface of `format` whose pixels run through every byte value in every channel, and a
// software renderer drawing into it.
struct Canvas {
    // Owned by the canvas. The renderer draws into this memory, so the surface has to outlive it.
    SDL_Surface* surface;
    SDL_Renderer* renderer;

    // Pixels are written as one unbroken run, which relies on rows of 32-bit pixels having no
    // padding between them. Two canvases of the same format and size start out identical, so a
    // later difference between them can only come from the drawing.
    Canvas(Uint32 format, int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int i = 0; i < width * height; ++i) {
            const auto v = static_cast<Uint32>(i);
            // The factors 7, 1, 3 and -1 are odd, so each byte takes all 256 values within any 256
            // pixels in a row. Pixel 2, for example, gets 14, 2, 46 and 253 from the top byte
            // down.
            pixels[i] = ((v * 7) & 255) << 24 | (v & 255) << 16 | ((v * 3 + 40) & 255) << 8 |
                        ((255 - v) & 255);
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
    }
    ~Canvas() {
        // The renderer goes first because it still refers to the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copy would destroy the same renderer and surface a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::vector<Uint32> Pixels() {
        // SDL may queue drawing commands, so without the flush the copy could miss the latest
        // ones.
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        return {pixels, pixels + surface->w * surface->h};
    }
};

TEST(BlendFill, GivesSdlsBlendedFillForEveryAlphaColourAndFormat) {
    const Uint8 alphas[] = {0, 1, 2, 64, 127, 128, 166, 200, 253, 254, 255};
    const SDL_Color colours[] = {
        {0, 0, 0, 0}, {255, 255, 255, 0}, {10, 200, 90, 0}, {255, 0, 128, 0}, {1, 254, 77, 0}};
    // Reaching out of the surface on two sides, and a width no multiple of four.
    const SDL_Rect rect{-3, 5, 70, 80};
    // The rectangle spans x from -3 to 67 on a surface 61 wide, so 61 columns remain after
    // clipping: fifteen groups of four and one left over. Rows 0 to 4 and 85 to 96 stay outside it
    // and must keep their pattern.
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const SDL_Color& base : colours) {
            for (const Uint8 alpha : alphas) {
                SCOPED_TRACE(testing::Message()
                             << SDL_GetPixelFormatName(format) << " colour " << int{base.r} << ","
                             << int{base.g} << "," << int{base.b} << " alpha " << int{alpha});
                // The zero alpha in the colour table is only a placeholder, replaced here by each
                // alpha in turn.
                const SDL_Color colour{base.r, base.g, base.b, alpha};
                Canvas sdl(format, 61, 97);
                SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl.renderer, colour.r, colour.g, colour.b, colour.a);
                SDL_RenderFillRect(sdl.renderer, &rect);
                Canvas ours(format, 61, 97);
                ASSERT_TRUE(platform::sdl::BlendFill(ours.surface, rect, colour));
                // Whole 32-bit values are compared, so the top byte must match too, even in RGB888
                // where it holds no colour.
                EXPECT_TRUE(ours.Pixels() == sdl.Pixels());
            }
        }
    }
}

TEST(BlendFill, LeavesSurfacesOfOtherFormatsAsTheyAre) {
    Canvas canvas(SDL_PIXELFORMAT_ABGR8888, 8, 8);
    // A copy taken before the call, since the refusal must show both in the return value and in
    // untouched pixels.
    const std::vector<Uint32> before = canvas.Pixels();
    EXPECT_FALSE(platform::sdl::BlendFill(canvas.surface, {0, 0, 8, 8}, {0, 0, 0, 100}));
    EXPECT_TRUE(canvas.Pixels() == before);
}

// An upright rectangle of one colour as AddRect makes it: two triangles on one diagonal.
void AddRect(Mesh& mesh, float left, float top, float right, float bottom, SDL_Color colour) {
    // Corners run top left, top right, bottom right, bottom left. C++ leaves open which Add runs
    // first, so vertex numbers may differ between compilers, while each corner still reaches its
    // own place in the quad.
    mesh.Quad(mesh.Add({left, top}, colour), mesh.Add({right, top}, colour),
              mesh.Add({right, bottom}, colour), mesh.Add({left, bottom}, colour));
}

// Rectangles large and small, opaque and not, among tiles, over each other, and pairs of
// triangles that SDL takes as a rectangle only in its own walk's order.
TEST(MeshDrawing, LargeRectanglesTakenOutOfTheTrianglesGiveSdlsPixels) {
    const SDL_Color black{0, 0, 0, 166};
    const SDL_Color plate{40, 60, 200, 255};
    const SDL_Color glass{255, 255, 255, 90};
    const struct {
        const char* name;
        std::function<void(Mesh&)> make;
    } meshes[] = {
        {"backdrop over tiles, a plate over it",
         [&](Mesh& mesh) {
             platform::sdl::AddTile(mesh, {60, 50}, {70, 40}, {0.9f, 0.3f, 0.2f, 1});
             // Blending depends on order: this backdrop must darken the tile before it but not the
             // plate and tile after it. With alpha 166, a channel of 200 drops to about 70.
             AddRect(mesh, 0, 0, 160, 120, black);
             AddRect(mesh, 20, 30, 140, 100, plate);
             platform::sdl::AddTile(mesh, {80, 60}, {90, 50}, {1, 1, 1, 0.7f}, 0.3f, 0.8f);
         }},
        {"small, off whole pixels, thin",
         [&](Mesh& mesh) {
             AddRect(mesh, 3, 3, 13, 13, plate);
             // Edges on halves and quarters of a pixel, where rounding decides which rows and
             // columns are covered.
             AddRect(mesh, 10.5f, 20.25f, 90.5f, 70.75f, glass);
             AddRect(mesh, 5, 80, 155, 81, black);
         }},
        {"a triangle sharing the rectangle's corners first",
         [&](Mesh& mesh) {
             const int a = mesh.Add({10, 10}, glass);
             const int b = mesh.Add({130, 10}, glass);
             const int c = mesh.Add({130, 110}, glass);
             const int d = mesh.Add({10, 110}, glass);
             // The four triangles cover one rectangle twice, split first along a-c and then along
             // b-d. A lost or doubled fill shows: glass over a channel of 0 gives about 90 after
             // one pass and 148 after two.
             mesh.Triangle(a, b, c);
             mesh.Triangle(a, c, d);
             mesh.Triangle(a, b, d);
             mesh.Triangle(b, c, d);
         }},
        {"a rectangle's two triangles with corners of their own",
         [&](Mesh& mesh) {
             // Six separate vertices: the two triangles meet at (10, 10) and (130, 110) by
             // position only, with no index in common.
             mesh.Triangle(mesh.Add({130, 10}, glass), mesh.Add({10, 10}, glass),
                           mesh.Add({130, 110}, glass));
             mesh.Triangle(mesh.Add({10, 10}, glass), mesh.Add({130, 110}, glass),
                           mesh.Add({10, 110}, glass));
         }},
    };
    // The second clip ends before x 102 and y 79, so it cuts through the large rectangles.
    const SDL_Rect clips[] = {{0, 0, 160, 120}, {25, 15, 77, 64}};
    for (const auto& m : meshes) {
        for (const SDL_Rect& clip : clips) {
            // Draw is tried without a surface and then with the one its renderer draws into; both
            // must give the same pixels.
            for (const bool own : {false, true}) {
                SCOPED_TRACE(testing::Message() << m.name << ", clip at " << clip.x << "," << clip.y
                                                << (own ? ", own pixels" : ""));
                Mesh mesh;
                m.make(mesh);
                Canvas sdl(SDL_PIXELFORMAT_RGB888, 160, 120);
                // Geometry without a texture takes the renderer's draw blend mode, so it has to be
                // set on both canvases.
                SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderSetClipRect(sdl.renderer, &clip);
                SDL_RenderGeometry(sdl.renderer, nullptr, mesh.vertices.data(),
                                   static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                                   static_cast<int>(mesh.indices.size()));
                Canvas ours(SDL_PIXELFORMAT_RGB888, 160, 120);
                SDL_SetRenderDrawBlendMode(ours.renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderSetClipRect(ours.renderer, &clip);
                mesh.Draw(ours.renderer, own ? ours.surface : nullptr);
                EXPECT_TRUE(ours.Pixels() == sdl.Pixels());
                // Starts at a mode other than the expected one, so a failed query cannot pass the
                // check.
                SDL_BlendMode after = SDL_BLENDMODE_NONE;
                SDL_GetRenderDrawBlendMode(ours.renderer, &after);
                EXPECT_EQ(after, SDL_BLENDMODE_BLEND) << "the renderer is left blending";
            }
        }
    }
}

}  // namespace
