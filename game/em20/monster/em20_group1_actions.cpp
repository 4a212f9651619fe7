// The em20 action group 1: its per-frame switch into sixteen wrappers (the switch's 16-byte
// frame, ra +12, with one shared exit) and the turning and approach handlers they call, each
// in the handler frame (16 bytes, s0 the actor). Main thread only, while em20 holds the monster
// slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 TURN_STEP = 64, TURN_FLAGS = 1;
constexpr u32 TURN_FLAG = 0x20000;  // of the flag set, cleared when a turning motion ends
constexpr u32 PIVOT_STEP = 512;

inline u32 actor() { return kit::reg(R_S0); }

}  // namespace

// The end of an action: the step read plus one, then the finish; numbered N.
#define EM20_END_ACTION(N)     \
  forms::next_step(actor());   \
  KIT_CALL_NOADDR_WITH(N, em20_finish_action, ::kit::reg(R_S0))

// Approach or wait: MOTION; with the approach flag set the turn and walk decide the end, else
// the action counter.
#define EM20_APPROACH_ACTION(F, MOTION)                                                             \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      forms::begin_action(actor());                                                                 \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(actor()) == 1) {                                                             \
      if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {                                        \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, reg(R_S0), TURN_STEP, TURN_FLAGS);  \
        if ((reg(R_V0) & 0xFF) == 1) {                                                              \
          EM20_END_ACTION(3);                                                                       \
        }                                                                                           \
      } else if (forms::count_down(actor())) {                                                      \
        EM20_END_ACTION(4);                                                                         \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1ec30 em20_action_approach_m3: a0 the actor; motion 3.
EM20_APPROACH_ACTION(em20_action_approach_m3, 3)
// 0x09d1ed08 em20_action_approach_m104: a0 the actor; motion 104.
EM20_APPROACH_ACTION(em20_action_approach_m104, 104)
// 0x09d1ee78 em20_action_approach_m17: a0 the actor; motion 17.
EM20_APPROACH_ACTION(em20_action_approach_m17, 17)

// The timed approach step: the turn and walk whatever the flag (a used-up distance leaves one
// frame on the counter), then the counter; true when it has run out. Numbered N.
#define EM20_TIMED_APPROACH(N)                                                               \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_approach_step, reg(R_S0), TURN_STEP, TURN_FLAGS); \
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1)

// 0x09d1efe8 em20_action_approach_m10: a0 the actor. Motion 10, ended when the distance is used
// up or the counter runs out.
KIT_BODY(em20_action_approach_m10) {
  KIT_BEGIN(em20_action_approach_m10);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 10, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM20_TIMED_APPROACH(2);
    if (forms::count_down(actor())) {
      EM20_END_ACTION(3);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f1c8 em20_action_approach_then_m101: a0 the actor. The timed approach on motion 104,
// then motion 101 to the end of layer 0.
KIT_BODY(em20_action_approach_then_m101) {
  KIT_BEGIN(em20_action_approach_then_m101);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM20_TIMED_APPROACH(2);
    if (forms::count_down(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    EM20_END_ACTION(4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A turn played by the turning motion of RECORD (a turn description in the overlay's data);
// its end clears the turn flag of the flag set and finishes.
#define EM20_TURN_ACTION(F, RECORD)                                                                 \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      forms::begin_action(actor());                                                                 \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_motion_start_toward, ::kit::reg(R_S0), RECORD); \
    } else if (step_of(actor()) == 1) {                                                             \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion, ::kit::reg(R_S0), RECORD);         \
      if ((reg(R_V0) & 0xFF) == 1) {                                                                \
        set_step(actor(), 2);                                                                       \
        KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_clear, ::kit::reg(R_S0), TURN_FLAG);             \
        KIT_CALL_NOADDR_WITH(4, em20_finish_action, ::kit::reg(R_S0));                              \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1edd0 em20_action_turn_motion_a: a0 the actor; the turn of the first record.
EM20_TURN_ACTION(em20_action_turn_motion_a, EM20_GROUP1_ACTIONS_TURN_RECORD_A)
// 0x09d1ef40 em20_action_turn_motion_b: a0 the actor; the turn of the second record.
EM20_TURN_ACTION(em20_action_turn_motion_b, EM20_GROUP1_ACTIONS_TURN_RECORD_B)

// 0x09d1f098 em20_action_face_point_m54: a0 the actor. Motion 54 with a stepwise pivot toward the
// target point (512 a frame, snapping within 512); layer-0 frame 60 moves on, the end of layer 1
// finishes. 0x09d1f1b0 is the return after the finish.
KIT_ENTRIES(em20_action_face_point_m54, resume(0x09d1f1b0));
KIT_BODY(em20_action_face_point_m54) {
  KIT_BEGIN(em20_action_face_point_m54);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step_of(actor()) == 1) {
    {
      const u32 y = psp_load_u32(actor() + GAME_ACTOR_YAW);
      const u32 t = psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET);
      const u32 d = kit::sub(t, y) & 0xFFFF;
      if ((kit::add(d, PIVOT_STEP) & 0xFFFF) < 2 * PIVOT_STEP) {
        psp_store_u32(actor() + GAME_ACTOR_YAW, t);
      } else if (d < 0x8000) {
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(y, PIVOT_STEP) & 0xFFFF);
      } else {
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(y, PIVOT_STEP) & 0xFFFF);
      }
    }
    EM20_FRAME_TEST(3, animation_frame_reached_test, 0, 60.0f);
    if (reg(R_V0) != 0) forms::next_step(actor());
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 1)) {
    forms::next_step(actor());
    reg(R_A0) = reg(R_S0);
    KIT_CALL(0x09d1f1a8, em20_finish_action);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ecf8 em20_action_end_now: a0 the actor. The step moves on and the finish runs at once,
// returning to our caller.
KIT_BODY(em20_action_end_now) {
  KIT_BEGIN(em20_action_end_now);
  forms::next_step(reg(R_A0));
  KIT_TAIL(em20_finish_action);
  KIT_END();
}

// 0x09d1f1c0 em20_empty_routine: returns at once.
KIT_BODY(em20_empty_routine) {
  KIT_ENTER(em20_empty_routine);
  KIT_RETURN();
}

}  // namespace game::em20
