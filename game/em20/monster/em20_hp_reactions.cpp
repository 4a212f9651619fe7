// The em20 hit-point reaction (kinds 20 and 39: at 30 % and 50 % of the maximum, by the action's
// percentage draw) and the indexed reactions the hit slot's index picks through the overlay's
// table. All run in em20_update's frame (s1 the actor, s0 its work block; s2 takes the draw).
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em20.h"

#include "game/em20/monster/em20_react_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;
inline u32 actor() { return kit::reg(R_S1); }

constexpr u32 AIRBORNE = 2;              // GAME_ACTOR_GROUND
constexpr u32 KIND_A = 20, KIND_B = 39;
constexpr u32 CLEARED_FLAG = 0x20000;    // in GAME_ACTOR_FLAG_SET_LOW
constexpr u32 INDEX_COUNT = 8;
constexpr u32 RECORD_HIT = 2;            // a record byte from this on counts as hit
constexpr u32 SIDE_INDEX = 3;

bool airborne() { return psp_load_u8(actor() + GAME_ACTOR_GROUND) == AIRBORNE; }
bool kind_apart(u32 kind) { return kind == KIND_A || kind == KIND_B; }
// The hit points at or below PERCENT of the maximum (the share truncated toward zero).
bool at_or_below(u32 percent) {
  const s32 share =
      kit::as_signed(kit::mul(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX)), percent)) / 100;
  return kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS))) <= share;
}
// Without the game flag: (4, 25) for the middle ranks, else (4, 16).
u32 rank_sub_action() {
  const s32 rank = kit::as_signed(kit::sext8(psp_load_u8(actor() + GAME_ACTOR_RANK_ROW)));
  return rank >= 16 && rank < 33 ? 25 : 16;
}

}  // namespace

// 0x09d1ac8c em20_react_low_hp_clear: flag 0x20000 cleared, then the hit-point reaction.
KIT_BODY(em20_react_low_hp_clear) {
  KIT_BEGIN(em20_react_low_hp_clear);
  reg(R_A0) = actor();
  reg(R_A1) = CLEARED_FLAG;
  KIT_CALL_NOADDR(1, eboot::actor_flags_clear);
  KIT_TAIL(em20_react_low_hp);
  KIT_END();
}

// 0x09d1ac98 em20_react_low_hp: (4, 8) airborne; kinds 20 and 39 at or below 30 % (draws under
// 30) or 50 % (draws under 20) of their maximum start (4, 25) to (4, 27) or (4, 16); everything
// else goes to the indexed reaction of the hit slot.
KIT_BODY(em20_react_low_hp) {
  KIT_BEGIN(em20_react_low_hp);
  if (airborne()) {
    EM20_START(1, 4, 8);
    KIT_TAIL(em20_frame_tail_entry);
  }
  if (!kind_apart(psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE))) goto index_switch;
  if (at_or_below(30)) {
    reg(R_S2) = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % 100;  // the draw, kept in s2
    if (reg(R_S2) >= 30) goto index_switch;
    KIT_CALL_NOADDR(2, game_task::game_flag_20000000_set);
    reg(R_A2) = (reg(R_V0) & 0xFF) == 1 ? (reg(R_S2) < 10 ? 27 : reg(R_S2) < 20 ? 26 : 25) : rank_sub_action();
    EM20_START(3, 4, reg(R_A2));
    KIT_TAIL(em20_frame_tail_entry);
  }
  if (at_or_below(50)) {
    reg(R_S2) = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % 100;
    if (reg(R_S2) >= 20) goto index_switch;
    KIT_CALL_NOADDR(4, game_task::game_flag_20000000_set);
    reg(R_A2) = (reg(R_V0) & 0xFF) == 1 ? (reg(R_S2) < 6 ? 27 : reg(R_S2) < 12 ? 26 : 25) : rank_sub_action();
    EM20_START(5, 4, reg(R_A2));
    KIT_TAIL(em20_frame_tail_entry);
  }
index_switch:
  reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A1) < INDEX_COUNT) {
    KIT_JUMP(psp_load_u32(EM20_INDEX_REACTIONS + 4 * reg(R_A1)));
  }
  reg(R_V0) = reg(R_A1);
  KIT_TAIL(em20_index_react_by_record);
  KIT_END();
}

// 0x09d1af9c em20_index_react_4_0: (4, 0).
KIT_BODY(em20_index_react_4_0) {
  KIT_BEGIN(em20_index_react_4_0);
  EM20_START(1, 4, 0);
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1afc0 em20_index_react_4_20: v1 the kind. (4, 20) for kinds 20 and 39 while the switch
// byte is on and hit record 6 is hit; else (4, 2) through the actor's table in t9.
KIT_BODY(em20_index_react_4_20) {
  KIT_BEGIN(em20_index_react_4_20);
  if (kind_apart(reg(R_V1)) && psp_load_u8(actor() + EM20_MONSTER_REACT_SWITCH) != 0 &&
      psp_load_u8(actor() + GAME_ACTOR_BYTE_1458) >= RECORD_HIT) {
    EM20_START(1, 4, 20);
    KIT_TAIL(em20_frame_tail_entry);
  }
  reg(R_T9) = psp_load_u32(actor() + GAME_ACTOR_VTABLE);
  KIT_TAIL(em20_index_react_4_2);
  KIT_END();
}

// 0x09d1b018 em20_index_react_4_2_entry: the actor's table into t9, then (4, 2).
KIT_BODY(em20_index_react_4_2_entry) {
  KIT_ENTER(em20_index_react_4_2_entry);
  reg(R_T9) = psp_load_u32(actor() + GAME_ACTOR_VTABLE);
  KIT_TAIL(em20_index_react_4_2);
}

// 0x09d1b01c em20_index_react_4_2: t9 the actor's table. (4, 2).
KIT_BODY(em20_index_react_4_2) {
  KIT_BEGIN(em20_index_react_4_2);
  reg(R_A0) = actor();
  reg(R_A1) = 4;
  reg(R_A2) = 2;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(reg(R_T9) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1b03c em20_index_react_4_3: (4, 3).
KIT_BODY(em20_index_react_4_3) {
  KIT_BEGIN(em20_index_react_4_3);
  EM20_START(1, 4, 3);
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1b060 em20_index_react_default: a1 the index; into v0, then the record's reaction.
KIT_BODY(em20_index_react_default) {
  KIT_ENTER(em20_index_react_default);
  reg(R_V0) = reg(R_A1) & 0xFF;
  KIT_TAIL(em20_index_react_by_record);
}

// 0x09d1b064 em20_index_react_by_record: v0 the index p. (4, 1) while record p is not hit, else
// (4, 6) for index 3 and (4, 5) for the others.
KIT_BODY(em20_index_react_by_record) {
  KIT_BEGIN(em20_index_react_by_record);
  if (psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + kit::mul(reg(R_V0), ACTOR_DAMAGE_GAUGE_SIZE)) < RECORD_HIT) {
    EM20_START(1, 4, 1);
  } else if (reg(R_V0) == SIDE_INDEX) {
    EM20_START(2, 4, 6);
  } else {
    EM20_START(3, 4, 5);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1b0ec em20_index_react_4_0_b: nothing airborne; else (4, 0) and the action-over flag
// cleared.
KIT_BODY(em20_index_react_4_0_b) {
  KIT_BEGIN(em20_index_react_4_0_b);
  if (!airborne()) {
    EM20_START(1, 4, 0);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

}  // namespace game::em20
