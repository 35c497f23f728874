#include "shell/calendar_today.h"

#include <chrono>
#include <optional>

#include "platform/engine.h"

namespace {
struct FixedDay {
    std::optional<std::int32_t> day;
};
}  // namespace

namespace CalendarToday {

std::int32_t Today() {
    if (const auto fixed = platform::Engine::Current().Local<FixedDay>().day) {
        return *fixed;
    }
    // The system clock counts from 1970-01-01 in UTC, as the days do.
    using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
    return static_cast<std::int32_t>(
        std::chrono::floor<Days>(std::chrono::system_clock::now()).time_since_epoch().count());
}

void Fix(std::int32_t day) {
    platform::Engine::Current().Local<FixedDay>().day = day;
}

}  // namespace CalendarToday
