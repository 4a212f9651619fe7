// The network screen's peer entry panel: the entry a member chose, with that member's name (its
// peer entry found by the member's network address), record line, picture, the five loadouts'
// weapon icons in one colour, kind line and extra line. Only queues drawing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 entry_id() { return psp_load_u16(kit::add(reg(R_S0), ARCADE_TASK_ENTRY_ID)); }

constexpr u32 PEER_SIZE = 200, PEER_NAME = 8, ADDRESS_BYTES = 6, LOADOUTS = 5;
constexpr u32 COLOUR = 44;  // the icon colour's place in the frame
constexpr u32 PANEL_X = 258, PANEL_Y = 8, PANEL_W = 212, PANEL_H = 184, PANEL_SPRITE = 176;
constexpr u32 CENTRE_X = 364, MEMBER_Y = 16, NAME_Y = 32, TEXT_SIZE = 14, LINE_STEP = 16;
constexpr u32 RECORD_X = 300, RECORD_Y = 48, PICTURE_X = 320, PICTURE_Y = 66;
constexpr u32 ICONS_X = 316, ICONS_Y = 136, ICON_STEP = 20, KIND_Y = 156, EXTRA_Y = 172;
constexpr u32 MSG_RECORD_LABEL = 5, MSG_KIND_LABEL = 6, MSG_KINDS = 279, MSG_MEMBER = 408, MSG_EXTRA_LINES = 410;

}  // namespace

// 0x09a69d38 arcade_peer_entry_draw: a0 the task. 48-byte frame: ra +28, s4..s0 +24..+8, the
// icon colour +44. The search (t0 the session, a3 the count, t3 the entry, t1 200 entries on,
// a2 the entry's address bytes, t2 the byte), the body (s0 the task, s1 the peer entry or 0)
// and the icon row (s1 the x, s2 the entry, s3 the loadout number, s4 the loadout) are labels
// of it.
constexpr kit::frame_layout ARCADE_PEER_ENTRY_DRAW_FRAME{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_peer_entry_draw, inner(0x09a69db8), inner(0x09a69dc4), inner(0x09a69e38),
            inner(0x09a69e3c), inner(0x09a69f98));
KIT_BODY(arcade_peer_entry_draw) {
  KIT_BEGIN(arcade_peer_entry_draw);
  KIT_FRAME_OPEN(ARCADE_PEER_ENTRY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::ge_texfilter_emit);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PANEL_X;
  reg(R_A2) = PANEL_Y;
  reg(R_A3) = PANEL_W;
  reg(R_T0) = PANEL_H;
  reg(R_T1) = PANEL_SPRITE;
  KIT_CALL_NOADDR(2, eboot::ui_sprite_draw_at);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::ge_texfilter_emit);
  reg(R_T0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A3) = kit::sext8(psp_load_u8(kit::add(reg(R_T0), NET_SESSION_MEMBER_COUNT)));
  reg(R_T3) = 0;
  reg(R_T1) = reg(R_T0);
  reg(R_A0) = 0xFFFFFFFFu;
  reg(R_V1) = 1;
  if (kit::slt(0, reg(R_A3)) == 0) goto none;
  KIT_LABEL(0x09a69db8);  // arcade_peer_find_next: entry t3, t1 200 t3 on
