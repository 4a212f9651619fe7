// The em82 monster's per-frame update: the actor core's status steps and those the area's type
// asks for, the cool-down, the vitals step and its reaction cases (most enter a group-4 action,
// one reads a second table by the hit slot), and the shared finish: the progress-gated override,
// the decision step and the current action through the action-group switch, twice in a frame in
// which the action changed. The cases and the finish run in the update's 32-byte frame: s0 (the
// own block) +4, s1 (the monster) +8, ra +12, the vitals status byte's word +28. Also the
// action-group switch. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
inline u32 monster() { return kit::reg(R_S1); }

constexpr u32 FRAME = 32, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4, VITALS_BYTE = 28;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 HIT_SLOT_COUNT = 8;
constexpr u32 SKIP_AREA_STEPS = 0x20;  // in GAME_ACTOR_MOTION_FLAGS; also spares the gauge raise
constexpr u32 FLAG_BIT_17 = 0x20000;   // in GAME_ACTOR_FLAG_SET_LOW
constexpr u32 REACTION_MODE = 2;
constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 LEVEL_BIT = 1;  // bit of actor_update_1908 at a level byte of 2 or more
constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP_CLAMP = 2;  // the group in which GROUP2_FLAG = 1 holds HIT_LOCKOUT at 2
constexpr u32 OVERRIDE_GROUP = 6;

// The progress-gated override: while the play data holds `play` and its flag is clear, the monster
// of the trigger area enters (6, index) in mode 1.
struct Override {
  u32 play, flag, area, index;
};
constexpr Override OVERRIDES[] = {{11005, 357, 251, 6}, {10110, 323, 26, 0}};

bool pair_is(u32 group, u32 index) {
  return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == index;
}
bool special_down() { return psp_load_u8(monster() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
u32 posture() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }

// The area type of the area number b: the variant table's entry, or b itself where it has none.
u32 area_type() {
  const u32 b = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
  const u32 type = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
  return type == NO_ENTRY ? b : type;
}

// The monster's area id in the form the area's current variant uses.
u32 effective_area_id() {
  const u32 id = psp_load_u16(monster() + GAME_ACTOR_AREA);
  if (id == NO_ENTRY) return id;
  const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != NO_ENTRY ? 1 : 0;
  return game_task::area_id_variant(id, variant);
}

}  // namespace
}  // namespace game::em82

#define EM82_ENTER(N, GROUP, INDEX)                          \
  do {                                                       \
    ::kit::reg(R_V0) = psp_load_u32(::kit::reg(R_S1));       \
    KIT_CALL_TO_NOADDR_WITH(N, psp_load_u32(::kit::reg(R_V0) + GAME_ACTOR_VT_ACTION_CHANGE), ::kit::reg(R_S1), GROUP, INDEX, ::game::em82::REACTION_MODE);                      \
  } while (0)

namespace game::em82 {

// 0x09d1b5e8 em82_update: a0 the monster. Opens the frame the reaction cases and the finish
// share, runs the status steps, the cool-down and the vitals step, and jumps to the reaction
// case of the vitals result through the overlay's table (19 or more: none). The reaction cases
// follow; each ends in 0x09d1bf18 em82_reaction_done, which runs on into 0x09d1bf1c
// em82_update_finish, the one place that releases the frame. Those of the hit-slot table get the
// slot in a0 (as does 0x09d1be64 em82_hit_slot_reaction_by_record); the shared tail 0x09d1be20
// (enter 4/2) expects the monster's table in v0. Every table word names an entry of this body.
constexpr kit::frame_layout EM82_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em82_update, inner(0x09d1b7a4), inner(0x09d1b818), inner(0x09d1b85c), inner(0x09d1b8fc),
            inner(0x09d1b928), inner(0x09d1b96c), inner(0x09d1ba0c), inner(0x09d1baf0), inner(0x09d1bbc0),
            inner(0x09d1bcb8), inner(0x09d1bcdc), inner(0x09d1bd5c), inner(0x09d1bdc0), inner(0x09d1bde0),
            inner(0x09d1be1c), inner(0x09d1be20), inner(0x09d1be40), inner(0x09d1be60), inner(0x09d1be64),
            inner(0x09d1beec), inner(0x09d1bf18), inner(0x09d1bf1c));
