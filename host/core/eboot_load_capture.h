// Test support: runs the EBOOT loader on a byte image and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/eboot_loader.h"

struct eboot_load_result {
  bool ok;
  eboot_image image;
  std::string out;
  std::string err;
};

inline eboot_load_result eboot_load_captured(const std::vector<u8>& file) {
  eboot_load_result r{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.ok = eboot_load(file.data(), file.size(), r.image);
  r.err = testing::internal::GetCapturedStderr();
  r.out = testing::internal::GetCapturedStdout();
  return r;
}
