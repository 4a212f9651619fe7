// The entry details sheet's header graphics (frame, kind tiles, icon, bar, blinking mark) and its
// member rows. They only queue sprite and text draws. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"

namespace game::lobby_task {
namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 low16(u32 v) { return v & 0xFFFF; }

// A ListLayoutItem of the sheet's layouts: x +0, y +2, width +4, height +6, row step +8.
u32 item(u32 layout, u32 k) { return kit::add(layout, kit::mul(12, k)); }
u32 item_x(u32 layout, u32 k) { return psp_load_u16(item(layout, k)); }
u32 item_y(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 2)); }
u32 item_width(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 4)); }
u32 item_height(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 6)); }
u32 item_step(u32 layout, u32 k) { return psp_load_u32(kit::add(item(layout, k), 8)); }

// The EntryDataHeader's rank byte, which is also the icon index.
// The NetSession's member count and its 200-byte member records.

constexpr u32 FRAME_SPRITE = 176, MARK_SPRITE = 53;
constexpr u32 VALUE_ATTR = 0;

}  // namespace

// 0x09a91220 entry_details_header_draw: a1 the EntryDataHeader. The frame, the kind tiles and the
// icon, the black bar behind the A9 label and the blinking mark. 32-byte frame: the stack word
// +0, s0 the header +20, s1 the entry list menu +24, ra +28.
constexpr kit::frame_layout ENTRY_DETAILS_HEADER_DRAW_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(entry_details_header_draw);
KIT_BODY(entry_details_header_draw) {
  KIT_BEGIN(entry_details_header_draw);
  KIT_FRAME_OPEN(ENTRY_DETAILS_HEADER_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = menu_context();
  reg(R_A1) = item_x(DETAILS_LAYOUT_A, 1);
  reg(R_A2) = item_y(DETAILS_LAYOUT_A, 1);
  reg(R_A3) = item_width(DETAILS_LAYOUT_A, 1);
  reg(R_T0) = item_height(DETAILS_LAYOUT_A, 1);
  reg(R_T1) = FRAME_SPRITE;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_at);
  reg(R_S1) = psp_load_u32(RANK_FLAG_WORD_PTR);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, entry_kind_get);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(3, entry_kind_tiles_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_DATA_HEADER_RANK)));
  KIT_CALL_NOADDR(4, entry_info_icon_draw);
  psp_store_u32(reg(R_SP), 128);
  reg(R_A0) = menu_context();
  reg(R_A1) = item_x(DETAILS_LAYOUT_A, 9);
  reg(R_A2) = item_y(DETAILS_LAYOUT_A, 9);
  reg(R_A3) = item_width(DETAILS_LAYOUT_A, 9);
  reg(R_T0) = item_height(DETAILS_LAYOUT_A, 9);
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(5, eboot::ui_fill_rect_8888);
  if ((psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FRAME_COUNTER)) & 0x10) != 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = item_x(DETAILS_LAYOUT_A, 2);
    reg(R_A2) = low16(kit::sub(item_y(DETAILS_LAYOUT_A, 2), 2));
    reg(R_A3) = MARK_SPRITE;
    KIT_CALL_NOADDR(6, eboot::ui_sprite_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91330 entry_details_members_draw: the session's members, a row each: the equipment icon,
// the label and the name with its shadow (10 pixels further right in language 4). The stack word
// at +0 of the frame. s0 the member count, s1 the names' shift, s2 the member, s3 its record, s4
// its row's y.
constexpr kit::frame_layout ENTRY_DETAILS_MEMBERS_DRAW_FRAME{
    64, {{R_RA, 60}, {R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}}};
KIT_ENTRIES(entry_details_members_draw, inner(0x09a913b4), inner(0x09a914e8));
KIT_BODY(entry_details_members_draw) {
  KIT_BEGIN(entry_details_members_draw);
  KIT_FRAME_OPEN(ENTRY_DETAILS_MEMBERS_DRAW_FRAME);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, text_system(), 16, 16);
  reg(R_S0) = kit::sext8(psp_load_u8(kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_JOIN_COUNT)));
  reg(R_S1) = psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE)) == 4 ? 10 : 0;
  if (kit::slt(reg(R_S0), 1)) goto done;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09a913b4);  // the member loop
    reg(R_S3) = kit::add(psp_load_u32(LOBBY_SESSION_PTR), kit::mul(SESSION_MEMBER_SIZE, reg(R_S2)));
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = menu_context();
    // s3 + NET_SESSION_JOIN_LIST is the member's SessionMember in the join list.
    reg(R_A1) = psp_load_u8(kit::add(reg(R_S3), NET_SESSION_JOIN_LIST + SESSION_MEMBER_WEAPON + EQUIP_ENTRY_KIND));
    reg(R_A2) =
        kit::sext16(psp_load_u16(kit::add(reg(R_S3), NET_SESSION_JOIN_LIST + SESSION_MEMBER_WEAPON + EQUIP_ENTRY_ID)));
    reg(R_A3) = item_x(DETAILS_LAYOUT_A, 11);
    reg(R_T0) = low16(kit::add(item_y(DETAILS_LAYOUT_A, 11), kit::mul(reg(R_S2), item_step(DETAILS_LAYOUT_A, 11))));
    reg(R_T1) = 24;
    reg(R_T2) = 24;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(2, eboot::ui_equipment_icon_draw);
    reg(R_S4) = low16(kit::add(item_y(DETAILS_LAYOUT_A, 12), kit::mul(reg(R_S2), item_step(DETAILS_LAYOUT_A, 12))));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(MEMBER_LABEL_TEXT_ID);
    KIT_CALL_NOADDR(3, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(4, eboot::text_print_offset, text_system(), item_x(DETAILS_LAYOUT_A, 12), reg(R_S4), 1,
                         VALUE_ATTR, reg(R_V0), 2, 2);
    reg(R_A0) = text_system();
    reg(R_A1) = low16(kit::add(kit::add(reg(R_S1), item_x(DETAILS_LAYOUT_A, 12)), 50));
    reg(R_A2) = low16(kit::add(reg(R_S4), 2));
    reg(R_A3) = 1;
    reg(R_T0) = kit::add(reg(R_S3), NET_SESSION_JOIN_LIST + SESSION_MEMBER_NAME);
    KIT_CALL_NOADDR(5, eboot::text_put_wide_at_attr);
    reg(R_A0) = text_system();
    reg(R_A1) = low16(kit::add(kit::add(reg(R_S1), item_x(DETAILS_LAYOUT_A, 12)), 48));
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = 0;
    reg(R_T0) = kit::add(reg(R_S3), NET_SESSION_JOIN_LIST + SESSION_MEMBER_NAME);
    KIT_CALL_NOADDR(6, eboot::text_put_wide_at_attr);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), reg(R_S0)));
done:
  KIT_LABEL(0x09a914e8);  // the common end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
