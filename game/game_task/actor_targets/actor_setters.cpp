// Small state setters and resets of a GameActor, its rank class and hit-point thresholds, the
// entry gates, and the field effect record an actor takes by its key.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr f32 CLASS_1_FACTOR = std::bit_cast<f32>(0x3F19999Au);  // 0.6
constexpr f32 THRESHOLD_MARGIN = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1
constexpr f32 HEAL_SHARE = std::bit_cast<f32>(0x3C23D70Au);        // 0.01

u32 params_of(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
// f scaled by rank class v0 (2: half, 1: 0.6).
f32 by_class(f32 f, u32 rank) {
  if (rank == 2) return f * 0.5f;
  if (rank == 1) return f * CLASS_1_FACTOR;
  return f;
}

}  // namespace

// 0x09ad8778 actor_set_byte_975: a0 = actor, a1 = value; +975 = its low byte.
KIT_BODY(actor_set_byte_975) {
  KIT_ENTER(actor_set_byte_975);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REACTION_CLASS, reg(R_A1));
  KIT_RETURN();
}

// 0x09ad8248 actor_clear_bytes_975_1555: a0 = actor; +975 = 0 (through actor_set_byte_975), +1555 =
// 0. The actor in s0.
constexpr kit::frame_layout ACTOR_CLEAR_BYTES_975_1555_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_clear_bytes_975_1555) {
  KIT_BEGIN(actor_clear_bytes_975_1555);
  KIT_FRAME_OPEN(ACTOR_CLEAR_BYTES_975_1555_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad86f8 actor_clear_halfwords_1108_1220: a0 = actor.
KIT_BODY(actor_clear_halfwords_1108_1220) {
  KIT_ENTER(actor_clear_halfwords_1108_1220);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_HOLD_TIME, 0);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_GAUGE4_TIME, 0);
  KIT_RETURN();
}

// 0x09ad8768 actor_set_byte_1522_to_5: a0 = actor.
KIT_BODY(actor_set_byte_1522_to_5) {
  KIT_ENTER(actor_set_byte_1522_to_5);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_COUNTER_1522, 5);
  KIT_RETURN();
}

// 0x09ad8708 actor_init_bytes_1206_1522: a0 = actor, a1 = selector. The selector in s1, the actor
// in s0.
constexpr kit::frame_layout ACTOR_INIT_BYTES_1206_1522_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_init_bytes_1206_1522) {
  KIT_BEGIN(actor_init_bytes_1206_1522);
  KIT_FRAME_OPEN(ACTOR_INIT_BYTES_1206_1522_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  psp_store_u8(reg(R_S0) + (reg(R_S1) == 0 ? GAME_ACTOR_SPECIAL_DOWN : GAME_ACTOR_COUNTER_1522), 5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad8588 actor_test_bytes_1520_1522: a0 = actor; v0 = 1 when either counter is not 0.
KIT_BODY(actor_test_bytes_1520_1522) {
  KIT_ENTER(actor_test_bytes_1520_1522);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_SPECIAL_DOWN) != 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_COUNTER_1522) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ad8550 actor_reset_step_timer_b: a0 = actor; +1044 = the kind's +288, +1205 = 0.
KIT_BODY(actor_reset_step_timer_b) {
  KIT_ENTER(actor_reset_step_timer_b);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_STEP_TIMER_B)));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  KIT_RETURN();
}

// 0x09ad81b0 actor_reset_step_timer_d: a0 = actor; +1205 = 0, +1044 = the step timer table's
// entry of the kind's timer class (10 without one).
KIT_BODY(actor_reset_step_timer_d) {
  KIT_ENTER(actor_reset_step_timer_d);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  const u32 c = kit::sext8(psp_load_u8(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_TIMER_CLASS));
  psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER,
                c == 0xFFFFFFFF ? 10 : kit::sext16(psp_load_u16(kit::add(STEP_TIMER_TABLE, kit::mul(2, c)))));
  KIT_RETURN();
}

