// The arcade task's entries: the lookups of an entry id (built-in entries of registry block 16,
// content-slot entries from 60000 up) and the six entry-id lists of the task record.
// Game thread only (the holder of the CPU token).
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/arcade_task/arcade_content_slot.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/eboot/work_area.h"

namespace game::arcade_task {

using kit::reg;

// The default list is the main executable's QUEST_DATA_AREA: its first entry stands in for a
// slot id that the task's slot-entry list does not hold, with the list's start as its base.

// 0x09a6de38 arcade_entry_find: a0 the task, a1 the id (low 16 bits); v0 its ArcadeEntry, 0 for
// a built-in id block 16 does not list. 16-byte frame, ra +12, s0 +8 (the id). Its scans run in
// that frame: the block-16 scan (0x09a6de7c: v0 the current entry, a0 its offset word, a1 the
// block, s0 the id) and the slot-list scan (0x09a6deb0: a0 the task, a1 the task + 2 i, a2 i, v1
// the count; the default entry at 0x09a6ded8). All leave through 0x09a6def0, which reloads ra,
// and 0x09a6def4, which restores s0 and frees the frame.
constexpr kit::frame_layout ENTRY_FIND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_entry_find, inner(0x09a6de7c), inner(0x09a6deb0), inner(0x09a6ded8), inner(0x09a6def0),
            inner(0x09a6def4));
