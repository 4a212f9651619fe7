// The actor's vitals step: the frame's part hits summed into damage and healing, taken into the
// hit points (through the damage-numbers mod when it has patched the store), the damage gauges
// worn and broken, the survival rules, and the reaction code 0 to 18 the monsters' frame code
// jumps by.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/game_sub.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::game_task {
namespace {

// The damage-numbers mod's patch of the hit-point store, and where it goes on.
constexpr u32 HIT_POINT_STORE_SITE = 0x09AC79D4;
constexpr u32 MOD_PATCH_WORD = 0x0A78C178;  // j 0x09E305E0
constexpr u32 MOD_DAMAGE_RECORD = 0x09E305E0;

constexpr u32 MOTION_FLAG_SAME_AREA_DEATH = 0x2;
constexpr u32 MOTION_FLAG_NO_BRACKET = 0x20;
constexpr u32 MOTION_FLAG_PENDING_REACTION = 0x1000;
constexpr u32 MOTION_FLAG_BODY_GAUGE_OUT = 0x2000;
constexpr u32 FLAG_ACTION_ENTRY_KEEP = 0x20000;  // cleared by the end step (actor_flags_clear)

constexpr u32 GAUGE_CAP = 4000;
constexpr u32 BREAK_CAP = 15;
constexpr u32 HIT_POINT_FLOOR = 1000;
constexpr u32 VT_BODY_GAUGE_TEST = 224;
constexpr u32 VT_PENDING_REACTION = 228;

// The vitals step's frame: the sums and the caller's a1.
constexpr u32 FRAME_CALLER_A1 = 56;
constexpr u32 FRAME_HEAL = 60;
constexpr u32 FRAME_DAMAGE = 62;

u32 half(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 kind_params(u32 actor) { return ACTOR_KIND_PARAMS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE; }
u32 status_timer(u32 actor) { return half(kind_params(actor) + ACTOR_KIND_PARAMS_STATUS_TIMER); }
u32 method(u32 actor, u32 offset) { return word(word(actor + GAME_ACTOR_VTABLE) + offset); }
bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (kind == k) return true;
  }
  return false;
}

// Part i's raw hit scaled by the hit multiplier, as a signed 16-bit value; a positive hit is at
// least 1.
u32 scaled_hit(u32 actor, u32 part) {
  const u32 raw = half(actor + GAME_ACTOR_SLOT_COUNTERS + 2 * part);
  const f32 product = static_cast<f32>(kit::as_signed(raw)) * psp_load_float(actor + GAME_ACTOR_SPEED_SCALE_B);
  u32 d = kit::sext16(kit::trunc_w(product) & 0xFFFF);
  if (kit::slt(0, raw) && d == 0) d = 1;
  return d;
}

// Wears gauge slot g by d; true when it has run out.
bool wear(u32 actor, u32 slot, u32 d) {
  const u32 value = actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * slot + ACTOR_DAMAGE_GAUGE_VALUE;
  psp_store_u16(value, static_cast<u16>(kit::sub(half(value), d)));
  if (!kit::slt(half(value), GAUGE_CAP + 1)) psp_store_u16(value, GAUGE_CAP);
  return kit::slt(half(value), 1);
}

// One more break on gauge slot g, at most 15.
void count_break(u32 actor, u32 slot) {
  const u32 count = actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * slot + ACTOR_DAMAGE_GAUGE_BREAKS;
  const u32 n = (psp_load_u8(count) + 1) & 0xFF;
  psp_store_u8(count, n >= BREAK_CAP ? BREAK_CAP : n);
}

bool broke(u32 actor, u32 part) { return (psp_load_u8(actor + GAME_ACTOR_BREAKS) & (1u << part)) != 0; }
void set_broke(u32 actor, u32 field, u32 part) { psp_store_u8(actor + field, psp_load_u8(actor + field) | (1u << part)); }
void set_hit_points(u32 actor, u32 value) { psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, static_cast<u16>(value)); }
void clear_motion_flag(u32 actor, u32 bit) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, word(actor + GAME_ACTOR_MOTION_FLAGS) & ~bit);
}

}  // namespace

