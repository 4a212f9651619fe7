// The network room's member panel: one row per room entry that has a peer entry of the same
// network address, with the equipment icon of a ready member, its name and its status line;
// before the list, the sync request toward the task's own member when the counts differ.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }

constexpr u32 SESSION_MODE_BUSY = 5;
constexpr u32 STATUS_READY = 4, STATUS_PLAYING = 5;
constexpr u32 ADDRESS_BYTES = 6;
constexpr u32 COPY = 36, COLOURS = 44;   // frame places of the copied address and the colours
constexpr u32 PANEL_LAYER = 11, PANEL_TEXT_LAYER = 2, TEXT_SIZE = 14;
constexpr u32 BOX_X = 264, BOX_Y = 8, BOX_W = 208, BOX_H = 192, OPAQUE = 255;
constexpr u32 TITLE_X = 280, TITLE_Y = 16, FIRST_ROW_Y = 40, ROW_STEP = 40;
constexpr u32 ICON_X = 292, ICON_DY = 2, NAME_X = 308, STATUS_X = 350, STATUS_DY = 16;

bool ready_status(u32 s) { return s == STATUS_READY || s == STATUS_PLAYING; }

}  // namespace

// One search of the peer entries for the copied address: v1 the entry (0 for none), t0 k, t1
// the byte; the compare stops an entry at its first differing byte. NEXT, CMP and NONE are the
// search's registered entries; it goes on at FOUND with the answer in v1.
#define PEER_SEARCH(N, NEXT, CMP, NONE)                                                         \
  reg(R_T0) = 0;                                                                                \
  reg(R_V1) = kit::add(session(), NET_SESSION_MEMBERS);                                                 \
  if (kit::slt(0, kit::sext8(psp_load_u8(kit::add(session(), NET_SESSION_MEMBER_COUNT)))) == 0)         \
    goto none##N;                                                                               \
  goto cmp##N;                                                                                  \
  KIT_LABEL(NEXT);                                                                              \
  next##N : reg(R_T0) = kit::add(reg(R_T0), 1);                                                 \
  reg(R_V1) = kit::add(reg(R_V1), SESSION_MEMBER_SIZE);                                         \
  if (kit::slt(reg(R_T0), kit::sext8(psp_load_u8(kit::add(session(), NET_SESSION_MEMBER_COUNT)))) == 0) \
    goto none##N;                                                                               \
  KIT_LABEL(CMP);                                                                               \
  cmp##N : for (reg(R_T1) = 0; reg(R_T1) < ADDRESS_BYTES; reg(R_T1) = kit::add(reg(R_T1), 1)) { \
    if (psp_load_u8(kit::add(reg(R_V1), reg(R_T1))) != psp_load_u8(stack(COPY + reg(R_T1))))    \
      goto next##N;                                                                             \
  }                                                                                             \
  goto found##N;                                                                                \
  KIT_LABEL(NONE);                                                                              \
  none##N : reg(R_V1) = 0;                                                                      \
  found##N:

// 0x09a6a880 arcade_member_panel_draw: a0 the task, a1 0 for the box alone. 48-byte frame: ra
// +28, s4..s0 +24..+8; the row's copied address +36, the icon's colours +44. The member loop's
// labels share it: s0 the member i, s1 the row's y, s2 the task, s3 the row's status, s4 200 i.
constexpr kit::frame_layout ARCADE_MEMBER_PANEL_DRAW_FRAME{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_member_panel_draw, inner(0x09a6aa08), inner(0x09a6aa34), inner(0x09a6aa70),
            inner(0x09a6aa7c), inner(0x09a6aaf0), inner(0x09a6aaf4), inner(0x09a6ab18), inner(0x09a6ab24),
            inner(0x09a6ab98), inner(0x09a6ab9c), inner(0x09a6abc8), inner(0x09a6abd4), inner(0x09a6ac48),
            inner(0x09a6ac4c), inner(0x09a6ac7c), inner(0x09a6ad04), inner(0x09a6ad20), inner(0x09a6ad24));
