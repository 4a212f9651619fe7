// The em17 monster's per-frame status step: the status timer, the flag words, the landing
// countdown, the frame's hits and the reaction the vitals outcome asks for (through the two jump
// tables of the overlay's data), then the common tail with the scripted hold, the dispatch
// countdown and the action run. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// The step's 32-byte frame: s0 (the em17 block) +4, s1 (the monster) +8, ra +12, the vitals
// step's status byte +28.
constexpr u32 FRAME = 32, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12, STATUS_BYTE = 28;
constexpr u32 VITALS_CASE_COUNT = 19, PART_CASE_COUNT = 8;
constexpr u32 REACTION_MODE = 2, HOLD_MODE = 1;
constexpr u32 GROUP2_STANCE = 2;
constexpr u32 FLAG_HIT_REACTED = 0x20000;  // in the flag set +648
constexpr u32 SCRIPTED_QUEST = 10411, SCRIPTED_FLAG = 337, SCRIPTED_AREA = 167;
constexpr u32 STATUS_FLAG_INDEX = 1;

// The change request of a reaction, (group, index) with mode 2; the call's target.
u32 reaction(u32 group, u32 index) { return change_args(reg(R_S1), group, index, REACTION_MODE); }
bool special_down() { return psp_load_u8(reg(R_S1) + GAME_ACTOR_SPECIAL_DOWN) != 0; }
// A monster already in the target or in (4, 8) keeps its action.
bool held_or_in(u32 group, u32 index) { return in_action(reg(R_S1), group, index) || in_action(reg(R_S1), 4, 8); }
void monster_arg() { reg(R_A0) = reg(R_S1); }

// The scripted hold applies in the one quest while its progress flag is still clear.
bool scripted_quest() {
  return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == SCRIPTED_QUEST;
}

}  // namespace

// 0x09d1a2b0 em17_frame_status_step: a0 the monster. Its reaction entries are reached only through
// EM17_VITALS_CASES and EM17_PART_CASES and end in the tail 0x09d1a9e0. em17_react_part leaves
// the body part in v0 for the part entries; 0x09d1a890 reads it again for the break-count rule.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em17_frame_status_step, inner(0x09d1a330), inner(0x09d1a41c), inner(0x09d1a460),
            inner(0x09d1a4a4), inner(0x09d1a544), inner(0x09d1a604), inner(0x09d1a6a0),
            inner(0x09d1a798), inner(0x09d1a7bc), inner(0x09d1a820), inner(0x09d1a830),
            inner(0x09d1a850), inner(0x09d1a870), inner(0x09d1a890), inner(0x09d1a894),
            inner(0x09d1a91c), inner(0x09d1a9bc), inner(0x09d1a9e0));
