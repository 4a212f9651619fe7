// SIGINT/SIGTERM set a lock-free flag; nothing else runs in the handler.
#include "host/platform/stop_signal.h"

#include <signal.h>

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> s_stop{false};
std::atomic<bool> s_installed{false};

void on_stop_signal(int) { s_stop.store(true, std::memory_order_relaxed); }
}  // namespace

void install_stop_signal_handlers() {
  if (s_installed.exchange(true)) return;
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool stop_requested() { return s_stop.load(std::memory_order_relaxed); }

}  // namespace platform
