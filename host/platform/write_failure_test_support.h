// Test support (POSIX): every write of this process past `bytes` bytes of a file fails (as a full
// disk's would, with EFBIG in place of ENOSPC) while the object lives; the signal such a write
// would raise is ignored for that time. Only for a test's own thread's writes: a test binary
// runs its tests one at a time.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace platform {

class scoped_write_failure {
 public:
  explicit scoped_write_failure(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~scoped_write_failure() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }
  scoped_write_failure(const scoped_write_failure&) = delete;
  scoped_write_failure& operator=(const scoped_write_failure&) = delete;
  // False when the limit could not be set (the test should then fail, not pass vacuously).
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
  bool active_ = false;
};

}  // namespace platform
