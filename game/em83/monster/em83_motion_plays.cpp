// The em83 motion-play actions: seven one-motion actions, the action that watches several layers,
// and two motion chains (the second marks a frame window and leaves an em83 task object between
// two motions); each ends in the stance-0 end. Once per frame while the action is current; each
// keeps a 16-byte frame (s0 the actor +8, ra +12), this file's own choice. Main thread only, while
// em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16;
constexpr u32 CHAIN_OBJECT_SUBTYPE = 20;
constexpr f32 WINDOW_FROM = 70.0f, WINDOW_TO = 122.0f;

}  // namespace

// Step 1 of the one-motion family: at the end of LAYER's motion the next step and the end (0).
#define EM83_END_AT_LAYER_END(N, LAYER)                              \
  } else if (step_of(actor()) == 1) {                                \
    if (motion_ended(actor(), LAYER)) {                              \
      set_step(actor(), 2);                                          \
      KIT_CALL_NOADDR_WITH(N, em83_end_action, ::kit::reg(R_S0), 0); \
    }                                                                \
  }
// Members _a and _b: flag 2, stance 0, motion M.
#define EM83_ONE_MOTION_STANCE(M)                                                            \
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));                                 \
  ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                       \
  if (step_of(actor()) == 0) {                                                               \
    set_step(actor(), 1);                                                                    \
    clear_flag2(actor());                                                                    \
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);                        \
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), M, 0, 0); \
  EM83_END_AT_LAYER_END(3, 0)                                                                \
  KIT_FRAME_RETURN()
// Members _d to _g: flag 2, the action begun, motion M.
#define EM83_ONE_MOTION_BEGIN(M)                                                             \
  if (step_of(actor()) == 0) {                                                               \
    set_step(actor(), 1);                                                                    \
    clear_flag2(actor());                                                                    \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                \
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), M, 0, 0); \
  EM83_END_AT_LAYER_END(3, 0)

// 0x09d22920 em83_one_motion_action_a: motion 36.
KIT_BODY(em83_one_motion_action_a) {
  KIT_BEGIN(em83_one_motion_action_a);
  EM83_ONE_MOTION_STANCE(36);
  KIT_END();
}

// 0x09d22c88 em83_one_motion_action_b: motion 136.
KIT_BODY(em83_one_motion_action_b) {
  KIT_BEGIN(em83_one_motion_action_b);
  EM83_ONE_MOTION_STANCE(136);
  KIT_END();
}

// 0x09d22d28 em83_one_motion_action_c: motion 143 with the layer timer, ended by layer 1.
KIT_BODY(em83_one_motion_action_c) {
  KIT_BEGIN(em83_one_motion_action_c);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 143, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, ::kit::reg(R_S0), 0);
  EM83_END_AT_LAYER_END(4, 1)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d233c0 em83_one_motion_action_d: motion 66.
KIT_BODY(em83_one_motion_action_d) {
  KIT_BEGIN(em83_one_motion_action_d);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_ONE_MOTION_BEGIN(66)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23458 em83_one_motion_action_e: motion 63.
KIT_BODY(em83_one_motion_action_e) {
  KIT_BEGIN(em83_one_motion_action_e);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_ONE_MOTION_BEGIN(63)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d234f0 em83_one_motion_action_f: motion 64.
KIT_BODY(em83_one_motion_action_f) {
  KIT_BEGIN(em83_one_motion_action_f);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_ONE_MOTION_BEGIN(64)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24008 em83_one_motion_action_g: motion 61, +1206 = 2 on every call.
KIT_BODY(em83_one_motion_action_g) {
  KIT_BEGIN(em83_one_motion_action_g);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  EM83_ONE_MOTION_BEGIN(61)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d232d0 em83_layered_motion_action: motion 60, ended by the layer +471 names; record 1
// started again whenever layer 1 or layer 2 ends before that.
KIT_BODY(em83_layered_motion_action) {
  KIT_BEGIN(em83_layered_motion_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 60, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor(), psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em83_end_action, ::kit::reg(R_S0), 0);
    } else {
      if (motion_ended(actor(), 1)) KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion,
                                                         ::kit::reg(R_S0), 1, 0, 0);
      if (motion_ended(actor(), 2)) KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion,
                                                         ::kit::reg(R_S0), 1, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23588 em83_motion_chain_action_a: motions 75, 128 and 124 in stance 0, then the end (0).
KIT_BODY(em83_motion_chain_action_a) {
  KIT_BEGIN(em83_motion_chain_action_a);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 75, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(6, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22dd0 em83_motion_chain_action_b: motion 148 (+1216 = 2 from its frame 70 to before 122),
// an em83 task object of subtype 20 with motion 75, then 128 and 124, then the end (0).
KIT_BODY(em83_motion_chain_action_b) {
  KIT_BEGIN(em83_motion_chain_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 148, 0, 0);
  } else if (step_of(actor()) == 1) {
    kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = WINDOW_FROM;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (kit::reg(R_V0) != 0) {
      kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
      kit::reg(R_A1) = 0;
      guest_regs.f[12] = WINDOW_TO;
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (kit::reg(R_V0) == 0) psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
    }
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 75, 0, 0);
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = actor();
      kit::reg(R_A2) = CHAIN_OBJECT_SUBTYPE;
      KIT_CALL_NOADDR(6, game_task::spawn_task_object_em83);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(actor()) == 4) {
    if (motion_ended(actor())) {
      set_step(actor(), 5);
      KIT_CALL_NOADDR_WITH(9, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
