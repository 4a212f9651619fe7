// Family 4's action group 7: the falls that drop the actor onto its ground height and land it
// (sub-actions 1, 2 and 16) and the motions 4 and 22 that start two task objects on set frames
// (sub-action 0), with the group's switch. Each routine runs one frame of its action per call with
// the actor in s0 (16-byte frame: ra +12, s0 +8, s1 +4). Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 HIT_LOCK = 2;
constexpr u32 LANDING_SHAKE = 5;
constexpr f32 FALL_SPEED = -30.0f, FALL_GRAVITY = -4.7f;

// Every pass of the group ends with the hit lock-out at 2.
void hold_marks(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, 2);
}
void hold_areas(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, 2);
}
void window_args(f32 frame) {
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void spawn26_args(u32 type) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = type;
}
// The fall's start: the kind's motion 18 falling at 30.0 with a gravity of 4.7 along the actor's
// own angles.
void fall_start(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_LIFT_A, FALL_SPEED);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, FALL_GRAVITY);
  psp_store_u32(actor + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(actor + GAME_ACTOR_PITCH));
  psp_store_u32(actor + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(actor + GAME_ACTOR_YAW));
  psp_store_u32(actor + FAMILY4_ACTOR_MOVE_ROLL, 0);
}
bool keeps_previous_area(u32 actor) {
  const u32 kind = kind_of(actor);
  return kind == 51 || kind == 84 || kind == 53 || kind == 89;
}
bool soft_landing(u32 actor) {
  const u32 kind = kind_of(actor);
  return kind == 62 || kind == 85 || kind == 52;
}

// Every pass of the group ends with the hit lock-out at 2.
void close_pass() {
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, HIT_LOCK);
  close_step_frame_with_variant();
}
}  // namespace

// One fall. BEGINS: the kinds 51, 84, 53 and 89 mark the start of an action (keeping +1342 across
// it); END(n): what the end of the landing motion does; RESTS: step 3 repeats (2, 19) while the
// actor is handed over.
#define FAM4_FALL(F, BEGINS, END, RESTS)                                                                   \
  KIT_BODY(F) {                                                                                            \
    KIT_BEGIN(F);                                                                                          \
    open_step_frame_with_variant();                                                                        \
    if (step_of(reg(R_S0)) == 0) {                                                                         \
      set_step(reg(R_S0), 1);                                                                              \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);                                                      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);                                                     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                                                  \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion_from_kind_table, kit::reg(R_S0), 18, 0, 0);                 \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));                   \
      fall_start(reg(R_S0));                                                                               \
      if ((BEGINS) && keeps_previous_area(reg(R_S0))) {                                                    \
        reg(R_S1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);                                    \
        KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));                                       \
        psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, reg(R_S1));                                    \
      }                                                                                                    \
    } else if (step_of(reg(R_S0)) == 1) {                                                                  \
      reg(R_A0) = reg(R_S0);                                                                               \
      reg(R_A1) = kit::add(reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES);                                             \
      KIT_CALL_NOADDR(4, actor_move_and_accelerate);                                                       \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                             \
          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {                                          \
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,                                                 \
                        psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));                             \
        set_step(reg(R_S0), 2);                                                                            \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                    \
        reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                              \
        reg(R_A1) = LANDING_SHAKE;                                                                         \
        reg(R_A2) = reg(R_S0);                                                                             \
        KIT_CALL_NOADDR(5, eboot::record_2752_set_from_actor);                                             \
        KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 20, soft_landing(reg(R_S0)) ? 8 : 0, 0); \
      }                                                                                                    \
    } else if (step_of(reg(R_S0)) == 2) {                                                                  \
      if (layer_stopped(reg(R_S0))) {                                                                      \
        set_step(reg(R_S0), 3);                                                                            \
        END(7);                                                                                            \
      }                                                                                                    \
    } else if (step_of(reg(R_S0)) == 3) {                                                                  \
      if ((RESTS) && handed_over(reg(R_S0))) MONSTER_CHANGE_ACTION_NOADDR(8, kit::reg(R_S0), 2, 19, 1);    \
    }                                                                                                      \
    close_pass();                                                                                          \
    KIT_RETURN();                                                                                          \
    KIT_END();                                                                                             \
  }

