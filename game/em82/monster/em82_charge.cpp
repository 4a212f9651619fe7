// The em82 monster's charge action of table A: a run-up (or a turn) and runs toward the target,
// legs counted by the leg counter +1993; after each leg the monster is handed over to a group-3
// action or the charge closes with motion 113. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 RUN_UP_MOTION = 110, RUN_MOTION = 111, TURN_MOTION = 112, CLOSE_MOTION = 113;
constexpr f32 SOUND_FRAME = 52.0f, RUN_UP_MOVE_FRAME = 30.0f, RUN_MOVE_FRAME = 10.0f;
constexpr u32 SOUND = 92, SOUND_JOINT = 35;
constexpr f32 RUN_UP_SPEED = 32.0f;
constexpr u32 TURN_FLAGS = 2, TURN_FRAMES = 30;
constexpr u32 HAND_OVER_FIRST = 20, HAND_OVER_LAST = 22, CLOSE_START = 10, CLOSING = 11, CLOSED = 12;
constexpr u32 FOLLOW_GROUP = 3, FOLLOW_BASE = 11, FOLLOW_MODE = 4;

// The charge's frame (the description gives none): the monster s0 +4, the skip flag s1 +8, the
// angle flag s2 +12, the speed flag s3 +16, ra +20.
constexpr u32 CHARGE_FRAME = 32, CHARGE_S0 = 4, CHARGE_S1 = 8, CHARGE_S2 = 12, CHARGE_S3 = 16, CHARGE_RA = 20;

u32 angle_flag() { return reg(R_S2); }
u32 speed_flag() { return reg(R_S3); }
s32 legs_left() { return kit::as_signed(kit::sext8(psp_load_u8(monster() + EM82_MONSTER_GROUP3_VARIANT))); }

// The turn rate that covers `degrees`, scaled by the turn bonus +1897 and the motion speed, in
// 30 frames: the low 16 bits of the rounded angle, divided by 30.
void set_turn_rate(f32 degrees) {
  f32 f = static_cast<f32>(psp_load_u8(monster() + GAME_ACTOR_TURN_STATE) + 100);
  f = f * psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  f = f / 100.0f;
  f = f * degrees;
  f = f * 65536.0f;
  f = f / 360.0f;
  f = f + 0.5f;
  psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, (kit::trunc_w(f) & 0xFFFF) / TURN_FRAMES);
}
// The follow-up action of hand-over step S: 11 + 6 x angle + 12 x speed + (S - 20).
u32 follow_up(u32 s) { return FOLLOW_BASE + 6 * angle_flag() + 12 * speed_flag() + (s - HAND_OVER_FIRST); }
// The hand-over step of leg counter c (1 to 3), or 0.
u32 hand_over_step(s32 c) { return c >= 1 && c <= 3 ? HAND_OVER_FIRST + 3 - static_cast<u32>(c) : 0; }

}  // namespace
}  // namespace game::em82

