// SIGINT/SIGTERM set a lock-free flag; nothing else runs in the handler.
#include "host/platform/stop_signal.h"

#include <signal.h>

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> s_stop{false};
std::atomic<bool> s_installed{false};
std::atomic<int> s_signal{0};  // the first stop signal's number

void on_stop_signal(int signal) {
  int none = 0;
  s_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
  s_stop.store(true, std::memory_order_release);
}
}  // namespace

void install_stop_signal_handlers() {
  if (s_installed.exchange(true)) return;
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool stop_requested() { return s_stop.load(std::memory_order_acquire); }

const char* stop_request_name() {
  switch (s_signal.load(std::memory_order_relaxed)) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "";
  }
}

}  // namespace platform
