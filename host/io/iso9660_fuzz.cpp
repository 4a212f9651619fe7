// Fuzz target over the ISO 9660 reader. The input is the image from sector 16 on (the primary
// volume descriptor first); sectors 0 to 15, the system area, are zero. Every volume the reader
// accepts is walked along a few paths, each lookup bounded by the image.
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/io/iso9660.h"
#include "host/io/iso_test_image.h"

namespace {

const char* const PATHS[] = {"", "PSP_GAME/SYSDIR/EBOOT.BIN", "psp_game\\usrdir\\data.bin", "A/B/C/D/E/F",
                             "//README.;1", "PSP_GAME/USRDIR/"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<u8> image(ISO_VOLUME_DESCRIPTOR_OFFSET + size, 0);
  if (size) std::memcpy(image.data() + ISO_VOLUME_DESCRIPTOR_OFFSET, data, size);
  iso_source source = memory_iso_source(&image);
  source.size = image.size();
  iso_dir_entry root{};
  if (iso_read_volume(source, &root) != 0) return 0;
  char why[128];
  if (!iso_root_fits(root, image.size(), why, sizeof why)) return 0;
  for (const char* path : PATHS) {
    iso_dir_entry found{};
    iso_lookup(source, root, path, &found);
  }
  return 0;
}
