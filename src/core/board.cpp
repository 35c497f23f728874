/*
 * Holds each seat's wave, offset and flags, and works out the sum, the solved test and the
 * answer's seats from them afresh on every call, so there is no stored total to keep in step. Both
 * At overloads check the seat number before indexing. switchedOn_ takes only numbers that passed
 * that check, so SwitchedOn and ShiftTarget can index seats_ directly.
 */
#include "core/board.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/errors.h"

bool SectionSolved(float sum, float target, SumBounds bounds) {
    // Overshoot counts at the bounds: with bounds -3 and 3, a sum of 5 meets a target of 3. A
    // target outside the bounds can't be met.
    return ClampSample(sum, bounds.low, bounds.high) == target;
}

bool SumSolves(std::span<const float> sum, std::span<const float> target, SumBounds bounds) {
    if (sum.size() != target.size()) {
        return false;
    }
    for (std::size_t j = 0; j < sum.size(); ++j) {
        if (!SectionSolved(sum[j], target[j], bounds)) {
            return false;
        }
    }
    return true;
}

Board::Board(const WavesLevel& level, std::int32_t seats)
    : level_(level), seats_(static_cast<std::size_t>(std::max(seats, 0))) {
    // Stops at the shorter of the two: seats past the level's waves stay without a wave, and waves
    // past the last seat get none.
    for (std::size_t i = 0; i < seats_.size() && i < level.waves.size(); ++i) {
        seats_[i].original = level.waves[i];
        seats_[i].shifted = level.waves[i];
    }
}

Board::Board(const WavesLevel& level)
    : Board(level, static_cast<std::int32_t>(level.waves.size())) {}

void Board::Check(std::int32_t seat) const {
    if (seat < 0 || seat >= Seats()) {
        throw platform::ArgumentOutOfRangeError("Seat " + std::to_string(seat) +
                                                " is not on a board of " + std::to_string(Seats()));
    }
}

const Board::Seat& Board::At(std::int32_t seat) const {
    Check(seat);
    return seats_[static_cast<std::size_t>(seat)];
}

Board::Seat& Board::At(std::int32_t seat) {
    Check(seat);
    return seats_[static_cast<std::size_t>(seat)];
}

const Wave& Board::OriginalWave(std::int32_t seat) const {
    return At(seat).original;
}

const Wave& Board::ShiftedWave(std::int32_t seat) const {
    return At(seat).shifted;
}

std::int32_t Board::Offset(std::int32_t seat) const {
    return At(seat).offset;
}

bool Board::IsOn(std::int32_t seat) const {
    return At(seat).on;
}

bool Board::Locked(std::int32_t seat) const {
    return At(seat).locked;
}

void Board::SetWave(std::int32_t seat, const Wave& wave) {
    Seat& s = At(seat);
    s.original = wave;
    s.shifted = wave;
}

void Board::SetOffset(std::int32_t seat, std::int32_t offset) {
    Seat& s = At(seat);
    if (!s.original.HasArray()) {
        throw platform::NullReferenceError("Seat " + std::to_string(seat) +
                                           " has no wave to shift");
    }
    s.offset = offset;
    // Shifts from the original, not from the last shifted wave, so offsets don't add up: 2 and
    // then 3 leaves a shift of 3, not 5.
    s.shifted = s.original.OffsetWave(offset);
}

bool Board::SwitchOn(std::int32_t seat) {
    Seat& s = At(seat);
    if (s.on) {
        return false;
    }
    s.on = true;
    // Drops the seat's earlier entry so that it stands once, at the end: after 0, 1 and 0 again
    // the list is 1, 0.
    std::erase(switchedOn_, seat);
    switchedOn_.push_back(seat);
    return true;
}

void Board::SwitchOff(std::int32_t seat) {
    // The entry in switchedOn_ stays, so ShiftTarget can still pick this seat; SwitchedOn filters
    // it out.
    At(seat).on = false;
}

