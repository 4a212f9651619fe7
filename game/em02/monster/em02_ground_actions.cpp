// The em02 monster's action handlers of groups 0 and 1 and the group-2 curve leap: one-motion
// actions, the timed actions, the turns toward the target (smoothed, with motion and to a point
// fixed at the start) and the leap along the sub-state curves. Each is a state machine over the
// step byte +469. The Parts give the handlers no frame; each keeps the monster in s0 in a 16-byte
// frame (s0 +8, ra +12; the timed 34 action 32 bytes with its position at +16). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

using steps::clear_bit_1;
using steps::timer_out;

constexpr u32 FLAG_20000 = 0x20000;
constexpr u32 STATE_2 = 2;          // GAME_ACTOR_GAUGE_EVENT while the 34 and 8 actions run
constexpr u32 LAYER_BLEND = 10;
constexpr f32 BEHAVIOUR_FRAME = 296.0f, BEHAVIOUR_SCALE = 1.6f;
constexpr u32 BEHAVIOUR_KIND = 51;
constexpr f32 BEHAVIOUR_X = 0.0f, BEHAVIOUR_Y = 100.0f, BEHAVIOUR_Z = 200.0f;
constexpr u32 TURN_LIMIT = 64;
constexpr f32 LEAP_FRAME = 134.0f;
constexpr u32 STRAIGHT_MOTION = 1006;
constexpr f32 STRAIGHT_RATE = 91.0f, TURNING_RATE = 372.0f, TURNING_LAST_FRAME = 89.0f;
constexpr u32 EIGHTH = 8192, LAST_EIGHTH = 0xE000, HALF = 0x8000;

u32 m() { return reg(R_S0); }
// The common opening's stores: step 1, the ground state 0, bit 1 of the flag word cleared.
void open(u32 a) { steps::open(a, 0); }

}  // namespace
}  // namespace game::em02

// The handler's 16-byte frame with the monster in s0.
// Motion number 1 on LAYER (id 1001 + 200 x LAYER, blend 10) unless the layer shows it already.
#define EM02_LAYER_MOTION(N, LAYER)                                                       \
  do {                                                                                    \
    if (psp_load_u16(m() + GAME_ACTOR_MOTION_ID + 2 * (LAYER)) != 1001 + 200 * (LAYER)) { \
      kit::reg(R_A0) = m();                                                               \
      kit::reg(R_A1) = 1001 + 200 * (LAYER);                                              \
      kit::reg(R_A2) = LAYER_BLEND;                                                       \
      kit::reg(R_A3) = 0;                                                                 \
      kit::reg(R_T0) = (LAYER);                                                           \
      KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);                              \
    }                                                                                     \
  } while (0)

