// The em54 group D motion chains, runs, leaps, turns and loops: the single motions, the chain by
// kind, the step along the run direction, the run in three variants, the leap, the turn in place
// to either side, the two-loop release with its height floor, and the timed loop.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 LONG_STRIDE_KINDS[] = {64, 65};
constexpr f32 STRIDE = 15.0f, LONG_STRIDE = 20.0f;
constexpr u32 SPIN_RUN = 458, WEAVE_STEP = 5;
constexpr f32 WEAVE_SWING = 8192.0f, DEGREES = 360.0f, FULL_TURN = 6.2831855f;
constexpr f32 LEAP_SHORTEST = 300.0f, LEAP_LONGEST = 1000.0f, LEAP_CALLS = 20.0f;
constexpr u32 SIDE_TURN = 1092;
constexpr u32 TIMED_CALLS = 150;
constexpr u32 TOUCH_DOWN_REQUEST = 1;

inline bool releasing_kind(u32 a) {
  const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return kind == 54 || kind == 60;
}
inline void set_bonus(u32 a, u32 v) { psp_store_u8(a + GAME_ACTOR_TURN_STATE, v); }

}  // namespace

// A single motion F: MOTION to its end with the selector 0, then SELECTOR_AFTER.
#define EM54_SINGLE_MOTION(F, MOTION, SELECTOR_AFTER)                                           \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                \
      steps::start(actor(), 0);                                                                 \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, 0); \
      steps::set_selector(actor(), SELECTOR_AFTER);                                             \
    } else if (step_of(actor()) == 1) {                                                         \
      if (layer_ended(actor(), 0)) {                                                            \
        EM54_END(2);                                                                            \
      }                                                                                         \
    }                                                                                           \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d26770 em54_act_d06: a0 the actor. Motion 42, the end with the selector 0.
EM54_SINGLE_MOTION(em54_act_d06, 42, 0)
// 0x09d26948 em54_act_d09: a0 the actor. Motion 53, the end with the selector 1.
EM54_SINGLE_MOTION(em54_act_d09, 53, 1)

// 0x09d267f8 em54_act_d08: a0 the actor. Motion 81 (kind 64, turn bonus 40, then 20) or 41, then
// motions 33 and 76, each to the end of layer 0, then the end.
KIT_BODY(em54_act_d08) {
  KIT_BEGIN(em54_act_d08);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    steps::set_selector(actor(), 0);
    steps::clear_starting_bit(actor());
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 64) {
      set_bonus(actor(), 40);
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 81, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 41, 0, 0);
    }
  } else if (step_of(actor()) == 1) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 64) set_bonus(actor(), 20);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 33, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 3);
      set_bonus(actor(), 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 76, 0, 0);
    }
  EM54_END_STEP(3, 0, 5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {

// The step's frame: its heading matrix, the angle triple, its radians, the step vector, s0, ra.
constexpr u32 STRIDE_FRAME = 128, STRIDE_MATRIX = 0, STRIDE_ANGLES = 64, STRIDE_RADIANS = 80, STRIDE_VECTOR = 96,
              STRIDE_S0 = 112, STRIDE_RA = 124;

}  // namespace

// 0x09d269e0 em54_advance_along_direction: a0 the actor. One step (20.0 for kinds 64 and 65, else
// 15.0) along the direction angle in the low half of +1972, through the heading matrix of
// (0, direction, 0); the height is not changed.
constexpr kit::frame_layout EM54_ADVANCE_ALONG_DIRECTION_FRAME{
    STRIDE_FRAME, {{R_RA, STRIDE_RA}, {R_S0, STRIDE_S0}}};
KIT_BODY(em54_advance_along_direction) {
  KIT_BEGIN(em54_advance_along_direction);
  KIT_FRAME_OPEN(EM54_ADVANCE_ALONG_DIRECTION_FRAME);
  reg(R_S0) = reg(R_A0);
  EM54_HEADING_MATRIX(1, psp_load_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4), STRIDE_ANGLES, STRIDE_RADIANS,
                      STRIDE_MATRIX);
  {
    const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
    const bool long_stride = kind == LONG_STRIDE_KINDS[0] || kind == LONG_STRIDE_KINDS[1];
    psp_store_float(reg(R_SP) + STRIDE_VECTOR, 0.0f);
    psp_store_float(reg(R_SP) + STRIDE_VECTOR + 4, 0.0f);
    psp_store_float(reg(R_SP) + STRIDE_VECTOR + 8, long_stride ? LONG_STRIDE : STRIDE);
    psp_store_float(reg(R_SP) + STRIDE_VECTOR + 12, 0.0f);
  }
  steps::heading_product(reg(R_SP) + STRIDE_MATRIX, reg(R_SP) + STRIDE_VECTOR);
  psp_store_float(actor() + GAME_ACTOR_POSITION,
                  psp_load_float(actor() + GAME_ACTOR_POSITION) + psp_load_float(reg(R_SP) + STRIDE_VECTOR));
  psp_store_float(actor() + GAME_ACTOR_POSITION_Z,
                  psp_load_float(actor() + GAME_ACTOR_POSITION_Z) + psp_load_float(reg(R_SP) + STRIDE_VECTOR + 8));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26b30 em54_act_d10: a0 the actor, a1 the variant. Motion 49; at its frame 40 the running
// motion 50 along the yaw of that moment (+1972): straight on (0), weaving the facing by up to
// 8,192 either way (1, the phase in degrees in +1968) or turning 458 a call on the spot (2); at
// its end motion 40, then the end with the selector 1.
KIT_BODY(em54_act_d10) {
  KIT_BEGIN(em54_act_d10);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 49, 0, 0);
    steps::set_selector(actor(), 1);
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_CROSSED(2, 40.0f);
    if (reg(R_V0) != 0 && steps::counted_out(actor())) {
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 50, 0, 0);
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::variant() == 2) {
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), SPIN_RUN));
    } else if (steps::variant() == 0) {
      KIT_CALL_NOADDR_WITH(4, em54_advance_along_direction, EM54_ACTOR());
    } else if (steps::variant() == 1) {
      {
        const u32 phase = psp_load_u32(actor() + EM54_MONSTER_MOVE_ANGLES);
        const f32 swing = game_task::vec::vsin(static_cast<f32>(kit::as_signed(phase)) / DEGREES * FULL_TURN);
        const f32 facing = static_cast<f32>(kit::as_signed(psp_load_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4)));
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::trunc_w(facing + swing * WEAVE_SWING));
        psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES, kit::add(phase, WEAVE_STEP));
      }
      KIT_CALL_NOADDR_WITH(5, em54_advance_along_direction, EM54_ACTOR());
    }
    if (layer_ended(actor(), 0) && steps::counted_out(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 40, 0, 0);
    }
  EM54_END_STEP(3, 0, 7)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26d40 em54_act_d11: a0 the actor, a1 the variant. The leap: motion 52 moving along the yaw