// 0x09ad8210 actor_kind_timer_class_valid: a0 = actor; v0 = 1 when the kind has a timer class.
KIT_BODY(actor_kind_timer_class_valid) {
  KIT_ENTER(actor_kind_timer_class_valid);
  reg(R_V0) = psp_load_u8(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_TIMER_CLASS) != 0xFF ? 1 : 0;
  KIT_RETURN();
}

// 0x09ad8278 actor_countdown_1912_tick: a0 = actor. Counts +1912 down; at 0 with a step byte set,
// runs the action dispatcher and clears the step byte. The actor in s0.
constexpr kit::frame_layout ACTOR_COUNTDOWN_1912_TICK_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_countdown_1912_tick) {
  KIT_BEGIN(actor_countdown_1912_tick);
  {
    const u32 n = kit::sext16(psp_load_u16(reg(R_A0) + GAME_ACTOR_DECISION_COUNTER));
    if (kit::slt(0, n)) {
      psp_store_u16(reg(R_A0) + GAME_ACTOR_DECISION_COUNTER, kit::sub(n, 1));
      KIT_RETURN();
    }
  }
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_COUNTDOWN_1912_TICK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_run_action_dispatch);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad85a8 actor_gauge_1914_set: a0 = actor, a1 = flag byte address; +1914 by kind and flags.
KIT_BODY(actor_gauge_1914_set) {
  KIT_ENTER(actor_gauge_1914_set);
  const u32 actor = reg(R_A0);
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  u32 value;
  if (kind == 89) {
    value = 312;
  } else if (kind == 53) {
    value = 520;
  } else if (kind == 75 || kind == 81) {
    value = 624;
  } else if (psp_load_u8(reg(R_A1)) == 0) {
    value = 832;
  } else if ((psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_SPEED_RUNNING) != 0) {
    value = 312;
  } else {
    value = 520;
  }
  psp_store_u16(actor + GAME_ACTOR_SLOT_SOURCE, value);
  KIT_RETURN();
}

// 0x09ad8638 actor_reset_size_percent: a0 = actor. Size back to 100 percent of the base size, the
// drain latches cleared, the gauge block reset and the three drain counters filled. The actor in
// s0.
constexpr kit::frame_layout ACTOR_RESET_SIZE_PERCENT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_reset_size_percent) {
  KIT_BEGIN(actor_reset_size_percent);
  KIT_FRAME_OPEN(ACTOR_RESET_SIZE_PERCENT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT, 100);
  {
    const f32 q = static_cast<f32>(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT)) / 100.0f;
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + i, psp_load_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE) * q);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_clear_bytes_1323_1353);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_clear_bytes_1324_1352);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_reset_gauge_block);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_B_LIMIT);
  KIT_CALL_NOADDR(4, actor_add_clamped_1176);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT);
  KIT_CALL_NOADDR(5, actor_add_clamped_1172);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_C_LIMIT);
  KIT_CALL_NOADDR(6, actor_add_clamped_1180);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad87e8 actor_reset_motion_speed: a0 = actor. Ends the kind speed entry: its count and flags
// cleared, the scale factors from the actor's scaling row, no damage points, speed 1.0. The actor
// in s0.
constexpr kit::frame_layout ACTOR_RESET_MOTION_SPEED_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_reset_motion_speed) {
  KIT_BEGIN(actor_reset_motion_speed);
  KIT_FRAME_OPEN(ACTOR_RESET_MOTION_SPEED_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SPEED_COUNT, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SPEED_RUNNING);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_DAMAGE_FULL);
  KIT_CALL_NOADDR(1, actor_scale_row_value_4);
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_A, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_scale_row_value_8);
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_B, guest_regs.f[0]);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_DAMAGE_POINTS, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad8780 actor_select_slot_triple: a0 = actor, a1 = amount. With the switch byte set the saved
// triple becomes (7, key 1, key 2) and is resolved; then the field effect of the key and the amount
// added to drain counter A. The amount in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_SELECT_SLOT_TRIPLE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_select_slot_triple) {
  KIT_BEGIN(actor_select_slot_triple);
  KIT_FRAME_OPEN(ACTOR_SELECT_SLOT_TRIPLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 7);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_1));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_2));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(1, actor_copy_slots_1284_to_1290);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_apply_field_effect);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, actor_add_clamped_1172);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad82c8 actor_rank_class: a0 = actor; v0 = 0 (row 0-15), 1 (16-23) or 2 (24 up, negative).
