// The em75 monster's per-frame status step: the actor core's status and vitals updaters with the
// kind rules, then a jump through the status case table into the case of the frame's status code.
// Each case (and the hit-region reaction with its two region tables) requests the monster's next
// action and goes on at the kind and flag checks: the scripted triggers of the four kinds (a
// scenario, a progress flag, an area and a group-6 action), the actor core's counter service, the
// current action run once or twice and the posture bytes, which close the step's frame. It is one
// guest routine: every case and the checks run in its 32-byte frame. Main thread only, while em75
// holds the monster slot.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The step's 32-byte frame, which every case runs in: s0 (actor + 1936) +4, s1 (the actor) +8,
// ra +12, the status byte of the vitals update +28.
constexpr u32 FRAME = 32, AT_S0 = 4, AT_S1 = 8, AT_RA = 12, AT_STATUS = 28;

constexpr u32 STATUS_CASES = 19, REGIONS = 8;
constexpr u32 REQUEST_MODE = 2;
constexpr u32 MOTION_1055 = 1055;
constexpr u32 EFFECT_BIT = 0x20, FLAG_0x80 = 0x80, ACTION_FLAG_0x20000 = 0x20000;

u32 actor() { return reg(R_S1); }
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
bool kind_75_81() { return kind() == 75 || kind() == 81; }
bool kind_76_88() { return kind() == 76 || kind() == 88; }
u32 state() { return psp_load_u8(actor() + GAME_ACTOR_GROUND); }
bool effect_bit() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }
bool special_down() { return psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
bool second_reaction() { return psp_load_u8(actor() + GAME_ACTOR_COUNTER_1522) != 0; }
bool current(u32 group, u32 number) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == group && psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == number;
}
bool in_area_rule_set(u32 h, std::initializer_list<u32> set) {
  for (const u32 v : set)
    if (h == v) return true;
  return false;
}

// The kind and flag checks' rules.
constexpr u32 KIND_75 = 75, KIND_76 = 76, KIND_81 = 81, KIND_88 = 88;
constexpr u32 SCRIPTED_GROUP = 6, POSTURE_GROUP = 2;
constexpr u32 POSTURE_MARK = 2;

// One scripted trigger: its progress flag, the effective area it wants and its group-6 action.
struct Trigger {
  u32 flag, area, index;
};
// The trigger of kinds 75 and 81 in the current scenario (flag 0 for none).
Trigger scenario_trigger() {
  const u32 scenario = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  if (scenario == 11201) return {358, 252, 7};
  if (scenario == 10401) return {348, 106, 1};
  if (scenario == 10004) return {347, 109, 0};
  return {0, 0, 0};
}
Trigger kind_trigger(u32 kind) {
  if (kind == KIND_75 || kind == KIND_81) return scenario_trigger();
  if (kind == KIND_76) return {352, 88, 2};
  if (kind == KIND_88) return {355, 80, 6};
  return {0, 0, 0};
}
// The area tests of a row: the effective area is the target and the actor is in the current area.
bool in_target_area(u32 actor, u32 target) {
  const u32 id = psp_load_u16(actor + GAME_ACTOR_AREA);
  return game_task::area_id_remap(id) == target && psp_load_u16(game_state() + GAME_STATE_AREA_ID) == id;
}
// The further conditions of kinds 75 and 81: the scene runs and the actor is not in group 6.
bool scene_conditions(u32 actor) {
  return psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
         psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != SCRIPTED_GROUP;
}
void mark_postures(u32 actor, bool with_1216) {
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, POSTURE_MARK);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, POSTURE_MARK);
  if (with_1216) psp_store_u8(actor + GAME_ACTOR_HIT_LOCKOUT, POSTURE_MARK);
}

}  // namespace

// request (G, NUMBER): the actor's virtual action request with mode 2; N numbers the call.
#define EM75_REQUEST(N, G, NUMBER)                                                           \
  do {                                                                                       \
    kit::reg(R_A0) = actor();                                                                \
    kit::reg(R_A1) = (G);                                                                    \
    kit::reg(R_A2) = (NUMBER);                                                               \
    kit::reg(R_A3) = REQUEST_MODE;                                                           \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_ACTION_CHANGE)); \
  } while (0)
