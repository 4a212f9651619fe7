// Host crash interception: fatal signals (segmentation fault, bus error, illegal instruction,
// arithmetic fault) are turned into one diagnosis callback, after which the process dies by the
// same signal. Each thread that runs guest code should call crash_prepare_thread() so that a
// stack overflow can still be diagnosed on an alternate signal stack.
#pragma once

#include <cstdint>

namespace platform {

enum class crash_access { unknown, reading, writing, executing };

struct crash_info {
  int signal;
  const char* signal_name;
  void* address;             // instruction address, null when unknown
  const char* module;        // file name of the module holding it, "?" when unknown
  std::uint64_t module_offset;
  unsigned long thread_id;
  bool has_fault_address;
  crash_access access;
  std::uint64_t fault_address;
};

// Installs the handlers; `on_crash` runs once, for the first crash only (a later crash on any
// thread skips it), then the signal's default action ends the process.
void crash_install(void (*on_crash)(const crash_info&));
// Gives the calling thread an alternate signal stack (kept for the thread's life).
void crash_prepare_thread();

}  // namespace platform
