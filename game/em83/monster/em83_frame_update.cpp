// The em83 monster's per-frame step: status flags, the forced changes by area and stance, the
// vitals step with its handlers (each picks at most one reaction, every change with mode 2), and
// the common tail: the two settings' scene entrances, the decision countdown, the action run
// (twice when it changed) and the height clamps. The handlers and the tail run in the update's
// 32-byte frame (s0 the monster +16, s1 +20, ra +24, the status byte +28; the registers and slots
// are this body's own choice). Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 FRAME = 32, S0_SLOT = 16, S1_SLOT = 20, RA_SLOT = 24, STATUS_SLOT = 28;
constexpr u32 VITALS_HANDLER_COUNT = 19;
constexpr u32 PART_BLOCK_COUNT = 8;
constexpr u32 MOTION_FLAG_80 = 0x80;
constexpr u32 AREA_BOUND_BIT = 0x40;  // in the action flag word +1040
constexpr u32 SETTING_A = 50002, SETTING_A_FLAG = 356, SETTING_A_AREA = 76;
constexpr u32 SETTING_B = 10211, SETTING_B_FLAG = 331, SETTING_B_AREA = 142;
constexpr f32 DEPTH_LIMIT = 1000.0f;

u32 monster() { return reg(R_S0); }
u32 stance() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }
u32 group() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET); }
u32 index() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER); }
bool pair_is(u32 g, u32 i) { return group() == g && index() == i; }
bool in_current_area() {
  return psp_load_u16(monster() + GAME_ACTOR_AREA) ==
         psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
bool special_down() { return psp_load_u8(monster() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
u32 change_method() {
  return psp_load_u32(psp_load_u32(monster() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// 0x09d1a368 em83_frame_update: a0 the monster. Ends in a vitals handler or straight in the tail,
// which returns to our caller. The vitals handlers the table names and the part blocks run in the
// update's frame and end in the tail.
constexpr kit::frame_layout EM83_FRAME_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em83_frame_update, inner(0x09d1a54c), inner(0x09d1a5cc), inner(0x09d1a610), inner(0x09d1a72c),
            inner(0x09d1a758), inner(0x09d1a79c), inner(0x09d1a980), inner(0x09d1ab3c), inner(0x09d1acc8),
            inner(0x09d1aeb4), inner(0x09d1af24), inner(0x09d1af48), inner(0x09d1af6c), inner(0x09d1af90),
            inner(0x09d1af94), inner(0x09d1b01c), inner(0x09d1b034), inner(0x09d1b04c), inner(0x09d1b068),
            inner(0x09d1b094));
KIT_BODY(em83_frame_update) {
  KIT_BEGIN(em83_frame_update);
  KIT_FRAME_OPEN(EM83_FRAME_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_80);
  if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u8(monster() + GAME_ACTOR_MODE) == 1) {
    if (stance() == 0 || stance() == 1) {
      reg(R_A0) = monster();
      reg(R_A1) = 0;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, game_task::actor_status_flag_update);
    } else if (stance() == 4) {
      reg(R_A0) = monster();
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_status_flag_update);
    }
    goto vitals;
  }
  if (!in_current_area() || group() == 5 || group() == 6) goto vitals;
  if (stance() == 4) {
    if (pair_is(2, 29)) goto vitals;
    if ((psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & AREA_BOUND_BIT) != 0) {
      KIT_CALL_NOADDR_WITH(3, em83_in_actions_2_31_to_34, kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) == 1) goto vitals;
    }
    reg(R_A0) = monster();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, em83_area_mismatch_test);
    if ((reg(R_V0) & 0xFF) != 0) goto vitals;
    MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 0, 1, 0);
  } else if (stance() == 0) {
    reg(R_A0) = monster();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, em83_area_mismatch_test);
    if ((reg(R_V0) & 0xFF) == 1) MONSTER_CHANGE_ACTION_NOADDR(7, kit::reg(R_S0), 2, 0, 0);
  }
