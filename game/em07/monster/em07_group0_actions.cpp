// The em07 monster's action group 0: the switch by action number and its seven stance actions
// (the two rest loops, their capped variants, the two stance changes and the two-phase motion).
// Each handler is a step machine on +469 that waits for the end of the layer-0 motion. Main
// thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::start;
using steps::step_of;

constexpr u32 CASE_COUNT = 8;
constexpr u32 HOLD = 5;
constexpr u32 CAP_CALLS = 30;
constexpr u32 REST_CODES[3] = {1001, 1201, 1401};
constexpr u32 LAYER_BLEND = 10;

void hold_changes(u32 m, u32 value) {
  psp_store_u8(m + GAME_ACTOR_HIT_LOCKOUT, value);
  psp_store_u8(m + GAME_ACTOR_FRAME_MARK, value);
}

}  // namespace

// The three rest codes on layers 0 to 2 where a layer holds another code; the layer index lives
// in s1 across the calls.
#define EM07_REST_LAYERS(N)                                                                        \
  do {                                                                                             \
    for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) = kit::add(reg(R_S1), 1)) {                       \
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S1)) == REST_CODES[reg(R_S1)]) \
        continue;                                                                                  \
      reg(R_A0) = reg(R_S0);                                                                       \
      reg(R_A1) = REST_CODES[reg(R_S1)];                                                           \
      reg(R_A2) = LAYER_BLEND;                                                                     \
      reg(R_A3) = 0;                                                                               \
      reg(R_T0) = reg(R_S1);                                                                       \
      KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);                                       \
    }                                                                                              \
  } while (0)

// The wait of the capped loops: the layer-0 motion's end, or at most 30 calls.
#define EM07_CAPPED_WAIT(N)                                                          \
  do {                                                                               \
    if (layer0_running(reg(R_S0))) {                                                 \
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1); \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                        \
      if (kit::as_signed(left) > 0) goto done;                                       \
    }                                                                                \
    set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                     \
    reg(R_A0) = reg(R_S0);                                                           \
    KIT_CALL_NOADDR(N, em07_end_action);                                             \
  } while (0)

// One frame: 16 bytes, s0 (the monster) +4, s1 (the layer index) +8, ra +12.
constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09d1ec78 em07_action_stance1_loop: a0 the monster; the stance-1 rest on layer codes 1001,
// 1201 and 1401.
KIT_ENTRIES(em07_action_stance1_loop);
KIT_BODY(em07_action_stance1_loop) {
  KIT_BEGIN(em07_action_stance1_loop);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    EM07_REST_LAYERS(1);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em07_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ed60 em07_action_stance1_two_phase: a0 the monster; record 6, then record 7 with +1152
// held at 5.
KIT_ENTRIES(em07_action_stance1_two_phase);
KIT_BODY(em07_action_stance1_two_phase) {
  KIT_BEGIN(em07_action_stance1_two_phase);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 6, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_running(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 7, 0, 0);
  } else if (step_of(reg(R_S0)) == 2) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LINK_FLAG, HOLD);
    if (layer0_running(reg(R_S0))) goto done;
    set_step(reg(R_S0), 3);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LINK_FLAG, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em07_end_action);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ee30 em07_action_stance1_to_0: a0 the monster; record 8, then stance 0.
KIT_ENTRIES(em07_action_stance1_to_0);
KIT_BODY(em07_action_stance1_to_0) {
  KIT_BEGIN(em07_action_stance1_to_0);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_changes(reg(R_S0), HOLD);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 8, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    hold_changes(reg(R_S0), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em07_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1eec8 em07_action_stance0_loop: a0 the monster; the stance-0 rest on record 12.
KIT_ENTRIES(em07_action_stance0_loop);
KIT_BODY(em07_action_stance0_loop) {
  KIT_BEGIN(em07_action_stance0_loop);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 12, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em07_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ef48 em07_action_stance0_to_1: a0 the monster; record 15, then stance 1.
KIT_ENTRIES(em07_action_stance0_to_1);
KIT_BODY(em07_action_stance0_to_1) {
  KIT_BEGIN(em07_action_stance0_to_1);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_changes(reg(R_S0), HOLD);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 15, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    hold_changes(reg(R_S0), 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em07_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1efe0 em07_action_stance1_loop_capped: a0 the monster; the stance-1 rest, at most 30
// calls of waiting (+1044 counts them).
KIT_ENTRIES(em07_action_stance1_loop_capped);
KIT_BODY(em07_action_stance1_loop_capped) {
  KIT_BEGIN(em07_action_stance1_loop_capped);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    EM07_REST_LAYERS(1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CAP_CALLS);
  } else if (step_of(reg(R_S0)) == 1) {
    EM07_CAPPED_WAIT(2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f0e0 em07_action_stance0_loop_capped: a0 the monster; the stance-0 rest, at most 30
// calls of waiting.
KIT_ENTRIES(em07_action_stance0_loop_capped);
KIT_BODY(em07_action_stance0_loop_capped) {
  KIT_BEGIN(em07_action_stance0_loop_capped);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 12, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CAP_CALLS);
  } else if (step_of(reg(R_S0)) == 1) {
    EM07_CAPPED_WAIT(2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f188 em07_group0_action_dispatch: a0 the monster. 16-byte frame, ra +12. Cases 1 to 7
// (0x09d1f1bc .. 0x09d1f21c) run their handler with a0 unchanged and go on at 0x09d1f224 (ra
// reloaded); 0x09d1f228 pops the frame.
KIT_ENTRIES(em07_group0_action_dispatch, inner(0x09d1f1bc), inner(0x09d1f1cc), inner(0x09d1f1dc),
            inner(0x09d1f1ec), resume(0x09d1f1f4), inner(0x09d1f1fc), resume(0x09d1f204), inner(0x09d1f20c),
            resume(0x09d1f214), inner(0x09d1f21c), resume(0x09d1f224), inner(0x09d1f228));
constexpr kit::frame_layout FRAME_OF_EM07_GROUP0_ACTION_DISPATCH{16, {{R_RA, 12}}};
KIT_BODY(em07_group0_action_dispatch) {
  KIT_BEGIN(em07_group0_action_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM07_GROUP0_ACTION_DISPATCH);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < CASE_COUNT) {
    KIT_JUMP(psp_load_u32(EM07_GROUP0_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;

  KIT_LABEL(0x09d1f1bc);
  KIT_CALL_NOADDR(1, em07_action_stance1_loop);
  goto tail;
  KIT_LABEL(0x09d1f1cc);
  KIT_CALL_NOADDR(2, em07_action_stance1_two_phase);
  goto tail;
  KIT_LABEL(0x09d1f1dc);
  KIT_CALL_NOADDR(3, em07_action_stance1_to_0);
  goto tail;
  KIT_LABEL(0x09d1f1ec);
  KIT_CALL(0x09d1f1ec, em07_action_stance0_loop);
  goto tail;
  KIT_LABEL(0x09d1f1fc);
  KIT_CALL(0x09d1f1fc, em07_action_stance0_to_1);
  goto tail;
  KIT_LABEL(0x09d1f20c);
  KIT_CALL(0x09d1f20c, em07_action_stance1_loop_capped);
  goto tail;
  KIT_LABEL(0x09d1f21c);
  KIT_CALL(0x09d1f21c, em07_action_stance0_loop_capped);  // its return is the tail at 0x09d1f224
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1f228);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em07
