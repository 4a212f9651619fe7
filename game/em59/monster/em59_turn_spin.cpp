// The em59 monster's turn and spin actions (group 1): the turn toward the target point (or a
// random point 500 away) with the core's turn with motion, 30 % faster than its table's rate,
// and the spin of motion 7 that turns the yaw by -1424 an update between frames 44 and 90.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 RANDOM_POINT = 1;  // the variant that picks a fresh target point
constexpr u32 TURN_BONUS = 30;
constexpr f32 RANDOM_DISTANCE = 500.0f;
constexpr u32 FACING_FLAG = 0x20000;
constexpr u32 RECORD_SPIN = 7;
constexpr f32 SPIN_FROM = 44.0f, SPIN_UNTIL = 90.0f;
constexpr u32 SPIN_STEP = 1424;
// The turn's 32-byte frame, its slots chosen here: the direction (x, y, z) at +0, s0 (the
// monster) +16, s1 (the variant's low byte) +20, ra +28.
constexpr u32 TURN_FRAME = 32, TURN_S0 = 16, TURN_S1 = 20, TURN_RA = 28;

void turn_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = EM59_TURN_TABLE;
}

void frame_test_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// 0x09d1f270 em59_action_turn: a0 the monster, a1 the variant (low byte; 1 a random point).
constexpr kit::frame_layout EM59_ACTION_TURN_FRAME{
    TURN_FRAME, {{R_RA, TURN_RA}, {R_S1, TURN_S1}, {R_S0, TURN_S0}}};
KIT_BODY(em59_action_turn) {
  KIT_BEGIN(em59_action_turn);
  KIT_FRAME_OPEN(EM59_ACTION_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_ground(reg(R_S0), 0);
    clear_collision_bit(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, TURN_BONUS);
    if (reg(R_S1) == RANDOM_POINT) {
      const u32 m = reg(R_S0), v = reg(R_SP);
      const f32 theta = geometry::yaw_radians(psp_load_u16(m + GAME_ACTOR_ACTION_SEED));
      psp_store_float(v, RANDOM_DISTANCE * geometry::vfpu_sin(theta));
      psp_store_float(v + 4, 0.0f);
      psp_store_float(v + 8, RANDOM_DISTANCE * geometry::vfpu_cos(theta));
      psp_store_float(m + GAME_ACTOR_TARGET_POINT, psp_load_float(m + GAME_ACTOR_POSITION) + psp_load_float(v));
      psp_store_float(m + GAME_ACTOR_TARGET_POINT + 4, psp_load_float(m + GAME_ACTOR_POSITION_Y));
      psp_store_float(m + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(m + GAME_ACTOR_POSITION_Z) + psp_load_float(v + 8));
    }
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_turn_with_motion_b);
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FACING_FLAG;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em59_return_to_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f550 em59_action_spin: a0 the monster. 16-byte frame: s0 (the monster) +0, ra +12.
KIT_BODY(em59_action_spin) {
  KIT_BEGIN(em59_action_spin);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_motion(reg(R_S0), RECORD_SPIN);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_test_args(reg(R_S0), SPIN_FROM);
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      frame_test_args(reg(R_S0), SPIN_UNTIL);
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SPIN_STEP));
      }
    }
    if (layer_ran_out(reg(R_S0), 1)) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em59_return_to_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
