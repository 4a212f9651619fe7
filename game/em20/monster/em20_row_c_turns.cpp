// The em20 turn-and-motion actions of group 3: the turn toward the target player, then one
// motion to its end, two of them spawning a task object at the cue frame of their motion; the
// flagged motion; and the forwarder into the finish. The handlers run in a 16-byte frame (s0
// the actor +0, s1 the cue record +4, s2 the spawn variant +8, ra +12). Main thread only, while
// em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_cue_record.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
constexpr u32 TURN_TOLERANCE = 3640, TURN_FINAL = 3, TURN_LEFT = 6, TURN_RIGHT = 5;

inline u32 actor() { return kit::reg(R_S0); }
// The handlers' frame: ra, s2, s1 and s0 (the actor).
constexpr kit::frame_layout FRAME_LAYOUT{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void take_actor() {
  kit::reg(R_S0) = kit::reg(R_A0);
}
// The cue record's frame as a float; frame 2 scaled by a motion speed other than 1.0.
f32 cue_frame(u32 record) {
  const f32 f = static_cast<f32>(psp_load_u16(EM20_CUE_TABLE + EM20_CUE_RECORD_SIZE * record + EM20_CUE_RECORD_FRAME));
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f && f == 2.0f ? 2.0f * speed : f;
}

}  // namespace

// The motion end: bit 1 of the flag word cleared, the step on, the finish; numbered N.
#define EM20_MOTION_END(N)                                         \
  if (forms::layer_ended(actor(), 0)) {                            \
    forms::clear_flag_bit_1(actor());                              \
    forms::next_step(actor());                                     \
    KIT_CALL_NOADDR_WITH(N, em20_finish_action, ::kit::reg(R_S0)); \
  }

// The cue test of the record in s1: at its frame a task object of the variant in s2 with the
// record's cue number; numbered N0, N1.
#define EM20_CUE_TEST(N)                                                                                  \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                                   \
  reg(R_A1) = 0;                                                                                          \
  guest_regs.f[12] = cue_frame(reg(R_S1));                                                                \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);                                              \
  if (reg(R_V0) != 0) {                                                                                   \
    reg(R_A0) = reg(R_S0);                                                                                \
    reg(R_A1) = reg(R_S2);                                                                                \
    reg(R_A2) = 0;                                                                                        \
    reg(R_A3) = psp_load_u16(EM20_CUE_TABLE + EM20_CUE_RECORD_SIZE * reg(R_S1) + EM20_CUE_RECORD_NUMBER); \
    reg(R_T0) = 0;                                                                                        \
    KIT_CALL_NOADDR(N##1, em20_spawn_task_objects);                                                       \
  }

// The turned start: step 1 and movement mode 0 first (step 0 only), then the turn guard; once
// facing, the step on, bit 1 cleared and MOTION. Numbered N0, N1.
#define EM20_TURNED_START(N, MOTION)                                                                 \
  if (step_of(actor()) == 0) {                                                                       \
    set_step(actor(), 1);                                                                            \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                    \
  }                                                                                                  \
  reg(R_A0) = reg(R_S0);                                                                             \
  reg(R_A1) = TURN_TOLERANCE;                                                                        \
  reg(R_A2) = TURN_FINAL;                                                                            \
  reg(R_A3) = TURN_LEFT;                                                                             \
  reg(R_T0) = TURN_RIGHT;                                                                            \
  KIT_CALL_NOADDR(N##0, game_task::actor_turn_to_target_step);                                       \
  if (reg(R_V0) != 0) {                                                                              \
    forms::next_step(actor());                                                                       \
    forms::clear_flag_bit_1(actor());                                                                \
    KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
  }

// 0x09d24850 em20_turn_then_cue_spawn: a0 the actor, a1 the cue record (0 to 3), a2 the spawn
// variant. The turn, then motion 47 with the record's task object at its cue frame.
KIT_BODY(em20_turn_then_cue_spawn) {
  KIT_BEGIN(em20_turn_then_cue_spawn);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (step_of(actor()) == 0 || step_of(actor()) == 1) {
    EM20_TURNED_START(1, 47);
  } else if (step_of(actor()) == 2) {
    EM20_CUE_TEST(2);
    EM20_MOTION_END(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A turn, then MOTION to its end.
#define EM20_TURN_MOTION(F, MOTION)                          \
  KIT_BODY(F) {                                              \
    KIT_BEGIN(F);                                            \
    KIT_FRAME_OPEN(FRAME_LAYOUT);                            \
    take_actor();                                            \
    if (step_of(actor()) == 0 || step_of(actor()) == 1) {    \
      EM20_TURNED_START(1, MOTION);                          \
    } else if (step_of(actor()) == 2) {                      \
      EM20_MOTION_END(2);                                    \
    }                                                        \
    KIT_FRAME_RETURN();                                      \
    KIT_END();                                               \
  }

// 0x09d249f0 em20_turn_then_motion_a: a0 the actor; motion 105.
EM20_TURN_MOTION(em20_turn_then_motion_a, 105)
// 0x09d24ad0 em20_turn_then_motion_b: a0 the actor; motion 106.
EM20_TURN_MOTION(em20_turn_then_motion_b, 106)

// 0x09d24bb0 em20_motion107_flagged: a0 the actor. Motion 107 with the alternate-frame byte set
// while it plays.
KIT_BODY(em20_motion107_flagged) {
  KIT_BEGIN(em20_motion107_flagged);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 107, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, 1);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    forms::clear_flag_bit_1(actor());
    set_step(actor(), 2);
    psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, 0);
    KIT_CALL_NOADDR_WITH(2, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24c58 em20_motion_cue_spawn: a0 the actor. Motion 47 with cue record 0's task object
// (variant 0) at its cue frame.
KIT_BODY(em20_motion_cue_spawn) {
  KIT_BEGIN(em20_motion_cue_spawn);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 47, 0, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_S1) = 0;
    reg(R_S2) = 0;
    EM20_CUE_TEST(2);
    EM20_MOTION_END(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24d98 em20_motion105_once: a0 the actor. Motion 105 to its end.
KIT_BODY(em20_motion105_once) {
  KIT_BEGIN(em20_motion105_once);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 105, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM20_MOTION_END(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24e30 em20_finish_forward: a0 the actor. Straight on into the finish, which returns to our
// caller.
KIT_BODY(em20_finish_forward) {
  KIT_BEGIN(em20_finish_forward);
  KIT_TAIL(em20_finish_action);
  KIT_END();
}

}  // namespace game::em20
