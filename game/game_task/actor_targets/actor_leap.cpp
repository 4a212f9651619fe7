// The leap of action group 1 (sub-action 13): a take-off motion, a ballistic flight along the
// yaw from frame 26 under a constant downward acceleration with the animation held at frame 36,
// the landing on the floor that the collision map gives, the landing motion at frame 44 and the
// return to action (0, 1).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 MOTION_TAKE_OFF = 20;
constexpr u32 MOTION_LANDING = 14;
constexpr u32 LANDING_BLEND = 4;
constexpr u32 LANDING_FRAME = 10;
constexpr f32 TAKE_OFF_UP = std::bit_cast<f32>(0x42960000u);       // 75.0
constexpr f32 TAKE_OFF_FORWARD = std::bit_cast<f32>(0x42480000u);  // 50.0, along the own z axis
constexpr f32 GRAVITY = std::bit_cast<f32>(0xC1200000u);           // -10.0 per move
constexpr f32 FRAME_TAKE_OFF = std::bit_cast<f32>(0x41D00000u);    // 26.0
constexpr f32 FRAME_HOLD = std::bit_cast<f32>(0x42100000u);        // 36.0
constexpr f32 FRAME_LANDING = std::bit_cast<f32>(0x42300000u);     // 44.0
constexpr f32 SPEED_ONE = std::bit_cast<f32>(0x3F800000u);

void frame_test_args(f32 frame) {
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// 0x09adcbc8 actor_subaction_leap: a0 = actor. Both motions start through actor_set_motion
// itself (no layer-1 copy). The guest gives no frame layout; 16 bytes: ra at +12, s1 (whether
// the actor moved on this call) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_SUBACTION_LEAP_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_subaction_leap) {
  KIT_BEGIN(actor_subaction_leap);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_LEAP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION_TAKE_OFF, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, TAKE_OFF_UP);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, GRAVITY);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, TAKE_OFF_FORWARD);
    action_step::level_move_angles(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_S1) = 0;
    frame_test_args(FRAME_TAKE_OFF);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
      reg(R_S1) = 1;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + GAME_ACTOR_MOVE_ANGLES;
      KIT_CALL_NOADDR(4, actor_move_and_accelerate);
    }
    frame_test_args(FRAME_HOLD);
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S0) + GAME_ACTOR_POSITION;
    reg(R_A3) = reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT;
    KIT_CALL_NOADDR(6, game_sub::floor_height_query);
    if (reg(R_S1) != 0 && action_step::landed(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_ONE);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    frame_test_args(FRAME_LANDING);
    KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), MOTION_LANDING, LANDING_BLEND, LANDING_FRAME);
    }
  } else if (step_of(reg(R_S0)) == 3 && motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(9, actor_enter_action_0_1, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
