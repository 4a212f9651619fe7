// The em15 per-frame update: the head (ground and area state, the actor core's updaters, the
// reaction status and the sound countdown), the status cases the overlay's status table picks,
// the reaction sub-cases one of them picks by the reaction index, and the common end that records
// the part state, makes the scripted check of id 10203 and runs the current action, twice when it
// changed. The actor stays in s2, actor + 1936 in s1 and the status in s0 throughout, inside the
// head's 32-byte frame (s0 +0, s1 +4, s2 +8, ra +12, the vitals' status byte at +28), which the
// common end closes. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_maps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

constexpr u32 FRAME_STATUS = 28;
constexpr u32 MOTION_FLAG_80_KEPT = 0xFFFFFF7F;
constexpr f32 OUTSIDE_GROUND = 1500.0f;
constexpr u32 STATUS_COUNT = 19;
constexpr u32 REACTION_COUNT = 8;
constexpr u32 QUIET_STATUS = 14;
constexpr u32 COUNTDOWN_SOUND = 99;
constexpr u32 TURN_FLAG = 0x20000;
constexpr u32 CASE_MODE = 2;
constexpr u32 SCRIPTED_ID = 10203;
constexpr u32 SCRIPTED_FLAG = 329;
constexpr u32 SCRIPTED_AREA = 94;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 PREFER_4_4 = 3;

u32 state() { return psp_load_u32(GAME_STATE_PTR); }

bool in_pair(u32 actor, u32 group, u32 index) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == group && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == index;
}

// a0..a3 for entering (group, index) with mode 2; answers the change-action operation.
u32 enter(u32 actor, u32 group, u32 index) {
  reg(R_A0) = actor;
  reg(R_A1) = group;
  reg(R_A2) = index;
  reg(R_A3) = CASE_MODE;
  return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE);
}

u32 condition(u32 actor, u32 offset) { return psp_load_u8(actor + offset); }

// a0..a3 for entering (4, index) in `mode` for the actor in s2; answers its change-action operation.
u32 enter_reaction(u32 index, u32 mode) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 4;
  reg(R_A2) = index;
  reg(R_A3) = mode;
  return psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// The end of every status case: v0 = the part state byte, then the common end.
#define EM15_CASE_END()                                                                      \
  reg(R_V0) = psp_load_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS); \
  goto common_end

// 0x09d1a3b8 em15_monster_update: a0 the actor. Opens the frame the status cases, the reaction
// sub-cases and the common end share; they are inner entries reached through the status and
// reaction tables and the update's own jumps, and the common end closes the frame.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(em15_monster_update, inner(0x09d1a5fc), inner(0x09d1a670), inner(0x09d1a6c0), inner(0x09d1a74c),
            inner(0x09d1a808), inner(0x09d1a908), inner(0x09d1a9f4), inner(0x09d1ab08), inner(0x09d1ab94),
            inner(0x09d1abb4), inner(0x09d1abd4), inner(0x09d1abf4), inner(0x09d1abf8), inner(0x09d1ac44),
            inner(0x09d1ac74), inner(0x09d1ad8c), inner(0x09d1adb0), inner(0x09d1adb4));
