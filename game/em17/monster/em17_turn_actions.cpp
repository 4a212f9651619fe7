// The em17 turning actions: the stepwise turn to the target followed by motion 110 with its
// class-0x14 spawns and motion 114, and motion 54 with the snap to the direction of the point
// +1488. Each runs once per update from the action run with the monster in a0. Main thread
// only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 TURN_LIMIT = 3640, TURN_SMALL = 2, TURN_BACK = 6, TURN_SIDE = 5;
constexpr u32 KIND_SHORT = 22;
constexpr f32 SPAWN_FROM = 64.0f, SPAWN_UNTIL = 268.0f, SPAWN_SIZE = 1.0f, FACE_FRAME = 60.0f;
constexpr u32 SPAWN_POINT = 26, SPAWN_GATE = 3;
constexpr u32 SNAP_HALF = 512;

// The step's motion start: bit 1 of +1040 cleared, then actor_set_motion (monster, record, 0, 0).
void start(u32 m, u32 record) {
  clear_motion_starting(m);
  motion_args(m, record);
}
bool spawn_count() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & SPAWN_GATE) == 0; }

}  // namespace

// 0x09d1f3a8 em17_action_turn_and_spawn: a0 the monster. Entry only; the turn, then motion 110
// (kind 22: the end after it) with spawns at point 26 in frames [64, 268) every fourth count,
// then motion 114 and the end.
KIT_BODY(em17_action_turn_and_spawn) {
  KIT_BEGIN(em17_action_turn_and_spawn);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURN_LIMIT;
    reg(R_A2) = TURN_SMALL;
    reg(R_A3) = TURN_BACK;
    reg(R_T0) = TURN_SIDE;
    KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
    if (reg(R_V0) != 0) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_SHORT) {
        set_step(reg(R_S0), 3);
      } else {
        next_step(reg(R_S0));
      }
      start(reg(R_S0), 110);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    frame_args(reg(R_S0), SPAWN_FROM);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      frame_args(reg(R_S0), SPAWN_UNTIL);
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0 && spawn_count()) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = SPAWN_POINT;
        reg(R_A2) = 0;
        guest_regs.f[12] = SPAWN_SIZE;
        KIT_CALL_NOADDR(5, game_sub::spawn_class14_at_entity_point);
      }
    }
    if (layer_ended(reg(R_S0))) {
      next_step(reg(R_S0));
      start(reg(R_S0), 114);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_ended(reg(R_S0))) {
      clear_motion_starting(reg(R_S0));
      next_step(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f038 em17_action_face_point: a0 the monster. Motion 54 and the direction of the point
// +1488 kept in +1956; the yaw snaps to it within 512 units; frame 60 of layer 0 moves on, the
// end of layer 1's motion ends the action.
KIT_BODY(em17_action_face_point) {
  KIT_BEGIN(em17_action_face_point);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    start(reg(R_S0), 54);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 target = psp_load_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW);
      const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;
      if ((kit::add(kit::sub(target, yaw), SNAP_HALF) & 0xFFFF) < 2 * SNAP_HALF) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, target);
      }
    }
    frame_args(reg(R_S0), FACE_FRAME);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) next_step(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0), 1)) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
