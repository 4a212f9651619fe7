#include "host/platform/thread.h"

#include "host/platform/win32_internal.h"

#include <process.h>

#include <atomic>
#include <memory>

namespace platform {

// Shared by the owner and the running thread: the last of the two to let go frees it, so a
// detached thread keeps its body alive to its end and frees it then.
struct thread::impl {
  HANDLE handle = nullptr;
  bool joinable = false;
  std::function<void()> body;
  std::atomic<int> refs{1};
};

namespace {
void release(thread::impl* p) {
  if (p->refs.fetch_sub(1) == 1) delete p;
}

unsigned __stdcall thread_main(void* arg) {
  auto* p = static_cast<thread::impl*>(arg);
  p->body();
  release(p);
  return 0;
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
  // The size is the stack's reservation; pages are committed as the thread reaches them.
  const uintptr_t h = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), thread_main, impl_.get(),
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (h == 0) impl_->refs.store(1);
  impl_->handle = reinterpret_cast<HANDLE>(h);
  impl_->joinable = h != 0;
  return h != 0;
}

bool thread::joinable() const { return impl_ && impl_->joinable; }

void thread::join() {
  if (!joinable()) return;
  WaitForSingleObject(impl_->handle, INFINITE);
  CloseHandle(impl_->handle);
  impl_->joinable = false;
}

void thread::detach() {
  if (!joinable()) return;
  CloseHandle(impl_->handle);
  impl_->joinable = false;
  release(impl_.release());
}

std::size_t current_thread_stack_size() {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return static_cast<std::size_t>(high - low);
}

void set_current_thread_name(const char* name) {
  // SetThreadDescription arrived with Windows 10 1607: looked up, not linked.
  using set_description_fn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set_description = reinterpret_cast<set_description_fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (set_description) set_description(GetCurrentThread(), win32::widen(name).c_str());
}

unsigned processor_count() {
  DWORD_PTR process_mask = 0, system_mask = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0) {
    return static_cast<unsigned>(__builtin_popcountll(process_mask));
  }
  const DWORD n = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return n > 0 ? n : 1u;
}

void spin_pause() { SwitchToThread(); }

}  // namespace platform