KIT_BODY(arcade_entry_find) {
  KIT_BEGIN(arcade_entry_find);
  KIT_FRAME_OPEN(ENTRY_FIND_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  if (reg(R_S0) >= ARCADE_ENTRY_FIRST_SLOT_ID) {
    reg(R_V1) = kit::sext16(psp_load_u16(kit::add(reg(R_A0), ARCADE_TASK_SLOT_ENTRY_COUNT)));
    reg(R_A1) = reg(R_A0);
    reg(R_A2) = 0;
    if (kit::slt(0, reg(R_V1)) == 0) goto default_entry;
    goto slot_scan;
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = ARCADE_ENTRY_LIST_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_A1) = reg(R_V0);  // the block
  reg(R_A0) = reg(R_V0);  // its first offset word
  reg(R_V1) = psp_load_u32(reg(R_A0));
  reg(R_V0) = 0;
  if (reg(R_V1) == 0) goto leave;
  reg(R_V0) = kit::add(reg(R_A1), reg(R_V1));
  KIT_LABEL(0x09a6de7c);  // the block-16 scan: the first entry of the id, or 0 at the closing word 0
  while (psp_load_u16(kit::add(reg(R_V0), ARCADE_ENTRY_ID)) != reg(R_S0)) {
    reg(R_A0) = kit::add(reg(R_A0), 4);
    reg(R_V1) = psp_load_u32(reg(R_A0));
    reg(R_V0) = 0;
    if (reg(R_V1) == 0) break;
    reg(R_V0) = kit::add(reg(R_A1), reg(R_V1));
  }
  goto leave;
  KIT_LABEL(0x09a6deb0);  // the slot-list scan: the element's entry, else the default entry
slot_scan:
  do {
    if (psp_load_u16(kit::add(reg(R_A1), ARCADE_TASK_SLOT_ENTRY_IDS)) == reg(R_S0)) {
      reg(R_V0) = psp_load_u32(kit::add(kit::add(reg(R_A0), ARCADE_TASK_SLOT_ENTRIES), kit::sll(reg(R_A2), 2)));
      goto leave;
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_A1) = kit::add(reg(R_A1), 2);
  } while (kit::slt(reg(R_A2), reg(R_V1)) != 0);
  KIT_LABEL(0x09a6ded8);  // the default entry
default_entry:
  reg(R_V0) = kit::add(QUEST_DATA_AREA, psp_load_u32(QUEST_DATA_AREA));
  KIT_LABEL(0x09a6def0);  // arcade_entry_find_zero
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6def4);  // arcade_entry_find_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a6df00 arcade_entry_base_find: a0 the task, a1 the id (low 16 bits); v0 the base the
// entry's offsets count from: block 16 for a built-in id (listed or not), the slot area for a
// slot id, else the default list. 16-byte frame, ra +12. Its slot-list scan runs in that frame
// (0x09a6df40: a0 the task, a1 the id, a2 the task + 2 i, a3 i, v1 the count; the default list at
// 0x09a6df68); all leave through 0x09a6df70, which reloads ra and frees the frame.
constexpr kit::frame_layout FRAME_OF_ARCADE_ENTRY_BASE_FIND{16, {{R_RA, 12}}};
KIT_ENTRIES(arcade_entry_base_find, inner(0x09a6df40), inner(0x09a6df68), inner(0x09a6df70));
KIT_BODY(arcade_entry_base_find) {
  KIT_BEGIN(arcade_entry_base_find);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_ENTRY_BASE_FIND);
  reg(R_A1) &= 0xFFFF;
  if (reg(R_A1) >= ARCADE_ENTRY_FIRST_SLOT_ID) {
    reg(R_V1) = kit::sext16(psp_load_u16(kit::add(reg(R_A0), ARCADE_TASK_SLOT_ENTRY_COUNT)));
    reg(R_A2) = reg(R_A0);
    reg(R_A3) = 0;
    if (kit::slt(0, reg(R_V1)) == 0) goto default_base;
    goto slot_scan;
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = ARCADE_ENTRY_LIST_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  goto leave;
  KIT_LABEL(0x09a6df40);  // arcade_entry_base_find_slots: the element's base, else the default list
slot_scan:
  do {
    if (psp_load_u16(kit::add(reg(R_A2), ARCADE_TASK_SLOT_ENTRY_IDS)) == reg(R_A1)) {
      reg(R_V0) = psp_load_u32(kit::add(kit::add(reg(R_A0), ARCADE_TASK_SLOT_ENTRY_BASES), kit::sll(reg(R_A3), 2)));
      goto leave;
    }
    reg(R_A3) = kit::add(reg(R_A3), 1);
    reg(R_A2) = kit::add(reg(R_A2), 2);
  } while (kit::slt(reg(R_A3), reg(R_V1)) != 0);
  KIT_LABEL(0x09a6df68);  // the default base
default_base:
  reg(R_V0) = QUEST_DATA_AREA;
  KIT_LABEL(0x09a6df70);  // arcade_entry_base_find_return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6df80 arcade_entry_data: a0 the task, a1 the id; v0 the entry's five loadouts. 16-byte
// frame, ra +12, s1 +8 (the id), s0 +4 (the task, then the base).
constexpr kit::frame_layout FRAME_OF_ARCADE_ENTRY_DATA{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_entry_data) {
  KIT_ENTER(arcade_entry_data);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_ENTRY_DATA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, arcade_entry_base_find);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR(2, arcade_entry_find);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_V0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(arcade_entry_data_at);
}

// 0x09a6dfd0 arcade_entry_data_at: a1 the base, a2 the entry. An entry of 0 (a built-in id that
// block 16 does not list) gives 0 rather than a read of guest address 48.
KIT_BODY(arcade_entry_data_at) {
  KIT_ENTER(arcade_entry_data_at);
  reg(R_V0) = 0;
  if (reg(R_A2) != 0) reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(kit::add(reg(R_A2), ARCADE_ENTRY_DATA)));
  KIT_RETURN();
}

// 0x09a6dfe0 arcade_entry_string: a0 the task, a1 the id, a2 the string number n; v0 string n in
// the system language. 16-byte frame, ra +12, s2 +8 (n), s1 +4 (the id), s0 +0 (the task, then
// the base).
constexpr kit::frame_layout FRAME_OF_ARCADE_ENTRY_STRING{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(arcade_entry_string) {
  KIT_ENTER(arcade_entry_string);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_ENTRY_STRING);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, arcade_entry_base_find);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR(2, arcade_entry_find);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(arcade_entry_string_at);
}