// at a twentieth of the leap distance +1900 (held to 300.0 .. 1000.0) until its frame 40; variant
// 0 ends with the motion, variant 1 goes on to motion 80 at frame 90 and the landing, motion 17.
KIT_BODY(em54_act_d11) {
  KIT_BEGIN(em54_act_d11);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 200);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 52, 0, 0);
    steps::clear_starting_bit(actor());
    steps::set_selector(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) < LEAP_SHORTEST) {
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, LEAP_SHORTEST);
    }
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) > LEAP_LONGEST) {
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, LEAP_LONGEST);
    }
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) / LEAP_CALLS);
  } else if (step_of(actor()) == 1) {
    EM54_MOVE_ALONG(3, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT,
                    psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED));
    EM54_FRAME_REACHED(4, 40.0f);
    if (reg(R_V0) != 0) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    if (kit::sext8(steps::variant()) == 0) {
      if (layer_ended(actor(), 0)) {
        EM54_END(5);
      }
    } else {
      EM54_FRAME_REACHED(6, 90.0f);
      if (reg(R_V0) != 0) {
        set_step(actor(), 3);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM54_ACTOR(), 80, 0, 0);
      }
    }
  } else if (step_of(actor()) == 3) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0, 40);
      psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
      steps::set_selector(actor(), 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = TOUCH_DOWN_REQUEST;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(9, eboot::camera_shake_from_actor);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
    }
  } else if (step_of(actor()) == 4) {
    EM54_FRAME_REACHED(10, 146.0f);
    if (reg(R_V0) != 0) {
      EM54_END(11);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26f90 em54_act_d12: a0 the actor. Motion 54 with the selector 1, the end with it.
KIT_BODY(em54_act_d12) {
  KIT_BEGIN(em54_act_d12);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 54, 0, 0);
    steps::set_selector(actor(), 1);
  EM54_END_STEP(1, 0, 2)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27028 em54_act_d13: a0 the actor, a1 the variant. Motion 57 turning +1,092 a call (variant
// 0) or motion 58 turning -1,092 in its frames 50 to 80; the end with the selector 1.
KIT_BODY(em54_act_d13) {
  KIT_BEGIN(em54_act_d13);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 1);
    if (steps::variant() == 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 57, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 58, 0, 0);
    }
  } else if (step_of(actor()) == 1) {
    EM54_BETWEEN_FRAMES(3, 50.0f, 80.0f, EM54_TURN_BY(steps::variant() == 0 ? SIDE_TURN : kit::neg(SIDE_TURN)));
    if (layer_ended(actor(), 0)) {
      EM54_END(5);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {

// One release of the two-loop action: the class-0x1c object's byte and halfwords, and the
// first-class object's mode and variant.
struct LoopRelease {
  u32 byte, h1, h2, mode, variant;
};
constexpr LoopRelease RELEASE_WIDE_1 = {10, 8192, 0, 2, 1};
constexpr LoopRelease RELEASE_WIDE_2 = {10, 8192, 0, 2, 2};
constexpr LoopRelease RELEASE_NARROW = {10, 4551, 0, 1, 0};
constexpr LoopRelease RELEASE_FAN[3] = {{18, 5461, 3641, 1, 0}, {18, 4551, 0, 1, 0}, {18, 5461, 61896, 1, 0}};

// The release of variant N in the loop whose countdown is COUNT (1 to 3 where it matters), or none.
inline const LoopRelease* loop_release(u32 n, u32 count) {
  if (n == 0) return &RELEASE_WIDE_1;
  if (n == 1) return count >= 1 && count <= 3 ? &RELEASE_FAN[count - 1] : nullptr;
  if (n == 2) return &RELEASE_WIDE_2;
  if (n == 3) return count >= 1 && count <= 3 ? &RELEASE_NARROW : nullptr;
  if (n == 4) return &RELEASE_NARROW;
  return nullptr;
}
inline u32 loop_variant(u32 v) { return v & 15; }
constexpr u32 FOLLOW_FIXED = 16;  // in the variant: the selector 2 and the fixed follow-up
inline const LoopRelease* current_release(u32 a, u32 v) {
  return loop_release(loop_variant(v), psp_load_u32(a + GAME_ACTOR_STEP_TIMER));
}

}  // namespace

// The second loop of the two-loop action: motion 51 with the second count.
#define EM54_SECOND_LOOP(N)                                                                               \
  set_step(actor(), 2);                                                                                   \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, psp_load_u8(EM54_LOOP_COUNTS + 2 * loop_variant(steps::variant()) + 1)); \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, EM54_ACTOR(), 51, 0, 0)

// 0x09d27168 em54_act_d15: a0 the actor, a1 the variant (its low four bits the loop counts and
// the release pattern, bit 4 the fixed follow-up). Motion 49 looped, motion 51 looped with
// objects released at frame 20 of each loop (kinds 54 and 60), motion 45, the end; the height
// kept at or above the landing height on every call.
KIT_BODY(em54_act_d15) {
  KIT_BEGIN(em54_act_d15);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, psp_load_u8(EM54_LOOP_COUNTS + 2 * loop_variant(steps::variant())));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 49, 0, 0);
    steps::set_selector(actor(), (steps::variant() & FOLLOW_FIXED) != 0 ? 2 : 1);
  } else if (step_of(actor()) == 1) {
    if (loop_variant(steps::variant()) == 0) {
      EM54_FRAME_CROSSED(2, 40.0f);
      if (reg(R_V0) != 0) {
        EM54_SECOND_LOOP(3);
      }
    } else {
      EM54_FRAME_CROSSED(4, 106.0f);
      if (reg(R_V0) != 0 && steps::counted_out(actor())) {
        EM54_SECOND_LOOP(5);
      }
    }
  } else if (step_of(actor()) == 2) {
    EM54_FRAME_CROSSED(6, 20.0f);
    if (reg(R_V0) != 0 && releasing_kind(actor()) && current_release(actor(), steps::variant()) != nullptr) {
      EM54_CLASS1C(7, current_release(actor(), steps::variant())->byte, current_release(actor(), steps::variant())->h1, current_release(actor(), steps::variant())->h2, 1.0f);
      KIT_CALL_NOADDR_WITH(8, ::game::em54::em54_spawn_object_a, EM54_ACTOR(), 37,
                           current_release(actor(), steps::variant())->mode,
                           current_release(actor(), steps::variant())->variant,
                           current_release(actor(), steps::variant())->h1,
                           current_release(actor(), steps::variant())->h2);
    }
    EM54_FRAME_CROSSED(9, 46.0f);
    if (reg(R_V0) != 0 && steps::counted_out(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, EM54_ACTOR(), 45, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      if ((steps::variant() & FOLLOW_FIXED) != 0) {
        KIT_CALL_NOADDR_WITH(11, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
      } else {
        KIT_CALL_NOADDR_WITH(12, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
      }
    }
  }
  steps::clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d275f8 em54_act_d24: a0 the actor. Motion 30 first after motion 1, then motion 59 for 150
// calls with a class-0x27 effect at each crossing of its frame 56, motion 60 with the joint-39
// effects and a fourth-class object at its frame 36, then motion 17 to its end, or the end at
// once with the status 1.
KIT_BODY(em54_act_d24) {
  KIT_BEGIN(em54_act_d24);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, TIMED_CALLS);
    if (steps::motion_is(actor(), 1)) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 30, 0, 0);
    } else {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 59, 0, 0);
    }
  EM54_CHAIN_STEP(1, 0, 3, 59)
  } else if (step_of(actor()) == 2) {
    EM54_FRAME_CROSSED(4, 56.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class27_on_entity, EM54_ACTOR(), 0);
    }
    if (steps::counted_out(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 60, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    EM54_FRAME_CROSSED(7, 36.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, em54_spawn_effects_near_joint39, EM54_ACTOR());
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = 3;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(9, game_task::spawn_task_object_em54_d);
    }
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) {
        KIT_CALL_NOADDR_WITH(10, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0, 146);
      }
    }
  EM54_END_STEP(4, 0, 12)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
