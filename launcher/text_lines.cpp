/*
 * Cuts text into lines by searching for each line feed from a moving start, and puts a count into
 * words by choosing between two given forms.
 */
#include "launcher/text_lines.h"

namespace launcher {

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    // With end at npos, end - start is still at least what remains, and substr clamps it.
    std::string_view line = text.substr(start, end - start);  // a last line without LF: the rest
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = next;
  }
  return lines;
}

std::string counted(long long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace launcher
