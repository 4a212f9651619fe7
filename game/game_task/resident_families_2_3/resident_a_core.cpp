// ResidentActorA's frame: the per-frame update with its reactions to the vitals result and its
// common tail, the action dispatch through the set table, the class's own action change with its
// per-set preparations, and the end of an action (back to set 0, action 1). Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/resident_actor_a.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 REACTION_COUNT = 19;
constexpr u32 SET_COUNT = 8;
constexpr u32 SET3_CASE_COUNT = 14;
constexpr u32 PLACEMENT_SIZE = 24;

constexpr u32 SPEED_1_2 = 0x3F99999A;
constexpr u32 SCRIPT_HOLD = 5;
constexpr u32 NEAR_SIGNAL_BIT = 4;
constexpr u32 MODE_2 = 2;
constexpr u32 NO_SLOT = 255;
constexpr u32 SUBSTITUTE_ACTION = 5;

// The update's 32-byte frame: s1 = actor, s0 = its own block; the vitals' status byte at +28.
constexpr u32 UPDATE_FRAME = 32, UPDATE_STATUS_BYTE = 28;
// The action change's 192-byte frame: s3 = actor, s2 = set, s1 = action, s0 = mode; set 7's
// temporary quad.
constexpr u32 CHANGE_FRAME = 192, CHANGE_QUAD = 32;

// Set 4's directional actions (1 to 4) are never interrupted by the reactions that keep them.
bool in_directional_set4(u32 actor) {
  const u32 action = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 4 && action >= 1 && action <= 4;
}

// The scripted-area test of the update's tail: the area's base id, the current area and the
// GameState switch, with the actor not yet in set 6.
bool scripted_area_ready(u32 actor, u32 state, u32 base) {
  const u32 area = psp_load_u16(actor + GAME_ACTOR_AREA);
  return resident::area_base_id(area) == base && area == psp_load_u16(state + GAME_STATE_AREA_ID) &&
         psp_load_u8(state + GAME_STATE_SCENE_RUNNING) == 1 && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != 6;
}

void set_change(u32 actor, u32 set, u32 action, u32 mode) {
  reg(R_A0) = actor;
  reg(R_A1) = set;
  reg(R_A2) = action;
  reg(R_A3) = mode;
}

// The change to set 0's action 5 that a chosen target slot with a high value asks for.
bool slot_substitutes(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_STATUS) != 1 || psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) != 1 ||
      psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM) != 0) {
    return false;
  }
  const u32 slot = psp_load_u16(actor + GAME_ACTOR_CURRENT_INDEX);
  if (slot == NO_SLOT || (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & 1) != 0) return false;
  // The slot's distance weighed against the third per-kind range threshold.
  return psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot) > psp_load_float(actor + GAME_ACTOR_RANGE_THRESHOLDS + 4 * 2);
}

}  // namespace

// 0x09b152d8 resident_a_update: a0 = actor. The reaction blocks and the tail run in this frame
// with s1 = the actor; each reaction ends in the tail.
constexpr kit::frame_layout RESIDENT_A_UPDATE_FRAME{UPDATE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_a_update, inner(0x09b153d8), inner(0x09b154ec), inner(0x09b15670), inner(0x09b15718),
            inner(0x09b1573c), inner(0x09b157dc), inner(0x09b15840), inner(0x09b1597c), inner(0x09b15a38),
            inner(0x09b15a5c), inner(0x09b15d28));
