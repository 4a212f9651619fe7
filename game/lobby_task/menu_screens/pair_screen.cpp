// The two-item hand-over conversation (lobby mode 57): a character asks for two pieces of one
// item before the lobby goes to mode 59; the first visit only introduces it. Six state blocks of
// the entry, reached through the overlay's table, run on its frame; the tail draws nothing and
// the close makes no camera request. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/pair_talk_record.h"

namespace game::lobby_task {

using kit::reg;
using namespace talk_screen;

namespace {

constexpr u32 STATES = 6;
constexpr u32 ASK = 1, CONFIRM = 2, FAREWELL = 3, HANDOVER = 4, INTRO = 5;
constexpr u32 PAGE_ASK = 5, PAGE_SHOW_ITEM = 7, PAGE_TOO_FEW = 8, PAGE_FAREWELL = 9, PAGE_DONE = 10, PAGE_INTRO = 12;
constexpr u32 DONE_FLAG = 61, MET_FLAG = 60;
constexpr u32 PIECES = 2;

}  // namespace

// 0x09a941d8 pair_record_reset: a0 = the record; the state and byte +1 cleared.
KIT_BODY(pair_record_reset) {
  KIT_ENTER(pair_record_reset);
  psp_store_u8(reg(R_A0) + PAIR_TALK_RECORD_STATE, 0);
  psp_store_u8(reg(R_A0) + PAIR_TALK_RECORD_BYTE_1, 0);
  KIT_RETURN();
}

// 0x09a941e8 pair_screen_update: a0 = the PairTalkRecord; one frame of its state; a state outside
// 0..5 runs nothing. One guest routine in the 16-byte frame of talk_screen.h: the six state blocks
// are reached through the overlay's state table, run with s0, s1 and a1 as the head left them and
// end in the common exit 0x09a94470 (ra reloaded) and the tail 0x09a94474, which leaves the
// frame. The calls are numbered by block: 1sn for state s.
KIT_ENTRIES(pair_screen_update, inner(0x09a94248), inner(0x09a94308), inner(0x09a943a4), inner(0x09a94420),
            inner(0x09a94444), inner(0x09a94454), inner(0x09a94470), inner(0x09a94474));
KIT_BODY(pair_screen_update) {
  KIT_BEGIN(pair_screen_update);
  TALK_SCREEN_ENTER(1);
  if (state() < STATES) KIT_JUMP(psp_load_u32(PAIR_STATE_CASES + 4 * state()));
  goto common_exit;

  // 0x09a94248 pair_state_open: state 0, the partner's talk and the item as held; once progress
  // flag 61 is set only the closing page; after the first visit the question; the first visit
  // sets flag 60 and only introduces the exchange.
  KIT_LABEL(0x09a94248);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(101, talk_start);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = PAIR_ITEM;
  reg(R_A2) = 1;
  reg(R_A3) = kit::add(record(), PAIR_TALK_RECORD_ENTRY);
  KIT_CALL_NOADDR(102, eboot::item_stock_list_build);
  psp_store_u32(record() + PAIR_TALK_RECORD_ENTRY_COUNT, reg(R_V0));
  reg(R_A0) = game_state();
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(103, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(104, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_DONE, 0);
    set_state(FAREWELL);
    goto common_exit;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = MET_FLAG;
  KIT_CALL_NOADDR(105, eboot::progress_flag_test);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(106, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_ASK, 0);
    set_state(ASK);
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = MET_FLAG;
    KIT_CALL_NOADDR(107, eboot::progress_flag_set);
    KIT_CALL_NOADDR_WITH(108, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_INTRO, 0);
    set_state(INTRO);
  }
  goto common_exit;

  // 0x09a94308 pair_state_ask: state 1, the question; declined, the farewell; taken with two
  // pieces held in the pouch list and the box together, the item shown whole; else the page
  // saying there are too few.
  KIT_LABEL(0x09a94308);
  KIT_CALL_NOADDR_WITH(111, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(112, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    const u32 held = kit::add(psp_load_u16(record() + PAIR_TALK_RECORD_ENTRY + HELD_ITEM_ROW_POUCH_COUNT),
                              psp_load_u16(record() + PAIR_TALK_RECORD_ENTRY + HELD_ITEM_ROW_STORAGE_COUNT));
    if (kit::as_signed(psp_load_u32(record() + PAIR_TALK_RECORD_ENTRY_COUNT)) > 0 &&
        kit::as_signed(held) >= kit::as_signed(PIECES)) {
      set_state(CONFIRM);
      KIT_CALL_NOADDR_WITH(113, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_SHOW_ITEM, 0);
      psp_store_u32(context() + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
    } else {
      KIT_CALL_NOADDR_WITH(114, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_TOO_FEW, 0);
      set_state(FAREWELL);
    }
  }
  goto common_exit;

  // 0x09a943a4 pair_state_confirm: state 2, the confirmation under the item's panel; declined,
  // the farewell; confirmed, two pieces taken and the hand-over.
  KIT_LABEL(0x09a943a4);
  KIT_CALL_NOADDR_WITH(121, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(122, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(123, consume_two_items);
    set_state(HANDOVER);
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = COLOUR_SHOWN;
  reg(R_A3) = 0;
  reg(R_T0) = kit::add(record(), PAIR_TALK_RECORD_ENTRY);
  reg(R_T1) = psp_load_u32(record() + PAIR_TALK_RECORD_ENTRY_COUNT);
  KIT_CALL_NOADDR(124, game_sub::item_detail_panel_draw);
  goto common_exit;

  // 0x09a94420 pair_state_farewell: state 3, the last page, then the close.
  KIT_LABEL(0x09a94420);
  KIT_CALL_NOADDR_WITH(131, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(132, pair_close);
  }
  goto common_exit;

  // 0x09a94444 pair_state_handover: state 4, lobby mode 59 requested; the state stays.
  KIT_LABEL(0x09a94444);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(141, ctl_request_mode59);
  goto common_exit;

  // 0x09a94454 pair_state_intro: state 5, the introduction; confirmed, the hand-over in the next
  // frame; on into the exit.
  KIT_LABEL(0x09a94454);
  KIT_CALL_NOADDR_WITH(151, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) set_state(HANDOVER);

  KIT_LABEL(0x09a94470);  // pair_screen_exit
common_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a94474);  // pair_screen_tail
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a94488 pair_close: a0 = the record; the conversation ends without a camera request. A leaf.
KIT_BODY(pair_close) {
  KIT_ENTER(pair_close);
  const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);
  psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);
  psp_store_u16(lobby + LOBBY_CONTEXT_END_DELAY, END_DELAY);
  psp_store_u8(reg(R_A0) + PAIR_TALK_RECORD_STATE, 0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
