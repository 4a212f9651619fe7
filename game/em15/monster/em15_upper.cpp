// The em15 group-2 actions at the upper height: every call first pins the monster to that height;
// then turns with a turning motion, smoothed turns toward the target, a single motion, and the
// waypoint ring that steps the aim round four points. They end in (2, 25) or ask for the next
// group-2 action, asking again every 300 frames while controlled. The object lives in s0 across
// the calls. Main thread only, while em15 is switched in.
#include <cmath>

#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

using namespace action;

// Value of the ground byte during these actions. The status cases branch on it: with ground 2, for
// example, the reaction case chooses by the 1321 countdown and not by the recorded part.
constexpr u32 IN_THE_AIR = 2;
// Written again on each call, so the 1321 countdown starts from 5 every time. While it is nonzero,
// a reaction in the air leads to (4, 1) and not to (4, 8).
constexpr u32 UPPER_COUNTDOWN = 5;
// Set at the start only by the turn built with SET_FLAG, but cleared by all four turns when they
// finish. Clearing it is harmless to the turns that never set it.
constexpr u32 TURN_FLAG = 0x20000;
// Step 1 of a turn waits for this frame. Once it is reached the step becomes 2, and the test for
// step 2 comes afterwards in the same call, so turning begins without losing a frame.
constexpr f32 TURN_START_FRAME = 8.0f;
// Loaded together with the first request of an action and again at each expiry, so repeats are at
// least this many counted frames apart.
constexpr u32 REPEAT_INTERVAL = 300;
// Turn amount passed to the approach call by the two actions that face the target; the waypoint
// ring uses its own, larger one.
constexpr u32 SMOOTH_TURN_STEP = 64;
// The id read back from the actor while motion 103 runs. It differs from the 103 passed to start
// the motion, so the two can't be swapped.
constexpr u32 HELD_MOTION_ID = 1103;
// The ring turns on each call of step 1, the arrival call included, where it already turns toward
// the new point. The index stays within 0 to 3 through the mask: 3 plus 1 gives 4 & 3 = 0, and 0
// plus 0xFFFFFFFF gives 3.
constexpr u32 WAYPOINT_TURN_STEP = 512;
// Compared with the distance in x and z only; height plays no part. The limit itself counts as
// reached: an offset of 180 and 240 gives the root of 32400 + 57600, exactly 300.
constexpr f32 WAYPOINT_REACHED = 300.0f;
// Loaded once, in step 0. When it runs out, the point counts as reached, so a monster that can't
// get there still moves on. The lap counter then drops by one: 3 becomes 2 and the ring goes on, 1
// becomes 0 and it ends. It is read as a signed byte, so a counter of 0 gives -1 and ends it too.
constexpr u32 WAYPOINT_BUDGET = 300;
// Request mode under which the index field holds the number of the target player.
constexpr u32 TARGET_SLOT_MODE = 1;

// The hold every call starts with: the countdown byte and the upper height.
void upper_hold(u32 object) {
  psp_store_u8(object + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);
  // Only y is replaced, so movement in x and z goes on. This runs before the step is looked at,
  // and so also holds the height while an action waits in its last step.
  psp_store_float(object + GAME_ACTOR_POSITION_Y, psp_load_float(object + GAME_ACTOR_REFERENCE_HEIGHT));
}

// Shared opening of the turns and the two facing actions. The step moves on first, so the next
// call doesn't start the motion again. Motion 103 and the waypoint ring set the ground byte
// themselves: the first leaves the collision bit alone, the second clears it after its motion
// call.
void begin_upper(u32 object) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, IN_THE_AIR);
  clear_collision_bit_2(object);
}

// The repeat of the last request: every 300 counted frames, made only while controlled.
bool repeat_due(u32 object) {
  // While the timer runs nothing else is looked at, not even whether the monster is controlled.
  if (timer_running(object)) return false;
  // The timer is loaded before the control test. A monster that isn't controlled at the moment of
  // expiry therefore skips this repeat and waits another 300 counted frames, instead of asking as
  // soon as control comes back.
  psp_store_u32(object + GAME_ACTOR_STEP_TIMER, REPEAT_INTERVAL);
  return controlled(object);
}

// Fills the three argument registers right before the approach call. They have to be set each
// time, since a callee is free to overwrite them.
void smooth_turn_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = SMOOTH_TURN_STEP;
  reg(R_A2) = 0;
}

}  // namespace

