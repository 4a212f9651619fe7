// The parts of the threads that the POSIX and Win32 backends share: who owns a thread's body
// and when it is freed.
#include "host/platform/thread.h"

#include "host/platform/thread_internal.h"

#include <atomic>
#include <memory>

namespace platform {

// Shared by the owner and the running thread: the last of the two to let go frees it, so a
// detached thread keeps its body alive to its end and frees it then.
struct thread::impl {
  os_thread handle{};
  bool joinable = false;
  std::function<void()> body;
  std::atomic<int> refs{1};
};

namespace {
void release(thread::impl* p) {
  if (p->refs.fetch_sub(1) == 1) delete p;
}
}  // namespace

void run_thread_body(void* arg) {
  auto* p = static_cast<thread::impl*>(arg);
  p->body();
  release(p);
}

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
  const bool started = os_thread_start(&impl_->handle, impl_.get(), stack_bytes);
  if (!started) impl_->refs.store(1);
  impl_->joinable = started;
  return started;
}

bool thread::joinable() const { return impl_ && impl_->joinable; }

void thread::join() {
  if (!joinable()) return;
  os_thread_join(impl_->handle);
  impl_->joinable = false;
}

void thread::detach() {
  if (!joinable()) return;
  os_thread_detach(impl_->handle);
  impl_->joinable = false;
  release(impl_.release());
}

}  // namespace platform
