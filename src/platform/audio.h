#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"

// Sound: clips, sources that play them, and mixers that level what the sources play into.
// Sources hand what they start to the current engine's audio backend (audio_backend.h).
namespace platform {

// A sound as PCM samples, or known only by its length where nobody has to hear it yet.
class AudioClip : public Asset {
  public:
    // Interleaved samples in -1..1. Throws ArgumentError for a rate or channel count below 1,
    // or samples that do not fill whole frames.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels = 1);
    // Silence of the length. Throws ArgumentError for a negative or non-finite length.
    AudioClip(std::string name, float seconds);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    float Length() const { return length_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
    int channels_ = 1;
    float length_ = 0;
};

// A mixer's output level, set through exposed parameters in decibels. Each exposed parameter
// is one attenuation stage of the output; the stages add up.
class AudioMixer : public Asset {
  public:
    // At this level or below the output is silent.
    static constexpr float kSilenceDecibels = -80;

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Adds a stage under the name, or sets the level of the one that has it.
    void Expose(std::string parameter, float decibels = 0);
    // False, with nothing changed, when no parameter has the name (names are case-sensitive).
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    // The factor applied to everything played into the mixer: 1 at 0 dB, 0 when silent.
    float Gain() const;

  private:
    struct Parameter {
        std::string name;
        float decibels;
    };
    // The parameter's position, or the parameter count when there is none.
    std::size_t IndexOf(std::string_view parameter) const;

    std::string name_;
    std::vector<Parameter> parameters_;
};

class AudioSource : public Component {
  public:
    // Where the source plays into; none plays straight to the device.
    std::shared_ptr<AudioMixer> output;
    float volume = 1;

    // Starts the clip now, on top of whatever the source still plays. A source that is not
    // active and enabled plays nothing and logs a warning. Throws ArgumentError without a clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
};

}  // namespace platform