KIT_BODY(em15_monster_update) {
  KIT_BEGIN(em15_monster_update);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM15_MONSTER_SUB_STATE_BLOCK);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_80_KEPT);
  if (psp_load_u16(state() + GAME_STATE_AREA_ID) == psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA)) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = kit::add(reg(R_S2), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S2), GAME_ACTOR_REFERENCE_HEIGHT);
    reg(R_A3) = kit::add(reg(R_S2), EM15_MONSTER_GROUND_CELL);
    KIT_CALL_NOADDR(1, game_sub::collision_point_query);
    psp_store_u8(reg(R_S2) + EM15_MONSTER_GROUND_CODE, reg(R_V0) & 0xFF);
  } else {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(2, em15_special_area_test);
    if ((reg(R_V0) & 0xFF) != 1) {
      psp_store_u8(reg(R_S2) + EM15_MONSTER_GROUND_CODE, 0);
    } else {
      psp_store_u8(reg(R_S2) + EM15_MONSTER_GROUND_CODE, 1);
      psp_store_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT, OUTSIDE_GROUND);
      if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) == 0 || psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) == 3) {
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = 0;
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(3, game_task::actor_status_flag_update);
      }
    }
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(4, game_task::actor_update_state_flags_a);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, game_task::actor_status_tick);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_HOLD_MARK_B) != 1) {
    reg(R_S0) = em15_base_map(psp_load_u8(state() + GAME_STATE_AREA_NUMBER));
    reg(R_A0) = reg(R_S2);
    if (reg(R_S0) == 28) {
      KIT_CALL_NOADDR(6, game_task::actor_update_byte_1350);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(7, game_task::actor_adjust_1172_1324_by_kind);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(8, game_task::actor_kind_table_update);
    } else if (reg(R_S0) == 26) {
      KIT_CALL_NOADDR(9, game_task::actor_update_byte_1350);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(10, game_task::actor_kind_flags_1323_update);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(11, game_task::actor_adjust_1172_1324_by_kind);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(12, game_task::actor_kind_table_update);
    } else if (reg(R_S0) == 4) {
      KIT_CALL_NOADDR(13, game_task::actor_adjust_1172_1324_by_kind);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(14, game_task::actor_update_byte_1350);
    } else if (reg(R_S0) == 11) {
      KIT_CALL_NOADDR(15, game_task::actor_adjust_1172_by_kind);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(16, game_task::actor_update_byte_1350);
    }
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_SP), FRAME_STATUS);
  KIT_CALL_NOADDR(17, game_task::actor_update_vitals);
  reg(R_S0) = reg(R_V0) & 0xFF;
  if (reg(R_S0) != 0 && reg(R_S0) != QUIET_STATUS) {
    psp_store_u8(reg(R_S2) + EM15_MONSTER_STATUS_BYTE_A, 0);
    psp_store_u8(reg(R_S2) + EM15_MONSTER_STATUS_BYTE_B, 0);
  }
  {
    const u32 c = kit::sext8(psp_load_u8(reg(R_S2) + EM15_MONSTER_SOUND_COUNTDOWN));
    if (kit::as_signed(c) > 0) {
      psp_store_u8(reg(R_S2) + EM15_MONSTER_SOUND_COUNTDOWN, kit::sub(c, 1) & 0xFF);
      reg(R_V1) = psp_load_u8(reg(R_S2) + EM15_MONSTER_SOUND_COUNTDOWN) == 0 ? 1 : 0;
    } else {
      reg(R_V1) = 0;
    }
  }
  if (reg(R_V1) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = COUNTDOWN_SOUND;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(18, game_task::actor_joint_sound);
  }
  if (reg(R_S0) < STATUS_COUNT) KIT_JUMP(psp_load_u32(EM15_STATUS_CASES + 4 * reg(R_S0)));
  EM15_CASE_END();

  KIT_LABEL(0x09d1a5fc);  // group 5 by the sub-state and the special down
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == 2) {
    KIT_CALL_TO_NOADDR(19, enter(reg(R_S2), 5, 2));
  } else if (condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) != 0) {
    KIT_CALL_TO_NOADDR(20, enter(reg(R_S2), 5, 1));
  } else {
    KIT_CALL_TO_NOADDR(21, enter(reg(R_S2), 5, 0));
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1a670);
  if (condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = TURN_FLAG;
    KIT_CALL_NOADDR(22, eboot::actor_flags_clear);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_SP), FRAME_STATUS);
  KIT_CALL_NOADDR(23, game_task::actor_gauge_1914_set);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(24, game_task::actor_set_slot_triple);
  KIT_CALL_TO_NOADDR(25, enter(reg(R_S2), 4, 12));
  EM15_CASE_END();

  KIT_LABEL(0x09d1a6c0);
  if (!in_pair(reg(R_S2), 4, 8) && !in_pair(reg(R_S2), 4, 1)) {
    KIT_CALL_TO_NOADDR(26, enter(reg(R_S2), 4, condition(reg(R_S2), GAME_ACTOR_COUNTDOWN_1321) != 0 ? 1 : 8));
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1a74c);
  if (condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(27, game_task::actor_reset_step_timer_a);
    KIT_CALL_TO_NOADDR(28, enter(reg(R_S2), 4, 14));
  } else if (!in_pair(reg(R_S2), 4, 1) && !in_pair(reg(R_S2), 4, 11) && !in_pair(reg(R_S2), 4, 8)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(29, game_task::actor_reset_step_timer_a);
    KIT_CALL_TO_NOADDR(30, enter(reg(R_S2), 4, 11));
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1a808);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(31, game_task::actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(32, game_task::actor_reset_step_timer_e);
    KIT_CALL_TO_NOADDR(33, enter(reg(R_S2), 6, condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) != 0 ? 4 : 5));
  } else if (!in_pair(reg(R_S2), 0, 27) && !in_pair(reg(R_S2), 4, 1) && !in_pair(reg(R_S2), 4, 8)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(34, game_task::actor_reset_step_timer_e);
    KIT_CALL_TO_NOADDR(35, enter(reg(R_S2), 0, 27));
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1a908);
  if (condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(36, game_task::actor_reset_step_timer_c);
    KIT_CALL_TO_NOADDR(37, enter(reg(R_S2), 0, 29));
  } else if (condition(reg(R_S2), GAME_ACTOR_COUNTER_1522) != 0 ||
             (!in_pair(reg(R_S2), 0, 20) && !in_pair(reg(R_S2), 4, 1) && !in_pair(reg(R_S2), 4, 8))) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(38, game_task::actor_reset_step_timer_c);
    KIT_CALL_TO_NOADDR(39, enter(reg(R_S2), 0, 20));
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1a9f4);  // the follow-up of the current action index
  {
    const u32 index = psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_NUMBER);
    reg(R_V1) = index == 31 ? 16 : index == 29 ? 15 : index == 27 ? 28 : (index == 21 || index == 20) ? 24 : index == 18 ? 23 : 0;
    reg(R_T9) = (index == 31 || index == 29) ? 4 : 0;
  }
  if (reg(R_V1) != 0) {
    KIT_CALL_TO_NOADDR(40, enter(reg(R_S2), reg(R_T9), reg(R_V1)));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  EM15_CASE_END();

  KIT_LABEL(0x09d1ab08);  // by the sub-state, else by the reaction index through the reaction table
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = TURN_FLAG;
  KIT_CALL_NOADDR(41, eboot::actor_flags_clear);
  reg(R_A3) = CASE_MODE;
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == 2) {
    KIT_CALL_TO_NOADDR(42, enter(reg(R_S2), 4, condition(reg(R_S2), GAME_ACTOR_COUNTDOWN_1321) != 0 ? 1 : 8));
    EM15_CASE_END();
  }
  reg(R_A0) = psp_load_u8(reg(R_S2) + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) < REACTION_COUNT) {
    reg(R_V0) = psp_load_u32(EM15_REACTION_CASES + 4 * reg(R_A0));
    KIT_JUMP(reg(R_V0));
  }
  reg(R_V0) = PREFER_4_4;
  goto enter_4_4_or_4_5;

  // The reaction sub-cases the reaction table names, a3 = mode 2 from the case above.

  KIT_LABEL(0x09d1ab94);  // em15_reaction_enter_4_0: (4, 0) in mode a3
  KIT_CALL_TO_NOADDR(43, enter_reaction(0, reg(R_A3)));
  EM15_CASE_END();

  KIT_LABEL(0x09d1abb4);  // em15_reaction_enter_4_2: the index is the mode, (4, 2) in mode 2
  KIT_CALL_TO_NOADDR(44, enter_reaction(reg(R_A3), reg(R_A3)));
  EM15_CASE_END();

  KIT_LABEL(0x09d1abd4);  // em15_reaction_enter_4_3: (4, 3) in mode a3
  KIT_CALL_TO_NOADDR(45, enter_reaction(3, reg(R_A3)));
  EM15_CASE_END();

  KIT_LABEL(0x09d1abf4);  // em15_reaction_prefer_4_4
  reg(R_V0) = PREFER_4_4;

