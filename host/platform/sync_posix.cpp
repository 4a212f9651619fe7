/*
 * Builds the lock and the condition variable on pthreads, each constructed in place in its
 * object's storage_ bytes and reached again through the two casts. A wait is given both objects,
 * lets go of the lock while it sleeps and holds it again on return.
 */
#include "host/platform/sync.h"

#include <errno.h>
#include <pthread.h>
#include <time.h>

#include <new>

namespace platform {

namespace {
// A system whose pthread types outgrow the header's storage_ stops the build here.
static_assert(sizeof(pthread_mutex_t) <= 64 && alignof(pthread_mutex_t) <= 16);
static_assert(sizeof(pthread_cond_t) <= 64 && alignof(pthread_cond_t) <= 16);

pthread_mutex_t* as_mutex(unsigned char* storage) { return std::launder(reinterpret_cast<pthread_mutex_t*>(storage)); }
pthread_cond_t* as_cond(unsigned char* storage) { return std::launder(reinterpret_cast<pthread_cond_t*>(storage)); }
}  // namespace

mutex::mutex() { pthread_mutex_init(new (storage_) pthread_mutex_t, nullptr); }
mutex::~mutex() { pthread_mutex_destroy(as_mutex(storage_)); }
void mutex::lock() { pthread_mutex_lock(as_mutex(storage_)); }
void mutex::unlock() { pthread_mutex_unlock(as_mutex(storage_)); }

condvar::condvar() {
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  // pthread_cond_timedwait measures its deadline on this clock; the default is the wall clock,
  // which would not match monotonic deadlines.
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  pthread_cond_init(new (storage_) pthread_cond_t, &attr);
  pthread_condattr_destroy(&attr);
}
condvar::~condvar() { pthread_cond_destroy(as_cond(storage_)); }
void condvar::notify_one() { pthread_cond_signal(as_cond(storage_)); }
void condvar::notify_all() { pthread_cond_broadcast(as_cond(storage_)); }

wait_status condvar::wait(mutex& m) {
  return pthread_cond_wait(as_cond(storage_), as_mutex(m.storage_)) == 0 ? wait_status::signalled
                                                                         : wait_status::failed;
}

wait_status condvar::wait_until_us(mutex& m, std::uint64_t deadline_us) {
  // The deadline is an absolute time, only split here: 2500000 us becomes 2 s and 500000000 ns.
  timespec ts{static_cast<time_t>(deadline_us / 1000000), static_cast<long>((deadline_us % 1000000) * 1000)};
  const int rc = pthread_cond_timedwait(as_cond(storage_), as_mutex(m.storage_), &ts);
  if (rc == 0) return wait_status::signalled;
  if (rc == ETIMEDOUT) return wait_status::timed_out;
  return wait_status::failed;
}

}  // namespace platform
