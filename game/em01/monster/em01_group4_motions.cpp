// The em01 group-4 motion actions: five that play one motion to its end, one that waits for the
// running motion's end, one that hands over to (2, 15) at once, and the two timed three-motion
// actions (opening, 120 frames held, closing). Each starts its action through the actor core's
// action start. 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 HELD_FRAMES = 120;

}  // namespace
}  // namespace game::em01

// The common hand-over with a1 = a2 = 0. N numbers the call.
#define EM01_END_ACTION_00(N)                                      \
  do {                                                             \
    reg(R_A2) = 0;                                                 \
    KIT_CALL_NOADDR_WITH(N, em01_end_action, ::kit::reg(R_S0), 0); \
  } while (0)

// Step 1 of the group-4 motions: the hand-over at the end of layer 0's motion.
#define EM01_GROUP4_END_STEP(N)                                         \
  else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {       \
    set_step(actor(), 2);                                               \
    EM01_END_ACTION_00(N);                                              \
  }

// One motion RECORD started with the action and played to its end.
#define EM01_GROUP4_MOTION(F, RECORD)                                                               \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      begin(actor());                                                                               \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                     \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
    }                                                                                               \
    EM01_GROUP4_END_STEP(3)                                                                         \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// OPENING, then HELD for 120 frames, then CLOSING to its end; the pair copied after the end.
#define EM01_THREE_MOTIONS(F, OPENING, HELD, CLOSING)                                                       \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                                     \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                    \
    if (step_of(actor()) == 0) {                                                                            \
      begin(actor());                                                                                       \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                             \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), OPENING, 0, 0);        \
    } else if (step_of(actor()) == 1) {                                                                     \
      if (!layer_running(actor(), 0)) {                                                                     \
        set_step(actor(), 2);                                                                               \
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);                                                  \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD, 0, 0);         \
      }                                                                                                     \
    } else if (step_of(actor()) == 2) {                                                                     \
      const u32 t = kit::add(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);                             \
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);                                                    \
      if (kit::as_signed(t) >= kit::as_signed(HELD_FRAMES)) {                                               \
        advance(actor());                                                                                   \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), CLOSING, 0, 0);      \
      }                                                                                                     \
    } else if (step_of(actor()) == 3) {                                                                     \
      if (!layer_running(actor(), 0)) {                                                                     \
        set_step(actor(), 4);                                                                               \
        EM01_END_ACTION_00(5);                                                                              \
        psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));        \
        psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER)); \
      }                                                                                                     \
    }                                                                                                       \
    KIT_FRAME_RETURN();                                                                                     \
    KIT_END();                                                                                              \
  }

namespace game::em01 {

// 0x09d25860 em01_action_motion_60: motion 60 to its end.
EM01_GROUP4_MOTION(em01_action_motion_60, 60)

// 0x09d25900 em01_action_motion_66: motion 66 to its end.
EM01_GROUP4_MOTION(em01_action_motion_66, 66)

// 0x09d259a0 em01_action_motion_63: motion 63 to its end.
EM01_GROUP4_MOTION(em01_action_motion_63, 63)

// 0x09d25a40 em01_action_motion_64: motion 64 to its end.
EM01_GROUP4_MOTION(em01_action_motion_64, 64)

// 0x09d25c68 em01_action_motions_69_70_71: motions 69, 70 held 120 frames, 71.
EM01_THREE_MOTIONS(em01_action_motions_69_70_71, 69, 70, 71)

// 0x09d260b0 em01_action_end_to_2_15: action (2, 15) at once, as the group-2 hand-over does it.
KIT_BODY(em01_action_end_to_2_15) {
  KIT_BEGIN(em01_action_end_to_2_15);
  reg(R_A1) = 1;
  KIT_TAIL(em01_enter_action_2_14_or_15);
  KIT_END();
}

// 0x09d26448 em01_action_motion_61: motion 61 to its end.
EM01_GROUP4_MOTION(em01_action_motion_61, 61)

// 0x09d26978 em01_action_hold_current_motion: the action started with the running motion kept;
// the hand-over at its end.
KIT_BODY(em01_action_hold_current_motion) {
  KIT_BEGIN(em01_action_hold_current_motion);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
  }
  EM01_GROUP4_END_STEP(2)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d269e0 em01_action_motions_74_75_72: motions 74, 75 held 120 frames, 72.
EM01_THREE_MOTIONS(em01_action_motions_74_75_72, 74, 75, 72)

}  // namespace game::em01
