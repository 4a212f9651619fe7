// The family's rise and sink actions: forward at 20 a frame with an accelerating vertical speed
// until the actor passes its height limit (the level floor rising, the home height sinking), put
// on the limit, a landing motion, then action (2,0). Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;

constexpr f32 FORWARD_SPEED = 20.0f;
constexpr f32 RISE_SPEED = 2.0f, RISE_ACCELERATION = 4.0f, RISE_CAP = 50.0f;
constexpr f32 EFFECT_SIZE = std::bit_cast<f32>(0x41000000u);  // 8.0

void launch(u32 actor, f32 speed, f32 acceleration) {
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, FORWARD_SPEED);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, speed);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, acceleration);
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
}

f32 level_floor(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_REFERENCE_HEIGHT) - psp_load_float(actor + GAME_ACTOR_DEPTH);
}

}  // namespace

// Step 0: MOTION, the velocity and acceleration cleared, then the launch (calls N0 and N1).
#define FAM2_VERTICAL_START(N, MOTION, SPEED, ACCELERATION)                               \
  do {                                                                                    \
    set_step(kit::reg(R_S0), 1);                                                          \
    clear_flags_bit_1(kit::reg(R_S0));                                                    \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);              \
    KIT_CALL_NOADDR_WITH(N##0, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);           \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0)); \
    launch(kit::reg(R_S0), SPEED, ACCELERATION);                                          \
  } while (0)

#define FAM2_VERTICAL_MOVE(n)                                                                                 \
  do {                                                                                                        \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);                                   \
    KIT_CALL_NOADDR(n, actor_move_and_accelerate);                                                            \
  } while (0)

// Step 2: the landing motion to its end, then (2,0).
#define FAM2_VERTICAL_LANDED(n)                                     \
  if (motion_over(kit::reg(R_S0))) {                                \
    advance_step(kit::reg(R_S0));                                   \
    KIT_CALL_NOADDR_WITH(n, fam2_enter_action_2_0, kit::reg(R_S0)); \
  }

// 0x09aeb160 fam2_action_rise_to_level: a0 = actor. Motion 104 rising from 2 a frame by 4 a
// frame, at most 50, to the level floor; motion 134 and the near effect there.
KIT_BODY(fam2_action_rise_to_level) {
  KIT_BEGIN(fam2_action_rise_to_level);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_VERTICAL_START(1, 104, RISE_SPEED, RISE_ACCELERATION);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_VERTICAL_MOVE(2);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > RISE_CAP) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, RISE_CAP);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, 0.0f);
    }
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) > level_floor(reg(R_S0))) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, level_floor(reg(R_S0)));
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 134, 0, 0);
      reg(R_A0) = reg(R_S0);
      guest_regs.f[12] = EFFECT_SIZE;
      KIT_CALL_NOADDR(4, resident_a_level_effect_periodic);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_VERTICAL_LANDED(5)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aeb2b8 fam2_action_sink_to_home_height: a0 = actor. Motion 105 sinking from 2 a frame by 4
// a frame, at most 50, to the home height; motion 135 there.
KIT_BODY(fam2_action_sink_to_home_height) {
  KIT_BEGIN(fam2_action_sink_to_home_height);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_VERTICAL_START(1, 105, -RISE_SPEED, -RISE_ACCELERATION);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_VERTICAL_MOVE(2);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < -RISE_CAP) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -RISE_CAP);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, 0.0f);
    }
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) < psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 135, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_VERTICAL_LANDED(5)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
