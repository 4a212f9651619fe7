// The music slots: their buffers laid end to end in the manager's music area by a row of the
// music size table, the load-state handlers that fill them (one file, or the group of slots 18
// to 20), and the look-ups by slot and by file id.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_fetch.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 NO_ROW = 0xFFFFFFFF;
constexpr u32 NO_FILE = 0xFFFF;
constexpr u32 ALL_TO_THE_END = 3;  // a group count of 3 places every slot to the end of the row
// The first slot that each layout kind places again.
constexpr u32 FIRST_SLOT_OF_KIND[] = {0, 6, 18, 19, 20};
constexpr u32 LAYOUT_KINDS = 5;

u32& reg(u32 r) { return kit::reg(r); }
u32 table() { return psp_load_u32(MUSIC_TABLE_PTR); }
u32 step_of(u32 manager) { return psp_load_u32(manager + SOUND_MANAGER_LOAD_REQ_STEP); }
void step_next(u32 manager) { psp_store_u32(manager + SOUND_MANAGER_LOAD_REQ_STEP, step_of(manager) + 1); }

}  // namespace

// 0x0888291c music_slots_layout: a0 = manager, a1 = layout kind 0..4. Places the slots from the
// kind's first slot with the sizes of the current row, end to end from the music area's start
// (the slots before the first take their room but keep their records); a zero size ends the
// row, and a group count of 1 or 2 places only that many. A kind outside 0..4 places nothing.
// The loop (0x088829b4) runs with s0 = manager, s1 = slot, s2 = cursor, s3 = first slot, s4 =
// the row's address. 32-byte frame, ra at +20, s4 at +16, s3 at +12, s2 at +8, s1 at +4, s0 at
// +0.
constexpr kit::frame_layout MUSIC_SLOTS_LAYOUT_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(music_slots_layout, inner(0x088829b4));
KIT_BODY(music_slots_layout) {
  KIT_BEGIN(music_slots_layout);
  if (reg(R_A1) >= LAYOUT_KINDS || psp_load_u32(reg(R_A0) + SOUND_MANAGER_BANK_TABLE_ID) == NO_ROW) KIT_RETURN();
  KIT_FRAME_OPEN(MUSIC_SLOTS_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = FIRST_SLOT_OF_KIND[reg(R_A1)];
  reg(R_S4) = MUSIC_SIZE_TABLE + kit::mul(MUSIC_SIZE_ROW_SIZE, psp_load_u32(reg(R_S0) + SOUND_MANAGER_BANK_TABLE_ID));
  reg(R_S2) = reg(R_S0) + SOUND_MANAGER_MUSIC_SLOT_AREA;
  reg(R_S1) = 0;
  KIT_LABEL(0x088829b4);
  for (; kit::slt(reg(R_S1), MUSIC_SLOT_COUNT); reg(R_S1) = reg(R_S1) + 1) {
    if (psp_load_u32(reg(R_S4) + 4 * reg(R_S1)) == 0) break;
    if (!kit::slt(reg(R_S1), reg(R_S3))) {
      reg(R_A0) = table();
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = psp_load_u32(reg(R_S4) + 4 * reg(R_S1));
      KIT_CALL_NOADDR(1, music_slot_buffer_set);
      const u32 n = psp_load_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT);
      if (n != ALL_TO_THE_END && n == reg(R_S1) - reg(R_S3) + 1) break;
    }
    reg(R_S2) = kit::add(reg(R_S2), psp_load_u32(reg(R_S4) + 4 * reg(R_S1)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882a74 music_layout_set: a0 = manager, a1 = row of the music size table, a2 = layout kind.
// Clears the group count and copies the area table's first sizes into the game task's row on
// every call; lays the slots out only when the row changes.
KIT_BODY(music_layout_set) {
  KIT_ENTER(music_layout_set);
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_RECORD_GROUP_COUNT, 0);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * (MUSIC_TABLE_GROUP_FIRST_SLOT + i), psp_load_u32(AREA_SIZE_TABLE + AREA_SIZE_ROW_GROUP_SIZES + 4 * i));
  }
  if (reg(R_A1) == psp_load_u32(reg(R_A0) + SOUND_MANAGER_BANK_TABLE_ID)) KIT_RETURN();
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_BANK_TABLE_ID, reg(R_A1));
  reg(R_A1) = reg(R_A2);
  KIT_TAIL(music_slots_layout);
}

