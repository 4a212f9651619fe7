// The leaps of group 3 of the family's resident actors: take-off on motion 20, a task object at
// its frame 40, the flight from its frame 22 under gravity with a forward speed that decays to
// 10.0 (steering toward the target while airborne), the landing on motion 21 and the end in
// (0, 1). Each takes a0 = actor, a1 = the family's work record. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family1_work.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::set_step;
using resident_t::step_of;

// Frames: ra at +12, s0 = actor at +8, s1 = work record at +4, s2 (the flight ran this frame) at
// +0.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4, S2_SLOT = 0;
// TAKE_OFF starts in step 0 and stays in use through step 1, including the flight. LANDING starts
// in the call that finds the actor at or below its ground height; the same call raises the step
// byte from 1 to 2, clears the ground byte and sets the height to exactly the ground height. Step
// 2 moves nothing and only waits for layer 0 to stop before it enters (0, 1).
constexpr u32 TAKE_OFF = 20, LANDING = 21;
// The flight begins before the spawn frame is reached, so the object normally appears in mid-air.
// Within one call the spawn test comes before the move, which means the object is created while
// the actor still has the previous frame's position. The spawn test belongs to step 1 only: a leap
// that lands before frame 40 goes on to step 2 and spawns nothing. The flight uses the reached
// test, as it must run on every frame from 22 on, while the spawn uses the window test.
constexpr f32 SPAWN_FRAME = 40.0f, FLIGHT_FRAME = 22.0f;
// Compared after the move, so a raised speed counts from the next frame. With the high leap's drag
// of -3.0 applied once a move, 25 falls to 22, 19, 16, 13 and 10; 10 is not below the floor and
// passes, then 7 is raised to 10 and the drag is set to 0. Clearing the drag matters, since
// otherwise each further move would pull the speed under the floor again. The plain leap gets
// there on its 27th move, at 50 - 27 * 1.5 = 9.5.
constexpr f32 FORWARD_FLOOR = 10.0f;
// Any one of the top four or bottom four bits is enough. The forward speed is then parked in
// FAMILY1_WORK_SPEED_HOLD, set to 0 for the move and put back afterwards, so the drag of that
// frame has no effect on it, while rise and gravity go on as usual. A nonzero hold word is the
// only sign that a speed has to be put back. That is why step 0 zeroes the word: a leftover value
// would replace the launch speed after the first move.
constexpr u32 HELD_STATUS = 0xF000000F;  // in GAME_ACTOR_LIFTED: the move goes without forward speed
// Written to the ground byte on every flight frame and replaced by 0 on landing. Steering looks at
// this byte, not at whether the flight ran, so an actor whose byte is already 2 steers before
// frame 22 too. The landing test looks at s2 instead and so needs a flight frame in the same call;
// an actor that stands at ground height during the take-off would otherwise land at once.
constexpr u32 AIRBORNE = 2;
// Passed in a1, twice the 128 that the grounded motions of this group use. Steering also needs a
// nonzero GAME_ACTOR_APPROACH byte. It comes after the move, and the move's yaw was copied from
// GAME_ACTOR_YAW before it, so a heading changed here first bends the path on the next flight
// frame.
constexpr u32 STEER_LIMIT = 256;
// A subtype function returning 0 turns off only the object; the leap itself runs the same way.
constexpr u32 NO_SPAWN = 0;

// The step calls it twice with the kind byte read anew each time, first for the NO_SPAWN test and
// then for the argument, so it must depend on nothing but the kind.
u32 plain_subtype(u32 kind) {
  if (kind == 30) return 13;
  if (kind == 13) return 12;
  if (kind == 35 || kind == 16) return 3;
  // Kind 12, for example, leaps without an object.
  return NO_SPAWN;
}
// Kind 13 gets 12 as in the plain leap, but kind 30 moves from 13 to 15, and kinds 35 and 16 from
// 3 to 5.
u32 far_subtype(u32 kind) {  // the long leap's
  if (kind == 30) return 15;
  if (kind == 13) return 12;
  if (kind == 35 || kind == 16) return 5;
  return NO_SPAWN;
}
// Differs from the long leap's choice for kind 30 only, which gets 16 instead of 15.
u32 high_subtype(u32 kind) {
  if (kind == 30) return 16;
  if (kind == 13) return 12;
  if (kind == 35 || kind == 16) return 5;
  return NO_SPAWN;
}
// Ignores the kind and never returns NO_SPAWN, so the three fixed leaps spawn subtype 9 for every
// kind. The unnamed parameter keeps its signature equal to the by-kind functions, which lets one
// macro body serve both.
u32 fixed_subtype(u32) { return 9; }

}  // namespace