KIT_BODY(actor_rank_class) {
  KIT_ENTER(actor_rank_class);
  const u32 b = kit::sext8(psp_load_u8(reg(R_A0) + GAME_ACTOR_RANK_ROW));
  reg(R_V0) = b < 16 ? 0 : (b < 24 ? 1 : 2);
  KIT_RETURN();
}

// 0x09ad84c0 actor_kind_hp_fraction: a0 = actor; f0 = the kind's hit-point fraction by rank class.
// The actor in s0.
constexpr kit::frame_layout ACTOR_KIND_HP_FRACTION_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_kind_hp_fraction) {
  KIT_BEGIN(actor_kind_hp_fraction);
  KIT_FRAME_OPEN(ACTOR_KIND_HP_FRACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_rank_class);
  guest_regs.f[0] = by_class(psp_load_float(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_HP_FRACTION), reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad8358 actor_hp_at_kind_threshold: a0 = actor; v0 = 1 when the hit points are at or below the
// kind's fraction (plus 0.1, by rank class) of the maximum. The actor in s0.
constexpr kit::frame_layout ACTOR_HP_AT_KIND_THRESHOLD_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_hp_at_kind_threshold) {
  KIT_BEGIN(actor_hp_at_kind_threshold);
  {
    const u32 actor = reg(R_A0);
    if (psp_load_float(params_of(actor) + ACTOR_KIND_PARAMS_HP_FRACTION) == 0.0f) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    for (u32 k : {80u, 79u, 88u, 76u, 65u, 64u, 59u, 60u, 54u}) {
      if (kind == k) {
        reg(R_V0) = 0;
        KIT_RETURN();
      }
    }
  }
  KIT_FRAME_OPEN(ACTOR_HP_AT_KIND_THRESHOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_rank_class);
  {
    const f32 t = by_class(psp_load_float(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_HP_FRACTION) + THRESHOLD_MARGIN, reg(R_V0));
    const f32 maximum = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 limit = kit::sext16(kit::trunc_w(maximum * t));
    reg(R_V0) = kit::slt(limit, kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS))) ? 0 : 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7ce8 actor_kind_allowed_for_entry: a0 = actor; v0 = 1 when its kind may take part in the
// current entry (a refused kind of a special entry marks +630). The actor in s0.
constexpr kit::frame_layout ACTOR_KIND_ALLOWED_FOR_ENTRY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_kind_allowed_for_entry) {
  KIT_BEGIN(actor_kind_allowed_for_entry);
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 0 ||
      (psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_CHANGES_SENT) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_KIND_ALLOWED_FOR_ENTRY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
  KIT_CALL_NOADDR(1, eboot::entry_list_current_flag);
  if ((reg(R_V0) & 0xFF) != 1) {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    reg(R_V0) = kind == 10 || kind == 74 ? 0 : 1;
  } else {
    reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
    KIT_CALL_NOADDR(2, eboot::entry_list_current_id);
    const u32 n = reg(R_V0);
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    bool allowed = false;
    if (n == 330) allowed = kind == 61;
    if (n == 347 || n == 348) allowed = kind == 12 || kind == 70;
    if (n == 356) allowed = kind == 83 || kind == 25 || kind == 19;
    if (n == 357) allowed = kind == 82 || kind == 16;
    if (n == 358) allowed = kind == 81 || kind == 3;
    if (!allowed) psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 1);
    reg(R_V0) = allowed ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7ea8 actor_step_area_query: a0 = actor; v0 = 1 when controlled here, in an action step and
// every present player is ready.
constexpr kit::frame_layout ACTOR_STEP_AREA_QUERY_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_step_area_query) {
  KIT_BEGIN(actor_step_area_query);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_STEP_AREA_QUERY_FRAME);
  reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
  KIT_CALL_NOADDR(1, eboot::entry_list_all_players_ready);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7f00 actor_byte1403_update: a0 = actor; v0 = 1 once (+1403 latched) in GameState mode