// The guarded request (G, NUMBER): nothing while (G, NUMBER) or (4, 8) runs, else the timer
// reset TIMER and the request (N0, N1).
#define EM75_GUARDED_REQUEST(N, G, NUMBER, TIMER)            \
  do {                                                       \
    if (!current((G), (NUMBER)) && !current(4, 8)) {         \
      KIT_CALL_NOADDR_WITH(N##0, game_task::TIMER, actor()); \
      EM75_REQUEST(N##1, (G), (NUMBER));                     \
    }                                                        \
  } while (0)
// Every case goes on at the kind and flag checks, in the step's frame.
#define EM75_CASE_EXIT() goto kind_flag_checks
// The region rule: (4, 1) for a region byte below 2, else (4, 5) for regions 6 and 7, else (4, 6).
#define EM75_REGION_RULE(N)                                                                      \
  do {                                                                                           \
    if (psp_load_u8(kit::add(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(8, kit::reg(R_V0)))) < 2) {  \
      EM75_REQUEST(N##0, 4, 1);                                                                  \
    } else if (kit::reg(R_V0) == 6 || kit::reg(R_V0) == 7) {                                     \
      EM75_REQUEST(N##1, 4, 5);                                                                  \
    } else {                                                                                     \
      EM75_REQUEST(N##2, 4, 6);                                                                  \
    }                                                                                            \
  } while (0)

// 0x09d35328 em75_status_step: a0 the monster. The updaters and kind rules, then the case of the
// status code through the table (v0 the code) or, from code 19 on, the update tail (v1 the kind).
// The cases, the hit-region reaction with its two tables and rules, and the kind and flag checks
// that end every case and close the frame are entries of this body.
constexpr kit::frame_layout EM75_STATUS_STEP_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S1, AT_S1}, {R_S0, AT_S0}}};
KIT_ENTRIES(em75_status_step, inner(0x09d355cc), inner(0x09d356c0), inner(0x09d35758), inner(0x09d3579c),
            inner(0x09d358f0), inner(0x09d359dc), inner(0x09d35b60), inner(0x09d35cc0), inner(0x09d35ce4),
            inner(0x09d35dd0), inner(0x09d35df4), inner(0x09d35e18), inner(0x09d35e1c), inner(0x09d35ea8),
            inner(0x09d35ed0), inner(0x09d35ef4), inner(0x09d35f18), inner(0x09d35f1c), inner(0x09d35fa8),
            inner(0x09d35fd8), inner(0x09d36078), inner(0x09d360a4), inner(0x09d36310), inner(0x09d36314));
KIT_BODY(em75_status_step) {
  KIT_BEGIN(em75_status_step);
  KIT_FRAME_OPEN(EM75_STATUS_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + EM75_MONSTER_ACTION_WORK;
  KIT_CALL_NOADDR_WITH(1, game_task::actor_kind_hp_fraction, actor());
  if (kind_75_81()) KIT_CALL_NOADDR_WITH(2, game_task::actor_status_tick, actor());
  KIT_CALL_NOADDR_WITH(3, game_task::actor_update_state_flags_a, actor());
  if (kind_75_81()) {
    if (psp_load_u8(actor() + GAME_ACTOR_HOLD_MARK_B) != 1 && effect_bit()) {
      {
        const u32 area = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
        const u32 h = psp_load_u16(MAP_VARIANT_TABLE + 2 * area);
        reg(R_V1) = h == 0xFFFF ? area : h;
      }
      if (in_area_rule_set(reg(R_V1), {31, 30, 28, 26, 20, 6})) {
        KIT_CALL_NOADDR_WITH(4, game_task::actor_update_byte_1350, actor());
      } else if (in_area_rule_set(reg(R_V1), {11, 27, 3})) {
        KIT_CALL_NOADDR_WITH(5, game_task::actor_update_byte_1350, actor());
        KIT_CALL_NOADDR_WITH(6, game_task::actor_adjust_1172_by_kind, actor());
      } else {
        KIT_CALL_NOADDR_WITH(7, game_task::actor_adjust_1172_by_kind, actor());
      }
    }
    if (state() == 2) {
      psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & ~FLAG_0x80);
    } else {
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(8, game_task::actor_status_flag_update);
    }
  }
  {
    const u32 countdown = psp_load_u16(actor() + EM75_MONSTER_COUNTDOWN);
    if (countdown != 0) psp_store_u16(actor() + EM75_MONSTER_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  if (kind_76_88()) {
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(9, game_task::actor_halfword_1908_get);
    psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, reg(R_V0) == 1 ? 1 : 0);
    if (state() == 4) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
  } else {
    psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, effect_bit() ? 1 : 0);
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), AT_STATUS);
  KIT_CALL_NOADDR(10, game_task::actor_update_vitals);
  reg(R_V0) = reg(R_V0) & 0xFF;
  if (reg(R_V0) < STATUS_CASES) KIT_JUMP(psp_load_u32(EM75_STATUS_CASES + 4 * reg(R_V0)));
  reg(R_V1) = kind();
  goto update_tail;

  // 0x09d355cc em75_status_case_set5: (5, 2) in state 2 or, for kinds 75/81, in state 4; (5, 3)
  // for kinds 76/88 in state 4; else (5, 1) on a special down, (5, 0) otherwise.
  KIT_LABEL(0x09d355cc);
  if (state() == 2 || (kind_75_81() && state() == 4)) {
    EM75_REQUEST(11, 5, 2);
  } else if (kind_76_88() && state() == 4) {
    EM75_REQUEST(12, 5, 3);
  } else {
    EM75_REQUEST(13, 5, special_down() ? 1 : 0);
  }
  EM75_CASE_EXIT();

  // 0x09d356c0 em75_status_case_4_12: nothing on a special down; (4, 28) for kind 81 without
  // the effect bit and gauge code 0; else the gauge from the status byte, the slot triple and
  // (4, 12).
  KIT_LABEL(0x09d356c0);
  if (!special_down()) {
    if (kind() == 81 && !effect_bit() && psp_load_u8(actor() + GAME_ACTOR_GAUGE_CODE) == 0) {
      EM75_REQUEST(14, 4, 28);
    } else {
      reg(R_A0) = actor();
      reg(R_A1) = kit::add(reg(R_SP), AT_STATUS);
      KIT_CALL_NOADDR(15, game_task::actor_gauge_1914_set);
      KIT_CALL_NOADDR_WITH(16, game_task::actor_set_slot_triple, actor());
      EM75_REQUEST(17, 4, 12);
    }
  }
  EM75_CASE_EXIT();

  // 0x09d35758 em75_status_case_4_8: (4, 8) unless it runs.
  KIT_LABEL(0x09d35758);
  if (!current(4, 8)) EM75_REQUEST(18, 4, 8);
  EM75_CASE_EXIT();

  // 0x09d3579c em75_status_case_4_11: (4, 14) on a special down; (4, 26) for kinds 76/88 in
  // state 4 unless it runs; (4, 8) unguarded for kind 81 in state 4; else the guarded (4, 11).
  KIT_LABEL(0x09d3579c);
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(19, game_task::actor_reset_step_timer_a, actor());
    EM75_REQUEST(20, 4, 14);
  } else if (kind_76_88() && state() == 4 && !current(4, 26)) {
    KIT_CALL_NOADDR_WITH(21, game_task::actor_reset_step_timer_a, actor());
    EM75_REQUEST(22, 4, 26);
  } else if (kind() == 81 && state() == 4) {
    EM75_REQUEST(23, 4, 8);
  } else {
    EM75_GUARDED_REQUEST(24, 4, 11, actor_reset_step_timer_a);
  }
  EM75_CASE_EXIT();

  // 0x09d358f0 em75_status_case_0_17: on a reaction byte, timer e and the kind check, then (6, 4)
  // or (6, 5); else the guarded (0, 17).
  KIT_LABEL(0x09d358f0);
  KIT_CALL_NOADDR_WITH(25, game_task::actor_test_bytes_1520_1522, actor());
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(26, game_task::actor_reset_step_timer_e, actor());
    KIT_CALL_NOADDR_WITH(27, game_task::actor_kind_hp_fraction, actor());
    if (special_down()) {
      EM75_REQUEST(28, 6, 4);
      EM75_CASE_EXIT();
    }
    if (second_reaction()) {
      EM75_REQUEST(29, 6, 5);
      EM75_CASE_EXIT();
    }
  }
  EM75_GUARDED_REQUEST(30, 0, 17, actor_reset_step_timer_e);
  EM75_CASE_EXIT();

  // 0x09d359dc em75_status_case_0_15: (0, 19) on a special down, (0, 15) on the second byte,
  // (0, 31) for kinds 76/88 in state 4 unless it runs, (4, 8) unguarded for kind 81 in state 4,
  // else the guarded (0, 15).
  KIT_LABEL(0x09d359dc);
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(31, game_task::actor_reset_step_timer_c, actor());
    EM75_REQUEST(32, 0, 19);
  } else if (second_reaction()) {
    KIT_CALL_NOADDR_WITH(33, game_task::actor_reset_step_timer_c, actor());
    EM75_REQUEST(34, 0, 15);
  } else if (kind_76_88() && state() == 4 && !current(0, 31)) {
    KIT_CALL_NOADDR_WITH(35, game_task::actor_reset_step_timer_c, actor());
    EM75_REQUEST(36, 0, 31);
  } else if (kind() == 81 && state() == 4) {
    EM75_REQUEST(37, 4, 8);
  } else {
    EM75_GUARDED_REQUEST(38, 0, 15, actor_reset_step_timer_c);
  }
  EM75_CASE_EXIT();

  // 0x09d35b60 em75_status_case_followup: the follow-up of the current action number, whatever
  // the group; the step byte cleared, and after 13 and 28 the hit-point bracket.
  KIT_LABEL(0x09d35b60);
  {
    struct Followup {
      u32 number, group, next;
      bool bracket;
    };
    static constexpr Followup FOLLOWUPS[7] = {{13, 0, 14, true}, {15, 0, 16, false}, {17, 0, 18, false},
                                              {19, 4, 18, false}, {20, 4, 19, false}, {28, 0, 29, true},
                                              {31, 0, 32, false}};
    reg(R_V1) = 7;
    for (u32 i = 0; i < 7; ++i)
      if (FOLLOWUPS[i].number == psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER)) reg(R_V1) = i;
    if (reg(R_V1) < 7) {
      reg(R_T9) = reg(R_V1);
      psp_store_u32(kit::add(reg(R_SP), AT_STATUS - 4), reg(R_T9));  // the row across the request
      EM75_REQUEST(39, FOLLOWUPS[reg(R_T9)].group, FOLLOWUPS[reg(R_T9)].next);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      if (FOLLOWUPS[psp_load_u32(kit::add(reg(R_SP), AT_STATUS - 4))].bracket) KIT_CALL_NOADDR_WITH(
          40, game_task::actor_add_damage_points, actor(),
          kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET)));
    }
  }
  EM75_CASE_EXIT();

  // 0x09d35cc0 em75_status_case_4_4: (4, 4).
  KIT_LABEL(0x09d35cc0);
  EM75_REQUEST(41, 4, 4);
  EM75_CASE_EXIT();

  // 0x09d35ce4 em75_status_case_region: (4, 8) in state 2 or, for kinds 75/81, in state 4; the bit
  // sets merged; (4, 24) for kinds 76/88 in state 4; else the hit region R (a0) through the kind-81
  // table (the rule for R of 8 or more, v0 = R) or through the other kinds' dispatcher.
  KIT_LABEL(0x09d35ce4);
  if (state() == 2 || (kind_75_81() && state() == 4)) {
    EM75_REQUEST(42, 4, 8);
    EM75_CASE_EXIT();
  }
  KIT_CALL_NOADDR_WITH(43, game_task::actor_apply_1910_requests, actor());
  if (kind_76_88() && state() == 4) {
    EM75_REQUEST(44, 4, 24);
    EM75_CASE_EXIT();
  }
  reg(R_A0) = psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART);
  if (kind() != 81) goto region_dispatch_b;
  if (reg(R_A0) < REGIONS) KIT_JUMP(psp_load_u32(EM75_REGION_CASES_81 + 4 * reg(R_A0)));
  reg(R_V0) = reg(R_A0);
  goto region_rule_a;

  // 0x09d35dd0 em75_region_case_4_0_a: (4, 0).
  KIT_LABEL(0x09d35dd0);
  EM75_REQUEST(45, 4, 0);
  EM75_CASE_EXIT();
  // 0x09d35df4 em75_region_case_4_1_a: (4, 1).
  KIT_LABEL(0x09d35df4);
  EM75_REQUEST(46, 4, 1);
  EM75_CASE_EXIT();
  // 0x09d35e18 em75_region_case_rule_a: v0 = R, then the region rule.
  KIT_LABEL(0x09d35e18);
  reg(R_V0) = reg(R_A0) & 0xFF;
