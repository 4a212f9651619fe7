// The em17 fade-out actions: a final motion, the per-kind records' steps, a hold of 1,800 counted
// updates while the records allow it, the fade of +560 from 253 to 1 over 150 updates, then
// action (5, 4) with mode 4 once this machine controls the monster. Four members differ in their
// motions and side calls. Each runs once per update from the action run with the monster in a0.
// Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 HOLD_TIME = 1800, LINKED_FIRST_TIME = 3600, FADE_TIME = 150;
constexpr u32 LAST_STANCE = 3, LINK_BIT = 1;  // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 LANDING_CAMERA_EVENT = 2;
constexpr f32 LANDING_CAMERA_AT = 212.0f;

void monster_arg() { reg(R_A0) = reg(R_S0); }
void records_args() {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
}
void arg1(u32 value) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = value;
}
void status_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
void timer(u32 t) { psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, t); }
void clear_link_bit() {
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~LINK_BIT);
}
void mark_special() { psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 5); }

}  // namespace

// Step 2's hold: the records' check (a frame it refuses does not count), one count of the timer,
// and at its end step 3 and the fade's 150 updates, with the member's calls BEFORE and AFTER the
// timer's store.
#define EM17_FADE_HOLD(N, BEFORE, AFTER)                      \
  records_args();                                             \
  KIT_CALL_NOADDR(N##0, eboot::record_kind_mode_check);       \
  if (reg(R_V0) != 0 && count_down(reg(R_S0))) {              \
    set_step(reg(R_S0), 3);                                   \
    BEFORE;                                                   \
    timer(FADE_TIME);                                         \
    AFTER;                                                    \
  }

#define EM17_NO_CALLS ((void)0)
#define EM17_RELEASE_LINK(N)                                  \
  monster_arg();                                              \
  KIT_CALL_NOADDR(N, game_task::actor_release_linked_object)

// 0x09d25c80 em17_action_motion_97_fade: a0 the monster. Motion 97, the hold, the fade; the
// periodic effect and sound after every update.
KIT_BODY(em17_action_motion_97_fade) {
  KIT_BEGIN(em17_action_motion_97_fade);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  arg1(0);
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    arg1(1);
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    monster_arg();
    KIT_CALL_NOADDR(4, game_task::actor_clear_halfwords_1108_1220);
    timer(HOLD_TIME);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      records_args();
      KIT_CALL_NOADDR(5, eboot::record_sequence_step_b);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM17_FADE_HOLD(6, EM17_NO_CALLS, EM17_NO_CALLS);
  } else if (step_of(reg(R_S0)) == 3) {
    EM17_FADE_OUT(7);
  }
  monster_arg();
  KIT_CALL_NOADDR(8, em17_periodic_effect);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25e40 em17_action_motion_38_34_fade: a0 the monster. Motion 38, then motion 34 through the
// hold, the fade.
KIT_BODY(em17_action_motion_38_34_fade) {
  KIT_BEGIN(em17_action_motion_38_34_fade);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  arg1(1);
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    monster_arg();
    KIT_CALL_NOADDR(2, game_task::actor_gauge1_end);
    monster_arg();
    KIT_CALL_NOADDR(3, game_task::actor_clear_halfwords_1108_1220);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), 38);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    arg1(1);
    KIT_CALL_NOADDR(5, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 34);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      records_args();
      KIT_CALL_NOADDR(7, eboot::record_sequence_step_b);
      timer(HOLD_TIME);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM17_FADE_HOLD(8, EM17_NO_CALLS, EM17_NO_CALLS);
  } else if (step_of(reg(R_S0)) == 3) {
    EM17_FADE_OUT(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26018 em17_action_motion_68_fade: a0 the monster. Motion 68 with a camera event at frame
// 212, the linked object through the hold, the fade.
KIT_BODY(em17_action_motion_68_fade) {
  KIT_BEGIN(em17_action_motion_68_fade);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  status_args();
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 68);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    clear_motion_starting(reg(R_S0));
    set_stance(reg(R_S0), LAST_STANCE);
    records_args();
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), LANDING_CAMERA_AT);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      camera_args(reg(R_S0), LANDING_CAMERA_EVENT);
      KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor);
    }
    if (layer_ended(reg(R_S0))) {
      timer(HOLD_TIME);
      set_step(reg(R_S0), 2);
      monster_arg();
      KIT_CALL_NOADDR(6, game_task::actor_create_linked_object);
      clear_link_bit();
    }
  } else if (step_of(reg(R_S0)) == 2) {
    monster_arg();
    KIT_CALL_NOADDR(7, game_task::actor_update_linked_object);
    EM17_FADE_HOLD(8, EM17_NO_CALLS, EM17_RELEASE_LINK(89));
  } else if (step_of(reg(R_S0)) == 3) {
    EM17_FADE_OUT(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26230 em17_action_motion_97_linked_fade: a0 the monster. Motion 97 on a 3,600-update
// timer, the linked object through the hold with +1520 at 5, the fade.
KIT_BODY(em17_action_motion_97_linked_fade) {
  KIT_BEGIN(em17_action_motion_97_linked_fade);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  status_args();
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    clear_motion_starting(reg(R_S0));
    set_stance(reg(R_S0), LAST_STANCE);
    records_args();
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
    timer(LINKED_FIRST_TIME);
    mark_special();
  } else if (step_of(reg(R_S0)) == 1) {
    mark_special();
    timer(kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      monster_arg();
      KIT_CALL_NOADDR(4, game_task::actor_create_linked_object);
      clear_link_bit();
      timer(HOLD_TIME);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    monster_arg();
    KIT_CALL_NOADDR(5, game_task::actor_update_linked_object);
    mark_special();
    EM17_FADE_HOLD(6, psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0); EM17_RELEASE_LINK(69), EM17_NO_CALLS);
  } else if (step_of(reg(R_S0)) == 3) {
    EM17_FADE_OUT(7);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
