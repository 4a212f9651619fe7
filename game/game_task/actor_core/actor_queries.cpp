// Queries and dispatches of the actor core: the full-gauge check and the gauge raise dispatch,
// the half-health scan, the action flag levels, the size value, kind groups and partner link,
// the periodic kind effect and the target player's area test.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// Size values per kind in the main executable's data: word A (large sizes), word B (small).
constexpr u32 KIND_SIZE_ENTRY = 8;

// An active listed actor of the kind (0 = no such entry).
bool active_actor(u32 actor) { return actor != 0 && (word(actor + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) != 0; }

}  // namespace

// 0x09ac84f8 actor_check_gauge_effect: a0 = actor; v0 = 0 nothing to do, 1 the raise dispatch of
// gauges 1 and 0 ran, 2 to 5 the full gauge whose effect should start.
constexpr kit::frame_layout ACTOR_CHECK_GAUGE_EFFECT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_check_gauge_effect) {
  KIT_BEGIN(actor_check_gauge_effect);
  KIT_FRAME_OPEN(ACTOR_CHECK_GAUGE_EFFECT_FRAME);
  {
    const u32 actor = reg(R_A0);
    reg(R_V0) = 0;
    const u32 hit_type = psp_load_u16(actor + GAME_ACTOR_LAST_HIT_TYPE);
    if (hit_type == 8 || hit_type == 12) goto done;
    u32 mask = psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) & 0xFB;  // gauge 4 never counts
    const u32 code = psp_load_u8(actor + GAME_ACTOR_GAUGE_CODE);   // the current one does not either
    if (code == 4) mask &= 0xF7;
    if (code == 1) mask &= 0xFE;
    if (code == 2) mask &= 0xFD;
    if (code == 5) mask &= 0xEF;
    if (mask == 0) goto done;
    const u32 substate = psp_load_u8(actor + GAME_ACTOR_GROUND);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    if (substate == 2 || (substate == 1 && (kind == 54 || kind == 60 || kind == 64 || kind == 65))) goto dispatch;
    if ((mask & 0x08) != 0) {
      reg(R_V0) = 4;
    } else if ((mask & 0x01) != 0) {
      reg(R_V0) = 2;
    } else if ((mask & 0x10) != 0) {
      reg(R_V0) = 5;
    } else if ((mask & 0x02) != 0) {
      reg(R_V0) = 3;
    }
    goto done;
  }
dispatch:
  KIT_CALL_NOADDR(1, actor_gauge01_dispatch);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad0918 actor_gauge_dispatch: a0 = actor; runs the raise step of every gauge in effect, each
// test reading its byte afresh after the step before. The actor in s0.
constexpr kit::frame_layout ACTOR_GAUGE_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_gauge_dispatch) {
  KIT_BEGIN(actor_gauge_dispatch);
  KIT_FRAME_OPEN(ACTOR_GAUGE_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_gauge1_raise_threshold);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_gauge0_raise_threshold);
  }
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x08) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_gauge2_raise_threshold);
  }
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x10) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_gauge3_raise_threshold);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad0998 actor_gauge01_dispatch: a0 = actor; the raise steps of gauges 1 and 0 when their code
// is current. The actor in s0.
constexpr kit::frame_layout ACTOR_GAUGE01_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_gauge01_dispatch) {
  KIT_BEGIN(actor_gauge01_dispatch);
  KIT_FRAME_OPEN(ACTOR_GAUGE01_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_gauge1_raise_threshold);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_CODE) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_gauge0_raise_threshold);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac890c any_listed_actor_at_half_hp: a1, a2, a3 = kinds, t0 = TaskWorld, t2 = first slot,
// t1 = 4 x t2; v0 = 1 when an active actor of one of the kinds from slot t2 on has at most half
// its maximum hit points. Leaves t2 / t1 at the slot found, or at 20 after a full scan.
KIT_BODY(any_listed_actor_at_half_hp) {
  KIT_ENTER(any_listed_actor_at_half_hp);
  do {
    const bool in_table = !kit::slt(reg(R_T2), 0) && kit::slt(reg(R_T2), TASK_ACTOR_SLOTS_COUNT);
    const u32 actor = in_table ? word(reg(R_T0) + TASK_ACTOR_SLOTS_ACTORS + reg(R_T1)) : 0;
    if (active_actor(actor)) {
      const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
      if (kind == reg(R_A3) || kind == reg(R_A2) || kind == reg(R_A1)) {
        const u32 half = static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))) / 2);
        if (!kit::slt(half, kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS)))) {
          reg(R_V0) = 1;
          KIT_RETURN();
        }
      }
    }
    reg(R_T2) = kit::add(reg(R_T2), 1);
    reg(R_T1) = kit::add(reg(R_T1), 4);
  } while (kit::slt(reg(R_T2), TASK_ACTOR_SLOTS_COUNT));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09ac88f0 any_listed_actor_7_50_55_at_half_hp: the scan for kinds 7, 50 and 55 over the whole
