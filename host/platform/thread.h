// OS threads with a chosen stack size. Guest threads need deep native stacks (translated calls
// nest native calls), so the size is always explicit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class thread {
 public:
  thread();
  thread(thread&&) noexcept;
  thread& operator=(thread&&) noexcept;
  ~thread();  // a joinable thread is detached, never terminated

  // Starts `body` on a new thread with `stack_bytes` of stack; false when the OS refuses.
  bool start(std::function<void()> body, std::size_t stack_bytes);
  bool joinable() const;
  void join();
  void detach();

  struct impl;  // the platform's own record (named here so its thread routine can reach it)

 private:
  std::unique_ptr<impl> impl_;
};

// The calling thread's stack size as the OS reports it, 0 when unknown.
std::size_t current_thread_stack_size();
// Names the calling thread for debuggers (truncated to what the OS keeps).
void set_current_thread_name(const char* name);

// Lets the calling thread's timed waits end as near their deadline as the OS can (Linux by
// default lets a waiting thread's wake-up come up to 50 us late, to batch wake-ups); other
// threads keep the OS's default.
void set_current_thread_precise_waits();

// Processors the OS runs this process's threads on (at least 1).
unsigned processor_count();
// Inside a loop that polls memory another thread will write: lets a thread that shares this
// processor run first, else returns at once.
void spin_pause();

}  // namespace platform
