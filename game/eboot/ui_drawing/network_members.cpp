// The lobby's network members: finding the n-th member other than the own player and the member
// behind a peer slot, and one row of a member list (the member's mark and name).
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_slot_entry.h"
#include "game_records/eboot/work_area.h"

namespace game::eboot {

constexpr u32 SPRITE_ITEM_OFFER = 27;
constexpr u32 SPRITE_RECORD_OFFER = 494;
constexpr u32 MEMBER_STATE_OUT = 5;
constexpr u32 MEMBER_STATE_MARKED = 3;
constexpr u32 MEMBER_STATE_BLINKING = 4;
constexpr u32 TEXT_ATTR_SAME_TARGET = 6;

// 0x0883b3d4 netlink_member_other_at: a1 row n among the members other than the own player;
// returns that member's record or 0. The row lives in s0, the member index in s1 and the number
// of other members passed in s2.
constexpr kit::frame_layout NETLINK_MEMBER_OTHER_AT_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(netlink_member_other_at, inner(0x0883b408), inner(0x0883b47c));
KIT_BODY(netlink_member_other_at) {
  KIT_BEGIN(netlink_member_other_at);
  KIT_FRAME_OPEN(NETLINK_MEMBER_OTHER_AT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V0) = 0;
  if (kit::slt(0, kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))) == 0)
    goto done;
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = 0;

  KIT_LABEL(0x0883b408);  // the search loop's head
search:
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  kit::reg(R_A0) = kit::reg(R_V0);
  kit::reg(R_A1) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S1));
  kit::reg(R_A2) = SESSION_MEMBER_ADDRESS_SIZE;
  KIT_CALL_NOADDR(2, memcmp);
  if (kit::reg(R_V0) != 0) {
    if (kit::reg(R_S2) == kit::reg(R_S0)) {
      kit::reg(R_V0) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S1));
      goto done;
    }
    kit::reg(R_S2) += 1;
  }
  kit::reg(R_S1) += 1;
  kit::reg(R_V0) = 0;
  if (kit::slt(kit::reg(R_S1), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))))
    goto search;

done:
  KIT_LABEL(0x0883b47c);  // the return tail: v0 is the result
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883b498 netlink_member_index_of_peer: a1 peer slot k; returns the index of the first member
// whose address is the peer's, or -1. The peer entry lives in s0 and the member index in s1.
constexpr kit::frame_layout NETLINK_MEMBER_INDEX_OF_PEER_FRAME{32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(netlink_member_index_of_peer, inner(0x0883b4d4), inner(0x0883b528));
KIT_BODY(netlink_member_index_of_peer) {
  KIT_BEGIN(netlink_member_index_of_peer);
  KIT_FRAME_OPEN(NETLINK_MEMBER_INDEX_OF_PEER_FRAME);
  kit::reg(R_S0) = psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES +
                   PEER_SLOT_ENTRY_SIZE * kit::reg(R_A1);
  kit::reg(R_V0) = 0xFFFFFFFF;
  if (kit::slt(0, kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))) == 0)
    goto done;
  kit::reg(R_S1) = 0;

  KIT_LABEL(0x0883b4d4);  // the search loop's head
search:
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S1));
  kit::reg(R_A2) = SESSION_MEMBER_ADDRESS_SIZE;
  KIT_CALL_NOADDR(1, memcmp);
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_V0) = kit::reg(R_S1);
    goto done;
  }
  kit::reg(R_S1) += 1;
  kit::reg(R_V0) = 0xFFFFFFFF;
  if (kit::slt(kit::reg(R_S1), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT))))
    goto search;

done:
  KIT_LABEL(0x0883b528);  // the return tail: v0 is the result
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883b53c netlink_member_line_draw: a0 draw context, a1 x, a2 y (signed halfwords), a3 member
// index (low byte), t0 mode (0: progress mark, else offer mark). The context lives in s0, x in s1,
// y in s2, the member index in s3, the member record in s4, the mode in s5 and the text colour
// code in s6.
constexpr kit::frame_layout NETLINK_MEMBER_LINE_DRAW_FRAME{
    48, {{R_RA, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(netlink_member_line_draw) {
  KIT_ENTER(netlink_member_line_draw);
  KIT_FRAME_OPEN(NETLINK_MEMBER_LINE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1) & 0xFFFF);
  kit::reg(R_S2) = kit::sext16(kit::reg(R_A2) & 0xFFFF);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_A3));
  kit::reg(R_S5) = kit::reg(R_T0);
  kit::reg(R_S6) = 0;
  if (kit::reg(R_S5) == 0) {
    if (psp_load_u8(kit::reg(R_S4) + SESSION_MEMBER_STATE) == MEMBER_STATE_OUT) {
      kit::reg(R_S6) = TEXT_ATTR_UNAVAILABLE;
      goto text;
    }
    kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(1, netlink_member_same_target);
    if (kit::reg(R_V0) == 1) kit::reg(R_S6) = TEXT_ATTR_SAME_TARGET;
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S4) + SESSION_MEMBER_STATE);
    if (kit::reg(R_V1) != MEMBER_STATE_MARKED && kit::reg(R_V1) != MEMBER_STATE_BLINKING) goto text;
    kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(2, netlink_member_colour_get);
    kit::reg(R_V0) = MEMBER_MARK_COLOURS + 4 * (kit::reg(R_V0) & 0xFF);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A2) = (kit::reg(R_S2) - 1) & 0xFFFF;
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_V0) + 0);
    kit::reg(R_T0) = psp_load_u8(kit::reg(R_V0) + 1);
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_V0) + 2);
    kit::reg(R_T3) = 0;
    if (psp_load_u8(kit::reg(R_S4) + SESSION_MEMBER_HOST_FLAG) != 0) {
      kit::reg(R_A1) = (kit::reg(R_S1) + 72) & 0xFFFF;
      kit::reg(R_T2) = SPRITE_MEMBER_MARK_WIDE;
    } else {
      if (psp_load_u8(kit::reg(R_S4) + SESSION_MEMBER_STATE) == MEMBER_STATE_BLINKING &&
          (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & MEMBER_MARK_BLINK) == 0)
        goto text;
      kit::reg(R_A1) = (kit::reg(R_S1) + 79) & 0xFFFF;
      kit::reg(R_T2) = SPRITE_MEMBER_MARK;
    }
    KIT_CALL_NOADDR(3, ui_sprite_draw_scaled);
  } else {
    kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    kit::reg(R_A1) = kit::reg(R_S4);
    KIT_CALL_NOADDR(4, net_lobby_member_get);
    kit::reg(R_A3) = SPRITE_ITEM_OFFER;
    if (kit::reg(R_V0) == 0) {
      kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      kit::reg(R_A1) = kit::reg(R_S4);
      KIT_CALL_NOADDR(5, net_lobby_member_get_156);
      kit::reg(R_A3) = SPRITE_RECORD_OFFER;
      if (kit::reg(R_V0) == 0) {
        kit::reg(R_S6) = TEXT_ATTR_UNAVAILABLE;
        goto text;
      }
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = (kit::reg(R_S1) + 72) & 0xFFFF;
    kit::reg(R_A2) = (kit::reg(R_S2) - 1) & 0xFFFF;
    KIT_CALL_NOADDR(6, ui_sprite_draw);
  }

text:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(7, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext8(kit::reg(R_S6) & 0xFF);
  KIT_CALL_NOADDR(8, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S2);
  kit::reg(R_A3) = kit::reg(R_S4) + SESSION_MEMBER_NAME;
  KIT_CALL_NOADDR(9, text_put_wide_at);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(10, text_set_attr_pair);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
