// The em82 monster's two emit actions of table A: motion 108 and, when layer 0 crosses the frame of
// an emit record, a task object created at joint 34 through spawn_task_object_08. The aimed
// variant first turns in place and steers toward the aim point until frame 80. Main thread only,
// while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_emit_record.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 TURN_ANGLE = 3640, TURN_SPEED = 3, TURN_RECORD_A = 6, TURN_RECORD_B = 5;
constexpr u32 EMIT_MOTION = 108, BLEND_MODE = 4, BLEND_FRAMES = 44;
constexpr u32 EMIT_JOINT = 34, EMIT_KIND = 28, EMIT_KIND_ALT = 40;
constexpr u32 STEER_STEP = 68, STEER_FLAGS = 1;
constexpr f32 STEER_UNTIL = 80.0f, SPEED_SCALED_FRAME = 2.0f;

// The aimed action's frame (the description gives none): the monster s0 +4, the table index s1
// +8, the kind flag s2 +12, the blend flag s3 +16, the no-aim flag s4 +20, ra +24.
constexpr u32 AIM_FRAME = 32, AIM_S0 = 4, AIM_S1 = 8, AIM_S2 = 12, AIM_S3 = 16, AIM_S4 = 20, AIM_RA = 24;

// The emit frame of record `index`: 2.0 is scaled by the motion speed when that is not 1.0.
f32 emit_frame(u32 index) {
  f32 frame = static_cast<f32>(psp_load_u16(EM82_EMIT_RECORDS + EM82_EMIT_RECORD_SIZE * index + EM82_EMIT_RECORD_FRAME));
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  if (speed != 1.0f && frame == SPEED_SCALED_FRAME) frame = frame * speed;
  return frame;
}
u32 emit_parameter(u32 index) {
  return psp_load_u16(EM82_EMIT_RECORDS + EM82_EMIT_RECORD_SIZE * index + EM82_EMIT_RECORD_PARAMETER);
}

}  // namespace
}  // namespace game::em82

// The motion step: the steering before frame 80 (when STEER), the emission of record INDEX with
// kind KIND when its frame is crossed, and the end with the motion (step := END_STEP).
#define EM82_EMIT_MOTION_STEP(N, STEER, INDEX, KIND, END_STEP)                  \
  do {                                                                          \
    if (STEER) {                                                                \
      EM82_FRAME_TEST(N##0, eboot::animation_frame_reached_test, 0, STEER_UNTIL); \
      if (reg(R_V0) == 0) {                                                     \
        reg(R_A0) = monster();                                                  \
        reg(R_A1) = STEER_STEP;                                                 \
        reg(R_A2) = STEER_FLAGS;                                                \
        KIT_CALL_NOADDR(N##1, game_task::actor_turn_toward_target);             \
      }                                                                         \
    }                                                                           \
    EM82_FRAME_TEST(N##2, eboot::animation_frame_window_test, 0, emit_frame(INDEX)); \
    if (reg(R_V0) != 0) {                                                       \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                        \
      reg(R_A1) = monster();                                                    \
      reg(R_A2) = EMIT_JOINT;                                                   \
      reg(R_A3) = (KIND);                                                       \
      reg(R_T0) = 0;                                                            \
      reg(R_T1) = emit_parameter(INDEX);                                        \
      reg(R_T2) = 0;                                                            \
      KIT_CALL_NOADDR(N##3, game_task::spawn_task_object_08);                   \
    }                                                                           \
    if (layer_ended(0)) {                                                       \
      clear_flag_bit_1();                                                       \
      set_step(END_STEP);                                                       \
      reg(R_A0) = monster();                                                    \
      KIT_CALL_NOADDR(N##4, em82_end_action);                                   \
    }                                                                           \
  } while (0)

namespace game::em82 {

// 0x09d25140 em82_aimed_emit_action: a0 the monster, a1 the table index (0 to 3), a2 the kind flag,
// a3 the blend flag, t0 the no-aim flag. Step 1 turns in place (its result ignored with the no-aim
// flag) and starts motion 108; step 2 steers until frame 80 (unless no-aim), emits record a1 with
// kind 28 (40 with the kind flag) and ends with the motion at step 3.
constexpr kit::frame_layout EM82_AIMED_EMIT_ACTION_FRAME{
    AIM_FRAME, {{R_RA, AIM_RA}, {R_S0, AIM_S0}, {R_S1, AIM_S1}, {R_S2, AIM_S2}, {R_S3, AIM_S3}, {R_S4, AIM_S4}}};
KIT_BODY(em82_aimed_emit_action) {
  KIT_BEGIN(em82_aimed_emit_action);
  KIT_FRAME_OPEN(EM82_AIMED_EMIT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  }
  if (step() == 1) {
    reg(R_A0) = monster();
    reg(R_A1) = TURN_ANGLE;
    reg(R_A2) = TURN_SPEED;
    reg(R_A3) = TURN_RECORD_A;
    reg(R_T0) = TURN_RECORD_B;
    KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
    if (reg(R_V0) != 0 || reg(R_S4) != 0) {
      set_step(2);
      clear_flag_bit_1();
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, monster(), EMIT_MOTION,
                           (reg(R_S3) != 0) ? BLEND_MODE : 0, (reg(R_S3) != 0) ? BLEND_FRAMES : 0);
    }
  } else if (step() == 2) {
    EM82_EMIT_MOTION_STEP(3, reg(R_S4) == 0, reg(R_S1), reg(R_S2) != 0 ? EMIT_KIND_ALT : EMIT_KIND, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25480 em82_emit_action: a0 the monster. Motion 108 at once; step 1 steers until frame 80,
// emits record 0 with kind 28 and ends with the motion at step 2.
KIT_BODY(em82_emit_action) {
  KIT_BEGIN(em82_emit_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, monster(), EMIT_MOTION,
                         false ? BLEND_MODE : 0, false ? BLEND_FRAMES : 0);
  } else if (step() == 1) {
    EM82_EMIT_MOTION_STEP(2, true, 0, EMIT_KIND, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
