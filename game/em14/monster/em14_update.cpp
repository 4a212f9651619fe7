// The em14 monster's per-frame update: the ramp, the actor core's status steps, the vitals switch
// with its cases (each may start an action of groups 0, 4, 5 or 6) and the shared tail, which
// applies the two scripted holds, runs the action dispatcher and keeps the height within its
// mode's bounds. The cases and the tail run in the update's 32-byte frame: s0 (the own block)
// +4, s1 (the monster) +8, ra +12, the vitals status byte's local +28. Main thread only, while em14
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

inline u32 monster() { return kit::reg(R_S1); }

constexpr u32 FRAME = 32, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4, VITALS_BYTE = 28;
constexpr u32 VITALS_CASE_COUNT = 19;
constexpr u32 SELECT_CASE_COUNT = 8;
constexpr u32 RAMP_FLAG = 0x20;       // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 RAMP_TOP = 60;
constexpr u32 BOUNDS_FLAG = 0x40;     // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 FLAG_BIT_17 = 0x20000;  // in GAME_ACTOR_FLAG_SET_LOW
constexpr u32 START_MODE = 2;
constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 HOLD_A_SCRIPT = 10307, HOLD_B_SCRIPT = 10406;
constexpr u32 HOLD_A_FLAG = 340, HOLD_B_FLAG = 333;
constexpr u32 HOLD_A_AREA = 48, HOLD_B_AREA = 142;
constexpr u32 HOLD_GROUP = 6;
constexpr f32 MODE4_FLOOR_DEPTH = 1000.0f;

u32 local_mode() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }
bool pair_is(u32 group, u32 index) {
  return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == index;
}
bool in_current_area(u32 m) {
  return psp_load_u16(game_state() + GAME_STATE_AREA_ID) == psp_load_u16(m + GAME_ACTOR_AREA);
}

// The monster's area id in the form the area's current variant uses.
u32 effective_area_id(u32 m) {
  const u32 id = psp_load_u16(m + GAME_ACTOR_AREA);
  if (id == NO_ENTRY) return id;
  const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != NO_ENTRY ? 1 : 0;
  return game_task::area_id_variant(id, variant);
}

}  // namespace
}  // namespace game::em14

namespace game::em14 {

// 0x09d1a3b8 em14_update: a0 the monster. Opens the frame the vitals cases, the group-4 selection
// and the tail share; they are inner entries reached through the two case tables and the update's
// own jumps.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em14_update, inner(0x09d1a510), inner(0x09d1a5a4), inner(0x09d1a6e0), inner(0x09d1a720),
            inner(0x09d1a784), inner(0x09d1a7c8), inner(0x09d1a8a8), inner(0x09d1a9ac), inner(0x09d1aa84),
            inner(0x09d1ab14), inner(0x09d1ab38), inner(0x09d1ab9c), inner(0x09d1aba0), inner(0x09d1ac24),
            inner(0x09d1ac40), inner(0x09d1ad04), inner(0x09d1ad20), inner(0x09d1ad3c), inner(0x09d1ad40),
            inner(0x09d1adc8), inner(0x09d1adfc));
