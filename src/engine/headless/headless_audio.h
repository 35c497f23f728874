#pragma once

#include <vector>

#include "platform/audio_backend.h"

namespace platform {

// No sound device: every voice started is kept, in order, so tests read back what played, when
// and how loud.
class HeadlessAudio final : public AudioBackend {
  public:
    void Start(Voice voice) override;

    const std::vector<Voice>& Started() const { return started_; }
    // The voices still sounding at the current engine's time, in the order they started.
    std::vector<const Voice*> Playing() const;

  private:
    std::vector<Voice> started_;
};

}  // namespace platform