// A turn with the turning motions of RECORD from layer-0 frame 8 on; SET_FLAG holds the aimed
// flag for the whole turn. INDEX 0 ends in (2, 25), otherwise the turn asks for (2, INDEX, 1).
#define EM15_UPPER_TURN(F, RECORD, SET_FLAG, INDEX)                                   \
  KIT_BODY(F) {                                                                       \
    KIT_BEGIN(F);                                                                     \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                               \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                            \
    upper_hold(reg(R_S0));                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                    \
      begin_upper(reg(R_S0));                                                         \
      if (SET_FLAG) {                                                                 \
        args2(reg(R_S0), TURN_FLAG);                                                  \
        KIT_CALL_NOADDR(1, eboot::actor_flags_set);                                   \
      }                                                                               \
      args2(reg(R_S0), RECORD);                                                       \
      KIT_CALL_NOADDR(2, game_task::actor_turn_motion_start_toward);                  \
    } else if (step_of(reg(R_S0)) <= 2) {                                             \
      if (step_of(reg(R_S0)) == 1) {                                                  \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                         \
        reg(R_A1) = 0;                                                                \
        guest_regs.f[12] = TURN_START_FRAME;                                          \
        KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                      \
        if (reg(R_V0) != 0) set_step(reg(R_S0), 2);                                   \
      }                                                                               \
      if (step_of(reg(R_S0)) == 2) {                                                  \
        args2(reg(R_S0), RECORD);                                                     \
        KIT_CALL_NOADDR(4, game_task::actor_turn_with_motion);                        \
        if ((reg(R_V0) & 0xFF) == 1) {                                                \
          set_step(reg(R_S0), 3);                                                     \
          if (INDEX != 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REPEAT_INTERVAL); \
          args2(reg(R_S0), TURN_FLAG);                                                \
          KIT_CALL_NOADDR(5, eboot::actor_flags_clear);                               \
          if (INDEX != 0) {                                                           \
            KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 2, INDEX, 1));                   \
          } else {                                                                    \
            reg(R_A0) = reg(R_S0);                                                    \
            KIT_CALL_NOADDR(7, em15_action_end_to_2_25);                              \
          }                                                                           \
        }                                                                             \
      }                                                                               \
    } else if (step_of(reg(R_S0)) == 3 && INDEX != 0 && repeat_due(reg(R_S0))) {      \
      KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 2, INDEX, 1));                         \
    }                                                                                 \
    KIT_FRAME_RETURN();                                                               \
    KIT_END();                                                                        \
  }

// 0x09d22e98 em15_action_upper_turn_to_2_25
EM15_UPPER_TURN(em15_action_upper_turn_to_2_25, EM15_UPPER_TURN_TO_2_25, false, 0)

// 0x09d23340 em15_action_upper_turn_to_2_29
EM15_UPPER_TURN(em15_action_upper_turn_to_2_29, EM15_UPPER_TURN_TO_2_29, true, 29)

// 0x09d235e8 em15_action_upper_turn_to_2_32
EM15_UPPER_TURN(em15_action_upper_turn_to_2_32, EM15_UPPER_TURN_TO_2_32, false, 32)

// 0x09d23740 em15_action_upper_turn_to_2_28
EM15_UPPER_TURN(em15_action_upper_turn_to_2_28, EM15_UPPER_TURN_TO_2_28, false, 28)

