#pragma once

#include <span>
#include <vector>

#include "platform/audio_backend.h"

namespace platform::sdl {

// Mixes the one-shots that sources started into one mono output stream. The frame thread starts
// voices and refreshes their gains; the output thread only mixes, with no allocation, so the two
// meet only under the device's lock and the output never reads game state.
class VoiceMixer {
  public:
    explicit VoiceMixer(int outputRate);

    int OutputRate() const { return outputRate_; }

    // Frame thread: adds the voice, sounding from the next mix on.
    void Start(Voice voice);
    // Frame thread: takes each voice's present gain (its volume times its mixer's level, so a
    // mixer set to silence mutes what is playing) and drops the voices that have ended.
    void Refresh();
    // How many voices are still sounding.
    std::size_t Count() const { return voices_.size(); }

    // Output thread: fills `out` with the sum of the voices, each clip resampled to the output
    // rate and its channels averaged, passed through Limit.
    void Mix(std::span<float> out);

    // A mixed sample as the device gets it: unchanged up to 0.75, above that bent smoothly so
    // that it stays inside -1..1.
    static float Limit(float sample);

  private:
    struct Playing {
        Voice voice;
        float gain;
        // In frames of the clip; the clip's rate over the output's per output frame.
        double position;
        double step;
        bool ended;
    };

    int outputRate_;
    std::vector<Playing> voices_;
};

}  // namespace platform::sdl
