// The family's leap to the far point: one ballistic leap of 150 frames to a fixed point far below
// the usual heights, then a request for (2,0) in mode 4, repeated while this machine controls the
// actor. Main thread only.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::set_step;
using action_step::step_of;

constexpr u32 LEAP_MODE = 2;
constexpr u32 LEAP_FRAMES = 150;
constexpr f32 FAR_X = 6000.0f, FAR_Y = -1000.0f, FAR_Z = 10000.0f;
constexpr f32 GRAVITY = -2.0f;

// The launch speeds after the yaw is set: up so that the leap ends on the far point's height
// under the gravity, forward so that it covers the x-z distance in the leap's frames.
void launch(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, GRAVITY);
  const f32 frames = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)));
  const f32 y = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 ty = psp_load_float(actor + GAME_ACTOR_TARGET_Y);
  const f32 ay = psp_load_float(actor + GAME_ACTOR_ACCELERATION_Y);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, (ty - y) / frames - (frames * ay) / 2.0f);
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz) / frames);
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
}

}  // namespace

// 0x09aec930 fam2_action_leap_to_far_point: a0 = actor.
KIT_BODY(fam2_action_leap_to_far_point) {
  KIT_BEGIN(fam2_action_leap_to_far_point);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    fam2::clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 119, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LEAP_FRAMES);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, FAR_X);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, FAR_Y);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, FAR_Z);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    launch(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);
    KIT_CALL_NOADDR(4, actor_move_and_accelerate);
    if (!count_down(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, FAR_Y);
      MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 2, 0, fam2::HANDOVER_MODE);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (fam2::controlled(reg(R_S0))) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, FAR_Y);
      MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), 2, 0, fam2::HANDOVER_MODE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