// actor_move_and_accelerate(monster, the rotation words +496) once layer 0 has reached FRAME.
#define EM82_CHARGE_MOVE(N, FRAME)                                                 \
  do {                                                                             \
    EM82_FRAME_TEST(N##0, eboot::animation_frame_reached_test, 0, (FRAME));        \
    if (reg(R_V0) != 0) {                                                          \
      reg(R_A0) = monster();                                                       \
      reg(R_A1) = kit::add(monster(), GAME_ACTOR_PITCH);                           \
      KIT_CALL_NOADDR(N##1, game_task::actor_move_and_accelerate);                 \
    }                                                                              \
  } while (0)
// Hand-over to step S: the step, then at once the change to (3, N, 4).
#define EM82_HAND_OVER(N, S)                                   \
  do {                                                         \
    set_step(S);                                               \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::kit::reg(R_S0), FOLLOW_GROUP, follow_up(S), FOLLOW_MODE); \
  } while (0)

namespace game::em82 {

// 0x09d24420 em82_charge_action: a0 the monster, a1 the skip flag, a2 the angle flag, a3 the speed
// flag. Steps as in the table of the description: 0 the start, 1 the run-up, 2 and 3/5/7 the
// turns, 4/6/8 the runs, 10 and 11 the close, 20 to 22 the hand-over (repeated while +1755 is set).
constexpr kit::frame_layout EM82_CHARGE_ACTION_FRAME{
    CHARGE_FRAME, {{R_RA, CHARGE_RA}, {R_S0, CHARGE_S0}, {R_S1, CHARGE_S1}, {R_S2, CHARGE_S2}, {R_S3, CHARGE_S3}}};
KIT_BODY(em82_charge_action) {
  KIT_BEGIN(em82_charge_action);
  KIT_FRAME_OPEN(EM82_CHARGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (step() == 0) {
    if (reg(R_S1) != 0) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), TURN_MOTION, 0, 0);
    } else {
      start_step();
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), RUN_UP_MOTION, 0, 0);
      set_turn_rate(psp_load_float(EM82_CHARGE_RUN_UP_ANGLES + 4 * angle_flag()));
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, RUN_UP_SPEED);
    }
  } else if (step() == 1) {
    EM82_FRAME_TEST(4, eboot::animation_frame_window_test, 0, SOUND_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = monster();
      reg(R_A1) = SOUND;
      reg(R_A2) = SOUND_JOINT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(5, game_task::actor_joint_sound);
    }
    EM82_CHARGE_MOVE(6, RUN_UP_MOVE_FRAME);
    if (layer_ended(0)) {
      const s32 c = legs_left();
      if (hand_over_step(c) != 0) {
        EM82_HAND_OVER(7, hand_over_step(c));
      } else if (c == 0) {
        set_step(CLOSE_START);
      }
    }
  } else {
    if (step() == 2) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, ::kit::reg(R_S0), TURN_MOTION, 0, 0);
    }
    if (step() == 10) {
      set_step(CLOSING);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, ::kit::reg(R_S0), CLOSE_MOTION, 0, 0);
    }
    const u32 s = step();
    if (s == 3 || s == 5 || s == 7) {
      reg(R_A0) = monster();
      reg(R_A1) = psp_load_u16(monster() + EM82_MONSTER_TURN_RATE);
      reg(R_A2) = TURN_FLAGS;
      KIT_CALL_NOADDR(10, game_task::actor_turn_toward_target);
      if (layer_ended(0)) {
        set_step(step() + 1);
        set_turn_rate(psp_load_float(EM82_CHARGE_LEG_ANGLES + 4 * angle_flag()));
        psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, psp_load_float(EM82_CHARGE_LEG_SPEEDS + 4 * speed_flag()));
        KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, ::kit::reg(R_S0), RUN_MOTION, 0, 0);
      }
    } else if (s == 4 || s == 6 || s == 8) {
      EM82_CHARGE_MOVE(12, RUN_MOVE_FRAME);
      if (layer_ended(0)) {
        psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, kit::sub(psp_load_u8(monster() + EM82_MONSTER_GROUP3_VARIANT), 1) & 0xFF);
        const s32 c = legs_left();
        if (hand_over_step(c) != 0) {
          EM82_HAND_OVER(13, hand_over_step(c));
        } else {
          set_step(CLOSING);
          KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, ::kit::reg(R_S0), CLOSE_MOTION, 0,
                               0);
        }
      }
    } else if (s == CLOSING) {
      if (layer_ended(0)) {
        clear_flag_bit_1();
        set_step(CLOSED);
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(15, em82_end_action);
      }
    } else if (s >= HAND_OVER_FIRST && s <= HAND_OVER_LAST) {
      if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {
        MONSTER_CHANGE_ACTION_NOADDR(16, ::kit::reg(R_S0), FOLLOW_GROUP, follow_up(s), FOLLOW_MODE);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
