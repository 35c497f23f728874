#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/scene.h"

// Plays an editor-chosen clip through the audio manager; Play is bound to a screen event.
class PlayAudio : public platform::Component {
  public:
    std::shared_ptr<const platform::AudioClip> clip;

    void Play();
};