region_rule_a:
  // 0x09d35e1c em75_region_rule_a: v0 = a0 = the hit region R.
  KIT_LABEL(0x09d35e1c);
  EM75_REGION_RULE(9);
  EM75_CASE_EXIT();

region_dispatch_b:
  // 0x09d35ea8 em75_region_dispatch_b: a0 the hit region R of a kind other than 81: its case
  // through the table, or the rule for R of 8 or more (v0 = R).
  KIT_LABEL(0x09d35ea8);
  if (reg(R_A0) < REGIONS) KIT_JUMP(psp_load_u32(EM75_REGION_CASES + 4 * reg(R_A0)));
  reg(R_V0) = reg(R_A0);
  goto region_rule_b;
  // 0x09d35ed0 em75_region_case_4_0_b: (4, 0).
  KIT_LABEL(0x09d35ed0);
  EM75_REQUEST(47, 4, 0);
  EM75_CASE_EXIT();
  // 0x09d35ef4 em75_region_case_4_1_b: (4, 1).
  KIT_LABEL(0x09d35ef4);
  EM75_REQUEST(48, 4, 1);
  EM75_CASE_EXIT();
  // 0x09d35f18 em75_region_case_rule_b: v0 = R, then the region rule.
  KIT_LABEL(0x09d35f18);
  reg(R_V0) = reg(R_A0) & 0xFF;