KIT_BODY(arcade_member_panel_draw) {
  KIT_BEGIN(arcade_member_panel_draw);
  KIT_FRAME_OPEN(ARCADE_MEMBER_PANEL_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);  // the contents' switch until the loop
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), PANEL_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = PANEL_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = BOX_X;
  reg(R_A2) = BOX_Y;
  reg(R_A3) = BOX_W;
  reg(R_T0) = BOX_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set64);
  if (reg(R_S0) == 0) goto exit;
  reg(R_A0) = session();
  reg(R_A1) = kit::add(reg(R_S2), ARCADE_TASK_OWN_ADDRESS);
  KIT_CALL_NOADDR(4, eboot::host_list_index_of);
  reg(R_S3) = kit::sext8(reg(R_V0) & 0xFF);
  if (reg(R_S3) == 0xFFFFFFFFu) goto exit;
  if (kit::sext8(psp_load_u8(kit::add(session(), NET_SESSION_JOIN_COUNT))) !=
          psp_load_u8(kit::add(kit::add(session(), NET_SESSION_HOSTS),
                               kit::add(kit::mul(reg(R_S3), NET_STATUS_RECORD_SIZE), NET_STATUS_RECORD_MEMBERS))) &&
      psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) == 0 &&
      psp_load_u8(kit::add(session(), NET_SESSION_CURRENT_STATE)) != SESSION_MODE_BUSY) {
    reg(R_A0) = session();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, eboot::host_join_by_index);
  }
  for (u32 i = 0; i < 4; ++i) psp_store_u8(stack(COLOURS + i), psp_load_u8(kit::add(ARCADE_MEMBER_ICON_COLOURS, i)));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(6, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, eboot::text_set_attr_302);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_MEMBERS_TITLE));
  KIT_CALL_NOADDR(8, arcade_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TITLE_X;
  reg(R_A2) = TITLE_Y;
  KIT_CALL_NOADDR(9, eboot::text_printf);
  reg(R_S1) = FIRST_ROW_Y;
  reg(R_S0) = 0;
  reg(R_S4) = 0;
  if (kit::slt(0, kit::sext8(psp_load_u8(kit::add(session(), NET_SESSION_JOIN_COUNT)))) == 0) goto exit;
  reg(R_A1) = 0;
  KIT_LABEL(0x09a6aa08);  // arcade_member_panel_row: a1 the member
row:
  reg(R_A0) = session();
  reg(R_T2) = 0;
  KIT_LABEL(0x09a6aa34);  // arcade_member_panel_copy_addr: two bytes a step, t2 the step
  while (reg(R_T2) < 4) {
    const u32 from = kit::add(kit::add(kit::add(session(), NET_SESSION_JOIN_LIST), reg(R_S4)), kit::sll(reg(R_T2), 1));
    psp_store_u8(stack(COPY + 2 * reg(R_T2)), psp_load_u8(from));
    psp_store_u8(stack(COPY + 2 * reg(R_T2) + 1), psp_load_u8(kit::add(from, 1)));
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  PEER_SEARCH(1, 0x09a6aa70, 0x09a6aa7c, 0x09a6aaf0);
  KIT_LABEL(0x09a6aaf4);  // arcade_member_panel_found: v1 the first search's answer
  if (reg(R_V1) == 0) goto next_row;
  PEER_SEARCH(2, 0x09a6ab18, 0x09a6ab24, 0x09a6ab98);
  KIT_LABEL(0x09a6ab9c);  // arcade_member_panel_status: v1 the peer entry
  reg(R_S3) = psp_load_u8(kit::add(reg(R_V1), SESSION_MEMBER_STATE));
  if (!ready_status(reg(R_S3))) goto name;
  PEER_SEARCH(3, 0x09a6abc8, 0x09a6abd4, 0x09a6ac48);
  reg(R_V0) = reg(R_V1);
  KIT_LABEL(0x09a6ac4c);  // arcade_member_panel_weapon_icon: v0 the peer entry
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u8(kit::add(reg(R_V0), SESSION_MEMBER_WEAPON + EQUIP_ENTRY_KIND));
  reg(R_A2) = kit::sext16(psp_load_u16(kit::add(reg(R_V0), SESSION_MEMBER_WEAPON + EQUIP_ENTRY_ID)));
  reg(R_A3) = ICON_X;
  reg(R_T0) = kit::sub(reg(R_S1), ICON_DY) & 0xFFFF;
  reg(R_T1) = stack(COLOURS);
  KIT_CALL(0x09a6ac74, eboot::ui_equip_icon_draw_16);  // resumes at arcade_member_panel_name
name:
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = NAME_X;
  reg(R_A2) = kit::sext16(reg(R_S1));
  reg(R_A3) = kit::add(kit::add(kit::add(session(), NET_SESSION_JOIN_LIST), reg(R_S4)), SESSION_MEMBER_NAME);
  KIT_CALL_NOADDR(11, eboot::text_put_wide_at);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * (ready_status(reg(R_S3)) ? ARCADE_MSG_IDS_MEMBER_READY : ARCADE_MSG_IDS_MEMBER_WAITING)));
  KIT_CALL_NOADDR(12, arcade_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = STATUS_X;
  reg(R_A2) = kit::sext16(kit::add(reg(R_S1), STATUS_DY));
  KIT_CALL_NOADDR(13, eboot::text_printf);
  reg(R_S1) = kit::add(reg(R_S1), ROW_STEP);
  KIT_LABEL(0x09a6ad04);  // arcade_member_panel_next_row
next_row:
  reg(R_S0) = kit::add(reg(R_S0), 1);
  reg(R_S4) = kit::add(reg(R_S4), SESSION_MEMBER_SIZE);
  reg(R_A1) = reg(R_S0);
  if (kit::slt(reg(R_S0), kit::sext8(psp_load_u8(kit::add(session(), NET_SESSION_JOIN_COUNT)))) != 0) goto row;
  KIT_LABEL(0x09a6ad20);  // arcade_member_panel_exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6ad24);  // arcade_member_panel_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
