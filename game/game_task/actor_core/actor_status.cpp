// The actor's status and status timer, its rank-scaled kind values, damage gauge set-up, step
// timers, size scale and hit-point set-up.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/kind89_tuning.h"
#include "game_records/game_task/rank_factor_row.h"

namespace game::game_task {
namespace {

// Rank factors: per factor class a table of pointers by rank column, each to 16-byte rows of four
// floats by the actor's rank row.
constexpr u32 KIND_89 = 89;

u32 kind_params(u32 actor) { return ACTOR_KIND_PARAMS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE; }

// The actor's RankFactorRow.
u32 rank_row(u32 actor) {
  const u32 factor_class = kit::sext8(psp_load_u8(kind_params(actor) + ACTOR_KIND_PARAMS_SCALE_TABLE));
  const u32 columns = word(RANK_FACTOR_CLASSES + kit::mul(factor_class, 4));
  const u32 column = kit::sext8(psp_load_u8(word(PLAY_STATE_PTR) + QUEST_CONTEXT_RANK_COLUMN));
  const u32 rows = word(columns + kit::mul(column, 4));
  return rows + kit::mul(kit::sext8(psp_load_u8(actor + GAME_ACTOR_RANK_ROW)), RANK_FACTOR_ROW_SIZE);
}

// f0 = a factor of the rank row, times the kind-89 multiplier for kind 89.
void rank_factor(u32 actor, u32 row_offset, u32 multiplier_offset) {
  f32 factor = psp_load_float(rank_row(actor) + row_offset);
  if (psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_89) {
    factor = factor * psp_load_float(word(KIND_89_MULTIPLIERS_PTR) + multiplier_offset);
  }
  guest_regs.f[0] = factor;
}

// The step timer from a kind field, and the action step back to 0.
void reset_step_timer(u32 actor, u32 kind_field) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(kind_params(actor) + kind_field)));
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 0);
}

bool kind_seeks_player_after_status(u32 kind) {
  constexpr u8 kinds[] = {27, 28, 31, 33, 48, 51, 52, 53, 67, 68, 84, 85, 86, 87, 89};
  for (u8 k : kinds) {
    if (kind == k) return true;
  }
  return false;
}

}  // namespace

