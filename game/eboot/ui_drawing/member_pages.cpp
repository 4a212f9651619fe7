// The member list page of the lobby command menu (the window of the other members, the cursor,
// the chosen member's detail until circle or the member leaves), the pick page, and the answer
// to an item or record offer that another member addresses to the local player.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/eboot/ui_drawing/member_pages.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 MEMBER_WINDOW_X = 240, MEMBER_WINDOW_Y = 40;
constexpr u32 MEMBER_ROWS = 3, MEMBER_WINDOW_LINES = 4, DETAIL_PAGES = 2;
constexpr u32 PAGE_LIST = 0, PAGE_DETAIL = 1;
constexpr u32 MENU_FLAG_LIST_SHOWN = 0x4;  // of MENU_CONTEXT_MENU_FLAGS
constexpr u32 PAD_KEEP_WITHOUT_CIRCLE = 0xDFFF;

u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 member_count() { return kit::sext8(psp_load_u8(netlink() + NET_SESSION_MEMBER_COUNT)); }
u32 box(u32 offset) { return kit::sext16(psp_load_u16(reg(R_SP) + MEMBER_BOX + offset)); }
// memcmp(member n, the chosen member's address, 6).
void address_compare_args(u32 context, u32 n) {
  reg(R_A0) = netlink_member(netlink(), n);
  reg(R_A1) = context + MENU_CONTEXT_CHOSEN_MEMBER;
  reg(R_A2) = SESSION_MEMBER_ADDRESS_SIZE;
}
}  // namespace

// The search of the chosen member by its address: INDEX counts the members from 0 (the loop's
// head is LOOP, the compare's site SITE); the member found, or 0 from the entry NONE, goes to
// FOUND, and the body goes on after the macro.
#define MEMBER_SEARCH(LOOP, SITE, INDEX, FOUND, NONE)                        \
  reg(INDEX) = 0;                                                            \
  if (kit::as_signed(member_count()) < 1) goto none;                         \
  search:                                                                    \
  KIT_LABEL(LOOP);                                                           \
  address_compare_args(reg(R_S0), reg(INDEX));                               \
  KIT_CALL(SITE, memcmp);                                                    \
  if (reg(R_V0) == 0) {                                                      \
    reg(FOUND) = netlink_member(netlink(), reg(INDEX));                      \
    goto found;                                                              \
  }                                                                          \
  reg(INDEX) = kit::add(reg(INDEX), 1);                                      \
  if (kit::slt(reg(INDEX), member_count())) goto search;                     \
  none:                                                                      \
  KIT_LABEL(NONE);                                                           \
  reg(FOUND) = 0;                                                            \
  found:

// 0x08839f64 member_list_page_draw: the dimmed command menu and the member window (state 0), or
// the chosen member's detail while that member is still linked (state 1). Frame 32: s0 +16,
// s1 +20, s2 +24, ra +28; s0 = the context, s1 = the member index, s2 = the member found.
KIT_ENTRIES(member_list_page_draw, inner(0x08839fd4), inner(0x08839fe0), inner(0x0883a054), inner(0x0883a058),
            inner(0x0883a06c), inner(0x0883a070));
KIT_BODY(member_list_page_draw) {
  KIT_BEGIN(member_list_page_draw);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  ui_save_range(R_S0, R_S2, 16);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == PAGE_LIST) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, lobby_command_menu_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MEMBER_WINDOW_X;
    reg(R_A2) = MEMBER_WINDOW_Y;
    reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, member_list_window_draw);
    goto out;
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) != PAGE_DETAIL) goto out;
  MEMBER_SEARCH(0x08839fd4, 0x08839fd8, R_S1, R_S2, 0x0883a054);
  KIT_LABEL(0x0883a058);
  if (reg(R_S2) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE);
    reg(R_A2) = reg(R_S2);
    KIT_CALL(0x0883a064, member_detail_panel_draw);
  }
