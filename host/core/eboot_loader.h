// The EBOOT loader: checks a decrypted, fixed-address little-endian ELF32 MIPS executable held in
// a host buffer, places its loadable segments in guest memory, clears their uninitialised tails
// and finds the entry, the image bounds and the module's name and gp. The file may be hostile:
// every offset and size it holds is checked in 64-bit arithmetic before any byte is read.
// Runs at start-up, before any guest code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/core/types.h"

struct eboot_image {
  u32 entry;
  u32 image_low;   // smallest p_vaddr of the loadable segments
  u32 image_high;  // largest end of a loadable segment
  u32 gp;          // 0 when the module information is missing
  char module_name[29];  // empty when the module information is missing
};

// The range an executable's segments are expected in (the user partition as the console's
// loader sees it) and the largest EBOOT file accepted: no larger file can fit in it.
constexpr u32 EBOOT_PARTITION_START = 0x08800000;
constexpr u32 EBOOT_PARTITION_END = 0x0A000000;
constexpr u64 EBOOT_MAX_FILE_SIZE = EBOOT_PARTITION_END - EBOOT_PARTITION_START;

// Checks the ELF file header, the first `head_size` bytes of a file of `file_size` bytes: its
// identification, machine and type, and that its program-header table lies inside the file.
// A refusal prints its one error line (diag_print, channel "core") and returns false.
bool eboot_check_header(const u8* head, std::size_t head_size, u64 file_size);

// Reads the EBOOT at `path` into `out`: only a regular file, not empty and at most
// EBOOT_MAX_FILE_SIZE bytes, whose header passes eboot_check_header before the rest is read.
// A refusal prints its one error line ("cannot read PATH: why" for the file itself) and returns
// false.
bool eboot_read_file(const std::string& path, std::vector<u8>& out);

// Loads the file. Segment lines and the module line are notes (standard output); a refusal prints
// its one error line and returns false (start-up then ends with exit code 1). Every segment is checked before
// any is placed: its file part must lie in the file and all of them together must fit in guest
// RAM, which bounds the work of copying and clearing. Segments that overlap, are not
// word-aligned or lie outside the partition are loaded, with one warning line for each of the
// three kinds. Guest memory must be allocated.
bool eboot_load(const u8* file, std::size_t size, eboot_image& image);
