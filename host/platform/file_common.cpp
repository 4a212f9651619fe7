// The parts of the file helpers that the POSIX and Win32 backends share: whole-file reads over the
// open-file functions, and the names of the replacing writers' temporary files.
#include "host/platform/file.h"

#include "host/platform/file_internal.h"

namespace platform {

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  std::string why;
  return read_file_limited(path, UINT64_MAX, &why);
}

std::optional<std::vector<std::uint8_t>> read_file_limited(const std::string& path, std::uint64_t limit,
                                                           std::string* why) {
  std::uint64_t size = 0;
  file_handle* f = file_open_regular(path, &size, why);
  if (!f) return std::nullopt;
  const auto too_large = [&] {
    *why = "it is larger than " + std::to_string(limit) + " bytes";
    file_close(f);
    return std::nullopt;
  };
  if (size > limit) return too_large();
  // Read to the end rather than to the size seen at the open: a file may still be growing (a
  // log), and the limit holds for what is read.
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size));
  std::uint8_t buf[65536];
  for (;;) {
    const std::size_t n = file_read(f, buf, sizeof buf);
    if (out.size() + n > limit) return too_large();
    out.insert(out.end(), buf, buf + n);
    if (n < sizeof buf) break;
  }
  const bool failed = file_error(f);
  file_close(f);
  if (failed) {
    *why = "a read failed";
    return std::nullopt;
  }
  return out;
}

bool is_hidden_replace_temp(const std::string& name) {
  // ".<name>.<pid>.<n>.tmp": two dot-separated runs of digits before the suffix.
  const std::size_t suffix = sizeof TEMP_SUFFIX - 1;
  if (name.size() < 1 + suffix || name[0] != '.' || name.compare(name.size() - suffix, suffix, TEMP_SUFFIX) != 0)
    return false;
  std::size_t end = name.size() - suffix;
  for (int run = 0; run < 2; ++run) {
    std::size_t begin = end;
    while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
    if (begin == end || begin < 2 || name[begin - 1] != '.') return false;
    end = begin - 1;
  }
  return end >= 2;  // '.' and at least one character of the name
}

}  // namespace platform
