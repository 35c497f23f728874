// Not a benchmark: the baseline tools/bench-frame.sh counts under callgrind. A raw SDL program
// that draws again, frame by frame, what the game drew in a recorded run (bench/frame_record.h):
// the same SDL calls with the same vertices, colours and label pixels, each frame whole and
// straight to the window, where the game keeps its frame in a texture of its own and copies it.
//
//   zarvello_raw_frame RECORD [FRAME=PNG ...]
//
// With FRAME=PNG pairs it reads back frame FRAME (from 0) before showing it and counts the
// pixels that differ from the game's screenshot PNG; any difference fails the run.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/png_file.h"
#include "frame_record.h"
#include "raw_scene.h"

namespace {

using frame_record::Op;

// The recorded bytes, read front to back.
class Reader {
  public:
    // Takes the whole file at once, so that later reads are plain copies out of memory and a
    // cut-off record shows up as a bounds failure in Take.
    explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool AtEnd() const { return at_ == bytes_.size(); }
    // T has to be plain data with the same size and layout as what the recorder passed to Put.
    // There are no tags or field sizes in the record, so a wrong type here shifts every later
    // read.
    template <class T>
    T Get() {
        T value;
        Take(&value, sizeof value);
        return value;
    }
    void Take(void* into, std::size_t size) {
        // Written as a subtraction because at_ never passes the size, so it cannot wrap, while at_
        // + size could for a huge size.
        if (bytes_.size() - at_ < size) {
            throw std::runtime_error("the record ends in the middle of a call");
        }
        // Copied rather than read through a cast pointer: values follow one another without
        // padding, so a number may start at any byte offset.
        std::memcpy(into, bytes_.data() + at_, size);
        at_ += size;
    }
    template <class T>
    std::vector<T> Many(std::size_t count) {
        std::vector<T> values(count);
        Take(values.data(), count * sizeof(T));
        return values;
    }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// One recorded call; which fields count depends on `op`.
struct Call {
    Op op = Op::Present;
    // The recorder's pointer value, used only as a name. 0 is a null texture: the window for
    // Target, no texture for Geometry.
    std::uint64_t texture = 0;
    Uint32 format = 0;
    // An SDL access mode, or -1 for a texture that was made from a surface; Make chooses its way
    // by the sign.
    int access = 0;
    int width = 0;
    int height = 0;
    // False stands for the null pointer the game passed, which SDL takes as the whole texture or
    // target, so it is kept apart from an empty rectangle.
    bool hasSource = false;
    bool hasTarget = false;
    SDL_Rect source{};
    SDL_Rect target{};
    // Used by FillF and CopyF; the other calls with a target rectangle use the integer one, and
    // hasTarget speaks for both.
    SDL_FRect targetF{};
    // DrawColour fills all four parts, ColourMod counts only for r, g and b, and AlphaMod only for
    // a.
    SDL_Color colour{};
    int mode = 0;
    // Rows lie end to end with no padding, 4 bytes a pixel, so the pitch is width * 4 whatever
    // pitch the game used.
    std::vector<std::uint8_t> pixels;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Kept apart from an empty `indices`: a recorded count of 0 is a call with an index list that
    // names nothing, while -1 is a call without a list.
    bool hasIndices = false;
};

using Frame = std::vector<Call>;

// Mirrors the recorder's PutOptional: one flag byte, then the rectangle only if the flag is set.
// Without it, `rect` keeps its old value and must not be used.
template <class Rect>
bool Optional(Reader& in, Rect& rect) {
    const bool has = in.Get<std::uint8_t>() != 0;
    if (has) {
        rect = in.Get<Rect>();
    }
    return has;
}

// Splits the calls into frames, each ending with its Present, which Replay::Draw relies on. Calls
// after the last Present belong to no shown frame and are dropped.
std::vector<Frame> ReadRecord(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    Reader in(std::string(std::istreambuf_iterator<char>(file), {}));
    // One frame is open from the start, and each Present closes it and opens the next. A record
    // with 3 Presents therefore ends the loop with 4 frames, the last unfinished, and returns 3.
    std::vector<Frame> frames(1);
    while (!in.AtEnd()) {
        Call call;
        call.op = in.Get<Op>();
        switch (call.op) {
            case Op::Texture:
                call.texture = in.Get<std::uint64_t>();
                call.format = in.Get<Uint32>();
                call.access = in.Get<int>();
                call.width = in.Get<int>();
                call.height = in.Get<int>();
                if (in.Get<std::uint8_t>()) {
                    // The first factor is widened before multiplying, so the product is worked out
                    // in std::size_t and not in int.
                    call.pixels = in.Many<std::uint8_t>(std::size_t(call.width) * call.height * 4);
                }
                break;
            case Op::Update:
                call.texture = in.Get<std::uint64_t>();
                call.hasTarget = Optional(in, call.target);
                call.width = in.Get<int>();
                call.height = in.Get<int>();
                call.pixels = in.Many<std::uint8_t>(std::size_t(call.width) * call.height * 4);
                break;
            case Op::Destroy:
            case Op::Target:
                call.texture = in.Get<std::uint64_t>();
                break;
            case Op::DrawColour:
                call.colour = in.Get<SDL_Color>();
                break;
            case Op::DrawBlend:
                call.mode = in.Get<int>();
                break;
            case Op::Clear:
            case Op::Present:
                break;
            case Op::Fill:
            case Op::Clip:
                call.hasTarget = Optional(in, call.target);
                break;
            case Op::FillF:
                call.hasTarget = Optional(in, call.targetF);
                break;
            case Op::Geometry: {
                call.texture = in.Get<std::uint64_t>();
                // The count comes just before the vertices in the record, and it is read as the
                // argument, before Many takes the vertices themselves.
                call.vertices = in.Many<SDL_Vertex>(static_cast<std::size_t>(in.Get<int>()));
                const int count = in.Get<int>();
                call.hasIndices = count >= 0;
                if (call.hasIndices) {
                    call.indices = in.Many<int>(static_cast<std::size_t>(count));
                }
                break;
            }
            case Op::Copy:
                call.texture = in.Get<std::uint64_t>();
                call.hasSource = Optional(in, call.source);
                call.hasTarget = Optional(in, call.target);
                break;
            case Op::CopyF:
                call.texture = in.Get<std::uint64_t>();
                call.hasSource = Optional(in, call.source);
                call.hasTarget = Optional(in, call.targetF);
                break;
            case Op::ColourMod:
                call.texture = in.Get<std::uint64_t>();
                // A braced list is evaluated from left to right, so the three reads come in the
                // order r, g, b; the arguments of an ordinary function call would have no such
                // promise. The 255 is not used when the call is replayed.
                call.colour = {in.Get<Uint8>(), in.Get<Uint8>(), in.Get<Uint8>(), 255};
                break;
            case Op::AlphaMod:
                call.texture = in.Get<std::uint64_t>();
                call.colour.a = in.Get<Uint8>();
                break;
            case Op::TextureBlend:
                call.texture = in.Get<std::uint64_t>();
                call.mode = in.Get<int>();
                break;
            default:
                // Calls carry no length, so one that is not known cannot be skipped: where the
                // next call starts is unknown too.
                throw std::runtime_error("the record holds an unknown call");
        }
        // Noted before the call is moved into the frame.
        const bool present = call.op == Op::Present;
        frames.back().push_back(std::move(call));
        if (present) {
            frames.emplace_back();
        }
    }
    frames.pop_back();
    return frames;
}

// The game's images of the whole frame (the frame, the scene under the UI): drawn into, then
// copied whole onto the window or onto another such image. The raw program draws onto the window
// instead.
std::set<std::uint64_t> WindowStandIns(const std::vector<Frame>& frames) {
    std::set<std::uint64_t> targets;
    for (const Frame& frame : frames) {
        for (const Call& call : frame) {
            if (call.op == Op::Texture && call.access == SDL_TEXTUREACCESS_TARGET) {
                targets.insert(call.texture);
            }
        }
    }
    std::set<std::uint64_t> standIns;
    for (std::size_t found = 1; found;) {
        found = 0;
        for (const Frame& frame : frames) {
            // Each frame is taken to begin with the window as its target, until a Target call says
            // otherwise.
            bool onWindow = true;
            for (const Call& call : frame) {
                if (call.op == Op::Target) {
                    onWindow = call.texture == 0 || standIns.count(call.texture);
                } else if (call.op == Op::Copy && onWindow && !call.hasSource && !call.hasTarget &&
                           targets.count(call.texture) && standIns.insert(call.texture).second) {
                    ++found;
                }
            }
        }
    }
    return standIns;
}

class Replay {
  public:
    Replay(SDL_Renderer* renderer, std::set<std::uint64_t> standIns)
        : renderer_(renderer), standIns_(std::move(standIns)) {}
    // Frees what the record had not destroyed by its last frame; Run erases the textures it
    // destroys, so none is freed twice. The renderer must still exist at this point.
    ~Replay() {
        for (const auto& [id, texture] : textures_) {
            SDL_DestroyTexture(texture);
        }
    }
    // A copy would hold the same texture pointers and destroy them a second time.
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Every call of the frame but the last, which shows it.
    void Draw(const Frame& frame) {
        // `i + 1 < size` rather than `i < size - 1`, which would wrap round for an empty frame.
        for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
            Run(frame[i]);
        }
    }

