/*
 * Holds a row of float samples behind a shared pointer and does the arithmetic on it. Access goes
 * through Samples(), which throws when there is no array, so a wave without an array differs from
 * one with an empty array. SetValue, Clamp and writes through Points change the samples in place
 * even on a const Wave, while OffsetWave, Add, Subtract, Scale and Lerp build a new one. Waves of
 * different lengths combine because GetValue reads 0 past the end.
 */
#include "core/wave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/float_bits.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// Callers rule out negative values first, as the cast would turn them into huge indices.
std::size_t At(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

// NaN propagates: a wave holding NaN has neither a smallest nor a largest sample.
template <class Better>
float Extreme(const std::vector<float>& samples, Better better) {
    // front() needs at least one sample, so Min and Max call RequireSamples first.
    float result = samples.front();
    for (const float sample : samples) {
        // Comparisons with NaN are false, so without this test a NaN would be skipped, or kept
        // only if it came first.
        if (std::isnan(sample)) {
            return sample;
        }
        if (better(sample, result)) {
            result = sample;
        }
    }
    return result;
}

void RequireSamples(const std::vector<float>& samples, const char* operation) {
    if (samples.empty()) {
        throw platform::InvalidOperationError(std::string(operation) +
                                              " of an empty wave: it has no samples");
    }
}

// Equal floats of either zero sign hash alike.
std::uint32_t FloatHash(float value) {
    // 0 and -0 compare equal but differ in their bits, and Min or Max may return either: the
    // strict comparison keeps whichever comes first.
    if (value == 0) {
        return 0;
    }
    return FloatBits(value);
}

}  // namespace

Wave::Wave(std::int32_t size) {
    // Checked before the cast to an unsigned size. Size 0 is allowed and gives an empty array;
    // otherwise the samples start at 0.
    if (size < 0) {
        throw platform::OverflowError("Wave size " + std::to_string(size) +
                                      " is negative; an array cannot have a negative size");
    }
    values_ = std::make_shared<std::vector<float>>(At(size));
}

Wave::Wave(std::span<const float> values)
    : values_(std::make_shared<std::vector<float>>(values.begin(), values.end())) {}

Wave::Wave(std::initializer_list<float> values)
    : values_(std::make_shared<std::vector<float>>(values)) {}

// The pointer's constness does not reach the vector, so const methods get samples they can write.
std::vector<float>& Wave::Samples() const {
    if (!values_) {
        throw platform::NullReferenceError("Wave has no sample array");
    }
    return *values_;
}

std::int32_t Wave::Length() const {
    return static_cast<std::int32_t>(Samples().size());
}

float Wave::Min() const {
    const auto& samples = Samples();
    RequireSamples(samples, "Min");
    return Extreme(samples, [](float a, float b) { return a < b; });
}

float Wave::Max() const {
    const auto& samples = Samples();
    RequireSamples(samples, "Max");
    return Extreme(samples, [](float a, float b) { return a > b; });
}

// The largest distance from zero on either side: samples from -3 to 2 give 3. The check comes
// first so that the error names this method instead of Min.
float Wave::MaxAmplitude() const {
    RequireSamples(Samples(), "MaxAmplitude");
    return std::max(std::fabs(Min()), std::fabs(Max()));
}

std::vector<float>& Wave::Points() const {
    return Samples();
}

// Reading outside the wave gives 0, where SetValue throws. Add, Subtract and Lerp rely on this to
// pad the shorter wave.
float Wave::GetValue(std::int32_t index) const {
    const auto& samples = Samples();
    if (index < 0 || At(index) >= samples.size()) {
        return 0;
    }
    return samples[At(index)];
}

void Wave::SetValue(std::int32_t index, float value) const {
    auto& samples = Samples();
    if (index < 0 || At(index) >= samples.size()) {
        throw platform::IndexOutOfRangeError("Wave index " + std::to_string(index) +
                                             " is outside [0, " + std::to_string(samples.size()) +
                                             ")");
    }
    samples[At(index)] = value;
}

// Rotates towards the front: [1, 2, 3] by 1 gives [2, 3, 1]. A negative amount does not rotate
// backwards: by -1 the result is [0, 1, 2]. With length 0 the loop never runs, so there is no
// division by zero.
Wave Wave::OffsetWave(std::int32_t amount) const {
    const std::int32_t length = Length();
    Wave result(length);
    auto& out = result.Samples();
    for (std::int32_t i = 0; i < length; ++i) {
        // 64 bits so amount + i cannot overflow; % truncates, so negative positions read as 0.
        const auto position = (static_cast<std::int64_t>(amount) + i) % length;
        out[At(i)] = GetValue(static_cast<std::int32_t>(position));
    }
    return result;
}

