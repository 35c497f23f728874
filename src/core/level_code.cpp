/*
 * Writes a level as a short line of text and reads it back. EncodeLevel packs the counts, the
 * answer ids and the samples of the waves into bits, adds a checksum and spells the bytes in 64
 * characters after a version mark. DecodeLevel takes the same fields in the same order and widths,
 * so a change to one side needs the same change to the other. The answer's samples are not stored
 * but summed again from the waves. Finally the decoded level is checked for play and encoded anew,
 * and only an identical text is accepted.
 */
#include "core/level_code.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/float_bits.h"
#include "platform/errors.h"

namespace {

// A character's position is its 6-bit value, 'A' being 0 and '_' 63. Both directions use this
// table, so another order would make existing codes unreadable.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kChecksumBytes = 4;
// Whole samples beyond this might not be floats' neighbours any more; they are kept as floats.
constexpr std::int64_t kLargestPackedWhole = std::int64_t{1} << 24;
// Widths of a packed integer sample and of a varint's groups.
constexpr std::int32_t kFloatBits = 32;
// With its leading flag a group takes four bits, so values up to 7 cost four bits and values up to
// 63 cost eight.
constexpr std::int32_t kGroupBits = 3;

platform::FormatError CodeError(const std::string& problem) {
    return platform::FormatError("level code: " + problem);
}

// zlib's CRC-32 (reflected 0xEDB88320); zlib is not in the browser build, and this is all of it
// that a code needs.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    // Starting from all ones and inverting at the end belong to this checksum; leaving out either
    // gives other values.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 minus the lowest bit is either zero or all ones, so the polynomial is mixed in
            // only when the bit shifted out was set.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The bits needed to write every value from 0 to `largest`.
std::int32_t BitsFor(std::uint64_t largest) {
    // 5 needs 3 bits. 0 needs none, so samples that are all equal take no room beyond their common
    // value.
    return static_cast<std::int32_t>(std::bit_width(largest));
}

// Folds signed numbers into unsigned ones so that small magnitudes stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift gives all ones for a negative value, which flips the bits.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The reverse of ZigZag: for 3, the halved value 1 is flipped by the all-ones mask into -2.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

class BitWriter {
  public:
    // Appends the lowest `bits` bits of the value, highest first. A zero byte is added whenever
    // the last one is full, so unused bits at the end stay zero: writing 5 in 3 bits to an empty
    // writer gives 0xA0. A width of 0 writes nothing.
    void Write(std::uint64_t value, std::int32_t bits) {
        for (std::int32_t i = bits - 1; i >= 0; --i) {
            if (used_ % 8 == 0) {
                bytes_.push_back(0);
            }
            if ((value >> i) & 1u) {
                bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (used_ % 8));
            }
            ++used_;
        }
    }

    // Groups of three bits, most significant first, each after a bit that says whether another
    // group follows: small counts take four bits.
    void WriteVarint(std::uint64_t value) {
        std::int32_t groups = 1;
        // The bound comes first because a shift by 64 or more is undefined. 9 needs two groups,
        // 001 and 001, and is written as 1001 0001.
        while (groups * kGroupBits < 64 && (value >> (groups * kGroupBits)) != 0) {
            ++groups;
        }
        for (std::int32_t group = groups - 1; group >= 0; --group) {
            Write(group > 0 ? 1 : 0, 1);
            Write((value >> (group * kGroupBits)) & 7u, kGroupBits);
        }
    }

    // Moves the bytes out without resetting used_, so the writer is not to be used afterwards.
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t used_ = 0;
};

