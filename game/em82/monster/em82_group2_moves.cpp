// The em82 monster's group-2 curve move on motion 18, the drop-and-land action with its steps and
// shared floor-clamp tail (one routine in a 16-byte frame), and the curve move with a turn toward
// the target point. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 RAISED = 2;
constexpr f32 CURVE_FRAME = 38.0f;
constexpr u32 CURVE_SET = 2, MOTION_CURVE = 1, TURN_RATE = 256, CHAIN_TIMER = 300;
constexpr f32 START_FALL = -10.0f, FALL_GAIN = 0.75f, FALL_LIMIT = -200.0f, DROP_HEIGHT = 1000.0f;
constexpr f32 LANDING_HEIGHT = 630.0f, LANDING_FRAMES = 30.0f;
constexpr f32 LANDING_TESTS[] = {10.0f, 86.0f, 160.0f};
constexpr u32 LANDING_TIMER = 30;

f32 height() { return psp_load_float(monster() + GAME_ACTOR_POSITION_Y); }
f32 floor_height() { return psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT); }
// The floor clamp: a height below the floor (ordered) is raised to it.
void clamp_to(f32 floor) {
  if (height() < floor) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor);
}
void clear_rotation() {
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
}
void set_move_angles(u32 x, u32 y, u32 z) {
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, x);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, y);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, z);
}
bool count_down() {
  const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

}  // namespace
}  // namespace game::em82

namespace game::em82 {

// 0x09d1f618 em82_action_curve_move_motion_18: a0 the monster. Motion 18; from layer 0's frame 38
// on, raised and moving along curve set 2 until a curve of it ends; then (2, 14).
KIT_BODY(em82_action_curve_move_motion_18) {
  KIT_BEGIN(em82_action_curve_move_motion_18);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 18);
    reg(R_A0) = monster();
    reg(R_A1) = CURVE_SET;
    KIT_CALL_NOADDR(2, em82_curve_set_start);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    EM82_FRAME_TEST(3, eboot::animation_frame_window_test, 0, CURVE_FRAME);
    if (reg(R_V0) != 0) {
      set_step(2);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(4, em82_curve_set_step);
    }
  } else if (step() == 2) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(5, em82_curve_set_step);
    if (reg(R_V0) != 0) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(6, em82_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f710 em82_action_drop_land: a0 the monster. One routine in a 16-byte frame (s0 the monster
// +8, ra +12) that sorts by step: 3, 2 and 1 to their entries, 4 and up the floor clamp only. Step
// 0 raises the monster, zeroes its velocity and works out a fall speed from its height above the
// floor (0x09d1f7e0, the loop: the speed in f1, the height left in f2), then 0x09d1f81c clears the
// angles and clamps. Every step leaves through 0x09d1f9d8, which loads the floor height (into f0),
// and 0x09d1f9dc, which clamps to it, restores s0 and ra and releases the frame.
KIT_ENTRIES(em82_action_drop_land, inner(0x09d1f7e0), inner(0x09d1f81c), inner(0x09d1f828), inner(0x09d1f944),
            inner(0x09d1f9b8), inner(0x09d1f9d8), inner(0x09d1f9dc));
KIT_BODY(em82_action_drop_land) {
  KIT_BEGIN(em82_action_drop_land);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 3) goto step3;
  if (step() == 2) goto step2;
  if (step() == 1) goto step1;
  if (step() != 0) goto floor_tail;
  set_step(1);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
  clear_flag_bit_1();
  clear_rotation();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  psp_store_float(monster() + GAME_ACTOR_LIFT_A, START_FALL);
  guest_regs.f[1] = START_FALL;
  guest_regs.f[2] = height() - (floor_height() + DROP_HEIGHT);
  if (!(guest_regs.f[2] > 0.0f)) goto reset;
  KIT_LABEL(0x09d1f7e0);  // the fall-speed loop
  for (;;) {
    guest_regs.f[1] = guest_regs.f[1] - FALL_GAIN;
    guest_regs.f[2] = guest_regs.f[2] + guest_regs.f[1];
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, guest_regs.f[1]);
    if (!(guest_regs.f[2] > 0.0f) || guest_regs.f[1] < FALL_LIMIT) break;
  }
reset:
  KIT_LABEL(0x09d1f81c);
  psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
  goto floor_tail;

  // 0x09d1f828 em82_drop_land_step1: the fall, slowing toward -10.0; once within 630 x size y of
  // the floor, the landing motion 11 at layer 0's frame 10, 86 or 160, with a sink speed that
  // reaches the floor in 30 frames.
  KIT_LABEL(0x09d1f828);
step1:
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
  KIT_CALL_NOADDR_WITH(101, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                       kit::add(::kit::reg(R_S0), EM82_MONSTER_ANGLE_SLOTS));
  if (psp_load_float(monster() + GAME_ACTOR_LIFT_A) < START_FALL) {
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, psp_load_float(monster() + GAME_ACTOR_LIFT_A) + FALL_GAIN);
  }
  // still high (a height that is not a number counts as high)
  if (!(height() < floor_height() + LANDING_HEIGHT * psp_load_float(monster() + GAME_ACTOR_SIZE + 4))) goto floor_tail;
  reg(R_V0) = 0;
  for (f32 frame : LANDING_TESTS) {
    EM82_FRAME_TEST(102, eboot::animation_frame_window_test, 0, frame);
    if (reg(R_V0) != 0) break;
  }
  if (reg(R_V0) != 0) {
    set_step(2);
    KIT_CALL_NOADDR_WITH(103, game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
    {
      const f32 v = (floor_height() - height()) / LANDING_FRAMES;
      psp_store_float(monster() + GAME_ACTOR_LIFT_A, v < 0.0f ? v : START_FALL);
    }
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, LANDING_TIMER);
  }
  goto floor_tail;

  // 0x09d1f944 em82_drop_land_step2: sinking for the timer's 31 frames, then on the floor with
  // motion 19, level, posture 0 and a camera shake.
  KIT_LABEL(0x09d1f944);
