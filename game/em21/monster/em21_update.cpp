// The em21 monster's per-frame update: the status services of the actor core, the stance's action
// request while the monster is in the current area, the vitals, the reaction case of the code the
// vitals return (overlay data; one case goes on by the body part that was hit), and the tail: the
// scripted action of one setup, the step bookkeeping, the handler of the current action group (run
// again in the same frame when an action change happened) and the height bounds of stance 4. The
// reaction cases and the tail are inner entries of the update: they run in its 32-byte frame with
// s0 = the monster and the vitals' status byte at sp+28, and the tail pops it. Main thread only,
// while the em21 overlay is loaded.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/em21.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 MOTION_FLAG_80 = 0x80;
constexpr u32 STANCE_0 = 0, STANCE_4 = 4;
constexpr u32 FLAG_KEEP_GROUP = 4, FLAG_KEEP_SUBACTION = 17;  // the pair that keeps the em21 flag
constexpr u32 MODE_LIVE = 1;
constexpr u32 REACTION_CODES = 19;

constexpr u32 REACTION_MODE = 2;
constexpr u32 REACTION_GROUP = 4;  // the group of most reactions, a1 of the stance branches
constexpr u32 PARTS = 8;
constexpr u32 PART_WITH_OWN_REACTION = 3;

constexpr u32 SCRIPTED_SETUP = 10211;
constexpr u32 SCRIPT_OFF_FLAG = 331;
constexpr u32 SCRIPTED_AREA = 142;
constexpr u32 SCRIPTED_GROUP = 6, SCRIPTED_SUBACTION = 1, SCRIPTED_MODE = 1;

// The update's 32-byte frame: ra +12, s0 +8 and the status byte the vitals copy at +28.
constexpr u32 FRAME = 32, RA_SLOT = 12, S0_SLOT = 8, STATUS_SLOT = 28;

struct Pair {
  u32 group, sub;
};

u32 monster() { return reg(R_S0); }
u32 stance() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }
u32 group() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET); }
bool special() { return psp_load_u8(monster() + GAME_ACTOR_SPECIAL_DOWN) != 0; }

bool running(std::initializer_list<Pair> set) {
  const u32 g = group();
  const u32 s = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
  for (const Pair& p : set) {
    if (p.group == g && p.sub == s) return true;
  }
  return false;
}

void set_up_action_change(u32 g, u32 s) {
  reg(R_A0) = monster();
  reg(R_A1) = g;
  reg(R_A2) = s;
  reg(R_A3) = 0;
}

void set_request(u32 g, u32 s) {
  reg(R_A0) = monster();
  reg(R_A1) = g;
  reg(R_A2) = s;
  reg(R_A3) = REACTION_MODE;
}

u32 action_change() { return psp_load_u32(psp_load_u32(monster() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE); }

void clear_action_choice() { psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0); }

// The scripted action (6, 1) is due: the monster stands in the current area, which is area 142
// in its canonical form, while the scene runs and the monster is not in group 6 already.
bool scripted_action_due() {
  const u32 area = psp_load_u16(monster() + GAME_ACTOR_AREA);
  return game_task::area_id_canonical(area) == SCRIPTED_AREA &&
         area == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
         psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 && group() != SCRIPTED_GROUP;
}

}  // namespace

// The monster's change-action virtual operation with (G, S) in mode 2; N numbers the call.
#define EM21_REQUEST(N, G, S) \
  set_request(G, S);          \
  KIT_CALL_TO_NOADDR(N, action_change())

// 0x09d1a368 em21_update: a0 = the monster.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em21_update, inner(0x09d1a528), inner(0x09d1a5a8), inner(0x09d1a5ec), inner(0x09d1a708),
            inner(0x09d1a734), inner(0x09d1a790), inner(0x09d1a7d4), inner(0x09d1a9d4), inner(0x09d1ab90),
            inner(0x09d1ad1c), inner(0x09d1af08), inner(0x09d1af64), inner(0x09d1af68), inner(0x09d1afd4),
            inner(0x09d1aff8), inner(0x09d1b01c), inner(0x09d1b040), inner(0x09d1b044), inner(0x09d1b0cc),
            inner(0x09d1b0e4), inner(0x09d1b0fc), inner(0x09d1b118), inner(0x09d1b148), inner(0x09d1b16c));
