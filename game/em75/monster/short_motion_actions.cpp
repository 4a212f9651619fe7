// The em75 short motion actions: one to three motions in a row and then the common finish, two
// with a small class-0x26 object for kind 76, one turning toward its target, and one that hands
// the actor to an action of group 3 at frame 92. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 KIND_76 = 76;
constexpr f32 CLASS26_SIZE = 1.5f;
constexpr u32 FIRST_MOTION_42 = 1;  // bit 0 of the turning action's a1
constexpr u32 TURNS = 0x10;         // bit 4 of the turning action's a1
constexpr u32 TURN_RATE = 384, TURN_MODE = 2;

}  // namespace

// em75_spawn_class26_on_entity(s0, 1.5) for kind 76.
#define EM75_CLASS26_FOR_76(N)                           \
  if (steps::kind_of(reg(R_S0)) == KIND_76) {            \
    reg(R_A0) = reg(R_S0);                               \
    guest_regs.f[12] = CLASS26_SIZE;                     \
    KIT_CALL_NOADDR(N, em75_spawn_class26_on_entity);    \
  }

// A plain chain: FIRST, then SECOND when it is given (0 for none), each to its end, then the finish.
#define EM75_PLAIN_CHAIN(F, FIRST, SECOND)                                                        \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    steps::open_handler();                                                                        \
    if (step_of(reg(R_S0)) == 0) {                                                                \
      EM75_START(1, FIRST);                                                                       \
    } else if (SECOND != 0 && step_of(reg(R_S0)) == 1) {                                          \
      if (steps::played_out(reg(R_S0))) {                                                         \
        set_step(reg(R_S0), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), SECOND, 0, \
                             0);                                                                  \
      }                                                                                           \
    } else if (step_of(reg(R_S0)) == (SECOND != 0 ? 2 : 1)) {                                     \
      if (steps::played_out(reg(R_S0))) {                                                         \
        steps::next_step(reg(R_S0));                                                              \
        KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                             \
      }                                                                                           \
    }                                                                                             \
    steps::close_handler();                                                                       \
    KIT_RETURN();                                                                                 \
    KIT_END();                                                                                    \
  }

// 0x09d2ccd8 em75_action_play_motion_94: a0 the actor; motion 94, then the finish.
EM75_PLAIN_CHAIN(em75_action_play_motion_94, 94, 0)
// 0x09d2cd60 em75_action_play_motion_99: a0 the actor; motion 99, then the finish.
EM75_PLAIN_CHAIN(em75_action_play_motion_99, 99, 0)
// 0x09d2cc10 em75_action_play_motions_47_48: a0 the actor; motions 47 and 48, then the finish.
EM75_PLAIN_CHAIN(em75_action_play_motions_47_48, 47, 48)

// 0x09d2c958 em75_action_play_motion_40: a0 the actor. Motion 40; kind 76 makes a class-0x26
// object on every update in frames [1, 3).
KIT_BODY(em75_action_play_motion_40) {
  KIT_BEGIN(em75_action_play_motion_40);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 40);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::kind_of(reg(R_S0)) == KIND_76) {
      EM75_FRAME_REACHED(2, 1.0f);
      if (reg(R_V0) != 0) {
        EM75_FRAME_REACHED(3, 3.0f);
        if (reg(R_V0) == 0) {
          EM75_CLASS26_FOR_76(4);
        }
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2d0f8 em75_action_play_motions_42_40: a0 the actor. Motion 42 (kind 76: a class-0x26
// object when frame 1 is crossed), then motion 40 from frame 62, then the finish.
KIT_BODY(em75_action_play_motions_42_40) {
  KIT_BEGIN(em75_action_play_motions_42_40);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 42);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::kind_of(reg(R_S0)) == KIND_76) {
      EM75_FRAME_WINDOW(2, 1.0f);
      if (reg(R_V0) != 0) {
        EM75_CLASS26_FOR_76(3);
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 40, 0, 62);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2ca90 em75_action_turn_motion_41: a0 the actor, a1 flag bits (kept in s1). Bit 0: motion
// 42 first, then motion 41 from frame 96; bit 4: the turn toward the target in frames [10, 30)
// of motion 41; then the finish.
KIT_BODY(em75_action_turn_motion_41) {
  KIT_BEGIN(em75_action_turn_motion_41);
  steps::open_handler(true);
  if (step_of(reg(R_S0)) == 0) {
    steps::start_fields(reg(R_S0));
    if ((reg(R_S1) & FIRST_MOTION_42) != 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
    } else {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 96);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if ((reg(R_S1) & TURNS) != 0) {
      EM75_FRAME_REACHED(4, 10.0f);
      if (reg(R_V0) != 0) {
        EM75_FRAME_REACHED(5, 30.0f);
        if (reg(R_V0) == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = TURN_RATE;
          reg(R_A2) = TURN_MODE;
          KIT_CALL_NOADDR(6, game_task::actor_turn_toward_target);
        }
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(7, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  steps::close_handler(true);
  KIT_RETURN();
  KIT_END();
}

namespace {

// The group-3 follow-up of variants 1 to 3 (0 for the others).
u32 handover_index(u32 variant) {
  if (variant == 1) return 82;
  if (variant == 2) return 53;
  if (variant == 3) return 58;
  return 0;
}
constexpr u32 HANDOVER_GROUP = 3, HANDOVER_MODE = 4;

}  // namespace

// 0x09d2de18 em75_action_motions_52_57_handover: a0 the actor, a1 the variant 0 to 3 (kept in
// s1). Motions 52 and 57; variant 0 then finishes, variants 1 to 3 hand over to (3, 82 / 53 /
// 58) in mode 4 at frame 92 of motion 57 and repeat it from step 3 while +1755 is set.
KIT_BODY(em75_action_motions_52_57_handover) {
  KIT_BEGIN(em75_action_motions_52_57_handover);
  steps::open_handler(true);
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 52);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 57, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (reg(R_S1) == 0) {
      if (steps::played_out(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      }
    } else if (handover_index(reg(R_S1)) != 0) {
      EM75_FRAME_WINDOW(4, 92.0f);
      if (reg(R_V0) != 0) {
        EM75_REQUEST(5, HANDOVER_GROUP, handover_index(reg(R_S1)), HANDOVER_MODE);
      }
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (handover_index(reg(R_S1)) != 0 && steps::handing_over(reg(R_S0))) {
      EM75_REQUEST(6, HANDOVER_GROUP, handover_index(reg(R_S1)), HANDOVER_MODE);
    }
  }
  steps::close_handler(true);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