  private:
    SDL_Texture* Texture(std::uint64_t id) const {
        if (id == 0) {
            return nullptr;
        }
        const auto found = textures_.find(id);
        if (found == textures_.end()) {
            throw std::runtime_error("the record draws a texture it never made");
        }
        return found->second;
    }

    void Run(const Call& call) {
        const bool standIn = standIns_.count(call.texture) != 0;
        switch (call.op) {
            case Op::Texture:
                if (!standIn) {
                    textures_[call.texture] = Make(call);
                }
                break;
            case Op::Update:
                SDL_UpdateTexture(Texture(call.texture), call.hasTarget ? &call.target : nullptr,
                                  call.pixels.data(), call.width * 4);
                break;
            case Op::Destroy:
                if (!standIn) {
                    SDL_DestroyTexture(Texture(call.texture));
                    textures_.erase(call.texture);
                }
                break;
            case Op::Target:
                onWindow_ = standIn || call.texture == 0;
                SDL_SetRenderTarget(renderer_, standIn ? nullptr : Texture(call.texture));
                break;
            case Op::DrawColour:
                SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b,
                                       call.colour.a);
                break;
            case Op::DrawBlend:
                SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(call.mode));
                break;
            case Op::Clear:
                SDL_RenderClear(renderer_);
                break;
            case Op::Fill:
                SDL_RenderFillRect(renderer_, call.hasTarget ? &call.target : nullptr);
                break;
            case Op::FillF:
                SDL_RenderFillRectF(renderer_, call.hasTarget ? &call.targetF : nullptr);
                break;
            case Op::Clip:
                SDL_RenderSetClipRect(renderer_, call.hasTarget ? &call.target : nullptr);
                break;
            case Op::Geometry:
                SDL_RenderGeometry(renderer_, Texture(call.texture), call.vertices.data(),
                                   static_cast<int>(call.vertices.size()),
                                   call.hasIndices ? call.indices.data() : nullptr,
                                   static_cast<int>(call.indices.size()));
                break;
            case Op::Copy:
                // The game's copy of its frame onto the window: already there.
                if (!(standIn && onWindow_)) {
                    SDL_RenderCopy(renderer_, Texture(call.texture),
                                   call.hasSource ? &call.source : nullptr,
                                   call.hasTarget ? &call.target : nullptr);
                }
                break;
            case Op::CopyF:
                SDL_RenderCopyF(renderer_, Texture(call.texture),
                                call.hasSource ? &call.source : nullptr,
                                call.hasTarget ? &call.targetF : nullptr);
                break;
            case Op::ColourMod:
                SDL_SetTextureColorMod(Texture(call.texture), call.colour.r, call.colour.g,
                                       call.colour.b);
                break;
            case Op::AlphaMod:
                SDL_SetTextureAlphaMod(Texture(call.texture), call.colour.a);
                break;
            case Op::TextureBlend:
                if (!standIn) {
                    SDL_SetTextureBlendMode(Texture(call.texture),
                                            static_cast<SDL_BlendMode>(call.mode));
                }
                break;
            case Op::Present:
                break;
        }
    }

    SDL_Texture* Make(const Call& call) {
        SDL_Texture* texture = nullptr;
        // A negative access repeats the game's SDL_CreateTextureFromSurface, which lets SDL derive
        // the texture's format and blend mode from the surface. Other textures start without
        // pixels and get them from later Update calls or by being drawn into.
        if (call.access < 0) {
            // The surface borrows the call's pixels without copying them, hence the const_cast;
            // they are only read, and SDL does not free them with the surface.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(call.pixels.data()), call.width, call.height, 32,
                call.width * 4, SDL_PIXELFORMAT_ARGB8888);
            texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
            // The texture has its own copy of the pixels by now. Freeing a null surface does
            // nothing, so both outcomes can share this line and the check below.
            SDL_FreeSurface(surface);
        } else {
            texture =
                SDL_CreateTexture(renderer_, call.format, call.access, call.width, call.height);
        }
        if (!texture) {
            throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
        }
        return texture;
    }

    SDL_Renderer* renderer_;
    std::set<std::uint64_t> standIns_;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
    // Starts true because a new renderer draws to the window. Only Target calls change it, and it
    // carries over from one frame to the next.
    bool onWindow_ = true;
};