out:
  kit::restore(R_RA, 28);
  KIT_LABEL(0x0883a070);
  ui_restore_range(R_S0, R_S2, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0883a758 member_list_window_draw: a1 x, a2 y, a3 the highlighted row (signed), t0 the line
// mode; the other members' lines, then empty rows up to four. Frame 96: the window box at +16,
// s0 +56 .. s4 +72, ra +76; s0 = the context, s1 = the line mode, s2 = the own index, s3 = n,
// s4 = the line's y.
constexpr kit::frame_layout MEMBER_LIST_WINDOW_DRAW_FRAME{96, {{R_RA, 76}}};
KIT_ENTRIES(member_list_window_draw, inner(0x0883a7ec), inner(0x0883a850));
KIT_BODY(member_list_window_draw) {
  KIT_BEGIN(member_list_window_draw);
  KIT_FRAME_OPEN(MEMBER_LIST_WINDOW_DRAW_FRAME);
  ui_save_range(R_S0, R_S4, 56);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T0);
  reg(R_S3) = reg(R_A3);  // the row until the window is drawn
  reg(R_T0) = reg(R_A2);
  reg(R_A3) = reg(R_A1);
  reg(R_A0) = reg(R_SP) + MEMBER_BOX;
  reg(R_A1) = MEMBER_WINDOW_LAYOUT;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + MEMBER_BOX;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, ui_window_draw_by_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, netlink_member_index_of_peer);
  reg(R_S2) = reg(R_V0);
  reg(R_S4) = box(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S3) = 0;
  while (true) {
    KIT_LABEL(0x0883a7ec);  // the members' lines; the own one takes no row
    if (!kit::slt(reg(R_S3), member_count())) break;
    if (reg(R_S3) != reg(R_S2)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = box(UI_LIST_PANEL_TEXT_X);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = reg(R_S3);
      reg(R_T0) = reg(R_S1);
      KIT_CALL_NOADDR(4, netlink_member_line_draw);
      reg(R_S4) = kit::sext16(kit::add(reg(R_S4), box(UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  while (kit::slt(reg(R_S3), MEMBER_WINDOW_LINES)) {
    KIT_LABEL(0x0883a850);  // the empty rows
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = box(UI_LIST_PANEL_TEXT_X);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = psp_load_u32(EMPTY_ROW_TEXT_PTR);
    KIT_CALL_NOADDR(6, text_printf);
    reg(R_S4) = kit::sext16(kit::add(reg(R_S4), box(UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  ui_restore_range(R_S0, R_S4, 56);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883a8a4 member_list_page_step: a1 the pad word; v0 = the pad word, without circle and the
// bits above 15 when the detail closes. Frame 32: the sound's stack word at +0, s0 +16 .. s2 +24,
// ra +28; s0 = the context, s1 = the pad word, s2 = the member index, then the member found.
constexpr kit::frame_layout MEMBER_LIST_PAGE_STEP_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(member_list_page_step, inner(0x0883a9cc), inner(0x0883a9d8), inner(0x0883aa4c), inner(0x0883aa50),
            inner(0x0883ab28), inner(0x0883ab2c));
KIT_BODY(member_list_page_step) {
  KIT_BEGIN(member_list_page_step);
  KIT_FRAME_OPEN(MEMBER_LIST_PAGE_STEP_FRAME);
  ui_save_range(R_S0, R_S2, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == PAGE_LIST) {
    if ((reg(R_S1) & PAD_CROSS) != 0) {
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
      KIT_CALL_NOADDR(1, netlink_member_other_at);
      reg(R_S2) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(2, member_record_present);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, PAGE_DETAIL);
        reg(R_A0) = reg(R_S0) + MENU_CONTEXT_CHOSEN_MEMBER;
        reg(R_A1) = reg(R_S2);
        reg(R_A2) = MENU_CONTEXT_CHOSEN_MEMBER_SIZE;
        KIT_CALL_NOADDR(4, memcpy);
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE, 0);
        KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
        psp_store_u32(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                      psp_load_u32(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_LIST_SHOWN);
      }
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = MEMBER_ROWS;
      KIT_CALL_NOADDR(6, menu_cursor_input);
    }
    goto out;
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) != PAGE_DETAIL) goto out;
  MEMBER_SEARCH(0x0883a9cc, 0x0883a9d0, R_S2, R_S2, 0x0883aa4c);
  KIT_LABEL(0x0883aa50);  // the detail's input
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(7, member_record_present);
  if (reg(R_V0) == 0 || (reg(R_S1) & PAD_CIRCLE) != 0) {
    // Circle is taken out of the word, so the menu does not act on the same press.
    reg(R_S1) &= PAD_KEEP_WITHOUT_CIRCLE;
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A,
                 static_cast<u8>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) - 1));
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                  psp_load_u32(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_LIST_SHOWN);
    KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_DETAIL_PAGE;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = DETAIL_PAGES;
    KIT_CALL_NOADDR(9, menu_context_input_b);
  }
out:
  KIT_LABEL(0x0883ab28);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x0883ab2c);
  ui_restore_range(R_S0, R_S2, 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883ab44 member_record_present: a1 a SessionMember or 0; v0 = 1 when it is one.
KIT_BODY(member_record_present) {
  KIT_ENTER(member_record_present);
  reg(R_V0) = reg(R_A1) != 0 ? 1 : 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x0883ab4c member_pick_page_draw: the dimmed command menu and the member window in line mode 1.
// Frame 16: s0 +0, ra +4.
KIT_BODY(member_pick_page_draw) {
  KIT_ENTER(member_pick_page_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, lobby_command_menu_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MEMBER_WINDOW_X;
  reg(R_A2) = MEMBER_WINDOW_Y;
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(2, member_list_window_draw);
  KIT_FRAME_RETURN();
}

// 0x0883ab8c member_offer_present: a1 a SessionMember; v0 = 1 when it carries an item or a
// record offer for the local player. Frame 16: s0 +0, ra +4; s0 = the member.
KIT_BODY(member_offer_present) {
  KIT_ENTER(member_offer_present);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = netlink();
  KIT_CALL_NOADDR(1, net_lobby_member_get);
  if (reg(R_V0) == 0) {
    reg(R_A0) = netlink();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, net_lobby_member_get_156);
  }
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
}

// The offer answers keep the context in s0, the member in s1, the local character in s2 and
// the offer in s3. Frame 48: the sound's stack word at +0, s0 +16 .. s6 +40, ra +44.
namespace {
constexpr u32 OFFER_FRAME = 48, OFFER_RA = 44, OFFER_S0 = 16;
constexpr u32 MEMBER_STATE_OUT = 5;
constexpr u32 REFUSAL_PAUSE = 90, ANSWER_COUNTDOWN = 150;
constexpr u32 OFFER_WAITING = 1;
constexpr u32 MESSAGE_ITEM = 7, MESSAGE_RECORD = 17;
constexpr u32 RECORDS_PROGRESS_FLAG = 37;
constexpr u32 FIRST_FREE_RECORD = 3;
}  // namespace

constexpr kit::frame_layout OFFER_LAYOUT{OFFER_FRAME, {{R_RA, OFFER_RA}, {R_S0, OFFER_S0}, {R_S1, OFFER_S0 + 4}, {R_S2, OFFER_S0 + 8},
                                                     {R_S3, OFFER_S0 + 12}, {R_S4, OFFER_S0 + 16}, {R_S5, OFFER_S0 + 20}, {R_S6, OFFER_S0 + 24}}};
// The refusal with the text in v0: the message, sound 21, the character's pause.
#define OFFER_REFUSE_TEXT(N)                                                           \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                     \
  reg(R_A1) = reg(R_V0);                                                               \
  KIT_CALL_NOADDR(N##1, ui_request_push_word);                                         \
  KIT_CALL_NOADDR_WITH(N##2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                \
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT, REFUSAL_PAUSE)
#define OFFER_REFUSE_LOBBY(N, ID_AT)                                                   \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                          \
  reg(R_A1) = psp_load_u16(ID_AT);                                                     \
  KIT_CALL_NOADDR(N##0, lobby_task::lobby_msg_text);                                   \
  OFFER_REFUSE_TEXT(N)
// The acceptance's tail after the character took the offer: message M to the member, the
// character's slot 27 with 6, the page waiting.
#define OFFER_ACCEPTED(N, M)                                                           \
  reg(R_A0) = netlink();                                                               \
  reg(R_A1) = reg(R_S1);                                                               \
  reg(R_A2) = (M);                                                                     \
  reg(R_A3) = 0;                                                                       \
  KIT_CALL_NOADDR(N##1, netlink_object_update);                                        \
  reg(R_A0) = reg(R_S2);                                                               \
  reg(R_A1) = 0;                                                                       \
  reg(R_A2) = 6;                                                                       \
  reg(R_A3) = 0;                                                                       \
  KIT_CALL_NOADDR(N##2, lobby_task::obj_vcall27_mark);                                 \
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, OFFER_WAITING)

// 0x0883abe0 member_item_offer_accept: a1 the member; refuses (no offer, no room, too little
// room) or takes the offered item.
KIT_BODY(member_item_offer_accept) {
  KIT_ENTER(member_item_offer_accept);
  KIT_FRAME_OPEN(OFFER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S2) = reg(R_V0);
  if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT) != 0) goto out;
  reg(R_A0) = netlink();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, net_lobby_member_get);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0 || psp_load_u8(reg(R_S1) + SESSION_MEMBER_STATE) == MEMBER_STATE_OUT) {
    KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto out;
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(member_offer_field(reg(R_S3), SESSION_MEMBER_TRADE_ITEM));
  KIT_CALL_NOADDR(4, pouch_room_get);
  reg(R_S4) = kit::sext16(reg(R_V0) & 0xFFFF);
  if (kit::as_signed(reg(R_S4)) <= 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(NO_ROOM_RECORD_INDEX);
    KIT_CALL_NOADDR(5, game_data_table0_record);
    OFFER_REFUSE_TEXT(6);
    goto out;
  }
  if (kit::slt(reg(R_S4), kit::sext16(psp_load_u16(member_offer_field(reg(R_S3), SESSION_MEMBER_TRADE_COUNT))))) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 15;
    reg(R_A3) = kit::sext16(psp_load_u16(member_offer_field(reg(R_S3), SESSION_MEMBER_TRADE_ITEM)));
    KIT_CALL_NOADDR(7, ui_request_push);
    KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT, REFUSAL_PAUSE);
    goto out;
  }
  KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C, ANSWER_COUNTDOWN);
  KIT_CALL_NOADDR_WITH(10, player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S2) = reg(R_V0);
  psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM, psp_load_u16(member_offer_field(reg(R_S3), SESSION_MEMBER_TRADE_ITEM)));
  psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_COUNT, psp_load_u16(member_offer_field(reg(R_S3), SESSION_MEMBER_TRADE_COUNT)));
  OFFER_ACCEPTED(11, MESSAGE_ITEM);
out:
  KIT_FRAME_RETURN();
}

