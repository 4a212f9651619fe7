// Test support: runs the EBOOT loader on a byte image and keeps what it printed.
#pragma once

#include <cstdio>
#include <cstdlib>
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
  char* out_data = nullptr;
  char* err_data = nullptr;
  std::size_t out_size = 0, err_size = 0;
  std::FILE* out = open_memstream(&out_data, &out_size);
  std::FILE* err = open_memstream(&err_data, &err_size);
  r.ok = eboot_load(file.data(), file.size(), r.image, out, err);
  std::fclose(out);
  std::fclose(err);
  r.out.assign(out_data, out_size);
  r.err.assign(err_data, err_size);
  std::free(out_data);
  std::free(err_data);
  return r;
}