// A one-motion action F: motion RECORD, then em02_action_finish once it has ended. EXTRA runs
// first on every call, END_EXTRA at the end of the motion.
#define EM02_ONE_MOTION_ACTION(F, RECORD, EXTRA, END_EXTRA)                               \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(HANDLER_FRAME);                                                        \
    kit::reg(R_S0) = kit::reg(R_A0);                                                      \
    EXTRA;                                                                                \
    if (steps::step_of(m()) == 0) {                                                       \
      open(m());                                                                          \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), RECORD, 0, 0); \
    } else if (steps::step_of(m()) == 1 && !steps::layer0_running(m())) {                 \
      steps::set_step(m(), 2);                                                            \
      END_EXTRA;                                                                          \
      KIT_CALL_NOADDR_WITH(2, em02_action_finish, m());                                   \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

namespace game::em02 {

constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09d1faf0 em02_action_layers_timed: a0 the monster. Motion 1 on layers 0-2 (those that do not
// show it yet), then the action timer counted down; once it has run out, +1205 = 1 on every call.
KIT_BODY(em02_action_layers_timed) {
  KIT_BEGIN(em02_action_layers_timed);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(m()) == 0) {
    steps::set_step(m(), 1);
    clear_bit_1(m());
    EM02_LAYER_MOTION(1, 0);
    EM02_LAYER_MOTION(2, 1);
    EM02_LAYER_MOTION(3, 2);
  } else if (steps::step_of(m()) == 1) {
    if (timer_out(m())) psp_store_u8(m() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fbd0 em02_action_play_1, 0x09d1fc50 em02_action_play_30, 0x09d1fcd0 em02_action_play_32,
// 0x09d1ff18 em02_action_play_8: a0 the monster; one motion, then (0, 1).
EM02_ONE_MOTION_ACTION(em02_action_play_1, 1, (void)0, (void)0)
EM02_ONE_MOTION_ACTION(em02_action_play_30, 30, (void)0, (void)0)
EM02_ONE_MOTION_ACTION(em02_action_play_32, 32, (void)0, (void)0)
EM02_ONE_MOTION_ACTION(em02_action_play_8, 8, (void)0, (void)0)

// 0x09d1fe88 em02_action_play_8_state2: a0 the monster; motion 8 with +1206 at 2 until it ends.
EM02_ONE_MOTION_ACTION(em02_action_play_8_state2, 8, psp_store_u8(m() + GAME_ACTOR_GAUGE_EVENT, STATE_2),
                       psp_store_u8(m() + GAME_ACTOR_GAUGE_EVENT, 0))

// 0x09d1fd50 em02_action_play_34_timed: a0 the monster. Motion 34 for the action timer, then
// (0, 5) in mode 3, asked again while +1755 is set; from frame 296 on the class-6 behaviour at
// (0, 100, 200). 32-byte frame: s0 (the monster) +8, ra +12, the position +16.
constexpr kit::frame_layout FRAME_32_RA_S0{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em02_action_play_34_timed) {
  KIT_BEGIN(em02_action_play_34_timed);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = STATE_2;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  psp_store_u8(m() + GAME_ACTOR_GAUGE_EVENT, STATE_2);
  if (steps::step_of(m()) == 0) {
    open(m());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 34, 0, 0);
  } else if (steps::step_of(m()) == 1) {
    if (timer_out(m())) {
      steps::set_step(m(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, m(), 0, 5, 3);
    }
  } else if (steps::step_of(m()) == 2) {
    if (psp_load_u8(m() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(4, m(), 0, 5, 3);
  }
  reg(R_A0) = kit::add(m(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = BEHAVIOUR_FRAME;
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    psp_store_float(reg(R_SP) + 16, BEHAVIOUR_X);
    psp_store_float(reg(R_SP) + 20, BEHAVIOUR_Y);
    psp_store_float(reg(R_SP) + 24, BEHAVIOUR_Z);
    reg(R_A0) = m();
    reg(R_A1) = BEHAVIOUR_KIND;
    reg(R_A2) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = BEHAVIOUR_SCALE;
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ff98 em02_action_turn_smoothed: a0 the monster; motion 2 and the smoothed turn toward the
// target until it reports the turn made, then (0, 1).
KIT_BODY(em02_action_turn_smoothed) {
  KIT_BEGIN(em02_action_turn_smoothed);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(m()) == 0) {
    open(m());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 2, 0, 0);
  } else if (steps::step_of(m()) == 1) {
    reg(R_A0) = m();
    reg(R_A1) = TURN_LIMIT;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) {
      steps::set_step(m(), 2);
      KIT_CALL_NOADDR_WITH(3, em02_action_finish, m());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20038 em02_action_turn_with_motion: a0 the monster; the turn of the turn table with its
// motions until it reports the turn made, then flag 0x20000 cleared and (0, 1).
KIT_BODY(em02_action_turn_with_motion) {
  KIT_BEGIN(em02_action_turn_with_motion);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(m()) == 0) {
    open(m());
    reg(R_A0) = m();
    reg(R_A1) = EM02_TURN_TABLE;
    KIT_CALL_NOADDR(1, game_task::actor_turn_with_motion_b);
  } else if (steps::step_of(m()) == 1) {
    reg(R_A0) = m();
    reg(R_A1) = EM02_TURN_TABLE;
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      steps::set_step(m(), 2);
      reg(R_A0) = m();
      reg(R_A1) = FLAG_20000;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(4, em02_action_finish, m());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d200e0 em02_action_turn_to_point: a0 the monster. The yaw toward the target point fixed at
// the start picks the motion (6 within an eighth of a turn, else 4 or 3 by the side); then the yaw
// turns toward it by 91 (straight motion) or 372 units a frame at normal speed, the turning
// motions only up to their frame 89, until the motion ends; then (0, 1).
KIT_BODY(em02_action_turn_to_point) {
  KIT_BEGIN(em02_action_turn_to_point);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(m()) == 0) {
    open(m());
    reg(R_A0) = m();
    reg(R_A1) = kit::add(m(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(m(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    psp_store_u16(m() + EM02_MONSTER_TURN_YAW, reg(R_V0) & 0xFFFF);
    {
      const u32 d = kit::sub(psp_load_u16(m() + EM02_MONSTER_TURN_YAW), psp_load_u32(m() + GAME_ACTOR_YAW)) & 0xFFFF;
      reg(R_A1) = (d <= EIGHTH || d >= LAST_EIGHTH) ? 6 : d < HALF ? 4 : 3;
    }
    reg(R_A0) = m();
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (steps::step_of(m()) == 1 && psp_load_u8(m() + GAME_ACTOR_ANIMATION_GATE) == 0) {
    if (!steps::layer0_running(m())) {
      steps::set_step(m(), 2);
      reg(R_A0) = m();
      reg(R_A1) = FLAG_20000;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(4, em02_action_finish, m());
      goto turn_done;
    }
    if (psp_load_u16(m() + GAME_ACTOR_MOTION_ID) == STRAIGHT_MOTION) {
      reg(R_V1) = kit::trunc_w(psp_load_float(m() + GAME_ACTOR_MOTION_SPEED) * STRAIGHT_RATE);
    } else {
      reg(R_A0) = kit::add(m(), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = TURNING_LAST_FRAME;
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) goto turn_done;
      reg(R_V1) = kit::trunc_w(psp_load_float(m() + GAME_ACTOR_MOTION_SPEED) * TURNING_RATE);
    }
    {
      const u32 s = reg(R_V1), y = psp_load_u32(m() + GAME_ACTOR_YAW), t = psp_load_u16(m() + EM02_MONSTER_TURN_YAW);
      const u32 d = kit::sub(t, y) & 0xFFFF;
      if ((kit::add(d, s) & 0xFFFF) < kit::mul(2, s)) {
        psp_store_u32(m() + GAME_ACTOR_YAW, t);
      } else if (d < HALF) {
        psp_store_u32(m() + GAME_ACTOR_YAW, kit::add(y, s) & 0xFFFF);
      } else {
        psp_store_u32(m() + GAME_ACTOR_YAW, kit::sub(y, s) & 0xFFFF);
      }
    }
  }
turn_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20380 em02_action_play_9_move: a0 the monster, a1 the variant (1: airborne from the start,
// flag 0x20000 cleared). Motion 9 with the sub-state 0 curves; from frame 134 on the curve
// movement moves the monster until a curve ends; then (2, 2).
KIT_BODY(em02_action_play_9_move) {
  KIT_BEGIN(em02_action_play_9_move);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(m()) == 0) {
    steps::set_step(m(), 1);
    if (reg(R_A1) == 0) {
      psp_store_u8(m() + GAME_ACTOR_GROUND, 0);
    } else {
      psp_store_u8(m() + GAME_ACTOR_GROUND, steps::AIRBORNE);
      reg(R_A0) = m();
      reg(R_A1) = FLAG_20000;
      KIT_CALL_NOADDR(1, eboot::actor_flags_clear);
    }
    clear_bit_1(m());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 9, 0, 0);
    reg(R_A0) = m();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, em02_substate_set);
    psp_store_u8(m() + EM02_MONSTER_FLIGHT_MARK, 0);
  } else if (steps::step_of(m()) == 1) {
    reg(R_A0) = kit::add(m(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = LEAP_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      steps::set_step(m(), 2);
      psp_store_u8(m() + GAME_ACTOR_GROUND, steps::AIRBORNE);
      KIT_CALL_NOADDR_WITH(5, em02_move_on_curves, m());
    }
  } else if (steps::step_of(m()) == 2) {
    KIT_CALL_NOADDR_WITH(6, em02_move_on_curves, m());
    if (reg(R_V0) != 0) {
      steps::set_step(m(), 3);
      reg(R_A0) = m();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(7, em02_action_finish_to_2_2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
