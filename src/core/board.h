#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/wave.h"
#include "core/waves_level.h"

// The bounds the player's sum is clamped to; low <= high.
struct SumBounds {
    float low = 0;
    float high = 0;
};

// One section of the solved test: the sum's sample, clamped into the bounds as Wave::Clamp
// clamps it, equals the target's sample exactly. NaN meets nothing.
bool SectionSolved(float sum, float target, SumBounds bounds);
// The solved test: the sum has as many samples as the target and every section is solved.
bool SumSolves(std::span<const float> sum, std::span<const float> target, SumBounds bounds);

// The puzzle's rule for one level in play, the one place it is written.
//
// Seat i is the i-th wave button: it holds the level's wave i (no wave beyond the level's),
// shifted by an offset, switched on or off, and maybe locked by a hint. The sum adds the
// shifted waves of the seats that are on in seat order, from a zero wave of the target's
// length, so it never depends on the order they were switched on and is exact for whole
// samples. The level is solved when the sum has the target's length and every section meets
// the target (SectionSolved): any set of waves and offsets that gets there counts.
//
// A seat outside [0, Seats()) throws ArgumentOutOfRangeError.
class Board {
  public:
    Board() = default;
    // `seats` seats, every one off, unshifted and unlocked.
    Board(const WavesLevel& level, std::int32_t seats);
    // A seat for every wave of the level.
    explicit Board(const WavesLevel& level);

    std::int32_t Seats() const { return static_cast<std::int32_t>(seats_.size()); }
    const WavesLevel& Level() const { return level_; }

    const Wave& OriginalWave(std::int32_t seat) const;
    // The wave shifted by the seat's offset: what joins the sum.
    const Wave& ShiftedWave(std::int32_t seat) const;
    std::int32_t Offset(std::int32_t seat) const;
    bool IsOn(std::int32_t seat) const;
    bool Locked(std::int32_t seat) const;

    // Another wave on the seat, unshifted; the offset number stays as it was.
    void SetWave(std::int32_t seat, const Wave& wave);
    // Shifts the seat's wave by `offset` (Wave::OffsetWave). Throws NullReferenceError for a
    // seat without a wave.
    void SetOffset(std::int32_t seat, std::int32_t offset);
    // False, changing nothing, when the seat is on already.
    bool SwitchOn(std::int32_t seat);
    void SwitchOff(std::int32_t seat);
    // For the rest of the level: the offset control never moves a locked seat.
    void Lock(std::int32_t seat);

    // The seats that are on, in the order they were switched on.
    std::vector<std::int32_t> SwitchedOn() const;
    // The seat the offset control moves: the unlocked seat switched on last, on or off by now.
    // None before any was switched on, or when every seat switched on so far is locked.
    std::optional<std::int32_t> ShiftTarget() const;

    // The sum of the seats that are on, clamped into the bounds. Throws NullReferenceError
    // without a target.
    Wave Sum(SumBounds bounds) const;
    bool Solved(SumBounds bounds) const;

    // Which seats hold the answer's waves. Equal waves are one wave to the answer, which may
    // list one of them several times in answerIDs: for each distinct wave at answerIDs, as many
    // of the seats showing it as answerIDs lists it, locked ones that are on first, then those
    // on, then those off, each in seat order, so the copy the player chose counts. Entries
    // that name no wave of the level count for nothing.
    std::vector<bool> CorrectSeats() const;

  private:
    struct Seat {
        Wave original;
        Wave shifted;
        std::int32_t offset = 0;
        bool on = false;
        bool locked = false;
    };
    void Check(std::int32_t seat) const;
    const Seat& At(std::int32_t seat) const;
    Seat& At(std::int32_t seat);
    Wave UnclampedSum() const;

    WavesLevel level_;
    std::vector<Seat> seats_;
    // Every seat ever switched on, once, in the order of its latest switching on.
    std::vector<std::int32_t> switchedOn_;
};
