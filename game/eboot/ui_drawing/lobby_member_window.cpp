// The lobby's member window: picking the network member the own character is linked to, and the
// window's frame step, which finds the member again by address every frame and shows one of the
// two pages of its detail panel.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/award_table_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 MEMBER_WINDOW_PAGES = 2;
constexpr u32 MEMBER_WINDOW_LAYER = 10;
constexpr u32 MEMBER_STATE_OUT = 5;
constexpr u32 PAD_CIRCLE = 0x2000;

// 0x0883d40c lobby_member_pick_from_target: a0 MenuContext; returns 1 when the member behind the
// own character's linked object was picked (its index in +1407, its address block in +4466),
// else 0. The context lives in s0.
constexpr kit::frame_layout LOBBY_MEMBER_PICK_FROM_TARGET_FRAME{32, {{R_RA, 24}, {R_S0, 20}}};
KIT_BODY(lobby_member_pick_from_target) {
  KIT_ENTER(lobby_member_pick_from_target);
  KIT_FRAME_OPEN(LOBBY_MEMBER_PICK_FROM_TARGET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_PRESENCE_ACTOR);
  if (kit::reg(R_V1) == 0) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_V1) + PLAYER_CHARACTER_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, netlink_member_index_of_peer);
  if (kit::reg(R_V0) == 0xFFFFFFFF) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, kit::reg(R_V0) & 0xFF);
  kit::reg(R_A0) = kit::reg(R_S0) + MENU_CONTEXT_PICKED_MEMBER;
  kit::reg(R_A1) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
  kit::reg(R_A2) = 8;
  KIT_CALL_NOADDR(3, memcpy);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE, 0);
  KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_UNFOLD, 0, 0, 0, 0, 0, ::kit::stacked(0));
  kit::reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
}

// 0x0883d4f0 lobby_member_window_step: a0 MenuContext, a1 pad buttons; returns 1 to close the
// window (member gone or out, or circle), else draws the page and returns 0. The context lives in
// s0, the buttons in s1, the member being compared (then the one found) in s2, its index in s3
// and the byte being compared in s4.
constexpr kit::frame_layout LOBBY_MEMBER_WINDOW_STEP_FRAME{
    48, {{R_RA, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(lobby_member_window_step, inner(0x0883d528), inner(0x0883d534), inner(0x0883d5a8),
            inner(0x0883d5ac));
KIT_BODY(lobby_member_window_step) {
  KIT_BEGIN(lobby_member_window_step);
  KIT_FRAME_OPEN(LOBBY_MEMBER_WINDOW_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S3) = 0;
  if (kit::slt(0, kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))) == 0)
    goto no_member;

  KIT_LABEL(0x0883d528);  // the comparison with member s3
compare_member:
  kit::reg(R_S2) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S3));
  kit::reg(R_S4) = 0;

  KIT_LABEL(0x0883d534);  // the 6-byte comparison's head
compare_byte:
  if (psp_load_u8(kit::reg(R_S2) + kit::reg(R_S4)) == psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PICKED_MEMBER + kit::reg(R_S4))) {
    kit::reg(R_S4) += 1;
    if (kit::reg(R_S4) < SESSION_MEMBER_ADDRESS_SIZE) goto compare_byte;
    goto found;
  }
  kit::reg(R_S3) += 1;
  if (kit::slt(kit::reg(R_S3), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))))
    goto compare_member;

  KIT_LABEL(0x0883d5a8);  // no member carries the address
no_member:
  kit::reg(R_V0) = 1;
  goto done;

  KIT_LABEL(0x0883d5ac);  // the member in s2 was found
found:
  if (psp_load_u8(kit::reg(R_S2) + SESSION_MEMBER_STATE) == MEMBER_STATE_OUT) {
    kit::reg(R_V0) = 1;
    goto done;
  }
  if ((kit::reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    kit::reg(R_V0) = 1;
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE;
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = MEMBER_WINDOW_PAGES;
  KIT_CALL_NOADDR(2, menu_context_input_b);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, MEMBER_WINDOW_LAYER);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, text_set_layer);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, ui_emit_2d_state);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(5, member_detail_panel_draw);
  kit::reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}


// 0x0883d66c id_table_bits_set: a1 key (low 16 bits); sets the GameState mark bit of every entry
// of the key table that carries the key. The key lives in s0 and the entry index in s1.
constexpr kit::frame_layout ID_TABLE_BITS_SET_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(id_table_bits_set, inner(0x0883d690));
KIT_BODY(id_table_bits_set) {
  KIT_BEGIN(id_table_bits_set);
  KIT_FRAME_OPEN(ID_TABLE_BITS_SET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1) & 0xFFFF;
  kit::reg(R_S1) = 0;

  KIT_LABEL(0x0883d690);  // the loop over the table
entries:
  if (psp_load_u16(UI_ICON_CELL_ROWS + AWARD_TABLE_ENTRY_SIZE * kit::reg(R_S1) + AWARD_TABLE_ENTRY_ITEM_ID) == kit::reg(R_S0)) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u8(UI_ICON_CELL_ROWS + AWARD_TABLE_ENTRY_SIZE * kit::reg(R_S1) + AWARD_TABLE_ENTRY_MARK_BIT);
    KIT_CALL_NOADDR(1, gamestate_bits_44ac_set);
  }
  kit::reg(R_S1) += 1;
  if (kit::reg(R_S1) < AWARD_TABLE_ENTRY_COUNT) goto entries;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
