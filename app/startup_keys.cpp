#include "app/startup_keys.h"

#include <string>
#include <vector>

#include "app/game_facts.h"
#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/core/key_routines.h"
#include "host/io/io_file_mgr.h"

bool startup_read_key_streams(u32 image_low, u32 image_high) {
  if (psp_lookup(GAME_KEY_STREAMS[0].seed) == nullptr) return true;
  for (const game_key_stream_routines& r : GAME_KEY_STREAMS) {
    key_stream_constants constants{};
    std::string refusal;
    if (!key_routines_read({r.seed_name, r.seed}, {r.next_name, r.next}, {image_low, image_high}, constants,
                           refusal)) {
      diag_print("startup", diag_level::warning, "%s\n", refusal.c_str());
      return false;
    }
    psp_set_key_stream(r.kind, constants);
  }
  char path[256] = {};
  for (u32 k = 0; k + 1 < sizeof path; ++k) {
    path[k] = static_cast<char>(psp_load_u8(GAME_DATA_FILE_PATH + k));
    if (path[k] == 0) break;
  }
  if (path[0] == 0) {
    // Nothing to test the keys on; the loader meets the same empty path itself.
    diag_print("startup", diag_level::warning, "the EBOOT names no data file\n");
    return true;
  }
  std::vector<u8> head(GAME_DATA_SECTOR_TABLE_BYTES);
  u64 got = 0;
  if (!io_read_head(path, head.data(), head.size(), &got)) {
    // The loader waits for the file itself; there is nothing to test yet.
    diag_print("startup", diag_level::warning, "the data file %s cannot be read at start-up\n", path);
    return true;
  }
  u8 substitution[256];
  for (u32 v = 0; v < 256; ++v) substitution[v] = psp_load_u8(GAME_DATA_SUBSTITUTION + v);
  if (!key_stream_head_table_holds(head.data(), static_cast<std::size_t>(got), substitution,
                                   key_stream_get(KEY_STREAM_DISC_DATA))) {
    diag_print("startup", diag_level::warning, "%s: the data file does not de-scramble with this EBOOT's keys\n",
               path);
    return false;
  }
  return true;
}
