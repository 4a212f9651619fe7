// The lottery conversation screen (lobby mode 58): a paid draw with an option list and a tier
// list, the one-time points reward, and the hand-overs to lobby modes 60 and 61. Nine state
// blocks of the entry, reached through the overlay's table, run on its frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/lottery_talk_record.h"

namespace game::lobby_task {

using kit::reg;
using namespace talk_screen;

namespace {

constexpr u32 STATES = 9;
constexpr u32 ASK = 1, OPTION_MENU = 2, TIER_MENU = 3, CONFIRM = 4, FAREWELL = 5, REWARD = 6, TO_MODE60 = 7,
              TO_MODE61 = 8;
constexpr u32 PAGE_ASK = 2, PAGE_OPTIONS = 5, PAGE_TIERS = 6, PAGE_PAID = 7, PAGE_FAREWELL = 8, PAGE_CONFIRM = 9,
              PAGE_PENDING = 10, PAGE_REWARD = 12, PAGE_FIRST_VISIT = 15;
constexpr u32 VISITED_FLAG = 62;
constexpr u32 USE_AWARD_BIT = 42;
constexpr u32 USE_AWARD_COUNT = 100;
constexpr u32 UI_REQUEST_AWARD = 7;

}  // namespace

// 0x09a94568 lottery_record_reset: a0 = the record; the state and byte +1 cleared.
KIT_BODY(lottery_record_reset) {
  KIT_ENTER(lottery_record_reset);
  psp_store_u8(reg(R_A0) + LOTTERY_TALK_RECORD_STATE, 0);
  psp_store_u8(reg(R_A0) + LOTTERY_TALK_RECORD_BYTE_1, 0);
  KIT_RETURN();
}

// 0x09a94578 lottery_screen_update: a0 = the LotteryTalkRecord; one frame of its state, then the
// drawing step. One guest routine in the 16-byte frame of talk_screen.h: the nine state blocks
// are reached through the overlay's state table, run with s0, s1 and a1 as the head left them and
// end in the common exit 0x09a94988 (a0 = the record) and the tail 0x09a9498c, which draws and
// leaves the frame. A state outside 0..8 only draws. The calls are numbered by block: 1snn for
// state s.
KIT_ENTRIES(lottery_screen_update, inner(0x09a945dc), inner(0x09a94704), inner(0x09a94768), inner(0x09a947f8),
            inner(0x09a94884), inner(0x09a948e8), inner(0x09a9490c), inner(0x09a94938), inner(0x09a94964),
            inner(0x09a94988), inner(0x09a9498c));
KIT_BODY(lottery_screen_update) {
  KIT_BEGIN(lottery_screen_update);
  TALK_SCREEN_ENTER(1);
  if (state() < STATES) KIT_JUMP(psp_load_u32(LOTTERY_STATE_CASES + 4 * state()));
  reg(R_A0) = record();
  goto tail;

  // 0x09a945dc lottery_state_open: state 0, the partner's talk and the opening page: a pending
  // value hands over to mode 60 (with the use award), a due reward, the first visit, or the offer.
  KIT_LABEL(0x09a945dc);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(1001, talk_start);
  KIT_CALL_NOADDR(1002, lottery_pending);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(1003, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_PENDING, 0);
    set_state(TO_MODE60);
    reg(R_A0) = game_state();
    reg(R_A1) = USE_AWARD_BIT;
    KIT_CALL_NOADDR(1004, eboot::save_mask64_test_bit);
    if (reg(R_V0) == 0 && psp_load_u8(game_state() + GAME_STATE_FLAGGED_ROLL_COUNTER) >= USE_AWARD_COUNT) {
      reg(R_A0) = game_state();
      reg(R_A1) = USE_AWARD_BIT;
      KIT_CALL_NOADDR(1005, eboot::save_mask64_set_bit);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = UI_REQUEST_AWARD;
      reg(R_A2) = USE_AWARD_BIT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1006, eboot::ui_request_push);
    }
    goto common_exit;
  }
  KIT_CALL_NOADDR(1007, lottery_reward_due);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(1008, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_REWARD, 0);
    set_state(REWARD);
    goto common_exit;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = VISITED_FLAG;
  KIT_CALL_NOADDR(1009, eboot::progress_flag_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = VISITED_FLAG;
    KIT_CALL_NOADDR(1010, eboot::progress_flag_set);
    KIT_CALL_NOADDR_WITH(1011, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FIRST_VISIT, 0);
    set_state(FAREWELL);
  } else {
    KIT_CALL_NOADDR_WITH(1012, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_ASK, 0);
    set_state(ASK);
  }
  goto common_exit;

  // 0x09a94704 lottery_state_ask: state 1, the offer; declined, the farewell; taken, the option
  // list.
  KIT_LABEL(0x09a94704);
  KIT_CALL_NOADDR_WITH(1101, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(1102, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1103, lottery_option_menu_setup);
    KIT_CALL_NOADDR_WITH(1104, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OPTIONS, 0);
    set_state(OPTION_MENU);
  }
  goto common_exit;

  // 0x09a94768 lottery_state_option_menu: state 2, the option list under its page shown whole;
  // backed out, the farewell; chosen, the tier list.
  KIT_LABEL(0x09a94768);
  TALK_SCREEN_SHOW_PAGE(1201);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(1202, lottery_option_input);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(1203, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1204, lottery_tier_menu_setup);
    KIT_CALL_NOADDR_WITH(1205, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_TIERS, 0);
    set_state(TIER_MENU);
  }
  goto common_exit;

  // 0x09a947f8 lottery_state_tier_menu: state 3, the tier list under its page shown whole; backed
  // out, the option list with its cursor kept; chosen, the confirmation page shown whole.
  KIT_LABEL(0x09a947f8);
  TALK_SCREEN_SHOW_PAGE(1301);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(1302, lottery_tier_input);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(1303, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OPTIONS, 0);
    set_state(OPTION_MENU);
  } else if (reg(R_V0) == CONFIRMED) {
    KIT_CALL_NOADDR_WITH(1304, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_CONFIRM, 0);
    psp_store_u32(context() + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
    set_state(CONFIRM);
  }
  goto common_exit;

  // 0x09a94884 lottery_state_confirm: state 4, the confirmation; declined, the tier list with its
  // cursor kept; confirmed, the payment and the draw, then the hand-over.
  KIT_LABEL(0x09a94884);
  KIT_CALL_NOADDR_WITH(1401, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == SECOND) {
    KIT_CALL_NOADDR_WITH(1402, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_TIERS, 0);
    set_state(TIER_MENU);
  } else if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1403, lottery_pay_and_pick);
    KIT_CALL_NOADDR_WITH(1404, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_PAID, 0);
    set_state(TO_MODE61);
  }
  goto common_exit;

  // 0x09a948e8 lottery_state_farewell: state 5, the last page, then the close.
  KIT_LABEL(0x09a948e8);
  KIT_CALL_NOADDR_WITH(1501, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1502, lottery_close);
  }
  goto common_exit;

  // 0x09a9490c lottery_state_reward: state 6, the reward page, then item 816 and the close.
  KIT_LABEL(0x09a9490c);
  KIT_CALL_NOADDR_WITH(1601, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    KIT_CALL_NOADDR(1602, lottery_give_reward);
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1603, lottery_close);
  }
  goto common_exit;

  // 0x09a94938 lottery_state_mode60: state 7, the pending page, then lobby mode 60; the state
  // stays.
  KIT_LABEL(0x09a94938);
  KIT_CALL_NOADDR_WITH(1701, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = context();
    KIT_CALL_NOADDR(1702, ctl_request_mode60);
  }
  goto common_exit;

  // 0x09a94964 lottery_state_mode61: state 8, the page after the payment, then lobby mode 61; the
  // state stays.
  KIT_LABEL(0x09a94964);
  KIT_CALL_NOADDR_WITH(1801, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
  if (reg(R_V0) == CONFIRMED) {
    reg(R_A0) = context();
    KIT_CALL_NOADDR(1802, ctl_request_mode61);
  }

  KIT_LABEL(0x09a94988);  // lottery_screen_exit
common_exit:
  reg(R_A0) = record();
  KIT_LABEL(0x09a9498c);  // lottery_screen_tail
tail:
  KIT_CALL_NOADDR(1803, lottery_screen_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a949a8 lottery_close: a0 = the record; the conversation ends. 16-byte frame (ours): s0 the
// record +8, ra +12.
constexpr kit::frame_layout LOTTERY_CLOSE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_close);
KIT_BODY(lottery_close) {
  KIT_BEGIN(lottery_close);
  KIT_FRAME_OPEN(LOTTERY_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  TALK_SCREEN_END_STEP(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94a08 lottery_pending: v0 = 1 while GameState's pending value is non-zero.
KIT_BODY(lottery_pending) {
  KIT_ENTER(lottery_pending);
  reg(R_V0) = psp_load_u16(game_state() + GAME_STATE_LOTTERY_PENDING) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::lobby_task