KIT_BODY(em82_update) {
  KIT_BEGIN(em82_update);
  KIT_FRAME_OPEN(EM82_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_status_tick, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, ::kit::reg(R_S1));
  if (psp_load_u8(monster() + GAME_ACTOR_HOLD_MARK_B) != 1 &&
      (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & SKIP_AREA_STEPS) == 0) {
    reg(R_V0) = area_type();
    if (reg(R_V0) == 31 || reg(R_V0) == 30 || reg(R_V0) == 6) {
      KIT_CALL_NOADDR_WITH(3, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(4, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(5, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V0) == 2) {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(7, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(8, game_task::actor_adjust_1172_1324_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V0) == 4) {
      KIT_CALL_NOADDR_WITH(9, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(10, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(11, game_task::actor_player_link_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(12, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V0) != 10 && reg(R_V0) != 9) {
      KIT_CALL_NOADDR_WITH(13, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    }
  }
  {
    const u32 cooldown = psp_load_u16(monster() + EM82_MONSTER_COOLDOWN);
    if (cooldown != 0) psp_store_u16(monster() + EM82_MONSTER_COOLDOWN, kit::sub(cooldown, 1) & 0xFFFF);
  }
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(14, game_task::actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) < REACTION_COUNT) KIT_JUMP(psp_load_u32(EM82_REACTION_CASES + 4 * reg(R_V0)));
  goto reaction_done;

  KIT_LABEL(0x09d1b7a4);  // down: by the posture and the selector
  if (posture() == 2) {
    EM82_ENTER(20, 5, 2);
  } else if (special_down()) {
    EM82_ENTER(21, 5, 1);
  } else {
    EM82_ENTER(22, 5, 0);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1b818);  // unless the selector is set: the gauge, the slot triple and 4/12
  if (!special_down()) {
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
    KIT_CALL_NOADDR(23, game_task::actor_gauge_1914_set);
    KIT_CALL_NOADDR_WITH(24, game_task::actor_set_slot_triple, ::kit::reg(R_S1));
    EM82_ENTER(25, 4, 12);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1b85c);  // 4/22 on the selector, else 4/21 unless it or 4/8 runs
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(26, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
    EM82_ENTER(27, 4, 22);
  } else if (!pair_is(4, 21) && !pair_is(4, 8)) {
    KIT_CALL_NOADDR_WITH(28, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
    EM82_ENTER(29, 4, 21);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1b8fc);  // 4/24
  KIT_CALL_NOADDR_WITH(30, game_task::actor_reset_step_timer_d, ::kit::reg(R_S1));
  EM82_ENTER(31, 4, 24);
  goto reaction_done;

  KIT_LABEL(0x09d1b928);  // 4/8 unless it runs
  if (!pair_is(4, 8)) EM82_ENTER(32, 4, 8);
  goto reaction_done;

  KIT_LABEL(0x09d1b96c);  // 4/14 on the selector, else 4/11 unless it or 4/8 runs
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(33, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
    EM82_ENTER(34, 4, 14);
  } else if (!pair_is(4, 11) && !pair_is(4, 8)) {
    KIT_CALL_NOADDR_WITH(35, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
    EM82_ENTER(36, 4, 11);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1ba0c);  // 6/4 or 6/5 on a selector, else 0/27 unless it or 4/8 runs
  KIT_CALL_NOADDR_WITH(37, game_task::actor_test_bytes_1520_1522, ::kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(38, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
    if (special_down()) {
      EM82_ENTER(39, 6, 4);
      goto reaction_done;
    }
    if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
      EM82_ENTER(40, 6, 5);
      goto reaction_done;
    }
  }
  if (!pair_is(0, 27) && !pair_is(4, 8)) {
    KIT_CALL_NOADDR_WITH(41, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
    EM82_ENTER(42, 0, 27);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1baf0);  // 0/29 on the selector, 0/20 on the second or unless it or 4/8 runs
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(43, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
    EM82_ENTER(44, 0, 29);
  } else if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
    KIT_CALL_NOADDR_WITH(45, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
    EM82_ENTER(46, 0, 20);
  } else if (!pair_is(0, 20) && !pair_is(4, 8)) {
    KIT_CALL_NOADDR_WITH(47, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
    EM82_ENTER(48, 0, 20);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1bbc0);  // the follow-up of the running action, by its index alone
  {
    const u32 index = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
    if (index == 31) {
      EM82_ENTER(49, 4, 19);
    } else if (index == 29) {
      EM82_ENTER(50, 4, 18);
    } else if (index == 27) {
      EM82_ENTER(51, 0, 28);
    } else if (index == 20) {
      EM82_ENTER(52, 0, 24);
    } else if (index == 18) {
      EM82_ENTER(53, 0, 23);
      psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = monster();
      reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(54, game_task::actor_raise_gauge_1390_by_hp);
      goto reaction_done;
    } else {
      goto reaction_done;
    }
  }
  psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto reaction_done;

  KIT_LABEL(0x09d1bcb8);  // 4/4
  EM82_ENTER(55, 4, 4);
  goto reaction_done;

  KIT_LABEL(0x09d1bcdc);  // 4/8 for a raised monster that is neither in 4/15 nor down
  if (!pair_is(4, 15) && !special_down() && posture() == 2) {
    if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & SKIP_AREA_STEPS) == 0) {
      reg(R_A0) = monster();
      reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(56, game_task::actor_raise_gauge_1390_by_hp);
    }
    EM82_ENTER(57, 4, 8);
  }
  goto reaction_done;

  KIT_LABEL(0x09d1bd5c);  // 4/8 when raised, else the case of the hit slot that took most
  reg(R_A0) = monster();
  reg(R_A1) = FLAG_BIT_17;
  KIT_CALL_NOADDR(58, eboot::actor_flags_clear);
  if (posture() == 2) {
    EM82_ENTER(59, 4, 8);
    goto reaction_done;
  }
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) < HIT_SLOT_COUNT) KIT_JUMP(psp_load_u32(EM82_HIT_SLOT_CASES + 4 * reg(R_A0)));
  goto by_record;

  KIT_LABEL(0x09d1bdc0);  // hit slot: 4/0
  EM82_ENTER(60, 4, 0);
  goto reaction_done;

  KIT_LABEL(0x09d1bde0);  // hit slot: 4/20 with the own flag and a level of 2 or more, else 4/2
  reg(R_V0) = psp_load_u32(monster());
  if (psp_load_u8(monster() + EM82_MONSTER_REACTION_FLAG) == 0 || psp_load_u8(monster() + GAME_ACTOR_BYTE_1458) < 2) {
    goto enter_4_2;
  }
  KIT_CALL_TO_NOADDR_WITH(61, psp_load_u32(::kit::reg(R_V0) + GAME_ACTOR_VT_ACTION_CHANGE), ::kit::reg(R_S1), 4, 20, ::game::em82::REACTION_MODE);
  goto reaction_done;

  KIT_LABEL(0x09d1be1c);  // hit slot: 4/2
  reg(R_V0) = psp_load_u32(monster());
enter_4_2:
  KIT_LABEL(0x09d1be20);  // 4/2, the monster's table in v0
  KIT_CALL_TO_NOADDR_WITH(62, psp_load_u32(::kit::reg(R_V0) + GAME_ACTOR_VT_ACTION_CHANGE), ::kit::reg(R_S1), 4, 2, ::game::em82::REACTION_MODE);
  goto reaction_done;

  KIT_LABEL(0x09d1be40);  // hit slot: 4/3
  EM82_ENTER(63, 4, 3);
  goto reaction_done;

  KIT_LABEL(0x09d1be60);  // hit slot: by its record byte
  goto by_record;

by_record:
  KIT_LABEL(0x09d1be64);  // a0 the hit slot k: by the slot's byte, 4/1 below 2, else 4/6 for slot 3, 4/5
  {
    const u32 k = reg(R_A0);
    if (psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(8, k))) < 2) {
      EM82_ENTER(64, 4, 1);
    } else if (k == 3) {
      EM82_ENTER(65, 4, 6);
    } else {
      EM82_ENTER(66, 4, 5);
    }
  }
  goto reaction_done;

  KIT_LABEL(0x09d1beec);  // 4/0 unless raised, with the decision request cleared
  if (posture() != 2) {
    EM82_ENTER(67, 4, 0);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }

reaction_done:
  KIT_LABEL(0x09d1bf18);  // the end of every reaction: v0 = the level byte, on into the finish
  reg(R_V0) = psp_load_u8(monster() + GAME_ACTOR_BYTE_1458);

  // The finish, v0 the level byte: the level's record, the progress-gated override (which
  // freezes the decision step while its flag is clear), the decision step, the current action
  // (twice when it changed), the group-2 lockout hold; then the frame released and the return
  // to the update's caller.
  KIT_LABEL(0x09d1bf1c);
  if (reg(R_V0) >= 2) {
    reg(R_A0) = monster();
    reg(R_A1) = LEVEL_BIT;
    KIT_CALL_NOADDR(68, game_task::actor_update_1908);
  }
  for (const Override& o : OVERRIDES) {
    if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) != o.play) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = o.flag;
    KIT_CALL_NOADDR(69, eboot::progress_flag_test);
    if (reg(R_V0) != 0) break;
    if (effective_area_id() == o.area &&
        psp_load_u16(monster() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
        psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
        psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) != OVERRIDE_GROUP) {
      reg(R_A0) = monster();
      reg(R_A1) = OVERRIDE_GROUP;
      reg(R_A2) = o.index;
      reg(R_A3) = 1;
      KIT_CALL_TO_NOADDR(70, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
    goto run_action;
  }
  KIT_CALL_NOADDR_WITH(71, game_task::actor_decision_counter_step, ::kit::reg(R_S1));
run_action:
  KIT_CALL_NOADDR_WITH(72, game_task::actor_clear_bytes_975_1555, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(73, em82_action_group_switch, ::kit::reg(R_S1));
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(74, em82_action_group_switch, ::kit::reg(R_S1));
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) == GROUP_CLAMP &&
      kit::sext8(psp_load_u8(monster() + EM82_MONSTER_GROUP2_FLAG)) == 1) {
    psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c208 em82_action_group_switch: a0 the monster. 16-byte frame, ra +12. Notes the pair it
// runs, then the group's case entry through the overlay's table (a group of 8 or more runs
// nothing); each case entry calls its group's dispatcher and leaves through 0x09d1c2c4
// em82_group_switch_exit (ra reloaded) and 0x09d1c2c8 em82_group_switch_epilogue.
KIT_ENTRIES(em82_action_group_switch, inner(0x09d1c24c), inner(0x09d1c25c), inner(0x09d1c26c), inner(0x09d1c27c),
            inner(0x09d1c28c), inner(0x09d1c29c), inner(0x09d1c2ac), inner(0x09d1c2bc), inner(0x09d1c2c4),
            inner(0x09d1c2c8));
constexpr kit::frame_layout EM82_ACTION_GROUP_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_action_group_switch) {
  KIT_BEGIN(em82_action_group_switch);
  KIT_FRAME_OPEN(EM82_ACTION_GROUP_SWITCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= GROUP_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM82_GROUP_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09d1c24c);
  KIT_CALL_NOADDR(1, em82_action_group0);
  goto exit;
  KIT_LABEL(0x09d1c25c);
  KIT_CALL_NOADDR(2, em82_action_group1);
  goto exit;
  KIT_LABEL(0x09d1c26c);
  KIT_CALL_NOADDR(3, em82_action_group2);
  goto exit;
  KIT_LABEL(0x09d1c27c);
  KIT_CALL_NOADDR(4, em82_action_table_a);
  goto exit;
  KIT_LABEL(0x09d1c28c);
  KIT_CALL_NOADDR(5, em82_action_table_b);
  goto exit;
  KIT_LABEL(0x09d1c29c);
  KIT_CALL_NOADDR(6, em82_action_group5_dispatch);
  goto exit;
  KIT_LABEL(0x09d1c2ac);
  KIT_CALL_NOADDR(7, em82_action_group6_dispatch);
  goto exit;
  KIT_LABEL(0x09d1c2bc);
  KIT_CALL(0x09d1c2bc, em82_action_group7_dispatch);
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1c2c8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
