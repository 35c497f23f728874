// Not a benchmark: the baseline tools/bench-frame.sh counts under callgrind. A raw SDL program
// that redraws a picture the size of the puzzle scene's every frame, written straight against
// SDL: a grid of 27 thin lines, a target, a sum and six small waves as strips of quads, six
// wave buttons and four UI plates as rounded tiles with a light from the top, and six labels.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "raw_scene.h"

namespace {

constexpr int kFrames = 120;

// One batch of coloured triangles. Everything but the labels goes into it, so a frame needs a
// single SDL_RenderGeometry call, and shapes added later are drawn over earlier ones.
struct Geometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Returns an index, not a pointer, because the vector may move its vertices as it grows. The
    // texture coordinates stay zero since the batch is drawn without a texture.
    int Add(float x, float y, SDL_Color colour) {
        vertices.push_back({{x, y}, colour, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    }
    // Splits the quad along a–c, so the corners must come in order around its edge.
    void Quad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
};

// (nx, ny) is half the width, at right angles to the line. From (30, 120) to (30, 600) at width 2
// it is (-1, 0), which puts the long edges at x = 29 and x = 31. The two ends must differ, as the
// offset is divided by their distance.
void Line(Geometry& g, float x0, float y0, float x1, float y1, float width, SDL_Color colour) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    const float nx = -dy / length * width * 0.5f;
    const float ny = dx / length * width * 0.5f;
    // The four Add calls may run in any order; each hands back its own index, so Quad still gets
    // the corners in turn.
    g.Quad(g.Add(x0 + nx, y0 + ny, colour), g.Add(x1 + nx, y1 + ny, colour),
           g.Add(x1 - nx, y1 - ny, colour), g.Add(x0 - nx, y0 - ny, colour));
}

// A rounded tile as a fan of 36 rim points, darker towards the bottom.
void Tile(Geometry& g, float cx, float cy, float w, float h, SDL_Color colour) {
    const float radius = std::min(w, h) * 0.18f;
    const int middle = g.Add(cx, cy, colour);
    const int first = static_cast<int>(g.vertices.size());
    // Centres of the corner arcs, relative to the tile's. A 150 × 100 tile has radius 18 and
    // centres at ±57, ±32. Since y grows downwards, angles from 0 belong to the bottom right
    // corner, and the rows must keep this order to match the quarter turns below.
    const float arcs[4][2] = {{w / 2 - radius, h / 2 - radius},
                              {-(w / 2 - radius), h / 2 - radius},
                              {-(w / 2 - radius), -(h / 2 - radius)},
                              {w / 2 - radius, -(h / 2 - radius)}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each quarter turn are included, nine points a corner. The straight sides
        // are the gaps between one corner's last point and the next one's first.
        for (int step = 0; step <= 8; ++step) {
            const float angle = static_cast<float>(std::numbers::pi) * 0.5f *
                                (static_cast<float>(corner) + static_cast<float>(step) / 8);
            const float x = arcs[corner][0] + std::cos(angle) * radius;
            const float y = arcs[corner][1] + std::sin(angle) * radius;
            // Runs from 1.08 at the top edge to 0.92 at the bottom. The cap below matters for
            // bright tiles: 242 × 1.08 is 261, too much for a Uint8.
            const float light = 1 - 0.08f * y / (h / 2);
            const auto shade = [light](Uint8 c) {
                return static_cast<Uint8>(std::min(255.0f, static_cast<float>(c) * light));
            };
            g.Add(cx + x, cy + y, {shade(colour.r), shade(colour.g), shade(colour.b), colour.a});
        }
    }
    const int count = static_cast<int>(g.vertices.size()) - first;
    for (int i = 0; i < count; ++i) {
        // The remainder closes the fan: point 35 is joined to point 0.
        g.indices.insert(g.indices.end(), {middle, first + i, first + (i + 1) % count});
    }
}

// Draws 48 separate segments, 0.4 radians apart, so about three periods fit in whatever the width
// is. The height is subtracted because y grows downwards on the screen.
void Wave(Geometry& g, float left, float width, float baseline, float height, float phase,
          float thickness, SDL_Color colour) {
    float px = left;
    float py = baseline;
    for (int i = 1; i <= 48; ++i) {
        const float x = left + width * static_cast<float>(i) / 48;
        const float y = baseline - height * std::sin(phase + static_cast<float>(i) * 0.4f);
        Line(g, px, py, x, y, thickness, colour);
        px = x;
        py = y;
    }
}

// Does not own its texture; main destroys it after the last frame.
struct Label {
    SDL_Texture* texture;
    SDL_FRect where;
};

// The picture of one frame; `phase` moves the sum, as a morph does.
void DrawFrame(SDL_Renderer* renderer, const std::vector<Label>& labels, float phase) {
    Geometry g;
    for (int i = 0; i < 27; ++i) {
        const float x = 30 + static_cast<float>(i % 14) * 37;
        if (i < 14) {
            Line(g, x, 120, x, 600, 2, {255, 255, 255, 40});
        } else {
            const float y = 120 + static_cast<float>(i - 14) * 37;
            Line(g, 30, y, 510, y, 2, {255, 255, 255, 40});
        }
    }
    Wave(g, 30, 480, 360, 120, 0, 10, {97, 99, 110, 255});
    Wave(g, 30, 480, 360, 100, phase, 8, {92, 214, 242, 255});
    for (int i = 0; i < 6; ++i) {
        const float cx = 100 + static_cast<float>(i % 3) * 170;
        const float cy = 700 + static_cast<float>(i / 3) * 120;
        // The tile goes in before its wave, which would otherwise be hidden under it.
        Tile(g, cx, cy, 150, 100, {60, 64, 80, 255});
        Wave(g, cx - 60, 120, cy, 25, static_cast<float>(i), 4, {200, 200, 210, 255});
    }
    for (int i = 0; i < 4; ++i) {
        Tile(g, 70 + static_cast<float>(i) * 133, 60, 110, 70, {235, 237, 242, 255});
    }
    SDL_SetRenderDrawColor(renderer, 28, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, nullptr, g.vertices.data(), static_cast<int>(g.vertices.size()),
                       g.indices.data(), static_cast<int>(g.indices.size()));
    for (const Label& label : labels) {
        SDL_RenderCopyF(renderer, label.texture, nullptr, &label.where);
    }
    SDL_RenderPresent(renderer);
}

// Split out so that callgrind counts the frames alone.
[[gnu::noinline]] void DrawFrames(SDL_Renderer* renderer, const std::vector<Label>& labels) {
    for (int frame = 0; frame < kFrames; ++frame) {
        DrawFrame(renderer, labels, static_cast<float>(frame) * 0.05f);
    }
}

}  // namespace

int main() {
    try {
        RawWindow raw;
        std::vector<Label> labels;
        const char* texts[] = {"Level 100", "Hint", "Shift", "5", "Sound", "Options"};
        for (int i = 0; i < 6; ++i) {
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(raw.font, texts[i], SDL_Color{255, 255, 255, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(raw.renderer, text);
            labels.push_back(
                {texture,
                 {20 + static_cast<float>(i % 3) * 180, 880 + static_cast<float>(i / 3) * 40,
                  static_cast<float>(text->w), static_cast<float>(text->h)}});
            // The label above still reads the surface's size, so it is freed only now; the texture
            // has its own copy of the pixels.
            SDL_FreeSurface(text);
        }
        DrawFrames(raw.renderer, labels);
        // Textures belong to the renderer, so they go before `raw` closes it at the end of the
        // block.
        for (const Label& label : labels) {
            SDL_DestroyTexture(label.texture);
        }
        std::printf("%d frames\n", kFrames);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "raw_frame: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