region_rule_b:
  // 0x09d35f1c em75_region_rule_b: the region rule again (v0 = a0 = R).
  KIT_LABEL(0x09d35f1c);
  EM75_REGION_RULE(8);
  EM75_CASE_EXIT();

  // 0x09d35fa8 em75_status_case_4_0: (4, 0) and the step byte cleared, unless in state 2.
  KIT_LABEL(0x09d35fa8);
  if (state() != 2) {
    EM75_REQUEST(49, 4, 0);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  EM75_CASE_EXIT();

  // 0x09d35fd8 em75_status_case_4_20: (4, 21) on a special down, else the guarded (4, 20).
  KIT_LABEL(0x09d35fd8);
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(55, game_task::actor_reset_step_timer_b, actor());
    EM75_REQUEST(56, 4, 21);
  } else {
    EM75_GUARDED_REQUEST(57, 4, 20, actor_reset_step_timer_b);
  }
  EM75_CASE_EXIT();

  // 0x09d36078 em75_status_case_4_23: timer d and (4, 23).
  KIT_LABEL(0x09d36078);
  KIT_CALL_NOADDR_WITH(58, game_task::actor_reset_step_timer_d, actor());
  EM75_REQUEST(59, 4, 23);
  EM75_CASE_EXIT();

  // 0x09d360a4 em75_status_case_4_29: nothing while (4, 16), (4, 29), (4, 30) or (4, 31) runs;
  // kinds 76/88 start (4, 16) in the first 150 frames of motion 1055 without the effect bit;
  // kind 81 without a special down takes (4, 29), (4, 30) or (4, 31) by +1946 and its state.
  KIT_LABEL(0x09d360a4);
  if (!current(4, 16) && !current(4, 29) && !current(4, 30) && !current(4, 31)) {
    if (kind_76_88()) {
      if (!effect_bit() && psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) == MOTION_1055) {
        reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
        reg(R_A1) = 0;
        guest_regs.f[12] = 0.0f;
        KIT_CALL_NOADDR(60, eboot::animation_frame_reached_test);
        if (reg(R_V0) == 1) {
          reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
          reg(R_A1) = 0;
          guest_regs.f[12] = 150.0f;
          KIT_CALL_NOADDR(61, eboot::animation_frame_reached_test);
          if (reg(R_V0) == 0) {
            psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
            KIT_CALL_NOADDR_WITH(62, game_task::actor_begin_action, actor());
            reg(R_A0) = actor();
            reg(R_A1) = ACTION_FLAG_0x20000;
            KIT_CALL_NOADDR(63, eboot::actor_flags_clear);
            EM75_REQUEST(64, 4, 16);
          }
        }
      }
    } else if (kind() == 81 && !special_down()) {
      const bool rule_one = kit::as_signed(kit::sext8(psp_load_u8(actor() + EM75_MONSTER_PIECE_RULE))) == 1;
      const bool raised = state() == 2 || state() == 4;
      if (rule_one && !raised) {
        KIT_CALL_NOADDR_WITH(65, game_task::actor_add_damage_points, actor(),
                             kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET)));
        EM75_REQUEST(66, 4, 31);
      } else if (!effect_bit()) {
        KIT_CALL_NOADDR_WITH(67, game_task::actor_add_damage_points, actor(),
                             kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET)));
        EM75_REQUEST(68, 4, raised ? 30 : 29);
      }
    }
  }
  EM75_CASE_EXIT();