// 1 outside action 6.
KIT_BODY(actor_byte1403_update) {
  KIT_ENTER(actor_byte1403_update);
  const u32 actor = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(actor + GAME_ACTOR_ONCE_1403) == 0 && psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1 &&
      psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != 6) {
    psp_store_u8(actor + GAME_ACTOR_ONCE_1403, 1);
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09ad8848 actor_flag2_gate: a0 = actor, a1 = byte; v0 = 0 only for a sent actor (bit 0x02 of
// +1592) controlled here with a1 = 0.
KIT_BODY(actor_flag2_gate) {
  KIT_ENTER(actor_flag2_gate);
  const u32 actor = reg(R_A0);
  reg(R_V0) = (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_CHANGES_SENT) != 0 && (reg(R_A1) & 0xFF) == 0 &&
                      psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0
                  ? 0
                  : 1;
  KIT_RETURN();
}

// 0x09ad8338 game_flag_20000000_set: v0 = bit 0x20000000 of the PlayState's flag word.
KIT_BODY(game_flag_20000000_set) {
  KIT_ENTER(game_flag_20000000_set);
  reg(R_V0) = (psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS) & 0x20000000) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ad61d8 field_effect_find: a0 = actor; v0 = the field effect record keyed by its +1356,
// +1357, or 0. The slot loop 0x09ad61f4 runs on a2 (the registry's slot word) and a3 (the
// slot); 0x09ad623c returns.
KIT_ENTRIES(field_effect_find, inner(0x09ad61f4), inner(0x09ad623c));
KIT_BODY(field_effect_find) {
  KIT_BEGIN(field_effect_find);
  reg(R_V0) = 0;
  reg(R_A2) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  if (psp_load_u8(reg(R_A2) + TASK_ACTOR_SLOTS_EFFECT_COUNT) == 0) goto done;
  reg(R_A3) = 0;
  KIT_LABEL(0x09ad61f4);
  for (; reg(R_A3) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_A3) = reg(R_A3) + 1, reg(R_A2) = reg(R_A2) + 4) {
    const u32 p = psp_load_u32(reg(R_A2) + TASK_ACTOR_SLOTS_EFFECTS);
    if (p != 0 && psp_load_u8(p + TASK_POINT_RECORD_PLAYER) == psp_load_u8(reg(R_A0) + GAME_ACTOR_EFFECT_KEY_1) &&
        psp_load_u8(p + TASK_POINT_RECORD_SERIAL) == psp_load_u8(reg(R_A0) + GAME_ACTOR_EFFECT_KEY_2)) {
      reg(R_V0) = p;
      goto done;
    }
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09ad623c);
  KIT_RETURN();
  KIT_END();
}

// 0x09ad6248 actor_field_effect_status: a0 = actor, a1 = record. Its amount added to the
// build-up of its kind (1: bit 0x04, 2: bit 0x02, 3: bit 0x08).
KIT_BODY(actor_field_effect_status) {
  KIT_ENTER(actor_field_effect_status);
  const u32 kind = psp_load_u8(reg(R_A1) + TASK_POINT_RECORD_STYLE);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_A1) + TASK_POINT_RECORD_VALUE));
  if (kind == 1) KIT_TAIL(actor_build_up_04_add);
  if (kind == 2) KIT_TAIL(actor_build_up_02_add);
  if (kind == 3) KIT_TAIL(actor_build_up_08_add);
  KIT_RETURN();
}

// 0x09ad6150 actor_apply_field_effect: a0 = actor. The record of its key marked taken, its status
// amount, and for a heal 1 percent of the maximum hit points. The record in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_APPLY_FIELD_EFFECT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_apply_field_effect) {
  KIT_BEGIN(actor_apply_field_effect);
  KIT_FRAME_OPEN(ACTOR_APPLY_FIELD_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, field_effect_find);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    psp_store_u8(reg(R_S1) + TASK_POINT_RECORD_DONE, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, actor_field_effect_status);
    if (psp_load_u8(reg(R_S1) + TASK_POINT_RECORD_STYLE) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::trunc_w(
          static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * HEAL_SHARE);
      KIT_CALL_NOADDR(3, actor_add_hp_clamped);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
