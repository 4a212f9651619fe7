// The em14 group-2 handlers that move the monster through the air: the jump on a velocity
// curve, the curve turn, the rise above the point, the flight to it, the descent, the motion-15
// hold and the leap; all but the jump end every call with the floor clamp. The monster lives in
// s0; the frames are 16 bytes (s0 +8, ra +12) but for the rise (32: its yaw vector +0, s0 +24,
// ra +28) and the flight (64: s0 +24, ra +28, the distance vectors in the upper half). Main
// thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

using namespace steps;
using handler::floor_clamp;
using handler::floor_height;
using handler::height;
using handler::monster;
using handler::set_state;

constexpr u32 STATE_AIRBORNE = 2;
constexpr u32 JUMP_CURVE = 2;     // the sub-motion of the jump and the leap
constexpr u32 HEIGHT_CURVE = 1;   // the frame curve the turn and the flight follow
constexpr u32 TURN_LIMIT = 256;   // the most the yaw turns per call
constexpr u32 TURN_TO_POINT = 1;  // target: the approach point; none counts as turned

inline u32 step() { return step_of(monster()); }
inline bool motion_ended() { return !layer_running(monster(), 0); }
inline void clear_mark() { psp_store_u8(monster() + EM14_MONSTER_BYTE_1960, 0); }
inline void set_vertical_speed(f32 v) { psp_store_float(monster() + GAME_ACTOR_LIFT_A, v); }
inline void set_height(f32 v) { psp_store_float(monster() + GAME_ACTOR_POSITION_Y, v); }
inline void zero_pitch() { psp_store_u32(monster() + EM14_MONSTER_MOVE_ANGLES, 0); }
inline void zero_rotation_words() {
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
}
inline u32 turn_limit() { return psp_load_u32(monster() + EM14_MONSTER_WORD_2020) & 0xFFFF; }

// The common start of the airborne motion-15 handlers: step 1, bit 1 cleared, state 2.
inline void start_airborne() {
  set_step(monster(), 1);
  handler::clear_flag_bit_1();
  set_state(STATE_AIRBORNE);
}

}  // namespace