// 0x0883ae3c member_record_offer_accept: a1 the member; refuses (no offer, records not open
// yet, a record already held, no free slot from 3 on) or takes the offered record's identity
// with the first free slot. s4 = the record index, s5 = held, s6 = free.
KIT_ENTRIES(member_record_offer_accept, inner(0x0883af84), inner(0x0883afd4), inner(0x0883b164));
KIT_BODY(member_record_offer_accept) {
  KIT_BEGIN(member_record_offer_accept);
  KIT_FRAME_OPEN(OFFER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S2) = reg(R_V0);
  if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT) != 0) goto out;
  reg(R_A0) = netlink();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, net_lobby_member_get_156);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0 || psp_load_u8(reg(R_S1) + SESSION_MEMBER_STATE) == MEMBER_STATE_OUT) {
    KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto out;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = RECORDS_PROGRESS_FLAG;
  KIT_CALL_NOADDR(4, progress_flag_test);
  if (reg(R_V0) == 0) {
    OFFER_REFUSE_LOBBY(5, LOBBY_TEXT_NOT_YET);
    goto out;
  }
  psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_SEND_RECORD, 0xFFFFFFFF);
  reg(R_S5) = 0;
  reg(R_S6) = 0;
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x0883af84);  // the roster's five records; the scan runs on after a match
    if (psp_load_u8(game_state() + GAME_STATE_ROSTER_RECORDS + kit::mul(ROSTER_RECORD_SIZE, reg(R_S4))) != 0) {
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = game_state() + GAME_STATE_ROSTER_RECORDS + kit::mul(ROSTER_RECORD_SIZE, reg(R_S4)) + ROSTER_RECORD_IDENTITY;
      reg(R_A2) = ROSTER_RECORD_IDENTITY_SIZE;
      KIT_CALL_NOADDR(6, memcmp);
      if (reg(R_V0) == 0) reg(R_S5) = 1;
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  } while (kit::as_signed(reg(R_S4)) < 5);
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x0883afd4);  // the thirteen saved records; 0 to 2 never count as free
    if (psp_load_u8(game_state() + GAME_STATE_SAVED_RECORDS + kit::mul(ROSTER_RECORD_SIZE, reg(R_S4))) != 0) {
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = game_state() + GAME_STATE_SAVED_RECORDS + kit::mul(ROSTER_RECORD_SIZE, reg(R_S4)) + ROSTER_RECORD_IDENTITY;
      reg(R_A2) = ROSTER_RECORD_IDENTITY_SIZE;
      KIT_CALL_NOADDR(7, memcmp);
      if (reg(R_V0) == 0) reg(R_S5) = 1;
    } else if (kit::as_signed(reg(R_S4)) >= static_cast<s32>(FIRST_FREE_RECORD)) {
      reg(R_S6) = 1;
      if (kit::as_signed(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_SEND_RECORD)) < 0) {
        psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_SEND_RECORD, reg(R_S4));
      }
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  } while (kit::as_signed(reg(R_S4)) < static_cast<s32>(SAVED_RECORDS));
  if (reg(R_S5) != 0) {
    OFFER_REFUSE_LOBBY(8, LOBBY_TEXT_HELD);
    goto out;
  }
  if (reg(R_S6) == 0) {
    OFFER_REFUSE_LOBBY(9, LOBBY_TEXT_NO_SLOT);
    goto out;
  }
  KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C, ANSWER_COUNTDOWN);
  reg(R_A0) = reg(R_S2) + PLAYER_CHARACTER_SEND_IDENTITY;
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = ROSTER_RECORD_IDENTITY_SIZE;
  KIT_CALL_NOADDR(11, memcpy);
  OFFER_ACCEPTED(12, MESSAGE_RECORD);
