/*
 * Turns WAV bytes into float samples in two SDL steps: the loader unpacks them into a buffer that
 * SDL allocates, then a converter changes the sample format inside a work vector, whose floats go
 * to the clip. A failure at either step becomes a FormatError carrying SDL's own error text.
 */
#include "engine/sdl/wav_clip.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/errors.h"

namespace platform::sdl {

namespace {
FormatError Unreadable(const std::string& name, const std::string& why) {
    return FormatError("The sound \"" + name + "\" is no readable WAV file: " + why);
}
}  // namespace

std::shared_ptr<AudioClip> LoadWavClip(std::string name, std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream even when loading fails, so no path here closes it.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &layout, &buffer, &length)) {
        throw Unreadable(name, SDL_GetError());
    }
    SDL_AudioCVT convert;
    // Rate and channel count are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&convert, layout.format, layout.channels, layout.freq, AUDIO_F32SYS,
                          layout.channels, layout.freq) < 0) {
        SDL_FreeWAV(buffer);
        throw Unreadable(name, SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 16-bit
    // samples become 2000 bytes of floats.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(convert.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        throw Unreadable(name, SDL_GetError());
    }
    // SDL_ConvertAudio sets len_cvt; samples that are already native floats skip it and keep their
    // loaded length.
    const std::size_t converted = convert.needed ? static_cast<std::size_t>(convert.len_cvt)
                                                 : static_cast<std::size_t>(length);
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), layout.freq,
                                       layout.channels);
}

}  // namespace platform::sdl
