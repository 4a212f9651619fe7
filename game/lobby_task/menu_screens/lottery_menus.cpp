// The lottery conversation's decisions: one frame of input on its option and tier lists, the
// affordability of a tier, the payment with the weighted outcome draw, and the one-time points
// reward. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/lottery_talk_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 OPTION_ROWS = 7, TIER_ROWS = 5;
constexpr u32 SOUND_ACCEPT = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 OUTCOMES = 6;
constexpr u32 POINTS_DIVISOR = 100;
constexpr u32 POINTS_FOR_REWARD = 100;
constexpr u32 REWARD_ITEM = 816;
// lottery_pay_and_pick's frame: the copy of the weights.
constexpr u32 WEIGHTS_COPY = 24;

u32 tier_cost(u32 tier) { return psp_load_u16(LOTTERY_COSTS + 2 * kit::sext8(tier & 0xFF)); }

}  // namespace

// One frame of a lottery list's input on the record in s0: cross accepts a row below LIMIT (and,
// for the tiers, one the funds pay; AFFORD_TEST is 1 there), circle backs out, up and down move
// CURSOR within ROWS (calls N1..N7).
#define LOTTERY_LIST_INPUT(N, CURSOR, LIMIT, ROWS, AFFORD_TEST)                                  \
  do {                                                                                           \
    KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::buttons_unless_blocked, ::game::game_state());     \
    if ((reg(R_V0) & PAD_CROSS) != 0) {                                                          \
      if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + (CURSOR)))) <                        \
          kit::as_signed(psp_load_u8(reg(R_S0) + (LIMIT)))) {                                    \
        if (AFFORD_TEST) {                                                                       \
          reg(R_A0) = reg(R_S0);                                                                 \
          reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + (CURSOR)));                             \
          KIT_CALL_NOADDR(N##2, lottery_can_afford);                                             \
        } else {                                                                                 \
          reg(R_V0) = 1;                                                                         \
        }                                                                                        \
        if (reg(R_V0) != 0) {                                                                    \
          KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));                                             \
          reg(R_V0) = STEP_CONFIRMED;                                                            \
          break;                                                                                 \
        }                                                                                        \
      }                                                                                          \
      KIT_CALL_NOADDR_WITH(N##4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                \
      reg(R_V0) = STEP_RUNNING;                                                                  \
    } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {                                                  \
      KIT_CALL_NOADDR_WITH(N##5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                   \
      reg(R_V0) = STEP_CANCELLED;                                                                \
    } else {                                                                                     \
      reg(R_A0) = lobby_context();                                                               \
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + (CURSOR)));                                 \
      reg(R_A2) = (ROWS);                                                                        \
      KIT_CALL_NOADDR(N##6, cursor_step_wrap);                                                   \
      psp_store_u8(reg(R_S0) + (CURSOR), reg(R_V0) & 0xFF);                                      \
      reg(R_V0) = STEP_RUNNING;                                                                  \
    }                                                                                            \
  } while (0)

// 0x09a94a28 lottery_can_afford: a1 = the tier (signed byte); v0 = 1 when the funds counter
// covers its cost.
KIT_BODY(lottery_can_afford) {
  KIT_ENTER(lottery_can_afford);
  const u32 funds = psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE);
  reg(R_V0) = kit::as_signed(funds) >= kit::as_signed(tier_cost(reg(R_A1))) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a94a60 lottery_option_input: a0 = the LotteryTalkRecord; v0 = 0 accepted, 3 backed out,
