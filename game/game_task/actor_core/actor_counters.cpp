// The actor's small counters: frame countdowns, hit points and the three bounded counters, the
// status-block resets, hit-point regeneration, the per-kind counter reductions and the fixed slot
// triple, with the empty methods of the class tables.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/drain_rate_row.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Counts a halfword down by one while it is not 0 (the sign does not matter: -3 becomes -4).
void count_down_u16(u32 address) {
  const u32 value = psp_load_u16(address);
  if (value != 0) psp_store_u16(address, static_cast<u16>(value - 1));
}

// counter += amount, then capped at the limit (signed); no lower bound.
void add_bounded(u32 actor, u32 counter, u32 limit, u32 amount) {
  const u32 value = kit::add(psp_load_u32(actor + counter), amount);
  psp_store_u32(actor + counter, value);
  const u32 cap = psp_load_u32(actor + limit);
  if (kit::slt(cap, value)) psp_store_u32(actor + counter, cap);
}

// counter -= the kind's amount from a reduction table, never below 0.
void reduce_by_kind(u32 actor, u32 counter, u32 kind_index_field, u32 table) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  const u32 index = kit::sext8(psp_load_u8(ACTOR_KIND_PARAMS + kind * ACTOR_KIND_PARAMS_SIZE + kind_index_field));
  const u32 amount = psp_load_u32(table + kit::mul(index, DRAIN_RATE_ROW_SIZE) + DRAIN_RATE_ROW_REDUCTION);
  const u32 value = psp_load_u32(actor + counter);
  psp_store_u32(actor + counter, kit::slt(amount, value) ? kit::sub(value, amount) : 0);
}

}  // namespace

// 0x09ac7520 actor_tick_timers: a0 = actor; counts its frame countdowns down by one.
KIT_BODY(actor_tick_timers) {
  KIT_ENTER(actor_tick_timers);
  const u32 actor = reg(R_A0);
  count_down_u16(actor + GAME_ACTOR_COUNTDOWN_1128);
  count_down_u16(actor + GAME_ACTOR_COUNTDOWN_698_);
  count_down_u16(actor + GAME_ACTOR_SCAN_HOLD);
  const u32 marker = psp_load_u8(actor + GAME_ACTOR_MARKER);
  if (psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0 && marker != 0xFF && marker != 0) {
    const u32 left = psp_load_u16(actor + GAME_ACTOR_MARKER_COUNTDOWN);
    if (left == 0) {
      psp_store_u8(actor + GAME_ACTOR_MARKER, 0);  // one call after the countdown reached 0
    } else {
      psp_store_u16(actor + GAME_ACTOR_MARKER_COUNTDOWN, static_cast<u16>(left - 1));
    }
  }
  KIT_RETURN();
}

// 0x09ac7658 actor_nop_method_a: an empty method of the class tables.
KIT_BODY(actor_nop_method_a) {
  KIT_ENTER(actor_nop_method_a);
  KIT_RETURN();
}

// 0x09ac7660 actor_nop_method_b: an empty method of the class tables.
KIT_BODY(actor_nop_method_b) {
  KIT_ENTER(actor_nop_method_b);
  KIT_RETURN();
}

// 0x09acf500 actor_set_flag_1755: a0 = actor; the actor is controlled here from now on.
KIT_BODY(actor_set_flag_1755) {
  KIT_ENTER(actor_set_flag_1755);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED, 1);
  KIT_RETURN();
}

// 0x09acf510 actor_add_hp_clamped: a0 = actor, a1 = amount; hit points += a1, and a sum above the
// maximum or below 0 (a 16-bit wrap included) becomes the maximum.
KIT_BODY(actor_add_hp_clamped) {
  KIT_ENTER(actor_add_hp_clamped);
  const u32 actor = reg(R_A0);
  const u32 sum = kit::add(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS)), reg(R_A1));
  psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, static_cast<u16>(sum));
  const u32 maximum = kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX));
  const u32 stored = kit::sext16(sum);
  if (kit::slt(maximum, stored) || kit::slt(stored, 0)) {
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, static_cast<u16>(maximum));
  }
  KIT_RETURN();
}

// 0x09acf548 actor_add_clamped_1176: a0 = actor, a1 = amount; +1176 += a1, capped at +1184.
KIT_BODY(actor_add_clamped_1176) {
  KIT_ENTER(actor_add_clamped_1176);
  add_bounded(reg(R_A0), GAME_ACTOR_COUNTER_B, GAME_ACTOR_COUNTER_B_LIMIT, reg(R_A1));
  KIT_RETURN();
}

// 0x09acf570 actor_add_clamped_1172: a0 = actor, a1 = amount; +1172 += a1, capped at +1188.
KIT_BODY(actor_add_clamped_1172) {
  KIT_ENTER(actor_add_clamped_1172);
  add_bounded(reg(R_A0), GAME_ACTOR_COUNTER_A, GAME_ACTOR_COUNTER_A_LIMIT, reg(R_A1));
  KIT_RETURN();
}

