// Drain counters and damage points, the state latches (request flag, player link, low health,
// final state) and the part values of a GameActor.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/drain_rate_row.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/rank_factor_row.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 params_of(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
u32 group_of(u32 actor) {
  return ACTOR_KIND_GROUPS + kit::mul(ACTOR_KIND_GROUP_SIZE, kit::sext8(psp_load_u8(params_of(actor) + ACTOR_KIND_PARAMS_KIND_GROUP)));
}
u32 load_s16(u32 a) { return kit::sext16(psp_load_u16(a)); }

// The drain rate of the counter whose table row is the kind's signed byte `row_field`.
u32 drain_rate(u32 actor, u32 table, u32 row_field) {
  const u32 row = table + kit::mul(DRAIN_RATE_ROW_SIZE, kit::sext8(psp_load_u8(params_of(actor) + row_field)));
  return psp_load_u32(row + (psp_load_u8(actor + GAME_ACTOR_STATUS) == 0 ? DRAIN_RATE_ROW_RATE_STATUS_0 : DRAIN_RATE_ROW_RATE));
}

// Counter A less its rate, not below 0.
void drain_a(u32 actor) {
  const u32 a = kit::sub(psp_load_u32(actor + GAME_ACTOR_COUNTER_A),
                         drain_rate(actor, DRAIN_A_RATE_TABLE, ACTOR_KIND_PARAMS_REDUCTION_A));
  psp_store_u32(actor + GAME_ACTOR_COUNTER_A, kit::slt(a, 0) ? 0 : a);
}

// The area number as the current map variant names it (the low-health rule's list).
u32 area_for_variant(u32 area) {
  area &= 0xFFFF;
  const u32 map = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * map) != 0xFFFF ? 1 : 0;
  const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return psp_load_u16(AREA_SIDE_TABLE + 2 * area) != variant && alias != AREA_NONE ? alias : area;
}

}  // namespace

// 0x09ad3370 actor_kind_flags_1323_update: a0 = actor. Drain counter B by its rate; where the
// kind's group allows it, clamped at 0 and latched (+1323, notice +1353) when it reaches 0.
KIT_BODY(actor_kind_flags_1323_update) {
  KIT_ENTER(actor_kind_flags_1323_update);
  const u32 actor = reg(R_A0);
  const u32 b = kit::sub(psp_load_u32(actor + GAME_ACTOR_COUNTER_B),
                         drain_rate(actor, DRAIN_B_RATE_TABLE, ACTOR_KIND_PARAMS_REDUCTION_B));
  psp_store_u32(actor + GAME_ACTOR_COUNTER_B, b);
  if (psp_load_u8(group_of(actor) + ACTOR_KIND_GROUP_DRAIN_B_LATCH) != 0) {
    if (kit::slt(b, 0)) psp_store_u32(actor + GAME_ACTOR_COUNTER_B, 0);
    if (psp_load_u8(actor + GAME_ACTOR_DRAIN_B_EMPTY) == 0 && psp_load_u32(actor + GAME_ACTOR_COUNTER_B) == 0) {
      psp_store_u8(actor + GAME_ACTOR_DRAIN_B_NOTICE, 1);
      psp_store_u8(actor + GAME_ACTOR_DRAIN_B_EMPTY, 1);
    }
  }
  KIT_RETURN();
}

// 0x09ad3458 actor_adjust_1172_1324_by_kind: a0 = actor. Drain counter A (not below 0) and,
// where the kind's group allows it, its latch +1324 and notice +1352 at 0.
KIT_BODY(actor_adjust_1172_1324_by_kind) {
  KIT_ENTER(actor_adjust_1172_1324_by_kind);
  const u32 actor = reg(R_A0);
  drain_a(actor);
  if (psp_load_u8(group_of(actor) + ACTOR_KIND_GROUP_DRAIN_A_LATCH) != 0 && psp_load_u8(actor + GAME_ACTOR_DRAIN_A_EMPTY) == 0 &&
      psp_load_u32(actor + GAME_ACTOR_COUNTER_A) == 0) {
    psp_store_u8(actor + GAME_ACTOR_DRAIN_A_EMPTY, 1);
    psp_store_u8(actor + GAME_ACTOR_DRAIN_A_NOTICE, 1);
  }
  KIT_RETURN();
}

