// Four menu pages' per-frame input: a three-choice page with a sub-page (d), a page that follows
// a lobby permission (c), a horizontal pager over the skill summary (b) and the equipment page
// (a); the lobby permission test, the pages' reset, and the equipment slot record of a
// character that the equipment page and the item panel describe.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MENU_UI_LOBBY_GRANTED = 0x40, MENU_UI_RECIPE_SUBPAGE = 0x800;
constexpr u32 MENU_FLAG_HELP = 0x4;

void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

}  // namespace

// 0x0881e8f8 menu_context_reset_a: a0 the MenuContext. The pages' cursors and selections to 0,
// the help line on with group 2's message 0; v0 = 0.
KIT_BODY(menu_context_reset_a) {
  KIT_ENTER(menu_context_reset_a);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PAGE_SUBSTATE, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PAGE_CURSOR, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_RECIPE_POSITION, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_SET_SELECTION, 0);
  psp_store_u32(reg(R_A0) + MENU_CONTEXT_PENDING_RECORD, 0);
  set_bits(reg(R_A0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_HELP);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_ENTRY_KIND, 2);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_ENTRY_CODE, 0);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_RA{32, {{R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};

// 0x0881e92c menu_page_update_d: a0 the MenuContext, a1 the buttons. Start returns 8; the choice
// list (sub-state 0) moves its cursor or opens the choice, the sub-page (1) runs the choice's
// update until circle. s0 the context, s1 the buttons; 32-byte frame, s0 +20, s1 +24, ra +28.
KIT_ENTRIES(menu_page_update_d);
KIT_BODY(menu_page_update_d) {
  KIT_BEGIN(menu_page_update_d);
  if ((reg(R_A1) & PAD_START) != 0) {
    reg(R_V0) = 8;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME32_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_SUBSTATE) == 1) goto sub_page;
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_SUBSTATE) != 0) goto out;
  set_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_HELP);
  if ((reg(R_S1) & PAD_CIRCLE) != 0) goto out;
  if ((reg(R_S1) & PAD_CROSS) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 3;
    KIT_CALL_NOADDR(1, menu_cursor_input);
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR));
    goto out;
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR) == 0) {
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX, 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_LIST_PER_PAGE, 8);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, storage_list_rebuild);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, flag62_step);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION, reg(R_V0));
  }
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_PAGE_TURN_BUTTONS, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_SUBSTATE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_SUBSTATE) + 1);
  KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_S1) = 0;
sub_page:
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_HELP);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_KIND, 2);
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR));
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_SUBSTATE, 0);
    KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_RECIPE_SUBPAGE);
    reg(R_S1) = 0;
    goto out;
  }
  clear_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_HELP);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR) == 0) {
    KIT_CALL_NOADDR(6, storage_list_update);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR) == 1) {
    KIT_CALL_NOADDR(7, bitset62_select_update);
  }
out:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881eaf8 menu_page_update_c: a0 the MenuContext, a1 the buttons (returned). The help line
// off; left and right move the cursor over the page's positions while the lobby allows it. s0
// the context, s1 the buttons; 16-byte frame, s0 +4, s1 +8, ra +12.
constexpr kit::frame_layout MENU_PAGE_UPDATE_C_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_page_update_c);
KIT_BODY(menu_page_update_c) {
  KIT_BEGIN(menu_page_update_c);
  KIT_FRAME_OPEN(MENU_PAGE_UPDATE_C_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  clear_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_HELP);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, menu_lobby_gate);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_POSITIONS);
    KIT_CALL_NOADDR(2, menu_context_input_b);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881eb60 menu_page_update_b: a0 the MenuContext, a1 the buttons. Right and left turn the
// cursor over the skill summary's P pages and two more (0 to P + 1), wrapping, with the page
// sound; v0 = the buttons & 0x2008. s0 the context, s1 the buttons; 32-byte frame, s0 +20, s1
// +24, ra +28.
KIT_ENTRIES(menu_page_update_b);
KIT_BODY(menu_page_update_b) {
  KIT_BEGIN(menu_page_update_b);
  KIT_FRAME_OPEN(FRAME32_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A1) = 9;
  KIT_CALL_NOADDR(1, skill_totals_page_count);
  if ((reg(R_S1) & (PAD_RIGHT | PAD_LEFT)) != 0) {
    // the last position P + 1, in v0
    reg(R_V0) = (reg(R_V0) & 0xFF) + 1;
    reg(R_V1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR);
    if ((reg(R_S1) & PAD_RIGHT) != 0) {
      reg(R_V1) = reg(R_V1) + 1;
      if ((reg(R_V1) & 0xFF) > reg(R_V0)) reg(R_V1) = 0;
    } else {
      reg(R_V1) = reg(R_V1) == 0 ? reg(R_V0) : reg(R_V1) - 1;
    }
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR, reg(R_V1));
    KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_V0) = reg(R_S1) & 0x2008;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881ec2c menu_page_update_a: a0 the MenuContext, a1 the buttons (returned). Up and down