// 0x09acf598 actor_add_clamped_1180: a0 = actor, a1 = amount; +1180 += a1, capped at +1192.
KIT_BODY(actor_add_clamped_1180) {
  KIT_ENTER(actor_add_clamped_1180);
  add_bounded(reg(R_A0), GAME_ACTOR_COUNTER_C, GAME_ACTOR_COUNTER_C_LIMIT, reg(R_A1));
  KIT_RETURN();
}

// 0x09acf5c0 always_zero: v0 = 0.
KIT_BODY(always_zero) {
  KIT_ENTER(always_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09acf5c8 actor_reset_gauge_block_b: a0 = actor; clears the per-player words and gauge 0,
// refills the counter +1180, then ends the status through actor_set_status(a0, 0, 0).
KIT_BODY(actor_reset_gauge_block_b) {
  KIT_ENTER(actor_reset_gauge_block_b);
  const u32 actor = reg(R_A0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(actor + GAME_ACTOR_NOTICE_SCORES + 4 * i, 0);
    psp_store_u32(actor + GAME_ACTOR_RANGE_SCORES + 4 * i, 0);
  }
  psp_store_u8(actor + GAME_ACTOR_LEVEL_REQUEST_64, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE0_A, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE0_B, 0);
  psp_store_u32(actor + GAME_ACTOR_COUNTER_C, psp_load_u32(actor + GAME_ACTOR_COUNTER_C_LIMIT));
  psp_store_u8(actor + GAME_ACTOR_REACTION_CLASS, 2);
  psp_store_u8(actor + GAME_ACTOR_FRAME_MARK, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(actor_set_status);
}

// 0x09acf618 actor_hp_regen_step: a0 = actor, a1 = step, a2 = target (i16), a3 = period (i16);
// on a tick that the period divides, raises the hit points by a1 up to the target; v0 = 1 when
// the target was reached by this call.
KIT_BODY(actor_hp_regen_step) {
  KIT_ENTER(actor_hp_regen_step);
  const u32 actor = reg(R_A0);
  const u32 period = kit::sext16(reg(R_A3));
  reg(R_V0) = 0;
  if (period != 0) {
    kit::div(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), period);
    if (guest_regs.hi != 0) KIT_RETURN();
  }
  const u32 hp = kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
  const u32 target = kit::sext16(reg(R_A2));
  if (!kit::slt(hp, target)) KIT_RETURN();
  const u32 raised = kit::add(hp, reg(R_A1));
  psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, static_cast<u16>(raised));
  if (kit::slt(kit::sext16(raised), target)) KIT_RETURN();
  psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, static_cast<u16>(target));
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09acf688 actor_reset_gauge_block: a0 = actor; refills +1180 and clears gauges 0 and 1 and the
// reaction class, leaving the status alone.
KIT_BODY(actor_reset_gauge_block) {
  KIT_ENTER(actor_reset_gauge_block);
  const u32 actor = reg(R_A0);
  psp_store_u32(actor + GAME_ACTOR_COUNTER_C, psp_load_u32(actor + GAME_ACTOR_COUNTER_C_LIMIT));
  psp_store_u8(actor + GAME_ACTOR_LEVEL_REQUEST_64, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE0_A, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE0_B, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE1_A, 0);
  psp_store_u16(actor + GAME_ACTOR_GAUGE1_B, 0);
  psp_store_u8(actor + GAME_ACTOR_REACTION_CLASS, 0);
  KIT_RETURN();
}

// 0x09ad07b8 actor_reduce_1172_by_kind: a0 = actor; +1172 -= the kind's amount of table A, not
// below 0.
KIT_BODY(actor_reduce_1172_by_kind) {
  KIT_ENTER(actor_reduce_1172_by_kind);
  reduce_by_kind(reg(R_A0), GAME_ACTOR_COUNTER_A, ACTOR_KIND_PARAMS_REDUCTION_A, DRAIN_A_RATE_TABLE);
  KIT_RETURN();
}

// 0x09ad0820 actor_reduce_1176_by_kind: a0 = actor; +1176 -= the kind's amount of table B, not
// below 0.
KIT_BODY(actor_reduce_1176_by_kind) {
  KIT_ENTER(actor_reduce_1176_by_kind);
  reduce_by_kind(reg(R_A0), GAME_ACTOR_COUNTER_B, ACTOR_KIND_PARAMS_REDUCTION_B, DRAIN_B_RATE_TABLE);
  KIT_RETURN();
}

// 0x09ad09e8 actor_set_slot_triple: a0 = actor; while the actor is controlled here, hands it the
// fixed slot entry 12 with +1914 / 4 as its value.
constexpr kit::frame_layout ACTOR_SET_SLOT_TRIPLE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_set_slot_triple) {
  KIT_BEGIN(actor_set_slot_triple);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_SET_SLOT_TRIPLE_FRAME);
  {
    const u32 actor = reg(R_A0);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, 12);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, 0);
    const u32 quarter = static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_SLOT_SOURCE))) / 4);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, static_cast<u16>(quarter & 0xFF));
    reg(R_A1) = actor + GAME_ACTOR_TARGET_POINT;
  }
  KIT_CALL_NOADDR(1, actor_copy_slots_1284_to_1290);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
