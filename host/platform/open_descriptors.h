// Test support: how many descriptors this process has open, so that a test can show that a
// refused open or a finished connection left none behind. -1 where the system gives no count
// that stays still between two calls (Windows: handles come and go with the system's own
// threads), and a test then leaves that check out.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

inline int open_descriptor_count() {
#if defined(_WIN32)
  return -1;
#else
  std::error_code ec;
  int n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++n;
  return ec ? -1 : n;
#endif
}

}  // namespace platform
