// The family's play-one-motion actions of set 2 (a motion, or a motion along the key-curve path,
// then action (2,0)) and its flights toward the target point: the actor pitched at the point
// each frame and moved by its own velocity along its axis. Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_flight_step.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::controlled;

constexpr u32 MODEL_ANIMATOR = 128;
constexpr u32 FLIGHT_TURN_STEP = 64;
constexpr u32 TURN_COUNTS_VELOCITY = 2;  // the approach counts the distance by velocity z
constexpr u32 CIRCLE_FRAMES = 132;
constexpr u32 CIRCLE_TURN = 496;  // per frame: 64 short of a full turn in 132 frames
constexpr f32 CIRCLE_SPEED = 40.0f;
constexpr f32 FLY_SPEED = 5.0f;
constexpr f32 FLY_ACCELERATION = 1.0f;
constexpr f32 FLY_CAP = 50.0f;
constexpr f32 DASH_SPEED = 30.0f;
constexpr f32 DASH_ACCELERATION = 10.0f;
constexpr f32 DASH_CAP = 100.0f;
constexpr f32 DASH_FROM_FRAME = 30.0f;
constexpr u32 MARK_VALUE = 5;

// Velocity z held at CAP once it is not below it.
void cap_forward(u32 actor, f32 cap) {
  if (!(psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) < cap)) psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, cap);
}

}  // namespace

// Motion M under the surface, then (2,0) once this machine controls the actor and the motion
// has ended.
#define FAM2_PLAY_MOTION_BODY(F, M)                                       \
  KIT_BODY(F) {                                                           \
    KIT_BEGIN(F);                                                         \
    STEP_FRAME_OPEN();                                                    \
    if (step_of(kit::reg(R_S0)) == 0) {                                   \
      fam2::underwater_start(kit::reg(R_S0));                             \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), M, 0, 0); \
    } else if (step_of(kit::reg(R_S0)) == 1) {                            \
      if (controlled(kit::reg(R_S0)) && motion_over(kit::reg(R_S0))) {    \
        advance_step(kit::reg(R_S0));                                     \
        KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_0, kit::reg(R_S0));   \
      }                                                                   \
    }                                                                     \
    STEP_FRAME_CLOSE();                                                   \
    KIT_RETURN();                                                         \
    KIT_END();                                                            \
  }

// 0x09aeaa88 fam2_action_play_motion_100: a0 = actor.
FAM2_PLAY_MOTION_BODY(fam2_action_play_motion_100, 100)
// 0x09aeab20 fam2_action_play_motion_109: a0 = actor.
FAM2_PLAY_MOTION_BODY(fam2_action_play_motion_109, 109)

// 0x09aeb0c0 fam2_action_path_motion_110: a0 = actor. Motion 110 along path set 0, then (2,0)
// once a curve of the path has run out.
KIT_BODY(fam2_action_path_motion_110) {
  KIT_BEGIN(fam2_action_path_motion_110);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 110, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, fam2_motion_path_start);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, fam2_motion_path_step, kit::reg(R_S0));
    if (reg(R_V0) != 0) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// Velocity and acceleration cleared, then the forward speed and acceleration of the start.
#define FAM2_FLIGHT_LAUNCH(n, SPEED, ACCELERATION)                                                         \
  do {                                                                                                     \
    KIT_CALL_NOADDR_WITH(n, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));                     \
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, SPEED);                                     \
    if ((ACCELERATION) != 0.0f) psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, ACCELERATION); \
  } while (0)

// 0x09aeabb0 fam2_action_circle_flight: a0 = actor. Motion 114 at speed 40 for 132 frames,
// turning 496 a frame, with the near effect; then (2,0).
KIT_BODY(fam2_action_circle_flight) {
  KIT_BEGIN(fam2_action_circle_flight);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 114, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CIRCLE_FRAMES);
    FAM2_FLIGHT_LAUNCH(2, CIRCLE_SPEED, 0.0f);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_enter_action_2_0, kit::reg(R_S0));
    }
    // The yaw word is not wrapped: the movement reads its low 16 bits.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), CIRCLE_TURN));
    FAM2_MOVE_ALONG_PITCH(4);
    guest_regs.f[12] = std::bit_cast<f32>(::game::game_task::fam2::FLIGHT_EFFECT_SIZE_BITS); KIT_CALL_NOADDR_WITH(5, resident_a_level_effect_periodic, kit::reg(R_S0));
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aead98 fam2_action_fly_to_target: a0 = actor. Motion 101 turning toward the point, then
// motion 102 without turning, at up to 50 a frame, until the distance is spent; then (2,0).
KIT_BODY(fam2_action_fly_to_target) {
  KIT_BEGIN(fam2_action_fly_to_target);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 101, 0, 0);
    FAM2_FLIGHT_LAUNCH(2, FLY_SPEED, FLY_ACCELERATION);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_MOVE_ALONG_PITCH(3);
    cap_forward(reg(R_S0), FLY_CAP);
    KIT_CALL_NOADDR_WITH(5, actor_approach_step, kit::reg(R_S0), FLIGHT_TURN_STEP, TURN_COUNTS_VELOCITY);
    if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(6, fam2_enter_action_2_0, kit::reg(R_S0));
    // Tested even after the change: a change made above has cleared the step, which this raises.
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 102, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_MOVE_ALONG_PITCH(8);
    cap_forward(reg(R_S0), FLY_CAP);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED));
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeaf60 fam2_action_dash_to_target: a0 = actor, a1 = variant flag (1: the four marks on
// every frame). Motion 103; from its frame 30 the flight at up to 100 a frame, turning, with the
// near effect, until the distance is spent; then (2,0).
KIT_BODY(fam2_action_dash_to_target) {
  KIT_BEGIN(fam2_action_dash_to_target);
  STEP_FRAME_OPEN();
  if ((reg(R_A1) & 0xFF) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, MARK_VALUE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, MARK_VALUE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, MARK_VALUE);
  }
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 103, 0, 0);
    FAM2_FLIGHT_LAUNCH(2, DASH_SPEED, DASH_ACCELERATION);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), MODEL_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = DASH_FROM_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      FAM2_MOVE_ALONG_PITCH(4);
      cap_forward(reg(R_S0), DASH_CAP);
      KIT_CALL_NOADDR_WITH(5, actor_approach_step, kit::reg(R_S0), FLIGHT_TURN_STEP, TURN_COUNTS_VELOCITY);
      if (reg(R_V0) == 1) {
        advance_step(reg(R_S0));
        KIT_CALL_NOADDR_WITH(6, fam2_enter_action_2_0, kit::reg(R_S0));
      }
      guest_regs.f[12] = std::bit_cast<f32>(::game::game_task::fam2::FLIGHT_EFFECT_SIZE_BITS); KIT_CALL_NOADDR_WITH(7, resident_a_level_effect_periodic, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
