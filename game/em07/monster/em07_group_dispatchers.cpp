// The em07 dispatchers of action groups 3 to 7: for groups 3 and 4 the action index +665 picks,
// through a table in the overlay's data, a case block that calls its handler inside the
// dispatcher's frame; groups 5 to 7 compare the index. Also the short pause, action (6, 153).
// Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

using steps::set_step;
using steps::step_of;

constexpr u32 GROUP3_CASE_COUNT = 6;
constexpr u32 GROUP4_CASE_COUNT = 7;
constexpr u32 PAUSE_INDEX = 153;
constexpr u32 PAUSE_HOLD = 5;
constexpr u32 PAUSE_CALLS = 5;

}  // namespace

// 0x09d20218 em07_group3_action_dispatch: a0 the monster. 16-byte frame, ra +12. The blocks
// 0x09d2024c + 16 k call their handler with a1 the table's base and go on at the tail 0x09d202a4
// (ra reloaded); 0x09d202a8 pops the frame.
KIT_ENTRIES(em07_group3_action_dispatch, inner(0x09d2024c), resume(0x09d20254), inner(0x09d2025c), resume(0x09d20264),
            inner(0x09d2026c), resume(0x09d20274), inner(0x09d2027c), resume(0x09d20284), inner(0x09d2028c),
            resume(0x09d20294), inner(0x09d2029c), resume(0x09d202a4), inner(0x09d202a8));
// The dispatchers' frame: ra at +12.
constexpr kit::frame_layout DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em07_group3_action_dispatch) {
  KIT_BEGIN(em07_group3_action_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < GROUP3_CASE_COUNT) {
    reg(R_A1) = EM07_GROUP3_CASES;
    KIT_JUMP(psp_load_u32(EM07_GROUP3_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;
  KIT_LABEL(0x09d2024c);
  KIT_CALL(0x09d2024c, em07_action_play_13);
  goto tail;
  KIT_LABEL(0x09d2025c);
  KIT_CALL(0x09d2025c, em07_action_area_objects);
  goto tail;
  KIT_LABEL(0x09d2026c);
  KIT_CALL(0x09d2026c, em07_action_area_count);
  goto tail;
  KIT_LABEL(0x09d2027c);
  KIT_CALL(0x09d2027c, em07_action_swing_13);
  goto tail;
  KIT_LABEL(0x09d2028c);
  KIT_CALL(0x09d2028c, em07_action_area_stage_2);
  goto tail;
  KIT_LABEL(0x09d2029c);
  KIT_CALL(0x09d2029c, em07_action_area_stage_3);  // its return is the tail at 0x09d202a4
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d202a8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20828 em07_group4_action_dispatch: a0 the monster. 16-byte frame, ra +12. The blocks
// 0x09d2085c + 16 k call their handler with a1 the table's base and go on at the tail 0x09d208b4
// (ra reloaded); 0x09d208b8 pops the frame. Index 6 goes wherever the table's seventh word says.
KIT_ENTRIES(em07_group4_action_dispatch, inner(0x09d2085c), resume(0x09d20864), inner(0x09d2086c), resume(0x09d20874),
            inner(0x09d2087c), resume(0x09d20884), inner(0x09d2088c), resume(0x09d20894), inner(0x09d2089c),
            resume(0x09d208a4), inner(0x09d208ac), resume(0x09d208b4), inner(0x09d208b8));
KIT_BODY(em07_group4_action_dispatch) {
  KIT_BEGIN(em07_group4_action_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < GROUP4_CASE_COUNT) {
    reg(R_A1) = EM07_GROUP4_CASES;
    KIT_JUMP(psp_load_u32(EM07_GROUP4_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;
  KIT_LABEL(0x09d2085c);
  KIT_CALL(0x09d2085c, em07_action_play_68_60_61);
  goto tail;
  KIT_LABEL(0x09d2086c);
  KIT_CALL(0x09d2086c, em07_action_play_62);
  goto tail;
  KIT_LABEL(0x09d2087c);
  KIT_CALL(0x09d2087c, em07_action_move_63);
  goto tail;
  KIT_LABEL(0x09d2088c);
  KIT_CALL(0x09d2088c, em07_action_play_68);
  goto tail;
  KIT_LABEL(0x09d2089c);
  KIT_CALL(0x09d2089c, em07_action_play_62_15);
  goto tail;
  KIT_LABEL(0x09d208ac);
  KIT_CALL(0x09d208ac, em07_action_play_68_60_hold_61);  // its return is the tail at 0x09d208b4
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d208b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20a38 em07_group5_action_dispatch: a0 the monster; index 0 runs action (5, 0). 16-byte
// frame, ra +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em07_group5_action_dispatch, resume(0x09d20a5c));
KIT_BODY(em07_group5_action_dispatch) {
  KIT_BEGIN(em07_group5_action_dispatch);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL(0x09d20a54, em07_action_sequence_8_67);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21188 em07_group6_action_dispatch: a0 the monster; the handler of index 153, 1 or 0 of
// groups 6 and 7. 16-byte frame, ra +12.
KIT_ENTRIES(em07_group6_action_dispatch);
KIT_BODY(em07_group6_action_dispatch) {
  KIT_BEGIN(em07_group6_action_dispatch);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == PAUSE_INDEX) {
    KIT_CALL_NOADDR(1, em07_action_wait_5);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(2, em07_action_route_walk);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(3, em07_action_walk_in);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21128 em07_action_wait_5: a0 the monster; action (6, 153): five calls of waiting, then
// the common end. 16-byte frame: s0 (monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_action_wait_5);
KIT_BODY(em07_action_wait_5) {
  KIT_BEGIN(em07_action_wait_5);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, PAUSE_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, PAUSE_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, PAUSE_CALLS);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, em07_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