KIT_BODY(em17_frame_status_step) {
  KIT_BEGIN(em17_frame_status_step);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM17_MONSTER_OWN_BLOCK);
  monster_arg();
  KIT_CALL_NOADDR(1, game_task::actor_status_tick);
  monster_arg();
  KIT_CALL_NOADDR(2, game_task::actor_update_state_flags_a);
  monster_arg();
  reg(R_A1) = 0;
  reg(R_A2) = STATUS_FLAG_INDEX;
  KIT_CALL_NOADDR(3, game_task::actor_status_flag_update);
  {
    const u32 left = psp_load_u16(reg(R_S1) + EM17_MONSTER_COUNTDOWN);
    if (left != 0) psp_store_u16(reg(R_S1) + EM17_MONSTER_COUNTDOWN, kit::sub(left, 1) & 0xFFFF);
  }
  monster_arg();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
  KIT_CALL_NOADDR(4, game_task::actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) < VITALS_CASE_COUNT) KIT_JUMP(psp_load_u32(EM17_VITALS_CASES + 4 * reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09d1a330);  // em17_react_group5
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == GROUP2_STANCE) {
    KIT_CALL_TO_NOADDR(5, reaction(5, 2));
  } else if (special_down()) {
    KIT_CALL_TO_NOADDR(6, reaction(5, 1));
  } else {
    monster_arg();
    KIT_CALL_NOADDR(7, em17_rest_test);
    if (reg(R_V0) != 0 || in_action(reg(R_S1), 0, 8) || in_action(reg(R_S1), 0, 12)) {
      KIT_CALL_TO_NOADDR(8, reaction(5, 3));
    } else {
      KIT_CALL_TO_NOADDR(9, reaction(5, 0));
    }
  }
  goto tail;

  KIT_LABEL(0x09d1a41c);  // em17_react_slot_triple
  if (!special_down()) {
    monster_arg();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
    KIT_CALL_NOADDR(10, game_task::actor_gauge_1914_set);
    monster_arg();
    KIT_CALL_NOADDR(11, game_task::actor_set_slot_triple);
    KIT_CALL_TO_NOADDR(12, reaction(4, 12));
  }
  goto tail;

  KIT_LABEL(0x09d1a460);  // em17_react_4_8
  if (!in_action(reg(R_S1), 4, 8)) KIT_CALL_TO_NOADDR(13, reaction(4, 8));
  goto tail;

  KIT_LABEL(0x09d1a4a4);  // em17_react_4_11
  if (special_down()) {
    monster_arg();
    KIT_CALL_NOADDR(14, game_task::actor_reset_step_timer_a);
    KIT_CALL_TO_NOADDR(15, reaction(4, 14));
  } else if (!held_or_in(4, 11)) {
    monster_arg();
    KIT_CALL_NOADDR(16, game_task::actor_reset_step_timer_a);
    KIT_CALL_TO_NOADDR(17, reaction(4, 11));
  }
  goto tail;

  KIT_LABEL(0x09d1a544);  // em17_react_0_27
  if (special_down()) {
    KIT_CALL_TO_NOADDR(18, reaction(6, 4));
  } else if (psp_load_u8(reg(R_S1) + GAME_ACTOR_COUNTER_1522) != 0) {
    KIT_CALL_TO_NOADDR(19, reaction(6, 5));
  } else if (!held_or_in(0, 27)) {
    monster_arg();
    KIT_CALL_NOADDR(20, game_task::actor_reset_step_timer_e);
    KIT_CALL_TO_NOADDR(21, reaction(0, 27));
  }
  goto tail;

  KIT_LABEL(0x09d1a604);  // em17_react_0_20
  if (special_down()) {
    monster_arg();
    KIT_CALL_NOADDR(22, game_task::actor_reset_step_timer_c);
    KIT_CALL_TO_NOADDR(23, reaction(0, 29));
  } else if (!held_or_in(0, 20)) {
    monster_arg();
    KIT_CALL_NOADDR(24, game_task::actor_reset_step_timer_c);
    KIT_CALL_TO_NOADDR(25, reaction(0, 20));
  }
  goto tail;

  KIT_LABEL(0x09d1a6a0);  // em17_react_follow_up: by the action index alone
  {
    const u32 index = index_of(reg(R_S1));
    if (index == 31) {
      KIT_CALL_TO_NOADDR(26, reaction(4, 20));
    } else if (index == 29) {
      KIT_CALL_TO_NOADDR(27, reaction(4, 19));
    } else if (index == 27) {
      KIT_CALL_TO_NOADDR(28, reaction(0, 28));
    } else if (index == 20) {
      KIT_CALL_TO_NOADDR(29, reaction(0, 24));
    } else if (index == 18) {
      KIT_CALL_TO_NOADDR(30, reaction(0, 23));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
      monster_arg();
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(31, game_task::actor_add_damage_points);
      goto tail;
    } else {
      goto tail;
    }
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09d1a798);  // em17_react_4_4
  KIT_CALL_TO_NOADDR(32, reaction(4, 4));
  goto tail;

  KIT_LABEL(0x09d1a7bc);  // em17_react_part
  monster_arg();
  reg(R_A1) = FLAG_HIT_REACTED;
  KIT_CALL_NOADDR(33, eboot::actor_flags_clear);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == GROUP2_STANCE) {
    KIT_CALL_TO_NOADDR(34, reaction(4, 8));
    goto tail;
  }
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART);
  // The actor core records parts 0 to 7 only; the table has no word for any other.
  if (reg(R_V0) < PART_CASE_COUNT) KIT_JUMP(psp_load_u32(EM17_PART_CASES + 4 * reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09d1a820);  // em17_react_part_group4
  monster_arg();
  KIT_CALL_NOADDR(35, em17_change_to_action_4_15_or_4_0);
  goto tail;

  KIT_LABEL(0x09d1a830);  // em17_react_part_4_15
  KIT_CALL_TO_NOADDR(36, reaction(4, 15));
  goto tail;

  KIT_LABEL(0x09d1a850);  // em17_react_part_4_2
  KIT_CALL_TO_NOADDR(37, reaction(4, 2));
  goto tail;

  KIT_LABEL(0x09d1a870);  // em17_react_part_4_3
  KIT_CALL_TO_NOADDR(38, reaction(4, 3));
  goto tail;

  KIT_LABEL(0x09d1a890);  // em17_react_part_shared: the body part again
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART);
  KIT_LABEL(0x09d1a894);  // em17_react_part_by_breaks: v0 = the body part
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * reg(R_V0)) < 2) {
    KIT_CALL_TO_NOADDR(39, reaction(4, 1));
  } else if (reg(R_V0) == 3) {
    KIT_CALL_TO_NOADDR(40, reaction(4, 6));
  } else {
    KIT_CALL_TO_NOADDR(41, reaction(4, 5));
  }
  goto tail;

  KIT_LABEL(0x09d1a91c);  // em17_react_4_16
  if (special_down()) {
    monster_arg();
    KIT_CALL_NOADDR(42, game_task::actor_reset_step_timer_b);
    KIT_CALL_TO_NOADDR(43, reaction(4, 22));
  } else if (!held_or_in(4, 16)) {
    monster_arg();
    KIT_CALL_NOADDR(44, game_task::actor_reset_step_timer_b);
    KIT_CALL_TO_NOADDR(45, reaction(4, 16));
  }
  goto tail;

  KIT_LABEL(0x09d1a9bc);  // em17_react_4_21
  monster_arg();
  KIT_CALL_NOADDR(46, game_task::actor_reset_step_timer_d);
  KIT_CALL_TO_NOADDR(47, reaction(4, 21));

