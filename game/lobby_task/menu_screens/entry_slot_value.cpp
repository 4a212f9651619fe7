// The entry in hand's slot value: GameState's table of carried values (five classes of eight
// slots) read for the entry's class and slot into the single record the host-open step reads.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/eboot/vitals_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 FIRST_SPECIAL_ID = 10000, LAST_SPECIAL_ID = 19999;

// The class of an entry: ids 10000 to 19999 by level 7, the others by levels 6 and 9.
u32 value_class(u32 id, u32 level) {
  const s32 b = kit::as_signed(kit::sext8(level));
  if (id >= FIRST_SPECIAL_ID && id <= LAST_SPECIAL_ID) return b < 7 ? 0 : 1;
  return b < 6 ? 2 : b < 9 ? 3 : 4;
}

}  // namespace

// 0x09a8bd30 entry_slot_value_load: a0 = EntryListMenu. The entry in hand's slot value (class by
// its id and level, slot by its key) into GameState +904..+907, or those four bytes cleared when it
// has no slot. 16-byte frame: s0 +4 the menu, s1 +8 the entry block, ra +12.
constexpr kit::frame_layout ENTRY_SLOT_VALUE_LOAD_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_slot_value_load);
KIT_BODY(entry_slot_value_load) {
  KIT_BEGIN(entry_slot_value_load);
  KIT_FRAME_OPEN(ENTRY_SLOT_VALUE_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID);
  KIT_CALL_NOADDR(1, current_entry_block_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, entry_slot_index);
  if ((reg(R_V0) & 0xFF) == CARRIED_KIND_NONE) {
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_HOST_VITALS);
    reg(R_A1) = 0;
    reg(R_A2) = VITALS_RECORD_SIZE;
    KIT_CALL_NOADDR(3, eboot::memset);
  } else {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    const u32 k = value_class(psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID),
                              psp_load_u8(reg(R_S1) + QUEST_DEFINITION_LEVEL));
    const u32 src = state + GAME_STATE_SLOT_VALUES + GAME_STATE_SLOT_VALUE_CLASS_STRIDE * k + VITALS_RECORD_SIZE * (reg(R_V0) & 0xFF);
    psp_store_u16(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE, psp_load_u16(src + VITALS_RECORD_VALUE));
    psp_store_u8(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_A, psp_load_u8(src + VITALS_RECORD_BYTE_A));
    psp_store_u8(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_B, psp_load_u8(src + VITALS_RECORD_BYTE_B));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