// 0x088825fc sound_load_music_file: a0 = manager; one step of load state 1. Step 0 copies the
// file from the resident cache or starts its read into the slot's buffer (no file ends the
// request); step 1 records the file and its size. 32-byte frame, ra at +28, s1 (buffer) at +4,
// s0 (manager) at +0.
constexpr kit::frame_layout SOUND_LOAD_MUSIC_FILE_FRAME{32, {{R_RA, 28}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_load_music_file) {
  KIT_BEGIN(sound_load_music_file);
  KIT_FRAME_OPEN(SOUND_LOAD_MUSIC_FILE_FRAME);
  reg(R_S0) = reg(R_A0);
#define SLOT_FILE psp_load_u16(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_FILE)
#define SLOT_INDEX kit::sext16(psp_load_u16(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_INDEX))
  if (step_of(reg(R_S0)) == 0) {
    if (SLOT_FILE == NO_FILE) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, sound_load_reset);
    } else {
      reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
      reg(R_A1) = SLOT_FILE;
      KIT_CALL_NOADDR(2, file_cache_find);
      reg(R_S1) = reg(R_V0);  // the cache entry, until the buffer is known
      reg(R_A0) = table();
      reg(R_A1) = SLOT_INDEX;
      KIT_CALL_NOADDR(3, music_slot_buffer_get);
      if (reg(R_S1) == FILE_CACHE_NONE) {
        SOUND_READ(4, SLOT_FILE, reg(R_V0), WHOLE_FILE, psp_load_u8(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_MODE));
      } else {
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
        reg(R_A2) = reg(R_S1);
        reg(R_A3) = WHOLE_FILE;
        KIT_CALL_NOADDR(5, file_cache_copy);
      }
      step_next(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = SLOT_FILE;
    KIT_CALL_TO_NOADDR(6, file_system_operation(FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = table();
    reg(R_A1) = SLOT_INDEX;
    reg(R_A2) = SLOT_FILE;
    KIT_CALL_NOADDR(7, music_slot_file_set);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, sound_load_reset);
  }
#undef SLOT_INDEX
#undef SLOT_FILE
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882750 sound_load_music_group: a0 = manager; one step of load state 6 over the group's
// entries (the group count read again at each test). Step 0 brings each file into its slot as
// load state 1 does; step 1 records each file with the size sound_file_size gives for its slot.
// An entry without a file is passed over in both steps, so the machine is idle only once the
// request is done. The loops of steps 0 (0x088827b0) and 1 (0x088828a4) run with s0 = manager,
// s1 = entry, s2 = the request + 2 x entry; s3 holds the cache entry, then the size, across a
// call. 32-byte frame, ra at +28, s3 at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout SOUND_LOAD_MUSIC_GROUP_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(sound_load_music_group, inner(0x088827b0), inner(0x088828a4));
KIT_BODY(sound_load_music_group) {
  KIT_BEGIN(sound_load_music_group);
  KIT_FRAME_OPEN(SOUND_LOAD_MUSIC_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
#define GROUP_COUNT psp_load_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT)
#define ENTRY_FILE psp_load_u16(reg(R_S2) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES)
#define ENTRY_SLOT kit::sext16(psp_load_u16(reg(R_S2) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS))
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_S0);
  if (step_of(reg(R_S0)) == 0) {
    KIT_LABEL(0x088827b0);
    for (; kit::slt(reg(R_S1), GROUP_COUNT); reg(R_S1) = reg(R_S1) + 1, reg(R_S2) = reg(R_S2) + 2) {
      if (ENTRY_FILE == NO_FILE) continue;
      reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
      reg(R_A1) = ENTRY_FILE;
      KIT_CALL_NOADDR(1, file_cache_find);
      reg(R_S3) = reg(R_V0);
      reg(R_A0) = table();
      reg(R_A1) = ENTRY_SLOT;
      KIT_CALL_NOADDR(2, music_slot_buffer_get);
      if (reg(R_S3) == FILE_CACHE_NONE) {
        SOUND_READ(3, ENTRY_FILE, reg(R_V0), WHOLE_FILE, psp_load_u8(reg(R_S0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_MODE));
      } else {
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
        reg(R_A2) = reg(R_S3);
        reg(R_A3) = WHOLE_FILE;
        KIT_CALL_NOADDR(4, file_cache_copy);
      }
    }
    step_next(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_LABEL(0x088828a4);
    for (; kit::slt(reg(R_S1), GROUP_COUNT); reg(R_S1) = reg(R_S1) + 1, reg(R_S2) = reg(R_S2) + 2) {
      if (ENTRY_FILE == NO_FILE) continue;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = ENTRY_SLOT;
      reg(R_A2) = ENTRY_FILE;
      KIT_CALL_NOADDR(5, sound_file_size);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = table();
      reg(R_A1) = ENTRY_SLOT;
      reg(R_A2) = ENTRY_FILE;
      KIT_CALL_NOADDR(6, music_slot_file_set);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, sound_load_reset);
  }
#undef ENTRY_SLOT
#undef ENTRY_FILE
#undef GROUP_COUNT
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882c9c music_slot_find: a1 = file id (low 16 bits; a0 ignored); v0 = the first slot that
// holds it, or -1. The scan (0x08882cb4) runs with s0 = slot, s1 = the id. 16-byte frame, ra at
// +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout FRAME_OF_MUSIC_SLOT_FIND{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(music_slot_find, inner(0x08882cb4));
KIT_BODY(music_slot_find) {
  KIT_BEGIN(music_slot_find);
  KIT_FRAME_OPEN(FRAME_OF_MUSIC_SLOT_FIND);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = 0;
  KIT_LABEL(0x08882cb4);
  for (; kit::slt(reg(R_S0), MUSIC_SLOT_COUNT); reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = table();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, music_table_slot_file_get);
    if ((reg(R_V0) & 0xFFFF) == reg(R_S1)) break;
  }
  reg(R_V0) = kit::slt(reg(R_S0), MUSIC_SLOT_COUNT) ? reg(R_S0) : 0xFFFFFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882cfc music_slot_file_get: a1 = slot (a0 ignored); v0 = the file id it holds.
KIT_BODY(music_slot_file_get) {
  KIT_ENTER(music_slot_file_get);
  reg(R_A0) = table();
  KIT_TAIL(music_table_slot_file_get);
}

}  // namespace game::eboot
