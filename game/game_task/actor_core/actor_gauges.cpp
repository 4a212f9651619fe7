// The actor's five status gauges: their thresholds, the adds that build them up, the end steps
// that put a full gauge's effect in force and the raise steps that end it and raise the threshold.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/kind_gauge_block.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 EFFECT_TIME = 5400;

// One status gauge's fields in the GameActor and its block in the ActorKindParams.
struct Gauge {
  u32 threshold, buildup, hold, count, effect_time, full_bit, code, kind_block;
};
constexpr Gauge GAUGE_0 = {GAME_ACTOR_GAUGE0_THRESHOLD, GAME_ACTOR_GAUGE0_A, GAME_ACTOR_GAUGE0_B,
                           GAME_ACTOR_GAUGE0_RAISES, GAME_ACTOR_GAUGE_TIMERS, 0x02, 2, ACTOR_KIND_PARAMS_GAUGE0_BLOCK};
constexpr Gauge GAUGE_1 = {GAME_ACTOR_GAUGE1_THRESHOLD, GAME_ACTOR_GAUGE1_A, GAME_ACTOR_GAUGE1_B,
                           GAME_ACTOR_GAUGE1_RAISES, GAME_ACTOR_GAUGE_TIMERS + 2 * 1, 0x01, 1, ACTOR_KIND_PARAMS_GAUGE1_BLOCK};
constexpr Gauge GAUGE_2 = {GAME_ACTOR_GAUGE2_THRESHOLD, GAME_ACTOR_BUILD_UP_08, GAME_ACTOR_GAUGE2_HOLD,
                           GAME_ACTOR_GAUGE2_RAISES, GAME_ACTOR_GAUGE_TIMERS + 2 * 2, 0x08, 4, ACTOR_KIND_PARAMS_GAUGE2_BLOCK};
constexpr Gauge GAUGE_3 = {GAME_ACTOR_GAUGE3_THRESHOLD, GAME_ACTOR_BUILD_UP_10, GAME_ACTOR_GAUGE3_HOLD,
                           GAME_ACTOR_GAUGE3_RAISES, GAME_ACTOR_GAUGE_TIMERS + 2 * 3, 0x10, 5, ACTOR_KIND_PARAMS_GAUGE3_BLOCK};
constexpr Gauge GAUGE_4 = {GAME_ACTOR_GAUGE4_THRESHOLD, GAME_ACTOR_GAUGE4_BUILD_UP, GAME_ACTOR_GAUGE4_TIMER,
                           GAME_ACTOR_RUNS_OUT_04, GAME_ACTOR_GAUGE4_TIME, 0x04, 0, ACTOR_KIND_PARAMS_GAUGE4_BLOCK};

u32 half(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 kind_block(u32 actor, const Gauge& g) {
  return ACTOR_KIND_PARAMS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE + g.kind_block;
}
void set_full(u32 actor, u32 bit) { psp_store_u8(actor + GAME_ACTOR_GAUGE_FULL, psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) | bit); }
bool full(u32 actor, u32 bit) { return (psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) & bit) != 0; }

// Adds of gauges 0 to 3: a gauge that is not full takes the amount and its hold time; a buildup
// at the threshold fills it.
void gauge_add(u32 actor, u32 amount, const Gauge& g) {
  if (amount == 0 || kit::slt(half(actor + g.threshold), 1)) return;
  if (!full(actor, g.full_bit)) {
    psp_store_u16(actor + g.buildup, static_cast<u16>(kit::add(half(actor + g.buildup), amount)));
    psp_store_u16(actor + g.hold, psp_load_u16(kind_block(actor, g) + KIND_GAUGE_BLOCK_HOLD));
  }
  if (!kit::slt(half(actor + g.buildup), half(actor + g.threshold))) set_full(actor, g.full_bit);
}

// The effect of a gauge in force (the tail of every end step).
void effect_in_force(u32 actor, const Gauge& g, u32 reaction_class) {
  psp_store_u8(actor + GAME_ACTOR_REACTION_CLASS, reaction_class);
  psp_store_u8(actor + GAME_ACTOR_GAUGE_CODE, g.code);
  set_full(actor, g.full_bit);
  psp_store_u8(actor + GAME_ACTOR_FRAME_MARK, 1);
}

// Steps 2 to 5 of the end steps of gauges 0 and 1.
void end_clears(u32 actor, const Gauge& g) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(actor + GAME_ACTOR_NOTICE_SCORES + 4 * i, 0);
    psp_store_u32(actor + GAME_ACTOR_RANGE_SCORES + 4 * i, 0);
  }
  psp_store_u8(actor + GAME_ACTOR_LEVEL_REQUEST_64, 0);
  psp_store_u16(actor + g.buildup, 0);
  psp_store_u16(actor + g.hold, 0);
  psp_store_u32(actor + GAME_ACTOR_COUNTER_C, psp_load_u32(GAUGE_REFILL_1180));
  effect_in_force(actor, g, 2);
}

}  // namespace