// 0x09ac8350 actor_sum_frame_hits: a0 = actor, a1 = damage sum, a2 = heal sum (i16, added to); the
// largest raw hit's part into +646, the special part's hit into +968, the bracket update and the
// frame's status gauge amounts. The actor in s1, the largest hit's part in s0. The part loop
// (0x09ac8378): t3 the part, t2 the largest raw hit, t0 actor + 2 x part, a3 = 1.
constexpr kit::frame_layout ACTOR_SUM_FRAME_HITS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_sum_frame_hits, inner(0x09ac8378));
KIT_BODY(actor_sum_frame_hits) {
  KIT_BEGIN(actor_sum_frame_hits);
  KIT_FRAME_OPEN(ACTOR_SUM_FRAME_HITS_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  reg(R_T0) = reg(R_S1);
  reg(R_A3) = 1;
  KIT_LABEL(0x09ac8378);
  for (; reg(R_T3) < 8; reg(R_T3) = reg(R_T3) + 1, reg(R_T0) = reg(R_T0) + 2) {
    const u32 s = scaled_hit(reg(R_S1), reg(R_T3));
    if (kit::slt(s, 0)) {
      psp_store_u16(reg(R_A2), static_cast<u16>(kit::sub(half(reg(R_A2)), s)));
      continue;
    }
    psp_store_u16(reg(R_A1), static_cast<u16>(kit::add(half(reg(R_A1)), s)));
    const u32 raw = half(reg(R_T0) + GAME_ACTOR_SLOT_COUNTERS);
    if (kit::slt(reg(R_T2), raw)) {
      reg(R_T2) = raw;
      reg(R_S0) = reg(R_T3);
    }
  }
  {
    const u32 actor = reg(R_S1);
    const u32 kind = kind_params(actor);
    const u32 p = kit::sext8(psp_load_u8(kind + ACTOR_KIND_PARAMS_SPECIAL_PART));
    if (p != 0xFFFFFFFF) {
      const u32 mask = psp_load_u8(kind + ACTOR_KIND_PARAMS_SPECIAL_MASK);
      u32 hit = 0;
      if ((psp_load_u8(kit::add(actor + GAME_ACTOR_PART_STATES, p)) & mask) == mask) {
        hit = half(kit::add(actor + GAME_ACTOR_SLOT_COUNTERS, kit::mul(p, 2)));
        if (kit::slt(hit, 0)) hit = 0;
      }
      psp_store_u16(actor + GAME_ACTOR_SPECIAL_HIT, static_cast<u16>(hit));
    }
    reg(R_A1) = half(reg(R_A1));
  }
  if ((word(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_NO_BRACKET) == 0 && kit::slt(0, reg(R_A1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_hp_percent_bracket);
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART, reg(R_S0));
  if (!kit::slt(0, kit::sext8(psp_load_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT)))) {
    // The adds in the order of gauges 1, 0, 4, 2, 3 (amounts +910, +908, +912, +914, +916).
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = half(reg(R_S1) + GAME_ACTOR_STATUS_AMOUNTS + 2);
    KIT_CALL_NOADDR(2, actor_gauge1_add);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = half(reg(R_S1) + GAME_ACTOR_STATUS_AMOUNTS);
    KIT_CALL_NOADDR(3, actor_gauge0_add);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = half(reg(R_S1) + GAME_ACTOR_STATUS_AMOUNTS + 4);
    KIT_CALL_NOADDR(4, actor_gauge4_add);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = half(reg(R_S1) + GAME_ACTOR_STATUS_AMOUNTS + 6);
    KIT_CALL_NOADDR(5, actor_gauge2_add);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = half(reg(R_S1) + GAME_ACTOR_STATUS_AMOUNTS + 8);
    KIT_CALL_NOADDR(6, actor_gauge3_add);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac7908 actor_update_vitals: a0 = actor, a1 = a byte that gets the status as it was; v0 = the
// reaction code 0 to 18. The frame holds the caller's a1 at +56, the heal sum at +60, the damage
// sum at +62. Across the step: s5 the actor (the damage- numbers mod relies on it), s4 the ran-out
// flag, s3 the recorded flag of gauge model 9, s0 the part in the gauge loops and the code in the
// end step, s1 the scaled hit being worn, s2 the gauge effect code of the second stage.
constexpr kit::frame_layout ACTOR_UPDATE_VITALS_FRAME{
    64, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40},
         {R_RA, 44}}};
KIT_ENTRIES(actor_update_vitals, inner(0x09ac79d8), inner(0x09ac79f4), inner(0x09ac7a24), inner(0x09ac7b04),
            inner(0x09ac7b0c), inner(0x09ac7bf4), inner(0x09ac7c10), inner(0x09ac7d84), inner(0x09ac7d88),
            inner(0x09ac7fa4), inner(0x09ac8028), inner(0x09ac82c0), inner(0x09ac82c4), inner(0x09ac8320));
KIT_BODY(actor_update_vitals) {
  KIT_BEGIN(actor_update_vitals);
  KIT_FRAME_OPEN(ACTOR_UPDATE_VITALS_FRAME);
  psp_store_u32(reg(R_SP) + FRAME_CALLER_A1, reg(R_A1));
  reg(R_S5) = reg(R_A0);
  psp_store_u16(reg(R_SP) + FRAME_DAMAGE, 0);
  psp_store_u16(reg(R_SP) + FRAME_HEAL, 0);
  psp_store_u8(reg(R_A1), psp_load_u8(reg(R_S5) + GAME_ACTOR_STATUS));
  reg(R_S4) = 0;
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_ACTION_SET) == 5) {
    reg(R_V0) = 0;
    goto exit;
  }
  psp_store_u8(reg(R_S5) + GAME_ACTOR_BREAKS, 0);
  if (kit::slt(half(reg(R_S5) + GAME_ACTOR_HIT_POINTS), 1) && psp_load_u8(reg(R_S5) + GAME_ACTOR_HIT_FLAG) == 0) {
    psp_store_u8(reg(R_S5) + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(reg(R_S5) + GAME_ACTOR_HELD_PLAYERS, 0);
    reg(R_V0) = 2;
    goto exit;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_HIT_FLAG) == 0) goto second_stage;
  psp_store_u8(reg(R_S5) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(R_S5) + GAME_ACTOR_EVENTS_PENDING) & 0x8D);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + FRAME_DAMAGE;
  reg(R_A2) = reg(R_SP) + FRAME_HEAL;
  KIT_CALL_NOADDR(1, actor_sum_frame_hits);
  if (kit::slt(0, half(reg(R_S5) + GAME_ACTOR_HIT_POINTS))) {
    reg(R_V0) = kit::sub(kit::add(half(reg(R_S5) + GAME_ACTOR_HIT_POINTS), half(reg(R_SP) + FRAME_HEAL)),
                         half(reg(R_SP) + FRAME_DAMAGE));
    if (word(HIT_POINT_STORE_SITE) == MOD_PATCH_WORD) {
      // The mod records the hit, stores the hit points and comes back at 0x09ac79d8.
      reg(R_V1) = half(reg(R_S5) + GAME_ACTOR_HIT_POINTS_MAX);
      KIT_JUMP(MOD_DAMAGE_RECORD);
    }
    set_hit_points(reg(R_S5), reg(R_V0));
    KIT_LABEL(0x09ac79d8);  // the clamp to the maximum; no lower clamp
    if (kit::slt(half(reg(R_S5) + GAME_ACTOR_HIT_POINTS_MAX), kit::sext16(reg(R_V0) & 0xFFFF))) {
      set_hit_points(reg(R_S5), half(reg(R_S5) + GAME_ACTOR_HIT_POINTS_MAX));
    }
  }
  KIT_LABEL(0x09ac79f4);  // the damage gauge model
  reg(R_S3) = 0;
  reg(R_S0) = 0;
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_GAUGE_MODEL) == 1) {
    // One gauge shared by all parts; each break refills it for the next part.
    KIT_LABEL(0x09ac7a24);
    while (reg(R_S0) < 8) {
      if (wear(reg(R_S5), 0, scaled_hit(reg(R_S5), reg(R_S0)))) {
        reg(R_S4) = 1;
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(2, actor_set_1408_from_kind);
        set_broke(reg(R_S5), GAME_ACTOR_BREAKS, reg(R_S0));
        set_broke(reg(R_S5), GAME_ACTOR_LASTING_BREAKS, reg(R_S0));
        count_break(reg(R_S5), 0);
      }
      reg(R_S0) = reg(R_S0) + 1;
    }
  } else if (psp_load_u8(reg(R_S5) + GAME_ACTOR_GAUGE_MODEL) == 8) {
    // Eight part gauges.
    KIT_LABEL(0x09ac7b04);
    while (reg(R_S0) < 8) {
      reg(R_S1) = scaled_hit(reg(R_S5), reg(R_S0));
      KIT_LABEL(0x09ac7b0c);
      if (wear(reg(R_S5), reg(R_S0), reg(R_S1))) {
        reg(R_S4) = 1;
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(3, actor_set_1408_from_kind);
        if (!broke(reg(R_S5), reg(R_S0))) {
          set_broke(reg(R_S5), GAME_ACTOR_BREAKS, reg(R_S0));
          count_break(reg(R_S5), reg(R_S0));
        }
      }
      reg(R_S0) = reg(R_S0) + 1;
    }
  } else if (psp_load_u8(reg(R_S5) + GAME_ACTOR_GAUGE_MODEL) == 9) {
    // Eight part gauges and the whole-body gauge (slot 8).
    clear_motion_flag(reg(R_S5), MOTION_FLAG_BODY_GAUGE_OUT);
    KIT_LABEL(0x09ac7bf4);
    while (reg(R_S0) < 9) {
      reg(R_S1) = scaled_hit(reg(R_S5), reg(R_S0));
      KIT_LABEL(0x09ac7c10);
      if (wear(reg(R_S5), reg(R_S0), reg(R_S1))) {
        if (reg(R_S0) < 8) {
          if (!broke(reg(R_S5), reg(R_S0))) {
            set_broke(reg(R_S5), GAME_ACTOR_BREAKS, reg(R_S0));
            count_break(reg(R_S5), reg(R_S0));
          }
          reg(R_S4) = 1;
        } else {
          reg(R_A0) = reg(R_S5);
          KIT_CALL_TO_NOADDR(4, method(reg(R_S5), VT_BODY_GAUGE_TEST));
          if ((reg(R_V0) & 0xFF) == 0 || psp_load_u8(reg(R_S5) + GAME_ACTOR_HIT_LOCKOUT) != 0) {
            psp_store_u16(reg(R_S5) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * 8 + ACTOR_DAMAGE_GAUGE_VALUE, 1);
            reg(R_S0) = reg(R_S0) + 1;
            continue;
          }
          psp_store_u32(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS,
                        word(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS) | MOTION_FLAG_BODY_GAUGE_OUT);
        }
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(5, actor_set_1408_from_kind);
        if (reg(R_S3) == 0) {
          psp_store_u8(reg(R_S5) + GAME_ACTOR_RECORDED_PART, reg(R_S0));
          reg(R_S3) = 1;
        } else if (reg(R_S0) < 8) {
          const u32 recorded = psp_load_u8(reg(R_S5) + GAME_ACTOR_RECORDED_PART);
          if (kit::slt(half(reg(R_S5) + GAME_ACTOR_SLOT_COUNTERS + 2 * recorded),
                       half(reg(R_S5) + GAME_ACTOR_SLOT_COUNTERS + 2 * reg(R_S0)))) {
            psp_store_u8(reg(R_S5) + GAME_ACTOR_RECORDED_PART, reg(R_S0));
          }
        }
      }
      reg(R_S0) = reg(R_S0) + 1;
    }
  }
  KIT_LABEL(0x09ac7d84);  // after the gauges
  reg(R_A1) = psp_load_u8(reg(R_S5) + GAME_ACTOR_BREAKS);
  KIT_LABEL(0x09ac7d88);
  KIT_CALL_NOADDR_WITH(6, actor_part_break_effects, reg(R_S5));
  KIT_CALL_NOADDR_WITH(7, actor_notify_part_hits, reg(R_S5));
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_HIT_LOCKOUT) != 0) {
    // Held at one hit point while the lock-out lasts.
    if (kit::slt(half(reg(R_S5) + GAME_ACTOR_HIT_POINTS), 1)) set_hit_points(reg(R_S5), 1);
    if (psp_load_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS) != 2) KIT_CALL_NOADDR_WITH(8, actor_set_status, reg(R_S5), 1, status_timer(reg(R_S5)));
    {
      const u32 hit_type = psp_load_u16(reg(R_S5) + GAME_ACTOR_LAST_HIT_TYPE);
      if (kind_in(psp_load_u8(reg(R_S5) + GAME_ACTOR_KIND_BYTE), {2, 36, 71}) && (hit_type == 12 || hit_type == 8)) {
        goto first_stage;
      }
    }
    reg(R_V0) = 0;
    goto exit;
  }
  {
    const u32 actor = reg(R_S5);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    const u32 area = psp_load_u16(actor + MODEL_OBJECT_AREA);
    if (kind == 7 || kind == 50) {
      if (area != 12 && kit::slt(half(actor + GAME_ACTOR_HIT_POINTS), HIT_POINT_FLOOR)) {
        set_hit_points(actor, HIT_POINT_FLOOR);
      }
    } else if (kind == 55 && area != 12) {
      const u32 map = psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * map);
      if (variant == 0xFFFF) variant = map;
      if (variant == 1 && kit::slt(half(actor + GAME_ACTOR_HIT_POINTS), HIT_POINT_FLOOR)) {
        set_hit_points(actor, HIT_POINT_FLOOR);
      }
    }
    if (kit::slt(half(actor + GAME_ACTOR_HIT_POINTS), 1)) {
      psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 0);
      if ((word(actor + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_SAME_AREA_DEATH) == 0 ||
          area == psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
        set_hit_points(actor, 0);
        psp_store_u8(actor + GAME_ACTOR_HELD_PLAYERS, 0);
        reg(R_V0) = 1;
        goto exit;
      }
      set_hit_points(actor, 1);  // such an actor dies only in the area shown
    }
  }
  KIT_CALL_NOADDR_WITH(9, actor_set_status, reg(R_S5), 1, status_timer(reg(R_S5)));

