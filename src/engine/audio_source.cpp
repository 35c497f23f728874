// Sources, the voices they start, and the current engine's audio backend.
#include <utility>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform {

namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudio>();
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
    return output ? volume * output->Gain() : volume;
}

bool Voice::IsPlayingAt(double time) const {
    return time >= startTime && time < startTime + clip->Length();
}

std::vector<const Voice*> HeadlessAudio::Playing() const {
    const double now = Engine::Current().SinceStart();
    std::vector<const Voice*> playing;
    for (const Voice& voice : started_) {
        if (voice.IsPlayingAt(now)) {
            playing.push_back(&voice);
        }
    }
    return playing;
}

namespace Audio {

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        throw ArgumentError("Audio::SetBackend needs a backend");
    }
    State().backend = std::move(backend);
}

AudioBackend& Backend() {
    return *State().backend;
}

}  // namespace Audio

}  // namespace platform
