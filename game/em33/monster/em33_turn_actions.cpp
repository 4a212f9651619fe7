// The em33 monster's turning, timed-wait and multi-motion actions: a turn toward the target point
// by one of two motions, a wait on the step timer that asks for action (0, 9), two single-motion
// actions with state bytes, a two-motion sequence, a turn at up to 256 units a frame, the half-
// turn spins and the pivot whose motion the angle picks. Main thread only, while the em33
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game_records/eboot/game_actor.h"

namespace game::em33 {
namespace {

constexpr u32 HALF_TURN = 0x8000;
constexpr u32 STATE_HELD = 2;          // +1206 while the timed wait or the motion-64 action runs
constexpr u32 REACTION_CLASS_WAIT = 2;
constexpr u32 WAIT_NEXT_INDEX = 9;
constexpr u32 WAIT_NEXT_MODE = 4;
constexpr u32 FACE_RATE = 256;
constexpr u32 SPIN_STEP = 2184;
constexpr u32 SPIN_EXTRA = 8;
constexpr f32 SPIN_END_FRAME = 30.0f;
constexpr u32 PIVOT_NEAR = 0x3001;     // within 12,288 units to either side: the short pivot
constexpr u32 PIVOT_NEAR_BACK = 0xD000;
constexpr u32 PIVOT_QUARTER_MOTION = 1018;
constexpr f32 PIVOT_QUARTER_FRAME = 26.0f;
constexpr u32 PIVOT_QUARTER_STEP = 0x4000 / 13;
constexpr f32 PIVOT_HALF_FRAME = 30.0f;
constexpr u32 PIVOT_HALF_STEP = 0x8000 / 15;
constexpr u32 CLEAR_BIT_1 = 0xFFFFFFFD;

u32 actor() { return reg(R_S0); }
u32 step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
bool motion_ended() { return (psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
bool gated() { return psp_load_u8(actor() + GAME_ACTOR_ANIMATION_GATE) != 0; }
u32 yaw() { return psp_load_u32(actor() + GAME_ACTOR_YAW); }
// The target yaw less the yaw, modulo 65536.
u32 goal_difference() { return kit::sub(psp_load_u32(actor() + GAME_ACTOR_TURN_GOAL), yaw()) & 0xFFFF; }

void motion_args(u32 record, u32 blend) {
  reg(R_A0) = actor();
  reg(R_A1) = record;
  reg(R_A2) = blend;
  reg(R_A3) = 0;
}
void yaw_args() {
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
}
void frame_args(f32 frame) {
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// 0x09d1a9c0 em33_action_turn_to_point: motion 7 toward increasing yaw (up to a half turn), 8
// the other way; the yaw itself is left to the motion.
KIT_BODY(em33_action_turn_to_point) {
  KIT_BEGIN(em33_action_turn_to_point);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    yaw_args();
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    psp_store_u32(actor() + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
    motion_args(goal_difference() < HALF_TURN + 1 ? 7 : 8, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step() == 1 && motion_ended()) {
    set_step(2);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1aa88 em33_action_timed_wait: motions 65 and 67, then the step timer; at its end action
// (0, 9) in mode 4, asked again every run while the change-action method refuses it.
KIT_BODY(em33_action_timed_wait) {
  KIT_BEGIN(em33_action_timed_wait);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = REACTION_CLASS_WAIT;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, STATE_HELD);
  if (step() == 0) {
    set_step(1);
    motion_args(65, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step() == 1) {
    if (motion_ended()) {
      set_step(2);
      motion_args(67, 0);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step() == 2) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(3);
      goto ask_next;
    }
  } else if (step() == 3 && psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
  ask_next:
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    reg(R_A2) = WAIT_NEXT_INDEX;
    reg(R_A3) = WAIT_NEXT_MODE;
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1aba8 em33_action_motion_64: motion 64 with +1206 held at 2 until it ends.
KIT_BODY(em33_action_motion_64) {
  KIT_BEGIN(em33_action_motion_64);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, STATE_HELD);
    motion_args(64, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1) {
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, STATE_HELD);
    if (motion_ended()) {
      set_step(2);
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(2, em33_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ac30 em33_action_motion_69: motion 69; its end clears +1315.
KIT_BODY(em33_action_motion_69) {
  KIT_BEGIN(em33_action_motion_69);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(69, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1 && motion_ended()) {
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 0);
    set_step(2);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ad18 em33_action_motion_38_then_1: motion 38, one more run, motion 1 blended over 8
// frames, then the end.
KIT_BODY(em33_action_motion_38_then_1) {
  KIT_BEGIN(em33_action_motion_38_then_1);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(38, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() >= 1 && step() <= 3 && motion_ended()) {
    if (step() == 1) {
      set_step(2);
    } else if (step() == 2) {
      set_step(3);
      motion_args(1, 8);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    } else {
      set_step(4);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(3, em33_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1af00 em33_action_face_point: motion 9 while the yaw turns toward the target point by up
// to 256 units a frame; the action ends in the frame the turn is under a full step.
KIT_BODY(em33_action_face_point) {
  KIT_BEGIN(em33_action_face_point);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    yaw_args();
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    psp_store_u32(actor() + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
    motion_args(9, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step() == 1) {
    psp_store_u32(actor() + GAME_ACTOR_TURN_GOAL, psp_load_u16(actor() + GAME_ACTOR_TURN_GOAL));
    {
      const u32 d = goal_difference();
      const u32 m = d < HALF_TURN ? d : kit::neg(d) & 0xFFFF;
      const u32 s = m < FACE_RATE ? m : FACE_RATE;
      psp_store_u32(actor() + GAME_ACTOR_YAW, d < HALF_TURN ? kit::add(yaw(), s) : kit::sub(yaw(), s));
      if (s >= FACE_RATE) {
        KIT_FRAME_RETURN();
      }
    }
    set_step(2);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The half-turn spin: record R, CHANGE a frame while the layer is not gated, EXTRA more when frame
// 30 is reached; the end when the motion has run out.
#define EM33_SPIN(F, R, CHANGE, EXTRA)                                                     \
  KIT_BODY(F) {                                                                            \
    KIT_BEGIN(F);                                                                          \
    KIT_FRAME_OPEN(EM33_HANDLER_FRAME);                                                    \
    kit::reg(R_S0) = kit::reg(R_A0);                                                       \
    if (step() == 0) {                                                                     \
      set_step(1);                                                                         \
      motion_args((R), 0);                                                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                     \
    } else if (step() == 1) {                                                              \
      if (!gated()) {                                                                      \
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(yaw(), (CHANGE)));                \
        frame_args(SPIN_END_FRAME);                                                        \
        KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);                           \
        if (reg(R_V0) != 0) {                                                              \
          set_step(2);                                                                     \
          psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(yaw(), (EXTRA)));               \
        }                                                                                  \
      }                                                                                    \
    } else if (step() == 2 && motion_ended()) {                                            \
      set_step(3);                                                                         \
      reg(R_A0) = actor();                                                                 \
      KIT_CALL_NOADDR(3, em33_return_to_rest);                                             \
    }                                                                                      \
    KIT_FRAME_RETURN();                                                                    \
    KIT_END();                                                                             \
  }

// 0x09d1b408 em33_action_spin_15: record 15, turning toward increasing yaw.
EM33_SPIN(em33_action_spin_15, 15, SPIN_STEP, SPIN_EXTRA)
// 0x09d1b4d8 em33_action_spin_22: record 22, turning toward decreasing yaw.
EM33_SPIN(em33_action_spin_22, 22, kit::neg(SPIN_STEP), kit::neg(SPIN_EXTRA))

// 0x09d1b7a0 em33_action_pivot_to_point: record 18 for a target within 12,288 units, else 15 or
// 22 by side; the yaw follows at a quarter turn over 13 frames (motion 1018) or a half turn over
// 15 and snaps to the target within a step.
KIT_BODY(em33_action_pivot_to_point) {
  KIT_BEGIN(em33_action_pivot_to_point);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & CLEAR_BIT_1);
    yaw_args();
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    psp_store_u32(actor() + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
    {
      const u32 d = goal_difference();
      motion_args(d < PIVOT_NEAR || d >= PIVOT_NEAR_BACK ? 18 : (d < HALF_TURN ? 15 : 22), 0);
    }
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step() == 1) {
    if (!gated()) {
      {
        const bool quarter = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) == PIVOT_QUARTER_MOTION;
        const u32 s = quarter ? PIVOT_QUARTER_STEP : PIVOT_HALF_STEP;
        const u32 t = psp_load_u32(actor() + GAME_ACTOR_TURN_GOAL);
        const u32 d = goal_difference();
        u32 next = t;
        if ((kit::add(d, s) & 0xFFFF) >= 2 * s) next = (d < HALF_TURN ? kit::add(yaw(), s) : kit::sub(yaw(), s)) & 0xFFFF;
        psp_store_u32(actor() + GAME_ACTOR_YAW, next);
        frame_args(quarter ? PIVOT_QUARTER_FRAME : PIVOT_HALF_FRAME);
      }
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) set_step(2);
    }
  } else if (step() == 2 && motion_ended()) {
    set_step(3);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(4, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