// 0x09a6e040 arcade_entry_string_at: a1 the base, a2 the entry, a3 the string number; neither
// the language nor the number is bounded. An entry of 0 gives 0, as for the data.
KIT_BODY(arcade_entry_string_at) {
  KIT_ENTER(arcade_entry_string_at);
  reg(R_V0) = 0;
  if (reg(R_A2) != 0) {
    reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(kit::add(reg(R_A2), ARCADE_ENTRY_LANGUAGES)));
    reg(R_V1) = psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE));
    reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(kit::add(reg(R_V0), kit::sll(reg(R_V1), 2))));
    reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(kit::add(reg(R_V0), kit::sll(reg(R_A3), 2))));
  }
  KIT_RETURN();
}

// 0x09a6e1b8 arcade_slot_entry_get: a1 the content slot (low 8 bits); v0 its ArcadeEntry, 0 for
// an empty slot or one whose entry is not marked valid.
KIT_BODY(arcade_slot_entry_get) {
  KIT_ENTER(arcade_slot_entry_get);
  reg(R_V1) = psp_load_u32(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_DATA_BUFFER));
  reg(R_V1) = kit::add(kit::add(reg(R_V1), ARCADE_CONTENT_SLOT_FIRST),
                       kit::mul(reg(R_A1) & 0xFF, ARCADE_CONTENT_SLOT_SIZE));
  reg(R_V0) = psp_load_u32(kit::add(reg(R_V1), ARCADE_CONTENT_SLOT_ENTRY));
  if (reg(R_V0) != 0) {
    reg(R_V0) = kit::add(reg(R_V1), reg(R_V0));
    if ((psp_load_u32(kit::add(reg(R_V0), ARCADE_ENTRY_FLAGS)) & ARCADE_ENTRY_VALID) == 0) reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// The entry-id lists: one routine, a loop per list. Its 32-byte frame holds ra +28, s3 +24,
// s2 +20, s1 +16, s0 +12; s0 is the task, s1 the loop counter, s2 the add flag of the last
// list's cases, s3 that list's counter.
namespace {

constexpr u32 LIST0_FIRST = 20001, LIST0_LENGTH = 7;
constexpr u32 LIST1_FIRST = 20008, LIST1_LENGTH = 11;
constexpr u32 LIST2_FIRST = 21001, LIST2_LENGTH = 10, LIST2_BIT = 0;
constexpr u32 LIST3_FIRST = 21011, LIST3_LENGTH = 5, LIST3_BIT = 10;
constexpr u32 LIST4_FIRST = 21016, LIST4_LENGTH = 8, LIST4_BIT = 19;
constexpr u32 LIST5_FIRST = 22001, LIST5_LENGTH = 6;

u32 count_at(u32 list) { return kit::add(kit::add(reg(R_S0), ARCADE_TASK_LIST_COUNTS), 2 * list); }

// Appends `id` to list `list`, whose ids start at `ids`: the count is read back each time.
void append(u32 list, u32 ids, u32 id) {
  const u32 count = psp_load_u16(count_at(list));
  psp_store_u16(kit::add(kit::add(reg(R_S0), ids), kit::sll(count, 1)), id);
  psp_store_u16(count_at(list), kit::add(count, 1));
}

}  // namespace

// 0x09a6c420 arcade_entry_lists_build: a0 the task; rebuilds all six lists, one loop each:
// 0x09a6c4d8 arcade_entry_lists_fixed (list 1, then the unlocked lists from n = 0), 0x09a6c59c
// arcade_entry_lists_flags_a (list 2, s1 = n a 16-bit counter), 0x09a6c5f4
// arcade_entry_lists_flags_b (list 3) and 0x09a6c64c arcade_entry_lists_flags_c (list 4, then
// list 5 through the overlay's six-word case table, whose cases join at 0x09a6c714). The last
// list's end frees the frame.
constexpr kit::frame_layout FRAME_OF_ARCADE_ENTRY_LISTS_BUILD{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(arcade_entry_lists_build, inner(0x09a6c4d8), inner(0x09a6c59c), inner(0x09a6c5f4), inner(0x09a6c64c),
            inner(0x09a6c6a8), inner(0x09a6c6d0), inner(0x09a6c6d8), inner(0x09a6c6f8), inner(0x09a6c714));
KIT_BODY(arcade_entry_lists_build) {
  KIT_BEGIN(arcade_entry_lists_build);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_ENTRY_LISTS_BUILD);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(count_at(0), 0);
  for (u32 n = 0; n < LIST0_LENGTH; ++n) append(0, ARCADE_TASK_LIST0_IDS, LIST0_FIRST + n);
  reg(R_A0) = 0;
  KIT_LABEL(0x09a6c4d8);  // arcade_entry_lists_fixed
  psp_store_u16(count_at(1), 0);
  for (u32 n = 0; n < LIST1_LENGTH; ++n) append(1, ARCADE_TASK_LIST1_IDS, LIST1_FIRST + n);
  psp_store_u16(count_at(2), 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a6c59c);  // arcade_entry_lists_flags_a
  do {
    KIT_CALL_NOADDR_WITH(21, eboot::grid_flag_word_test, psp_load_u32(GAME_STATE_PTR),
                         kit::add(reg(R_S1), LIST2_BIT));
    if (reg(R_V0) != 0) append(2, ARCADE_TASK_LIST2_IDS, kit::add(reg(R_S1), LIST2_FIRST));
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  } while (reg(R_S1) < LIST2_LENGTH);
  psp_store_u16(count_at(3), 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a6c5f4);  // arcade_entry_lists_flags_b
  do {
    KIT_CALL_NOADDR_WITH(31, eboot::grid_flag_word_test, psp_load_u32(GAME_STATE_PTR),
                         kit::add(reg(R_S1), LIST3_BIT));
    if (reg(R_V0) != 0) append(3, ARCADE_TASK_LIST3_IDS, kit::add(reg(R_S1), LIST3_FIRST));
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  } while (reg(R_S1) < LIST3_LENGTH);
  psp_store_u16(count_at(4), 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a6c64c);  // arcade_entry_lists_flags_c
  do {
    KIT_CALL_NOADDR_WITH(41, eboot::grid_flag_word_test, psp_load_u32(GAME_STATE_PTR),
                         kit::add(reg(R_S1), LIST4_BIT));
    if (reg(R_V0) != 0) append(4, ARCADE_TASK_LIST4_IDS, kit::add(reg(R_S1), LIST4_FIRST));
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  } while (reg(R_S1) < LIST4_LENGTH);
  psp_store_u16(count_at(5), 0);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a6c6a8);  // arcade_entry_lists_case: the switch head
head:
  reg(R_S1) = reg(R_S3);
  reg(R_S2) = 0;
  if (reg(R_S1) < LIST5_LENGTH) KIT_JUMP(psp_load_u32(kit::add(ARCADE_LIST5_CASES, kit::sll(reg(R_S1), 2))));
  goto next;
  KIT_LABEL(0x09a6c6d0);  // arcade_entry_lists_case_always
  reg(R_S2) = 1;
  goto next;
  KIT_LABEL(0x09a6c6d8);  // arcade_entry_lists_case_bit14
  KIT_CALL_NOADDR_WITH(42, eboot::grid_flag_word_test, psp_load_u32(GAME_STATE_PTR), kit::add(reg(R_S1), 14));
  if (reg(R_V0) != 0) reg(R_S2) = 1;
  goto next;
  KIT_LABEL(0x09a6c6f8);  // arcade_entry_lists_case_bit13
  KIT_CALL_NOADDR_WITH(43, eboot::grid_flag_word_test, psp_load_u32(GAME_STATE_PTR), kit::add(reg(R_S1), 13));
  if (reg(R_V0) != 0) reg(R_S2) = 1;
  KIT_LABEL(0x09a6c714);  // arcade_entry_lists_case_next
next:
  if (reg(R_S2) != 0) append(5, ARCADE_TASK_LIST5_IDS, kit::add(reg(R_S3), LIST5_FIRST));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < LIST5_LENGTH) goto head;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
