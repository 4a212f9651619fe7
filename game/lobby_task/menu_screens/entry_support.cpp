// Small routines of the entry list screen and its neighbours: the category file kept loaded, a
// text and the slot of the entry in hand, the pending amount committed with its sound, and the
// shared returns of the entry tests' small predicates. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/quest_state.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/current_entry_block.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 ONE_ROW_SET = 5, NINE_ROW_SETS = 1;  // list sets 0 and 1 have nine category rows
constexpr u32 NINE_ROWS = 9, ELEVEN_ROWS = 11;
constexpr u32 COMMIT_SOUND = 8;

// The file of the category index in hand, or 0xFFFFFFFF past the list set's rows: the row after
// the categories has the table's first file.
u32 category_file(u32 menu) {
  const u32 set = kit::sext8(psp_load_u8(menu + ENTRY_LIST_MENU_LIST_SET));
  const u32 limit = set == ONE_ROW_SET ? 0 : set <= NINE_ROW_SETS ? NINE_ROWS : ELEVEN_ROWS;
  const u32 i = psp_load_u8(menu + ENTRY_LIST_MENU_CATEGORY);
  if (i < limit) return psp_load_u16(ENTRY_CATEGORY_FILES + 2 + 2 * i);
  if (i == limit) return psp_load_u16(ENTRY_CATEGORY_FILES);
  return 0xFFFFFFFF;
}

}  // namespace

// 0x09a8a384 tail_return_zero: v0 = 0, then 0x09a8a388 tail_return: back to ra with v0 as set.
KIT_ENTRIES(tail_return_zero, inner(0x09a8a388));
KIT_BODY(tail_return_zero) {
  KIT_BEGIN(tail_return_zero);
  reg(R_V0) = 0;
  KIT_LABEL(0x09a8a388);  // tail_return
  KIT_RETURN();
  KIT_END();
}

// 0x09a8a390 entry_category_resource_load: a0 = EntryListMenu. When the category in hand has a
// file other than the one last requested, its read into the menu's buffer starts. 16-byte frame:
// s0 +4 the menu, s1 +8 the file id, ra +12.
constexpr kit::frame_layout ENTRY_CATEGORY_RESOURCE_LOAD_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_category_resource_load);
KIT_BODY(entry_category_resource_load) {
  KIT_BEGIN(entry_category_resource_load);
  KIT_FRAME_OPEN(ENTRY_CATEGORY_RESOURCE_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = category_file(reg(R_S0));
  if (reg(R_S1) != 0xFFFFFFFF && reg(R_S1) != psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_REQUESTED_FILE)) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_CATEGORY_BUFFER);
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0) + FILE_SYSTEM_VTABLE) + FILE_SYSTEM_VT_READ_REQUEST));
    psp_store_u16(reg(R_S0) + ENTRY_LIST_MENU_REQUESTED_FILE, reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8a480 pending_counter_commit_with_sound: a0 ignored. Menu sound 8, then GameState's pending
// amount moved into its capped counter. 16-byte frame: ra +12.
constexpr kit::frame_layout PENDING_COUNTER_COMMIT_WITH_SOUND_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(pending_counter_commit_with_sound);
KIT_BODY(pending_counter_commit_with_sound) {
  KIT_BEGIN(pending_counter_commit_with_sound);
  KIT_FRAME_OPEN(PENDING_COUNTER_COMMIT_WITH_SOUND_FRAME);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = COMMIT_SOUND;
  KIT_CALL_NOADDR(1, lobby_menu_sound);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::object_word1148_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8a4b0 entry_text_ptr_get: a0 = EntryListMenu, a1 = text index (not bounded). v0 = that
// text of the entry in hand. 16-byte frame: s0 +8 the index, ra +12.
constexpr kit::frame_layout ENTRY_TEXT_PTR_GET_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_text_ptr_get);
KIT_BODY(entry_text_ptr_get) {
  KIT_BEGIN(entry_text_ptr_get);
  KIT_FRAME_OPEN(ENTRY_TEXT_PTR_GET_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = psp_load_u16(reg(R_A0) + ENTRY_LIST_MENU_ENTRY_ID);
  KIT_CALL_NOADDR(1, current_entry_block_get);
  reg(R_V0) = psp_load_u32(kit::add(psp_load_u32(reg(R_V0) + CURRENT_ENTRY_BLOCK_TEXTS), kit::mul(4, reg(R_S0))));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8bcc0 entry_slot_index: a0 = EntryListMenu. v0 = the slot 0..7 whose key the entry in hand
// has (the first of equal keys), 255 without a key or for one no slot has. The search loop's head
// 0x09a8bcf8 (v0 = v1 = the index, a0 = the key table, a1 = the key), the not-found end 0x09a8bd24
// (ra reloaded) and the common end 0x09a8bd28. 16-byte frame: ra +12.
constexpr kit::frame_layout ENTRY_SLOT_INDEX_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(entry_slot_index, inner(0x09a8bcf8), inner(0x09a8bd24), inner(0x09a8bd28));
KIT_BODY(entry_slot_index) {
  KIT_BEGIN(entry_slot_index);
  KIT_FRAME_OPEN(ENTRY_SLOT_INDEX_FRAME);
  reg(R_A1) = psp_load_u16(reg(R_A0) + ENTRY_LIST_MENU_ENTRY_ID);
  KIT_CALL_NOADDR(1, current_entry_block_get);
  if ((psp_load_u32(reg(R_V0) + CURRENT_ENTRY_BLOCK_FLAGS) & CURRENT_ENTRY_BLOCK_HAS_SLOT_KEY) == 0) goto not_found;
  reg(R_A1) = psp_load_u16(reg(R_V0) + CURRENT_ENTRY_BLOCK_SLOT_KEY);
  reg(R_A0) = CARRIED_KIND_TABLE;  // the slots' keys
  reg(R_V0) = 0;
  reg(R_V1) = 0;
  KIT_LABEL(0x09a8bcf8);  // the search's head
head:
  if (psp_load_u8(kit::add(reg(R_A0), reg(R_V1))) == reg(R_A1)) {
    KIT_FRAME_RELOAD_RA();
    goto done;
  }
  reg(R_V1) = kit::add(reg(R_V1), 1);
  reg(R_V0) = reg(R_V1);
  if (reg(R_V1) < CARRIED_KIND_COUNT) goto head;
not_found:
  reg(R_V0) = CARRIED_KIND_NONE;
  KIT_LABEL(0x09a8bd24);  // not found: ra reloaded
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8bd28);  // the common end
done:
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
