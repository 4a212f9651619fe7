// The em17 single-motion actions: one motion record after actor_begin_action, to its end and the
// ground action (two copy the new action pair afterwards), and the wait for the motion already
// playing; and the falls with motion 77: the drop to frame 14 and the two falls that land on the
// floor with motions 78 and 118. Each runs once per update from the action run with the monster in
// a0. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 AIR_STANCE = 2;
constexpr f32 DOWN_AT_LEAST = -50.0f, FALL_GRAVITY = -10.0f, DROP_FRAME = 14.0f;
constexpr u32 LANDING_BLEND = 6;

void monster_arg(u32 m) { reg(R_A0) = m; }
void copy_pair(u32 m) {
  psp_store_u8(m + GAME_ACTOR_LAST_GROUP, group_of(m));
  psp_store_u8(m + GAME_ACTOR_LAST_SUBACTION, index_of(m));
}
// The vertical velocity at most -50: a slower downward or an upward speed becomes -50.
void down_at_least(u32 m) {
  if (psp_load_float(m + GAME_ACTOR_LIFT_A) > DOWN_AT_LEAST) psp_store_float(m + GAME_ACTOR_LIFT_A, DOWN_AT_LEAST);
}
void angles_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, EM17_MONSTER_MOVE_ANGLES);
}
void fall_start(u32 m) {
  set_step(m, 1);
  set_stance(m, AIR_STANCE);
  clear_motion_starting(m);
}

}  // namespace

// One motion record after actor_begin_action, then the ground action; COPY_PAIR copies the pair
// held after the change to +1120/+1121.
#define EM17_BEGIN_MOTION_ACTION(F, MOTION, COPY_PAIR)          \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);            \
    kit::reg(R_S0) = kit::reg(R_A0);                            \
    if (step_of(reg(R_S0)) == 0) {                              \
      set_step(reg(R_S0), 1);                                   \
      set_stance(reg(R_S0), 0);                                 \
      clear_motion_starting(reg(R_S0));                         \
      monster_arg(reg(R_S0));                                   \
      KIT_CALL_NOADDR(1, game_task::actor_begin_action);        \
      motion_args(reg(R_S0), (MOTION));                         \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);          \
    } else if (step_of(reg(R_S0)) == 1) {                       \
      if (layer_ended(reg(R_S0))) {                             \
        set_step(reg(R_S0), 2);                                 \
        monster_arg(reg(R_S0));                                 \
        KIT_CALL_NOADDR(3, em17_end_action);                    \
        if (COPY_PAIR) copy_pair(reg(R_S0));                    \
      }                                                         \
    }                                                           \
    KIT_FRAME_RETURN();                                         \
    KIT_END();                                                  \
  }

// 0x09d24190 em17_action_motion_60: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_60, 60, false)
// 0x09d24228 em17_action_motion_66: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_66, 66, false)
// 0x09d242c0 em17_action_motion_63: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_63, 63, false)
// 0x09d24358 em17_action_motion_64: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_64, 64, false)
// 0x09d24aa8 em17_action_motion_61: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_61, 61, false)
// 0x09d25078 em17_action_motion_115: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_115, 115, false)
// 0x09d24578 em17_action_motion_74_record_pair: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_74_record_pair, 74, true)
// 0x09d24620 em17_action_motion_69_record_pair: a0 the monster.
EM17_BEGIN_MOTION_ACTION(em17_action_motion_69_record_pair, 69, true)

// 0x09d25270 em17_action_wait_motion_end: a0 the monster. No motion of its own: the ground action
// once the motion already playing has ended.
KIT_BODY(em17_action_wait_motion_end) {
  KIT_BEGIN(em17_action_wait_motion_end);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(2, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d246c8 em17_action_drop_motion_77: a0 the monster. Motion 77 dropping at 50 or faster by the
// velocity as it stands; at frame 14 of layer 0 the air hold, the last move without vertical speed.
KIT_BODY(em17_action_drop_motion_77) {
  KIT_BEGIN(em17_action_drop_motion_77);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    fall_start(reg(R_S0));
    motion_args(reg(R_S0), 77);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    down_at_least(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), DROP_FRAME);
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(4, em17_end_action_to_2_14);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 0.0f);
    }
    angles_args(reg(R_S0));
    KIT_CALL_NOADDR(5, game_task::actor_move_by_velocity);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The fall of motion 77 under gravity -10 along the Y angle alone, the touch-down on the floor in
// motion 78, motion 118 with blend 6, then the ground action. MARK writes +1206 = 2 on every call.
#define EM17_FALL_AND_LAND(F, MARK)                                                   \
  KIT_BODY(F) {                                                                       \
    KIT_BEGIN(F);                                                                     \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);                                  \
    kit::reg(R_S0) = kit::reg(R_A0);                                                  \
    if (MARK) psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);                    \
    if (step_of(reg(R_S0)) == 0) {                                                    \
      fall_start(reg(R_S0));                                                          \
      monster_arg(reg(R_S0));                                                         \
      KIT_CALL_NOADDR(1, game_task::actor_begin_action);                              \
      motion_args(reg(R_S0), 77);                                                     \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                                \
      down_at_least(reg(R_S0));                                                       \
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, FALL_GRAVITY);         \
      psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES, 0);                         \
      psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 8, 0);                     \
    } else if (step_of(reg(R_S0)) == 1) {                                             \
      angles_args(reg(R_S0));                                                         \
      KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);                       \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                        \
          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {                     \
        set_step(reg(R_S0), 2);                                                       \
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,                            \
                        psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));        \
        set_stance(reg(R_S0), 0);                                                     \
        motion_args(reg(R_S0), 78);                                                   \
        KIT_CALL_NOADDR(4, game_task::actor_set_motion);                              \
        monster_arg(reg(R_S0));                                                       \
        KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);                 \
      }                                                                               \
    } else if (step_of(reg(R_S0)) == 2) {                                             \
      if (layer_ended(reg(R_S0))) {                                                   \
        set_step(reg(R_S0), 3);                                                       \
        motion_args(reg(R_S0), 118);                                                  \
        reg(R_A2) = LANDING_BLEND;                                                    \
        KIT_CALL_NOADDR(6, game_task::actor_set_motion);                              \
      }                                                                               \
    } else if (step_of(reg(R_S0)) == 3) {                                             \
      if (layer_ended(reg(R_S0))) {                                                   \
        set_step(reg(R_S0), 4);                                                       \
        monster_arg(reg(R_S0));                                                       \
        KIT_CALL_NOADDR(7, em17_end_action);                                          \
        monster_arg(reg(R_S0));                                                       \
        KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);                 \
      }                                                                               \
    }                                                                                 \
    KIT_FRAME_RETURN();                                                               \
    KIT_END();                                                                        \
  }

// 0x09d247b0 em17_action_fall_and_land: a0 the monster.
EM17_FALL_AND_LAND(em17_action_fall_and_land, false)

// 0x09d24928 em17_action_fall_and_land_b: a0 the monster; +1206 = 2 on every call.
EM17_FALL_AND_LAND(em17_action_fall_and_land_b, true)

}  // namespace game::em17
