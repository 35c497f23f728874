#include "engine/sdl/mesh.h"

namespace platform::sdl {

namespace {
bool Opaque(const SDL_Vertex& vertex) {
    return vertex.color.a == SDL_ALPHA_OPAQUE;
}

void DrawRun(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices, const int* first,
             std::size_t count) {
    if (count > 0) {
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           first, static_cast<int>(count));
    }
}
}  // namespace

void Mesh::Draw(SDL_Renderer* renderer, const std::vector<int>& some) const {
    if (some.empty()) {
        return;
    }
    SDL_RendererInfo info;
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_GetRenderDrawBlendMode(renderer, &blending) != 0 || blending != SDL_BLENDMODE_BLEND) {
        DrawRun(renderer, vertices, some.data(), some.size());
        return;
    }
    // SDL's software renderer blends each triangle through an image of its own; an opaque one
    // blends to its own colour, so runs of opaque triangles are drawn without blending, in order.
    std::size_t start = 0;
    bool opaqueRun = false;
    const auto flush = [&](std::size_t end) {
        SDL_SetRenderDrawBlendMode(renderer, opaqueRun ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        DrawRun(renderer, vertices, some.data() + start, end - start);
        start = end;
    };
    for (std::size_t i = 0; i + 2 < some.size(); i += 3) {
        const bool opaque = Opaque(vertices[some[i]]) && Opaque(vertices[some[i + 1]]) &&
                            Opaque(vertices[some[i + 2]]);
        if (i == 0) {
            opaqueRun = opaque;
        } else if (opaque != opaqueRun) {
            flush(i);
            opaqueRun = opaque;
        }
    }
    flush(some.size());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace platform::sdl