KIT_BODY(em21_update) {
  KIT_BEGIN(em21_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_80);
  if (stance() != STANCE_4 &&
      !(group() == FLAG_KEEP_GROUP && psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == FLAG_KEEP_SUBACTION)) {
    psp_store_u8(monster() + EM21_MONSTER_WORK + EM21_WORK_FLAG, 0);
  }
  if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u8(monster() + GAME_ACTOR_MODE) == MODE_LIVE) {
    if (stance() == STANCE_0) {
      reg(R_A0) = monster();
      reg(R_A1) = 0;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, game_task::actor_status_flag_update);
    } else if (stance() == STANCE_4) {
      reg(R_A0) = monster();
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_status_flag_update);
    }
  } else if (psp_load_u16(monster() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
             group() != 5 && group() != 6) {
    if (stance() == STANCE_4) {
      reg(R_A0) = monster();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, em21_test_word1040_bit5);
      if ((reg(R_V0) & 0xFF) == 0) {
        set_up_action_change(0, 1);
        KIT_CALL_TO_NOADDR(4, action_change());
      }
    } else if (stance() == STANCE_0) {
      reg(R_A0) = monster();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, em21_test_word1040_bit5);
      if ((reg(R_V0) & 0xFF) == 1) {
        set_up_action_change(2, 0);
        KIT_CALL_TO_NOADDR(6, action_change());
      }
    }
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(7, game_task::actor_status_tick);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(8, game_task::actor_update_state_flags_a);
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(9, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_CODES) goto tail;
  KIT_JUMP(psp_load_u32(EM21_REACTION_CASES + 4 * (reg(R_V0) & 0xFF)));

  // The reaction cases: each picks the new action from the reaction, the stance, the part and the
  // running action, requests it in mode 2 and ends in the tail.
  KIT_LABEL(0x09d1a528);  // em21_reaction_group5
  if (stance() == 4) {
    EM21_REQUEST(10, 5, 2);
  } else if (stance() != 2) {
    if (special()) {
      EM21_REQUEST(11, 5, 1);
    } else {
      EM21_REQUEST(12, 5, 0);
    }
  }
  goto tail;

  KIT_LABEL(0x09d1a5a8);  // em21_reaction_4_12
  if (!special()) {
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
    KIT_CALL_NOADDR(13, game_task::actor_gauge_1914_set);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(14, game_task::actor_set_slot_triple);
    EM21_REQUEST(15, 4, 12);
  }
  goto tail;

  KIT_LABEL(0x09d1a5ec);  // em21_reaction_gauge3
  if (stance() == 4) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(16, game_task::actor_gauge3_end);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(17, game_task::actor_gauge3_raise_threshold);
  } else if (special()) {
    KIT_CALL_NOADDR_WITH(18, game_task::actor_reset_step_timer_b, monster());
    EM21_REQUEST(19, 4, 28);
  } else if (!running({{4, 25}, {4, 26}, {4, 6}})) {
    KIT_CALL_NOADDR_WITH(20, game_task::actor_reset_step_timer_b, monster());
    if ((kit::sub(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(monster() + GAME_ACTOR_YAW)) &
         0xFFFF) <= 0x8000) {
      EM21_REQUEST(21, 4, 26);
    } else {
      EM21_REQUEST(22, 4, 25);
    }
  }
  goto tail;

  KIT_LABEL(0x09d1a708);  // em21_reaction_4_24
  KIT_CALL_NOADDR_WITH(23, game_task::actor_reset_step_timer_d, monster());
  EM21_REQUEST(24, 4, 24);
  goto tail;

