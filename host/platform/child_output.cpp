/*
 * Reads a stream to its end even after the limit is reached, so a full pipe does not hold up the
 * writer, and lets other threads wait for a flag that one thread sets when the work is over.
 */
#include "host/platform/child_output.h"

#include <chrono>
#include <vector>

namespace platform {

void output_copy::finish() {
  {
    std::lock_guard<std::mutex> lock(m_);
    done_ = true;
  }
  cv_.notify_all();
}

bool output_copy::wait(int timeout_ms) {
  std::unique_lock<std::mutex> lock(m_);
  if (timeout_ms < 0) {
    // The flag is tested before sleeping, so a finish() that came first is not missed.
    cv_.wait(lock, [&] { return done_; });
    return true;
  }
  return cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return done_; });
}

void copy_bounded_output(const std::function<long long(char*, std::size_t)>& read,
                         const std::function<void(const char*, std::size_t)>& write, std::uint64_t limit,
                         const std::function<std::string(std::uint64_t)>& cut_line) {
  std::vector<char> buffer(65536);
  std::uint64_t kept = 0, cut = 0;
  char last = '\n';
  for (;;) {
    const long long n = read(buffer.data(), buffer.size());
    if (n <= 0) break;
    const std::uint64_t got = static_cast<std::uint64_t>(n);
    // kept never exceeds limit, so the subtraction cannot wrap: with limit 10, kept 8 and got 5, 3
    // bytes are written and 2 counted as cut.
    const std::uint64_t keep = got < limit - kept ? got : limit - kept;
    if (keep != 0) {
      write(buffer.data(), static_cast<std::size_t>(keep));
      last = buffer[static_cast<std::size_t>(keep) - 1];
      kept += keep;
    }
    cut += got - keep;
  }
  if (cut == 0) return;
  // The added line comes on top of the limit.
  std::string line = last == '\n' ? std::string() : std::string("\n");
  line += cut_line ? cut_line(cut) : std::to_string(cut) + " bytes not kept";
  line += '\n';
  write(line.data(), line.size());
}

}  // namespace platform
