// The em54 group B actions that approach or turn toward the target, or play a fixed chain of
// motions, and then end through the action end. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 RECOVER_BLEND = 146;   // motion 17 of the approach's end
constexpr u32 TURN_FLAG = 0x20000;   // in the flag set +648: the turn with motions' marker
constexpr u32 WIDE_TURN = 9103, WIDE_TURN_BACK = 0xDC72, HALF_TURN = 0x8000;
constexpr u32 TURN_DIVISOR = 19;
constexpr f32 TURN_FROM = 16.0f, TURN_UNTIL = 54.0f;
constexpr f32 RELEASE_FRAME = 56.0f;

// The heading toward the target point into +1898 and the yaw's difference to it, 0 to 0xFFFF.
inline u32 heading_difference(u32 a) {
  return kit::sub(psp_load_u16(a + GAME_ACTOR_TURN_TARGET), psp_load_u32(a + GAME_ACTOR_YAW)) & 0xFFFF;
}

}  // namespace

// The yaw toward the target point into the heading +1898.
#define EM54_HEADING_TO_TARGET(N)                                              \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::yaw_between_points, EM54_ACTOR(), \
                       ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),          \
                       ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));     \
  psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0))

// 0x09d229b8 em54_act_b01: a0 the actor. Motion 37, the approach step, then motion 17 to its end
// (or, with a status, the end at once); neither end moves the step on.
KIT_BODY(em54_act_b01) {
  KIT_BEGIN(em54_act_b01);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 37, 0, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, EM54_ACTOR(),
                         ::game::em54::steps::APPROACH_TURN, 0);
    if (steps::low_byte_is_1(reg(R_V0))) {
      if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 0) {
        set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0,
                             RECOVER_BLEND);
      } else {
        KIT_CALL_NOADDR_WITH(4, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
      }
    }
  } else if (step_of(actor()) == 2) {
    if (layer_ended(actor(), 0)) {
      KIT_CALL_NOADDR_WITH(5, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22ab0 em54_act_b02: a0 the actor. The turn with the motions of the turning table, then the
// end with the turn's flag cleared.
KIT_BODY(em54_act_b02) {
  KIT_BEGIN(em54_act_b02);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_motion_start_toward, EM54_ACTOR(),
                         EM54_TURN_MOTION_TABLE);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion, EM54_ACTOR(), EM54_TURN_MOTION_TABLE);
    if (steps::low_byte_is_1(reg(R_V0))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_clear, EM54_ACTOR(), TURN_FLAG);
      KIT_CALL_NOADDR_WITH(4, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22b60 em54_act_b03: a0 the actor. A turn in place toward the target point with motion 7
// (within 9,102 units), 8 (to the positive side) or 9, spread over its frames 16 to 54 as
// nineteenths of the signed difference (+1988); ends with the motion.
KIT_BODY(em54_act_b03) {
  KIT_BEGIN(em54_act_b03);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    EM54_HEADING_TO_TARGET(1);
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, heading_difference(actor()));
    if (psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) < WIDE_TURN ||
        psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) >= WIDE_TURN_BACK) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 7, 0, 0);
    } else if (psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) < HALF_TURN) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 8, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 9, 0, 0);
    }
    if (psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) >= HALF_TURN) {
      psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, kit::sub(psp_load_u32(actor() + EM54_MONSTER_TURN_STEP), 0x10000));
    }
  } else if (step_of(actor()) == 1) {
    if (steps::motion_is(actor(), 7) || steps::motion_is(actor(), 8) || steps::motion_is(actor(), 9)) {
      EM54_BETWEEN_FRAMES(5, TURN_FROM, TURN_UNTIL,
                          kit::div(psp_load_u32(actor() + EM54_MONSTER_TURN_STEP), TURN_DIVISOR);
                          psp_store_u32(actor() + GAME_ACTOR_YAW,
                                        kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), guest_regs.lo) & 0xFFFF));
    }
    if (layer_ended(actor(), 0)) {
      EM54_END(7);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22d60 em54_act_b04: a0 the actor. Motion 4, then motion 20 once layer 1 ends, the approach
// step from the first step on, motion 24 once it returns 1, the end with layer 1.
KIT_BODY(em54_act_b04) {
  KIT_BEGIN(em54_act_b04);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 4, 0, 0);
  } else if (step_of(actor()) == 1 || step_of(actor()) == 2) {
    if (step_of(actor()) == 1 && layer_ended(actor(), 1)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 20, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_approach_step, EM54_ACTOR(),
                         ::game::em54::steps::APPROACH_TURN, 0);
    if (steps::low_byte_is_1(reg(R_V0))) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 24, 0, 0);
    }
  EM54_END_STEP(3, 1, 5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23050 em54_act_b05: a0 the actor. Motions 25 and 26, each to the end of layer 0, then the
// end.
KIT_BODY(em54_act_b05) {
  KIT_BEGIN(em54_act_b05);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 25, 0, 0);
  EM54_CHAIN_STEP(1, 0, 2, 26)
  EM54_END_STEP(2, 0, 3)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23118 em54_act_b06: a0 the actor. Motions 25, 26 and 31, each to the end of layer 1, then
// the end.
KIT_BODY(em54_act_b06) {
  KIT_BEGIN(em54_act_b06);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 25, 0, 0);
  EM54_CHAIN_STEP(1, 1, 2, 26)
  EM54_CHAIN_STEP(2, 1, 3, 31)
  EM54_END_STEP(3, 1, 4)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23218 em54_act_b07: a0 the actor, a1 the variant. Motion 25 (variant 1 releases two
// objects at each crossing of frame 56), 27 with the selector 1, 11, each to the end of layer 1,
// then the end.
KIT_BODY(em54_act_b07) {
  KIT_BEGIN(em54_act_b07);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 25, 0, 0);
    steps::set_selector(actor(), 0);
  } else if (step_of(actor()) == 1) {
    if ((steps::variant() & 0xFF) == 1) {
      EM54_FRAME_CROSSED(2, RELEASE_FRAME);
      if (reg(R_V0) != 0) {
        EM54_CLASS1C(3, 10, 9830, 0, 1.0f);
        KIT_CALL_NOADDR_WITH(4, ::game::em54::em54_spawn_object_a, EM54_ACTOR(), 37, 2, 1, 10923, 0);
      }
    }
    if (layer_ended(actor(), 1)) {
      set_step(actor(), 2);
      steps::set_selector(actor(), 1);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM54_ACTOR(), 27, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (layer_ended(actor(), 1)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 28);
    }
  EM54_END_STEP(3, 1, 7)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
