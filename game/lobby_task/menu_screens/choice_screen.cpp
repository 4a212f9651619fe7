// The mode-45 choice conversation: the character offers one of three options for 300 of the
// GameState counter, the player picks and confirms, pays, and the lobby is handed over to mode 53.
// Seven state blocks of the entry, reached through the overlay's table, run on its frame; the
// drawing step runs every frame after them. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/choice_talk_record.h"

namespace game::lobby_task {

using kit::reg;
using namespace talk_screen;

namespace {

constexpr u32 STATES = 7;
constexpr u32 OFFER = 1, PICK = 2, CONFIRM = 3, FAREWELL = 4, HANDOVER = 5, DONE = 6;
constexpr u32 PAGE_OFFER = 5, PAGE_FAREWELL = 8, PAGE_TOO_LITTLE = 9, PAGE_CONFIRM = 10, PAGE_OPTIONS = 11,
              PAGE_DONE = 13;
constexpr u32 DONE_FLAG = 97;
constexpr u32 PRICE = 300;
constexpr u32 PANEL_LAYER = 10;
constexpr u32 TEXT_LAYER = 1;

}  // namespace

// 0x09a93020 choice_record_reset: a0 = the record; the state and byte +1 cleared.
KIT_BODY(choice_record_reset) {
  KIT_ENTER(choice_record_reset);
  psp_store_u8(reg(R_A0) + CHOICE_TALK_RECORD_STATE, 0);
  psp_store_u8(reg(R_A0) + CHOICE_TALK_RECORD_BYTE_1, 0);
  KIT_RETURN();
}

// 0x09a93030 choice_screen_update: a0 = the ChoiceTalkRecord; one frame of its state, then the
// drawing step. One guest routine in the 16-byte frame of talk_screen.h: the seven state blocks
// are reached through the overlay's state table, run with s0, s1 and a1 as the head left them
// and end in the common exit 0x09a932ac (a0 = the record) and the tail 0x09a932b0, which draws
// and leaves the frame. A state outside 0..6 only draws. The calls are numbered by block: 1sn
// for state s, 171 for the tail.
KIT_ENTRIES(choice_screen_update, inner(0x09a93094), inner(0x09a930f0), inner(0x09a9317c), inner(0x09a93208),
            inner(0x09a9325c), inner(0x09a93280), inner(0x09a93290), inner(0x09a932ac), inner(0x09a932b0));
KIT_BODY(choice_screen_update) {
  KIT_BEGIN(choice_screen_update);
  TALK_SCREEN_ENTER(1);
  if (state() < STATES) KIT_JUMP(psp_load_u32(CHOICE_STATE_CASES + 4 * state()));
  reg(R_A0) = record();
  goto tail;

  // 0x09a93094 choice_state_open: state 0, the partner's talk; once progress flag 97 is set only
  // the closing page, else the offer.
  KIT_LABEL(0x09a93094);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(101, talk_start);
  reg(R_A0) = game_state();
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(102, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(103, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_DONE, 0);
    set_state(DONE);
  } else {
    KIT_CALL_NOADDR_WITH(104, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OFFER, 0);
    set_state(OFFER);
  }
  goto common_exit;

  // 0x09a930f0 choice_state_offer: state 1, the offer; declined, the farewell; taken, the
  // options when the counter holds the price, else the page saying it does not.
  KIT_LABEL(0x09a930f0);
  KIT_CALL_NOADDR_WITH(111, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(112, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    KIT_CALL_NOADDR(113, counter_at_least_300);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(114, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_TOO_LITTLE, 0);
      set_state(FAREWELL);
    } else {
      KIT_CALL_NOADDR_WITH(115, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OPTIONS, 0);
      set_state(PICK);
      psp_store_u8(record() + CHOICE_TALK_RECORD_CURSOR, 0);
    }
  }
  goto common_exit;

  // 0x09a9317c choice_state_pick: state 2, the options under their page shown whole; backed
  // out, the farewell; chosen, the confirmation page shown whole.
  KIT_LABEL(0x09a9317c);
  TALK_SCREEN_SHOW_PAGE(121);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(122, choice_option_input);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(123, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    KIT_CALL_NOADDR_WITH(124, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_CONFIRM, 0);
    set_state(CONFIRM);
    psp_store_u32(context() + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
  }
  goto common_exit;

  // 0x09a93208 choice_state_confirm: state 3, the confirmation; declined, the options with the
  // cursor kept; confirmed, the payment and the hand-over.
  KIT_LABEL(0x09a93208);
  KIT_CALL_NOADDR_WITH(131, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(132, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OPTIONS, 0);
    set_state(PICK);
  } else if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(133, choice_pay);
    set_state(HANDOVER);
  }
  goto common_exit;

  // 0x09a9325c choice_state_farewell: state 4, the last page, then the close.
  KIT_LABEL(0x09a9325c);
  KIT_CALL_NOADDR_WITH(141, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(142, choice_close);
  }
  goto common_exit;

  // 0x09a93280 choice_state_handover: state 5, lobby mode 53 requested; the state stays.
  KIT_LABEL(0x09a93280);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(151, ctl_request_mode53);
  goto common_exit;

  // 0x09a93290 choice_state_done: state 6, the closing page, then the close; on into the exit.
  KIT_LABEL(0x09a93290);
  KIT_CALL_NOADDR_WITH(161, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(162, choice_close);
  }

  KIT_LABEL(0x09a932ac);  // choice_screen_exit
common_exit:
  reg(R_A0) = record();
  KIT_LABEL(0x09a932b0);  // choice_screen_tail
tail:
  KIT_CALL_NOADDR(171, choice_screen_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a932d0 choice_close: a0 = the record; the conversation ends. 16-byte frame (ours): s0 the
// record +8, ra +12.
constexpr kit::frame_layout CHOICE_CLOSE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(choice_close);
KIT_BODY(choice_close) {
  KIT_BEGIN(choice_close);
  KIT_FRAME_OPEN(CHOICE_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  TALK_SCREEN_END_STEP(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93330 counter_at_least_300: v0 = 1 when the GameState counter holds the price (signed).
KIT_BODY(counter_at_least_300) {
  KIT_ENTER(counter_at_least_300);
  reg(R_V0) = kit::as_signed(psp_load_u32(game_state() + GAME_STATE_BALANCE)) >= kit::as_signed(PRICE) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a93458 choice_screen_draw: a0 = the record; the option panel (bright while the player picks,
// grey under the confirmation) or, on the offer and the farewell, only the layer; the counter box
// with all of them. 16-byte frame (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout CHOICE_SCREEN_DRAW_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(choice_screen_draw);
KIT_BODY(choice_screen_draw) {
  KIT_BEGIN(choice_screen_draw);
  KIT_FRAME_OPEN(CHOICE_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 s = kit::sext8(psp_load_u8(reg(R_S0)));
    if (s != PICK && s != CONFIRM && s != OFFER && s != FAREWELL) goto done;
  }
  if (kit::sext8(psp_load_u8(reg(R_S0))) == CONFIRM || kit::sext8(psp_load_u8(reg(R_S0))) == PICK) {
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0))) == CONFIRM ? COLOUR_SHOWN : COLOUR_ACTIVE;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, choice_panel_draw);
  } else {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, PANEL_LAYER);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = TEXT_LAYER;
    KIT_CALL_NOADDR(2, eboot::text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(3, eboot::ui_emit_2d_state);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(4, eboot::value_box_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
