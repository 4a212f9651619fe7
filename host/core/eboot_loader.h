// The EBOOT loader: checks a decrypted, fixed-address little-endian ELF32 MIPS executable held in
// a host buffer, places its loadable segments in guest memory, clears their uninitialised tails
// and finds the entry, the image bounds and the module's name and gp. The file may be hostile:
// every offset and size it holds is checked in 64-bit arithmetic before any byte is read.
// Runs at start-up, before any guest code.
#pragma once

#include <cstddef>
#include <cstdio>

#include "host/core/types.h"

struct eboot_image {
  u32 entry;
  u32 image_low;   // smallest p_vaddr of the loadable segments
  u32 image_high;  // largest end of a loadable segment
  u32 gp;          // 0 when the module information is missing
  char module_name[29];  // empty when the module information is missing
};

// Loads the file. Segment lines and the module line go to `out`; a refusal prints its one line on
// `err` and returns false (start-up then ends with exit code 1). Guest memory must be allocated.
bool eboot_load(const u8* file, std::size_t size, eboot_image& image, std::FILE* out = stdout,
                std::FILE* err = stderr);