// 0x09d22010 em14_jump_start: motion 18 on sub-motion 2; from frame 70 the curve runs until a
// track has finished, then action 2/14. No floor clamp.
KIT_BODY(em14_jump_start) {
  KIT_BEGIN(em14_jump_start);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    handler::start(0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em14_curve_start, EM14_M, JUMP_CURVE);
    clear_mark();
  } else if (step() == 1) {
    EM14_FRAME_TEST(3, animation_frame_window_test, 70.0f);
    if (reg(R_V0) != 0) {
      set_step(monster(), 2);
      set_state(STATE_AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em14_curve_move_step, monster());
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, em14_curve_move_step, monster());
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(6, em14_enter_action_2_14, EM14_M, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22108 em14_curve_turn: motion 15 with the height on frame curve 1 while the yaw turns
// toward the point; action 2/14 once turned or after 150 calls.
KIT_BODY(em14_curve_turn) {
  KIT_BEGIN(em14_curve_turn);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start_airborne();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 15, 0, 0);
    psp_store_u32(monster() + EM14_MONSTER_WORD_2020, TURN_LIMIT);
    KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, EM14_M, kit::add(monster(), GAME_ACTOR_POSITION), kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(monster() + EM14_MONSTER_TURN_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u16(monster() + EM14_MONSTER_TURN_YAW,
                  kit::sub(psp_load_u16(monster() + EM14_MONSTER_TURN_YAW),
                           psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF);
    clear_mark();
    handler::set_countdown(150);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, em14_frame_curve_move, EM14_M, HEIGHT_CURVE);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, EM14_M, turn_limit(), TURN_TO_POINT);
    if (count_ran_out(monster()) || (reg(R_V0) & 0xFF) != 0) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, em14_enter_action_2_14, EM14_M, 0);
    }
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22350 em14_rise_above_point: motion 15, rising 20 per call until 1000 above the point's
// height or the timer has run out; then action 2/14. The yaw of each move is taken toward the
// frame's vector +0, which the handler never fills (the move is vertical only).
KIT_BODY(em14_rise_above_point) {
  KIT_BEGIN(em14_rise_above_point);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(32, EM14_M_REG, 24, 28));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start_airborne();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 15, 0, 0);
    clear_mark();
    zero_pitch();
    psp_store_u32(monster() + EM14_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, monster());
    set_vertical_speed(20.0f);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::yaw_between_points, EM14_M, kit::add(monster(), GAME_ACTOR_POSITION), reg(R_SP));
    psp_store_u32(monster() + EM14_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, EM14_M, kit::add(monster(), EM14_MONSTER_MOVE_ANGLES));
    if (count_ran_out(monster()) ||
        height() > psp_load_float(monster() + GAME_ACTOR_TARGET_Y) + 1000.0f) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, monster());
      KIT_CALL_NOADDR_WITH(6, em14_enter_action_2_14, EM14_M, 0);
    }
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22508 em14_fly_to_point: motion 15, turning toward the point and flying along the pitch
// to it (and along frame curve 1); action 2/14 once within ten frames of forward speed of it
// (horizontally) or after the timer.
KIT_BODY(em14_fly_to_point) {
  KIT_BEGIN(em14_fly_to_point);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(64, EM14_M_REG, 24, 28));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    set_state(STATE_AIRBORNE);
    handler::clear_flag_bit_1();
    psp_store_u32(monster() + EM14_MONSTER_WORD_2020, TURN_LIMIT);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 15, 0, 0);
    clear_mark();
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target, EM14_M, turn_limit(), TURN_TO_POINT);
    psp_store_u32(monster() + EM14_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM14_MONSTER_MOVE_ANGLES + 8, 0);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR_WITH(3, game_task::actor_angle_to_point, EM14_M, kit::add(monster(), EM14_MONSTER_MOVE_ANGLES));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, EM14_M, kit::add(monster(), EM14_MONSTER_MOVE_ANGLES));
    KIT_CALL_NOADDR_WITH(5, em14_frame_curve_move, EM14_M, HEIGHT_CURVE);
    if (count_ran_out(monster()) ||
        !(horizontal_target_distance(monster()) >
          10.0f * psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED))) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, monster());
      KIT_CALL_NOADDR_WITH(7, em14_enter_action_2_14, EM14_M, 0);
    }
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22688 em14_descend_and_land: motion 15 sinking 10 per call; below 630 above the floor
// motion 11 at the next window of frame 10, 86 or 160, 31 calls of landing, then motion 19 on
// the floor with camera event 1 and action 0/1 once it has ended.
KIT_BODY(em14_descend_and_land) {
  KIT_BEGIN(em14_descend_and_land);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    set_state(STATE_AIRBORNE);
    handler::clear_flag_bit_1();
    zero_rotation_words();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, monster());
    set_vertical_speed(-10.0f);
    clear_mark();
  } else if (step() == 1) {
    zero_pitch();
    EM14_MOVE_ALONG_YAW(3);
    if (!(height() >= floor_height() + 630.0f)) {
      EM14_FRAME_TEST(4, animation_frame_window_test, 10.0f);
      if (reg(R_V0) == 0) EM14_FRAME_TEST(5, animation_frame_window_test, 86.0f);
      if (reg(R_V0) == 0) EM14_FRAME_TEST(6, animation_frame_window_test, 160.0f);
      if (reg(R_V0) != 0) {
        set_step(monster(), 2);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM14_M, 11, 0, 0);
        handler::set_landing_speed();
        handler::set_countdown(30);
      }
    }
  } else if (step() == 2) {
    zero_pitch();
    EM14_MOVE_ALONG_YAW(8);
    handler::set_countdown(kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER)) < 0) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, EM14_M, 19, 0, 0);
      set_height(floor_height());
      zero_rotation_words();
      set_state(0);
      KIT_CALL_NOADDR_WITH(10, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 1, EM14_M);
    }
  } else if (step() == 3 && motion_ended()) {
    set_step(monster(), 4);
    KIT_CALL_NOADDR_WITH(11, em14_enter_action_0_1, monster());
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d228d0 em14_motion15_wait: motion 15, then action 2/14 once it has ended.
KIT_BODY(em14_motion15_wait) {
  KIT_BEGIN(em14_motion15_wait);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start_airborne();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 15, 0, 0);
    clear_mark();
  } else if (step() == 1 && motion_ended()) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(2, em14_enter_action_2_14, EM14_M, 0);
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22990 em14_leap_and_land: motion 18 from frame 96 on sub-motion 2; once the curve has
// finished within 800 of the floor, motion 11 falling to the floor, motion 19 there with camera
// event 2, and action 0/1 (the countdown +1942 at 150) once it has ended.
KIT_BODY(em14_leap_and_land) {
  KIT_BEGIN(em14_leap_and_land);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 18, 10, 96);
    KIT_CALL_NOADDR_WITH(2, em14_curve_start, EM14_M, JUMP_CURVE);
    set_state(STATE_AIRBORNE);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, em14_curve_move_step, monster());
    if (motion_ended()) set_step(monster(), 2);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, em14_curve_move_step, monster());
    if ((reg(R_V0) & 0xFF) != 0 && height() <= floor_height() + 800.0f) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, 11, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, monster());
      floor_clamp();
      handler::set_landing_speed();
    }
  } else if (step() == 3) {
    zero_pitch();
    EM14_MOVE_ALONG_YAW(7);
    if (height() <= floor_height()) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM14_M, 19, 0, 0);
      set_state(0);
      set_height(floor_height());
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 2, EM14_M);
    }
  } else if (step() == 4 && motion_ended()) {
    psp_store_u16(monster() + EM14_MONSTER_COUNTDOWN, 150);
    set_step(monster(), 5);
    KIT_CALL_NOADDR_WITH(10, em14_enter_action_0_1, monster());
  }
  floor_clamp();
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
