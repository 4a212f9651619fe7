// Locks and condition variables whose waits report failure instead of hiding it, so the kernel
// can end the run with a message when the host refuses to wait. Timed waits run on the
// monotonic clock, never the wall clock.
#pragma once

#include <cstdint>

namespace platform {

class mutex {
 public:
  mutex();
  ~mutex();
  mutex(const mutex&) = delete;
  mutex& operator=(const mutex&) = delete;

  // Usable with std::lock_guard / std::unique_lock.
  void lock();
  void unlock();

 private:
  friend class condvar;
  alignas(16) unsigned char storage_[64];
};

enum class wait_status { signalled, timed_out, failed };

class condvar {
 public:
  condvar();
  ~condvar();
  condvar(const condvar&) = delete;
  condvar& operator=(const condvar&) = delete;

  void notify_one();
  void notify_all();
  // `m` must be held by the caller. A signalled result may be spurious: callers re-test.
  wait_status wait(mutex& m);
  // Waits until signalled or the monotonic clock (platform::monotonic_us) reaches the deadline.
  wait_status wait_until_us(mutex& m, std::uint64_t deadline_monotonic_us);

 private:
  alignas(16) unsigned char storage_[64];
};

}  // namespace platform