// choose one of the six equipment slots; a filled slot's detail rows bound the detail cursor,
// which left and right move. s0 the context, s1 the buttons; 32-byte frame, s0 +0, s1 +4, s2 +8,
// ra +12, the slot record +20.
constexpr kit::frame_layout MENU_PAGE_UPDATE_A_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_page_update_a);
KIT_BODY(menu_page_update_a) {
  KIT_BEGIN(menu_page_update_a);
  KIT_FRAME_OPEN(MENU_PAGE_UPDATE_A_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 6;
  KIT_CALL_NOADDR(1, menu_cursor_input);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 20;
  reg(R_A2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_CURSOR);
  reg(R_A3) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR(2, equip_slot_entry_get);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 20;
    reg(R_A2) = 256;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, ui_equip_card_page_count);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_COUNT, reg(R_V0));
    if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_CURSOR) >= psp_load_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_COUNT))
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_CURSOR, psp_load_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_COUNT) - 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_DETAIL_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_COUNT);
    KIT_CALL_NOADDR(4, menu_context_input_b);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881ecdc menu_lobby_gate: a0 the MenuContext. v0 = 1 (and bit 0x40 of +1320 set) outside the
// lobby or when the lobby permits the action; else 0 with the bit cleared. s0 +8, ra +12 of a
// 16-byte frame.
constexpr kit::frame_layout MENU_LOBBY_GATE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_lobby_gate);
KIT_BODY(menu_lobby_gate) {
  KIT_BEGIN(menu_lobby_gate);
  KIT_FRAME_OPEN(MENU_LOBBY_GATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 1;
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    KIT_CALL_NOADDR(1, lobby_task::lobby_flag_or_mode_3to5);
    reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  }
  if (reg(R_V0) != 0) {
    set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_LOBBY_GRANTED);
  } else {
    clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_LOBBY_GRANTED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881ed64 equip_slot_entry_get: a1 the EquipSlot to fill, a2 a slot number, a3 a character
// record. v0 = a1 when the slot holds a piece, else 0. The slot number's case (0x0881ed98 the
// weapon, 0x0881ede0 .. 0x0881ee10 the armour kinds 1 to 4 and 0) comes from the table; the
// armour cases share the copy 0x0881ee20 (kind in a1 +1); 0x0881ee7c is the return. No frame.
KIT_ENTRIES(equip_slot_entry_get, inner(0x0881ed98), inner(0x0881ede0), inner(0x0881edec), inner(0x0881edf8),
            inner(0x0881ee04), inner(0x0881ee10), inner(0x0881ee20), inner(0x0881ee7c));
KIT_BODY(equip_slot_entry_get) {
  KIT_BEGIN(equip_slot_entry_get);
  psp_store_u16(reg(R_A1) + 4, 0);
  psp_store_u8(reg(R_A1), 0);
  reg(R_V0) = 0;
  if ((reg(R_A2) & 0xFF) >= 6) goto done;
  KIT_JUMP(psp_load_u32(MENU_PAGE_HANDLERS_SLOT_TABLE + 4 * (reg(R_A2) & 0xFF)));

  KIT_LABEL(0x0881ed98);  // the weapon: its own kind, always present
  psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A3) + PLAYER_CHARACTER_EQUIPMENT));
  psp_store_u8(reg(R_A1) + 1, psp_load_u8(reg(R_A3) + PLAYER_CHARACTER_EQUIP_KIND));
  for (u32 k = 2; k < 12; k += 2) psp_store_u16(reg(R_A1) + k, psp_load_u16(reg(R_A3) + PLAYER_CHARACTER_EQUIPMENT + k));
  psp_store_u8(reg(R_A1), 1);
  reg(R_V0) = reg(R_A1);
  goto done;

  KIT_LABEL(0x0881ede0);  // armour kind 1
  reg(R_V0) = 1;
  goto armour;
  KIT_LABEL(0x0881edec);
  reg(R_V0) = 2;
  goto armour;
  KIT_LABEL(0x0881edf8);
  reg(R_V0) = 3;
  goto armour;
  KIT_LABEL(0x0881ee04);
  reg(R_V0) = 4;
  goto armour;
  KIT_LABEL(0x0881ee10);
  reg(R_V0) = 0;
armour:
  psp_store_u8(reg(R_A1) + 1, reg(R_V0));
  KIT_LABEL(0x0881ee20);  // the copy of armour entry k = a1 +1
  reg(R_V1) = reg(R_A3) + PLAYER_CHARACTER_ARMOUR + 12 * psp_load_u8(reg(R_A1) + 1);
  reg(R_V0) = 0;
  if (psp_load_u16(reg(R_V1) + 2) == 0) goto done;
  psp_store_u8(reg(R_A1), 1);
  for (u32 k = 2; k < 12; k += 2) psp_store_u16(reg(R_A1) + k, psp_load_u16(reg(R_V1) + k));
  reg(R_V0) = reg(R_A1);
done:
  KIT_LABEL(0x0881ee7c);  // the return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
