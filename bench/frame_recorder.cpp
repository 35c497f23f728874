// Preloaded into the game by tools/bench-frame.sh: writes every SDL drawing call to the file
// named by ZARVELLO_FRAME_RECORD (bench/frame_record.h), for the raw program to draw again. After
// each shown frame it posts an "exposed" event, so the next frame is drawn whole, as a program
// that redraws everything would draw it, and every frame of the run is in the file.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "frame_record.h"

namespace {

using frame_record::Op;

std::FILE* Out() {
    static std::FILE* out = [] {
        const char* path = std::getenv("ZARVELLO_FRAME_RECORD");
        std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
        if (!file) {
            std::fprintf(stderr, "frame recorder: cannot write ZARVELLO_FRAME_RECORD\n");
            std::abort();
        }
        return file;
    }();
    return out;
}

[[gnu::destructor]] void Close() {
    std::fflush(Out());
}

template <class T>
void Put(const T& value) {
    std::fwrite(&value, sizeof value, 1, Out());
}

void PutOp(Op op) {
    Put(op);
}

void PutId(const void* texture) {
    Put(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texture)));
}

template <class Rect>
void PutOptional(const Rect* rect) {
    Put(static_cast<std::uint8_t>(rect != nullptr));
    if (rect) {
        Put(*rect);
    }
}

// Rows of `width` 4-byte pixels, `pitch` bytes apart.
void PutPixels(const void* pixels, int width, int height, int pitch) {
    const auto* row = static_cast<const unsigned char*>(pixels);
    for (int y = 0; y < height; ++y, row += pitch) {
        std::fwrite(row, 4, static_cast<std::size_t>(width), Out());
    }
}

template <class Function>
Function Real(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "frame recorder: no %s in SDL\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

#define REAL(name) static const auto real = Real<decltype(&name)>(#name)

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    REAL(SDL_CreateTexture);
    SDL_Texture* texture = real(renderer, format, access, w, h);
    if (texture) {
        PutOp(Op::Texture);
        PutId(texture);
        Put(format);
        Put(access);
        Put(w);
        Put(h);
        Put(std::uint8_t{0});
    }
    return texture;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    REAL(SDL_CreateTextureFromSurface);
    SDL_Texture* texture = real(renderer, surface);
    if (!texture) {
        return texture;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        std::fprintf(stderr, "frame recorder: cannot read a surface: %s\n", SDL_GetError());
        std::abort();
    }
    PutOp(Op::Texture);
    PutId(texture);
    Put(Uint32{SDL_PIXELFORMAT_ARGB8888});
    // Not an access mode: made from a surface, as the raw program makes it too.
    Put(-1);
    Put(argb->w);
    Put(argb->h);
    Put(std::uint8_t{1});
    PutPixels(argb->pixels, argb->w, argb->h, argb->pitch);
    SDL_FreeSurface(argb);
    return texture;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    REAL(SDL_UpdateTexture);
    Uint32 format = 0;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    if (SDL_BYTESPERPIXEL(format) != 4) {
        std::fprintf(stderr, "frame recorder: only 4-byte pixels are kept\n");
        std::abort();
    }
    PutOp(Op::Update);
    PutId(texture);
    PutOptional(rect);
    if (rect) {
        w = rect->w;
        h = rect->h;
    }
    Put(w);
    Put(h);
    PutPixels(pixels, w, h, pitch);
    return real(texture, rect, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    REAL(SDL_DestroyTexture);
    PutOp(Op::Destroy);
    PutId(texture);
    real(texture);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    REAL(SDL_SetRenderTarget);
    PutOp(Op::Target);
    PutId(texture);
    return real(renderer, texture);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    REAL(SDL_SetRenderDrawColor);
    PutOp(Op::DrawColour);
    Put(SDL_Color{r, g, b, a});
    return real(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    REAL(SDL_SetRenderDrawBlendMode);
    PutOp(Op::DrawBlend);
    Put(mode);
    return real(renderer, mode);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    PutOp(Op::Clear);
    return real(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderFillRect);
    PutOp(Op::Fill);
    PutOptional(rect);
    return real(renderer, rect);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    PutOp(Op::Clip);
    PutOptional(rect);
    return real(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) {
    REAL(SDL_RenderGeometry);
    PutOp(Op::Geometry);
    PutId(texture);
    Put(vertexCount);
    std::fwrite(vertices, sizeof(SDL_Vertex), static_cast<std::size_t>(vertexCount), Out());
    Put(indices ? indexCount : -1);
    if (indices) {
        std::fwrite(indices, sizeof(int), static_cast<std::size_t>(indexCount), Out());
    }
    return real(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                   const SDL_Rect* target) {
    REAL(SDL_RenderCopy);
    PutOp(Op::Copy);
    PutId(texture);
    PutOptional(source);
    PutOptional(target);
    return real(renderer, texture, source, target);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* target) {
    REAL(SDL_RenderCopyF);
    PutOp(Op::CopyF);
    PutId(texture);
    PutOptional(source);
    PutOptional(target);
    return real(renderer, texture, source, target);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    REAL(SDL_SetTextureColorMod);
    PutOp(Op::ColourMod);
    PutId(texture);
    Put(r);
    Put(g);
    Put(b);
    return real(texture, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
    REAL(SDL_SetTextureAlphaMod);
    PutOp(Op::AlphaMod);
    PutId(texture);
    Put(a);
    return real(texture, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    REAL(SDL_SetTextureBlendMode);
    PutOp(Op::TextureBlend);
    PutId(texture);
    Put(mode);
    return real(texture, mode);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    PutOp(Op::Present);
    real(renderer);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(renderer));
    SDL_PushEvent(&exposed);
}

}  // extern "C"
