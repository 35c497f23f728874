#include "engine/sdl/mesh.h"

#include <array>
#include <cstddef>

#include "engine/sdl/blend_fill.h"

namespace platform::sdl {

namespace {
// Smaller rectangles are left to SDL: a call of its own costs more than their blending.
constexpr float kLeastOwnFill = 256;

using Corners = std::array<int, 3>;

// Whether SDL's software renderer takes the triangle `now`, after `before`, with it as one
// upright rectangle of one colour, and which: its walk over the triangles, as SDL 2 makes it
// (two triangles sharing exactly two corners, the others making right angles with the diagonal
// from the top left to the bottom right, all four corners of one colour).
bool SdlRectangle(const std::vector<SDL_Vertex>& vertices, const Corners& before,
                  const Corners& now, SDL_FRect& rect, SDL_Color& colour) {
    int shared = 0;
    for (const int corner : before) {
        shared += corner == now[0] || corner == now[1] || corner == now[2];
    }
    if (shared != 2) {
        return false;
    }
    const auto at = [&](int k) { return vertices[static_cast<std::size_t>(k)].position; };
    const SDL_FPoint p0 = at(now[0]);
    const SDL_FPoint p1 = at(now[1]);
    const SDL_FPoint p2 = at(now[2]);
    int a = 0;
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = p0.x <= p2.x && p0.y <= p2.y ? now[0] : now[2];
    } else {
        a = p1.x <= p2.x && p1.y <= p2.y ? now[1] : now[2];
    }
    int b = 0;
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = p0.x >= p2.x && p0.y >= p2.y ? now[0] : now[2];
    } else {
        b = p1.x >= p2.x && p1.y >= p2.y ? now[1] : now[2];
    }
    const auto other = [&](const Corners& corners) {
        for (int i = 0; i < 2; ++i) {
            if (corners[i] != a && corners[i] != b) {
                return corners[i];
            }
        }
        return corners[2];
    };
    const int c = other(now);
    const int c2 = other(before);
    const SDL_FPoint topLeft = at(a);
    const SDL_FPoint bottomRight = at(b);
    const auto square = [&](SDL_FPoint p) {
        return (topLeft.x == p.x && bottomRight.y == p.y) ||
               (topLeft.y == p.y && bottomRight.x == p.x);
    };
    if (!square(at(c)) || !square(at(c2))) {
        return false;
    }
    colour = vertices[static_cast<std::size_t>(a)].color;
    for (const int k : {b, c, c2}) {
        if (!SameColour(vertices[static_cast<std::size_t>(k)].color, colour)) {
            return false;
        }
    }
    rect = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    return true;
}

bool Whole(float value) {
    return static_cast<float>(static_cast<int>(value)) == value;
}

// Whether the rectangle is cheaper filled here than by SDL.
bool FilledHere(const SDL_FRect& rect, SDL_Color colour, const SDL_Surface* ownPixels) {
    if (rect.w * rect.h < kLeastOwnFill) {
        return false;
    }
    return colour.a == SDL_ALPHA_OPAQUE ||
           (ownPixels && CanBlendFill(*ownPixels) && Whole(rect.x) && Whole(rect.y) &&
            Whole(rect.w) && Whole(rect.h));
}

// Fills the rectangle to the pixels SDL gives it.
void Fill(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour, SDL_Surface* ownPixels) {
    if (colour.a == SDL_ALPHA_OPAQUE) {
        // Blending an opaque colour gives the colour itself.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(renderer, &mode);
        SDL_Color before{};
        SDL_GetRenderDrawColor(renderer, &before.r, &before.g, &before.b, &before.a);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &rect);
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_SetRenderDrawColor(renderer, before.r, before.g, before.b, before.a);
        return;
    }
    SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                    static_cast<int>(rect.h)};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&pixels, &clip, &pixels)) {
            return;
        }
    }
    // What SDL was given so far lands first.
    SDL_RenderFlush(renderer);
    BlendFill(ownPixels, pixels, colour);
}

bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

void Mesh::Draw(SDL_Renderer* renderer, const std::vector<int>& some,
                SDL_Surface* ownPixels) const {
    std::size_t sent = 0;
    const auto send = [&](std::size_t end) {
        if (end > sent) {
            SDL_RenderGeometry(renderer, nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), some.data() + sent,
                               static_cast<int>(end - sent));
        }
    };
    if (!Software(renderer)) {
        send(some.size());
        return;
    }
    // SDL's own walk: a triangle waits for the next to see whether the two make a rectangle.
    bool waiting = false;
    Corners before{};
    std::size_t beforeAt = 0;
    for (std::size_t i = 0; i + 2 < some.size(); i += 3) {
        const Corners now{some[i], some[i + 1], some[i + 2]};
        if (!waiting) {
            before = now;
            beforeAt = i;
            waiting = true;
            continue;
        }
        SDL_FRect rect;
        SDL_Color colour;
        if (!SdlRectangle(vertices, before, now, rect, colour)) {
            before = now;
            beforeAt = i;
            continue;
        }
        waiting = false;
        if (FilledHere(rect, colour, ownPixels)) {
            send(beforeAt);
            Fill(renderer, rect, colour, ownPixels);
            sent = i + 3;
        }
    }
    send(some.size());
}

}  // namespace platform::sdl
