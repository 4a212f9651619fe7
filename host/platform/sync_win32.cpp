// Slim reader/writer locks (taken exclusively) and condition variables. Timed waits count in
// milliseconds: a wait that wakes before its deadline on the monotonic clock is reported as
// signalled, which callers treat as a possibly spurious wake and wait again.
#include "host/platform/sync.h"

#include "host/platform/time.h"
#include "host/platform/win32_internal.h"

#include <new>

namespace platform {

namespace {
static_assert(sizeof(SRWLOCK) <= 64 && alignof(SRWLOCK) <= 16);
static_assert(sizeof(CONDITION_VARIABLE) <= 64 && alignof(CONDITION_VARIABLE) <= 16);

SRWLOCK* as_lock(unsigned char* storage) { return std::launder(reinterpret_cast<SRWLOCK*>(storage)); }
CONDITION_VARIABLE* as_cond(unsigned char* storage) {
  return std::launder(reinterpret_cast<CONDITION_VARIABLE*>(storage));
}
}  // namespace

mutex::mutex() { InitializeSRWLock(new (storage_) SRWLOCK); }
mutex::~mutex() = default;
void mutex::lock() { AcquireSRWLockExclusive(as_lock(storage_)); }
void mutex::unlock() { ReleaseSRWLockExclusive(as_lock(storage_)); }

condvar::condvar() { InitializeConditionVariable(new (storage_) CONDITION_VARIABLE); }
condvar::~condvar() = default;
void condvar::notify_one() { WakeConditionVariable(as_cond(storage_)); }
void condvar::notify_all() { WakeAllConditionVariable(as_cond(storage_)); }

wait_status condvar::wait(mutex& m) {
  return SleepConditionVariableSRW(as_cond(storage_), as_lock(m.storage_), INFINITE, 0) ? wait_status::signalled
                                                                                      : wait_status::failed;
}

wait_status condvar::wait_until_us(mutex& m, std::uint64_t deadline_us) {
  const std::uint64_t now = monotonic_us();
  if (now >= deadline_us) return wait_status::timed_out;
  // Rounded up, so that a time-out never comes before the deadline.
  const std::uint64_t ms = (deadline_us - now + 999) / 1000;
  const DWORD wait_ms = ms >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(ms);
  if (SleepConditionVariableSRW(as_cond(storage_), as_lock(m.storage_), wait_ms, 0)) return wait_status::signalled;
  if (GetLastError() != ERROR_TIMEOUT) return wait_status::failed;
  return monotonic_us() >= deadline_us ? wait_status::timed_out : wait_status::signalled;
}

}  // namespace platform
