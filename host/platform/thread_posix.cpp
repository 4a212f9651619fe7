/*
 * Runs thread bodies on pthreads and answers questions about the calling thread and the
 * processors. A new thread enters at thread_main, which passes its argument on to run_thread_body.
 */
#include "host/platform/thread.h"

#include "host/platform/thread_internal.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {
void* thread_main(void* arg) {
  run_thread_body(arg);
  return nullptr;
}
}  // namespace

bool os_thread_start(os_thread* out, void* arg, std::size_t stack_bytes) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stack_bytes != 0) pthread_attr_setstacksize(&attr, stack_bytes);
  const int rc = pthread_create(out, &attr, thread_main, arg);
  // pthread_create has read the attributes by now, so they can go whether or not it succeeded.
  pthread_attr_destroy(&attr);
  return rc == 0;
}

void os_thread_join(os_thread t) { pthread_join(t, nullptr); }

void os_thread_detach(os_thread t) { pthread_detach(t); }

std::size_t current_thread_stack_size() {
  pthread_attr_t attr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return size;
}

void set_current_thread_name(const char* name) {
  // Linux keeps 15 characters and a zero, and refuses a longer name outright, so it is cut first.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s", name);
  pthread_setname_np(pthread_self(), buf);
}

void set_current_thread_precise_waits() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // 1 ns: the least it takes (0 means the default)
#endif
}

// The affinity mask comes first: a process held to 2 of 16 processors gets 2. The online count
// serves only when the mask cannot be read.
unsigned processor_count() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<unsigned>(n) : 1u;
}

void spin_pause() { sched_yield(); }

}  // namespace platform
