#include "host/platform/thread.h"

#include <pthread.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace platform {

struct thread::impl {
  pthread_t handle{};
  bool joinable = false;
};

namespace {
// The thread owns its body and frees it when the body returns, joined or detached alike.
void* thread_main(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  (*body)();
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
  auto* owned = new std::function<void()>(std::move(body));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stack_bytes != 0) pthread_attr_setstacksize(&attr, stack_bytes);
  const int rc = pthread_create(&impl_->handle, &attr, thread_main, owned);
  pthread_attr_destroy(&attr);
  if (rc != 0) delete owned;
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

}  // namespace platform
