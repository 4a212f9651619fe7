// The em54 group F actions: the motion and the fall that end in a linked world object kept for a
// counted time and a fade-out, after which the action (5, 3) is requested while +1755 is set; and
// the test that either closes the actor or requests (0, 1). Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 HOLD_MARK = 5;
constexpr u32 LINKED_CALLS = 1800, FADE_CALLS = 150;
constexpr f32 FADE_SPAN = 150.0f, FADE_FULL = 255.0f;
constexpr u32 CLOSING = 2;
constexpr u32 FALL_CAMERA_REQUEST = 2;
constexpr f32 FALL_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 LINKED_BIT = 1;  // in GAME_ACTOR_COLLISION_FLAGS: cleared with the linked object
constexpr u32 END_STEP = 99;

inline s32 countdown(u32 a) { return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)); }
inline void set_countdown(u32 a, u32 v) { psp_store_u32(a + GAME_ACTOR_STEP_TIMER, v); }
inline void lower_countdown(u32 a) { set_countdown(a, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1)); }

}  // namespace

// The per-call work of the fading actions: +698 held at 5 and the status cleared.
#define EM54_FADE_CALL_WORK(N)                                      \
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, HOLD_MARK);    \
  reg(R_A0) = actor();                                              \
  reg(R_A1) = 0;                                                    \
  reg(R_A2) = 0;                                                    \
  KIT_CALL_NOADDR(N, game_task::actor_set_status)

// The linked-object phase entered: 1,800 counted calls at step PHASE with the object created.
#define EM54_LINKED_PHASE_ENTER(N, PHASE)                                       \
  set_countdown(actor(), LINKED_CALLS);                                         \
  set_step(actor(), PHASE);                                                     \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_create_linked_object, EM54_ACTOR()); \
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS,                           \
                psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~LINKED_BIT)

// The linked-object phase at step PHASE: the object updated, the countdown counted on the calls
// the record check passes; at its end the fade-out's 150 calls and the object released (before
// the countdown is set when RELEASE_FIRST).
#define EM54_LINKED_PHASE(N, PHASE, RELEASE_FIRST)                                                  \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_update_linked_object, EM54_ACTOR());                  \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), actor()); \
  if (reg(R_V0) != 0) {                                                                             \
    lower_countdown(actor());                                                                       \
    if (countdown(actor()) <= 0) {                                                                  \
      set_step(actor(), (PHASE) + 1);                                                               \
      if (RELEASE_FIRST) {                                                                          \
        KIT_CALL_NOADDR_WITH(N##2, game_task::actor_release_linked_object, EM54_ACTOR());           \
        set_countdown(actor(), FADE_CALLS);                                                         \
      } else {                                                                                      \
        set_countdown(actor(), FADE_CALLS);                                                         \
        KIT_CALL_NOADDR_WITH(N##3, game_task::actor_release_linked_object, EM54_ACTOR());           \
      }                                                                                             \
    }                                                                                               \
  }

// The fade-out: the level +560 from the countdown scaled to 255, then the request (5, 3, 4) on
// every call while +1755 is set.
#define EM54_FADE_OUT(N)                                                                              \
  if (countdown(actor()) > 0) lower_countdown(actor());                                               \
  if (countdown(actor()) >= 1) {                                                                      \
    psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL,                                                     \
                 kit::trunc_w(static_cast<f32>(countdown(actor())) / FADE_SPAN * FADE_FULL));         \
  } else if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {                                     \
    MONSTER_CHANGE_ACTION_NOADDR(N, EM54_ACTOR(), 5, 3, 4);                                           \
  }

// 0x09d2a088 em54_act_f00: a0 the actor. Motion 68 with a camera request at its frame 414; at its
// end the linked object for 1,800 counted calls, the fade-out over 150 calls and the request
// (5, 3) while +1755 is set.
KIT_BODY(em54_act_f00) {
  KIT_BEGIN(em54_act_f00);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM54_FADE_CALL_WORK(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 68, 0, 0);
    steps::clear_starting_bit(actor());
    steps::set_selector(actor(), 3);
    psp_store_u8(actor() + EM54_MONSTER_TIMED_FLAG, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), actor());
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_CROSSED(4, 414.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = FALL_CAMERA_REQUEST;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor);
    }
    if (layer_ended(actor(), 0)) {
      EM54_LINKED_PHASE_ENTER(6, 2);
    }
  } else if (step_of(actor()) == 2) {
    EM54_LINKED_PHASE(7, 2, false);
  } else if (step_of(actor()) == 3) {
    EM54_FADE_OUT(8);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a2b0 em54_act_f02: a0 the actor. A fall with motion 64 (at -50.0 or faster, -10.0 a call
// more) along the yaw to the landing height, the landing with motion 65, then the linked object
// and the fade-out as above; step 99 ends the action when layer 0 has ended.
KIT_BODY(em54_act_f02) {
  KIT_BEGIN(em54_act_f02);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM54_FADE_CALL_WORK(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::set_selector(actor(), 2);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 64, 0, 0);
    psp_store_u8(actor() + EM54_MONSTER_TIMED_FLAG, 0);
    if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(actor() + GAME_ACTOR_LIFT_A, FALL_SPEED);
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(actor()) == 1) {
    psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_and_accelerate, EM54_ACTOR(),
                         kit::add(actor(), EM54_MONSTER_MOVE_ANGLES));
    if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(actor(), 2);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 65, 0, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
      steps::set_selector(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), actor());
    }
  } else if (step_of(actor()) == 2) {
    if (layer_ended(actor(), 0)) {
      EM54_LINKED_PHASE_ENTER(7, 4);
    }
  } else if (step_of(actor()) == 4) {
    EM54_LINKED_PHASE(8, 4, true);
  } else if (step_of(actor()) == 5) {
    EM54_FADE_OUT(9);
  } else if (step_of(actor()) == END_STEP) {
    if (layer_ended(actor(), 0)) {
      steps::set_selector(actor(), 0);
      KIT_CALL_NOADDR_WITH(10, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));
      psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a588 em54_act_f03: a0 the actor. In step 0, on every call: the actor closes (+468 = 2)
// while the play state's mode value for it is 0, else the request (0, 1).
KIT_BODY(em54_act_f03) {
  KIT_BEGIN(em54_act_f03);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::record_mode46_value, psp_load_u32(PLAY_STATE_PTR), actor());
    if (reg(R_V0) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_MODE, CLOSING);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(2, EM54_ACTOR(), 0, 1, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
