/*
 * Compares two levels field by field: the answer and each wave go through the raw float
 * comparison, the remaining fields through their own inequality operators.
 */
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/waves_level.h"

// Levels compared bit for bit, so -0 differs from 0 and a NaN matches the same NaN.
inline bool SameWaveBits(const Wave& a, const Wave& b) {
    // A missing array matches only another missing one, so it differs from an empty array.
    if (!a.HasArray() || !b.HasArray()) {
        return a.HasArray() == b.HasArray();
    }
    const std::vector<float>& left = a.Points();
    const std::vector<float>& right = b.Points();
    // Equal sizes keep memcmp inside both buffers; empty vectors skip it because their data() may
    // be null.
    return left.size() == right.size() &&
           (left.empty() ||
            std::memcmp(left.data(), right.data(), left.size() * sizeof(float)) == 0);
}

inline bool SameLevelBits(const WavesLevel& left, const WavesLevel& right) {
    // Checking the wave counts first lets the loop index both lists by the left one's size.
    if (left.waves.size() != right.waves.size() || !SameWaveBits(left.answer, right.answer) ||
        left.answerWavesAmount != right.answerWavesAmount || left.answerIDs != right.answerIDs) {
        return false;
    }
    for (std::size_t w = 0; w < left.waves.size(); ++w) {
        if (!SameWaveBits(left.waves[w], right.waves[w])) {
            return false;
        }
    }
    return true;
}
