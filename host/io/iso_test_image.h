// Test support: small ISO 9660 images built in memory, with exact control over every record (for
// hostile layouts), and an iso_source over a byte vector.
#pragma once

#include <string>
#include <vector>

#include "host/core/types.h"
#include "host/io/iso9660.h"

struct iso_test_node {
  std::string name;  // the record's name bytes as stored ("EBOOT.BIN;1")
  bool directory = false;
  std::vector<u8> data;  // file contents
  std::vector<iso_test_node> children;
  u8 date[7] = {126, 12, 18, 20, 30, 15, 4};  // 2026-12-18 20:30:15, GMT+1
};

struct iso_test_image {
  std::vector<u8> bytes;
  // Extent sector of each directory and file, in the order the nodes were laid out (depth
  // first, directories before files of the same parent).
  std::vector<std::pair<std::string, u32>> extents;
};

// Sectors 0-15 empty, the primary volume descriptor at 16, a terminator at 17, then every
// directory (records packed without crossing a sector) and every file, each on its own sectors.
iso_test_image build_test_iso(const iso_test_node& root);

iso_test_node test_dir(std::string name, std::vector<iso_test_node> children);
iso_test_node test_file(std::string name, std::vector<u8> data);

// Reads fail (false) on any byte past the vector's end.
iso_source memory_iso_source(const std::vector<u8>* bytes);

// The extent of the record path ("PSP_GAME/SYSDIR/EBOOT.BIN;1") in a built image, or ~0u.
u32 test_extent(const iso_test_image& image, const std::string& record_path);
