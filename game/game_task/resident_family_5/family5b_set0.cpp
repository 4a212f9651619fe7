// Family5ActorB's set-0 motion actions: a random wait, single motions and short motion chains that
// end in the idle action through the end action. Step machines on +469, run once per frame by the
// set-0 switch. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_b.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_CODE_1 = 1001;
constexpr u32 MOTION_FLAG_20 = 0x20;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
bool layer0_ended(u32 a) { return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
void motion_args(u32 a, u32 record) {
  reg(R_A0) = a;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
bool count_down(u32 a) {
  const u32 n = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) <= 0;
}

}  // namespace

// A single motion of set 0 to its end, then the end action: a0 = actor (s0). SETUP (statements,
// which may leave by `goto done`) runs after the step byte, AFTER (statements) after the start.
constexpr kit::frame_layout F5B_ONCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F5B_ONCE(F, RECORD, SETUP, AFTER)                       \
  KIT_BODY(F) {                                                 \
    KIT_ENTER(F);                                               \
    KIT_FRAME_OPEN(F5B_ONCE_FRAME);                             \
    reg(R_S0) = reg(R_A0);                                      \
    if (step_of(reg(R_S0)) == 0) {                              \
      set_step(reg(R_S0), 1);                                   \
      SETUP;                                                    \
      motion_args(reg(R_S0), RECORD);                           \
      KIT_CALL_NOADDR(1, actor_set_motion);                     \
      AFTER;                                                    \
    } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) { \
      reg(R_A0) = reg(R_S0);                                    \
      KIT_CALL_NOADDR(2, family5b_end_action);                  \
    }                                                           \
  done:                                                         \
    KIT_FRAME_RETURN();                                         \
  }

#define F5B_NOTHING ((void)0)

// 0x09b526b8 family5b_play_motion_9: motion 9; the ready flag when it starts with motion flag 0x20.
F5B_ONCE(family5b_play_motion_9, 9, F5B_NOTHING,
         if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) != 0)
             psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY, 1))
// 0x09b52748 family5b_play_motion_10
F5B_ONCE(family5b_play_motion_10, 10, F5B_NOTHING, F5B_NOTHING)
// 0x09b527b0 family5b_play_motion_11
F5B_ONCE(family5b_play_motion_11, 11, F5B_NOTHING, F5B_NOTHING)
// 0x09b52bb8 family5b_play_motion_63: on the ground.
F5B_ONCE(family5b_play_motion_63, 63, psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0), F5B_NOTHING)

// 0x09b524d0 family5b_wait_random: a0 = actor (s0). Motion 1 (unless layer 0 plays it) and a
// countdown of 5 to 20 frames; from its end the run is marked done on every frame.
constexpr kit::frame_layout FAMILY5B_WAIT_RANDOM_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_wait_random) {
  KIT_ENTER(family5b_wait_random);
  KIT_FRAME_OPEN(FAMILY5B_WAIT_RANDOM_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_CODE_1) {
      motion_args(reg(R_S0), 1);
      KIT_CALL_NOADDR(1, actor_set_motion);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 15, 5));
  } else if (step_of(reg(R_S0)) == 1 && count_down(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
}

// 0x09b52558 family5b_play_motion_1: motion 1 (unless layer 0 plays it) to its end.
F5B_ONCE(family5b_play_motion_1, 1, if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == MOTION_CODE_1) goto done,
         F5B_NOTHING)

// 0x09b525d0 family5b_play_motion_by_variant: a0 = actor (s0), a1 = variant (s1). Motion 6 for 90
// frames (variant 2), or motion 3 (variant 1) or 2 (others) to its end; then the end action.
constexpr kit::frame_layout FAMILY5B_PLAY_MOTION_BY_VARIANT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family5b_play_motion_by_variant) {
  KIT_ENTER(family5b_play_motion_by_variant);
  KIT_FRAME_OPEN(FAMILY5B_PLAY_MOTION_BY_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), reg(R_S1) == 2 ? 6 : reg(R_S1) == 1 ? 3 : 2);
    KIT_CALL_NOADDR(1, actor_set_motion);
    if (reg(R_S1) == 2) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  } else if (step_of(reg(R_S0)) == 1 && (reg(R_S1) == 2 ? count_down(reg(R_S0)) : layer0_ended(reg(R_S0)))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, family5b_end_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b52b40 family5b_play_motion_63_marked: a0 = actor (s0). Motion 63 to its end with +1206 = 2
// on every frame, cleared just before the end action.
constexpr kit::frame_layout FAMILY5B_PLAY_MOTION_63_MARKED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_play_motion_63_marked) {
  KIT_ENTER(family5b_play_motion_63_marked);
  KIT_FRAME_OPEN(FAMILY5B_PLAY_MOTION_63_MARKED_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 63);
    KIT_CALL_NOADDR(1, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, family5b_end_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b52c28 family5b_play_motions_7_8_twice: a0 = actor (s0). On the ground, motions 7, 8, 7 and
// 8 each to its end, then the end action.
constexpr kit::frame_layout FAMILY5B_PLAY_MOTIONS_7_8_TWICE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_play_motions_7_8_twice) {
  KIT_ENTER(family5b_play_motions_7_8_twice);
  KIT_FRAME_OPEN(FAMILY5B_PLAY_MOTIONS_7_8_TWICE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      motion_args(reg(R_S0), 7);
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (step >= 1 && step <= 3 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(step, 1));
      motion_args(reg(R_S0), step == 2 ? 7 : 8);
      KIT_CALL_NOADDR(2, actor_set_motion);
    } else if (step == 4 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 5);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, family5b_end_action);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
