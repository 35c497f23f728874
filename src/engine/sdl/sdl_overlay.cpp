/*
 * Draws the kept labels to the renderer, one texture copy each, with textures from the TextCache.
 * Each rectangle is turned into whole output pixels, whose width is the wrap width and which then
 * clips the copy.
 */
#include "engine/sdl/sdl_overlay.h"

#include <cmath>

#include "engine/sdl/mesh.h"

namespace platform::sdl {

void SdlOverlay::Draw(SDL_Renderer* renderer, const ScreenMapping& mapping, TextCache& text) const {
    const Vec2 scale = mapping.OutputPerScreen();
    const float screenHeight = static_cast<float>(mapping.ScreenSize().y);
    for (const OverlayLabel& label : labels_) {
        // Overlay rectangles run down from the top; the screen runs up from the bottom.
        const Vec2 topLeft = mapping.ScreenToOutput({label.rect.x, screenHeight - label.rect.y});
        const SDL_Rect clip{static_cast<int>(std::lround(topLeft.x)),
                            static_cast<int>(std::lround(topLeft.y)),
                            static_cast<int>(std::lround(label.rect.width * scale.x)),
                            static_cast<int>(std::lround(label.rect.height * scale.y))};
        // At 2 output pixels per screen unit a font size of 12 is rendered at 24.
        const int pixelSize = static_cast<int>(std::lround(label.style.fontSize * scale.y));
        const TextCache::Label* rendered = text.Get(label.text, pixelSize, clip.w);
        if (!rendered || clip.w <= 0 || clip.h <= 0) {
            continue;
        }
        const SDL_Color colour = ToSdlColor(label.style.color, 1);
        // Labels with the same text, size and width share one texture, so the colour left by an
        // earlier one must be overwritten before each copy.
        SDL_SetTextureColorMod(rendered->texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(rendered->texture, colour.a);
        // The text's own size, so it is cut by the clip, not squeezed.
        const SDL_Rect target{clip.x, clip.y, rendered->width, rendered->height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, rendered->texture, nullptr, &target);
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

}  // namespace platform::sdl
