// Fuzz support: the end of a target that cannot set itself up (it must fail, not pass having
// tried nothing), and for readers that take a path, the input written to a file in a folder of
// this process's own (removed at exit), so parallel fuzzers never share one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/platform/scoped_temp_dir.h"

namespace platform {

[[noreturn]] inline void fuzz_setup_failed(const char* what) {
  std::fprintf(stderr, "fuzz target: cannot set up: %s\n", what);
  std::abort();
}

inline const scoped_temp_dir& fuzz_folder() {
  static const scoped_temp_dir folder("skql_fuzz");
  if (folder.path().empty()) fuzz_setup_failed("no temporary folder");
  return folder;
}

// Writes the input as `path`, replacing it.
inline void fuzz_write_input(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) fuzz_setup_failed(path.c_str());
  const bool ok = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !ok) fuzz_setup_failed(path.c_str());
}

}  // namespace platform