// 2 nothing decided. 32-byte frame: s0 the record +24, ra +28.
constexpr kit::frame_layout LOTTERY_OPTION_INPUT_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(lottery_option_input);
KIT_BODY(lottery_option_input) {
  KIT_BEGIN(lottery_option_input);
  KIT_FRAME_OPEN(LOTTERY_OPTION_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  LOTTERY_LIST_INPUT(1, LOTTERY_TALK_RECORD_OPTION_CURSOR, LOTTERY_TALK_RECORD_OPTION_LIMIT, OPTION_ROWS, false);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94b68 lottery_tier_input: a0 = the LotteryTalkRecord; as the option input on the tier
// list, which also refuses a tier the funds cannot pay. 32-byte frame: s0 the record +24, ra +28.
constexpr kit::frame_layout LOTTERY_TIER_INPUT_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(lottery_tier_input);
KIT_BODY(lottery_tier_input) {
  KIT_BEGIN(lottery_tier_input);
  KIT_FRAME_OPEN(LOTTERY_TIER_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  LOTTERY_LIST_INPUT(1, LOTTERY_TALK_RECORD_TIER_CURSOR, LOTTERY_TALK_RECORD_TIER_LIMIT, TIER_ROWS, true);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94c88 lottery_pay_and_pick: a0 = the LotteryTalkRecord. The choice kept, the points
// raised by cost / 100 (saturating), the outcome drawn from the weights by a 0..15 value of the
// game_sub stream, the cost paid from the funds. 32-byte frame: s0 = GameState + LOTTERY_OPTION
// +4, s1 the record +8, ra +12, the weights copied to +24. The copy loop 0x09a94d24 runs with
// a0 = the index, a1 = the weight table, a2 = the copy; the draw loop 0x09a94d64 with a0 = the
// index, a1 = the draw value, a2 = the copy.
constexpr kit::frame_layout LOTTERY_PAY_AND_PICK_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_pay_and_pick, inner(0x09a94d24), inner(0x09a94d64));
KIT_BODY(lottery_pay_and_pick) {
  KIT_BEGIN(lottery_pay_and_pick);
  KIT_FRAME_OPEN(LOTTERY_PAY_AND_PICK_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = game_state() + GAME_STATE_LOTTERY_OPTION;
  psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S1) + LOTTERY_TALK_RECORD_OPTION_CURSOR));
  psp_store_u8(reg(R_S0) + (GAME_STATE_LOTTERY_TIER - GAME_STATE_LOTTERY_OPTION),
               psp_load_u8(reg(R_S1) + LOTTERY_TALK_RECORD_TIER_CURSOR));
  {
    const u32 added = tier_cost(psp_load_u8(reg(R_S1) + LOTTERY_TALK_RECORD_TIER_CURSOR)) / POINTS_DIVISOR;
    const u32 points_at = reg(R_S0) + (GAME_STATE_LOTTERY_POINTS - GAME_STATE_LOTTERY_OPTION);
    const u32 points = psp_load_u32(points_at);
    psp_store_u32(points_at, points >= 0xFFFFFFFFu - added ? 0xFFFFFFFFu : points + added);
  }
  reg(R_A0) = 0;
  reg(R_A1) = LOTTERY_WEIGHTS;
  reg(R_A2) = kit::add(reg(R_SP), WEIGHTS_COPY);
  KIT_LABEL(0x09a94d24);  // the copy loop
  while (reg(R_A0) < OUTCOMES) {
    psp_store_u8(reg(R_A2) + reg(R_A0), psp_load_u8(reg(R_A1) + reg(R_A0)));
    reg(R_A0) = reg(R_A0) + 1;
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  KIT_CALL_NOADDR(1, game_sub::flagged_record_random);
  reg(R_A1) = reg(R_V0) & 15;
  reg(R_A0) = 0;
  reg(R_A2) = kit::add(reg(R_SP), WEIGHTS_COPY);
  KIT_LABEL(0x09a94d64);  // the draw loop
  while (reg(R_A0) < OUTCOMES) {
    const u32 weight = kit::sext8(psp_load_u8(reg(R_A2) + reg(R_A0)));
    if (kit::as_signed(reg(R_A1)) < kit::as_signed(weight)) {
      psp_store_u8(reg(R_S0) + (GAME_STATE_LOTTERY_OUTCOME - GAME_STATE_LOTTERY_OPTION), reg(R_A0));
      break;
    }
    reg(R_A1) = kit::sext8(kit::sub(reg(R_A1), weight) & 0xFF);
    reg(R_A0) = reg(R_A0) + 1;
  }
  psp_store_u8(reg(R_S1) + LOTTERY_TALK_RECORD_OUTCOME,
               psp_load_u8(reg(R_S0) + (GAME_STATE_LOTTERY_OUTCOME - GAME_STATE_LOTTERY_OPTION)));
  reg(R_A0) = game_state();
  reg(R_A1) = kit::neg(tier_cost(psp_load_u8(reg(R_S1) + LOTTERY_TALK_RECORD_TIER_CURSOR)));
  KIT_CALL_NOADDR(2, eboot::second_balance_add_clamped);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94dd8 lottery_reward_due: v0 = 1 while the reward was not given and the points reach 100.
KIT_BODY(lottery_reward_due) {
  KIT_ENTER(lottery_reward_due);
  reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_LOTTERY_REWARD_GIVEN) == 0 &&
                      psp_load_u32(game_state() + GAME_STATE_LOTTERY_POINTS) >= POINTS_FOR_REWARD
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09a94e20 lottery_give_reward: item 816 handed out when there is room; only then is it marked
// given. v0 as give_item_if_room left it. 16-byte frame: ra +12.
constexpr kit::frame_layout LOTTERY_GIVE_REWARD_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lottery_give_reward);
KIT_BODY(lottery_give_reward) {
  KIT_BEGIN(lottery_give_reward);
  KIT_FRAME_OPEN(LOTTERY_GIVE_REWARD_FRAME);
  reg(R_A0) = lobby_context();
  reg(R_A1) = REWARD_ITEM;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, give_item_if_room);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(game_state() + GAME_STATE_LOTTERY_REWARD_GIVEN, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
