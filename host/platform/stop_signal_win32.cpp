// Ctrl+C, Ctrl+Break and closing the console window set a lock-free flag that the program
// reads and a manual-reset event that wakes its waiters; nothing else runs in the handler.
#include "host/platform/stop_signal.h"

#include "host/platform/win32_internal.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> s_stop{false};
std::atomic<bool> s_installed{false};
std::atomic<const char*> s_name{nullptr};  // what asked first
HANDLE s_wake = nullptr;                   // set with the flag; null when it could not be made

BOOL WINAPI on_console_event(DWORD event) {
  const char* name = nullptr;
  switch (event) {
    case CTRL_C_EVENT: name = "Ctrl+C"; break;
    case CTRL_BREAK_EVENT: name = "Ctrl+Break"; break;
    case CTRL_CLOSE_EVENT: name = "the console window closing"; break;
    case CTRL_SHUTDOWN_EVENT: name = "the system shutting down"; break;
    default: return FALSE;
  }
  const char* none = nullptr;
  s_name.compare_exchange_strong(none, name);
  s_stop.store(true, std::memory_order_release);
  if (s_wake) SetEvent(s_wake);
  return TRUE;
}
}  // namespace

void install_stop_signal_handlers() {
  if (s_installed.exchange(true)) return;
  s_wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool stop_requested() { return s_stop.load(std::memory_order_acquire); }

const char* stop_request_name() {
  const char* name = s_name.load();
  return name ? name : "";
}

void wait_for_stop_request() {
  while (!stop_requested()) {
    // Without the event (none could be made) the flag is all there is to read.
    if (!s_wake || WaitForSingleObject(s_wake, INFINITE) == WAIT_FAILED) Sleep(20);
  }
}

}  // namespace platform
