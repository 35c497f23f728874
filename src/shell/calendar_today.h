#pragma once

#include <cstdint>

// The day the game takes as today (core/calendar_day.h), for the daily level. Per engine.
namespace CalendarToday {

// The day fixed by Fix, else the system clock's date in UTC, read anew at every call.
std::int32_t Today();
// Takes `day` as today for the rest of the engine's run (--date).
void Fix(std::int32_t day);

}  // namespace CalendarToday
