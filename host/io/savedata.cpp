// Until the savedata operations are built every request fails, so the game sees "no data" rather
// than a save that silently did not happen.
#include "host/io/savedata.h"

#include <cstdio>

namespace {
constexpr u32 SAVEDATA_NO_DATA = 0x80110307;
}  // namespace

u32 savedata_run(const char*, u32) {
  std::fprintf(stderr, "savedata: not in this build -> 0x%08X\n", SAVEDATA_NO_DATA);
  return SAVEDATA_NO_DATA;
}