KIT_BODY(em14_update) {
  KIT_BEGIN(em14_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM14_MONSTER_OWN_BLOCK);
  {
    const u32 latch = psp_load_u8(monster() + EM14_MONSTER_RAMP_LATCH);
    const u32 ramp = psp_load_u8(monster() + EM14_MONSTER_RAMP);
    if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & RAMP_FLAG) != 0) {
      if (kit::sext8(latch) == 1) {
        psp_store_u8(monster() + EM14_MONSTER_RAMP, RAMP_TOP);
      } else if (latch == 0) {
        const u32 next = kit::add(ramp, 1) & 0xFF;
        psp_store_u8(monster() + EM14_MONSTER_RAMP, next);
        if (kit::as_signed(kit::sext8(next)) > kit::as_signed(RAMP_TOP)) {
          psp_store_u8(monster() + EM14_MONSTER_RAMP, RAMP_TOP);
          psp_store_u8(monster() + EM14_MONSTER_RAMP_LATCH, kit::add(latch, 1) & 0xFF);
        }
      }
    } else {
      psp_store_u8(monster() + EM14_MONSTER_RAMP_LATCH, 0);
      const u32 next = kit::sub(ramp, 1) & 0xFF;
      psp_store_u8(monster() + EM14_MONSTER_RAMP, kit::as_signed(kit::sext8(next)) < 0 ? 0 : next);
    }
  }
  KIT_CALL_NOADDR_WITH(1, game_task::actor_status_tick, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, ::kit::reg(R_S1));
  reg(R_A0) = monster();
  if (local_mode() == 4) {
    reg(R_A1) = 2;
    reg(R_A2) = 3;
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = 1;
  }
  KIT_CALL_NOADDR(3, game_task::actor_status_flag_update);
  KIT_CALL_NOADDR_WITH(4, em14_local_mode4_test, ::kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(5, em14_enter_action_0_1, ::kit::reg(R_S1));
  }
  {
    const u32 countdown = psp_load_u16(monster() + EM14_MONSTER_COUNTDOWN);
    if (countdown != 0) psp_store_u16(monster() + EM14_MONSTER_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(6, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= VITALS_CASE_COUNT) goto common_step;
  KIT_JUMP(psp_load_u32(EM14_VITALS_CASES + 4 * (reg(R_V0) & 0xFF)));

  // The vitals cases: each may start an action in mode 2, then goes on in the tail.

  // em14_start_action_5_by_mode: 5/2 in mode 2, 5/1 in mode 4 or in the set, else 5/0.
  KIT_LABEL(0x09d1a510);
  if (local_mode() == 2) {
    MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S1), 5, 2, START_MODE);
  } else if (local_mode() == 4) {
    MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S1), 5, 1, START_MODE);
  } else {
    KIT_CALL_NOADDR_WITH(9, em14_action_in_set, ::kit::reg(R_S1));
    if ((reg(R_V0) & 0xFF) == 1) {
      MONSTER_CHANGE_ACTION_NOADDR(10, ::kit::reg(R_S1), 5, 1, START_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(11, ::kit::reg(R_S1), 5, 0, START_MODE);
    }
  }
  goto common_step;

  // em14_start_action_4_20_21_22: 4/22 in mode 4 or in the set, else the turn 4/21 or 4/20 by the
  // side the angle +864 lies on.
  KIT_LABEL(0x09d1a5a4);
  if (pair_is(4, 22)) goto common_step;
  if (local_mode() != 4) {
    KIT_CALL_NOADDR_WITH(12, em14_action_in_set, ::kit::reg(R_S1));
    if ((reg(R_V0) & 0xFF) != 1) goto turn_side;
  }
  KIT_CALL_NOADDR_WITH(13, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(14, ::kit::reg(R_S1), 4, 22, START_MODE);
  goto common_step;
turn_side:
  if (pair_is(4, 20) || pair_is(4, 21) || pair_is(4, 8)) goto common_step;
  KIT_CALL_NOADDR_WITH(15, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
  if ((kit::sub(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF) <=
      0x8000) {
    MONSTER_CHANGE_ACTION_NOADDR(16, ::kit::reg(R_S1), 4, 21, START_MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(17, ::kit::reg(R_S1), 4, 20, START_MODE);
  }
  goto common_step;

  KIT_LABEL(0x09d1a6e0);  // em14_start_action_4_19: 4/19 unless the action is in the set
  KIT_CALL_NOADDR_WITH(18, em14_action_in_set, ::kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(19, game_task::actor_reset_step_timer_d, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(20, ::kit::reg(R_S1), 4, 19, START_MODE);
  }
  goto common_step;

  KIT_LABEL(0x09d1a720);  // em14_start_action_4_6: 4/6 in mode 4 while the ramp flag is clear
  if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & RAMP_FLAG) == 0 && local_mode() == 4 && !pair_is(4, 6)) {
    MONSTER_CHANGE_ACTION_NOADDR(21, ::kit::reg(R_S1), 4, 6, START_MODE);
  }
  goto common_step;

  KIT_LABEL(0x09d1a784);  // em14_start_action_4_8: 4/8 unless it runs
  if (!pair_is(4, 8)) MONSTER_CHANGE_ACTION_NOADDR(22, ::kit::reg(R_S1), 4, 8, START_MODE);
  goto common_step;

  KIT_LABEL(0x09d1a7c8);  // em14_start_action_4_11_or_14: 4/14 in mode 4 or in the set, else 4/11
  if (pair_is(4, 14)) goto common_step;
  if (local_mode() != 4) {
    KIT_CALL_NOADDR_WITH(23, em14_action_in_set, ::kit::reg(R_S1));
    if ((reg(R_V0) & 0xFF) != 1) goto start_4_11;
  }
  KIT_CALL_NOADDR_WITH(24, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(25, ::kit::reg(R_S1), 4, 14, START_MODE);
  goto common_step;
start_4_11:
  if (pair_is(4, 11) || pair_is(4, 8)) goto common_step;
  KIT_CALL_NOADDR_WITH(26, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(27, ::kit::reg(R_S1), 4, 11, START_MODE);
  goto common_step;

  // em14_start_action_0_27_or_29: 6/2 while byte +1522 is set, else 0/29 in mode 4 or in the set,
  // else 0/27.
  KIT_LABEL(0x09d1a8a8);
  if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
    MONSTER_CHANGE_ACTION_NOADDR(28, ::kit::reg(R_S1), 6, 2, START_MODE);
    goto common_step;
  }
  if (pair_is(0, 29)) goto common_step;
  if (local_mode() != 4) {
    KIT_CALL_NOADDR_WITH(29, em14_action_in_set, ::kit::reg(R_S1));
    if ((reg(R_V0) & 0xFF) != 1) goto start_0_27;
  }
  KIT_CALL_NOADDR_WITH(30, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(31, ::kit::reg(R_S1), 0, 29, START_MODE);
  goto common_step;
start_0_27:
  if (pair_is(0, 27) || pair_is(4, 8)) goto common_step;
  KIT_CALL_NOADDR_WITH(32, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(33, ::kit::reg(R_S1), 0, 27, START_MODE);
  goto common_step;

  KIT_LABEL(0x09d1a9ac);  // em14_start_action_0_29_or_20: 0/29 in mode 4 or in the set, else 0/20
  if (pair_is(0, 29)) goto common_step;
  if (local_mode() != 4) {
    KIT_CALL_NOADDR_WITH(34, em14_action_in_set, ::kit::reg(R_S1));
    if ((reg(R_V0) & 0xFF) != 1) goto start_0_20;
  }
  KIT_CALL_NOADDR_WITH(35, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(36, ::kit::reg(R_S1), 0, 29, START_MODE);
  goto common_step;
start_0_20:
  if (pair_is(0, 20) || pair_is(4, 8)) goto common_step;
  KIT_CALL_NOADDR_WITH(37, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(38, ::kit::reg(R_S1), 0, 20, START_MODE);
  goto common_step;

  // em14_start_follow_up_action: by the action index alone, 29 -> 4/18, 27 -> 0/28, 20 -> 0/24,
  // then the step byte cleared.
  KIT_LABEL(0x09d1aa84);
  {
    const u32 index = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
    if (index == 29) {
      MONSTER_CHANGE_ACTION_NOADDR(39, ::kit::reg(R_S1), 4, 18, START_MODE);
    } else if (index == 27) {
      MONSTER_CHANGE_ACTION_NOADDR(40, ::kit::reg(R_S1), 0, 28, START_MODE);
    } else if (index == 20) {
      MONSTER_CHANGE_ACTION_NOADDR(41, ::kit::reg(R_S1), 0, 24, START_MODE);
    } else {
      goto common_step;
    }
  }
  psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto common_step;

  KIT_LABEL(0x09d1ab14);  // em14_start_action_4_4
  MONSTER_CHANGE_ACTION_NOADDR(42, ::kit::reg(R_S1), 4, 4, START_MODE);
  goto common_step;

  // em14_start_action_4_6_or_select: 4/6 in mode 4 with the ramp flag clear and another action
  // running, else the group-4 selection.
  KIT_LABEL(0x09d1ab38);
  if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & RAMP_FLAG) != 0) {
    reg(R_A0) = monster();
    goto select_group4_action;
  }
  if (local_mode() != 4 || pair_is(4, 6)) goto start_selected_action;
  MONSTER_CHANGE_ACTION_NOADDR(43, ::kit::reg(R_S1), 4, 6, START_MODE);
  goto common_step;

start_selected_action:
  KIT_LABEL(0x09d1ab9c);  // em14_start_selected_action: a0 = the monster, then into the selection
  reg(R_A0) = monster();

select_group4_action:
  // em14_select_group4_action: flag bit 17 cleared; 4/8 in mode 2, 4/6 in mode 4, else the case of
  // the selector byte +646 with a0 = the selector, a1 = 4, a3 = 2.
  KIT_LABEL(0x09d1aba0);
  reg(R_A1) = FLAG_BIT_17;
  KIT_CALL_NOADDR(44, eboot::actor_flags_clear);
  if (local_mode() == 2) {
    MONSTER_CHANGE_ACTION_NOADDR(45, ::kit::reg(R_S1), 4, 8, START_MODE);
  } else if (local_mode() == 4) {
    MONSTER_CHANGE_ACTION_NOADDR(46, ::kit::reg(R_S1), 4, 6, START_MODE);
  } else {
    reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
    reg(R_A1) = 4;
    reg(R_A3) = START_MODE;
    if (reg(R_A0) < SELECT_CASE_COUNT) KIT_JUMP(psp_load_u32(EM14_GROUP4_SELECT_CASES + 4 * reg(R_A0)));
    reg(R_V0) = reg(R_A0);
    goto select_4_1_16_or_5;
  }
  goto common_step;

  // The selection cases.
  KIT_LABEL(0x09d1ac24);  // em14_select_action_4_0
  MONSTER_CHANGE_ACTION_NOADDR(47, ::kit::reg(R_S1), 4, 0, START_MODE);
  goto common_step;

  // em14_select_action_4_7_or_2: a0 = the selector s; 4/7 when the state byte of s is 2 (1 or 2 for
  // kinds 14 and 43), else 4/2.
  KIT_LABEL(0x09d1ac40);
  {
    const u32 e = psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(8, reg(R_A0))));
    const u32 kind = psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE);
    const bool seven = (kind == 14 || kind == 43) ? (e == 1 || e == 2) : e == 2;
    if (seven) {
      MONSTER_CHANGE_ACTION_NOADDR(48, ::kit::reg(R_S1), 4, 7, START_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(49, ::kit::reg(R_S1), 4, 2, START_MODE);
    }
  }
  goto common_step;

  KIT_LABEL(0x09d1ad04);  // em14_select_action_4_2
  MONSTER_CHANGE_ACTION_NOADDR(50, ::kit::reg(R_S1), 4, 2, START_MODE);
  goto common_step;

  KIT_LABEL(0x09d1ad20);  // em14_select_action_4_3
  MONSTER_CHANGE_ACTION_NOADDR(51, ::kit::reg(R_S1), 4, 3, START_MODE);
  goto common_step;

  KIT_LABEL(0x09d1ad3c);  // em14_select_action_default: a0 = the selector; v0 = its low byte
  reg(R_V0) = reg(R_A0) & 0xFF;

select_4_1_16_or_5:
  // em14_select_action_4_1_16_or_5: v0 = a0 = the selector s; 4/1 while the state byte of s is
  // below 2, else 4/16 for selector 3 and 4/5 for the others.
  KIT_LABEL(0x09d1ad40);
  if (psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(8, reg(R_V0)))) < 2) {
    MONSTER_CHANGE_ACTION_NOADDR(52, ::kit::reg(R_S1), 4, 1, START_MODE);
  } else if (reg(R_A0) == 3) {
    MONSTER_CHANGE_ACTION_NOADDR(53, ::kit::reg(R_S1), 4, 16, START_MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(54, ::kit::reg(R_S1), 4, 5, START_MODE);
  }
  goto common_step;

  // em14_start_action_4_0: a vitals case; 4/0 (then the step byte cleared) unless in mode 2 or 4.
  // Its code runs on into the update's shared tail: the two scripted holds or the action countdown,
  // the action dispatch (twice when the first started a new action), the height bounds of the mode,
  // then the update's frame released.
  KIT_LABEL(0x09d1adc8);
  if (local_mode() != 2 && local_mode() != 4) {
    MONSTER_CHANGE_ACTION_NOADDR(55, ::kit::reg(R_S1), 4, 0, START_MODE);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }

common_step:
  KIT_LABEL(0x09d1adfc);  // em14_common_step
  {
    const u32 script = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
    const u32 kind = psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE);
    if (script == HOLD_A_SCRIPT && (kind == 26 || kind == 44)) {
      reg(R_A0) = game_state();
      reg(R_A1) = HOLD_A_FLAG;
      KIT_CALL_NOADDR(56, eboot::progress_flag_test);
      if ((reg(R_V0) & 0xFF) == 0) {
        if (effective_area_id(monster()) == HOLD_A_AREA && in_current_area(monster()) &&
            psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
            psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) != HOLD_GROUP) {
          reg(R_A0) = monster();
          reg(R_A1) = 6;
          reg(R_A2) = 1;
          reg(R_A3) = 1;
          KIT_CALL_TO_NOADDR(57, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
        }
        goto dispatch;
      }
    } else if (script == HOLD_B_SCRIPT && (kind == 14 || kind == 43)) {
      reg(R_A0) = game_state();
      reg(R_A1) = HOLD_B_FLAG;
      KIT_CALL_NOADDR(58, eboot::progress_flag_test);
      if ((reg(R_V0) & 0xFF) == 0) {
        if (effective_area_id(monster()) == HOLD_B_AREA && in_current_area(monster()) &&
            psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
            psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) != HOLD_GROUP) {
          reg(R_A0) = monster();
          reg(R_A1) = 6;
          reg(R_A2) = 0;
          reg(R_A3) = 1;
          KIT_CALL_TO_NOADDR(59, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
        }
        goto dispatch;
      }
    }
  }
  KIT_CALL_NOADDR_WITH(60, game_task::actor_action_delay_countdown, ::kit::reg(R_S1));
dispatch:
  KIT_CALL_NOADDR_WITH(61, game_task::actor_set_byte_1555, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(62, em14_action_dispatch, ::kit::reg(R_S1));
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(63, em14_action_dispatch, ::kit::reg(R_S1));
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if ((psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & BOUNDS_FLAG) != 0 && in_current_area(monster())) {
    const f32 g = psp_load_float(monster() + GAME_ACTOR_REFERENCE_HEIGHT);
    if (local_mode() == 4) {
      const f32 top = g - psp_load_float(monster() + GAME_ACTOR_DEPTH);
      if (!(psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= top)) {
        psp_store_float(monster() + GAME_ACTOR_POSITION_Y, top);
      }
      if (!(psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) < g - MODE4_FLOOR_DEPTH)) {
        psp_store_float(monster() + GAME_ACTOR_GROUND_HEIGHT, g - MODE4_FLOOR_DEPTH);
      }
      if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
        psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
      }
    } else if (local_mode() == 0 || local_mode() == 3) {
      psp_store_float(monster() + GAME_ACTOR_GROUND_HEIGHT, g);
      if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < g) {
        psp_store_float(monster() + GAME_ACTOR_POSITION_Y, g);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
