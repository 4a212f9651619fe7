// Ctrl+C, Ctrl+Break and closing the console window set a lock-free flag that the program's loop
// reads; nothing else runs in the handler.
#include "host/platform/stop_signal.h"

#include "host/platform/win32_internal.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> s_stop{false};
std::atomic<bool> s_installed{false};

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      s_stop.store(true, std::memory_order_relaxed);
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

void install_stop_signal_handlers() {
  if (s_installed.exchange(true)) return;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool stop_requested() { return s_stop.load(std::memory_order_relaxed); }

}  // namespace platform
