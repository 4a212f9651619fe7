// The bounded copy of a child's output (child_request::output_limit), shared by the POSIX and
// Windows children: one copier thread per child reads the pipe the child writes and keeps the
// head of it in the output file; the child's waiters wait for the copy's end here.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace platform {

// The end of one copy, as the copier thread and the child's waiters share it.
class output_copy {
 public:
  void finish();
  // True when the copy has ended within `timeout_ms` (negative: without limit).
  bool wait(int timeout_ms);

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
};

// Reads until `read` gives the end (0) or fails (below 0), hands the first `limit` bytes to
// `write` as they come and counts the rest; when anything was left out, `cut_line` of that count
// follows on a line of its own.
void copy_bounded_output(const std::function<long long(char* buffer, std::size_t size)>& read,
                         const std::function<void(const char* data, std::size_t size)>& write, std::uint64_t limit,
                         const std::function<std::string(std::uint64_t cut)>& cut_line);

}  // namespace platform
