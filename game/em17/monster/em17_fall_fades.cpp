// The em17 fall and two-motion fade-out actions: a fall of motion 77 onto the floor, the landing
// in motion 78 and motion 82 (through the overlay's step table), or motions 108 and 68 with a
// camera effect; then the hold with the linked object, the fade and action (5, 4) with mode 4.
// Each runs once per update from the action run with the monster in a0. Main thread only, while
// the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FALL_STEP_COUNT = 6;
constexpr u32 AIR_STANCE = 2, LAST_STANCE = 3, LINK_BIT = 1;  // LINK_BIT in GAME_ACTOR_COLLISION_FLAGS
constexpr f32 DOWN_AT_LEAST = -50.0f, FALL_GRAVITY = -10.0f, LANDING_FRAME = 60.0f, EFFECT_FRAME = 212.0f;
constexpr u32 HOLD_TIME = 1800, FADE_TIME = 150, EFFECT = 2, FIRST_MOTION = 108;

void monster_arg() { reg(R_A0) = reg(R_S0); }
void records_args() {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
}
void timer(u32 t) { psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, t); }
void clear_link_bit() {
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~LINK_BIT);
}

}  // namespace

// The per-update start of both: +698 = 5 and status 0.
#define EM17_FALL_FADE_MARKS(N)                       \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5); \
  reg(R_A0) = reg(R_S0);                              \
  reg(R_A1) = 0;                                      \
  reg(R_A2) = 0;                                      \
  KIT_CALL_NOADDR(N, game_task::actor_set_status)

// The hold: the linked object's update and the records' check (a refused frame does not count),
// then at the end of the count the next step, the object released and the fade's 150 updates.
#define EM17_LINKED_HOLD(N)                                       \
  monster_arg();                                                  \
  KIT_CALL_NOADDR(N##0, game_task::actor_update_linked_object);   \
  records_args();                                                 \
  KIT_CALL_NOADDR(N##1, eboot::record_kind_mode_check);           \
  if (reg(R_V0) != 0 && count_down(reg(R_S0))) {                  \
    next_step(reg(R_S0));                                         \
    monster_arg();                                                \
    KIT_CALL_NOADDR(N##2, game_task::actor_release_linked_object); \
    timer(FADE_TIME);                                             \
  }

// The end of the final motion: the hold's 1,800 updates, the next step, the linked object.
#define EM17_LINK_FOR_HOLD(N)                                     \
  timer(HOLD_TIME);                                               \
  next_step(reg(R_S0));                                           \
  monster_arg();                                                  \
  KIT_CALL_NOADDR(N, game_task::actor_create_linked_object);      \
  clear_link_bit()

// 0x09d26440 em17_action_fall_land_fade: a0 the monster. Word s of EM17_FALL_FADE_STEPS names step
// s's routine; every routine runs into the exit 0x09d266f8.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em17_action_fall_land_fade, inner(0x09d26498), inner(0x09d26500), inner(0x09d26560),
            inner(0x09d265c0), inner(0x09d26604), inner(0x09d26654), inner(0x09d266f8));
KIT_BODY(em17_action_fall_land_fade) {
  KIT_BEGIN(em17_action_fall_land_fade);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  EM17_FALL_FADE_MARKS(1);
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) < FALL_STEP_COUNT) KIT_JUMP(psp_load_u32(EM17_FALL_FADE_STEPS + 4 * reg(R_V0)));
  goto done;

  KIT_LABEL(0x09d26498);  // em17_fall_land_fade_step0: the fall of motion 77 at 50 or faster
  next_step(reg(R_S0));
  set_stance(reg(R_S0), AIR_STANCE);
  clear_motion_starting(reg(R_S0));
  motion_args(reg(R_S0), 77);
  KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > DOWN_AT_LEAST) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DOWN_AT_LEAST);
  psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, FALL_GRAVITY);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 8, 0);
  goto done;

  KIT_LABEL(0x09d26500);  // em17_fall_land_fade_step1: the move, then the landing on the floor
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), EM17_MONSTER_MOVE_ANGLES);
  KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
    next_step(reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    set_stance(reg(R_S0), 0);
    motion_args(reg(R_S0), 78);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    monster_arg();
    KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
  }
  goto done;

  KIT_LABEL(0x09d26560);  // em17_fall_land_fade_step2: motion 82 from frame 60 of the landing
  frame_args(reg(R_S0), LANDING_FRAME);
  KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S0));
    timer(0);
    motion_args(reg(R_S0), 82);
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    set_stance(reg(R_S0), LAST_STANCE);
    records_args();
    KIT_CALL_NOADDR(8, eboot::record_sequence_step);
  }
  goto done;

  KIT_LABEL(0x09d265c0);  // em17_fall_land_fade_step3: motion 82's end
  if (layer_ended(reg(R_S0))) {
    EM17_LINK_FOR_HOLD(9);
  }
  goto done;

  KIT_LABEL(0x09d26604);  // em17_fall_land_fade_step4: the hold
  EM17_LINKED_HOLD(10);
  goto done;

  KIT_LABEL(0x09d26654);  // em17_fall_land_fade_step5: the fade
  EM17_FADE_OUT(11);

done:
  KIT_LABEL(0x09d266f8);  // em17_fall_land_fade_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26710 em17_action_motion_108_68_fade: a0 the monster. Motion 108 (kept when it already
// plays), motion 68 with camera effect 2 at its frame 212, the hold and the fade.
KIT_BODY(em17_action_motion_108_68_fade) {
  KIT_BEGIN(em17_action_motion_108_68_fade);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM17_FALL_FADE_MARKS(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), LAST_STANCE);
    clear_motion_starting(reg(R_S0));
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != FIRST_MOTION) {
      motion_args(reg(R_S0), FIRST_MOTION);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
    records_args();
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 68);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      clear_motion_starting(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    frame_args(reg(R_S0), EFFECT_FRAME);
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      camera_args(reg(R_S0), EFFECT);
      KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor);
    }
    if (layer_ended(reg(R_S0))) {
      EM17_LINK_FOR_HOLD(7);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    EM17_LINKED_HOLD(8);
  } else if (step_of(reg(R_S0)) == 4) {
    EM17_FADE_OUT(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
