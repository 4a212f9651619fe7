// em21 action handlers that turn the monster toward its target (the travel and table turns of
// group 1 and group 2's stance-4 table turn), group 2's stance-4 motion-100 handlers and its empty
// action, and the two point travels of stance 4 (a slow travel with a second motion, a rush from
// frame 30 with area effects). Handler frames as in em21_steps.h. Main thread only, while em21
// holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

// Passed to actor_approach_step by the travel turns and by both point travels, so a change here
// affects all of them.
constexpr u32 TURN_STEP_LIMIT = 64;
// The last argument of actor_approach_step. The travel turns, which set no forward speed, pass 1;
// the two point travels, which do, pass 2.
constexpr u32 TURN_BY_MODEL = 1, TURN_BY_SPEED = 2;
// Bit 17 of the actor's flags. Only the stance-0 table ending clears it; the stance-4 ending
// leaves it alone.
constexpr u32 TABLE_TURN_FLAG = 0x20000;
// The bit pattern of 1.0f, kept as an integer because it is stored with psp_store_u32. Storing the
// number 1 that way would give a tiny float instead.
constexpr u32 SPEED_1_0 = 0x3F800000;
// Start speed, acceleration and cap of the slow travel. From 5 to 50 is a gap of 45 accelerations
// of 1.
constexpr f32 TRAVEL_SPEED = 5.0f, TRAVEL_ACCELERATION = 1.0f, TRAVEL_CAP = 50.0f;
// The rush starts at 30 and its cap of 100 is only 7 accelerations of 10 away. Nothing moves
// before the motion reaches RUSH_FROM_FRAME, although the speed is already stored in step 0.
constexpr f32 RUSH_SPEED = 30.0f, RUSH_ACCELERATION = 10.0f, RUSH_CAP = 100.0f, RUSH_FROM_FRAME = 30.0f;
constexpr f32 RUSH_EFFECT_SIZE = 8.0f;

// Address of three angle words in the monster's work area: pitch at 0, yaw at 4 and Z at 8.
// EM21_MOVE_TO_POINT writes yaw and Z after the angle call, so those two hold whatever that call
// may have left there, and the same address is then handed to the move.
inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }

inline void cap_forward_speed(f32 cap) {
  // An upper limit only: with a cap of 50, a speed of 49 stays, 55 becomes 50, and a negative
  // speed is left as it is. Written as "not less than" so that a NaN, for which each ordered
  // comparison is false, is also replaced by the cap.
  if (!(psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) < cap)) psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, cap);
}

// The start of a point travel: velocity and acceleration cleared, then the forward speed and
// acceleration.
inline void forward_start(f32 speed, f32 acceleration) {
  // Nothing is cleared here. Both callers run actor_clear_velocity_acceleration just before, and
  // the order matters, since a clear made afterwards could wipe out the values stored here.
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, speed);
  // The third float of the acceleration vector, 8 bytes in, is the one that goes with the forward
  // speed.
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, acceleration);
}

}  // namespace
}  // namespace game::em21

