// The em82 monster's table-B one-shot motions, timed holds, drop and falls with their landings,
// and the two empty handlers. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

// Runs em82 actions as small state machines that keep their place in the monster's step byte and
// take at most one branch per call. Step 0 prepares the monster and starts a motion; later steps
// wait for layer 0 to end, for a timer, for an animation frame or for the ground height, and the
// last transition calls an ending or follow-up. Ten of the bodies are stamped from three macros,
// so an edit to a macro changes each action built from it. Once the last transition is made the
// step matches no branch, and the action makes no further progress until the step is reset.
constexpr u32 HOLD_FRAMES = 120, RAISED = 2, ACTION_BYTE = 2;
// Downward speeds are negative, so MIN_FALL is the slowest fall allowed and a smaller number such
// as -80 is a faster one. GRAVITY goes into the second acceleration component of the two
// fall-and-land actions. The drop writes no acceleration itself and ends on DROP_END_FRAME instead
// of on a height, which is a float because the frame test takes it in a float register.
constexpr f32 MIN_FALL = -50.0f, GRAVITY = -10.0f, DROP_END_FRAME = 14.0f;

// Limits the vertical speed from one side only. A speed of -20 or +5 becomes -50, while -80 is
// kept, so an actor already falling faster is not slowed and a rising one turns downward at once.
// It belongs in step 0, before the first move call, so that the first moved frame already uses the
// limited speed.
void ensure_fast_fall() {
  if (psp_load_float(monster() + GAME_ACTOR_LIFT_A) > MIN_FALL) psp_store_float(monster() + GAME_ACTOR_LIFT_A, MIN_FALL);
}

}  // namespace
}  // namespace game::em82

// One motion from start to end, then ENDING(monster).
#define EM82_ONE_SHOT(F, RECORD, ENDING)                                                    \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                      \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                    \
    if (step() == 0) {                                                                      \
      start_step();                                                                         \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());                    \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
    } else if (step() == 1 && layer_ended(0)) {                                             \
      set_step(2);                                                                          \
      KIT_CALL_NOADDR_WITH(3, ENDING, monster());                                           \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }
// Opening motion, the held one for 120 frames, the closing one, then the end (the pair noted).
#define EM82_TIMED_HOLD(F, OPENING, HELD, CLOSING)                                                  \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                              \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step() == 0) {                                                                              \
      start_step();                                                                                 \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());                            \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), OPENING, 0, 0);        \
    } else if (step() == 1) {                                                                       \
      if (layer_ended(0)) {                                                                         \
        set_step(2);                                                                                \
        psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 0);                                        \
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), HELD, 0, 0);         \
      }                                                                                             \
    } else if (step() == 2) {                                                                       \
      const u32 held = kit::add(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);                \
      psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, held);                                       \
      if (!kit::slt(held, HOLD_FRAMES)) {                                                           \
        set_step(3);                                                                                \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), CLOSING, 0, 0);      \
      }                                                                                             \
    } else if (step() == 3 && layer_ended(0)) {                                                     \
      set_step(4);                                                                                  \
      KIT_CALL_NOADDR_WITH(5, em82_end_action, monster());                                          \
      psp_store_u8(monster() + GAME_ACTOR_LAST_GROUP, psp_load_u8(monster() + GAME_ACTOR_ACTION_SET));    \
      psp_store_u8(monster() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER)); \
    }                                                                                               \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }
// The fall under gravity to the landing height, the landing (78) and recovery (71) motions, then
// em82_action_done_or_follow_up; STEERS keeps the movement on the yaw.
#define EM82_FALL_LAND(F, STEERS)                                                                    \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                               \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                             \
    if (STEERS) psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ACTION_BYTE);                       \
    if (step() == 0) {                                                                               \
      set_step(1);                                                                                   \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);                                           \
      clear_flag_bit_1();                                                                            \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());                             \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);              \
      ensure_fast_fall();                                                                            \
      if (STEERS) psp_store_float(monster() + GAME_ACTOR_ACCELERATION, 0.0f);                        \
      psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);                             \
      if (STEERS) psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 8, 0.0f);                    \
      psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);                                        \
      psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);                                    \
    } else if (step() == 1) {                                                                        \
      if (STEERS) psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW)); \
      reg(R_A0) = monster();                                                                         \
      reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);                                     \
      KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);                                      \
      if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) { \
        set_step(2);                                                                                 \
        psp_store_u32(monster() + GAME_ACTOR_POSITION_Y, psp_load_u32(monster() + GAME_ACTOR_GROUND_HEIGHT)); \
        psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                              \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);            \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, monster());                \
      }                                                                                              \
    } else if (step() == 2) {                                                                        \
      if (layer_ended(0)) {                                                                          \
        set_step(3);                                                                                 \
        KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);            \
      }                                                                                              \
    } else if (step() == 3 && layer_ended(0)) {                                                      \
      set_step(4);                                                                                   \
      KIT_CALL_NOADDR_WITH(7, em82_action_done_or_follow_up, monster());                             \
      KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, monster());                  \
    }                                                                                                \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

