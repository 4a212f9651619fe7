// Clocks: a monotonic clock for pacing and measuring, and the wall clock for the firmware's
// time of day and for file names.
#pragma once

#include <cstdint>

namespace platform {

// Monotonic time in microseconds and nanoseconds since an arbitrary origin.
std::uint64_t monotonic_us();
std::uint64_t monotonic_ns();
// Wall clock: microseconds since 1970-01-01 UTC.
std::uint64_t wall_clock_us();
// Sleeps the calling thread for at least `us` microseconds.
void sleep_us(std::uint64_t us);

struct local_time {
  int year, month, day, hour, minute, second;
  bool operator==(const local_time&) const = default;
};
local_time local_time_now();
// The local time at `wall_us` (microseconds since 1970-01-01 UTC), to the second.
local_time local_time_at(std::uint64_t wall_us);
// The wall clock (microseconds since 1970-01-01 UTC) at which the local time is `t`; false when
// it cannot be told (before 1970). A local time the clocks never show (a 30 February, an hour a
// daylight-saving change skips) comes out as some moment whose local time is another: check it
// with local_time_at.
bool wall_clock_us_at(const local_time& t, std::uint64_t* wall_us);

}  // namespace platform
