#include "host/platform/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <atomic>
#include <memory>

namespace platform {

// Shared by the owner and the running thread: the last of the two to let go frees it, so a
// detached thread keeps its body alive to its end and frees it then.
struct thread::impl {
  pthread_t handle{};
  bool joinable = false;
  std::function<void()> body;
  std::atomic<int> refs{1};
};

namespace {
void release(thread::impl* p) {
  if (p->refs.fetch_sub(1) == 1) delete p;
}

void* thread_main(void* arg) {
  auto* p = static_cast<thread::impl*>(arg);
  p->body();
  release(p);
  return nullptr;
}
}  // namespace

thread::thread() = default;
thread::thread(thread&&) noexcept = default;
thread& thread::operator=(thread&&) noexcept = default;

thread::~thread() {
  if (impl_ && impl_->joinable) detach();
}

bool thread::start(std::function<void()> body, std::size_t stack_bytes) {
  if (impl_ && impl_->joinable) return false;
  impl_ = std::make_unique<impl>();
  impl_->body = std::move(body);
  impl_->refs.store(2);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stack_bytes != 0) pthread_attr_setstacksize(&attr, stack_bytes);
  const int rc = pthread_create(&impl_->handle, &attr, thread_main, impl_.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) impl_->refs.store(1);
  impl_->joinable = rc == 0;
  return rc == 0;
}

bool thread::joinable() const { return impl_ && impl_->joinable; }

void thread::join() {
  if (!joinable()) return;
  pthread_join(impl_->handle, nullptr);
  impl_->joinable = false;
}

void thread::detach() {
  if (!joinable()) return;
  pthread_detach(impl_->handle);
  impl_->joinable = false;
  release(impl_.release());
}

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
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s", name);
  pthread_setname_np(pthread_self(), buf);
}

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