// 0x09ac92b0 actor_set_status: a0 = actor, a1 = status, a2 = timer (i16, kept only when above 0);
// v0 = 0 when the status is unchanged, else 1. Status 0 goes on to release the held players.
KIT_BODY(actor_set_status) {
  KIT_ENTER(actor_set_status);
  const u32 actor = reg(R_A0);
  const u32 status = reg(R_A1) & 0xFF;
  if (psp_load_u8(actor + GAME_ACTOR_STATUS) == status) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  if (kit::slt(0, kit::sext16(reg(R_A2)))) psp_store_u16(actor + GAME_ACTOR_STATUS_TIMER, static_cast<u16>(reg(R_A2)));
  psp_store_u8(actor + GAME_ACTOR_STATUS, status);
  psp_store_u8(actor + GAME_ACTOR_EVENTS_ACTIVE, psp_load_u8(actor + GAME_ACTOR_EVENTS_ACTIVE) & 0xC0);
  if (status != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  psp_store_u8(actor + GAME_ACTOR_ZONE_BITS, 0);
  psp_store_u8(actor + GAME_ACTOR_PLAYER_MASK_A, 0);
  KIT_TAIL(actor_status_clear_player_slots);
}

// 0x09ac9320 actor_status_clear_player_slots: a0 = actor (from actor_set_status); clears the
// per-player scores, accumulators and contact times and lets every held player go; v0 = 1. The
// actor in s0, the player slot in s1.
constexpr kit::frame_layout ACTOR_STATUS_CLEAR_PLAYER_SLOTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(actor_status_clear_player_slots) {
  KIT_BEGIN(actor_status_clear_player_slots);
  KIT_FRAME_OPEN(ACTOR_STATUS_CLEAR_PLAYER_SLOTS_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_RANGE_SCORES + 4 * reg(R_S1), 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_NOTICE_SCORES + 4 * reg(R_S1), 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CONTACT_TIMES + 2 * reg(R_S1), 0);
    if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_HELD_PLAYERS) & (1u << reg(R_S1))) == 0) continue;
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0 && (word(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0 && (word(reg(R_V0) + PLAYER_CHARACTER_QUEST_FLAGS) & 1) != 0) {
      psp_store_u32(reg(R_V0) + PLAYER_CHARACTER_QUEST_FLAGS, word(reg(R_V0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~1u);
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HELD_PLAYERS, 0);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9810 actor_status_tick: a0 = actor; counts the timer of status 1 down while the actor is
// controlled here (capped at 900 frames while no player is in contact); v0 = 1 when the status
// ended in this call. The actor in s0.
constexpr kit::frame_layout ACTOR_STATUS_TICK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_status_tick) {
  KIT_BEGIN(actor_status_tick);
  KIT_FRAME_OPEN(ACTOR_STATUS_TICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  {
    const u32 actor = reg(R_S0);
    if (psp_load_u8(actor + GAME_ACTOR_STATUS) != 1 || psp_load_u8(actor + GAME_ACTOR_CONTROLLED) == 0) goto done;
    if (psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) == 0 &&
        kit::slt(900, kit::sext16(psp_load_u16(actor + GAME_ACTOR_STATUS_TIMER)))) {
      psp_store_u16(actor + GAME_ACTOR_STATUS_TIMER, 900);
    }
    const u32 left = kit::sub(psp_load_u16(actor + GAME_ACTOR_STATUS_TIMER), 1) & 0xFFFF;
    psp_store_u16(actor + GAME_ACTOR_STATUS_TIMER, static_cast<u16>(left));
    if (kit::slt(0, kit::sext16(left))) goto done;
    if (psp_load_u8(actor + GAME_ACTOR_GROUND) == 2 && psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) != 80) {
      psp_store_u16(actor + GAME_ACTOR_STATUS_TIMER, 0);  // held: the same test repeats next frame
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  reg(R_V0) = 1;
  if (kind_seeks_player_after_status(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))) {
    reg(R_A0) = reg(R_S0);
    KIT_FRAME_CLOSE();
    KIT_TAIL(actor_status_end_seek_player);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9974 actor_status_end_seek_player: a0 = actor (from actor_status_tick); when no taking part
// player stands in the actor's area, begins a new action at step 1; v0 = 1. The actor in s0, the
// player slot in s1.
constexpr kit::frame_layout ACTOR_STATUS_END_SEEK_PLAYER_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(actor_status_end_seek_player) {
  KIT_BEGIN(actor_status_end_seek_player);
  KIT_FRAME_OPEN(ACTOR_STATUS_END_SEEK_PLAYER_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S1)) == 0) continue;
    if (psp_load_u16(reg(R_V0) + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S0) + MODEL_OBJECT_AREA)) continue;
    goto found;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_begin_action);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
found:
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9020 kind_value_scaled: a0 = actor, a1 = index (i16); v0 = the kind's value a1 times
// factor 0 of the actor's rank row, truncated toward zero.
KIT_BODY(kind_value_scaled) {
  KIT_ENTER(kind_value_scaled);
  const u32 actor = reg(R_A0);
  const u32 value = kit::sext16(psp_load_u16(kind_params(actor) + ACTOR_KIND_PARAMS_VALUES + kit::mul(kit::sext16(reg(R_A1)), 2)));
  const f32 factor = psp_load_float(rank_row(actor) + RANK_FACTOR_ROW_FACTOR_0);
  reg(R_V0) = kit::trunc_w(static_cast<f32>(kit::as_signed(value)) * factor);
  KIT_RETURN();
}

// 0x09ac9180 actor_rank_factor_1: a0 = actor; f0 = factor 1 of its rank row.
KIT_BODY(actor_rank_factor_1) {
  KIT_ENTER(actor_rank_factor_1);
  rank_factor(reg(R_A0), RANK_FACTOR_ROW_FACTOR_1, KIND89_TUNING_FACTOR_1_MULTIPLIER);
  KIT_RETURN();
}

// 0x09ac9218 actor_rank_factor_2: a0 = actor; f0 = factor 2 of its rank row.
KIT_BODY(actor_rank_factor_2) {
  KIT_ENTER(actor_rank_factor_2);
  rank_factor(reg(R_A0), RANK_FACTOR_ROW_FACTOR_2, KIND89_TUNING_FACTOR_2_MULTIPLIER);
  KIT_RETURN();
}

// 0x09ac90c0 actor_init_damage_gauges: a0 = actor; the nine damage gauges from the kind's list.
KIT_BODY(actor_init_damage_gauges) {
  KIT_ENTER(actor_init_damage_gauges);
  KIT_TAIL(actor_init_damage_gauge_slots);
}

// 0x09ac910c actor_init_damage_gauge_slots: a0 = actor (from actor_init_damage_gauges); fills each
// slot whose list value is 1 or more, scaled through actor_scale_damage_gauge, and the gauge model
// from the tenth entry. The actor in s0, the slot in s1, the list in s2.
constexpr kit::frame_layout ACTOR_INIT_DAMAGE_GAUGE_SLOTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(actor_init_damage_gauge_slots) {
  KIT_BEGIN(actor_init_damage_gauge_slots);
  KIT_FRAME_OPEN(ACTOR_INIT_DAMAGE_GAUGE_SLOTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = word(kind_params(reg(R_S0)) + ACTOR_KIND_PARAMS_PART_BASES);
  for (reg(R_S1) = 0; reg(R_S1) < ACTOR_DAMAGE_GAUGE_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    {
      const u32 slot = reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_S1);
      const u32 value = kit::sext16(psp_load_u16(reg(R_S2) + 2 * reg(R_S1)));
      if (kit::slt(value, 1)) {
        psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_ACTIVE, 0);
        continue;
      }
      psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_ACTIVE, 1);
      psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_INDEX, static_cast<u8>(reg(R_S1)));
      psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_BYTE_2, 0);
      psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_BYTE_3, 0);
      psp_store_u16(slot + ACTOR_DAMAGE_GAUGE_VALUE, static_cast<u16>(value));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = value;
    }
    KIT_CALL_NOADDR(1, actor_scale_damage_gauge);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_S1) + ACTOR_DAMAGE_GAUGE_BREAKS, 0);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_MODEL, psp_load_u8(reg(R_S2) + 18));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9a20 actor_reset_step_timer_a: a0 = actor; step timer = kind field +278, step 0.