// 0x09ad3538 actor_adjust_1172_by_kind: a0 = actor. Drain counter A only.
KIT_BODY(actor_adjust_1172_by_kind) {
  KIT_ENTER(actor_adjust_1172_by_kind);
  drain_a(reg(R_A0));
  KIT_RETURN();
}

// 0x09ad37f8 actor_add_damage_points: a0 = actor, a1 = points. The points weighted by the factor of
// the actor's health bracket added to +1390, capped at +1392 (bit 0x400 of +1592). The points in
// s1, the actor in s0.
constexpr kit::frame_layout ACTOR_ADD_DAMAGE_POINTS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_add_damage_points) {
  KIT_BEGIN(actor_add_damage_points);
  if (psp_load_u32(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_SPEED_DAMAGE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_ADD_DAMAGE_POINTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 53) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(1, actor_halfword_1908_get);
      if (reg(R_V0) != 0) goto done;
    }
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 54 || kind == 60 || kind == 64 || kind == 65) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(2, actor_halfword_1908_get);
      if (reg(R_V0) != 0) reg(R_S1) = kit::sext16(kit::mul(reg(R_S1), 2));
    }
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const bool drain = kind == 52 || kind == 85;
    const u32 value = drain ? psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A) : load_s16(reg(R_S0) + GAME_ACTOR_HIT_POINTS);
    const u32 maximum =
        drain ? psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT) : load_s16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX);
    kit::div(kit::mul(value, 100), maximum);
    const f32 p = static_cast<f32>(kit::as_signed(guest_regs.lo));
    u32 bracket;
    if (p == 100.0f) {
      bracket = 0;
    } else if (p >= 90.0f) {
      bracket = 1;
    } else {
      bracket = 10;
      for (u32 b = 2; b < 10; ++b) {
        if (p >= static_cast<f32>(100 - 10 * b)) {
          bracket = b;
          break;
        }
      }
    }
    const f32 factor = psp_load_float(psp_load_u32(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_SPEED_DAMAGE) + 16 + 4 * bracket);
    const u32 contribution = kit::trunc_w(factor * static_cast<f32>(kit::as_signed(reg(R_S1))));
    const u32 points = kit::add(load_s16(reg(R_S0) + GAME_ACTOR_DAMAGE_POINTS), contribution);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_DAMAGE_POINTS, points);
    const u32 cap = load_s16(reg(R_S0) + GAME_ACTOR_HP_BRACKET);
    if (!kit::slt(kit::sext16(points), cap)) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_DAMAGE_POINTS, cap);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_DAMAGE_FULL);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The request flag's conditions before the level test: controlled here, in the current area,
// not deferred by +1398 (counted down here), not in modes 2 and 4 or actions 5 to 7, and +658 0
// (or, where `hold_top_passes`, with bit 0x8000 set).
static bool request_may_rise(u32 actor, bool hold_top_passes) {
  if (psp_load_u8(actor + GAME_ACTOR_CONTROLLED) == 0) return false;
  if (psp_load_u16(actor + GAME_ACTOR_AREA) != psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) return false;
  const u32 delay = kit::sext8(psp_load_u8(actor + GAME_ACTOR_REQUEST_DELAY));
  if (!kit::slt(delay, 1)) {
    psp_store_u8(actor + GAME_ACTOR_REQUEST_DELAY, kit::sub(delay, 1));
    return false;
  }
  const u32 mode = psp_load_u8(actor + GAME_ACTOR_GROUND);
  if (mode == 2 || mode == 4) return false;
  const u32 action = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  if (action == 5 || action == 6 || action == 7) return false;
  const u32 hold = psp_load_u16(actor + GAME_ACTOR_CONTACT_CODE);
  return hold == 0 || (hold_top_passes && (hold & 0x8000) != 0);
}

