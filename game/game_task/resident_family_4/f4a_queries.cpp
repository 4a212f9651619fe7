// Family4ActorA's numbered query with its answers, two predicates of the family's action code and
// its small virtual routines: the periodic effect, the reaction start, the joint-15 scale and the
// conditional action restart. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/area_ids.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 QUERY_COUNT = 7;
constexpr u32 TASK_ACTOR_LIST_COUNT = 20;
constexpr u32 NO_AREA_INDEX = 255;
constexpr u32 MOTION_FLAG_20 = 0x20;
constexpr u32 REACTION_BLOCKED = 0x8;      // in GAME_ACTOR_GAUGE_FULL
constexpr u32 AIRBORNE = 2;
constexpr u32 JOINT_15 = 15 * 592;

u32 kind(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }

// The area number an area id stands for, or AREA_NONE for the id 0xFFFF.
u32 area_number(u32 id) { return id == AREA_NONE ? AREA_NONE : area_canonical_id(id); }

bool listed_area(u32 number) {
  constexpr u32 LISTED[] = {48, 49, 51, 55, 82, 96, 97, 100, 142, 143, 145, 149, 218, 219, 222, 223};
  for (u32 a : LISTED) {
    if (a == number) return true;
  }
  return false;
}
u32 area_index(u32 number) {
  constexpr u32 AREAS[] = {111, 112, 113, 116, 119, 120, 153, 156, 157, 158, 159, 160, 201, 202, 203, 207, 211};
  for (u32 i = 0; i < sizeof AREAS / sizeof AREAS[0]; ++i) {
    if (AREAS[i] == number) return i;
  }
  return NO_AREA_INDEX;
}
f32 fade_step(u32 actor) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_RAMP_COUNTER)))) / 15.0f;
}

}  // namespace

// 0x09b44398 f4a_query: a0 = actor (s2), a1 = query number (its low byte). The answers run on this
// frame with a1 = the family block (actor + 1936) and leave v0 through 0x09b44820; s1 and s0 are
// the list index and its byte offset of the partner search.
constexpr kit::frame_layout F4A_QUERY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(f4a_query, inner(0x09b443dc), inner(0x09b443ec), inner(0x09b4457c), inner(0x09b44594),
            inner(0x09b4459c), inner(0x09b445a4), inner(0x09b44650), inner(0x09b447b8), inner(0x09b4481c),
            inner(0x09b44820), inner(0x09b44824));
KIT_BODY(f4a_query) {
  KIT_BEGIN(f4a_query);
  KIT_FRAME_OPEN(F4A_QUERY_FRAME);
  reg(R_S2) = reg(R_A0);
  {
    const u32 which = reg(R_A1) & 0xFF;
    reg(R_A1) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);  // the family block at +1936
    if (which < QUERY_COUNT) KIT_JUMP(psp_load_u32(QUERY_ANSWERS + 4 * which));
  }
  goto none;

  KIT_LABEL(0x09b443dc);
  reg(R_V0) = psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_REPEAT_COUNT) >= 4 ? 1 : 0;
  goto leave;

  KIT_LABEL(0x09b443ec);
  if (!listed_area(area_number(psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA)))) goto none;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  reg(R_V0) = reg(R_V0) == 1 && psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTACT_CODE) == 1 ? 1 : 0;
  goto leave;

  KIT_LABEL(0x09b4457c);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, family4_flag_1555_is_set);
  reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
  goto leave;

  KIT_LABEL(0x09b44594);
  reg(R_V0) = psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_NUMBER_MARK);
  goto leave;

  KIT_LABEL(0x09b4459c);
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  KIT_LABEL(0x09b445a4);
  while (kit::as_signed(kit::sext16(reg(R_S1))) < static_cast<s32>(TASK_ACTOR_LIST_COUNT)) {
    {
      const u32 other = psp_load_u32(kit::add(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS, reg(R_S0)));
      const bool candidate = other != 0 &&
                             psp_load_u16(other + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) &&
                             (kind(other) == 51 || kind(other) == 84);
      if (candidate) {
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = 0;
        reg(R_A2) = 35;
      }
      if (!candidate) goto next_entry;
    }
    KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 1;
      goto leave;
    }
  next_entry:
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), 4);
  }
  goto none;

  KIT_LABEL(0x09b44650);
  reg(R_V0) = area_index(area_number(psp_load_u16(reg(R_S2) + GAME_ACTOR_ROUTE_TARGET_AREA)));
  goto leave;

  KIT_LABEL(0x09b447b8);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1) {
    reg(R_V0) = 1;
    goto leave;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(5, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1) {
    reg(R_V0) = 2;
    goto leave;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1) {
    reg(R_V0) = 3;
    goto leave;
  }
none:
  KIT_LABEL(0x09b4481c);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09b44820);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b44824);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b44838 f4a_mode0_ready_test: a0 = actor. v0 = 1 when nothing holds the actor and it stands
