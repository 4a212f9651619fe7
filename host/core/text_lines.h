// The lines of a small text file read whole (a setting or bindings file), for parsers that work
// on one NUL-terminated line at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace core {

// Hands each line of `text` to `f` in `line`, without its "\n" (a "\r" before it stays, for the
// parser's trimming) and cut to N - 1 characters: the rest of an overlong line is dropped, never
// read as a line of its own. `f` may edit the buffer.
template <std::size_t N, class F>
void for_each_line(const std::vector<std::uint8_t>& text, char (&line)[N], F&& f) {
  static_assert(N > 1);
  std::size_t at = 0;
  while (at < text.size()) {
    const auto* start = text.data() + at;
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, '\n', text.size() - at));
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : text.size() - at;
    const std::size_t kept = std::min(length, N - 1);
    std::memcpy(line, start, kept);
    line[kept] = '\0';
    f(line);
    at += length + (end ? 1 : 0);
  }
}

}  // namespace core