tail:
  KIT_LABEL(0x09d1a9e0);  // em17_frame_status_tail
  if (scripted_quest()) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = SCRIPTED_FLAG;
    KIT_CALL_NOADDR(48, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      const u32 area = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
      const u32 state = psp_load_u32(GAME_STATE_PTR);
      if (game_task::area_id_remap(area) == SCRIPTED_AREA && area == psp_load_u16(state + GAME_STATE_AREA_ID) &&
          psp_load_u8(state + GAME_STATE_SCENE_RUNNING) == 1 && group_of(reg(R_S1)) != 6) {
        KIT_CALL_TO_NOADDR(49, change_args(reg(R_S1), 6, 0, HOLD_MODE));
      }
      goto cleared;
    }
  }
  monster_arg();
  KIT_CALL_NOADDR(50, game_task::actor_countdown_1912_tick);
cleared:
  monster_arg();
  KIT_CALL_NOADDR(51, game_task::actor_clear_bytes_975_1555);
  monster_arg();
  KIT_CALL_NOADDR(52, em17_run_action);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    monster_arg();
    KIT_CALL_NOADDR(53, em17_run_action);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (group_of(reg(R_S1)) == 2 && kit::sext8(psp_load_u8(reg(R_S1) + EM17_MONSTER_SURVIVAL_HOLD)) == 1) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
