// Test support: runs the EBOOT loader on a byte image and keeps what it printed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/core/eboot_loader.h"
#include "host/platform/captured_stream.h"

struct eboot_load_result {
  bool ok;
  eboot_image image;
  std::string out;
  std::string err;
};

inline eboot_load_result eboot_load_captured(const std::vector<u8>& file) {
  eboot_load_result r{};
  const platform::captured_stream out, err;
  r.ok = eboot_load(file.data(), file.size(), r.image, out.file(), err.file());
  r.out = out.text();
  r.err = err.text();
  return r;
}
