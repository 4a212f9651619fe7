// The loader's file table queries (a member's exact size, its space on the disc, the data
// file's path) and the de-scrambler: every byte through the substitution table, then every
// word combined with the next key word of the stream the member's start sector seeds.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/size_table_entry.h"

namespace game::eboot {

using kit::reg;

namespace {


inline u32 sector_span(u32 object, u32 id) {
  const u32 table = object + FILE_SYSTEM_SECTOR_TABLE;
  return (psp_load_u32(table + 4 * (id + 1)) - psp_load_u32(table + 4 * id)) << 11;
}

}  // namespace

// 0x0884ed24 loader_file_size: a0 FileSystem, a1 file id (low 16 bits); v0 its exact size from
// the size table (first match), else its sectors x 2048; 0 for id 0xFFFF. At the search head
// t0 is the entry index, t1 the id.
KIT_ENTRIES(loader_file_size, inner(0x0884ed40), inner(0x0884ed8c));
KIT_BODY(loader_file_size) {
  KIT_BEGIN(loader_file_size);
  reg(R_T1) = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_T1) == FILE_SYSTEM_NO_FILE) goto done;
  reg(R_T0) = 0;
  KIT_LABEL(0x0884ed40);  // the table search
  for (; reg(R_T0) < FILE_SYSTEM_SIZE_TABLE_ENTRIES; reg(R_T0) += 1) {
    const u32 e = reg(R_A0) + FILE_SYSTEM_SIZE_TABLE + SIZE_TABLE_ENTRY_SIZE * reg(R_T0);
    if (psp_load_u32(e + SIZE_TABLE_ENTRY_MEMBER_ID) == reg(R_T1)) {
      reg(R_V0) = psp_load_u32(e + SIZE_TABLE_ENTRY_EXACT_SIZE);
      goto done;
    }
  }
  reg(R_V0) = sector_span(reg(R_A0), reg(R_T1));
done:
  KIT_LABEL(0x0884ed8c);  // return v0
  KIT_RETURN();
  KIT_END();
}

// 0x0884ed94 loader_file_span: a0 FileSystem, a1 file id; v0 its sectors x 2048 (the size table
// is not consulted); 0 for id 0xFFFF.
KIT_BODY(loader_file_span) {
  KIT_ENTER(loader_file_span);
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = id == FILE_SYSTEM_NO_FILE ? 0 : sector_span(reg(R_A0), id);
  KIT_RETURN();
}

// 0x0884f86c loader_data_file_path: v0 the address of the data file's path.
KIT_BODY(loader_data_file_path) {
  KIT_ENTER(loader_data_file_path);
  reg(R_V0) = LOADER_TABLES_DATA_FILE_PATH;
  KIT_RETURN();
}

// 0x0884e998 loader_descramble_chunk: a0 FileSystem, a1 slot; seeds the key stream with the
// chunk's sector on a member's first chunk, then de-scrambles the chunk in place. Frame of
// 0x20: s0 (object) +0, s1 (slot) +4, s2 (position) +8, s3 +12, ra +16.
constexpr kit::frame_layout LOADER_DESCRAMBLE_CHUNK_FRAME{
    0x20, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_BODY(loader_descramble_chunk) {
  KIT_BEGIN(loader_descramble_chunk);
  KIT_FRAME_OPEN(LOADER_DESCRAMBLE_CHUNK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 id = psp_load_u16(reg(R_S1) + LOADER_REQUEST_FILE_ID);
    reg(R_S2) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * id) * FILE_SYSTEM_SECTOR_SIZE +
                psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_OFFSET);
  }
  if (psp_load_u8(reg(R_S1) + LOADER_REQUEST_FIRST_CHUNK) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2) >> 11;
    KIT_CALL_NOADDR(1, loader_key_seed);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_BUFFER) + psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_OFFSET);
  reg(R_A2) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, disc_data_descramble);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884ea1c disc_data_descramble: a0 FileSystem, a1 data (word aligned), a2 length (signed);
// whole words, substitution first and key second, one key step per word. Frame of 0x20: s0-s6
// at +0 to +24, ra at +28. At the loop entry s0 is the object, s1 the current word, s5 the
// offset and s6 the length.
constexpr kit::frame_layout DISC_DATA_DESCRAMBLE_FRAME{
    0x20, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(disc_data_descramble, inner(0x0884ea60));
KIT_BODY(disc_data_descramble) {
  KIT_BEGIN(disc_data_descramble);
  if (static_cast<s32>(reg(R_A2)) <= 0) KIT_RETURN();
  KIT_FRAME_OPEN(DISC_DATA_DESCRAMBLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S5) = 0;
  reg(R_S6) = reg(R_A2);
  KIT_LABEL(0x0884ea60);  // one word
  while (static_cast<s32>(reg(R_S5)) < static_cast<s32>(reg(R_S6))) {
    for (u32 b = 0; b < 4; ++b) {
      psp_store_u8(reg(R_S1) + b, psp_load_u8(SUBSTITUTION_TABLE + psp_load_u8(reg(R_S1) + b)));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, loader_key_next);
    psp_store_u32(reg(R_S1), psp_load_u32(reg(R_S1)) ^ reg(R_V0));
    reg(R_S1) += 4;
    reg(R_S5) += 4;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
