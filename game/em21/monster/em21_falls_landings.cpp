// em21 action handlers of group 4: the fall under gravity down to the lowest height (then
// the landing (4, 16)), the landing itself, and three short motion actions (the motion-98 chain,
// motion 124, and motion 60 then 76 with its timed hand-over). Handler frames as in
// em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

// Vertical acceleration of both falls. It is stored once, in the opening step; the frames after
// that just move with it.
constexpr f32 GRAVITY = -10.0f;
// Stance of a fall while its height is at or above ground(). Step 1 chooses between this and
// STANCE_4 after each move, so the stance changes in the frame that crosses the level.
constexpr u32 STANCE_AIRBORNE = 2;
// MARK goes into the gauge-event byte while motion 98 plays; HOLD_MARK goes into the special-down
// byte on every call of that handler, whatever the step.
constexpr u32 MARK = 2, HOLD_MARK = 5;
// Set when motion 60 starts and cleared when it gives way to motion 76. Both places must use the
// same bit, or the flag would stay on after the action.
constexpr u32 TIMED_FLAG = 0x20000;
// Third argument of actor_set_motion for motions 121 and 76; the other motions started here pass
// 0.
constexpr u32 LANDING_BLEND = 12;
constexpr u32 FALL_B_MARK = 2;  // GAME_ACTOR_GAUGE_EVENT while the second fall runs

// Address of the movement angles inside the actor's own work block. It is worked out from actor()
// on each use, so s0 must hold the actor before this or the height helpers are called.
inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
// Two levels matter in a fall, and the field names are easy to mix up. ground() reads the
// reference height and decides the stance; lowest() reads the ground height and is where the fall
// turns into the landing. When em21_flag20_or_other_area_test returns 1, the fall instead ends at
// ground(), in stance 4.
inline f32 ground() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline f32 lowest() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }
// There is no upper bound: a step past a handler's last branch matches nothing, so further calls
// skip the step work until the step or the action changes.
inline void next_step() { set_step(actor(), kit::add(step_of(actor()), 1)); }

// The fall's start after its calls: gravity only, the X and Z movement angles 0.
inline void fall_start() {
  // X and Z are written as well as Y, so acceleration left by an earlier action cannot push the
  // fall sideways.
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, 0.0f);
  psp_store_u32(move_angles(), 0);
  // The Y angle between these two is left out on purpose of the fall's step 1, which copies the
  // yaw there before each move.
  psp_store_u32(move_angles() + 8, 0);
}
// On the lowest height in stance 0.
inline void touch_down() {
  // A frame's move can carry the actor past the level: with lowest() at -50, a move from -45 to
  // -55 passes it, and the height is put back to -50. Step 2 repeats this before it asks for the
  // landing again, so the landing is requested from the same height both times.
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, lowest());
}

}  // namespace
}  // namespace game::em21

// A fall; PROLOGUE is the work of every call before the step is read.
#define EM21_FALL(F, PROLOGUE)                                                                                                  \
  KIT_BODY(F) {                                                                                                                 \
    KIT_BEGIN(F);                                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                            \
    PROLOGUE;                                                                                                                   \
    if (step_of(actor()) == 0) {                                                                                                \
      set_step(actor(), 1);                                                                                                     \
      ::game::em21::steps::clear_open_bit(actor());                                                                             \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_begin_action, ::game::em21::steps::actor());                             \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 126, 0, 0);                    \
      KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), ::game::em21::STANCE_AIRBORNE, 0); \
      ::game::em21::fall_start();                                                                                               \
    } else if (step_of(actor()) == 1) {                                                                                         \
      psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));                                   \
      ::kit::reg(R_A0) = actor();                                                                                               \
      ::kit::reg(R_A1) = ::game::em21::move_angles();                                                                           \
      KIT_CALL_NOADDR(4, ::game::game_task::actor_move_and_accelerate);                                                         \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, ::game::em21::height() < ::game::em21::ground()                                 \
                                                    ? ::game::em21::steps::STANCE_4                                             \
                                                    : ::game::em21::STANCE_AIRBORNE);                                           \
      ::kit::reg(R_A0) = actor();                                                                                               \
      ::kit::reg(R_A1) = 1;                                                                                                     \
      KIT_CALL_NOADDR(5, ::game::em21::em21_flag20_or_other_area_test);                                                         \
      if (::kit::reg(R_V0) == 1) {                                                                                              \
        if (::game::em21::height() < ::game::em21::ground()) {                                                                  \
          psp_store_u8(actor() + GAME_ACTOR_GROUND, ::game::em21::steps::STANCE_4);                                             \
          psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ::game::em21::ground());                                             \
          KIT_CALL_NOADDR_WITH(6, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor());                         \
        }                                                                                                                       \
      } else if (::game::em21::height() < ::game::em21::lowest()) {                                                             \
        set_step(actor(), 2);                                                                                                   \
        ::game::em21::touch_down();                                                                                             \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 4, 16, 3);                                                \
      }                                                                                                                         \
    } else if (step_of(actor()) == 2) {                                                                                         \
      if (::game::em21::steps::decision_set(actor())) {                                                                         \
        ::game::em21::touch_down();                                                                                             \
        MONSTER_CHANGE_ACTION_NOADDR(8, ::game::em21::steps::actor(), 4, 16, 3);                                                \
      }                                                                                                                         \
    }                                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                                          \
    KIT_RETURN();                                                                                                               \
    KIT_END();                                                                                                                  \
  }

namespace game::em21 {

// 0x09d23d38 em21_action_fall_a: action (4, 6).
EM21_FALL(em21_action_fall_a, (void)0)

// 0x09d241c0 em21_action_fall_b: action (4, 9); byte +1206 = 2 on every call, before the step.
EM21_FALL(em21_action_fall_b, psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, FALL_B_MARK))

