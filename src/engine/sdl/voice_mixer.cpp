#include "engine/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"

namespace platform::sdl {

namespace {
// The clip's frame at `index`, its channels averaged; silence past the end.
float FrameAt(const AudioClip& clip, std::size_t index) {
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const std::vector<float>& samples = clip.Samples();
    if ((index + 1) * channels > samples.size()) {
        return 0;
    }
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) {
        sum += samples[index * channels + c];
    }
    return sum / static_cast<float>(channels);
}
}  // namespace

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate) {
    if (outputRate < 1) {
        throw ArgumentError("A mixer needs an output rate of 1 or more");
    }
}

void VoiceMixer::Start(Voice voice) {
    // A clip known only by its length has nothing to hear.
    if (!voice.clip || voice.clip->Samples().empty()) {
        return;
    }
    const double step = static_cast<double>(voice.clip->SampleRate()) / outputRate_;
    const float gain = voice.Gain();
    voices_.push_back({std::move(voice), gain, 0, step, false});
}

float VoiceMixer::Limit(float sample) {
    // Up to the knee a sample passes as it is; above it the sum bends smoothly towards full
    // scale, so overlapping sounds round off instead of clipping with a crackle.
    constexpr float kKnee = 0.75f;
    const float size = std::abs(sample);
    if (size <= kKnee) {
        return sample;
    }
    const float limited = kKnee + (1 - kKnee) * std::tanh((size - kKnee) / (1 - kKnee));
    return std::copysign(limited, sample);
}

void VoiceMixer::Refresh() {
    std::erase_if(voices_, [](const Playing& playing) { return playing.ended; });
    for (Playing& playing : voices_) {
        playing.gain = playing.voice.Gain();
    }
}

void VoiceMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Playing& playing : voices_) {
        const AudioClip& clip = *playing.voice.clip;
        const auto frames = clip.Samples().size() / static_cast<std::size_t>(clip.Channels());
        for (float& sample : out) {
            if (playing.position >= static_cast<double>(frames)) {
                playing.ended = true;
                break;
            }
            const auto index = static_cast<std::size_t>(playing.position);
            const auto share = static_cast<float>(playing.position - static_cast<double>(index));
            const float value =
                FrameAt(clip, index) + (FrameAt(clip, index + 1) - FrameAt(clip, index)) * share;
            sample += value * playing.gain;
            playing.position += playing.step;
        }
    }
    for (float& sample : out) {
        sample = Limit(sample);
    }
}

}  // namespace platform::sdl