// The move toward the target point: pitch into the X slot, the yaw into the Y slot, Z 0, the move
// by the velocity, then the cap on the forward speed.
#define EM21_MOVE_TO_POINT(N, CAP)                                                                      \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                                       \
  ::guest_regs.f[12] = 0.0f;                                                                            \
  ::guest_regs.f[13] = 0.0f;                                                                            \
  KIT_CALL_NOADDR(N##1, ::game::game_task::actor_angle_to_point);                                       \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW)); \
  psp_store_u32(::game::em21::move_angles() + 8, 0);                                                    \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                                       \
  KIT_CALL_NOADDR(N##2, ::game::game_task::actor_move_by_velocity);                                     \
  ::game::em21::cap_forward_speed(CAP)

// A travel turn with motion FIRST: the smoothed turn while a target point is set, else the
// countdown; at the end the call CLOSE with its arguments. STEP2 says what follows: AT_ONCE
// (the closing call ended the action) or MOTION_ENDS (the closing call was a motion, whose end
// ends the action).
#define EM21_TRAVEL_TURN(F, FIRST, STEP2, CLOSE, ...)                                                                                                       \
  KIT_BODY(F) {                                                                                                                                             \
    KIT_BEGIN(F);                                                                                                                                           \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                                                        \
    if (step_of(actor()) == 0) {                                                                                                                            \
      set_step(actor(), 1);                                                                                                                                 \
      ::game::em21::steps::clear_open_bit(actor());                                                                                                         \
      KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);                                                         \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), FIRST, 0, 0);                                              \
    } else if (step_of(actor()) == 1) {                                                                                                                     \
      if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {                                                                                                \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_approach_step, ::game::em21::actor(), ::game::em21::TURN_STEP_LIMIT, ::game::em21::TURN_BY_MODEL); \
        if ((::kit::reg(R_V0) & 0xFF) == 1) {                                                                                                               \
          set_step(actor(), 2);                                                                                                                             \
          KIT_CALL_NOADDR_WITH(4, CLOSE, __VA_ARGS__);                                                                                                      \
        }                                                                                                                                                   \
      } else if (::game::em21::steps::count_ran_out(actor())) {                                                                                             \
        set_step(actor(), 2);                                                                                                                               \
        KIT_CALL_NOADDR_WITH(5, CLOSE, __VA_ARGS__);                                                                                                        \
      }                                                                                                                                                     \
    } else if (step_of(actor()) == 2) {                                                                                                                     \
      EM21_TRAVEL_TURN_STEP2_##STEP2                                                                                                                        \
    }                                                                                                                                                       \
    KIT_FRAME_RETURN();                                                                                                                                     \
    KIT_END();                                                                                                                                              \
  }
#define EM21_TRAVEL_TURN_STEP2_AT_ONCE
// Used when the closing call only started another motion, so the action still has to be ended once
// that motion is over. Step 3 has no branch in the turn, so a later pass at that step does
// nothing. The step is stored before the call so that a step written by the ending is not
// overwritten. The call number 6 follows the 1 to 5 used in the turn's own body.
#define EM21_TRAVEL_TURN_STEP2_MOTION_ENDS                                                        \
  if (motion_ended(actor())) {                                                                    \
    set_step(actor(), 3);                                                                         \
    KIT_CALL_NOADDR_WITH(6, ::game::em21::em21_end_action_stance0, ::game::em21::steps::actor()); \
  }

// A table turn with TABLE and the set-up's STANCE; at completion ENDING (a macro).
#define EM21_TABLE_TURN(F, STANCE, TABLE, ENDING)                                                        \
  KIT_BODY(F) {                                                                                          \
    KIT_BEGIN(F);                                                                                        \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                  \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                     \
    if (step_of(actor()) == 0) {                                                                         \
      set_step(actor(), 1);                                                                              \
      ::game::em21::steps::clear_open_bit(actor());                                                      \
      KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 0); \
      ::kit::reg(R_A0) = actor();                                                                        \
      ::kit::reg(R_A1) = (TABLE);                                                                        \
      KIT_CALL_NOADDR(2, ::game::game_task::actor_turn_motion_start_toward);                             \
    } else if (step_of(actor()) == 1) {                                                                  \
      ::kit::reg(R_A0) = actor();                                                                        \
      ::kit::reg(R_A1) = (TABLE);                                                                        \
      KIT_CALL_NOADDR(3, ::game::game_task::actor_turn_with_motion);                                     \
      if ((::kit::reg(R_V0) & 0xFF) == 1) {                                                              \
        set_step(actor(), 2);                                                                            \
        ENDING(4);                                                                                       \
      }                                                                                                  \
    }                                                                                                    \
    KIT_FRAME_CLOSE();                                                                                   \
    KIT_RETURN();                                                                                        \
    KIT_END();                                                                                           \
  }