// 0x09d24d48 em21_action_landing: action (4, 16): motions 121 (blend 12) and 124, then the idle
// loop.
KIT_BODY(em21_action_landing) {
  // The branches form one else-if chain, so a call does the work of a single step. Motion 121 is
  // therefore first tested for its end on the call after the one that started it.
  KIT_BEGIN(em21_action_landing);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  // s0 carries the actor through the whole body and has to be set before the first
  // step_of(actor()). The frame saves the caller's s0, which must come back unchanged.
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    // The step moves on before the opening work, so that work runs once for each start of the
    // action.
    next_step();
    steps::clear_open_bit(actor());
    // The second argument is the stance, here 0, which matches the stance touch_down gives before
    // it hands over to this action.
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = 121;
    // Motion 121 is blended in over the pose the fall left, while motion 124 below follows it with
    // a blend of 0.
    reg(R_A2) = LANDING_BLEND;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::game::em21::steps::actor());
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      next_step();
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      // Step 3 has no branch, so the closing work below is done once even if the handler is called
      // again.
      next_step();
      KIT_CALL_NOADDR_WITH(5, em21_end_action_stance0, ::game::em21::steps::actor());
      // These copies come after the end call, so they record the group and number as that call
      // leaves them. Moving them ahead of it could record other values.
      psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));
      psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER));
      // The fall stored a vertical acceleration of -10; clearing here keeps it and any remaining
      // velocity from reaching a later action that moves the actor.
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    }
  }
  // All steps fall through to this point. An early return from a branch would skip restoring the
  // registers saved in the frame.
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25318 em21_action_motion98_chain: actions (4, 19) and (4, 20): motion 98, then (4, 13)
// with mode 3, repeated while the decision byte is set.
KIT_BODY(em21_action_motion98_chain) {
  KIT_BEGIN(em21_action_motion98_chain);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Written ahead of the step test, so the mark also holds while step 2 waits for the decision.
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);
  if (step_of(actor()) == 0) {
    next_step();
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 98, 0, 0);
    // Comes after the setup and motion calls, so nothing they write to this byte can replace the
    // mark.
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, MARK);
  } else if (step_of(actor()) == 1) {
    // Renewed on each call of this step, including the one in which the motion ends.
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, MARK);
    if (motion_ended(actor())) {
      next_step();
      // Must follow the write above: on the final call the byte goes 2, then 0, and the next
      // action starts without the mark.
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_slot_triple, ::game::em21::steps::actor());
      // The step is already 2 when the change is requested. If the actor is still in this action
      // on a later call, step 2 asks again; advancing afterwards could overwrite a step that the
      // change had set.
      MONSTER_CHANGE_ACTION_NOADDR(4, ::game::em21::steps::actor(), 4, 13, 3);
    }
  } else if (step_of(actor()) == 2) {
    // Without the decision byte this step does nothing and the action simply waits.
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), 4, 13, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25418 em21_action_motion124_end0: action (4, 21): motion 124 in stance 1, then the idle
// loop.
KIT_BODY(em21_action_motion124_end0) {
  KIT_BEGIN(em21_action_motion124_end0);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    next_step();
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    // Stance 1 here, where the landing passes 0. The motion is also started before the setup, the
    // reverse of the landing's order.
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 1, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::game::em21::steps::actor());
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      next_step();
      // Ends the way the landing does, but without recording the last group and number or clearing
      // velocity and acceleration. Step 2 has no branch, so the end call is made once.
      KIT_CALL_NOADDR_WITH(4, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d257d0 em21_action_motion60_76_timed: action (4, 24): motion 60 to its frame 52, motion 76
// (blend 12) for the step timer, then (0, 21) with mode 4, repeated while the decision byte is set.
KIT_BODY(em21_action_motion60_76_timed) {
  KIT_BEGIN(em21_action_motion60_76_timed);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Made before the step is read, so the byte is renewed in all four steps, including the wait
  // after the hand-over request.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::game::em21::steps::actor());
  if (step_of(actor()) == 0) {
    next_step();
    // This handler does not call em21_action_setup, so it writes stance 0 itself.
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 60, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = TIMED_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    // The frame number is a float argument and goes in f12, apart from the integer arguments in a0
    // and a1.
    guest_regs.f[12] = 52.0f;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    // Just the low byte of v0 counts as the answer: 0x100 would be taken as not reached.
    if ((reg(R_V0) & 0xFF) != 0) {
      next_step();
      reg(R_A0) = actor();
      // Motion 76 takes over at frame 52 of motion 60 without waiting for its end, and the blend
      // of 12 covers the cut.
      reg(R_A1) = 76;
      reg(R_A2) = LANDING_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      reg(R_A0) = actor();
      reg(R_A1) = TIMED_FLAG;
      // Cleared in the same call that starts motion 76, so the flag covers the part of motion 60
      // up to frame 52 and none of the timed wait.
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
    }
  } else if (step_of(actor()) == 2) {
    // The length of this wait is not stored in this handler, so a change to the duration belongs
    // where the timer is set.
    if (steps::count_ran_out(actor())) {
      next_step();
      // Group 0, action 21, mode 4. As in the motion-98 chain, the step has moved on first, so
      // step 3 can repeat the request.
      MONSTER_CHANGE_ACTION_NOADDR(8, ::game::em21::steps::actor(), 0, 21, 4);
    }
  } else if (step_of(actor()) == 3) {
    // Must keep the same group, action and mode as the first request, since it stands in for it.
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(9, ::game::em21::steps::actor(), 0, 21, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
