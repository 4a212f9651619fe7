// The em59 monster's action group 5: the fade-out on the ground (5/0) and after a drop from the
// air (5/2), each with its timed linked-object phase and a 150-frame fade ending in the action
// 5/3; the empty action 5/1; and the relocation of 5/3 to a fixed spot. Main thread only, while
// em59 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 HELD = 5;
constexpr u32 DOWN = 3;
constexpr u32 LINKED_STEPS = 1800, FADE_STEPS = 150;
constexpr f32 FADE_SPAN = 150.0f, OPAQUE = 255.0f;
constexpr u32 LINKED_BIT = 1;
constexpr u32 NEXT_CODE = 3, NEXT_MODE = 4;
constexpr f32 FALL_SPEED = -50.0f, GRAVITY = -10.0f;
constexpr u32 SPOT_X = 0x4569F333, SPOT_Y = 0x447C8000, SPOT_Z = 0x46325C00;
constexpr u32 SPOT_YAW = 18529;
constexpr u32 CLOSING = 2;

void status_args(u32 m) {
  psp_store_u16(m + GAME_ACTOR_COUNTDOWN_698_, HELD);
  reg(R_A0) = m;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}

void record_args(u32 m) {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = m;
}

// The fade: the timer counted toward 0; true at 0 (the opacity is then left as it is).
bool fade_ends(u32 m) {
  u32 t = psp_load_u32(m + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) {
    t = kit::sub(t, 1);
    psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  }
  if (kit::as_signed(t) < 1) return true;
  psp_store_u8(m + GAME_ACTOR_FADE_LEVEL,
               kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / FADE_SPAN * OPAQUE) & 0xFF);
  return false;
}

}  // namespace

// The linked-object start when layer 0 has stopped (the step to AFTER), the phase that counts
// only while the record check answers (the step + 1 at its end) and the fade (the change to 5/3
// with mode 4 under local control). Calls without a site numbered N1 to N5 on the monster in s0.
#define EM59_LINKED_START(N, AFTER)                                      \
  if (layer_ran_out(reg(R_S0), 0)) {                                     \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LINKED_STEPS);      \
    set_step(reg(R_S0), AFTER);                                          \
    reg(R_A0) = reg(R_S0);                                               \
    KIT_CALL_NOADDR(N##1, game_task::actor_create_linked_object);        \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                \
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~LINKED_BIT); \
  }
#define EM59_LINKED_PHASE(N)                                                              \
  do {                                                                                    \
    reg(R_A0) = reg(R_S0);                                                                \
    KIT_CALL_NOADDR(N##2, game_task::actor_update_linked_object);                         \
    record_args(reg(R_S0));                                                               \
    KIT_CALL_NOADDR(N##3, eboot::record_kind_mode_check);                                 \
    if (reg(R_V0) == 0) break;                                                            \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1)); \
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= 1) break;     \
    set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                          \
    reg(R_A0) = reg(R_S0);                                                                \
    KIT_CALL_NOADDR(N##4, game_task::actor_release_linked_object);                        \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_STEPS);                         \
  } while (0)
#define EM59_FADE(N)                                                     \
  if (fade_ends(reg(R_S0)) && geometry::controlled(reg(R_S0))) {         \
    change_args(reg(R_S0), 5, NEXT_CODE, NEXT_MODE);                     \
    KIT_CALL_TO_NOADDR(N##5, change_action_of(reg(R_S0)));               \
  }

// 0x09d23b50 em59_action_fade_out: a0 the monster (action 5/0). 16-byte frame (its slots chosen
// here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_FADE_OUT_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_fade_out) {
  KIT_BEGIN(em59_action_fade_out);
  KIT_FRAME_OPEN(EM59_ACTION_FADE_OUT_FRAME);
  reg(R_S0) = reg(R_A0);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 68);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em59_mode_flag_off);
    clear_collision_bit(reg(R_S0));
    set_ground(reg(R_S0), DOWN);
    record_args(reg(R_S0));
    KIT_CALL_NOADDR(4, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    EM59_LINKED_START(1, 2)
  } else if (step_of(reg(R_S0)) == 2) {
    EM59_LINKED_PHASE(1);
  } else if (step_of(reg(R_S0)) == 3) {
    EM59_FADE(1)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23d58 em59_action_empty_e: action 5/1.
EM59_EMPTY_ACTION(em59_action_empty_e)

// 0x09d23d60 em59_action_drop_and_fade_out: a0 the monster (action 5/2). 16-byte frame (its slots
// chosen here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_DROP_AND_FADE_OUT_FRAME{
    FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_drop_and_fade_out) {
  KIT_BEGIN(em59_action_drop_and_fade_out);
  KIT_FRAME_OPEN(EM59_ACTION_DROP_AND_FADE_OUT_FRAME);
  reg(R_S0) = reg(R_A0);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_ground(reg(R_S0), MOVING);
    clear_collision_bit(reg(R_S0));
    motion_args(reg(R_S0), 64);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em59_mode_flag_off);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      motion_args(reg(R_S0), 65);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
      set_ground(reg(R_S0), DOWN);
      record_args(reg(R_S0));
      KIT_CALL_NOADDR(7, eboot::record_sequence_step);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM59_LINKED_START(1, 4)
  } else if (step_of(reg(R_S0)) == 4) {
    EM59_LINKED_PHASE(1);
  } else if (step_of(reg(R_S0)) == 5) {
    EM59_FADE(1)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23ff8 em59_action_relocate: a0 the monster (action 5/3); to the fixed spot and back to
// (0, 1), or the closing state while the record answers 0. 16-byte frame (its slots chosen here):
// s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_RELOCATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_relocate) {
  KIT_BEGIN(em59_action_relocate);
  KIT_FRAME_OPEN(EM59_ACTION_RELOCATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    record_args(reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, CLOSING);
    } else {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, SPOT_YAW);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, SPOT_X);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, SPOT_Y);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, SPOT_Z);
      change_args(reg(R_S0), 0, 1, 0);
      KIT_CALL_TO_NOADDR(2, change_action_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
