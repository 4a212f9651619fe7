// Fuzz support for readers that take a path: the input is written to a file in a folder of this
// process's own (removed at exit), so parallel fuzzers never share one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/platform/scoped_temp_dir.h"

namespace platform {

inline const scoped_temp_dir& fuzz_folder() {
  static const scoped_temp_dir folder("skql_fuzz");
  return folder;
}

// Writes the input as `path`, replacing it; false when the file cannot be written.
inline bool fuzz_write_input(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace platform
