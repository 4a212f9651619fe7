// The em54 group E actions: the single motions and chains (one of them spinning, two on layer 1),
// the action that ends at once, the recoveries with motions 66 and 67 after a motion or a fall to
// the landing height, and the two timed actions that request their follow-up themselves.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 HOLD_MARK = 5;
constexpr f32 SPIN_RATE = 630.0f;
constexpr u32 CHAIN_MARK = 50;
constexpr f32 FALL_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 RECOVERY_WAITS = 2;
constexpr u32 GAUGE_MARK = 2;
constexpr u32 REACTION = 4, BEHAVIOUR_JOINT = 2;
constexpr u32 REQUEST_PARAMETER = 4;
constexpr f32 WIDE_EFFECT = 270.0f, NARROW_EFFECT = 150.0f, EFFECT_SPEED = 3.0f;

inline bool wide_kind(u32 a) {
  const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return kind == 64 || kind == 65;
}

}  // namespace

// The group E action start: step 1, the selector, the starting bit, actor_begin_action, MOTION.
#define EM54_E_START(N, SELECTOR, MOTION)                                  \
  steps::start(actor(), SELECTOR);                                         \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_begin_action, EM54_ACTOR()); \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, 0)

// A single motion F with the selector SELECTOR, the end with layer 0.
#define EM54_E_SINGLE(F, SELECTOR, MOTION) \
  KIT_BODY(F) {                            \
    KIT_BEGIN(F);                          \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME); \
    kit::reg(R_S0) = kit::reg(R_A0);       \
    if (step_of(actor()) == 0) {           \
      EM54_E_START(1, SELECTOR, MOTION);   \
    } else if (step_of(actor()) == 1) {    \
      if (layer_ended(actor(), 0)) {       \
        EM54_END(2);                       \
      }                                    \
    }                                      \
    KIT_FRAME_CLOSE();                     \
    KIT_RETURN();                          \
    KIT_END();                             \
  }

// 0x09d27818 em54_act_e00: a0 the actor. Motion 61, the end with the selector 0.
EM54_E_SINGLE(em54_act_e00, 0, 61)
// 0x09d279a0 em54_act_e02: a0 the actor. Motion 63, the end with the selector 1.
EM54_E_SINGLE(em54_act_e02, 1, 63)
// 0x09d283b0 em54_act_e10: a0 the actor. Motion 61, the end with the selector 0.
EM54_E_SINGLE(em54_act_e10, 0, 61)

// 0x09d278b8 em54_act_e01: a0 the actor. Motion 73 until its frame 104 is crossed, then motion 62
// to its end.
KIT_BODY(em54_act_e01) {
  KIT_BEGIN(em54_act_e01);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_E_START(1, 0, 73);
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_CROSSED(2, 104.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 62, 0, 0);
    }
  EM54_END_STEP(2, 0, 4)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27e50 em54_act_e06: a0 the actor. Motion 74, then motion 75 turning by the motion speed x