// Clears the flag first, so the ending already runs with it off. The macro expands to several
// statements and must stand inside braces, as it does in EM21_TABLE_TURN. N has to be a plain
// number because a 1 is pasted onto it: ENDING(4) gives the calls 4 and 41, which differ from the
// 1 to 3 used by the turn.
#define EM21_TABLE_END0(N)                                        \
  ::kit::reg(R_A0) = actor();                                     \
  ::kit::reg(R_A1) = ::game::em21::TABLE_TURN_FLAG;               \
  KIT_CALL_NOADDR(N, ::game::eboot::actor_flags_clear);           \
  KIT_CALL_NOADDR_WITH(N##1, ::game::em21::em21_end_action_stance0, ::game::em21::steps::actor())
// Takes the same single argument as EM21_TABLE_END0, so that EM21_TABLE_TURN can use either one as
// its ENDING.
#define EM21_TABLE_END4(N) KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor())

namespace game::em21 {

// 0x09d1f690 em21_action_turn_motion3: action (1, 0): motion 3 while turning, then the idle loop.
EM21_TRAVEL_TURN(em21_action_turn_motion3, 3, AT_ONCE, em21_end_action_stance0, steps::actor())

// 0x09d1f768 em21_action_turn_motion4: action (1, 1): motion 4 while turning, then motion 133,
// then the idle loop.
EM21_TRAVEL_TURN(em21_action_turn_motion4, 4, MOTION_ENDS, game_task::actor_set_motion, steps::actor(), 133, 0, 0)

// 0x09d1f888 em21_action_turn_table_end0: action (1, 2): the stance-0 table turn.
EM21_TABLE_TURN(em21_action_turn_table_end0, 0, EM21_TURN_TABLE_STANCE0, EM21_TABLE_END0)

// 0x09d1f938 em21_action_turn_motion10: action (1, 3): motion 10 while turning, then the idle loop.
EM21_TRAVEL_TURN(em21_action_turn_motion10, 10, AT_ONCE, em21_end_action_stance0, steps::actor())

// 0x09d1fa10 em21_action_motion100_end4: actions (2, 0) and (2, 27): motion 100 in stance 4; its
// end makes the steps of the stance-4 end in place.
KIT_BODY(em21_action_motion100_end4) {
  KIT_BEGIN(em21_action_motion100_end4);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  // The actor arrives in A0, which is reloaded for the calls below. S0 is preserved across calls
  // by the MIPS convention, so the pointer is moved there before the first use of actor().
  kit::reg(R_S0) = kit::reg(R_A0);
  // The step picks one branch for each pass. A step stored inside a branch takes effect on the
  // next pass, so the end test never runs in the pass that starts the motion.
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    // The motion is set before em21_action_setup here, while the turns and the point travels run
    // the set-up first. Keep the two orders apart when sharing code between these handlers.
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 100, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
  } else if (step_of(actor()) == 1) {
    // Both conditions must hold in the same pass: a finished motion alone keeps the action waiting
    // until the decision is set, and a decision alone waits for the motion to end.
    if (steps::decision_set(actor()) && motion_ended(actor())) {
      set_step(actor(), 2);
      // These stores come before the action change, so the next action starts with normal motion
      // speed, the stance-4 ground value and the end flag already in place.
      psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
      steps::clear_open_bit(actor());
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
      // Changes to 2, 0, which is one of the two actions this handler serves, so motion 100 can
      // follow itself for as long as nothing else is chosen.
      MONSTER_CHANGE_ACTION_NOADDR(3, ::game::em21::steps::actor(), 2, 0, 0);
    }
  }
  // All branches fall through to this one close, so the frame opened at the top is given back
  // whatever the step is. A return added inside a branch would have to close the frame itself.
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1fab8 em21_action_motion100_area_end4: action (2, 1): as motion100_end4, with the two
// per-area halfwords refreshed at the start.
KIT_BODY(em21_action_motion100_area_end4) {
  KIT_BEGIN(em21_action_motion100_area_end4);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 100, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    // Both refreshes belong to step 0, so they run once for each start of the action and not on
    // the passes that wait for the motion to end.
    KIT_CALL_NOADDR_WITH(3, game_task::actor_area_halfword1358_set, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(4, game_task::actor_area_halfword1360_set, ::game::em21::steps::actor());
  } else if (step_of(actor()) == 1) {
    if (steps::decision_set(actor()) && motion_ended(actor())) {
      // Step 2 has no branch, so if the ending leaves the step alone, later passes only open and
      // close the frame.
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1fb70 em21_action_none: action (2, 2) does nothing.
KIT_BODY(em21_action_none) {
  // No frame is opened because nothing is called or saved. The handler sets no step and calls no
  // ending, so this action lasts until something outside it changes the action.
  KIT_ENTER(em21_action_none);
  KIT_RETURN();
}

// 0x09d1fb78 em21_action_turn_table_end4: action (2, 3): the stance-4 table turn.
EM21_TABLE_TURN(em21_action_turn_table_end4, steps::STANCE_4, EM21_TURN_TABLE_STANCE4, EM21_TABLE_END4)

// 0x09d1fc20 em21_action_travel_to_point: action (2, 4): motion 101 while moving and turning
// toward the target point, then motion 102 with the budget counted by the forward speed.
KIT_BODY(em21_action_travel_to_point) {
  KIT_BEGIN(em21_action_travel_to_point);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 101, 0, 0);
    // Removes any speed left over from the previous action. It has to come before forward_start,
    // which fills in the forward speed and acceleration afresh.
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    forward_start(TRAVEL_SPEED, TRAVEL_ACCELERATION);
  } else if (step_of(actor()) == 1) {
    // The move comes before the turn, so the monster travels along the yaw it had at the start of
    // the pass, and a turn made below shows in the next move. Call number 4 becomes 41 and 42
    // inside the macro, clear of the other numbers in this body.
    EM21_MOVE_TO_POINT(4, TRAVEL_CAP);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_approach_step, ::game::em21::actor(), ::game::em21::TURN_STEP_LIMIT, TURN_BY_SPEED);
    // Only the low byte of V0 carries the result, so the rest is masked off before the comparison.
    if ((reg(R_V0) & 0xFF) == 1) KIT_CALL_NOADDR_WITH(6, em21_end_action_stance4, ::game::em21::steps::actor());
    if (motion_ended(actor())) {
      set_step(actor(), kit::add(step_of(actor()), 1));
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 102, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    // In this step the pitch is still worked out anew on each pass, but actor_approach_step is no
    // longer called, so the handler itself stops turning the monster and only moves it on.
    EM21_MOVE_TO_POINT(8, TRAVEL_CAP);
    // The speed is read after the cap, so at most 50 is taken off in a pass. With 120 left and a
    // speed of 50 the budget goes 70, 20, -30 and the action ends on the third pass.
    const f32 left = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED);
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left);
    // Exactly zero also ends the travel: 50 left at speed 50 is finished in one pass. The new
    // value has already been stored, so a negative rest can remain in the field.
    if (left <= 0.0f) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(9, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1fde8 em21_action_rush_to_point: action (2, 5): motion 103; from its frame 30 the fast
// move and turn toward the target point with the area effects a and c on every moving pass.
KIT_BODY(em21_action_rush_to_point) {
  KIT_BEGIN(em21_action_rush_to_point);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 103, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    // Stored now but first used when the frame test below succeeds, because step 1 neither moves
    // nor turns the monster until then.
    forward_start(RUSH_SPEED, RUSH_ACCELERATION);
  } else if (step_of(actor()) == 1) {
    // The test takes the address of the animator inside the actor, not the actor itself, with 0 in
    // A1 and the frame as a float in f12.
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = RUSH_FROM_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    // Any nonzero low byte counts as reached, unlike the turn result further down, which must be
    // exactly 1. While it is zero the whole pass is skipped, effects included.
    if ((reg(R_V0) & 0xFF) != 0) {
      EM21_MOVE_TO_POINT(5, RUSH_CAP);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_approach_step, ::game::em21::actor(), ::game::em21::TURN_STEP_LIMIT, TURN_BY_SPEED);
      if ((reg(R_V0) & 0xFF) == 1) {
        // Stored before the ending is called, so that a step the ending may write is kept. There
        // is no return here, so the effects below still run in this last pass.
        set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(7, em21_end_action_stance4, ::game::em21::steps::actor());
      }
      guest_regs.f[12] = RUSH_EFFECT_SIZE;
      KIT_CALL_NOADDR_WITH(8, em21_effect_kind2_with_sound, ::game::em21::steps::actor());
      // f12 is loaded again because the MIPS convention lets a called function change it. Without
      // this the second effect could be given a leftover value as its size.
      guest_regs.f[12] = RUSH_EFFECT_SIZE;
      KIT_CALL_NOADDR_WITH(9, em21_effect_kind4, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
