/*
 * Works out both streaks afresh from the whole list of solved days at each new solve, and answers
 * for a given day from the stored run.
 */
#include "shell/daily_record.h"

#include <algorithm>
#include <vector>

void RecordDailySolved(PlayerData& data, std::int32_t day) {
    if (IsDailySolved(data, day)) {
        return;
    }
    data.dailySolved.push_back(day);
    // A sorted copy, so the record itself keeps the order of solving. Solved days 5, 6 and 8 give
    // runs of 1, 2, 1; once 7 is added they give 1, 2, 3, 4.
    std::vector<std::int32_t> days = data.dailySolved;
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::int32_t run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        data.bestDailyStreak = std::max(data.bestDailyStreak, run);
    }
    data.dailyStreak = run;
}

std::int32_t CurrentDailyStreak(const PlayerData& data, std::int32_t today) {
    if (data.dailySolved.empty()) {
        return 0;
    }
    const std::int32_t last = *std::max_element(data.dailySolved.begin(), data.dailySolved.end());
    return last == today || last + 1 == today ? data.dailyStreak : 0;
}

bool IsDailySolved(const PlayerData& data, std::int32_t day) {
    return std::find(data.dailySolved.begin(), data.dailySolved.end(), day) !=
           data.dailySolved.end();
}
