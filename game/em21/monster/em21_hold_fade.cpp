// The em21 hold-and-fade end sequences (6, 2), (5, 0), (5, 1) and (5, 3): one to three motions,
// a hold of 1800 counted frames (with a linked world object in the group-5 ones) and a fade over
// 150 frames before the hand-over to (5, 4). The chain handler runs its steps through a step
// table in the overlay's data and leaves through its shared exit. Handler frames as in
// em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

constexpr u32 HOLD_TIME = 1800, FADE_TIME = 150;
constexpr u32 COUNTDOWN_MARK = 5;
constexpr u32 STANCE_DOWN = 3;
constexpr u32 LINKED_BIT = 0x1;  // in the flag word, cleared when the world object is made
constexpr f32 SHAKE_FRAME = 212.0f;
constexpr u32 SHAKE_KIND = 2;
constexpr u32 CHAIN_STEPS = 6;

inline void next_step() { set_step(actor(), kit::add(step_of(actor()), 1)); }
inline void countdown_mark() { psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, COUNTDOWN_MARK); }

// The fade's frame: the timer down to 0, the opacity from what is left; true at its end.
inline bool fade_over() {
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) > 0) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  }
  const u32 t = psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) >= 1) {
    psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL,
                 kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 150.0f * 255.0f) & 0xFF);
  }
  return kit::as_signed(t) <= 0;
}

}  // namespace
}  // namespace game::em21

// actor_set_status (actor, 0, 0) after the countdown mark.
#define EM21_STATUS_PROLOGUE(N)                          \
  ::game::em21::countdown_mark();                        \
  ::kit::reg(R_A0) = actor();                            \
  ::kit::reg(R_A1) = 0;                                  \
  ::kit::reg(R_A2) = 0;                                  \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_set_status)

// The start of a group-5 sequence: MOTION, the bit cleared, stance 3, the state record's entry.
#define EM21_GROUP5_START(N, MOTION)                                                                           \
  set_step(actor(), 1);                                                                                        \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), MOTION, 0, 0); \
  ::game::em21::steps::clear_open_bit(actor());                                                                \
  psp_store_u8(actor() + GAME_ACTOR_GROUND, ::game::em21::STANCE_DOWN);                                        \
  KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), actor())

// The hand-over to the hold: 1800 frames, the step on, the linked world object.
#define EM21_TO_HOLD(N)                                                                                 \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, ::game::em21::HOLD_TIME);                              \
  ::game::em21::next_step();                                                                            \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_create_linked_object, ::game::em21::steps::actor()); \
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS,                                                   \
                psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~::game::em21::LINKED_BIT)

// The hold: (LINKED: the world object moved along), counted while the state record allows.
#define EM21_HOLD(N, LINKED)                                                                                    \
  if (LINKED) {                                                                                                 \
    KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_update_linked_object, ::game::em21::steps::actor());    \
  }                                                                                                             \
  KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), actor());     \
  if (::kit::reg(R_V0) != 0 && ::game::em21::steps::count_ran_out(actor())) {                                   \
    ::game::em21::next_step();                                                                                  \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, ::game::em21::FADE_TIME);                                    \
    if (LINKED) {                                                                                               \
      KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::actor_release_linked_object, ::game::em21::steps::actor()); \
    }                                                                                                           \
  }

#define EM21_FADE(N)                                                             \
  if (::game::em21::fade_over() && ::game::em21::steps::decision_set(actor())) { \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), 5, 4, 4);      \
  }

namespace game::em21 {

// 0x09d26630 em21_action_hold_fade_plain: action (6, 2): motions 38 and 34, the hold without a
// world object, the fade.
KIT_BODY(em21_action_hold_fade_plain) {
  KIT_BEGIN(em21_action_hold_fade_plain);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = actor();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), actor());
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, HOLD_TIME);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge1_end, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(4, game_task::actor_clear_halfwords_1108_1220, ::game::em21::steps::actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(5, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 38, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 34, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    EM21_HOLD(8, false)
  } else if (step_of(actor()) == 3) {
    EM21_FADE(9)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26810 em21_action_hold_fade_camera: action (5, 0): motion 68 with a camera request at its
// frame 212, the hold with a world object, the fade.
KIT_BODY(em21_action_hold_fade_camera) {
  KIT_BEGIN(em21_action_hold_fade_camera);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM21_STATUS_PROLOGUE(1);
  if (step_of(actor()) == 0) {
    EM21_GROUP5_START(2, 68);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SHAKE_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = SHAKE_KIND;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(4, eboot::camera_shake_from_actor);
    }
    if (motion_ended(actor())) {
      EM21_TO_HOLD(5);
    }
  } else if (step_of(actor()) == 2) {
    EM21_HOLD(6, true)
  } else if (step_of(actor()) == 3) {
    EM21_FADE(7)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26a28 em21_action_hold_fade_single: action (5, 1): motion 97, the hold with a world
// object, the fade.
KIT_BODY(em21_action_hold_fade_single) {
  KIT_BEGIN(em21_action_hold_fade_single);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, COUNTDOWN_MARK);
  EM21_STATUS_PROLOGUE(1);
  if (step_of(actor()) == 0) {
    EM21_GROUP5_START(2, 97);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      EM21_TO_HOLD(3);
    }
  } else if (step_of(actor()) == 2) {
    EM21_HOLD(4, true)
  } else if (step_of(actor()) == 3) {
    EM21_FADE(5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27090 em21_action_hold_fade_chain: action (5, 3): motions 75, 128 and 127, the hold with a
// world object, the fade; the steps through the table (0x09d270e0 .. 0x09d2722c, 0x09d27198 the
// end test of steps 2 and 3), the exit 0x09d272d0.
KIT_ENTRIES(em21_action_hold_fade_chain, inner(0x09d270e0), inner(0x09d2712c), inner(0x09d27164),
            inner(0x09d27194), inner(0x09d27198), inner(0x09d271d8), inner(0x09d2722c), inner(0x09d272d0));
KIT_BODY(em21_action_hold_fade_chain) {
  KIT_BEGIN(em21_action_hold_fade_chain);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM21_STATUS_PROLOGUE(1);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) >= CHAIN_STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_FADE_CHAIN_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d270e0);  // step 0
  EM21_GROUP5_START(2, 75);
  goto exit;

  KIT_LABEL(0x09d2712c);  // step 1
  if (motion_ended(actor())) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 128, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d27164);  // step 2, then the test of step 3 with the flags read again
  if (motion_ended(actor())) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 127, 0, 0);
  }
  goto end_test;

  KIT_LABEL(0x09d27194);  // step 3
  reg(R_V0) = psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS);
end_test:
  KIT_LABEL(0x09d27198);
  if (motion_ended(actor())) {
    EM21_TO_HOLD(5);
  }
  goto exit;

  KIT_LABEL(0x09d271d8);  // step 4
  EM21_HOLD(6, true)
  goto exit;

  KIT_LABEL(0x09d2722c);  // step 5
  EM21_FADE(7)

exit:
  KIT_LABEL(0x09d272d0);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