// The rest of both request routines: the level test, then the marks; s0 the actor. It stands in
// the body's block, and the body's KIT_FRAME_RETURN closes REQUEST_RISE_FRAME.
constexpr kit::frame_layout REQUEST_RISE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
#define REQUEST_RISE()                                                                                    \
  KIT_FRAME_OPEN(REQUEST_RISE_FRAME);                                                                     \
  reg(R_S0) = reg(R_A0);                                                                                  \
  reg(R_A1) = 128;                                                                                        \
  KIT_CALL_NOADDR(1, actor_run_check_chain);                                                              \
  if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B) == 0 &&                            \
      psp_load_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK) == 0) {                                             \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,                                                    \
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_REQUEST_RAISED);         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING) | 0x80); \
  }

// 0x09ad3128 actor_update_state_flags_a: a0 = actor. Raises the request bit 0x10 of +1592 (and
// bit 0x80 of +1211) when nothing holds it; +658 with bit 0x8000 does not.
KIT_BODY(actor_update_state_flags_a) {
  KIT_BEGIN(actor_update_state_flags_a);
  if (!request_may_rise(reg(R_A0), true)) KIT_RETURN();
  REQUEST_RISE();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad50e8 actor_update_state_flags_b: as actor_update_state_flags_a, held by any +658.
KIT_BODY(actor_update_state_flags_b) {
  KIT_BEGIN(actor_update_state_flags_b);
  if (!request_may_rise(reg(R_A0), false)) KIT_RETURN();
  REQUEST_RISE();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4e60 actor_kind_table_update: a0 = actor. The third drain counter +1180 by its rate, not
// below 0; latched (+1322, notice +1354) at 0 where the kind's group allows it.
KIT_BODY(actor_kind_table_update) {
  KIT_ENTER(actor_kind_table_update);
  const u32 actor = reg(R_A0);
  const u32 rate = psp_load_u32(psp_load_u8(actor + GAME_ACTOR_STATUS) == 0 ? DRAIN_C_RATE : DRAIN_C_RATE + 4);
  const u32 c = kit::sub(psp_load_u32(actor + GAME_ACTOR_COUNTER_C), rate);
  psp_store_u32(actor + GAME_ACTOR_COUNTER_C, kit::slt(c, 0) ? 0 : c);
  if (psp_load_u8(group_of(actor) + ACTOR_KIND_GROUP_BYTE_3) != 0 && psp_load_u8(actor + GAME_ACTOR_DRAIN_C_EMPTY) == 0 &&
      psp_load_u32(actor + GAME_ACTOR_COUNTER_C) == 0) {
    psp_store_u8(actor + GAME_ACTOR_DRAIN_C_EMPTY, 1);
    psp_store_u8(actor + GAME_ACTOR_LEVEL_REQUEST_64, 1);
  }
  KIT_RETURN();
}

// 0x09ad4f28 actor_damage_points_reset: a0 = actor. The cap from the kind's damage record (-1
// without one), the points and the speed entry's count cleared, bits 0x20 and then (after the
// virtual method +140) 0x400 of +1592 cleared. The actor in s0.
constexpr kit::frame_layout ACTOR_DAMAGE_POINTS_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_damage_points_reset) {
  KIT_BEGIN(actor_damage_points_reset);
  KIT_FRAME_OPEN(ACTOR_DAMAGE_POINTS_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 record = psp_load_u32(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_SPEED_DAMAGE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HP_BRACKET, record == 0 ? 0xFFFF : psp_load_u16(record));
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_DAMAGE_POINTS, 0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SPEED_COUNT, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~0x20u);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + 140));  // raw: slot 35 of the actor's class table
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_DAMAGE_FULL);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4e58 actor_clear_byte_1350: a0 = actor; the low-health latch cleared.
KIT_BODY(actor_clear_byte_1350) {
  KIT_ENTER(actor_clear_byte_1350);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LOW_HEALTH, 0);
  KIT_RETURN();
}

// 0x09ad4f08 actor_clear_bytes_1324_1352: a0 = actor; drain A's notice and latch and +975.
KIT_BODY(actor_clear_bytes_1324_1352) {
  KIT_ENTER(actor_clear_bytes_1324_1352);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_DRAIN_A_NOTICE, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_DRAIN_A_EMPTY, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REACTION_CLASS, 0);
  KIT_RETURN();
}

// 0x09ad4f18 actor_clear_bytes_1323_1353: a0 = actor; drain B's notice and latch and +975.
KIT_BODY(actor_clear_bytes_1323_1353) {
  KIT_ENTER(actor_clear_bytes_1323_1353);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_DRAIN_B_NOTICE, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_DRAIN_B_EMPTY, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REACTION_CLASS, 0);
  KIT_RETURN();
}

