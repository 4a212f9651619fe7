// The yes/no questions the menu screens ask before an action: the record of the current world,
// whether the item under the pouch cursor may be used in network play, whether a WorldState
// entry holds an item and its hand-over, whether the menu takes input, the gate that opens the
// menu, and the cell cursor's step.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 LOBBY_ITEM_AREA = 85;
constexpr u32 ITEM_TAKE_LIMITED = 928;

u32 world_state() { return psp_load_u32(PLAY_STATE_PTR); }
bool lobby_mode() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0; }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 menu_character_byte(u32 context) { return psp_load_u8(psp_load_u32(context + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_GROUND_LOCK); }
}  // namespace

// 0x088298e4 world_record_ptr_get: v0 = the lobby's fixed record in lobby mode, else the
// WorldState's current record.
KIT_BODY(world_record_ptr_get) {
  KIT_ENTER(world_record_ptr_get);
  reg(R_V0) = lobby_mode() ? CURRENT_ENTRY_INFO : psp_load_u32(world_state() + QUEST_CONTEXT_RECORD);
  KIT_RETURN();
}

// 0x08829928 pouch_item_net_check: a0 MenuContext; v0 = 1 when, in network play, the item under
// the pouch cursor has a class below 3 and a counted stack, and either the lobby is in area 85
// or, outside the lobby, the character's byte +480 is clear. Frame 16: s0 +0, ra +4.
constexpr kit::frame_layout POUCH_ITEM_NET_CHECK_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(pouch_item_net_check) {
  KIT_ENTER(pouch_item_net_check);
  if (!network_play()) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(POUCH_ITEM_NET_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  KIT_CALL_NOADDR(1, menu_pouch_slot_item);
  reg(R_V1) = ITEM_DATA_TABLE + kit::mul(ITEM_DATA_TABLE_SIZE, kit::sext16(reg(R_V0) & 0xFFFF));
  if (psp_load_u8(reg(R_V1) + 2) >= 3) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  KIT_CALL_NOADDR(2, menu_pouch_slot_item);
  if (psp_load_u8(ITEM_DATA_TABLE + kit::mul(ITEM_DATA_TABLE_SIZE, kit::sext16(reg(R_V0) & 0xFFFF)) + 3) == 255) {
    reg(R_V0) = 0;
  } else if (lobby_mode()) {
    reg(R_V0) = psp_load_u16(game_state() + GAME_STATE_AREA_ID) == LOBBY_ITEM_AREA ? 1 : 0;
  } else {
    reg(R_V0) = menu_character_byte(reg(R_S0)) != 0 ? 0 : 1;
  }
done:
  KIT_FRAME_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08829a48 world_entry_item_check: a1 item id; v0 = 1 when, outside the lobby, on the area's
// own stage and with no mode-46 block, one of the two WorldState entries holds the item and
// either the world's flag 0x10 is clear, the item is not 928, or the two counters reach 2000.
// Frame 16: s0 +0, s1 +4, ra +8; s0 = the item, s1 = the entry at the loop head 0x08829acc.
KIT_ENTRIES(world_entry_item_check, inner(0x08829acc), inner(0x08829b40));
KIT_BODY(world_entry_item_check) {
  KIT_BEGIN(world_entry_item_check);
  if (lobby_mode()) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, stage_param_by_area);
  reg(R_V1) = reg(R_V0);
  reg(R_V0) = 0;
  if ((reg(R_V1) & 0xFFFF) != psp_load_u16(game_state() + GAME_STATE_AREA_ID)) goto done;
  reg(R_A0) = world_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, record_mode46_check);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x08829acc);
    reg(R_A0) = world_state();
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(3, slot8_entry_value_if_id);
    if (kit::slt(reg(R_V0), 0) == 0) {
      if ((psp_load_u32(world_state() + QUEST_CONTEXT_FLAGS) & 0x10) == 0 || reg(R_S0) != ITEM_TAKE_LIMITED) {
        reg(R_V0) = 1;
        goto done;
      }
      reg(R_A0) = world_state();
      KIT_CALL_NOADDR(4, sum_words_1456_1460);
      if (kit::slt(reg(R_V0), 2000) == 0) {
        reg(R_V0) = 1;
        goto done;
      }
    }
    reg(R_S1) += 1;
  } while (reg(R_S1) < 2);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08829b40);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08829e6c world_entry_item_take: a0 MenuContext, a1 item, a2 requested count; hands the item
// from the WorldState entries to the menu's character, notifies and marks +4615; when the
// entries are exhausted, kind_table_select(context, 15). Frame 16: s0 +0, s1 +4, ra +8.
KIT_BODY(world_entry_item_take) {
  KIT_ENTER(world_entry_item_take);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR(1, player_item_op_forward);
  if ((reg(R_V0) & 0xFFFF) != 0) {
    reg(R_A0) = world_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, world_entry_take_notify);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_ITEM_TAKEN, 1);
    reg(R_A0) = world_state();
    KIT_CALL_NOADDR(3, world_entries_exhausted);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 15;
      KIT_CALL_NOADDR(4, kind_table_select);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x0882a864 menu_input_ready_check: a0 MenuContext, a1 a character or 0; v0 = 1 when the
// character (if given) is the local player's, no sub-window is open and the hold is over.
KIT_BODY(menu_input_ready_check) {
  KIT_ENTER(menu_input_ready_check);
  if (reg(R_A1) != 0 &&
      psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) != psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) {
    reg(R_V0) = 0;
  } else if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_KIND) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = kit::slt(0, kit::sext16(psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_HOLD))) != 0 ? 0 : 1;
  }
  KIT_RETURN();
}

// 0x0882a8fc menu_open_check_reset: a0 MenuContext; v0 = -1 when the menu may not open (outside
// the lobby: the character's byte +480 set; in the lobby: not in network play), else 0 with
// the three cursor bytes +1406..+1408 cleared and +1532 = 12.
KIT_BODY(menu_open_check_reset) {
  KIT_ENTER(menu_open_check_reset);
  if (lobby_mode() ? !network_play() : menu_character_byte(reg(R_A0)) != 0) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PAGE_STATE_A, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PAGE_STATE_C, 0);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_ENTRY_CODE, 12);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x0882a988 menu_cell_cursor_run: a0 MenuContext, a1 buttons; resets the menu first when the
// character's byte +480 is set, then v0 = menu_cell_cursor_update's result. Frame 16: s0 +0,
// s1 +4, ra +8.
KIT_BODY(menu_cell_cursor_run) {
  KIT_ENTER(menu_cell_cursor_run);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (menu_character_byte(reg(R_S0)) != 0) KIT_CALL_NOADDR(1, menu_context_close_reset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, menu_cell_cursor_update);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