enter_4_4_or_4_5:
  // em15_reaction_enter_4_4_or_4_5: (4, 4) exactly when v0 is the reaction index in a0.
  KIT_LABEL(0x09d1abf8);
  KIT_CALL_TO_NOADDR(46, enter_reaction(reg(R_V0) == reg(R_A0) ? 4 : 5, CASE_MODE));
  EM15_CASE_END();

  // em15_case_enter_4_0: nothing while the sub-state holds, else (4, 0) with the step cleared.
  KIT_LABEL(0x09d1ac44);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) != 2) {
    KIT_CALL_TO_NOADDR(47, enter_reaction(0, CASE_MODE));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  EM15_CASE_END();

  // em15_case_enter_4_18_or_19: (4, 20) when down; else a turn toward the thrown angle's side.
  KIT_LABEL(0x09d1ac74);
  if (condition(reg(R_S2), GAME_ACTOR_SPECIAL_DOWN) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(48, game_task::actor_reset_step_timer_b);
    KIT_CALL_TO_NOADDR(49, enter_reaction(20, CASE_MODE));
  } else if (!in_pair(reg(R_S2), 4, 18) && !in_pair(reg(R_S2), 4, 19) && !in_pair(reg(R_S2), 4, 8) &&
             !in_pair(reg(R_S2), 4, 1)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(50, game_task::actor_reset_step_timer_b);
    KIT_CALL_TO_NOADDR(58, enter_reaction((kit::sub(psp_load_u16(reg(R_S2) + GAME_ACTOR_THROW_ANGLE),
                                                     psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW)) & 0xFFFF) <= 0x8000
                                                 ? 18
                                                 : 19,
                                             CASE_MODE));
  }
  EM15_CASE_END();

  // em15_case_enter_4_17: the step timer from the kind record, then (4, 17).
  KIT_LABEL(0x09d1ad8c);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(59, game_task::actor_reset_step_timer_d);
  KIT_CALL_TO_NOADDR(60, enter_reaction(17, CASE_MODE));
  EM15_CASE_END();

  // em15_update_end: the common end for a status with no case work; v0 = the part state byte.
  KIT_LABEL(0x09d1adb0);
  reg(R_V0) = psp_load_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS);

common_end:
  KIT_LABEL(0x09d1adb4);
  if (reg(R_V0) != 0 && psp_load_u8(reg(R_S2) + GAME_ACTOR_BYTE_1458) >= 2) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(51, game_task::actor_update_1908);
  }
  if (psp_load_u16(state() + GAME_STATE_PLAY_DATA) == SCRIPTED_ID) {
    reg(R_A0) = state();
    reg(R_A1) = SCRIPTED_FLAG;
    KIT_CALL_NOADDR(52, eboot::progress_flag_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  } else {
    reg(R_V0) = 0;
  }
  if (reg(R_V0) != 0) {
    const u32 a = psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA);
    const u32 e = a == NO_AREA ? NO_AREA : em15_effective_area(a);
    if (e == SCRIPTED_AREA && a == psp_load_u16(state() + GAME_STATE_AREA_ID) &&
        psp_load_u8(state() + GAME_STATE_SCENE_RUNNING) == 1 && psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) != 6) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 6;
      reg(R_A2) = 0;
      reg(R_A3) = 1;
      KIT_CALL_TO_NOADDR(53, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  } else {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(54, game_task::actor_countdown_1912_tick);
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(55, game_task::actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(56, em15_run_action);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(57, em15_run_action);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
