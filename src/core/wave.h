#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"

// A short run of float samples, one per section of the play area.
//
// Copies share one sample array: the setter and Clamp change it in place, visibly through every
// copy, while every operation that returns a wave allocates a fresh array. Reads outside the
// samples give 0, so waves of unequal length combine as if the shorter were padded with zeros.
// A default-constructed wave has no array, and every operation on it throws NullReferenceError.
class Wave {
  public:
    Wave() = default;
    // `size` zero samples; a negative size throws OverflowError.
    explicit Wave(std::int32_t size);
    explicit Wave(std::span<const float> values);
    Wave(std::initializer_list<float> values);

    bool HasArray() const { return values_ != nullptr; }

    std::int32_t Length() const;
    // Min, Max, MaxAmplitude and GetHashCode throw InvalidOperationError on an empty wave.
    // A NaN sample makes Min, Max and MaxAmplitude NaN.
    float Min() const;
    float Max() const;
    float MaxAmplitude() const;
    // The sample array itself, shared with every copy.
    std::vector<float>& Points() const;

    // Sample `index`, or 0 outside [0, Length).
    float GetValue(std::int32_t index) const;
    float operator[](std::int32_t index) const { return GetValue(index); }
    // Throws IndexOutOfRangeError outside [0, Length).
    void SetValue(std::int32_t index, float value) const;

    // For amount >= 0 a left rotation; negative amounts do not wrap and shift zeros in.
    Wave OffsetWave(std::int32_t amount) const;
    Wave Add(const Wave& other) const;
    Wave Subtract(const Wave& other) const;
    Wave Scale(float scalar) const;
    // Exact sample-wise equality: 0 equals -0, NaN equals nothing.
    bool Equals(const Wave& other) const;
    // In place: above max becomes max, else below min becomes min.
    void Clamp(float min, float max) const;
    // Samples equal to 0 (either sign).
    std::int32_t Zeros() const;

    static Wave Lerp(const Wave& first, const Wave& second, float time);
    // `length` samples drawn in order from `random`, each in [range.x, range.y).
    static Wave RandomWave(std::int32_t length, platform::Vec2i range,
                           platform::RandomSource& random);

    // "Wave: [1,-2,]": every sample followed by a comma.
    std::string ToString() const;
    // Mixes in the array's identity, so equal waves in different arrays generally differ.
    std::int32_t GetHashCode() const;

  private:
    explicit Wave(std::shared_ptr<std::vector<float>> values) : values_(std::move(values)) {}
    std::vector<float>& Samples() const;

    std::shared_ptr<std::vector<float>> values_;
};

// One sample as Wave::Clamp leaves it: above max it is max, else below min it is min.
inline float ClampSample(float sample, float min, float max) {
    if (sample > max) {
        return max;
    }
    return sample < min ? min : sample;
}