// table.
KIT_BODY(any_listed_actor_7_50_55_at_half_hp) {
  KIT_ENTER(any_listed_actor_7_50_55_at_half_hp);
  reg(R_T0) = word(TASK_ACTOR_SLOTS_PTR);
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_A1) = 7;
  reg(R_A2) = 50;
  reg(R_A3) = 55;
  KIT_TAIL(any_listed_actor_at_half_hp);
}

// 0x09ac9640 actor_flag_level_reached: a0 = actor, a1 = level mask; v0 = 1 when the action flag
// byte has a bit at or above the mask's lowest set bit. The blocks are entries of their own; the
// routine's description does not say where each one starts, so they sit at the steps of the search,
// the mask loop, the test and the two returns. Across them: a1 the mask, t0 its lowest bit,
// t1 the mask of bits t0 to 7, t2 the mask loop's bit, t3 the flag byte.
KIT_ENTRIES(actor_flag_level_reached, inner(0x09ac9650), inner(0x09ac9724), inner(0x09ac97c8), inner(0x09ac97cc),
            inner(0x09ac97dc), inner(0x09ac97f8), inner(0x09ac97fc), inner(0x09ac9808));
KIT_BODY(actor_flag_level_reached) {
  KIT_BEGIN(actor_flag_level_reached);
  reg(R_A1) = reg(R_A1) & 0xFF;
  if (reg(R_A1) == 0) goto no_level;
  reg(R_T0) = 0;
  KIT_LABEL(0x09ac9650);  // the search for the lowest set bit
  while (((reg(R_A1) >> reg(R_T0)) & 1) == 0) reg(R_T0) = reg(R_T0) + 1;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  KIT_LABEL(0x09ac9724);  // the mask of bits t0 to 7, one bit a turn
  while (reg(R_T2) < 8) {
    if (reg(R_T2) >= reg(R_T0)) reg(R_T1) = reg(R_T1) | (1u << reg(R_T2));
    reg(R_T2) = reg(R_T2) + 1;
  }
  KIT_LABEL(0x09ac97c8);
  reg(R_T3) = psp_load_u8(reg(R_A0) + GAME_ACTOR_EVENTS_ACTIVE);
  KIT_LABEL(0x09ac97cc);
  reg(R_T3) = reg(R_T3) & reg(R_T1);
  if (reg(R_T3) == 0) goto not_reached;
  KIT_LABEL(0x09ac97dc);
  reg(R_V0) = 1;
  goto done;
not_reached:
  KIT_LABEL(0x09ac97f8);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09ac97fc);
  KIT_RETURN();
no_level:
  KIT_LABEL(0x09ac9808);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09ac9ac8 actor_set_flag_1758: a0 = actor, a1 = level; records a pending level 1 or 2, 1
// taking precedence.
KIT_BODY(actor_set_flag_1758) {
  KIT_ENTER(actor_set_flag_1758);
  const u32 actor = reg(R_A0);
  const u32 level = reg(R_A1) & 0xFF;
  if (level == 1) {
    psp_store_u8(actor + GAME_ACTOR_PENDING_LEVEL, 1);
  } else if (level == 2 && psp_load_u8(actor + GAME_ACTOR_PENDING_LEVEL) != 1) {
    psp_store_u8(actor + GAME_ACTOR_PENDING_LEVEL, 2);
  }
  KIT_RETURN();
}

// 0x09acbf40 actor_size_class_lookup: a0 = actor; v0 = the kind's size value: 0 at the base size,
// ramping toward word B for shrunken and toward word A for enlarged actors.
KIT_BODY(actor_size_class_lookup) {
  KIT_ENTER(actor_size_class_lookup);
  const u32 actor = reg(R_A0);
  const u32 entry = SIZE_CLASS_BOUNDS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) * KIND_SIZE_ENTRY;
  const u32 small = word(entry + 4);
  const u32 percent = psp_load_u16(actor + GAME_ACTOR_SIZE_PERCENT);
  if (small == 0 || percent == 0) {
    reg(R_V0) = 0;
  } else if (percent < 50) {
    reg(R_V0) = small;
  } else if (percent < 100) {
    reg(R_V0) = kit::sub(small, kit::mul(percent - 50, static_cast<u32>(kit::as_signed(small) / 50)));
  } else if (percent == 100) {
    reg(R_V0) = 0;
  } else if (percent < 200) {
    reg(R_V0) = kit::mul(static_cast<u32>(kit::as_signed(word(entry)) / 100), percent - 100);
  } else {
    reg(R_V0) = word(entry);
  }
  KIT_RETURN();
}