// 0x09ad3238 actor_player_link_update: a0 = actor. For a kind with the player link: a pending
// request of the link's code is dropped when no player has a link halfword; otherwise +1351 is set
// when one has. The slot in s1, the actor in s0; the cancel loop 0x09ad32cc, the notice loop
// 0x09ad3314 (from slot 0) and 0x09ad3318 (its head), the exit 0x09ad335c (ra) and 0x09ad3360 (s1,
// s0 and the return).
constexpr kit::frame_layout ACTOR_PLAYER_LINK_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_player_link_update, inner(0x09ad32cc), inner(0x09ad3314), inner(0x09ad3318), inner(0x09ad335c),
            inner(0x09ad3360));
KIT_BODY(actor_player_link_update) {
  KIT_BEGIN(actor_player_link_update);
  KIT_FRAME_OPEN(ACTOR_PLAYER_LINK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u8(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_FLAGS) & 0x02) == 0) goto out;
  if (!(psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) == 1 &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_CODE) == psp_load_u8(group_of(reg(R_S0)) + ACTOR_KIND_GROUP_LINK_CODE))) {
    goto notice;
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad32cc);
  for (; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_REQUEST) != 0) goto out;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_REQUEST_CODE, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PRIORITY, 0);
  goto out;
notice:
  KIT_LABEL(0x09ad3314);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad3318);
  for (; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_PLAYER_LINKED, 1);
      break;
    }
  }
out:
  KIT_LABEL(0x09ad335c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad3360);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ad35a8 actor_update_byte_1350: a0 = actor. The low-health latch +1350: cleared for carried
// kinds, kinds without the latch's code and actions from 5; set when the hit points fall below the
// kind's fraction of the maximum, unless the latch's request is pending, the level holds it or (in
// status 1) the actor's area is on the kind's list. The group record in s2, s1 (the area list, then
// its cursor), the actor in s0; the frame holds the fraction at +16; the list loop 0x09ad3748 and
// the exit 0x09ad37dc.
constexpr kit::frame_layout ACTOR_UPDATE_BYTE_1350_FRAME{32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_update_byte_1350, inner(0x09ad3748), inner(0x09ad37dc));
KIT_BODY(actor_update_byte_1350) {
  KIT_BEGIN(actor_update_byte_1350);
  KIT_FRAME_OPEN(ACTOR_UPDATE_BYTE_1350_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_AREA_LIST);
  reg(R_S2) = group_of(reg(R_S0));
  KIT_CALL_NOADDR(1, actor_kind_hp_fraction);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[0]);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(2, eboot::special_kind_index);
  if ((reg(R_V0) & 0xFF) != 255 || psp_load_u8(reg(R_S2) + ACTOR_KIND_GROUP_LOW_HEALTH_CODE) == 0 ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) >= 5) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LOW_HEALTH, 0);
    goto out;
  }
  {
    const f32 maximum = static_cast<f32>(kit::as_signed(load_s16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)));
    const u32 threshold = kit::sext16(kit::trunc_w(maximum * psp_load_float(reg(R_SP) + 16)));
    if (!kit::slt(load_s16(reg(R_S0) + GAME_ACTOR_HIT_POINTS), threshold)) goto out;
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) == 1 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_CODE) == psp_load_u8(reg(R_S2) + ACTOR_KIND_GROUP_LOW_HEALTH_CODE)) {
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 128;
  KIT_CALL_NOADDR(3, actor_run_check_chain);
  if (reg(R_V0) != 0) goto out;
  if (reg(R_S1) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) {
    KIT_LABEL(0x09ad3748);
    for (; load_s16(reg(R_S1)) != 0xFFFFFFFF; reg(R_S1) = reg(R_S1) + 2) {
      if (area_for_variant(psp_load_u16(reg(R_S1))) == psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) goto out;
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LOW_HEALTH, 1);
out:
  KIT_LABEL(0x09ad37dc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3c70 actor_state_apply: a0 = actor. Once (bit 0x4000 of +1592): the final state, its three
// layer motions (unless the actor's variant or kind has none or they play), and the linked object.
// The special test in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_STATE_APPLY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_state_apply) {
  KIT_BEGIN(actor_state_apply);
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_FINAL_STATE) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_STATE_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_FINAL_STATE);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 0x01);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_VARIANT_768, 0);
  {
    const u32 variant = load_s16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT);
    const bool special = variant == 54 || variant == 60 || variant == 64 || variant == 65 || variant == 59;
    if (special || psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 81 ||
        psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == 1083) {
      goto spawn;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1083;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, actor_set_layer_motion);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1283;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(2, actor_set_layer_motion);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1483;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 2;
  KIT_CALL_NOADDR(3, actor_set_layer_motion);
  for (u32 a : {GAME_ACTOR_PITCH, GAME_ACTOR_YAW, GAME_ACTOR_ROLL}) {
    psp_store_u32(reg(R_S0) + a, psp_load_u32(reg(R_S0) + a) & 0xFFFF);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::actor_layers_apply);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_pose_refresh);