out:
  KIT_LABEL(0x0883b164);
  KIT_FRAME_RETURN();
  KIT_END();
}
// 0x0883b190 member_offer_page_step: a1 the pad word; picks the member and answers its offer
// (state 0), waits for the answer (1), tells of no answer (2) and closes (3). v0 = the pad's
// low halfword without circle, but the whole word for circle alone in state 0.
namespace {
constexpr u32 OFFER_PAGE_PICK = 0, OFFER_PAGE_WAIT = 1, OFFER_PAGE_NO_ANSWER = 2, OFFER_PAGE_CLOSE = 3;
u32 offer_page_cleared(u32 pad) { return pad & 0xFFFF & PAD_KEEP_WITHOUT_CIRCLE; }
}  // namespace
KIT_BODY(member_offer_page_step) {
  KIT_ENTER(member_offer_page_step);
  KIT_FRAME_OPEN(OFFER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = offer_page_cleared(reg(R_S1));
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == OFFER_PAGE_PICK) {
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = MEMBER_ROWS;
    KIT_CALL_NOADDR(1, menu_cursor_input);
    if (reg(R_V0) != 0) goto out;
    if ((reg(R_S1) & PAD_CROSS) == 0) {
      if ((reg(R_S1) & PAD_CIRCLE) != 0) reg(R_S4) = reg(R_S1);
      goto out;
    }
    KIT_CALL_NOADDR_WITH(2, player_table_get, psp_load_u32(PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
    if (psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_MESSAGE_WAIT) != 0) {
      KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto out;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
    KIT_CALL_NOADDR(4, netlink_member_other_at);
    reg(R_A0) = netlink();
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(5, net_lobby_member_get);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B));
    KIT_CALL_NOADDR(6, netlink_member_other_at);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    if (reg(R_S2) != 0) {
      KIT_CALL_NOADDR(7, member_item_offer_accept);
    } else {
      KIT_CALL_NOADDR(8, member_record_offer_accept);
    }
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == OFFER_PAGE_WAIT) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(9, player_table_get);
    {
      const u32 answer = psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_RESPONSE);
      if (answer == 1 || answer == 2) {
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, OFFER_PAGE_CLOSE);
      } else {
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C,
                     static_cast<u8>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C) - 1));
        if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C) == 0) {
          psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, OFFER_PAGE_NO_ANSWER);
        }
      }
    }
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == OFFER_PAGE_NO_ANSWER) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(LOBBY_TEXT_NO_ANSWER);
    KIT_CALL_NOADDR(10, lobby_task::lobby_msg_text);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(11, ui_request_push_word);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, OFFER_PAGE_CLOSE);
    KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(13, menu_page_return);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) == OFFER_PAGE_CLOSE) {
    KIT_CALL_NOADDR_WITH(14, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(15, menu_page_return);
  }
out:
  reg(R_V0) = reg(R_S4);
  KIT_FRAME_RETURN();
}

#undef MEMBER_SEARCH
#undef OFFER_REFUSE_TEXT
#undef OFFER_REFUSE_LOBBY
#undef OFFER_ACCEPTED

}  // namespace game::eboot
