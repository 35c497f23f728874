// Sources, the voices they start, and the current engine's audio backend.
#include <utility>

#include "engine/backend_slot.h"
#include "engine/headless/headless_audio.h"
#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform {

namespace {
// Turns a one-shot request into a voice for the current engine's audio backend, and works out how
// loud a voice is and whether it sounds at a given time. The backend slot lives in the engine's
// locals, so each engine has its own, headless until SetBackend installs another.
struct AudioState {
    BackendSlot<AudioBackend> backend{"Audio", std::make_shared<HeadlessAudio>()};
};

AudioState& State() {
    return Engine::Current().Local<AudioState>();
}
}  // namespace

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        throw ArgumentError("PlayOneShot on \"" + Object().Name() + "\" needs a clip");
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source on \"" + Object().Name() +
                     "\" is not active and enabled; \"" + clip->Name() + "\" does not play");
        return;
    }
    Engine& engine = GetEngine();
    // The source's volume and the scale are multiplied here, so a later change to the source's
    // volume does not reach a voice already started.
    Audio::Backend().Start({
        .source = this,
        .sourceName = Object().Name(),
        .clip = std::move(clip),
        .output = output,
        .volume = volume * volumeScale,
        .startTime = engine.SinceStart(),
        .startFrame = engine.FrameCount(),
    });
}

float Voice::Gain() const {
    // The mixer is asked on each call, so a change to its parameters is heard in running voices.
    return output ? volume * output->Gain() : volume;
}

bool Voice::IsPlayingAt(double time) const {
    // The end is excluded: a clip of 1.5 seconds started at 2 plays from 2 up to, but not at, 3.5.
    return time >= startTime && time < startTime + clip->Length();
}

namespace Audio {

void SetBackend(std::shared_ptr<AudioBackend> backend) {
    State().backend.Install(std::move(backend));
}

AudioBackend& Backend() {
    return *State().backend;
}

}  // namespace Audio

}  // namespace platform