class BitReader {
  public:
    // Keeps a reference, so the bytes must outlive the reader. `count` leaves out the checksum at
    // the end, which keeps its bytes from being read as level data.
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t count)
        : bytes_(bytes), bits_(static_cast<std::int64_t>(count) * 8) {}

    std::int64_t Left() const { return bits_ - used_; }

    std::uint64_t Read(std::int32_t bits) {
        // Tested before the first bit is taken, so no read goes past the payload.
        if (bits > Left()) {
            throw CodeError("it ends early; a part of it is missing");
        }
        std::uint64_t value = 0;
        for (std::int32_t i = 0; i < bits; ++i) {
            const std::uint8_t byte = bytes_[static_cast<std::size_t>(used_ / 8)];
            value = (value << 1) | ((byte >> (7 - used_ % 8)) & 1u);
            ++used_;
        }
        return value;
    }

    std::uint64_t ReadVarint() {
        std::uint64_t value = 0;
        for (std::int32_t group = 0;; ++group) {
            // At most 22 groups are read, enough for 64 bits; a 23rd is refused, which also ends
            // the loop on a long run of set flags.
            if (group * kGroupBits >= 64) {
                throw CodeError("it holds a number too large for any level");
            }
            const bool more = Read(1) != 0;
            value = (value << kGroupBits) | Read(kGroupBits);
            if (!more) {
                return value;
            }
        }
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::int64_t bits_;
    std::int64_t used_ = 0;
};

// The smallest sample when every sample is a whole number packed without loss, none otherwise.
struct Packing {
    // Left empty, it means that samples are stored as the 32 bits of their floats.
    std::optional<std::int64_t> lowest;
    std::int32_t bits = kFloatBits;
};

// One packing serves all waves: whole samples are stored as their distance from the smallest one.
// For samples from -3 to 4 the distances run from 0 to 7 and take 3 bits each. A single sample
// that does not qualify sends the whole level to raw floats.
Packing ChoosePacking(const std::vector<Wave>& waves) {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    bool first = true;
    for (const Wave& wave : waves) {
        for (const float sample : wave.Points()) {
            // A negative zero is whole too, but an integer would lose its sign, so it also forces
            // raw floats.
            const bool whole = std::isfinite(sample) && std::trunc(sample) == sample &&
                               std::fabs(sample) <= static_cast<float>(kLargestPackedWhole) &&
                               !(sample == 0 && std::signbit(sample));
            if (!whole) {
                return {};
            }
            const auto value = static_cast<std::int64_t>(sample);
            // The first sample sets both ends; starting from 0 instead would widen a range such as
            // 3 to 5.
            lowest = first ? value : std::min(lowest, value);
            highest = first ? value : std::max(highest, value);
            first = false;
        }
    }
    return {lowest, BitsFor(static_cast<std::uint64_t>(highest - lowest))};
}

std::string ToCodeCharacters(const std::vector<std::uint8_t>& bytes) {
    std::string text(1, kLevelCodeVersion);
    std::uint32_t buffer = 0;
    std::int32_t held = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        held += 8;
        // Only the lowest `held` bits of the buffer still matter; older ones drop off the top as
        // it shifts.
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(buffer >> held) & 63u];
        }
    }
    // The last bits are filled up with zeros to a full character: the single byte 0xA0 becomes
    // "oA" after the version mark.
    if (held > 0) {
        text += kAlphabet[(buffer << (6 - held)) & 63u];
    }
    return text;
}

// Spaces, control characters and bytes beyond ASCII would be invisible or broken in a message, so
// they are shown by value, a space as "byte 0x20".
std::string Describe(char character) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte > 32 && byte < 127) {
        return std::string("'") + character + "'";
    }
    constexpr std::string_view kHex = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

std::vector<std::uint8_t> FromCodeCharacters(std::string_view body) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    std::int32_t held = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::size_t digit = kAlphabet.find(body[i]);
        if (digit == std::string_view::npos) {
            // Positions count from 1 in the whole code, and the body starts after the version
            // mark, so index 0 here is position 2.
            throw CodeError(Describe(body[i]) + " at position " + std::to_string(i + 2) +
                            " is not a code character (A-Z, a-z, 0-9, - and _)");
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> held));
        }
    }
    // Fewer than eight leftover bits are dropped without a look; if they were not zero, the
    // comparison at the end of DecodeLevel refuses the code.
    return bytes;
}

}  // namespace

