// Clips and mixers: the data side of sound.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio.h"
#include "platform/errors.h"

namespace platform {

// Checks and measures clips as they are built, and keeps a mixer's named decibel values, which it
// folds into one gain. A clip made from samples gets its length from its frame count and rate,
// while one made from seconds takes that length as given. Mixer parameters sit in a list that is
// searched by name, and a search that misses yields the list's size, a case Expose, SetFloat and
// GetFloat each handle in their own way.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels) {
    if (sampleRate < 1 || channels < 1) {
        throw ArgumentError("Audio clip \"" + name_ +
                            "\" needs a sample rate and channel count of 1 or more");
    }
    // The channel count was checked above, so the remainder and division below cannot be by zero.
    const auto perFrame = static_cast<std::size_t>(channels);
    if (samples_.size() % perFrame != 0) {
        throw ArgumentError("Audio clip \"" + name_ +
                            "\" has samples that do not fill whole frames");
    }
    // For example, 88200 samples in 2 channels are 44100 frames, which last 1 second at a rate of
    // 44100.
    length_ = static_cast<float>(static_cast<double>(samples_.size() / perFrame) / sampleRate);
}

AudioClip::AudioClip(std::string name, float seconds) : name_(std::move(name)), length_(seconds) {
    // NaN would pass the comparison with 0, so it takes the finiteness test to reject it.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw ArgumentError("Audio clip \"" + name_ + "\" needs a length of 0 seconds or more");
    }
}

std::size_t AudioMixer::IndexOf(std::string_view parameter) const {
    const auto found =
        std::find_if(parameters_.begin(), parameters_.end(),
                     [parameter](const Parameter& p) { return p.name == parameter; });
    return static_cast<std::size_t>(found - parameters_.begin());
}

void AudioMixer::Expose(std::string parameter, float decibels) {
    const std::size_t index = IndexOf(parameter);
    if (index < parameters_.size()) {
        parameters_[index].decibels = decibels;
    } else {
        parameters_.push_back({std::move(parameter), decibels});
    }
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const std::size_t index = IndexOf(parameter);
    if (index == parameters_.size()) {
        return false;
    }
    parameters_[index].decibels = decibels;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const std::size_t index = IndexOf(parameter);
    if (index == parameters_.size()) {
        return std::nullopt;
    }
    return parameters_[index].decibels;
}

float AudioMixer::Gain() const {
    // Adding decibels multiplies gains: −6 and −14 add up to −20, a gain of 0.1. With no
    // parameters the sum stays 0 and the gain is 1.
    double decibels = 0;
    for (const Parameter& p : parameters_) {
        decibels += p.decibels;
    }
    if (decibels <= kSilenceDecibels) {
        return 0;
    }
    return static_cast<float>(std::pow(10.0, decibels / 20));
}

}  // namespace platform