// (kinds 51 and 84), or stands with motion flag 0x20 (kinds 53 and 89).
KIT_BODY(f4a_mode0_ready_test) {
  KIT_ENTER(f4a_mode0_ready_test);
  {
    const u32 a = reg(R_A0);
    const u32 k = kind(a);
    const bool standing = psp_load_u8(a + GAME_ACTOR_GROUND) == 0;
    u32 ready = 0;
    if (psp_load_u8(a + GAME_ACTOR_PART_STATE) != 0) {
      ready = 0;
    } else if (k == 51 || k == 84) {
      ready = standing ? 1 : 0;
    } else if (k == 53 || k == 89) {
      ready = (psp_load_u32(a + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) != 0 && standing ? 1 : 0;
    }
    reg(R_V0) = ready;
  }
  KIT_RETURN();
}

// 0x09b44998 f4a_kind52_85_variant_test: a0 = actor (s0). Kinds 52 and 85 with motion flag 0x20:
// kind 85 bit 0 of the action's random value; kind 52, under game flag 0x20000000, 1 when its two
// low bits are clear.
constexpr kit::frame_layout F4A_KIND52_85_VARIANT_TEST_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f4a_kind52_85_variant_test) {
  KIT_ENTER(f4a_kind52_85_variant_test);
  KIT_FRAME_OPEN(F4A_KIND52_85_VARIANT_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if ((kind(reg(R_S0)) == 52 || kind(reg(R_S0)) == 85) &&
      (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) != 0) {
    if (kind(reg(R_S0)) == 85) {
      reg(R_V0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1;
    } else {
      KIT_CALL_NOADDR(1, game_flag_20000000_set);
      reg(R_V0) = reg(R_V0) == 1 && (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3) == 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b43740 f4a_periodic_class06_effect: a0 = actor. Every 60th frame a class-0x06 effect
// (3, 17) at (0, 40, 45) with scale 1.0.
constexpr kit::frame_layout F4A_PERIODIC_CLASS06_EFFECT_FRAME{32, {{R_RA, 12}}};
KIT_BODY(f4a_periodic_class06_effect) {
  KIT_ENTER(f4a_periodic_class06_effect);
  KIT_FRAME_OPEN(F4A_PERIODIC_CLASS06_EFFECT_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 60 == 0) {
    reg(R_A3) = kit::add(reg(R_SP), 16);
    psp_store_float(reg(R_A3), 0.0f);
    psp_store_float(reg(R_A3) + 4, 40.0f);
    psp_store_float(reg(R_A3) + 8, 45.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 17;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
}

// 0x09b437a0 f4a_reaction_start: a0 = actor (s0). Unless the 1555 flag holds it: the reaction mark,
// the kind's hold time, a class-0x18 effect for it, and for a decided actor nothing holds back
// the reaction action (4, 7) in the air or (4, 1) on the ground outside the guarded actions.
constexpr kit::frame_layout F4A_REACTION_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f4a_reaction_start) {
  KIT_ENTER(f4a_reaction_start);
  KIT_FRAME_OPEN(F4A_REACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, family4_flag_1555_is_set);
  if (reg(R_V0) == 1) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 10);
  {
    const u32 hold = psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind(reg(R_S0)) + ACTOR_KIND_PARAMS_HOLD_TIME);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, hold);
    reg(R_A3) = kit::sext16(hold);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 17;
  guest_regs.f[12] = 100.0f;
  guest_regs.f[13] = 2.0f;
  KIT_CALL_NOADDR(2, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & REACTION_BLOCKED) != 0) goto done;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE) {
    reg(R_A2) = 7;
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, family4_action_in_hold_list);
    if (reg(R_V0) == 1) goto done;
    reg(R_A2) = 1;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
}

// 0x09b438c8 f4a_empty_virtual
KIT_BODY(f4a_empty_virtual) {
  KIT_ENTER(f4a_empty_virtual);
  KIT_RETURN();
}

// 0x09b448c0 f4a_clear_2031: a0 = actor; the ramp state cleared.
KIT_BODY(f4a_clear_2031) {
  KIT_ENTER(f4a_clear_2031);
  psp_store_u8(reg(R_A0) + FAMILY4_ACTOR_RAMP_STATE, 0);
  KIT_RETURN();
}

// 0x09b448c8 f4a_joint15_scale_update: a0 = actor. Kinds 53 and 89: joint 15 scaled by the fade
// step f = h / 15 to (6f + 1, 1 + 10f, 1).
constexpr kit::frame_layout F4A_JOINT15_SCALE_UPDATE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f4a_joint15_scale_update) {
  KIT_ENTER(f4a_joint15_scale_update);
  if (kind(reg(R_A0)) != 53 && kind(reg(R_A0)) != 89) KIT_RETURN();
  KIT_FRAME_OPEN(F4A_JOINT15_SCALE_UPDATE_FRAME);
  {
    const f32 f = fade_step(reg(R_A0));
    reg(R_A0) = kit::add(psp_load_u32(reg(R_A0) + GAME_ACTOR_JOINTS), JOINT_15);
    guest_regs.f[12] = f * 6.0f + 1.0f;
    guest_regs.f[13] = 1.0f + f * 10.0f;
    guest_regs.f[14] = 1.0f;
  }
  KIT_CALL_NOADDR(1, eboot::joint_scale_set);
  KIT_FRAME_RETURN();
}

// 0x09b44948 f4a_begin_action_on_match: a0 = actor. The action begun anew when the actor's
// controller is the GameState's, its status is 1 and the 1555 flag is set.
constexpr kit::frame_layout F4A_BEGIN_ACTION_ON_MATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f4a_begin_action_on_match) {
  KIT_ENTER(f4a_begin_action_on_match);
  KIT_FRAME_OPEN(F4A_BEGIN_ACTION_ON_MATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLER) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) &&
      psp_load_u8(reg(R_A0) + GAME_ACTOR_STATUS) == 1 && psp_load_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555) != 0) {
    KIT_CALL_NOADDR(1, actor_begin_action);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
