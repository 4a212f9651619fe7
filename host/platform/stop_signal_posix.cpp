// SIGINT, SIGTERM and SIGHUP set a lock-free flag and write a byte to a pipe of the process's
// own, which a waiter polls for; nothing else runs in the handler (both are async-signal-safe).
// Every one of them after the first only sets the flag again, so a second stop signal (a closing
// terminal's SIGHUP after a SIGTERM) never ends the process before the first stop's report.
#include "host/platform/stop_signal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> s_stop{false};
std::atomic<bool> s_installed{false};
std::atomic<int> s_signal{0};  // the first stop signal's number
// The wake pipe: [0] read by waiters, [1] written by the handler (non-blocking: a full pipe
// already holds a wake). -1 when it could not be made.
int s_wake[2] = {-1, -1};

void on_stop_signal(int signal) {
  const int saved_errno = errno;
  int none = 0;
  s_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
  s_stop.store(true, std::memory_order_release);
  if (s_wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(s_wake[1], &byte, 1);
  }
  errno = saved_errno;
}
}  // namespace

void install_stop_signal_handlers() {
  if (s_installed.exchange(true)) return;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC) == 0) {
    fcntl(wake[1], F_SETFL, fcntl(wake[1], F_GETFL) | O_NONBLOCK);
    s_wake[0] = wake[0];
    s_wake[1] = wake[1];
  }
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  // A call the signal interrupts goes on as if nothing had come: a line being written to the log
  // when the stop arrives is written whole, not dropped with EINTR (a wait such as poll, which
  // never restarts, wakes and looks at the flag).
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // A hang-up (the terminal closing) is a stop as well, unless the process was started to
  // ignore it (nohup): that wish is kept.
  struct sigaction hangup {};
  if (sigaction(SIGHUP, nullptr, &hangup) != 0 || hangup.sa_handler != SIG_IGN) sigaction(SIGHUP, &sa, nullptr);
}

bool stop_requested() { return s_stop.load(std::memory_order_acquire); }

const char* stop_request_name() {
  switch (s_signal.load(std::memory_order_relaxed)) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "";
  }
}

void wait_for_stop_request() {
  // The byte stays in the pipe, so every waiter sees it readable.
  while (!stop_requested()) {
    if (s_wake[0] < 0) {
      // No pipe (out of descriptors at the install): the flag is all there is to read.
      usleep(20 * 1000);
      continue;
    }
    pollfd p{s_wake[0], POLLIN, 0};
    poll(&p, 1, -1);  // EINTR (the stop signal itself, another signal): the flag decides
  }
}

}  // namespace platform
