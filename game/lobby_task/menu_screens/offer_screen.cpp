// The item offer conversation (lobby mode 43): a character asks for one of seven items, the
// player picks one of those held from a list and confirms, one piece is taken and the lobby is
// handed over to mode 51. Six state blocks of the entry, reached through the overlay's table,
// run on its frame; the list is drawn after them every frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/offer_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace talk_screen;

namespace {

constexpr u32 STATES = 6;
constexpr u32 ASK = 1, PICK = 2, CONFIRM = 3, FAREWELL = 4, HANDOVER = 5;
constexpr u32 PAGE_ASK = 5, PAGE_LIST = 8, PAGE_FAREWELL = 9, PAGE_NOTHING_HELD = 10, PAGE_CONFIRM = 11,
              PAGE_DONE = 13;
constexpr u32 DONE_FLAG = 64;
constexpr u32 OFFERED_ITEMS = 7;

}  // namespace

// 0x09a93b60 offer_screen_update: a0 = the OfferTalkRecord; one frame of its state, then the
// drawing step. One guest routine in the 16-byte frame of talk_screen.h: the six state blocks
// are reached through the overlay's state table, run with s0, s1 and a1 as the head left them
// and end in the common exit 0x09a93dc4 (a0 = the record) and the tail 0x09a93dc8, which draws
// and leaves the frame. A state outside 0..5 only draws. The calls are numbered by block: 1sn
// for state s, 161 for the tail.
KIT_ENTRIES(offer_screen_update, inner(0x09a93bc4), inner(0x09a93c40), inner(0x09a93cc0), inner(0x09a93d44),
            inner(0x09a93d98), inner(0x09a93dbc), inner(0x09a93dc4), inner(0x09a93dc8));
KIT_BODY(offer_screen_update) {
  KIT_BEGIN(offer_screen_update);
  TALK_SCREEN_ENTER(1);
  if (state() < STATES) KIT_JUMP(psp_load_u32(OFFER_STATE_CASES + 4 * state()));
  reg(R_A0) = record();
  goto tail;

  // 0x09a93bc4 offer_state_open: state 0, the partner's talk and the offered items the player
  // holds; once progress flag 64 is set only the closing page, else the question.
  KIT_LABEL(0x09a93bc4);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(101, talk_start);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = OFFER_ITEM_IDS;
  reg(R_A2) = OFFERED_ITEMS;
  reg(R_A3) = kit::add(record(), OFFER_SCREEN_ENTRIES);
  KIT_CALL_NOADDR(102, eboot::item_stock_list_build);
  psp_store_u32(record() + OFFER_SCREEN_ENTRY_COUNT, reg(R_V0));
  reg(R_A0) = game_state();
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(103, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(104, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_DONE, 0);
    set_state(FAREWELL);
  } else {
    KIT_CALL_NOADDR_WITH(105, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_ASK, 0);
    set_state(ASK);
  }
  goto common_exit;

  // 0x09a93c40 offer_state_ask: state 1, the question; declined, the farewell; taken, the list
  // on row 0, or the page saying nothing is held.
  KIT_LABEL(0x09a93c40);
  KIT_CALL_NOADDR_WITH(111, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(112, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    if (kit::as_signed(psp_load_u32(record() + OFFER_SCREEN_ENTRY_COUNT)) <= 0) {
      KIT_CALL_NOADDR_WITH(113, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_NOTHING_HELD, 0);
      set_state(FAREWELL);
    } else {
      KIT_CALL_NOADDR_WITH(114, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_LIST, 0);
      psp_store_u8(record() + OFFER_SCREEN_CURSOR, 0);
      set_state(PICK);
    }
  }
  goto common_exit;

  // 0x09a93cc0 offer_state_pick: state 2, the list under its page shown whole; backed out, the
  // farewell; chosen, the confirmation.
  KIT_LABEL(0x09a93cc0);
  TALK_SCREEN_SHOW_PAGE(121);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(122, offer_list_input);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(123, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    KIT_CALL_NOADDR_WITH(124, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_CONFIRM, 0);
    set_state(CONFIRM);
  }
  goto common_exit;

  // 0x09a93d44 offer_state_confirm: state 3, the confirmation with the chosen item in its text;
  // the first option takes the item and hands over, the second returns to the list.
  KIT_LABEL(0x09a93d44);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(131, offer_confirm_text);
  reg(R_A0) = context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(132, talk_update_choice);
  if (reg(R_V0) != 0) {
    if (psp_load_u8(context() + LOBBY_CONTEXT_TALK_CHOICE) == 0) {
      reg(R_A0) = record();
      KIT_CALL_NOADDR(133, offer_take_one);
      set_state(HANDOVER);
    } else {
      KIT_CALL_NOADDR_WITH(134, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_LIST, 0);
      set_state(PICK);
    }
  }
  goto common_exit;

  // 0x09a93d98 offer_state_farewell: state 4, the last page, then the close.
  KIT_LABEL(0x09a93d98);
  KIT_CALL_NOADDR_WITH(141, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(142, offer_close);
  }
  goto common_exit;

  // 0x09a93dbc offer_state_handover: state 5, lobby mode 51 requested; the state stays.
  KIT_LABEL(0x09a93dbc);
  reg(R_A0) = context();
  KIT_CALL(0x09a93dbc, ctl_request_mode51);  // returns into offer_screen_exit (0x09a93dc4)
common_exit:
  reg(R_A0) = record();
  KIT_LABEL(0x09a93dc8);  // offer_screen_tail
tail:
  KIT_CALL_NOADDR(161, offer_screen_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93de8 offer_close: a0 = the record; the conversation ends. 16-byte frame (ours): s0 the
// record +8, ra +12.
constexpr kit::frame_layout OFFER_CLOSE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(offer_close);
KIT_BODY(offer_close) {
  KIT_BEGIN(offer_close);
  KIT_FRAME_OPEN(OFFER_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  TALK_SCREEN_END_STEP(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94020 offer_screen_draw: a0 = the record; the held items with the cursor, bright while the
// player picks, grey under the confirmation; nothing in the other states. 16-byte frame (ours):
// ra +12.
constexpr kit::frame_layout FRAME_OF_OFFER_SCREEN_DRAW{16, {{R_RA, 12}}};
KIT_ENTRIES(offer_screen_draw);
KIT_BODY(offer_screen_draw) {
  KIT_BEGIN(offer_screen_draw);
  KIT_FRAME_OPEN(FRAME_OF_OFFER_SCREEN_DRAW);
  {
    const u32 s = kit::sext8(psp_load_u8(reg(R_A0) + OFFER_SCREEN_STATE));
    if (s == CONFIRM || s == PICK) {
      reg(R_T0) = kit::add(reg(R_A0), OFFER_SCREEN_ENTRIES);
      reg(R_T1) = psp_load_u32(reg(R_A0) + OFFER_SCREEN_ENTRY_COUNT);
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_A0) + OFFER_SCREEN_CURSOR));
      reg(R_A2) = s == CONFIRM ? COLOUR_SHOWN : COLOUR_ACTIVE;
      reg(R_A3) = 0;
      reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
      KIT_CALL_NOADDR(1, game_sub::item_detail_panel_draw);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