// 0x09d22f80 em15_action_upper_face_target
// Motion 119 turning smoothly to the target, then (2, 25).
KIT_BODY(em15_action_upper_face_target) {
  // Step 0 starts the motion, step 1 turns until the approach call reports the end, and step 2
  // does nothing but hold the height.
  KIT_BEGIN(em15_action_upper_face_target);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  upper_hold(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    begin_upper(reg(R_S0));
    motion_args(reg(R_S0), 119);
    // The turning starts with the next call, since step 1 is tested in the else branch.
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    smooth_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_approach_step);
    // Only the low byte of v0 carries the answer, so the upper bits are masked off before the
    // comparison.
    if ((reg(R_V0) & 0xFF) == 1) {
      // The step changes before the end call, so (2, 25) is asked for once even if this action is
      // called again.
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em15_action_end_to_2_25);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d234a0 em15_action_upper_face_target_to_2_33
// Motion 119 turning smoothly to the target, then the target player's slot and (2, 33).
KIT_BODY(em15_action_upper_face_target_to_2_33) {
  // Runs like the facing action above up to the end of the turn. It then fixes the target to a
  // player, asks for (2, 33) and goes on asking from step 2 while controlled.
  KIT_BEGIN(em15_action_upper_face_target_to_2_33);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  upper_hold(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    begin_upper(reg(R_S0));
    motion_args(reg(R_S0), 119);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    smooth_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      // This local ends with its block, before the next call is made; from there on the object is
      // read from s0 again.
      const u32 object = reg(R_S0);
      set_step(object, 2);
      // The request fields are filled first and then copied to the current ones, so both sets name
      // the same target when the switch call below runs.
      psp_store_u16(object + GAME_ACTOR_REQUEST_MODE, TARGET_SLOT_MODE);
      psp_store_u16(object + GAME_ACTOR_REQUEST_PARAM, 0);
      // The player number is a byte in the actor and is widened to the halfword of the index
      // field.
      psp_store_u16(object + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(object + GAME_ACTOR_TARGET_PLAYER));
      psp_store_u16(object + GAME_ACTOR_CURRENT_MODE, psp_load_u16(object + GAME_ACTOR_REQUEST_MODE));
      psp_store_u16(object + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(object + GAME_ACTOR_REQUEST_PARAM));
      psp_store_u16(object + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(object + GAME_ACTOR_REQUEST_INDEX));
      // The argument for the switch call below. Nothing between here and that call touches a0.
      reg(R_A0) = object;
    }
    // Inside the step 1 branch this is true only if the turn has ended in this very call, so
    // target switch and first request follow at once. Later calls in step 2 take the outer branch
    // instead.
    if (step_of(reg(R_S0)) == 2) {
      KIT_CALL_NOADDR(3, game_task::actor_target_choice_switch);
      // Loaded before the request, so the first repeat comes only after a full interval.
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REPEAT_INTERVAL);
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 2, 33, 1));
    }
  } else if (step_of(reg(R_S0)) == 2 && repeat_due(reg(R_S0))) {
    // Asks again for the same action with the same arguments; the step stays 2, so this can recur
    // as long as the action is still called.
    KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 2, 33, 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22c98 em15_action_upper_motion103
// Motion 103 (unless it already runs) to its end, then (2, 25).
KIT_BODY(em15_action_upper_motion103) {
  // Step 0 starts the motion if needed, step 1 waits for layer 0 to end, and step 2 only holds the
  // height.
  KIT_BEGIN(em15_action_upper_motion103);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  upper_hold(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    // The step moves on whether or not a motion is started, so both paths wait for the end in step
    // 1.
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    // If the motion is already running it isn't restarted, and the wait covers just what is left
    // of it.
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != HELD_MOTION_ID) {
      motion_args(reg(R_S0), 103);
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    // Leaving step 1 before the end call keeps a finished motion from asking for (2, 25) again on
    // the next call.
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em15_action_end_to_2_25);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The waypoint ring: motion 119 turning toward the point; an arrival (within 300, or the budget
// out) counts a lap down and ends in (2, 25) on the last, else steps the waypoint by STEP and
// asks for (2, INDEX, 0).
#define EM15_UPPER_WAYPOINT(F, STEP, INDEX)                                                   \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                                       \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                                    \
    upper_hold(reg(R_S0));                                                                    \
    if (step_of(reg(R_S0)) == 0) {                                                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                                \
      motion_args(reg(R_S0), 119);                                                            \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                        \
      next_step(reg(R_S0));                                                                   \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);                                   \
      clear_collision_bit_2(reg(R_S0));                                                       \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WAYPOINT_BUDGET);                      \
    } else if (step_of(reg(R_S0)) == 1) {                                                     \
      {                                                                                       \
        const f32 dx = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) -                      \
                       psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT);                   \
        const f32 dz = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z) -                    \
                       psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8);               \
        const f32 d = std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);                             \
        reg(R_V1) = (d <= WAYPOINT_REACHED || !timer_running(reg(R_S0))) ? 1 : 0;             \
      }                                                                                       \
      if (reg(R_V1) != 0) {                                                                   \
        const u32 laps = kit::sub(kit::sext8(psp_load_u8(reg(R_S0) + EM15_MONSTER_LAP_COUNTER)), 1); \
        psp_store_u8(reg(R_S0) + EM15_MONSTER_LAP_COUNTER, laps & 0xFF);                      \
        if (kit::as_signed(laps) <= 0) {                                                      \
          next_step(reg(R_S0));                                                               \
          reg(R_A0) = reg(R_S0);                                                              \
          KIT_CALL_NOADDR(2, em15_action_end_to_2_25);                                        \
        } else {                                                                              \
          psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX,                                 \
                        kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX), STEP) & 3); \
          reg(R_A0) = reg(R_S0);                                                              \
          KIT_CALL_NOADDR(3, game_task::actor_resolve_target_point);                          \
          KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 2, INDEX, 0));                             \
        }                                                                                     \
      }                                                                                       \
      reg(R_A0) = reg(R_S0);                                                                  \
      reg(R_A1) = WAYPOINT_TURN_STEP;                                                         \
      reg(R_A2) = 0;                                                                          \
      KIT_CALL_NOADDR(5, game_task::actor_turn_toward_target);                                \
    }                                                                                         \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

// 0x09d23030 em15_action_upper_waypoint_next
EM15_UPPER_WAYPOINT(em15_action_upper_waypoint_next, 1, 29)

// 0x09d231b8 em15_action_upper_waypoint_prev
EM15_UPPER_WAYPOINT(em15_action_upper_waypoint_prev, 0xFFFFFFFF, 30)

}  // namespace game::em15