#define FAM4_FALL_TO_2_19(n) MONSTER_CHANGE_ACTION_NOADDR(n, kit::reg(R_S0), 2, 19, 1)
// Sub-action 16 ends in (0, 1); kinds 52 and 85 under control first set their request slots.
#define FAM4_FALL_TO_0_1(n)                                         \
  do {                                                              \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);             \
    if (kind_52_85(reg(R_S0)) && handed_over(reg(R_S0))) {          \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);        \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 0);       \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 0);       \
    }                                                               \
    KIT_CALL_NOADDR_WITH(n, family4_finish_action, kit::reg(R_S0)); \
  } while (0)

// 0x09b3f8f0 fam4_g7_sub1_fall: a0 = actor. The fall, then (2, 19).
FAM4_FALL(fam4_g7_sub1_fall, false, FAM4_FALL_TO_2_19, true)
// 0x09b3fae8 fam4_g7_sub2_fall: a0 = actor. The fall marking the action's start, then (2, 19).
FAM4_FALL(fam4_g7_sub2_fall, true, FAM4_FALL_TO_2_19, true)
// 0x09b3fd20 fam4_g7_sub16_fall: a0 = actor. The fall marking the action's start, then (0, 1).
FAM4_FALL(fam4_g7_sub16_fall, true, FAM4_FALL_TO_0_1, false)

#undef FAM4_FALL
#undef FAM4_FALL_TO_2_19
#undef FAM4_FALL_TO_0_1

// 0x09b3f750 fam4_g7_sub0_spawn_pair: a0 = actor. Motion 4, then motion 22 with task objects of
// types 6 (at frame 2 scaled by the motion speed) and 7 (at frame 52); then (0, 1).
KIT_BODY(fam4_g7_sub0_spawn_pair) {
  KIT_BEGIN(fam4_g7_sub0_spawn_pair);
  open_step_frame_with_variant();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    hold_marks(reg(R_S0));
    hold_areas(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    set_step(reg(R_S0), 2);
    hold_marks(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
  } else if (step_of(reg(R_S0)) == 2) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
      hold_marks(reg(R_S0));
    } else {
      window_args(2.0f * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED));
      KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        spawn26_args(6);
        KIT_CALL_NOADDR(4, spawn_task_object_26);
      }
      window_args(52.0f);
      KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        spawn26_args(7);
        KIT_CALL_NOADDR(6, spawn_task_object_26);
      }
      window_args(40.0f);
      KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) hold_areas(reg(R_S0));
    }
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, family4_finish_action, kit::reg(R_S0));
    }
  }
  close_pass();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3ff60 fam4_group7_dispatch: a0 = actor. Group 7's switch: sub-actions 0, 1, 2 and 16.
constexpr kit::frame_layout FAM4_GROUP7_DISPATCH_FRAME{STEP_FRAME, {{R_RA, STEP_RA}}};
KIT_BODY(fam4_group7_dispatch) {
  KIT_BEGIN(fam4_group7_dispatch);
  KIT_FRAME_OPEN(FAM4_GROUP7_DISPATCH_FRAME);
  {
    const u32 sub = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (sub == 0) {
      KIT_CALL_NOADDR(1, fam4_g7_sub0_spawn_pair);
    } else if (sub == 1) {
      KIT_CALL_NOADDR(2, fam4_g7_sub1_fall);
    } else if (sub == 2) {
      KIT_CALL_NOADDR(3, fam4_g7_sub2_fall);
    } else if (sub == 16) {
      KIT_CALL_NOADDR(4, fam4_g7_sub16_fall);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