// 0x09acc020 actor_init_gauge_thresholds: a0 = actor; the first thresholds from the kind blocks.
KIT_BODY(actor_init_gauge_thresholds) {
  KIT_ENTER(actor_init_gauge_thresholds);
  const u32 actor = reg(R_A0);
  for (const Gauge* g : {&GAUGE_1, &GAUGE_0, &GAUGE_4, &GAUGE_2, &GAUGE_3}) {
    psp_store_u16(actor + g->threshold, psp_load_u16(kind_block(actor, *g)));
  }
  KIT_RETURN();
}

// 0x09acc070 actor_gauge1_add: a0 = actor, a1 = amount.
KIT_BODY(actor_gauge1_add) {
  KIT_ENTER(actor_gauge1_add);
  gauge_add(reg(R_A0), reg(R_A1), GAUGE_1);
  KIT_RETURN();
}

// 0x09acc0f8 actor_gauge0_add: a0 = actor, a1 = amount.
KIT_BODY(actor_gauge0_add) {
  KIT_ENTER(actor_gauge0_add);
  gauge_add(reg(R_A0), reg(R_A1), GAUGE_0);
  KIT_RETURN();
}

// 0x09acc230 actor_gauge2_add: a0 = actor, a1 = amount.
KIT_BODY(actor_gauge2_add) {
  KIT_ENTER(actor_gauge2_add);
  gauge_add(reg(R_A0), reg(R_A1), GAUGE_2);
  KIT_RETURN();
}

// 0x09acc2b8 actor_gauge3_add: a0 = actor, a1 = amount.
KIT_BODY(actor_gauge3_add) {
  KIT_ENTER(actor_gauge3_add);
  gauge_add(reg(R_A0), reg(R_A1), GAUGE_3);
  KIT_RETURN();
}

// 0x09acc180 actor_gauge4_add: a0 = actor, a1 = amount; gauge 4 starts its own effect when it
// fills, and while it runs its buildup stays below the threshold.
KIT_BODY(actor_gauge4_add) {
  KIT_ENTER(actor_gauge4_add);
  const u32 actor = reg(R_A0);
  const Gauge& g = GAUGE_4;
  const u32 threshold = half(actor + g.threshold);
  if (reg(R_A1) == 0 || kit::slt(threshold, 1)) KIT_RETURN();
  psp_store_u16(actor + g.buildup, static_cast<u16>(kit::add(half(actor + g.buildup), reg(R_A1))));
  const bool at_threshold = !kit::slt(half(actor + g.buildup), threshold);
  if (full(actor, g.full_bit)) {
    if (at_threshold) psp_store_u16(actor + g.buildup, static_cast<u16>(kit::sub(threshold, 1)));
    KIT_RETURN();
  }
  psp_store_u16(actor + g.hold, psp_load_u16(kind_block(actor, g) + KIND_GAUGE_BLOCK_HOLD));
  if (at_threshold) {
    psp_store_u16(actor + g.buildup, 0);
    set_full(actor, g.full_bit);
    psp_store_u16(actor + g.effect_time, psp_load_u16(kind_block(actor, g) + KIND_GAUGE_BLOCK_STEP));
    psp_store_u16(actor + g.hold, 0);
  }
  KIT_RETURN();
}

// End steps: the other full gauges are ended first, each test reading the full bits afresh.
// 16-byte frame: ra at +12, s0 (actor) at +8.
#define GAUGE_END_OTHER(N, BIT, RAISE)                          \
  if (full(reg(R_S0), BIT)) {                                   \
    reg(R_A0) = reg(R_S0);                                      \
    KIT_CALL_NOADDR(N, RAISE);                                  \
  }

// The end step of gauge G: the three other gauges ended when full, then G's effect in force;
// the end of gauges 0 and 1 (STATUS_GAUGE) also clears the per-player words, refills +1180 and
// ends the status, and gauge 0's (LOCKOUT) blocks the buildup for 30 frames.
constexpr kit::frame_layout GAUGE_END_BODY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define GAUGE_END_BODY(F, G, REACTION, BIT1, RAISE1, BIT2, RAISE2, BIT3, RAISE3, STATUS_GAUGE, LOCKOUT) \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(GAUGE_END_BODY_FRAME);                                                           \
    reg(R_S0) = reg(R_A0);                                                                          \
    GAUGE_END_OTHER(1, BIT1, RAISE1)                                                                \
    GAUGE_END_OTHER(2, BIT2, RAISE2)                                                                \
    GAUGE_END_OTHER(3, BIT3, RAISE3)                                                                \
    if (STATUS_GAUGE) {                                                                             \
      end_clears(reg(R_S0), G);                                                                     \
      reg(R_A0) = reg(R_S0);                                                                        \
      reg(R_A1) = 0;                                                                                \
      reg(R_A2) = 0;                                                                                \
      KIT_CALL_NOADDR(4, actor_set_status);                                                         \
      if (LOCKOUT) psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 30);                                       \
    } else {                                                                                        \
      effect_in_force(reg(R_S0), G, REACTION);                                                      \
    }                                                                                               \
    psp_store_u16(reg(R_S0) + G.effect_time, EFFECT_TIME);                                          \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// 0x09acc3a0 actor_gauge0_end: a0 = actor; gauge 0's effect in force.