first_stage:
  KIT_LABEL(0x09ac7fa4);
  KIT_CALL_NOADDR_WITH(10, actor_test_bytes_1520_1522, reg(R_S5));
  if (reg(R_V0) != 1 && psp_load_u16(reg(R_S5) + GAME_ACTOR_LAST_HIT_TYPE) == 9) {
    KIT_CALL_NOADDR_WITH(11, actor_kind_byte332_test, reg(R_S5));
    if (reg(R_V0) == 1) {
      reg(R_V0) = 18;
      goto end_step;
    }
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_SPECIAL_DOWN) == 0) {
    if (psp_load_u16(reg(R_S5) + GAME_ACTOR_LAST_HIT_TYPE) == 12) {
      reg(R_V0) = 3;
      goto end_step;
    }
    if (psp_load_u16(reg(R_S5) + GAME_ACTOR_LAST_HIT_TYPE) == 8) {
      reg(R_V0) = 4;
      goto end_step;
    }
  }

second_stage:
  KIT_LABEL(0x09ac8028);
  KIT_CALL_NOADDR_WITH(12, actor_check_gauge_effect, reg(R_S5));
  reg(R_S2) = reg(R_V0) & 0xFF;
  if (reg(R_S2) != 0 || (word(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_PENDING_REACTION) != 0) {
    KIT_CALL_NOADDR_WITH(13, actor_set_status, reg(R_S5), 1, status_timer(reg(R_S5)));
  }
  if (reg(R_S2) == 1) {
    reg(R_V0) = 5;
    goto end_step;
  }
  if (reg(R_S2) == 4) {
    reg(R_V0) = 6;
    goto end_step;
  }
  if (reg(R_S2) == 2) {
    KIT_CALL_NOADDR_WITH(14, actor_test_bytes_1520_1522, reg(R_S5));
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(15, actor_hp_weak_test, reg(R_S5));
      if (reg(R_V0) == 1) {
        reg(R_V0) = 7;
        goto end_step;
      }
    }
  }
  KIT_CALL_NOADDR_WITH(16, actor_test_bytes_1520_1522, reg(R_S5));
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(17, actor_hp_weak_test, reg(R_S5));
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S5) + GAME_ACTOR_GAUGE_FULL, psp_load_u8(reg(R_S5) + GAME_ACTOR_GAUGE_FULL) & 0xFE);
  }
  if (reg(R_S2) == 3 || reg(R_S2) == 5) {
    clear_motion_flag(reg(R_S5), MOTION_FLAG_PENDING_REACTION);
    reg(R_V0) = reg(R_S2) == 3 ? 8 : 17;
    goto end_step;
  }
  if ((word(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_PENDING_REACTION) != 0) {
    clear_motion_flag(reg(R_S5), MOTION_FLAG_PENDING_REACTION);
    reg(R_A0) = reg(R_S5);
    KIT_CALL_TO_NOADDR(18, method(reg(R_S5), VT_PENDING_REACTION));
    reg(R_V0) = 9;
    goto end_step;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_HIT_FLAG) == 0) {
    reg(R_V0) = 0;
    goto exit;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS) == 2) {
    reg(R_V0) = 10;
    goto end_step;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS) != 4) {
    KIT_CALL_NOADDR_WITH(19, actor_test_bytes_1520_1522, reg(R_S5));
    if (reg(R_V0) == 0) psp_store_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS, 0);
  }
  if ((word(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_BODY_GAUGE_OUT) != 0) {
    reg(R_V0) = 11;
    goto end_step;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_ACTION_SET) == 4) {
    reg(R_V0) = 0;
    goto exit;
  }
  reg(R_A0) = psp_load_u8(reg(R_S5) + GAME_ACTOR_LAST_HIT_TYPE);
  KIT_CALL_NOADDR(20, game_sub::value_in_26_to_30);
  if (reg(R_V0) == 1) {
    reg(R_V0) = reg(R_S4) != 0 ? 16 : 15;
    goto end_step;
  }
  if (reg(R_S4) != 0) {
    reg(R_V0) = 12;
    goto end_step;
  }
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS) == 3) {
    reg(R_V0) = 13;
    goto end_step;
  }
  KIT_CALL_NOADDR_WITH(21, actor_test_bytes_1520_1522, reg(R_S5));
  if (reg(R_V0) == 1) {
    reg(R_V0) = 0;
    goto exit;
  }
  // A plain hit: the kind's values again, and a new action when the status was set or a class is.
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(22, actor_set_1604_from_kind);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(23, actor_load_kind_params);
  if (psp_load_u8(word(reg(R_SP) + FRAME_CALLER_A1)) != 0 || psp_load_u8(reg(R_S5) + GAME_ACTOR_REACTION_CLASS) != 0) {
    KIT_CALL_NOADDR_WITH(24, actor_begin_action, reg(R_S5));
    psp_store_u8(reg(R_S5) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  reg(R_V0) = 14;

end_step:
  KIT_LABEL(0x09ac82c0);
  reg(R_S0) = reg(R_V0) & 0xFF;
  KIT_LABEL(0x09ac82c4);
  if (!(reg(R_S0) == 14 || (reg(R_S0) == 15 && kind_in(psp_load_u8(reg(R_S5) + GAME_ACTOR_KIND_BYTE), {76, 88})))) {
    psp_store_u8(reg(R_S5) + GAME_ACTOR_ACTION_END_FLAG, 0);
    KIT_CALL_NOADDR_WITH(25, actor_begin_action, reg(R_S5));
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = FLAG_ACTION_ENTRY_KEEP;
    KIT_CALL_NOADDR(26, eboot::actor_flags_clear);
  }
  KIT_CALL_NOADDR_WITH(27, actor_area_move_check, reg(R_S5));
  reg(R_V0) = reg(R_S0);

exit:
  KIT_LABEL(0x09ac8320);  // the common exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac7600 actor_update_vitals_advance: a0 = actor; the vitals step, then the main state byte
// advanced when the actor died (codes 1 and 2); v0 as the step left it. The actor in s0; the frame
// holds the status byte at +16.
constexpr kit::frame_layout ACTOR_UPDATE_VITALS_ADVANCE_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(actor_update_vitals_advance) {
  KIT_BEGIN(actor_update_vitals_advance);
  KIT_FRAME_OPEN(ACTOR_UPDATE_VITALS_ADVANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) == 2 || (reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, (psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) + 1) & 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