step2:
  set_move_angles(0, psp_load_u32(monster() + GAME_ACTOR_YAW), 0);
  KIT_CALL_NOADDR_WITH(201, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                       kit::add(::kit::reg(R_S0), EM82_MONSTER_ANGLE_SLOTS));
  {
    const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) >= 0) goto floor_tail;
  }
  set_step(3);
  KIT_CALL_NOADDR_WITH(202, game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
  psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
  clear_rotation();
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = monster();
  KIT_CALL_NOADDR(203, eboot::record_2752_set_from_actor);
  goto floor_tail;

  // 0x09d1f9b8 em82_drop_land_step3: the end once layer 0's motion has ended.
  KIT_LABEL(0x09d1f9b8);
step3:
  if (layer_ended(0)) EM82_END(301);
  // 0x09d1f9d8 em82_drop_land_floor_tail and 0x09d1f9dc em82_drop_land_floor_clamp
  KIT_LABEL(0x09d1f9d8);
floor_tail:
  guest_regs.f[0] = floor_height();
  KIT_LABEL(0x09d1f9dc);
  clamp_to(guest_regs.f[0]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fa08 em82_action_curve_move_turning: a0 the monster. Raised on motion 15, moving along
// motion curve 1 while turning toward the target point by at most 256 a frame; the spent step timer
// asks for (2, 1) in mode 1, a timer of exactly 300 chains into (2, 14). The floor clamp every frame.
KIT_BODY(em82_action_curve_move_turning) {
  KIT_BEGIN(em82_action_curve_move_turning);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
    psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, em82_move_by_motion_curve, ::kit::reg(R_S0), MOTION_CURVE);
    if (count_down()) {
      set_step(2);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 1, 1);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_turn_toward_target, ::kit::reg(R_S0),
                         psp_load_u16(::kit::reg(R_S0) + EM82_MONSTER_TURN_RATE), 1);
    if (psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER) == CHAIN_TIMER) KIT_CALL_NOADDR_WITH(
        6, em82_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(7, em82_move_by_motion_curve, ::kit::reg(R_S0), MOTION_CURVE);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_turn_toward_target, ::kit::reg(R_S0),
                         psp_load_u16(::kit::reg(R_S0) + EM82_MONSTER_TURN_RATE), 1);
  }
  clamp_to(floor_height());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
