// Clocks on the performance counter and the precise system time. The first sleep asks for the
// system timer's 1 ms resolution (kept for the process's life), without which a short sleep
// would last a whole 15.6 ms tick.
#include "host/platform/time.h"

#include "host/platform/win32_internal.h"

#include <mmsystem.h>

namespace platform {

namespace {
// FILETIME counts 100 ns from 1601-01-01; these are the ticks to 1970-01-01.
constexpr std::uint64_t EPOCH_TICKS = 116444736000000000ull;

// The frequency is fixed while the system runs, so it is asked for once and kept.
std::uint64_t counter_frequency() {
  static const std::uint64_t f = [] {
    LARGE_INTEGER q;
    QueryPerformanceFrequency(&q);
    return static_cast<std::uint64_t>(q.QuadPart);
  }();
  return f;
}

// Called by each sleep, but the static's initializer runs only once, even when threads race to it.
void fine_timer_resolution() {
  static const bool once = [] {
    timeBeginPeriod(1);
    return true;
  }();
  (void)once;
}
}  // namespace

std::uint64_t monotonic_ns() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  const std::uint64_t ticks = static_cast<std::uint64_t>(c.QuadPart);
  const std::uint64_t f = counter_frequency();
  // Whole seconds and the remainder are scaled apart, because ticks * 1000000000 would overflow 64
  // bits after about half an hour at 10 MHz. At that rate 25000000 ticks give 2000000000 +
  // 500000000 ns.
  return ticks / f * 1000000000ull + ticks % f * 1000000000ull / f;
}

std::uint64_t monotonic_us() { return monotonic_ns() / 1000; }

std::uint64_t wall_clock_us() {
  FILETIME t;
  GetSystemTimePreciseAsFileTime(&t);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  // A clock set before 1970 reads as 0, since the unsigned subtraction would wrap. Ten ticks of
  // 100 ns make a microsecond.
  return ticks < EPOCH_TICKS ? 0 : (ticks - EPOCH_TICKS) / 10;
}

void sleep_us(std::uint64_t us) {
  fine_timer_resolution();
  const std::uint64_t end = monotonic_us() + us;
  // Sleep may end a little early by the performance counter, so the deadline is tested again after
  // each one.
  for (;;) {
    const std::uint64_t now = monotonic_us();
    if (now >= end) return;
    // Rounded up: with 1 us left this asks for 1 ms, where 0 would make the loop spin.
    const std::uint64_t ms = (end - now + 999) / 1000;
    // INFINITE itself would never return, so a longer wait is capped below it and the loop sleeps
    // again.
    Sleep(ms >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(ms));
  }
}

local_time local_time_now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

local_time local_time_at(std::uint64_t wall_us) {
  const std::uint64_t ticks = wall_us * 10 + EPOCH_TICKS;
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME u, t;
  if (!FileTimeToSystemTime(&utc, &u) || !SystemTimeToTzSpecificLocalTime(nullptr, &u, &t)) return local_time_now();
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

bool wall_clock_us_at(const local_time& t, std::uint64_t* wall_us) {
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(t.year);
  local.wMonth = static_cast<WORD>(t.month);
  local.wDay = static_cast<WORD>(t.day);
  local.wHour = static_cast<WORD>(t.hour);
  local.wMinute = static_cast<WORD>(t.minute);
  local.wSecond = static_cast<WORD>(t.second);
  SYSTEMTIME utc;
  FILETIME f;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &f)) return false;
  const std::uint64_t ticks = (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  // Before 1970 there is no unsigned result to give, so the caller's value is left untouched.
  if (ticks < EPOCH_TICKS) return false;
  *wall_us = (ticks - EPOCH_TICKS) / 10;
  return true;
}

}  // namespace platform