std::string EncodeLevel(const WavesLevel& level, const LevelLimits& limits) {
    // The writing below relies on this check: there is at least one wave, all waves are as long as
    // the answer, and every id is a position among the waves.
    const std::vector<std::string> problems = FindLevelProblems(level, limits);
    if (!problems.empty()) {
        throw platform::ArgumentError("No code for a level where " + problems.front());
    }
    const auto waveCount = static_cast<std::uint64_t>(level.waves.size());
    const auto idCount = static_cast<std::int64_t>(level.answerIDs.size());
    BitWriter writer;
    writer.WriteVarint(waveCount);
    writer.WriteVarint(static_cast<std::uint64_t>(level.answer.Length()));
    writer.WriteVarint(static_cast<std::uint64_t>(idCount));
    // Stored as the difference from the number of ids, so an equal count costs four bits, and the
    // sign is folded in for a smaller one.
    writer.WriteVarint(ZigZag(level.answerWavesAmount - idCount));
    // At least one bit each, so that a count of ids always costs bits to claim.
    const std::int32_t idBits = std::max(1, BitsFor(waveCount - 1));
    for (const std::int32_t id : level.answerIDs) {
        writer.Write(static_cast<std::uint64_t>(id), idBits);
    }
    const Packing packing = ChoosePacking(level.waves);
    // 0 stands for raw floats, and packed widths are moved up by one, because a packed width of 0
    // is valid when all samples are equal.
    writer.WriteVarint(packing.lowest ? static_cast<std::uint64_t>(packing.bits) + 1 : 0);
    if (packing.lowest) {
        writer.WriteVarint(ZigZag(*packing.lowest));
    }
    for (const Wave& wave : level.waves) {
        for (const float sample : wave.Points()) {
            writer.Write(packing.lowest ? static_cast<std::uint64_t>(
                                              static_cast<std::int64_t>(sample) - *packing.lowest)
                                        : FloatBits(sample),
                         packing.bits);
        }
    }
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    // Highest byte first, as DecodeLevel puts it together. The sum covers the whole payload,
    // including the filler bits of its last byte.
    for (std::int32_t shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return ToCodeCharacters(bytes);
}

WavesLevel DecodeLevel(std::string_view code, const LevelLimits& limits) {
    if (code.empty()) {
        throw CodeError("it is empty");
    }
    if (code.front() != kLevelCodeVersion) {
        throw CodeError("it starts with " + Describe(code.front()) + ", not the version mark '" +
                        kLevelCodeVersion + "' of the codes this game reads");
    }
    const std::vector<std::uint8_t> bytes = FromCodeCharacters(code.substr(1));
    if (bytes.size() <= kChecksumBytes) {
        throw CodeError("it is too short to hold a level");
    }
    const std::size_t payload = bytes.size() - kChecksumBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = payload; i < bytes.size(); ++i) {
        stored = (stored << 8) | bytes[i];
    }
    // Compared before any field is read, so a typing slip is reported as one and not as some odd
    // level.
    if (stored != Crc32(bytes, payload)) {
        throw CodeError("its checksum does not match, so it is mistyped or cut short");
    }

    BitReader reader(bytes, payload);
    const std::uint64_t waveCount = reader.ReadVarint();
    const std::uint64_t sampleCount = reader.ReadVarint();
    // Refused before any wave is built, so a code cannot ask for more memory than a playable level
    // needs.
    if (waveCount > static_cast<std::uint64_t>(limits.maxWaves) ||
        sampleCount > static_cast<std::uint64_t>(limits.maxSamples)) {
        throw CodeError("it holds " + std::to_string(waveCount) + " waves of " +
                        std::to_string(sampleCount) + " samples, more than the puzzle plays (" +
                        std::to_string(limits.maxWaves) + " waves of " +
                        std::to_string(limits.maxSamples) + ")");
    }
    const std::uint64_t idCount = reader.ReadVarint();
    // The same width as in EncodeLevel; the extra case keeps a count of 0 from wrapping round when
    // 1 is subtracted.
    const std::int32_t idBits = std::max(1, BitsFor(waveCount == 0 ? 0 : waveCount - 1));
    // A claimed count has to fit in the bits that are left: with 30 bits and 3 per id, at most 10.
    // This bounds the loop that fills answerIDs.
    if (idCount > static_cast<std::uint64_t>(reader.Left() / idBits)) {
        throw CodeError("it ends early; a part of it is missing");
    }
    const std::int64_t amountOffset = UnZigZag(reader.ReadVarint());
    // Both far beyond what a count takes, so the sum cannot overflow.
    constexpr std::int64_t kFarOut = std::int64_t{1} << 40;
    const std::int64_t amount = static_cast<std::int64_t>(idCount) + amountOffset;
    if (amountOffset > kFarOut || amountOffset < -kFarOut || amount > INT32_MAX ||
        amount < INT32_MIN) {
        throw CodeError("its count of answer waves is out of range");
    }
    WavesLevel level;
    level.answerWavesAmount = static_cast<std::int32_t>(amount);
    for (std::uint64_t i = 0; i < idCount; ++i) {
        level.answerIDs.push_back(static_cast<std::int32_t>(reader.Read(idBits)));
    }
    const std::uint64_t mode = reader.ReadVarint();
    // Packed samples lie within 2^24 of zero, so their distance is at most 2^25, which takes 26
    // bits; moved up by one, the highest valid mode is 27.
    if (mode > static_cast<std::uint64_t>(BitsFor(2 * kLargestPackedWhole) + 1)) {
        throw CodeError("its sample packing is not one this game writes");
    }
    std::int64_t lowest = 0;
    if (mode > 0) {
        lowest = UnZigZag(reader.ReadVarint());
        if (lowest < -kLargestPackedWhole || lowest > kLargestPackedWhole) {
            throw CodeError("its smallest sample is out of range");
        }
    }
    const std::int32_t bits = mode > 0 ? static_cast<std::int32_t>(mode) - 1 : kFloatBits;
    for (std::uint64_t w = 0; w < waveCount; ++w) {
        Wave wave(static_cast<std::int32_t>(sampleCount));
        for (std::uint64_t i = 0; i < sampleCount; ++i) {
            // With a width of 0 nothing is read and each sample is the smallest one.
            const std::uint64_t value = reader.Read(bits);
            wave.SetValue(static_cast<std::int32_t>(i),
                          mode > 0 ? static_cast<float>(lowest + static_cast<std::int64_t>(value))
                                   : FloatFromBits(static_cast<std::uint32_t>(value)));
        }
        level.waves.push_back(wave);
    }
    level.answer = Wave(static_cast<std::int32_t>(sampleCount));
    for (const std::int32_t id : level.answerIDs) {
        // The id bits can name waves that do not exist, such as 7 in 3 bits with six waves. Such
        // an id is skipped here, to keep the access in range, and then refused by
        // FindLevelProblems.
        if (id < static_cast<std::int32_t>(waveCount)) {
            level.answer = level.answer.Add(level.waves[static_cast<std::size_t>(id)]);
        }
    }

    const std::vector<std::string> problems = FindLevelProblems(level, limits);
    if (!problems.empty()) {
        throw CodeError("it holds a level the puzzle cannot play: " + problems.front());
    }
    // Every level has one code; any other text that reads as it was changed on the way.
    if (EncodeLevel(level, limits) != code) {
        // Reached with a matching checksum when the text spells the level in another way, for
        // example with a varint longer than needed, a wider packing or spare bytes at the end.
        throw CodeError("it does not match the level it reads as, so it is mistyped");
    }
    return level;
}
