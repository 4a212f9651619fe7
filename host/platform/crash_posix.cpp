/*
 * Turns four fatal signals into a single callback and then lets the signal kill the process.
 * crash_install stores the callback before it registers the handler, so a signal taken right away
 * already finds it. The handler first offers each fault to the guest memory window and diagnoses
 * only what that declines. Alternate stacks belong to threads, so crash_install equips just its
 * caller.
 */
#include "host/platform/crash.h"

#include "host/platform/address_window.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr std::size_t ALT_STACK_SIZE = 64 * 1024;

void (*s_on_crash)(const crash_info&) = nullptr;
std::atomic<bool> s_diagnosing{false};

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    default: return "signal";
  }
}

void handler(int sig, siginfo_t* si, void* context) {
  // A guest access that missed guest memory is reported by the window's hook, not a crash.
  if (window_handle_fault(sig, si, context)) return;
  // The exchange lets one crash through; a later one, even a different signal raised inside the
  // callback, finds true and goes straight to the default action.
  if (!s_diagnosing.exchange(true) && s_on_crash) {
    crash_info info{};
    info.signal = sig;
    info.signal_name = signal_name(sig);
    info.module = "?";
    info.thread_id = static_cast<unsigned long>(syscall(SYS_gettid));
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    info.address = reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
    if (sig == SIGSEGV || sig == SIGBUS) {
      const auto err = uc->uc_mcontext.gregs[REG_ERR];
      // Page-fault error bits, instruction fetch tested first: 0x14 gives executing, 0x6 writing,
      // and 0x4, with neither bit, reading.
      info.access = (err & 0x10) ? crash_access::executing
                    : (err & 0x2) ? crash_access::writing
                                  : crash_access::reading;
    }
#else
    (void)context;
#endif
    if (sig == SIGSEGV || sig == SIGBUS) {
      info.has_fault_address = true;
      info.fault_address = reinterpret_cast<std::uintptr_t>(si->si_addr);
    }
    Dl_info dl;
    if (info.address && dladdr(info.address, &dl) != 0 && dl.dli_fname) {
      const char* slash = std::strrchr(dl.dli_fname, '/');
      info.module = slash ? slash + 1 : dl.dli_fname;
      info.module_offset = reinterpret_cast<std::uintptr_t>(info.address) -
                           reinterpret_cast<std::uintptr_t>(dl.dli_fbase);
    }
    s_on_crash(info);
  }
  // Die by the same signal, with its default action.
  signal(sig, SIG_DFL);
  // The signal is blocked while its handler runs, so this one stays pending and takes effect when
  // the handler returns.
  raise(sig);
}

}  // namespace

void crash_install(void (*on_crash)(const crash_info&)) {
  s_on_crash = on_crash;
  crash_prepare_thread();
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : SIGNALS) sigaction(sig, &sa, nullptr);
}

namespace {
// The calling thread's alternate stack, released when the thread ends.
struct alt_stack {
  void* memory = nullptr;
  ~alt_stack() {
    if (!memory) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    // Disabled before the free, so that no later signal is delivered onto released memory.
    sigaltstack(&off, nullptr);
    std::free(memory);
  }
};
thread_local alt_stack t_alt_stack;
}  // namespace

void crash_prepare_thread() {
  if (t_alt_stack.memory) return;
  stack_t current;
  // A stack set up elsewhere is kept; memory stays null, so the thread's end does not free it.
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  stack_t ss{};
  ss.ss_sp = std::malloc(ALT_STACK_SIZE);
  if (!ss.ss_sp) return;
  ss.ss_size = ALT_STACK_SIZE;
  if (sigaltstack(&ss, nullptr) != 0) {
    std::free(ss.ss_sp);
    return;
  }
  t_alt_stack.memory = ss.ss_sp;
}

}  // namespace platform
