// Preloaded into the game by tools/bench-frame.sh: writes every SDL drawing call to the file
// named by ZARVELLO_FRAME_RECORD (bench/frame_record.h), for the raw program to draw again. After
// each shown frame it posts an "exposed" event, so the next frame is drawn whole, as a program
// that redraws everything would draw it, and every frame of the run is in the file.
//
// The file is bounded (ZARVELLO_FRAME_RECORD_MB, 256 MB unless set): a run that passes the
// bound stops with status 3, saying at which frame and in which call, and the file is removed,
// before a drawing change that multiplies the calls fills the disk.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame_record.h"

namespace {

using frame_record::Op;

constexpr long long kDefaultBoundMb = 256;

const char* RecordPath() {
    return std::getenv("ZARVELLO_FRAME_RECORD");
}

std::FILE* Out() {
    static std::FILE* out = [] {
        const char* path = RecordPath();
        std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
        if (!file) {
            std::fprintf(stderr, "frame recorder: cannot write ZARVELLO_FRAME_RECORD\n");
            std::abort();
        }
        return file;
    }();
    return out;
}

long long BoundBytes() {
    static const long long bound = [] {
        const char* set = std::getenv("ZARVELLO_FRAME_RECORD_MB");
        const long long mb = set && *set ? std::atoll(set) : kDefaultBoundMb;
        return (mb > 0 ? mb : kDefaultBoundMb) * 1024 * 1024;
    }();
    return bound;
}

long long written = 0;
long long frames = 0;
// The call being written, for the message when the bound is passed.
const char* call = "";

[[gnu::destructor]] void Close() {
    std::fflush(Out());
}

void Write(const void* bytes, std::size_t size, std::size_t count) {
    written += static_cast<long long>(size * count);
    if (written > BoundBytes()) {
        std::fclose(Out());
        std::remove(RecordPath());
        std::fprintf(stderr,
                     "frame recorder: the record passed its bound of %lld MB in frame %lld, in "
                     "%s (set ZARVELLO_FRAME_RECORD_MB for more); record removed\n",
                     BoundBytes() / (1024 * 1024), frames, call);
        std::_Exit(3);
    }
    std::fwrite(bytes, size, count, Out());
}

template <class T>
void Put(const T& value) {
    Write(&value, sizeof value, 1);
}

void PutOp(Op op, const char* name) {
    call = name;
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
        Write(row, 4, static_cast<std::size_t>(width));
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

// The vertices `indices` name, numbered again in the order first named: a call drawing a few
// triangles of a large mesh records those, not the whole mesh.
class Compacted {
  public:
    void Take(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
        if (static_cast<int>(number_.size()) < vertexCount) {
            number_.resize(static_cast<std::size_t>(vertexCount));
            stamp_.resize(static_cast<std::size_t>(vertexCount), 0);
        }
        ++generation_;
        vertices_.clear();
        indices_.clear();
        for (int i = 0; i < indexCount; ++i) {
            const int k = indices[i];
            if (k < 0 || k >= vertexCount) {
                // SDL refuses the call; recorded as it came.
                indices_.push_back(k);
                continue;
            }
            const auto at = static_cast<std::size_t>(k);
            if (stamp_[at] != generation_) {
                stamp_[at] = generation_;
                number_[at] = static_cast<int>(vertices_.size());
                vertices_.push_back(vertices[k]);
            }
            indices_.push_back(number_[at]);
        }
    }
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

  private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> number_;
    std::vector<std::uint64_t> stamp_;
    std::uint64_t generation_ = 0;
};

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    REAL(SDL_CreateTexture);
    SDL_Texture* texture = real(renderer, format, access, w, h);
    if (texture) {
        PutOp(Op::Texture, "SDL_CreateTexture");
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
    PutOp(Op::Texture, "SDL_CreateTexture");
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
    PutOp(Op::Update, "SDL_UpdateTexture");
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
    PutOp(Op::Destroy, "SDL_DestroyTexture");
    PutId(texture);
    real(texture);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    REAL(SDL_SetRenderTarget);
    PutOp(Op::Target, "SDL_SetRenderTarget");
    PutId(texture);
    return real(renderer, texture);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    REAL(SDL_SetRenderDrawColor);
    PutOp(Op::DrawColour, "SDL_SetRenderDrawColor");
    Put(SDL_Color{r, g, b, a});
    return real(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    REAL(SDL_SetRenderDrawBlendMode);
    PutOp(Op::DrawBlend, "SDL_SetRenderDrawBlendMode");
    Put(mode);
    return real(renderer, mode);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    PutOp(Op::Clear, "SDL_RenderClear");
    return real(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderFillRect);
    PutOp(Op::Fill, "SDL_RenderFillRect");
    PutOptional(rect);
    return real(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    REAL(SDL_RenderFillRectF);
    PutOp(Op::FillF, "SDL_RenderFillRectF");
    PutOptional(rect);
    return real(renderer, rect);
}

// The game blends into these pixels itself only over a frame on screen, which a recorded run
// never has (every frame is drawn afresh); the record could not hold what it drew.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    (void)window;
    std::fprintf(stderr,
                 "frame recorder: the game drew into the window's pixels itself in frame %lld, "
                 "which the record cannot hold\n",
                 frames);
    std::_Exit(3);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    PutOp(Op::Clip, "SDL_RenderSetClipRect");
    PutOptional(rect);
    return real(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) {
    REAL(SDL_RenderGeometry);
    PutOp(Op::Geometry, "SDL_RenderGeometry");
    PutId(texture);
    if (indices) {
        static Compacted compacted;
        compacted.Take(vertices, vertexCount, indices, indexCount);
        Put(static_cast<int>(compacted.Vertices().size()));
        Write(compacted.Vertices().data(), sizeof(SDL_Vertex), compacted.Vertices().size());
        Put(indexCount);
        Write(compacted.Indices().data(), sizeof(int), compacted.Indices().size());
    } else {
        Put(vertexCount);
        Write(vertices, sizeof(SDL_Vertex), static_cast<std::size_t>(vertexCount));
        Put(-1);
    }
    return real(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                   const SDL_Rect* target) {
    REAL(SDL_RenderCopy);
    PutOp(Op::Copy, "SDL_RenderCopy");
    PutId(texture);
    PutOptional(source);
    PutOptional(target);
    return real(renderer, texture, source, target);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* target) {
    REAL(SDL_RenderCopyF);
    PutOp(Op::CopyF, "SDL_RenderCopyF");
    PutId(texture);
    PutOptional(source);
    PutOptional(target);
    return real(renderer, texture, source, target);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    REAL(SDL_SetTextureColorMod);
    PutOp(Op::ColourMod, "SDL_SetTextureColorMod");
    PutId(texture);
    Put(r);
    Put(g);
    Put(b);
    return real(texture, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
    REAL(SDL_SetTextureAlphaMod);
    PutOp(Op::AlphaMod, "SDL_SetTextureAlphaMod");
    PutId(texture);
    Put(a);
    return real(texture, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    REAL(SDL_SetTextureBlendMode);
    PutOp(Op::TextureBlend, "SDL_SetTextureBlendMode");
    PutId(texture);
    Put(mode);
    return real(texture, mode);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    PutOp(Op::Present, "SDL_RenderPresent");
    ++frames;
    real(renderer);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(renderer));
    SDL_PushEvent(&exposed);
}

}  // extern "C"
