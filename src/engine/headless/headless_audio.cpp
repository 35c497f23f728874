/*
 * Collects started voices and filters them by the engine's clock.
 */
#include "engine/headless/headless_audio.h"

#include <utility>

#include "platform/engine.h"

namespace platform {

void HeadlessAudio::Start(Voice voice) {
    started_.push_back(std::move(voice));
}

// The pointers lead into started_; a later Start may reallocate it and leave them dangling.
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

}  // namespace platform