GAUGE_END_BODY(actor_gauge0_end, GAUGE_0, 2, GAUGE_2.full_bit, actor_gauge2_raise_threshold, GAUGE_1.full_bit,
               actor_gauge1_raise_threshold, GAUGE_3.full_bit, actor_gauge3_raise_threshold, true, true)
// 0x09acc480 actor_gauge1_end: a0 = actor; gauge 1's effect in force.
GAUGE_END_BODY(actor_gauge1_end, GAUGE_1, 2, GAUGE_2.full_bit, actor_gauge2_raise_threshold, GAUGE_0.full_bit,
               actor_gauge0_raise_threshold, GAUGE_3.full_bit, actor_gauge3_raise_threshold, true, false)
// 0x09acc728 actor_gauge2_end: a0 = actor; gauge 2's effect in force.
GAUGE_END_BODY(actor_gauge2_end, GAUGE_2, 4, GAUGE_1.full_bit, actor_gauge1_raise_threshold, GAUGE_0.full_bit,
               actor_gauge0_raise_threshold, GAUGE_3.full_bit, actor_gauge3_raise_threshold, false, false)
// 0x09acc8a0 actor_gauge3_end: a0 = actor; gauge 3's effect in force.
GAUGE_END_BODY(actor_gauge3_end, GAUGE_3, 4, GAUGE_2.full_bit, actor_gauge2_raise_threshold, GAUGE_1.full_bit,
               actor_gauge1_raise_threshold, GAUGE_0.full_bit, actor_gauge0_raise_threshold, false, false)

// Raise steps: the effect over and, when the code names this gauge (a mask test), the count and
// threshold raised below the cap (6 with the game flag set, else 4). The actor in s0, the count cap
// in s1.
constexpr kit::frame_layout GAUGE_RAISE_BODY_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
#define GAUGE_RAISE_BODY(F, G, FULL_MASK, CLEARS_LEVEL, CODE_MASK, CLEARS_BUILDUP)                      \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(GAUGE_RAISE_BODY_FRAME);                                                          \
    reg(R_S0) = reg(R_A0);                                                                           \
    if (CLEARS_BUILDUP) {                                                                            \
      psp_store_u16(reg(R_S0) + G.buildup, 0);                                                       \
      psp_store_u16(reg(R_S0) + G.hold, 0);                                                          \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL, psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & FULL_MASK); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);                                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, 0);                                        \
    } else {                                                                                         \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, 0);                                        \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL, psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & FULL_MASK); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);                                            \
      if (CLEARS_LEVEL) psp_store_u8(reg(R_S0) + GAME_ACTOR_LEVEL_REQUEST_64, 0);                    \
    }                                                                                                \
    if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE) & CODE_MASK) != 0) {                         \
      KIT_CALL_NOADDR(1, game_flag_20000000_set);                                                    \
      reg(R_S1) = (reg(R_V0) & 0xFF) == 1 ? 6 : 4;                                                   \
      {                                                                                              \
        const u32 count = psp_load_u8(reg(R_S0) + G.count);                                          \
        if (count < reg(R_S1)) {                                                                     \
          psp_store_u8(reg(R_S0) + G.count, static_cast<u8>(count + 1));                             \
          const u32 step = half(kind_block(reg(R_S0), G) + KIND_GAUGE_BLOCK_STEP);                         \
          psp_store_u16(reg(R_S0) + G.threshold, static_cast<u16>(kit::add(half(reg(R_S0) + G.threshold), step))); \
        }                                                                                            \
      }                                                                                              \
    }                                                                                                \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE, 0);                                              \
    psp_store_u16(reg(R_S0) + G.effect_time, 0);                                                     \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

// 0x09acc558 actor_gauge0_raise_threshold: a0 = actor.
GAUGE_RAISE_BODY(actor_gauge0_raise_threshold, GAUGE_0, 0xFC, true, 0x02, false)
// 0x09acc640 actor_gauge1_raise_threshold: a0 = actor.
GAUGE_RAISE_BODY(actor_gauge1_raise_threshold, GAUGE_1, 0xFC, true, 0x01, false)
// 0x09acc7b8 actor_gauge2_raise_threshold: a0 = actor.
GAUGE_RAISE_BODY(actor_gauge2_raise_threshold, GAUGE_2, 0xF7, false, 0x04, true)
// 0x09acc930 actor_gauge3_raise_threshold: a0 = actor.
GAUGE_RAISE_BODY(actor_gauge3_raise_threshold, GAUGE_3, 0xEF, false, 0x05, true)

}  // namespace game::game_task