// A group-3 leap with its launch profile and the subtype of the frame-40 spawn by kind.
constexpr kit::frame_layout RT_GROUP3_LEAP_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
// Step 0 must clear velocity and acceleration before it stores the launch values, or the clear
// would wipe them. Step 1 runs in a fixed order: spawn, move, speed floor, steering, landing. The
// landing test has to follow the move, since it judges the new height. RISE and FORWARD are
// starting speeds; GRAVITY and DRAG are the accelerations that change them. s2 keeps the flight
// test's result across the later calls. The pitch and roll words of the move angles are rewritten
// as 0 each flight frame, so only the yaw directs the move. Steps above 2 return without doing
// anything.
#define RT_GROUP3_LEAP(F, RISE, GRAVITY, FORWARD, DRAG, SUBTYPE)                                                     \
  KIT_BODY(F) {                                                                                                      \
    KIT_BEGIN(F);                                                                                                    \
    KIT_FRAME_OPEN(RT_GROUP3_LEAP_FRAME);                                                                            \
    reg(R_S0) = reg(R_A0);                                                                                           \
    reg(R_S1) = reg(R_A1);                                                                                           \
    {                                                                                                                \
      const u32 step = step_of(reg(R_S0));                                                                           \
      if (step == 0) {                                                                                               \
        set_step(reg(R_S0), 1);                                                                                      \
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), TAKE_OFF, 0, 0);                                        \
        reg(R_A0) = reg(R_S0);                                                                                       \
        KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                                                \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, (RISE));                                                      \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, (GRAVITY));                                         \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, (FORWARD));                                            \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, (DRAG));                                            \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_CUE_WORD, 0);                                                         \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_SCENE_WORD, 0);                                                       \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_SPEED_HOLD, 0);                                                       \
        for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_S1) + FAMILY1_WORK_SCENE_POINT + i, 0);                  \
        goto done;                                                                                                   \
      }                                                                                                              \
      if (step == 2) {                                                                                               \
        if (!layer0_running(reg(R_S0))) {                                                                            \
          reg(R_A0) = reg(R_S0);                                                                                     \
          KIT_CALL_NOADDR(3, fam1_enter_action_0_1);                                                                 \
        }                                                                                                            \
        goto done;                                                                                                   \
      }                                                                                                              \
      if (step != 1) goto done;                                                                                      \
    }                                                                                                                \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                                            \
    reg(R_A1) = 0;                                                                                                   \
    freg(12) = SPAWN_FRAME;                                                                                          \
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);                                                          \
    if (reg(R_V0) != 0 && SUBTYPE(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)) != NO_SPAWN) {                      \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                                             \
      reg(R_A1) = reg(R_S0);                                                                                         \
      reg(R_A2) = SUBTYPE(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));                                            \
      KIT_CALL_NOADDR(5, spawn_task_object_16);                                                                      \
    }                                                                                                                \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                                            \
    reg(R_A1) = 0;                                                                                                   \
    freg(12) = FLIGHT_FRAME;                                                                                         \
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);                                                         \
    reg(R_S2) = reg(R_V0);                                                                                           \
    if (reg(R_S2) != 0) {                                                                                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);                                                         \
      psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ANGLES, 0);                                                        \
      psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));             \
      psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ROLL, 0);                                                    \
      if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_LIFTED) & HELD_STATUS) != 0) {                                        \
        psp_store_float(reg(R_S1) + FAMILY1_WORK_SPEED_HOLD, psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED));  \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, 0.0f);                                                 \
      }                                                                                                              \
      reg(R_A0) = reg(R_S0);                                                                                         \
      reg(R_A1) = kit::add(reg(R_S1), FAMILY1_WORK_MOVE_ANGLES);                                                     \
      KIT_CALL_NOADDR(7, actor_move_and_accelerate);                                                                 \
      if (psp_load_float(reg(R_S1) + FAMILY1_WORK_SPEED_HOLD) != 0.0f) {                                             \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + FAMILY1_WORK_SPEED_HOLD));  \
        psp_store_float(reg(R_S1) + FAMILY1_WORK_SPEED_HOLD, 0.0f);                                                  \
      }                                                                                                              \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) < FORWARD_FLOOR) {                                    \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, FORWARD_FLOOR);                                        \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, 0.0f);                                              \
      }                                                                                                              \
    }                                                                                                                \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0 &&                                                         \
        psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE) {                                                    \
      reg(R_A0) = reg(R_S0);                                                                                         \
      reg(R_A1) = STEER_LIMIT;                                                                                       \
      reg(R_A2) = 0;                                                                                                 \
      KIT_CALL_NOADDR(8, actor_turn_toward_target);                                                                  \
    }                                                                                                                \
    if (reg(R_S2) != 0 &&                                                                                            \
        psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) { \
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                                                   \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                                \
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));      \
      KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S0), LANDING, 0, 0);                                           \
    }                                                                                                                \
    done:                                                                                                            \
    KIT_FRAME_RETURN();                                                                                              \
    KIT_END();                                                                                                       \
  }

// 0x09b08a18 group3_leap_kind_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_leap_kind_spawn_step, 75.0f, -10.0f, 50.0f, -1.5f, plain_subtype)
// 0x09b08ec0 group3_long_leap_kind_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_long_leap_kind_spawn_step, 75.0f, -10.0f, 100.0f, -0.75f, far_subtype)
// 0x09b09158 group3_high_leap_kind_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_high_leap_kind_spawn_step, 150.0f, -20.0f, 25.0f, -3.0f, high_subtype)
// 0x09b094b0 group3_leap_fixed_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_leap_fixed_spawn_step, 75.0f, -10.0f, 50.0f, -1.5f, fixed_subtype)
// 0x09b09780 group3_long_leap_fixed_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_long_leap_fixed_spawn_step, 75.0f, -10.0f, 100.0f, -0.75f, fixed_subtype)
// 0x09b099a8 group3_high_leap_fixed_spawn_step: a0 = actor, a1 = work record.
RT_GROUP3_LEAP(group3_high_leap_fixed_spawn_step, 150.0f, -20.0f, 25.0f, -3.0f, fixed_subtype)

}  // namespace game::game_task