spawn:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_kind_special_test);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, actor_kind_special_code);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_V0) & 0xFF;
  reg(R_A1) = reg(R_S1);
  reg(R_A3) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 81 ? 0 : 1;
  KIT_CALL_TO_NOADDR(8, game_sub::actor_linked_object_spawn::address);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3108 actor_part_scale_enable: a0 = actor, a1 = part; bit a1 of +1394 set.
KIT_BODY(actor_part_scale_enable) {
  KIT_ENTER(actor_part_scale_enable);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_PART_SCALING,
                psp_load_u16(reg(R_A0) + GAME_ACTOR_PART_SCALING) | (kit::sll(1, reg(R_A1)) & 0xFFFF));
  KIT_RETURN();
}

// 0x09ad3b10 actor_set_1408_from_kind: a0 = actor, a1 = part. A part in use takes the kind's base
// value, rescaled.
constexpr kit::frame_layout ACTOR_SET_1408_FROM_KIND_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_set_1408_from_kind) {
  KIT_BEGIN(actor_set_1408_from_kind);
  if (reg(R_A1) >= ACTOR_DAMAGE_GAUGE_COUNT) KIT_RETURN();
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_A1) + ACTOR_DAMAGE_GAUGE_ACTIVE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_SET_1408_FROM_KIND_FRAME);
  reg(R_A2) = load_s16(psp_load_u32(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_PART_BASES) + 2 * reg(R_A1));
  psp_store_u16(reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_A1) + ACTOR_DAMAGE_GAUGE_VALUE, reg(R_A2));
  KIT_CALL_NOADDR(1, actor_part_value_scale);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3b88 actor_part_value_scale: a0 = actor, a1 = part, a2 = base value (s16). Under the
// rescaling flag, or with the part's bit of +1394, the value times the actor's scaling factor. The
// value in s2, the part in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_PART_VALUE_SCALE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_part_value_scale) {
  KIT_BEGIN(actor_part_value_scale);
  KIT_FRAME_OPEN(ACTOR_PART_VALUE_SCALE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, game_flag_20000000_set);
  if (reg(R_V0) == 1 || (psp_load_u16(reg(R_S0) + GAME_ACTOR_PART_SCALING) & kit::sll(1, reg(R_S1))) != 0) {
    const u32 tables =
        psp_load_u32(RANK_FACTOR_CLASSES + 4 * kit::sext8(psp_load_u8(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_SCALE_TABLE)));
    const u32 rows = psp_load_u32(tables + 4 * kit::sext8(psp_load_u8(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_RANK_COLUMN)));
    const f32 factor = psp_load_float(rows + RANK_FACTOR_ROW_SIZE * kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_RANK_ROW)) +
                                   RANK_FACTOR_ROW_FACTOR_3);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_S1) + ACTOR_DAMAGE_GAUGE_VALUE,
                  kit::trunc_w(factor * static_cast<f32>(kit::as_signed(kit::sext16(reg(R_S2))))));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4938 psp_func_09AD4938: returns at once.
KIT_BODY(psp_func_09AD4938) {
  KIT_ENTER(psp_func_09AD4938);
  KIT_RETURN();
}

}  // namespace game::game_task