// 630 a call until its frame 104; +862 held at 5 on every call.
KIT_BODY(em54_act_e06) {
  KIT_BEGIN(em54_act_e06);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, HOLD_MARK);
  if (step_of(actor()) == 0) {
    EM54_E_START(1, 0, 74);
  EM54_CHAIN_STEP(1, 0, 2, 75)
  } else if (step_of(actor()) == 2) {
    EM54_BETWEEN_FRAMES(3, 0.0f, 104.0f,
                        EM54_TURN_BY(kit::neg(kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED) * SPIN_RATE) & 0xFFFF)));
    if (layer_ended(actor(), 0)) {
      EM54_END(5);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27fd8 em54_act_e07: a0 the actor. The action end at once, on every call.
KIT_BODY(em54_act_e07) {
  KIT_BEGIN(em54_act_e07);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A chain F on layer 1: motion 25 (40 blend frames, +1520 marked), then M2 (the selector 1 when
// SELECT), then M3 with BLEND3, then the end; SELECTOR_FIRST writes the selector before the motion.
#define EM54_LAYER1_CHAIN(F, SELECTOR_FIRST, M2, SELECT, M3, BLEND3)                               \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);                                            \
    kit::reg(R_S0) = kit::reg(R_A0);                                                               \
    if (step_of(actor()) == 0) {                                                                   \
      set_step(actor(), 1);                                                                        \
      if (SELECTOR_FIRST) steps::set_selector(actor(), 0);                                         \
      steps::clear_starting_bit(actor());                                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 25, 0, 40);       \
      if (!(SELECTOR_FIRST)) steps::set_selector(actor(), 0);                                      \
      psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, CHAIN_MARK);                                 \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, EM54_ACTOR());                        \
    } else if (step_of(actor()) == 1) {                                                            \
      if (layer_ended(actor(), 1)) {                                                               \
        set_step(actor(), 2);                                                                      \
        if (SELECT) steps::set_selector(actor(), 1);                                               \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), M2, 0, 0);      \
      }                                                                                            \
    } else if (step_of(actor()) == 2) {                                                            \
      if (layer_ended(actor(), 1)) {                                                               \
        set_step(actor(), 3);                                                                      \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), M3, 0, BLEND3); \
      }                                                                                            \
    } else if (step_of(actor()) == 3) {                                                            \
      if (layer_ended(actor(), 1)) {                                                               \
        EM54_END(5);                                                                               \
      }                                                                                            \
    }                                                                                              \
    KIT_FRAME_CLOSE();                                                                             \
    KIT_RETURN();                                                                                  \
    KIT_END();                                                                                     \
  }

// 0x09d28780 em54_act_e13: a0 the actor. On layer 1: motion 25, 27 (selector 1), 11, the end.
EM54_LAYER1_CHAIN(em54_act_e13, false, 27, true, 11, 28)
// 0x09d288a0 em54_act_e14: a0 the actor. On layer 1: motion 25, 26, 31, the end.
EM54_LAYER1_CHAIN(em54_act_e14, true, 26, false, 31, 0)

// The recovery from step R: motion 66 (BLEND) until layer 0 has ended twice, then motion 67 to
// its end, the action end, and the speed cleared after it when CLEAR.
#define EM54_RECOVERY(N, R, BLEND, CLEAR)                                                          \
  } else if (step_of(actor()) == (R)) {                                                            \
    if (layer_ended(actor(), 0)) {                                                                 \
      set_step(actor(), (R) + 1);                                                                  \
      KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, EM54_ACTOR(), 66, 0, BLEND); \
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, RECOVERY_WAITS);                              \
    }                                                                                              \
  } else if (step_of(actor()) == (R) + 1) {                                                        \
    if (layer_ended(actor(), 0) && steps::counted_out(actor())) {                                  \
      set_step(actor(), (R) + 2);                                                                  \
      KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 67, 0, 0);     \
    }                                                                                              \
  } else if (step_of(actor()) == (R) + 2) {                                                        \
    if (layer_ended(actor(), 0)) {                                                                 \
      EM54_END(N##2);                                                                              \
      if (CLEAR) {                                                                                 \
        KIT_CALL_NOADDR_WITH(N##3, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());        \
      }                                                                                            \
    }

// 0x09d27a40 em54_act_e03: a0 the actor. Motion 73, then the recovery with motion 66 blended over
// 24 frames.
KIT_BODY(em54_act_e03) {
  KIT_BEGIN(em54_act_e03);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_E_START(1, 0, 73);
    EM54_RECOVERY(2, 1, 24, false)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28450 em54_act_e11: a0 the actor. Motion 65 at rest, then the recovery; at rest again at
// the end.
KIT_BODY(em54_act_e11) {
  KIT_BEGIN(em54_act_e11);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_E_START(1, 0, 65);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    EM54_RECOVERY(3, 1, 0, true)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A fall F: motion 64 at -50.0 or faster with the acceleration (0, -10.0, 0) along the yaw to the
// landing height, motion 65, then the recovery, at rest at the end. BEGIN_FIRST orders the start's
// actor_begin_action and motion; GAUGE writes +1206 = 2 on every call.
#define EM54_FALL(F, BEGIN_FIRST, GAUGE)                                                                \
  KIT_BODY(F) {                                                                                         \
    KIT_BEGIN(F);                                                                                       \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);                                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                    \
    if (GAUGE) psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_MARK);                              \
    if (step_of(actor()) == 0) {                                                                        \
      steps::start(actor(), 2);                                                                         \
      if (BEGIN_FIRST) {                                                                                \
        KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, EM54_ACTOR());                           \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 64, 0, 0);           \
      } else {                                                                                          \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 64, 0, 0);           \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_begin_action, EM54_ACTOR());                           \
      }                                                                                                 \
      if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > FALL_SPEED) {                                   \
        psp_store_float(actor() + GAME_ACTOR_LIFT_A, FALL_SPEED);                                       \
      }                                                                                                 \
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION, 0.0f);                                         \
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);                        \
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, 0.0f);                                     \
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES, 0);                                             \
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 8, 0);                                         \
    } else if (step_of(actor()) == 1) {                                                                 \
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));    \
      KIT_CALL_NOADDR_WITH(5, game_task::actor_move_and_accelerate, EM54_ACTOR(),                       \
                           kit::add(actor(), EM54_MONSTER_MOVE_ANGLES));                                \
      if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) { \
        set_step(actor(), 2);                                                                           \
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)); \
        steps::set_selector(actor(), 0);                                                                \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 65, 0, 0);           \
        KIT_CALL_NOADDR_WITH(7, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());                \
      }                                                                                                 \
      EM54_RECOVERY(8, 2, 0, true)                                                                      \
    }                                                                                                   \
    KIT_FRAME_CLOSE();                                                                                  \
    KIT_RETURN();                                                                                       \
    KIT_END();                                                                                          \
  }