KIT_BODY(actor_reset_step_timer_a) {
  KIT_ENTER(actor_reset_step_timer_a);
  reset_step_timer(reg(R_A0), ACTOR_KIND_PARAMS_STEP_TIMER_A);
  KIT_RETURN();
}

// 0x09ac9a58 actor_reset_step_timer_c: a0 = actor; step timer = kind field +298, step 0.
KIT_BODY(actor_reset_step_timer_c) {
  KIT_ENTER(actor_reset_step_timer_c);
  reset_step_timer(reg(R_A0), ACTOR_KIND_PARAMS_STEP_TIMER_C);
  KIT_RETURN();
}

// 0x09ac9a90 actor_reset_step_timer_e: a0 = actor; step timer = kind field +308, step 0.
KIT_BODY(actor_reset_step_timer_e) {
  KIT_ENTER(actor_reset_step_timer_e);
  reset_step_timer(reg(R_A0), ACTOR_KIND_PARAMS_STEP_TIMER_E);
  KIT_RETURN();
}

// 0x09ac7668 actor_apply_size_percent: a0 = actor; scale x, y, z = base scale x size percent / 100.
KIT_BODY(actor_apply_size_percent) {
  KIT_ENTER(actor_apply_size_percent);
  const u32 actor = reg(R_A0);
  const f32 s = static_cast<f32>(psp_load_u16(actor + GAME_ACTOR_SIZE_PERCENT)) / 100.0f;
  for (u32 axis = 0; axis < 3; ++axis) {
    psp_store_float(actor + GAME_ACTOR_SIZE + 4 * axis, psp_load_float(actor + GAME_ACTOR_BASE_SCALE) * s);
  }
  KIT_RETURN();
}

// The hit points and their maximum from the kind's base value. The actor in s0.
constexpr kit::frame_layout ACTOR_INIT_HIT_POINTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define ACTOR_INIT_HIT_POINTS(F)                                                    \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(ACTOR_INIT_HIT_POINTS_FRAME);                                    \
    reg(R_S0) = reg(R_A0);                                                          \
    reg(R_A1) = 0;                                                                  \
    KIT_CALL_NOADDR(1, kind_value_scaled);                                          \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, static_cast<u16>(reg(R_V0)));     \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, static_cast<u16>(reg(R_V0))); \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09ac75a0 actor_init_hit_points: a0 = actor.
ACTOR_INIT_HIT_POINTS(actor_init_hit_points)
// 0x09ac75d0 actor_init_hit_points_b: a0 = actor; the same code at a second entry.
ACTOR_INIT_HIT_POINTS(actor_init_hit_points_b)

}  // namespace game::game_task