kind_flag_checks:
  // 0x09d36310 em75_kind_flag_checks: the kind byte into v1, then 0x09d36314 em75_update_tail: the
  // scripted triggers, the counter service, the action run (again while +1207 is set) and the
  // posture bytes; the frame closed, the return for the step.
  KIT_LABEL(0x09d36310);
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
update_tail:
  // 0x09d36314 em75_update_tail: v1 the kind.
  KIT_LABEL(0x09d36314);
  if (kind_trigger(reg(R_V1)).flag != 0) {
    reg(R_A1) = kind_trigger(reg(R_V1)).flag;
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(101, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) != 1) {
      // An armed row skips the counter service whether or not it fires.
      const Trigger t = kind_trigger(psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
      if (in_target_area(reg(R_S1), t.area)) {
        if (kind() == KIND_75 || kind() == KIND_81) {
          if (scene_conditions(reg(R_S1))) {
            reg(R_A0) = reg(R_S1);
            reg(R_A1) = SCRIPTED_GROUP;
            reg(R_A2) = t.index;
            reg(R_A3) = 0;
            KIT_CALL_TO_NOADDR(102, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
          }
        } else {
          KIT_CALL_NOADDR_WITH(103, game_task::actor_byte1403_update, reg(R_S1));
          if (reg(R_V0) == 1) {
            reg(R_A0) = reg(R_S1);
            reg(R_A1) = SCRIPTED_GROUP;
            reg(R_A2) = kind_trigger(kind()).index;
            reg(R_A3) = 0;
            KIT_CALL_TO_NOADDR(104, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
          }
        }
      }
      goto service_done;
    }
  }
  KIT_CALL_NOADDR_WITH(105, game_task::actor_countdown_1912_tick, reg(R_S1));
  service_done:
  KIT_CALL_NOADDR_WITH(106, game_task::actor_clear_bytes_975_1555, reg(R_S1));
  KIT_CALL_NOADDR_WITH(107, em75_action_group_dispatch, reg(R_S1));
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(108, em75_action_group_dispatch, reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == POSTURE_GROUP &&
      kit::sext8(psp_load_u8(reg(R_S1) + EM75_MONSTER_GROUP2_FLAG)) == 1) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT, POSTURE_MARK);
  }
  if (kind() == KIND_76 || kind() == KIND_88) {
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 1) mark_postures(reg(R_S1), true);
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 4) mark_postures(reg(R_S1), false);
  }
  if (kind() == KIND_81 && psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 4) {
    mark_postures(reg(R_S1), false);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