KIT_BODY(resident_a_update) {
  KIT_BEGIN(resident_a_update);
  KIT_FRAME_OPEN(RESIDENT_A_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_A_WORK);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, SPEED_1_2);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) {
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, actor_status_tick);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, actor_update_state_flags_b);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, actor_status_flag_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_A_SIGNAL_RECORD);
  KIT_CALL_NOADDR(4, actor_find_near_signal);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) == 0 && psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 0 &&
      (reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = NEAR_SIGNAL_BIT;
    KIT_CALL_NOADDR(5, actor_status_bits_test);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_EVENTS_PENDING,
                   psp_load_u8(reg(R_S1) + GAME_ACTOR_EVENTS_PENDING) | NEAR_SIGNAL_BIT);
    }
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_HOLD_MARK_B) != 1 && psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(6, actor_update_byte_1350);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), UPDATE_STATUS_BYTE);
  KIT_CALL_NOADDR(7, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) < REACTION_COUNT) KIT_JUMP(psp_load_u32(RESIDENT_A_CORE_REACTIONS + 4 * (reg(R_V0) & 0xFF)));
  goto tail;

  KIT_LABEL(0x09b153d8);  // resident_a_hit_turn_set5: turn to the hit, one of set 5's four
  {
    const u32 q = resident::turn_to_hit(reg(R_S1));
    set_change(reg(R_S1), 5, q == 0 ? 1 : q == 1 ? 2 : q == 2 ? 0 : 3, MODE_2);
  }
  KIT_CALL_TO_NOADDR(8, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b154ec);  // resident_a_hit_turn_set4: the same into set 4, unless already there
  if (in_directional_set4(reg(R_S1))) goto tail;
  goto turn_set4;

  KIT_LABEL(0x09b15670);
  if (in_directional_set4(reg(R_S1))) goto tail;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, actor_begin_action);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10, actor_reset_step_timer_a);
  set_change(reg(R_S1), 4, 6, MODE_2);
  KIT_CALL_TO_NOADDR(11, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b15718);
  set_change(reg(R_S1), 6, 1, MODE_2);
  KIT_CALL_TO_NOADDR(12, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b1573c);
  if (in_directional_set4(reg(R_S1))) goto tail;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(13, actor_reset_step_timer_c);
  set_change(reg(R_S1), 0, 7, MODE_2);
  KIT_CALL_TO_NOADDR(14, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b157dc);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == 13) {
    set_change(reg(R_S1), 0, 14, MODE_2);
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(15, actor_begin_action);
    set_change(reg(R_S1), 0, 8, MODE_2);
  }
  KIT_CALL_TO_NOADDR(16, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b15840);  // the directional reaction: in the air, turned to the hit
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) != 2) {
    set_change(reg(R_S1), 4, 0, MODE_2);
    KIT_CALL_TO_NOADDR(17, resident::action_change_of(reg(R_S1)));
    goto tail;
  }
