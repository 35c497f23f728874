#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"

// What a sound backend implements: it mixes in the voices that sources start. The current
// engine's backend is the headless one (engine/headless/headless_audio.h) until another is
// installed.
namespace platform {

// One clip started by one source.
struct Voice {
    Ref<AudioSource> source;
    // Kept apart from the source, which may be gone before the clip ends.
    std::string sourceName;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixer> output;
    // The source's volume times the one-shot's scale.
    float volume = 1;
    double startTime = 0;
    std::uint64_t startFrame = 0;

    // How loud the voice is now: its volume times the output's present gain.
    float Gain() const;
    bool IsPlayingAt(double time) const;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts mixing the voice in at once.
    virtual void Start(Voice voice) = 0;
};

namespace Audio {

// Replaces the current engine's backend; ArgumentError on null.
void SetBackend(std::shared_ptr<AudioBackend> backend);
AudioBackend& Backend();

}  // namespace Audio

}  // namespace platform