next:
  reg(R_T2) = 0;
  reg(R_A2) = kit::add(reg(R_T1), NET_SESSION_MEMBERS);
  KIT_LABEL(0x09a69dc4);  // arcade_peer_find_compare: byte t2
  while (reg(R_T2) < ADDRESS_BYTES) {
    const u32 own = psp_load_u8(kit::add(kit::add(reg(R_S0), ARCADE_TASK_OWN_ADDRESS), reg(R_T2)));
    const u32 theirs = psp_load_u8(kit::add(reg(R_A2), reg(R_T2)));
    if (own != theirs) {
      reg(R_V0) = own < theirs ? reg(R_A0) : reg(R_V1);  // a mismatch either way
      reg(R_T3) = kit::add(reg(R_T3), 1);
      reg(R_T1) = kit::add(reg(R_T1), PEER_SIZE);
      if (kit::slt(reg(R_T3), reg(R_A3)) != 0) goto next;
      goto none;
    }
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  reg(R_S1) = reg(R_A2);
  goto body;
  KIT_LABEL(0x09a69e38);  // arcade_peer_find_none
none:
  reg(R_S1) = 0;
  KIT_LABEL(0x09a69e3c);  // arcade_peer_entry_body: s1 the peer entry or 0
body:
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(4, arcade_msg_text, reg(R_S0), msg_id(MSG_MEMBER));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = CENTRE_X;
    reg(R_A1) = MEMBER_Y;
    reg(R_A3) = TEXT_SIZE;
    KIT_CALL_NOADDR(5, eboot::text_printf_width_offset);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = CENTRE_X;
    reg(R_A2) = MEMBER_Y;
    reg(R_A3) = kit::add(reg(R_S1), PEER_NAME);
    KIT_CALL_NOADDR(6, eboot::text_put_wide_at);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id();
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(7, arcade_entry_string);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = CENTRE_X;
  reg(R_A2) = NAME_Y;
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(8, eboot::ui_text_block_centred_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id();
  KIT_CALL_NOADDR(9, arcade_entry_find);
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(10, arcade_msg_text, reg(R_S0), msg_id(MSG_RECORD_LABEL));
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(RECORD_RANK_IDS, kit::sll(psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_RECORD_INDEX)), 1)));
  KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_S1);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RECORD_X;
  reg(R_A2) = RECORD_Y;
  reg(R_A3) = ARCADE_LABELLED_LINE_FORMAT;
  KIT_CALL_NOADDR(12, eboot::text_printf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id();
  KIT_CALL_NOADDR(13, arcade_entry_find);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_PICTURES));
  KIT_CALL_NOADDR(14, eboot::group_first_kind);
  reg(R_A3) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PICTURE_X;
  reg(R_A2) = PICTURE_Y;
  KIT_CALL_NOADDR(15, eboot::ui_icon_cell_framed_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id();
  KIT_CALL_NOADDR(16, arcade_entry_data);
  reg(R_S4) = reg(R_V0);
  for (u32 i = 0; i < 4; ++i)
    psp_store_u8(kit::add(reg(R_SP), COLOUR + i), psp_load_u8(kit::add(ARCADE_PEER_ICON_COLOURS, i)));
  reg(R_S3) = 0;
  reg(R_S1) = ICONS_X;
  KIT_LABEL(0x09a69f98);  // arcade_peer_entry_equip_row: one icon a pass
  do {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u8(kit::add(reg(R_S4), ARCADE_LOADOUT_EQUIPMENT + 1));
    reg(R_A2) = kit::sext16(psp_load_u16(kit::add(reg(R_S4), ARCADE_LOADOUT_EQUIPMENT + 2)));
    reg(R_A3) = reg(R_S1) & 0xFFFF;
    reg(R_T0) = ICONS_Y;
    reg(R_T1) = kit::add(reg(R_SP), COLOUR);
    KIT_CALL_NOADDR(17, eboot::ui_equip_icon_draw_16);
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S4) = kit::add(reg(R_S4), ARCADE_LOADOUT_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), ICON_STEP);
  } while (kit::slt(reg(R_S3), LOADOUTS) != 0);
  KIT_CALL_NOADDR_WITH(18, arcade_msg_text, reg(R_S0),
                       msg_id((kit::add(MSG_KINDS, psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_KIND))))));
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(19, arcade_msg_text, reg(R_S0), msg_id(MSG_KIND_LABEL));
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = reg(R_S1);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RECORD_X;
  reg(R_A2) = KIND_Y;
  reg(R_A3) = ARCADE_LABELLED_LINE_FORMAT;
  KIT_CALL_NOADDR(20, eboot::text_printf);
  KIT_CALL_NOADDR_WITH(21, arcade_msg_text, reg(R_S0),
                       msg_id((kit::add(MSG_EXTRA_LINES, psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_EXTRA_LINE))))));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = CENTRE_X;
  reg(R_A2) = EXTRA_Y;
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(22, eboot::ui_text_block_centred_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