vitals:
  KIT_CALL_NOADDR_WITH(8, game_task::actor_status_tick, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(9, game_task::actor_update_state_flags_a, kit::reg(R_S0));
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(10, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) < VITALS_HANDLER_COUNT) KIT_JUMP(psp_load_u32(EM83_VITALS_HANDLERS + 4 * (reg(R_V0) & 0xFF)));
  goto tail;

  // 0x09d1a54c em83_vitals_to_group5: stance 2 nothing; stance 4 (5, 2); else (5, 0), or (5, 1) down.
  KIT_LABEL(0x09d1a54c);  // em83_vitals_to_group5
  if (stance() == 2) {
  } else if (stance() == 4) {
    MONSTER_CHANGE_ACTION_NOADDR(11, kit::reg(R_S0), 5, 2, 2);
  } else if (!special_down()) {
    MONSTER_CHANGE_ACTION_NOADDR(12, kit::reg(R_S0), 5, 0, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(13, kit::reg(R_S0), 5, 1, 2);
  }
  goto tail;

  // 0x09d1a5cc em83_vitals_to_4_12: unless down, the gauge from the status byte, the slot triple
  // and (4, 12).
  KIT_LABEL(0x09d1a5cc);  // em83_vitals_to_4_12
  if (!special_down()) {
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
    KIT_CALL_NOADDR(14, game_task::actor_gauge_1914_set);
    KIT_CALL_NOADDR_WITH(15, game_task::actor_set_slot_triple, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(16, kit::reg(R_S0), 4, 12, 2);
  }
  goto tail;

  // 0x09d1a610 em83_vitals_to_4_25_26: stance 4 ends gauge 3 and raises its threshold; down goes to
  // (4, 28); otherwise, unless already in (4, 25), (4, 26) or (4, 6), the turn away from the kept
  // angle picks (4, 26) up to half a turn, else (4, 25).
  KIT_LABEL(0x09d1a610);  // em83_vitals_to_4_25_26
  if (stance() == 4) {
    KIT_CALL_NOADDR_WITH(17, game_task::actor_gauge3_end, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(18, game_task::actor_gauge3_raise_threshold, kit::reg(R_S0));
  } else if (special_down()) {
    KIT_CALL_NOADDR_WITH(19, game_task::actor_reset_step_timer_b, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(20, kit::reg(R_S0), 4, 28, 2);
  } else if (!pair_is(4, 25) && !pair_is(4, 26) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(21, game_task::actor_reset_step_timer_b, kit::reg(R_S0));
    reg(R_V1) = kit::sub(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF;
    MONSTER_CHANGE_ACTION_NOADDR(22, kit::reg(R_S0), 4, reg(R_V1) <= 0x8000 ? 26 : 25, 2);
  }
  goto tail;

  // 0x09d1a72c em83_vitals_to_4_24: the step timer, then (4, 24).
  KIT_LABEL(0x09d1a72c);  // em83_vitals_to_4_24
  KIT_CALL_NOADDR_WITH(23, game_task::actor_reset_step_timer_d, kit::reg(R_S0));
  MONSTER_CHANGE_ACTION_NOADDR(24, kit::reg(R_S0), 4, 24, 2);
  goto tail;

  // 0x09d1a758 em83_vitals_to_4_6: (4, 6) unless already there.
  KIT_LABEL(0x09d1a758);  // em83_vitals_to_4_6
  if (!pair_is(4, 6)) MONSTER_CHANGE_ACTION_NOADDR(25, kit::reg(R_S0), 4, 6, 2);
  goto tail;

  // 0x09d1a79c em83_vitals_by_stance_a: down (4, 14); stance 1 (4, 7) and stance 0 (4, 11) unless in
  // (4, 11), (4, 6) or (4, 7); stance 4 (4, 18) unless in (4, 18), (4, 6) or (4, 7).
  KIT_LABEL(0x09d1a79c);  // em83_vitals_by_stance_a
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(26, game_task::actor_reset_step_timer_a, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(27, kit::reg(R_S0), 4, 14, 2);
  } else if (stance() == 1 && !pair_is(4, 11) && !pair_is(4, 6) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(28, game_task::actor_reset_step_timer_a, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(29, kit::reg(R_S0), 4, 7, 2);
  } else if (stance() == 0 && !pair_is(4, 11) && !pair_is(4, 6) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(30, game_task::actor_reset_step_timer_a, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(31, kit::reg(R_S0), 4, 11, 2);
  } else if (stance() == 4 && !pair_is(4, 18) && !pair_is(4, 6) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(32, game_task::actor_reset_step_timer_a, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(33, kit::reg(R_S0), 4, 18, 2);
  }
  goto tail;

  // 0x09d1a980 em83_vitals_by_stance_b: down (6, 0); +1522 set (6, 2); stance 4 (4, 22), stance 1
  // (0, 16) and stance 0 (0, 12), each unless already in it or in (4, 6).
  KIT_LABEL(0x09d1a980);  // em83_vitals_by_stance_b
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(34, game_task::actor_reset_step_timer_e, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(35, kit::reg(R_S0), 6, 0, 2);
  } else if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
    KIT_CALL_NOADDR_WITH(36, game_task::actor_reset_step_timer_e, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(37, kit::reg(R_S0), 6, 2, 2);
  } else if (stance() == 4 && !pair_is(4, 22) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(38, game_task::actor_reset_step_timer_e, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(39, kit::reg(R_S0), 4, 22, 2);
  } else if (stance() == 1 && !pair_is(0, 16) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(40, game_task::actor_reset_step_timer_e, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(41, kit::reg(R_S0), 0, 16, 2);
  } else if (stance() == 0 && !pair_is(0, 12) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(42, game_task::actor_reset_step_timer_e, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(43, kit::reg(R_S0), 0, 12, 2);
  }
  goto tail;

  // 0x09d1ab3c em83_vitals_by_stance_c: +1521 = 8 (0, 8); stance 4 (2, 19), stance 1 (0, 14) and
  // stance 0 (0, 5), each unless already in it or in (4, 6).
  KIT_LABEL(0x09d1ab3c);  // em83_vitals_by_stance_c
  if (psp_load_u8(monster() + GAME_ACTOR_REACTION_1521) == 8) {
    KIT_CALL_NOADDR_WITH(44, game_task::actor_reset_step_timer_c, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(45, kit::reg(R_S0), 0, 8, 2);
  } else if (stance() == 4 && !pair_is(2, 19) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(46, game_task::actor_reset_step_timer_c, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(47, kit::reg(R_S0), 2, 19, 2);
  } else if (stance() == 1 && !pair_is(0, 14) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(48, game_task::actor_reset_step_timer_c, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(49, kit::reg(R_S0), 0, 14, 2);
  } else if (stance() == 0 && !pair_is(0, 5) && !pair_is(4, 6)) {
    KIT_CALL_NOADDR_WITH(50, game_task::actor_reset_step_timer_c, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(51, kit::reg(R_S0), 0, 5, 2);
  }
  goto tail;

  // 0x09d1acc8 em83_vitals_advance_action: the first action of a two-step reaction goes on to its
  // second, the decision request then dropped.
  KIT_LABEL(0x09d1acc8);  // em83_vitals_advance_action
  {
    struct Step {
      u32 g, i, next_g, next_i;
    };
    static constexpr Step STEPS[] = {{0, 41, 0, 42}, {0, 18, 0, 19}, {0, 14, 0, 15}, {0, 12, 0, 13},
                                     {0, 10, 4, 20}, {0, 8, 4, 19},  {0, 5, 0, 6},   {2, 20, 2, 25},
                                     {2, 19, 2, 24}, {4, 22, 2, 25}};
    reg(R_A1) = 0xFFFFFFFF;
    for (const Step& s : STEPS) {
      if (pair_is(s.g, s.i)) {
        reg(R_A1) = s.next_g;
        reg(R_A2) = s.next_i;
        break;
      }
    }
  }
  if (reg(R_A1) != 0xFFFFFFFF) {
    reg(R_A0) = monster();
    reg(R_A3) = 2;
    KIT_CALL_TO_NOADDR(52, change_method());
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto tail;

  // 0x09d1aeb4 em83_vitals_by_stance_and_part: stance 4 (4, 17), 2 (4, 6), 1 (4, 4); stances 0 and 3
  // go on at the hit part's block (the generic block for a part of 8 or more).
  KIT_LABEL(0x09d1aeb4);  // em83_vitals_by_stance_and_part
  if (stance() == 4) {
    MONSTER_CHANGE_ACTION_NOADDR(53, kit::reg(R_S0), 4, 17, 2);
  } else if (stance() == 2) {
    MONSTER_CHANGE_ACTION_NOADDR(54, kit::reg(R_S0), 4, 6, 2);
  } else if (stance() == 1) {
    MONSTER_CHANGE_ACTION_NOADDR(55, kit::reg(R_S0), 4, 4, 2);
  } else if (stance() == 0 || stance() == 3) {
    reg(R_V0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
    reg(R_A0) = reg(R_V0);  // the part for either entry of the generic block
    if (reg(R_V0) < PART_BLOCK_COUNT) KIT_JUMP(psp_load_u32(EM83_PART_BLOCKS + 4 * reg(R_V0)));
    goto part_generic;
  }
  goto tail;

  // 0x09d1af24 em83_vitals_part_to_4_0: (4, 0).
  KIT_LABEL(0x09d1af24);  // em83_vitals_part_to_4_0
  MONSTER_CHANGE_ACTION_NOADDR(56, kit::reg(R_S0), 4, 0, 2);
  goto tail;

  // 0x09d1af48 em83_vitals_part_to_4_2: (4, 2).
  KIT_LABEL(0x09d1af48);  // em83_vitals_part_to_4_2
  MONSTER_CHANGE_ACTION_NOADDR(57, kit::reg(R_S0), 4, 2, 2);
  goto tail;

  // 0x09d1af6c em83_vitals_part_to_4_3: (4, 3).
  KIT_LABEL(0x09d1af6c);  // em83_vitals_part_to_4_3
  MONSTER_CHANGE_ACTION_NOADDR(58, kit::reg(R_S0), 4, 3, 2);
  goto tail;

  // 0x09d1af90 em83_vitals_part_generic: the part index is the low byte of a0 (v0 at the second entry,
  // 0x09d1af94). A part whose state byte is below 2 goes to (4, 1) (0x09d1b01c), part 3 to (4, 23)
  // (0x09d1b034), any other to (4, 5) (0x09d1b04c).
  KIT_LABEL(0x09d1af90);  // em83_vitals_part_generic
  reg(R_V0) = reg(R_A0) & 0xFF;
part_generic:
  KIT_LABEL(0x09d1af94);
  if (psp_load_u8(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_V0)) < 2) goto part_1;
  if (reg(R_V0) == 3) goto part_23;
  goto part_5;
part_1:
  KIT_LABEL(0x09d1b01c);
  MONSTER_CHANGE_ACTION_NOADDR(59, kit::reg(R_S0), 4, 1, 2);
  goto tail;
part_23:
  KIT_LABEL(0x09d1b034);
  MONSTER_CHANGE_ACTION_NOADDR(60, kit::reg(R_S0), 4, 23, 2);
  goto tail;
part_5:
  KIT_LABEL(0x09d1b04c);
  MONSTER_CHANGE_ACTION_NOADDR(61, kit::reg(R_S0), 4, 5, 2);
  goto tail;

  // 0x09d1b068 em83_vitals_to_4_0: unless stance 2, (4, 0) with the decision request dropped. Its
  // code runs on into the update's tail.
  KIT_LABEL(0x09d1b068);  // em83_vitals_to_4_0
  if (stance() != 2) {
    MONSTER_CHANGE_ACTION_NOADDR(62, kit::reg(R_S0), 4, 0, 2);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  // 0x09d1b094 em83_frame_update_tail: the two settings' scene entrances, the decision countdown,
  // the action run (twice when it changed) and the height clamps; returns from the update.
tail:
  KIT_LABEL(0x09d1b094);
  reg(R_S1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_STATE_PLAY_DATA);
  if (reg(R_V1) != SETTING_A && reg(R_V1) != SETTING_B) goto countdown;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_V1) == SETTING_A ? SETTING_A_FLAG : SETTING_B_FLAG;
  KIT_CALL_NOADDR(63, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 0) goto countdown;
  {
    const bool a = psp_load_u16(reg(R_S1) + GAME_STATE_PLAY_DATA) == SETTING_A;
    const u32 area = psp_load_u16(monster() + GAME_ACTOR_AREA);
    if (game_task::area_counts_as(area) != (a ? SETTING_A_AREA : SETTING_B_AREA) ||
        area != psp_load_u16(reg(R_S1) + GAME_STATE_AREA_ID) ||
        psp_load_u8(reg(R_S1) + GAME_STATE_SCENE_RUNNING) != 1 || group() == 6) {
      goto stance_byte;
    }
    reg(R_A2) = a ? 3 : 1;
  }
  reg(R_A0) = monster();
  reg(R_A1) = 6;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(64, change_method());
  goto stance_byte;
countdown:
  KIT_CALL_NOADDR_WITH(65, game_task::actor_init_counter_1912, kit::reg(R_S0));
stance_byte:
  KIT_CALL_NOADDR_WITH(66, game_task::actor_set_byte_1555, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(67, em83_action_group_update, kit::reg(R_S0));
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(68, em83_action_group_update, kit::reg(R_S0));
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  {
    const u32 m = monster();
    const f32 r = psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT);
    const f32 margin = psp_load_float(m + GAME_ACTOR_DEPTH);
    if ((psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & AREA_BOUND_BIT) != 0 && in_current_area()) {
      if (stance() == 4) {
        const f32 top = r - margin;
        if (psp_load_float(m + GAME_ACTOR_POSITION_Y) > top) psp_store_float(m + GAME_ACTOR_POSITION_Y, top);
        const f32 floor = r - DEPTH_LIMIT;
        if (psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) >= floor) psp_store_float(m + GAME_ACTOR_GROUND_HEIGHT, floor);
        const f32 low = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
        if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < low) psp_store_float(m + GAME_ACTOR_POSITION_Y, low);
      } else if (stance() == 0 && !pair_is(2, 34)) {
        psp_store_float(m + GAME_ACTOR_GROUND_HEIGHT, r);
        if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < r) psp_store_float(m + GAME_ACTOR_POSITION_Y, r);
      }
    } else if (stance() == 4) {
      if (psp_load_float(m + GAME_ACTOR_POSITION_Y) > r) psp_store_float(m + GAME_ACTOR_POSITION_Y, r);
      const f32 low = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
      if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < low) psp_store_float(m + GAME_ACTOR_POSITION_Y, low);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