// 0x09acc340 actor_nop_method_c: an empty method of the class tables.
KIT_BODY(actor_nop_method_c) {
  KIT_ENTER(actor_nop_method_c);
  KIT_RETURN();
}

// 0x09acc348 always_one: v0 = 1.
KIT_BODY(always_one) {
  KIT_ENTER(always_one);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09acc350 kind_first_bytes_equal: a1, a2 = ids; v0 = 1 when their group bytes are equal.
// 16-byte frame: ra at +12, s0 at +8 (the second id, then the first group byte).
constexpr kit::frame_layout KIND_FIRST_BYTES_EQUAL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(kind_first_bytes_equal) {
  KIT_BEGIN(kind_first_bytes_equal);
  KIT_FRAME_OPEN(KIND_FIRST_BYTES_EQUAL_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::group_first_kind);
  reg(R_A1) = reg(R_S0);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::group_first_kind);
  reg(R_V0) = (reg(R_V0) & 0xFF) == (reg(R_S0) & 0xFF) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acd2b0 actor_link_1476_by_kind: a0 = actor; links +1476 to the first active listed actor of
// the partner kind of the actor's kind (0 when there is none).
KIT_ENTRIES(actor_link_1476_by_kind, inner(0x09acd31c), inner(0x09acd388));
KIT_BODY(actor_link_1476_by_kind) {
  KIT_BEGIN(actor_link_1476_by_kind);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_PARTNER, 0);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
    const u32 partner = kind == 19 ? 80 : kind == 35 ? 77 : kind == 5 ? 68 : kind == 30 ? 31 : kind == 13 ? 28
                        : kind == 16 ? 27 : 0;
    if (partner == 0) goto done;
    reg(R_A1) = partner;
  }
  reg(R_A2) = word(TASK_ACTOR_SLOTS_PTR);
  reg(R_A3) = 0;
  reg(R_T1) = 0;
  // The scan: a1 = partner kind, a2 = TaskWorld, a3 = byte offset of the slot, t1 = slot index.
  KIT_LABEL(0x09acd31c);
  while (kit::slt(reg(R_T1), TASK_ACTOR_SLOTS_COUNT)) {
    const u32 actor = word(reg(R_A2) + TASK_ACTOR_SLOTS_ACTORS + reg(R_A3));
    if (actor != 0 && psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == reg(R_A1) &&
        (word(actor + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) != 0) {
      psp_store_u32(reg(R_A0) + GAME_ACTOR_PARTNER, actor);
      goto done;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_A3) = kit::add(reg(R_A3), 4);
  }
done:
  KIT_LABEL(0x09acd388);
  KIT_RETURN();
  KIT_END();
}

// 0x09acd390 behaviour_call_by_state_phase: a0 = actor, a1 = effect byte, a2 = position, f12 =
// scale; spawns one class-0x06 effect on ticks 0, 10 and 20 of every 90.
constexpr kit::frame_layout BEHAVIOUR_CALL_BY_STATE_PHASE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(behaviour_call_by_state_phase) {
  KIT_BEGIN(behaviour_call_by_state_phase);
  KIT_FRAME_OPEN(BEHAVIOUR_CALL_BY_STATE_PHASE_FRAME);
  kit::divu(psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), 90);
  if (guest_regs.hi == 0 || guest_regs.hi == 10 || guest_regs.hi == 20) {
    reg(R_A3) = reg(R_A2);
    reg(R_A2) = reg(R_A1) & 0xFF;
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad0888 actor_target_player_in_area: a0 = actor; v0 = 1 when its target player is present in
// its area (always 1 while the actor is not controlled here). The actor in s0.
constexpr kit::frame_layout ACTOR_TARGET_PLAYER_IN_AREA_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_target_player_in_area) {
  KIT_BEGIN(actor_target_player_in_area);
  KIT_FRAME_OPEN(ACTOR_TARGET_PLAYER_IN_AREA_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 1;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  if (reg(R_A1) == 0xFF) goto done;
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) == 0) goto done;
  if (psp_load_u16(reg(R_V0) + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S0) + MODEL_OBJECT_AREA)) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = word(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