void Board::Lock(std::int32_t seat) {
    At(seat).locked = true;
}

std::vector<std::int32_t> Board::SwitchedOn() const {
    std::vector<std::int32_t> on;
    for (const std::int32_t seat : switchedOn_) {
        if (seats_[static_cast<std::size_t>(seat)].on) {
            on.push_back(seat);
        }
    }
    return on;
}

std::optional<std::int32_t> Board::ShiftTarget() const {
    // Newest first, passing over locked seats: with 2, 0, 4 switched on in that order and 4
    // locked, the target is 0.
    for (auto seat = switchedOn_.rbegin(); seat != switchedOn_.rend(); ++seat) {
        if (!seats_[static_cast<std::size_t>(*seat)].locked) {
            return *seat;
        }
    }
    return std::nullopt;
}

Wave Board::UnclampedSum() const {
    Wave sum(level_.answer.Length());
    // Nothing is clamped until all seats are added. Within -3 to 3, samples 3, 3 and -2 make 4 and
    // clamp to 3; clamping at each step would end at 1.
    for (const Seat& seat : seats_) {
        if (seat.on) {
            sum = sum.Add(seat.shifted);
        }
    }
    return sum;
}

Wave Board::Sum(SumBounds bounds) const {
    Wave sum = UnclampedSum();
    sum.Clamp(bounds.low, bounds.high);
    return sum;
}

bool Board::Solved(SumBounds bounds) const {
    // Takes the unclamped sum because SectionSolved clamps each sample itself.
    return SumSolves(UnclampedSum().Points(), level_.answer.Points(), bounds);
}

std::vector<bool> Board::CorrectSeats() const {
    const std::vector<Wave>& waves = level_.waves;
    const auto named = [&waves](std::int32_t id) {
        return id >= 0 && static_cast<std::size_t>(id) < waves.size() &&
               waves[static_cast<std::size_t>(id)].HasArray();
    };
    // Lower ranks are picked first. A locked seat that is off comes last, behind unlocked ones
    // that are off.
    const auto rank = [](const Seat& seat) {
        if (seat.locked) {
            return seat.on ? 0 : 3;
        }
        return seat.on ? 1 : 2;
    };
    std::vector<bool> correct(seats_.size(), false);
    std::vector<const Wave*> counted;
    for (const std::int32_t id : level_.answerIDs) {
        if (!named(id)) {
            continue;
        }
        const Wave& wave = waves[static_cast<std::size_t>(id)];
        // An equal wave met earlier has already had all its copies counted and its seats marked,
        // so it is passed over.
        if (std::any_of(counted.begin(), counted.end(),
                        [&wave](const Wave* seen) { return seen->Equals(wave); })) {
            continue;
        }
        counted.push_back(&wave);
        const auto copies = std::count_if(
            level_.answerIDs.begin(), level_.answerIDs.end(), [&](std::int32_t other) {
                return named(other) && waves[static_cast<std::size_t>(other)].Equals(wave);
            });
        std::vector<std::size_t> holders;
        for (std::size_t i = 0; i < seats_.size(); ++i) {
            // Compares the unshifted waves, so a seat's offset has no say in whether it holds an
            // answer wave.
            if (seats_[i].original.HasArray() && seats_[i].original.Equals(wave)) {
                holders.push_back(i);
            }
        }
        std::stable_sort(holders.begin(), holders.end(), [&](std::size_t a, std::size_t b) {
            return rank(seats_[a]) < rank(seats_[b]);
        });
        // Marks no more seats than the answer lists copies. If seats 0 and 1 show the same wave,
        // listed once, and only seat 1 is on, the sort puts 1 first and seat 0 stays unmarked.
        for (std::size_t k = 0; k < holders.size() && static_cast<std::ptrdiff_t>(k) < copies;
             ++k) {
            correct[holders[k]] = true;
        }
    }
    return correct;
}