turn_set4:
  {
    const u32 q = resident::turn_to_hit(reg(R_S1));
    set_change(reg(R_S1), 4, q == 0 ? 2 : q == 1 ? 3 : q == 2 ? 1 : 4, MODE_2);
  }
  KIT_CALL_TO_NOADDR(18, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b1597c);
  if (in_directional_set4(reg(R_S1)) || (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == 4 &&
                                         psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == 8)) {
    goto tail;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(19, actor_reset_step_timer_b);
  set_change(reg(R_S1), 4, 8, MODE_2);
  KIT_CALL_TO_NOADDR(20, resident::action_change_of(reg(R_S1)));
  goto tail;

  KIT_LABEL(0x09b15a38);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(21, actor_reset_step_timer_d);
  set_change(reg(R_S1), 4, 7, MODE_2);
  KIT_CALL_TO_NOADDR(22, resident::action_change_of(reg(R_S1)));

tail:
  KIT_LABEL(0x09b15a5c);  // resident_a_update_tail: the scripted areas, the decision, the dispatch
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u16(state + GAME_STATE_PLAY_DATA) != 10109 || psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) != 27) {
      goto case_b;
    }
    reg(R_A0) = state;
  }
  reg(R_A1) = 321;
  KIT_CALL_NOADDR(23, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto case_b;
  if (scripted_area_ready(reg(R_S1), psp_load_u32(GAME_STATE_PTR), 117)) {
    set_change(reg(R_S1), 6, 2, 1);
    KIT_CALL_TO_NOADDR(24, resident::action_change_of(reg(R_S1)));
  }
  goto clear;
case_b:
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u16(state + GAME_STATE_PLAY_DATA) != 10104 || psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) != 77) {
      goto decide;
    }
    reg(R_A0) = state;
  }
  reg(R_A1) = 322;
  KIT_CALL_NOADDR(25, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto decide;
  if (scripted_area_ready(reg(R_S1), psp_load_u32(GAME_STATE_PTR), 100)) {
    set_change(reg(R_S1), 6, 3, 1);
    KIT_CALL_TO_NOADDR(26, resident::action_change_of(reg(R_S1)));
  }
  goto clear;
decide:
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(27, actor_run_action_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(28, actor_decision_countdown);
clear:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(29, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(30, resident_a_action_dispatch);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(31, resident_a_action_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }

  KIT_LABEL(0x09b15d28);  // resident_a_update_epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b160f0 resident_a_action_dispatch: a0 = actor. The set's block calls its switch and
// leaves through the shared exit.
constexpr kit::frame_layout RESIDENT_A_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_a_action_dispatch, inner(0x09b16134), inner(0x09b16144), inner(0x09b16154), inner(0x09b16164),
            inner(0x09b16174), inner(0x09b16184), inner(0x09b16194), inner(0x09b161a4), inner(0x09b161b0));
KIT_BODY(resident_a_action_dispatch) {
  KIT_BEGIN(resident_a_action_dispatch);
  KIT_FRAME_OPEN(RESIDENT_A_ACTION_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 set = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    if (set >= SET_COUNT) goto leave;
    KIT_JUMP(psp_load_u32(RESIDENT_A_CORE_SET_BLOCKS + 4 * set));
  }

  KIT_LABEL(0x09b16134);
  KIT_CALL_NOADDR(1, resident_a_set0_switch);
  goto leave;
  KIT_LABEL(0x09b16144);
  KIT_CALL_NOADDR(2, resident_a_set1_switch);
  goto leave;
  KIT_LABEL(0x09b16154);
  KIT_CALL_NOADDR(3, resident_a_set2_switch);
  goto leave;
  KIT_LABEL(0x09b16164);
  KIT_CALL_NOADDR(4, resident_a_set3_switch);
  goto leave;
  KIT_LABEL(0x09b16174);
  KIT_CALL_NOADDR(5, resident_a_set4_switch);
  goto leave;
  KIT_LABEL(0x09b16184);
  KIT_CALL_NOADDR(6, resident_a_set5_switch);
  goto leave;
  KIT_LABEL(0x09b16194);
  KIT_CALL_NOADDR(7, resident_a_set6_switch);
  goto leave;
  KIT_LABEL(0x09b161a4);
  KIT_CALL_NOADDR(8, resident_a_set7_switch);
leave:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b161b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b161b8 resident_a_action_change: a0 = actor, a1 = set, a2 = action, a3 = mode. The case
// block of the set prepares the change and hands it on; every path leaves through 0x09b167d0.
constexpr kit::frame_layout RESIDENT_A_ACTION_CHANGE_FRAME{
    CHANGE_FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(resident_a_action_change, inner(0x09b1620c), inner(0x09b16220), inner(0x09b16234), inner(0x09b16248),
            inner(0x09b1625c), inner(0x09b162a8), inner(0x09b16304), inner(0x09b1631c), inner(0x09b167d0));
KIT_BODY(resident_a_action_change) {
  KIT_BEGIN(resident_a_action_change);
  KIT_FRAME_OPEN(RESIDENT_A_ACTION_CHANGE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  psp_store_u8(reg(R_S3) + RESIDENT_ACTOR_A_BLINK_HOLD, 0);
  if ((reg(R_S2) & 0xFFFF) >= SET_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESIDENT_A_CORE_CHANGE_CASES + 4 * (reg(R_S2) & 0xFFFF)));

  KIT_LABEL(0x09b1620c);  // set 0
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, resident_a_change_action_set0);
  goto leave;

  KIT_LABEL(0x09b16220);  // set 1
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, resident_a_change_action_set1);
  goto leave;

  KIT_LABEL(0x09b16234);  // set 2
  set_change(reg(R_S3), 2, reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(3, actor_change_action);
  goto leave;

  KIT_LABEL(0x09b16248);  // set 3
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(4, resident_a_change_action_set3);
  goto leave;

  KIT_LABEL(0x09b1625c);  // set 5: action 4 first places the actor when its record asks for it
  if ((reg(R_S1) & 0xFFFF) == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(6, actor_place_from_area_table);
    }
  }
  set_change(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(7, actor_change_action);
  goto leave;

  KIT_LABEL(0x09b162a8);  // set 4: the gauge steps of actions 6 to 8
  reg(R_A0) = reg(R_S3);
  if ((reg(R_S1) & 0xFFFF) == 6) {
    KIT_CALL_NOADDR(8, actor_gauge2_end);
  } else if ((reg(R_S1) & 0xFFFF) == 7) {
    KIT_CALL_NOADDR(9, actor_gauge_dispatch);
  } else if ((reg(R_S1) & 0xFFFF) == 8) {
    KIT_CALL_NOADDR(10, actor_gauge3_end);
  }
  reg(R_A0) = reg(R_S3);

  KIT_LABEL(0x09b16304);  // set 6, and the end of set 4's block
  set_change(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(11, actor_change_action);
  goto leave;

  KIT_LABEL(0x09b1631c);  // set 7: action 16 places the actor by its area; always in the air
  if ((reg(R_S1) & 0xFFFF) == 16) {
    const u32 base = resident::area_base_id(psp_load_u16(reg(R_S3) + GAME_ACTOR_AREA));
    const u32 index = base == 167 ? 9 : base == 100 ? 8 : base == 34 ? 1 : 0;
    if (index != 0) {
      const u32 e = RESIDENT_A_CORE_PLACEMENTS + PLACEMENT_SIZE * index;
      const u32 quad = kit::add(reg(R_SP), CHANGE_QUAD);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_u32(reg(R_S3) + GAME_ACTOR_POSITION + i, psp_load_u32(e + i));
        psp_store_u32(reg(R_S3) + GAME_ACTOR_FRAME_START + i, psp_load_u32(e + i));
        psp_store_u32(quad + i, psp_load_u32(e + 12 + i));
      }
      psp_store_float(reg(R_S3) + GAME_ACTOR_POSITION_W, 0.0f);
      psp_store_float(reg(R_S3) + GAME_ACTOR_FRAME_START_W, 0.0f);
      psp_store_float(quad + VEC4_W, 0.0f);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = kit::add(reg(R_S3), GAME_ACTOR_POSITION);
      reg(R_A2) = quad;
      KIT_CALL_NOADDR(12, yaw_between_points);
      psp_store_u32(reg(R_S3) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    }
  }
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 2);
  set_change(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(13, actor_change_action);

leave:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b167d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b16870 resident_a_change_action_set0: a0 = actor, a1 = action, a2 = mode (s0, s1, s2).
constexpr kit::frame_layout RESIDENT_A_CHANGE_ACTION_SET0_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_change_action_set0) {
  KIT_ENTER(resident_a_change_action_set0);
  KIT_FRAME_OPEN(RESIDENT_A_CHANGE_ACTION_SET0_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 action = reg(R_S1) & 0xFFFF;
    if (action == 16) {
      KIT_CALL_NOADDR(1, actor_gauge3_raise_threshold);
    } else if (action == 15) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTER_1522, 0);
    } else if (action == 14) {
      KIT_CALL_NOADDR(2, actor_gauge1_raise_threshold);
    } else if (action == 13) {
      KIT_CALL_NOADDR(3, actor_gauge1_end);
    } else if (action == 10) {
      KIT_CALL_NOADDR(4, actor_gauge2_raise_threshold);
    } else if (action == 8) {
      KIT_CALL_NOADDR(5, actor_gauge0_raise_threshold);
    } else if (action == 7) {
      KIT_CALL_NOADDR(6, actor_gauge0_end);
    } else if (action == 12) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
          !((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && (reg(R_S2) & 0xFF) == 0) &&
          slot_substitutes(reg(R_S0))) {
        reg(R_S1) = SUBSTITUTE_ACTION;
      }
    } else if (action == 1) {
      if (slot_substitutes(reg(R_S0))) reg(R_S1) = SUBSTITUTE_ACTION;
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  set_change(reg(R_S0), 0, reg(R_S1), reg(R_S2));
  KIT_CALL_NOADDR(7, actor_change_action);
  KIT_FRAME_RETURN();
}

// 0x09b16ac8 resident_a_change_action_set1: a0 = actor, a1 = action, a2 = mode (s0, s1, s2).
constexpr kit::frame_layout RESIDENT_A_CHANGE_ACTION_SET1_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_change_action_set1) {
  KIT_ENTER(resident_a_change_action_set1);
  KIT_FRAME_OPEN(RESIDENT_A_CHANGE_ACTION_SET1_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  if ((reg(R_S1) & 0xFFFF) == 1) {
    reg(R_A1) = 2;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 300.0f;
    KIT_CALL_NOADDR(1, actor_turn_rate_update);
  } else if ((reg(R_S1) & 0xFFFF) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) {
    reg(R_S1) = SUBSTITUTE_ACTION;
  }
  set_change(reg(R_S0), 1, reg(R_S1), reg(R_S2));
  KIT_CALL_NOADDR(2, actor_change_action);
  KIT_FRAME_RETURN();
}

// 0x09b16b60 resident_a_change_action_set2: a0 = actor, a1 = action, a2 = mode.
KIT_BODY(resident_a_change_action_set2) {
  KIT_ENTER(resident_a_change_action_set2);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 2;
  KIT_TAIL(actor_change_action);
}

// 0x09b16b70 resident_a_change_action_set3: a0 = actor, a1 = action, a2 = mode. The actions the
// case table sends to 0x09b16b9c first decide the turn flag.
KIT_ENTRIES(resident_a_change_action_set3, inner(0x09b16b9c), inner(0x09b16bc4), inner(0x09b16bc8));
KIT_BODY(resident_a_change_action_set3) {
  KIT_BEGIN(resident_a_change_action_set3);
  if ((reg(R_A1) & 0xFFFF) >= SET3_CASE_COUNT) goto change;
  KIT_JUMP(psp_load_u32(RESIDENT_A_CORE_SET3_CASES + 4 * (reg(R_A1) & 0xFFFF)));

  KIT_LABEL(0x09b16b9c);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_APPROACH, 0);
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER) != NO_SLOT) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_APPROACH, 1);
  }

change:
  KIT_LABEL(0x09b16bc4);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);

  KIT_LABEL(0x09b16bc8);
  reg(R_A1) = 3;
  KIT_TAIL(actor_change_action);
  KIT_END();
}

// 0x09b16f60 resident_a_enter_action_0_1: a0 = actor; ends an action of sets 0 to 3 with a
// decision request and the change to (0, 1).
KIT_BODY(resident_a_enter_action_0_1) {
  KIT_ENTER(resident_a_enter_action_0_1);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, SPEED_1_2);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(resident::action_change_of(reg(R_A0)));
}

}  // namespace game::game_task
