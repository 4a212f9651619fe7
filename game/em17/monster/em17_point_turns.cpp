// The em17 point-turning actions: the actor core's motion turn toward the point +1488 with the
// overlay's turn record (mode 1 holding flag 0x20000 until this machine controls the monster), and
// motion 54 turning the yaw by 512 units per update toward the point's direction. Each runs once
// per update from the action run with the monster in a0. Main thread only, while the em17 overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// em17_action_turn_to_point_by_mode keeps the mode in s1 (+4) beside s0 (+8) and ra (+12).
constexpr u32 S1_SLOT = 4;
// The frame of the handlers that keep a1's low byte: s0 = the monster at +8, s1 at +4, ra at +12.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, S1_SLOT}}};
constexpr u32 FLAG_HELD = 0x20000;  // in the flag set +648
constexpr u32 MARKED_MODE = 1;
constexpr u32 YAW_STEP = 512, HALF_TURN = 0x8000;
constexpr f32 TURN_FRAME = 60.0f;

void turn_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = EM17_TURN_RECORD;
}
void flag_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = FLAG_HELD;
}
// One step of the yaw toward the stored target: onto it within [-512, +511], else 512 units its way.
void step_yaw(u32 m) {
  const u32 target = psp_load_u16(m + EM17_MONSTER_STORED_YAW);
  const u32 yaw = psp_load_u32(m + GAME_ACTOR_YAW);
  const u32 d = kit::sub(target, yaw) & 0xFFFF;
  u32 next = target;
  if ((kit::add(d, YAW_STEP) & 0xFFFF) >= 2 * YAW_STEP) {
    next = (d < HALF_TURN ? kit::add(yaw, YAW_STEP) : kit::sub(yaw, YAW_STEP)) & 0xFFFF;
  }
  psp_store_u32(m + GAME_ACTOR_YAW, next);
}

}  // namespace

// 0x09d208f8 em17_action_turn_to_point_by_mode: a0 the monster, a1 the mode (its low byte).
KIT_BODY(em17_action_turn_to_point_by_mode) {
  KIT_BEGIN(em17_action_turn_to_point_by_mode);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == MARKED_MODE) marks(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_turn_motion_start_toward);
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      flag_args(reg(R_S0));
      if (reg(R_S1) == MARKED_MODE) {
        KIT_CALL_NOADDR(3, eboot::actor_flags_set);
      } else {
        KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, em17_end_action);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) {
      flag_args(reg(R_S0));
      KIT_CALL_NOADDR(6, eboot::actor_flags_clear);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20cf0 em17_action_step_turn_to_point: a0 the monster. Motion 54 and the point's direction
// kept in +1956; the yaw steps toward it until layer 0 reaches frame 60, then motion 54's end ends
// the action.
KIT_BODY(em17_action_step_turn_to_point) {
  KIT_BEGIN(em17_action_step_turn_to_point);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), 54);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    step_yaw(reg(R_S0));
    frame_args(reg(R_S0), TURN_FRAME);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) next_step(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
