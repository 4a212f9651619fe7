// Test support: how a death test sees a process that the crash handler let die. On POSIX it is
// killed by the signal; on Windows it ends with the exception's code (0xC0000005 for an access
// violation, 0xC000001D for an illegal instruction, 0xC0000094 for a division by zero).
#pragma once

#include <gtest/gtest.h>

#include <csignal>

namespace platform {

#if defined(_WIN32)
inline ::testing::ExitedWithCode killed_by_crash(int signal) {
  const unsigned code = signal == SIGILL ? 0xC000001Du : signal == SIGFPE ? 0xC0000094u : 0xC0000005u;
  return ::testing::ExitedWithCode(static_cast<int>(code));
}
#else
inline ::testing::KilledBySignal killed_by_crash(int signal) { return ::testing::KilledBySignal(signal); }
#endif

}  // namespace platform