// 0x09d27b70 em54_act_e04: a0 the actor. The fall, the landing and the recovery.
EM54_FALL(em54_act_e04, true, false)
// 0x09d27fe8 em54_act_e08: a0 the actor. As em54_act_e04.
EM54_FALL(em54_act_e08, true, false)
// 0x09d281c8 em54_act_e09: a0 the actor. As em54_act_e04, the motion started before the action
// begins, with +1206 = 2 on every call.
EM54_FALL(em54_act_e09, false, true)

// 0x09d27d50 em54_act_e05: a0 the actor. Motion 69 for the frames in +1044, then the request
// (0, 7, 4), repeated while +1755 is set; +975 = 4 and the periodic per-kind call on every call.
KIT_BODY(em54_act_e05) {
  KIT_BEGIN(em54_act_e05);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM54_ACTOR(), REACTION);
  if (step_of(actor()) == 0) {
    EM54_E_START(2, 0, 69);
  } else if (step_of(actor()) == 1) {
    if (steps::counted_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, EM54_ACTOR(), 0, 7, REQUEST_PARAMETER);
    }
  } else if (step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(4, EM54_ACTOR(), 0, 7, REQUEST_PARAMETER);
    }
  }
  KIT_CALL_NOADDR_WITH(5, game_task::kind_scaled_behaviour_call, EM54_ACTOR(), BEHAVIOUR_JOINT);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28590 em54_act_e12: a0 the actor. Motion 73 with a class-0x18 effect, motion 66 for the
// frames in +1044, motion 67 to its end, then the request (0, 24, 4), repeated while +1755 is set.
KIT_BODY(em54_act_e12) {
  KIT_BEGIN(em54_act_e12);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_E_START(1, 0, 73);
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    reg(R_A2) = 37;
    reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
    guest_regs.f[12] = wide_kind(actor()) ? WIDE_EFFECT : NARROW_EFFECT;
    guest_regs.f[13] = EFFECT_SPEED;
    KIT_CALL_NOADDR(2, game_sub::spawn_class18);
  } else if (step_of(actor()) == 1) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 66, 0, 24);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::counted_out(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 67, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      MONSTER_CHANGE_ACTION_NOADDR(5, EM54_ACTOR(), 0, 24, REQUEST_PARAMETER);
    }
  } else if (step_of(actor()) == 4) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(6, EM54_ACTOR(), 0, 24, REQUEST_PARAMETER);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