reaction_4_17:
  KIT_LABEL(0x09d1a734);  // em21_reaction_4_17
  if (stance() == 4 && !running({{4, 18}})) {
    EM21_REQUEST(25, 4, 17);
    reg(R_A0) = monster();
    reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HP_BRACKET));
    KIT_CALL_NOADDR(26, game_task::actor_hp_percent_bracket);
  }
  goto tail;

  KIT_LABEL(0x09d1a790);  // em21_reaction_4_6
  if (!running({{4, 6}})) {
    EM21_REQUEST(27, 4, 6);
  }
  goto tail;

  KIT_LABEL(0x09d1a7d4);  // em21_reaction_by_stance_a: stance rows in the order 1, 0, 4
  if (special()) {
    KIT_CALL_NOADDR_WITH(28, game_task::actor_reset_step_timer_a, monster());
    EM21_REQUEST(29, 4, 14);
  } else if (stance() == 1) {
    if (!running({{4, 11}, {4, 6}, {4, 7}})) {
      KIT_CALL_NOADDR_WITH(30, game_task::actor_reset_step_timer_a, monster());
      EM21_REQUEST(31, 4, 7);
    }
  } else if (stance() == 0) {
    if (!running({{4, 11}, {4, 6}, {4, 7}})) {
      KIT_CALL_NOADDR_WITH(32, game_task::actor_reset_step_timer_a, monster());
      EM21_REQUEST(33, 4, 11);
    }
  } else if (stance() == 4) {
    if (!running({{4, 15}, {4, 6}, {4, 18}, {4, 7}})) {
      KIT_CALL_NOADDR_WITH(34, game_task::actor_reset_step_timer_a, monster());
      EM21_REQUEST(35, 4, 18);
    }
  }
  goto tail;

  KIT_LABEL(0x09d1a9d4);  // em21_reaction_by_stance_b: stance rows in the order 4, 1, 0
  if (special()) {
    KIT_CALL_NOADDR_WITH(36, game_task::actor_reset_step_timer_e, monster());
    EM21_REQUEST(37, 6, 0);
  } else if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
    KIT_CALL_NOADDR_WITH(38, game_task::actor_reset_step_timer_e, monster());
    EM21_REQUEST(39, 6, 2);
  } else if (stance() == 4) {
    if (!running({{4, 22}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(40, game_task::actor_reset_step_timer_e, monster());
      EM21_REQUEST(41, 4, 22);
    }
  } else if (stance() == 1) {
    if (!running({{0, 16}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(42, game_task::actor_reset_step_timer_e, monster());
      EM21_REQUEST(43, 0, 16);
    }
  } else if (stance() == 0) {
    if (!running({{0, 12}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(44, game_task::actor_reset_step_timer_e, monster());
      EM21_REQUEST(45, 0, 12);
    }
  }
  goto tail;

  KIT_LABEL(0x09d1ab90);  // em21_reaction_by_stance_c: stance rows in the order 4, 1, 0
  if (psp_load_u8(monster() + GAME_ACTOR_REACTION_1521) == 8) {
    KIT_CALL_NOADDR_WITH(46, game_task::actor_reset_step_timer_c, monster());
    EM21_REQUEST(47, 0, 8);
  } else if (stance() == 4) {
    if (!running({{2, 19}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(48, game_task::actor_reset_step_timer_c, monster());
      EM21_REQUEST(49, 2, 19);
    }
  } else if (stance() == 1) {
    if (!running({{0, 14}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(50, game_task::actor_reset_step_timer_c, monster());
      EM21_REQUEST(51, 0, 14);
    }
  } else if (stance() == 0) {
    if (!running({{0, 5}, {4, 6}})) {
      KIT_CALL_NOADDR_WITH(52, game_task::actor_reset_step_timer_c, monster());
      EM21_REQUEST(53, 0, 5);
    }
  }
  goto tail;

  // em21_reaction_follow_up: the next action of a running one; the action choice is cleared after
  // the request.
  KIT_LABEL(0x09d1ad1c);
  {
    constexpr Pair FOLLOW_UPS[][2] = {{{0, 5}, {0, 6}},   {{0, 8}, {4, 19}},  {{0, 10}, {4, 20}}, {{0, 12}, {0, 13}},
                                      {{0, 14}, {0, 15}}, {{0, 18}, {0, 19}}, {{0, 41}, {0, 42}}, {{2, 19}, {2, 24}},
                                      {{2, 20}, {2, 25}}, {{4, 22}, {2, 25}}};
    u32 found = 0;
    for (const auto& f : FOLLOW_UPS) {
      if (running({f[0]})) {
        set_request(f[1].group, f[1].sub);
        found = 1;
        break;
      }
    }
    if (found == 0) goto tail;
  }
  KIT_CALL_TO_NOADDR(54, action_change());
  clear_action_choice();
  goto tail;

  KIT_LABEL(0x09d1af08);  // em21_reaction_4_17_or_stance
  if (stance() == 4) goto reaction_4_17;
  reg(R_V1) = stance();
  goto stance_switch;

  KIT_LABEL(0x09d1af64);  // em21_reaction_stance
  reg(R_V1) = stance();

stance_switch:
  // em21_reaction_stance_switch: v1 = the stance; stances 0 and 3 go on by the body part that
  // was hit.
  KIT_LABEL(0x09d1af68);
  reg(R_A1) = REACTION_GROUP;
  if (reg(R_V1) == 4) goto stance4;
  reg(R_A3) = REACTION_MODE;
  if (reg(R_V1) == 2) goto stance2;
  if (reg(R_V1) == 1) goto stance1;
  if (reg(R_V1) != 3 && reg(R_V1) != 0) goto tail;
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) >= PARTS) {
    reg(R_V0) = reg(R_A0);
    goto part_state;
  }
  KIT_JUMP(psp_load_u32(EM21_REACTIONS_PART_TABLE + 4 * reg(R_A0)));

  KIT_LABEL(0x09d1afd4);  // em21_reaction_part_4_0
  EM21_REQUEST(55, 4, 0);
  goto tail;

  KIT_LABEL(0x09d1aff8);  // em21_reaction_part_4_2
  EM21_REQUEST(56, 4, 2);
  goto tail;

  KIT_LABEL(0x09d1b01c);  // em21_reaction_part_4_3
  EM21_REQUEST(57, 4, 3);
  goto tail;

  KIT_LABEL(0x09d1b040);  // em21_reaction_part_state_entry: a0 = the part index
  reg(R_V0) = reg(R_A0) & 0xFF;

part_state:
  // em21_reaction_part_state: a0 = the part index, v0 = its low byte. A part in state 0 or 1
  // takes (4, 1); otherwise part 3 has a reaction of its own.
  KIT_LABEL(0x09d1b044);
  if (psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS,
                           kit::mul(reg(R_A0), ACTOR_DAMAGE_GAUGE_SIZE))) < 2) {
    EM21_REQUEST(58, 4, 1);
  } else if (reg(R_V0) == PART_WITH_OWN_REACTION) {
    EM21_REQUEST(59, 4, 23);
  } else {
    EM21_REQUEST(60, 4, 5);
  }
  goto tail;

stance1:
  KIT_LABEL(0x09d1b0cc);  // em21_reaction_stance1: a1 = the group, which is also the sub-action; a3 = the mode
  reg(R_A0) = monster();
  reg(R_A2) = reg(R_A1);
  KIT_CALL_TO_NOADDR(61, action_change());
  goto tail;

stance2:
  KIT_LABEL(0x09d1b0e4);  // em21_reaction_stance2: a1 = the group, a3 = the mode
  reg(R_A0) = monster();
  reg(R_A2) = 6;
  KIT_CALL_TO_NOADDR(62, action_change());
  goto tail;

stance4:
  KIT_LABEL(0x09d1b0fc);  // em21_reaction_stance4: a1 = the group
  reg(R_A0) = monster();
  reg(R_A2) = 17;
  reg(R_A3) = REACTION_MODE;
  KIT_CALL_TO_NOADDR(63, action_change());
  goto tail;

  KIT_LABEL(0x09d1b118);  // em21_reaction_4_0: the action choice is cleared after the request
  if (stance() != 2) {
    EM21_REQUEST(64, 4, 0);
    clear_action_choice();
  }
  goto tail;

  KIT_LABEL(0x09d1b148);  // em21_reaction_step_reset_2_18: in action (2, 18) the action choice is cleared
  if (group() == 2 && psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 18) {
    clear_action_choice();
  }

tail:
  KIT_LABEL(0x09d1b16c);  // em21_update_tail
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == SCRIPTED_SETUP) {
    reg(R_A0) = game_state();
    reg(R_A1) = SCRIPT_OFF_FLAG;
    KIT_CALL_NOADDR(65, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      if (scripted_action_due()) {
        reg(R_A0) = monster();
        reg(R_A1) = SCRIPTED_GROUP;
        reg(R_A2) = SCRIPTED_SUBACTION;
        reg(R_A3) = SCRIPTED_MODE;
        KIT_CALL_TO_NOADDR(66, action_change());
      }
      goto counted;  // the scripted branch skips the counter step
    }
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(67, game_task::actor_init_counter_1912);
counted:
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(68, game_task::actor_set_byte_1555);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(69, em21_run_action_handler);
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(70, em21_run_action_handler);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (stance() == STANCE_4) {
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) > psp_load_float(monster() + GAME_ACTOR_REFERENCE_HEIGHT)) {
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_REFERENCE_HEIGHT));
    }
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EM21_REQUEST

}  // namespace game::em21
