// The em83 plain motion actions: one motion (or a chain of three) and the hand-over, the motion
// with the track playback, the redirect to (2, 0) and the empty action. Once per frame while the
// action is current; the handlers with steps keep a 16-byte frame (s0 the actor +8, ra +12). Main
// thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16;
constexpr u32 POSTURE_SURFACE = 4;

}  // namespace

// Motion M in stance 4, then the stance-4 end (0) at its end. Numbers N0 .. N2.
#define EM83_ONE_MOTION(N0, N1, N2, M)                                                        \
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));                                  \
  ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
  if (step_of(monster()) == 0) {                                                              \
    set_step(monster(), 1);                                                                   \
    clear_flag2(monster());                                                                   \
    KIT_CALL_NOADDR_WITH(N0, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);          \
    KIT_CALL_NOADDR_WITH(N1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), M, 0, 0); \
  } else if (step_of(monster()) == 1) {                                                       \
    if (motion_ended(monster())) {                                                            \
      set_step(monster(), 2);                                                                 \
      KIT_CALL_NOADDR_WITH(N2, em83_end_action_stance4, ::kit::reg(R_S0), 0);                 \
    }                                                                                         \
  }                                                                                           \
  KIT_FRAME_RETURN()

// 0x09d22548 em83_motion131_action_a: motion 131, then the stance-4 end.
KIT_BODY(em83_motion131_action_a) {
  KIT_BEGIN(em83_motion131_action_a);
  EM83_ONE_MOTION(1, 2, 3, 131);
  KIT_END();
}

// 0x09d227d0 em83_motion147_action: motion 147, then the stance-4 end.
KIT_BODY(em83_motion147_action) {
  KIT_BEGIN(em83_motion147_action);
  EM83_ONE_MOTION(1, 2, 3, 147);
  KIT_END();
}

// 0x09d22718 em83_motion131_action_b: motion 131 with +1206 = 2 while it plays, 0 at the hand-over.
KIT_BODY(em83_motion131_action_b) {
  KIT_BEGIN(em83_motion131_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 131, 0, 0);
  } else if (step_of(monster()) == 1) {
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22870 em83_gated_motion_action: +1216 = 2 on every call; motion 100 in stance 4 until
// permitted and ended, then the stance-4 end (1).
KIT_BODY(em83_gated_motion_action) {
  KIT_BEGIN(em83_gated_motion_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, 2);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 100, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);
  } else if (step_of(monster()) == 1) {
    if (may_change(monster()) && motion_ended(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, ::kit::reg(R_S0), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22608 em83_motion75_chain_action: motions 75, 128 and 124 in stance 0, then the end (0).
KIT_BODY(em83_motion75_chain_action) {
  KIT_BEGIN(em83_motion75_chain_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 3) {
    if (motion_ended(monster())) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(1, em83_end_action, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(monster()) == 2) {
    if (motion_ended(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(monster()) == 1) {
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 75, 0, 0);
    KIT_CALL_NOADDR_WITH(5, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_1521, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20a10 em83_track_motion_action: motion 110 with the track playback from set 0, the
// stance-4 end (0) once the playback reports an end.
KIT_BODY(em83_track_motion_action) {
  KIT_BEGIN(em83_track_motion_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 110, 0, 0);
    KIT_CALL_NOADDR_WITH(3, em83_track_start, ::kit::reg(R_S0), 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(4, em83_track_and_move_update, ::kit::reg(R_S0));
    if (kit::reg(R_V0) != 0) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d225e8 em83_redirect_action: a0 the actor; on into the change-action operation with
// (actor, 2, 0, 4), which returns to our caller.
KIT_BODY(em83_redirect_action) {
  KIT_BEGIN(em83_redirect_action);
  kit::reg(R_A1) = 2;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 4;
  KIT_JUMP(change_method(kit::reg(R_A0)));
  KIT_END();
}

// 0x09d20588 em83_idle_action: nothing.
KIT_BODY(em83_idle_action) {
  KIT_ENTER(em83_idle_action);
  KIT_RETURN();
}

}  // namespace game::em83
