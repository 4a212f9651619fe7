#include "host/platform/thread.h"

#include "host/platform/thread_internal.h"

#include "host/platform/win32_internal.h"

#include <process.h>

namespace platform {

namespace {
unsigned __stdcall thread_main(void* arg) {
  run_thread_body(arg);
  return 0;
}
}  // namespace

bool os_thread_start(os_thread* out, void* arg, std::size_t stack_bytes) {
  // The size is the stack's reservation; pages are committed as the thread reaches them.
  const uintptr_t h = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), thread_main, arg,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  *out = reinterpret_cast<HANDLE>(h);
  return h != 0;
}

void os_thread_join(os_thread t) {
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
}

void os_thread_detach(os_thread t) { CloseHandle(t); }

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

// Timed waits here end on the system timer's ticks, whose period the start-up sets: no per-thread
// setting moves them.
void set_current_thread_precise_waits() {}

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