// The pixels of the drawn frame that differ from the PNG's.
long DifferingPixels(SDL_Renderer* renderer, const std::string& png) {
    std::ifstream file(png, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + png);
    }
    const platform::sdl::RgbaPixels game =
        platform::sdl::ReadPng(std::string(std::istreambuf_iterator<char>(file), {}));
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // The comparison below walks both images with one running index, which matches the same place
    // in both only when the sizes are equal.
    if (width != game.width || height != game.height) {
        throw std::runtime_error(png + " is " + std::to_string(game.width) + " x " +
                                 std::to_string(game.height) + ", the window " +
                                 std::to_string(width) + " x " + std::to_string(height));
    }
    std::vector<std::uint8_t> drawn(std::size_t(width) * height * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, drawn.data(), width * 3) !=
        0) {
        throw std::runtime_error(std::string("cannot read the window: ") + SDL_GetError());
    }
    long differing = 0;
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        // Compares red, green and blue and passes over the PNG's alpha. Pixel 5 starts at byte 15
        // of the drawn image and byte 20 of the PNG's. A pixel counts once, however many of its
        // channels differ or by how much.
        differing += std::memcmp(&drawn[i * 3], &game.bytes[i * 4], 3) != 0;
    }
    return differing;
}

// One frame drawn and shown; split out so that callgrind counts each frame alone.
[[gnu::noinline]] void ShowFrame(Replay& replay, const Frame& frame, SDL_Renderer* renderer,
                                 const std::string* check, long& differing) {
    // Draw stops short of the Present so that the pixels can be read back in between; after
    // SDL_RenderPresent the back buffer's content is no longer defined.
    replay.Draw(frame);
    if (check) {
        // Without a check `differing` is left alone, so the caller has to set it beforehand.
        differing = DifferingPixels(renderer, *check);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2) {
            throw std::runtime_error("usage: zarvello_raw_frame RECORD [FRAME=PNG ...]");
        }
        // Ordered by frame number, which lets the check after the loop take the highest from the
        // end. If a frame is given twice, the later PNG counts.
        std::map<std::size_t, std::string> checks;
        for (int i = 2; i < argc; ++i) {
            const std::string pair = argv[i];
            // The first equals sign splits the pair, so the PNG's name may hold more: "12=a=b.png"
            // is frame 12 and "a=b.png". A frame that does not start as a number makes std::stoul
            // throw, which ends in the handler below.
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos) {
                throw std::runtime_error("'" + pair + "' is no FRAME=PNG");
            }
            checks[std::stoul(pair.substr(0, equals))] = pair.substr(equals + 1);
        }
        const std::vector<Frame> frames = ReadRecord(argv[1]);
        RawWindow raw;
        Replay replay(raw.renderer, WindowStandIns(frames));
        bool alike = true;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto check = checks.find(i);
            long differing = 0;
            ShowFrame(replay, frames[i], raw.renderer,
                      check == checks.end() ? nullptr : &check->second, differing);
            if (check != checks.end()) {
                std::printf("frame %zu: %ld pixels differ from %s\n", i, differing,
                            check->second.c_str());
                // One differing frame fails the run, but the remaining frames are still drawn and
                // reported.
                alike = alike && differing == 0;
            }
        }
        // A check for a frame past the end would never have been looked up, and the run would pass
        // without it. With 40 frames the highest valid number is 39.
        if (checks.size() && checks.rbegin()->first >= frames.size()) {
            throw std::runtime_error("the record holds only " + std::to_string(frames.size()) +
                                     " frames");
        }
        std::printf("%zu frames\n", frames.size());
        return alike ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "raw_frame: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