// The result is as long as the longer wave: [1, 2] plus [3] gives [4, 2].
Wave Wave::Add(const Wave& other) const {
    const std::int32_t length = std::max(Length(), other.Length());
    Wave result(length);
    auto& out = result.Samples();
    for (std::int32_t i = 0; i < length; ++i) {
        out[At(i)] = GetValue(i) + other.GetValue(i);
    }
    return result;
}

// Samples missing from this wave count as 0, so [1] minus [3, 2] gives [-2, -2].
Wave Wave::Subtract(const Wave& other) const {
    const std::int32_t length = std::max(Length(), other.Length());
    Wave result(length);
    auto& out = result.Samples();
    for (std::int32_t i = 0; i < length; ++i) {
        out[At(i)] = GetValue(i) - other.GetValue(i);
    }
    return result;
}

Wave Wave::Scale(float scalar) const {
    Wave result(Length());
    const auto& samples = Samples();
    auto& out = result.Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = samples[i] * scalar;
    }
    return result;
}

// Compares exactly, with no tolerance. 0 equals -0, and a wave holding NaN is not equal even to
// itself.
bool Wave::Equals(const Wave& other) const {
    const auto& mine = Samples();
    const auto& theirs = other.Samples();
    if (mine.size() != theirs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] != theirs[i]) {
            return false;
        }
    }
    return true;
}

// Overwrites the samples, so a caller that still needs the unclamped values must keep them
// elsewhere.
void Wave::Clamp(float min, float max) const {
    for (float& sample : Samples()) {
        sample = ClampSample(sample, min, max);
    }
}

std::int32_t Wave::Zeros() const {
    const auto& samples = Samples();
    return static_cast<std::int32_t>(
        std::count_if(samples.begin(), samples.end(), [](float sample) { return sample == 0; }));
}

// Blends sample by sample, with time held to 0 through 1: from 2 to 6 at 0.25 gives 3, and a time
// of 1.5 gives 6. The shorter wave blends from or to 0 past its end.
Wave Wave::Lerp(const Wave& first, const Wave& second, float time) {
    const std::int32_t length = std::max(first.Length(), second.Length());
    const float t = std::clamp(time, 0.0f, 1.0f);
    Wave result(length);
    auto& out = result.Samples();
    for (std::int32_t i = 0; i < length; ++i) {
        const float a = first.GetValue(i);
        const float b = second.GetValue(i);
        // a + (b - a) is not always b in floats; the end of a morph must be exactly its target.
        out[At(i)] = t == 1 ? b : a + (b - a) * t;
    }
    return result;
}

// Draws once per sample in index order, so the length also decides how far the random source
// advances. A negative length throws in the constructor before anything is drawn.
Wave Wave::RandomWave(std::int32_t length, platform::Vec2i range, platform::RandomSource& random) {
    Wave result(length);
    for (float& sample : result.Samples()) {
        sample = static_cast<float>(random.Range(range.x, range.y));
    }
    return result;
}

// A comma follows every sample, the last one included; an empty wave gives "Wave: []".
std::string Wave::ToString() const {
    std::string text = "Wave: [";
    for (const float sample : Samples()) {
        text += platform::FloatToText(sample);
        text += ',';
    }
    text += ']';
    return text;
}

// Mixes the array's address with figures taken from its samples, so writing a sample can change
// the hash. An empty wave throws, as it has no Min or Max.
std::int32_t Wave::GetHashCode() const {
    RequireSamples(Samples(), "GetHashCode");
    // Unsigned arithmetic wraps where the signed form would overflow.
    constexpr auto multiplier = static_cast<std::uint32_t>(-1521134295);
    // The array's address is fixed for its lifetime; two shifts keep 32-bit pointers valid.
    const auto address = reinterpret_cast<std::uintptr_t>(values_.get());
    // Folds the upper half of a 64-bit address into the lower. With 32-bit pointers the shifts
    // leave 0 and the address stays as it is.
    const auto identity = static_cast<std::uint32_t>(address ^ (address >> 16 >> 16));
    const std::uint32_t terms[] = {
        identity,
        static_cast<std::uint32_t>(Length()),
        FloatHash(Min()),
        FloatHash(Max()),
        FloatHash(MaxAmplitude()),
        identity,
        static_cast<std::uint32_t>(Zeros()),
    };
    // Each step multiplies everything gathered so far, so the order of the terms affects the
    // result.
    std::uint32_t hash = 544546621;
    for (const std::uint32_t term : terms) {
        hash = hash * multiplier + term;
    }
    return static_cast<std::int32_t>(hash);
}