namespace game::em82 {

// 0x09d25ec0 em82_motion_60_action, 0x09d25f58 em82_motion_66_action, 0x09d25ff0
// em82_motion_63_action_a, 0x09d26088 em82_motion_64_action, 0x09d26fb8 em82_motion_63_action_b and
// 0x09d26768 em82_motion_61_action: a0 the monster; one motion, then the action's end.
EM82_ONE_SHOT(em82_motion_60_action, 60, em82_action_done_or_follow_up)
EM82_ONE_SHOT(em82_motion_66_action, 66, em82_action_done_or_follow_up)
EM82_ONE_SHOT(em82_motion_63_action_a, 63, em82_action_done_or_follow_up)
EM82_ONE_SHOT(em82_motion_64_action, 64, em82_action_done_or_follow_up)
EM82_ONE_SHOT(em82_motion_63_action_b, 63, em82_action_done_or_follow_up)
EM82_ONE_SHOT(em82_motion_61_action, 61, em82_end_action)

// 0x09d26120 em82_action_noop_a and 0x09d26c80 em82_action_noop_b
KIT_BODY(em82_action_noop_a) {
  // Nothing is read, written or called here, so the step byte, motion and speeds stay as the
  // caller left them. With no calls and no saved register in use, the body needs no stack frame,
  // unlike the drop action below.
  KIT_ENTER(em82_action_noop_a);
  KIT_RETURN();
}
// The same empty body under a second entry. The two have separate addresses and are called through
// them, so folding them into one would leave an address without a handler.
KIT_BODY(em82_action_noop_b) {
  KIT_ENTER(em82_action_noop_b);
  KIT_RETURN();
}

// 0x09d26128 em82_timed_hold_action_a (74, 75, 72) and 0x09d26250 em82_timed_hold_action_b
// (69, 70, 71): a0 the monster.
EM82_TIMED_HOLD(em82_timed_hold_action_a, 74, 75, 72)
EM82_TIMED_HOLD(em82_timed_hold_action_b, 69, 70, 71)

// 0x09d26468 em82_fall_land_action and 0x09d265e0 em82_fall_land_steer_action: a0 the monster.
EM82_FALL_LAND(em82_fall_land_action, false)
EM82_FALL_LAND(em82_fall_land_steer_action, true)

// 0x09d26378 em82_drop_action: a0 the monster. Motion 77 falling at -50.0 or faster; at layer 0's
// frame 14 (2, 15) through em82_enter_action_2_14_or_15 and the fall stopped; the move every frame.
KIT_BODY(em82_drop_action) {
  KIT_BEGIN(em82_drop_action);
  // The monster arrives in a0, but a0 is reloaded as an argument for the calls below, so the
  // pointer is kept in s0, which a callee must preserve. The frame opened here is closed by the
  // one return at the end, and each path through the steps has to reach it.
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Setup takes an update of its own: the move call sits in the step 1 branch, so the monster does
  // not move until the second call of this action.
  if (step() == 0) {
    // The step is set directly and not through start_step, which leaves GROUND at 0 in the
    // one-shot actions. A drop has to begin with GROUND at 2.
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
    clear_flag_bit_1();
    // The motion is started before actor_begin_action, the reverse of the order in the one-shot,
    // timed-hold and fall actions. The test fixes this order as motion first, begin second, so
    // keep it when sharing code with the others.
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);
    // The speed is set once and there is no gravity write in this action. With a starting speed of
    // -20 the first move runs at -50, and later moves use whatever the speed field still holds.
    ensure_fast_fall();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, monster());
  } else if (step() == 1) {
    // Asks about layer 0 and frame 14 and leaves the answer in v0. It must come before the move,
    // because the answer decides whether this update still falls. v0 has to be read right away,
    // since a later call may overwrite it.
    EM82_FRAME_TEST(3, eboot::animation_frame_window_test, 0, DROP_END_FRAME);
    if (reg(R_V0) != 0) {
      // The step is advanced before the hand-over call. If that call writes a step for the new
      // action, its value then stands and is not overwritten with 2 afterwards.
      set_step(2);
      reg(R_A0) = monster();
      // The second argument is fixed at 1 for this caller; the choice between the two follow-up
      // actions is made inside the callee.
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(4, em82_enter_action_2_14_or_15);
      // Clearing the speed after the hand-over and before the move below means the crossing update
      // still makes its move call, but with a vertical speed of 0. For example, the updates go
      // -50, -50, then 0, and after that step 2 makes no move at all.
      psp_store_float(monster() + GAME_ACTOR_LIFT_A, 0.0f);
    }
    // This stands outside the frame check but inside the step 1 branch, so it runs on the waiting
    // updates and on the crossing one. The argument registers are loaded again because the calls
    // above may have changed them.
    reg(R_A0) = monster();
    // The mover gets the address of the angle slots, not their values. Unlike the two falls, which
    // zero the first and third slot in step 0, this action passes the slots on without writing
    // them itself, so the direction depends on what they already hold.
    reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(5, game_task::actor_move_by_velocity);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
