/*
 * Reads the POSIX clocks, sleeps, and converts between wall-clock microseconds and local calendar
 * time. The conversions work in whole seconds through time_t, so local_time_at drops the fraction
 * and wall_clock_us_at gives a multiple of 1000000.
 */
#include "host/platform/time.h"

#include <time.h>

namespace platform {

std::uint64_t monotonic_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::uint64_t monotonic_us() { return monotonic_ns() / 1000; }

std::uint64_t wall_clock_us() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000ull + static_cast<std::uint64_t>(ts.tv_nsec) / 1000;
}

void sleep_us(std::uint64_t us) {
  timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
  // A signal can cut the sleep short; nanosleep then writes the time left into ts, so the next
  // round sleeps only the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

local_time local_time_now() { return local_time_at(wall_clock_us()); }

local_time local_time_at(std::uint64_t wall_us) {
  const time_t at = static_cast<time_t>(wall_us / 1000000);
  tm t;
  localtime_r(&at, &t);
  // tm counts years from 1900 and months from 0: 124 and 0 mean January 2024.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

bool wall_clock_us_at(const local_time& t, std::uint64_t* wall_us) {
  tm local{};
  local.tm_year = t.year - 1900;
  local.tm_mon = t.month - 1;
  local.tm_mday = t.day;
  local.tm_hour = t.hour;
  local.tm_min = t.minute;
  local.tm_sec = t.second;
  local.tm_isdst = -1;  // whichever the zone's rules give that day
  const time_t at = mktime(&local);
  if (at < 0) return false;  // also mktime's failure, (time_t)-1
  *wall_us = static_cast<std::uint64_t>(at) * 1000000ull;
  return true;
}

}  // namespace platform
