// The em20 monster's per-frame update, one guest routine: the actor core's status steps, the
// alternate-frame flag, the area-dependent steps, the countdown and the vitals, whose result picks
// a reaction through the overlay's table; the vitals reactions, the hit-point reaction with the
// indexed reactions of the hit slot, and the action frame tail (the group-6 triggers, the decision
// step, the action's routine, the group-2 hit lockout). All of it runs in the update's 32-byte
// frame: s0 (the work block) +0, s1 (the actor) +4, s2 +8, ra +12, the vitals status byte +28;
// the tail releases it. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em20.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_react_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;
inline u32 actor() { return kit::reg(R_S1); }

constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12, VITALS_BYTE = 28;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 QUIET_GROUP = 5;                 // the flag is always cleared in this group
constexpr u32 HELD_STEP = 2;                   // from this action step on, the counter decides
constexpr u32 TOGGLE_BELOW = 31;               // the counter toggles the flag below this
constexpr u32 MOTION_TOGGLE = 0x20;            // in GAME_ACTOR_MOTION_FLAGS; the reactions' motion hold
constexpr u32 NO_VARIANT = 0xFFFF;
constexpr u32 KIND_A = 20, KIND_B = 39;
constexpr u32 AREA_LINKED = 28, AREA_FULL = 6, AREA_BOTH = 2, AREA_PLAYER = 4, AREA_NONE_A = 9, AREA_NONE_B = 10;
constexpr u32 AIRBORNE = 2;                    // GAME_ACTOR_GROUND
constexpr u32 CLEARED_FLAG = 0x20000;          // in GAME_ACTOR_FLAG_SET_LOW
constexpr u32 INDEX_COUNT = 8;
constexpr u32 RECORD_HIT = 2;                  // a record byte from this on counts as hit
constexpr u32 SIDE_INDEX = 3;
constexpr u32 LEVEL_KIND_A = 6, LEVEL_KIND_B = 38;  // the tail's kind step
constexpr u32 LEVEL_BIT = 1;
constexpr u32 FORCED_GROUP = 6, FORCED_MODE = 1;
constexpr u32 HOLD_GROUP = 2, LOCKOUT = 2;

void toggle_alternate_frame() {
  psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, psp_load_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME) ^ 1);
}
void clear_alternate_frame() { psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, 0); }
bool motion_toggle_set() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_TOGGLE) != 0; }

// The reactions' tests of the actor.
bool in_pair(u32 group, u32 sub) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == sub;
}
bool switch_a() { return psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
bool switch_b() { return psp_load_u8(actor() + GAME_ACTOR_COUNTER_1522) != 0; }
bool airborne() { return psp_load_u8(actor() + GAME_ACTOR_GROUND) == AIRBORNE; }
bool kind_apart(u32 kind) { return kind == KIND_A || kind == KIND_B; }
bool kind_apart() { return kind_apart(psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE)); }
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

// A trigger of the tail: while the play data holds `play` and its progress flag is clear, the
// actor of the trigger area enters (6, sub).
struct Trigger {
  u32 play, flag, area, sub;
};
constexpr Trigger FIRST = {10110, 323, 26, 0}, SECOND = {10213, 325, 67, 1};

bool plays(const Trigger& t) { return psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == t.play; }

// The actor's area number in the form the area's current variant uses.
u32 resolved_area() {
  const u32 id = psp_load_u16(actor() + GAME_ACTOR_AREA);
  if (id == game_task::AREA_ID_NONE) return id;
  const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != game_task::AREA_ID_NONE ? 1 : 0;
  return game_task::area_id_variant(id, variant);
}

bool fires(const Trigger& t) {
  return resolved_area() == t.area &&
         psp_load_u16(actor() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
         psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != FORCED_GROUP;
}

}  // namespace
}  // namespace game::em20

// The (4, 15) rules up to their final start; the caller makes that start after the bracket call
// N3 (airborne: (4, 8) at N2). A rule that ends the reaction goes on at the frame tail.
#define EM20_REACT_4_15_RULES(N)                                                                                                                                \
  if (in_pair(4, 15) || switch_a()) goto frame_tail;                                                                                                            \
  if (airborne()) {                                                                                                                                             \
    if (!motion_toggle_set()) {                                                                                                                                 \
      KIT_CALL_NOADDR_WITH(N##1, game_task::actor_hp_percent_bracket, ::kit::reg(R_S1), ::kit::sext16(psp_load_u16(::kit::reg(R_S1) + GAME_ACTOR_HP_BRACKET))); \
    }                                                                                                                                                           \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, ::kit::reg(R_S1), 4, 8, 2);                                                                                              \
    goto frame_tail;                                                                                                                                            \
  }                                                                                                                                                             \
  if (motion_toggle_set() || kind_apart()) goto frame_tail;                                                                                                     \
  KIT_CALL_NOADDR_WITH(N##3, game_task::actor_hp_percent_bracket, ::kit::reg(R_S1), ::kit::sext16(psp_load_u16(::kit::reg(R_S1) + GAME_ACTOR_HP_BRACKET)))

// When the trigger T fires, (6, T.sub) in mode 1 through the start-action operation.
#define EM20_TRIGGER(N, T)                                                                  \
  if (::game::em20::fires(T)) {                                                             \
    ::kit::reg(R_A0) = ::kit::reg(R_S1);                                                    \
    ::kit::reg(R_A1) = ::game::em20::FORCED_GROUP;                                          \
    ::kit::reg(R_A2) = (T).sub;                                                             \
    ::kit::reg(R_A3) = ::game::em20::FORCED_MODE;                                           \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_S1) + GAME_ACTOR_VTABLE) + \
                                       GAME_ACTOR_VT_ACTION_CHANGE));                       \
  }

namespace game::em20 {

// 0x09d1a318 em20_update: a0 the actor. Opens the frame the reactions and the tail share and
// returns to the caller only through the action frame tail. The vitals reactions are entered
// through the overlay's 19-word table (0x09d1a588 to 0x09d1ac98), the indexed reactions through
// its 8-word table (0x09d1af9c to 0x09d1b0ec); every reaction goes on at the tail entry 0x09d1b118,
// which loads the kind into v1 for the tail proper at 0x09d1b11c.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1_S2{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em20_update, inner(0x09d1a588), inner(0x09d1a5fc), inner(0x09d1a640), inner(0x09d1a6e0),
            inner(0x09d1a70c), inner(0x09d1a7ec), inner(0x09d1a830), inner(0x09d1a8d0), inner(0x09d1a9b4),
            inner(0x09d1aa84), inner(0x09d1ab8c), inner(0x09d1abb0), inner(0x09d1ac68), inner(0x09d1ac8c),
            inner(0x09d1ac98), inner(0x09d1af9c), inner(0x09d1afc0), inner(0x09d1b018), inner(0x09d1b01c),
            inner(0x09d1b03c), inner(0x09d1b060), inner(0x09d1b064), inner(0x09d1b0ec), inner(0x09d1b118),
            inner(0x09d1b11c));
KIT_BODY(em20_update) {
  KIT_BEGIN(em20_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1_S2);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), WORK_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_status_tick, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, ::kit::reg(R_S1));
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == QUIET_GROUP) {
    clear_alternate_frame();
  } else {
    reg(R_A0) = actor();
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_FRAME_QUERY));
    if ((reg(R_V0) & 0xFF) == 1) {
      clear_alternate_frame();
    } else {
      KIT_CALL_NOADDR_WITH(4, em20_is_action_4_25_to_27, ::kit::reg(R_S1));
      if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES) >= HELD_STEP) {
        if (kit::slt(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), TOGGLE_BELOW)) toggle_alternate_frame();
      } else if (motion_toggle_set()) {
        toggle_alternate_frame();
      } else {
        clear_alternate_frame();
      }
    }
  }
  if (psp_load_u8(actor() + GAME_ACTOR_HOLD_MARK_B) != 1 && !motion_toggle_set()) {
    {
      const u32 x = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      const u32 r = psp_load_u16(MAP_VARIANT_TABLE + 2 * x);
      reg(R_V1) = r == NO_VARIANT ? x : r;  // the selector, kept in v1 until the first call
    }
    if (reg(R_V1) == AREA_LINKED) {
      const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
      if (kind == KIND_A || kind == KIND_B) {
        KIT_CALL_NOADDR_WITH(5, game_task::actor_player_link_update, ::kit::reg(R_S1));
      }
      KIT_CALL_NOADDR_WITH(6, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(7, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V1) == AREA_FULL) {
      KIT_CALL_NOADDR_WITH(8, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(9, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(10, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V1) == AREA_BOTH) {
      KIT_CALL_NOADDR_WITH(11, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(12, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(13, game_task::actor_adjust_1172_1324_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V1) == AREA_PLAYER) {
      KIT_CALL_NOADDR_WITH(14, game_task::actor_update_byte_1350, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(15, game_task::actor_kind_flags_1323_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(16, game_task::actor_player_link_update, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(17, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    } else if (reg(R_V1) != AREA_NONE_A && reg(R_V1) != AREA_NONE_B) {
      KIT_CALL_NOADDR_WITH(18, game_task::actor_adjust_1172_by_kind, ::kit::reg(R_S1));
    }
  }
  {
    const u32 countdown = psp_load_u16(actor() + EM20_MONSTER_COUNTDOWN);
    if (countdown != 0) psp_store_u16(actor() + EM20_MONSTER_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(19, game_task::actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) < REACTION_COUNT) {
    KIT_JUMP(psp_load_u32(EM20_VITALS_REACTIONS + 4 * reg(R_V0)));
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a588);  // em20_react_group5: (5, 2) airborne, else (5, 1) with switch A, else (5, 0)
  if (airborne()) {
    MONSTER_CHANGE_ACTION_NOADDR(101, ::kit::reg(R_S1), 5, 2, 2);
  } else if (switch_a()) {
    MONSTER_CHANGE_ACTION_NOADDR(102, ::kit::reg(R_S1), 5, 1, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(103, ::kit::reg(R_S1), 5, 0, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a5fc);  // em20_react_4_12: unless switch A, the gauge, the slot triple and (4, 12)
  if (!switch_a()) {
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
    KIT_CALL_NOADDR(201, game_task::actor_gauge_1914_set);
    KIT_CALL_NOADDR_WITH(202, game_task::actor_set_slot_triple, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(203, ::kit::reg(R_S1), 4, 12, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a640);  // em20_react_4_21: (4, 22) with switch A; else (4, 21) unless in it or in (4, 8)
  if (switch_a()) {
    KIT_CALL_NOADDR_WITH(301, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(302, ::kit::reg(R_S1), 4, 22, 2);
  } else if (!in_pair(4, 21) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(303, game_task::actor_reset_step_timer_b, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(304, ::kit::reg(R_S1), 4, 21, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a6e0);  // em20_react_4_24: (4, 24) always
  KIT_CALL_NOADDR_WITH(401, game_task::actor_reset_step_timer_d, ::kit::reg(R_S1));
  MONSTER_CHANGE_ACTION_NOADDR(402, ::kit::reg(R_S1), 4, 24, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1a70c);  // em20_react_4_15: (4, 8) airborne, else (4, 15) unless the motion holds
                          // or the kind is 20 or 39
  EM20_REACT_4_15_RULES(50);
  MONSTER_CHANGE_ACTION_NOADDR(504, ::kit::reg(R_S1), 4, 15, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1a7ec);  // em20_react_4_8: (4, 8) unless already in it
  if (!in_pair(4, 8)) {
    MONSTER_CHANGE_ACTION_NOADDR(601, ::kit::reg(R_S1), 4, 8, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a830);  // em20_react_4_11: (4, 14) with switch A; else (4, 11) unless in it or in (4, 8)
  if (switch_a()) {
    KIT_CALL_NOADDR_WITH(701, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(702, ::kit::reg(R_S1), 4, 14, 2);
  } else if (!in_pair(4, 11) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(703, game_task::actor_reset_step_timer_a, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(704, ::kit::reg(R_S1), 4, 11, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a8d0);  // em20_react_0_27: (6, 4) or (6, 5) when a reaction switch is set; else
                          // (0, 27) unless in it or in (4, 8)
  KIT_CALL_NOADDR_WITH(801, game_task::actor_test_bytes_1520_1522, ::kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(802, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
    if (switch_a()) {
      MONSTER_CHANGE_ACTION_NOADDR(803, ::kit::reg(R_S1), 6, 4, 2);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(804, ::kit::reg(R_S1), 6, 5, 2);
    }
  } else if (!in_pair(0, 27) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(805, game_task::actor_reset_step_timer_e, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(806, ::kit::reg(R_S1), 0, 27, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1a9b4);  // em20_react_0_20: (0, 29) with switch A, (0, 20) with switch B, else
                          // (0, 20) unless in it or in (4, 8)
  if (switch_a()) {
    KIT_CALL_NOADDR_WITH(901, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(902, ::kit::reg(R_S1), 0, 29, 2);
  } else if (switch_b() || (!in_pair(0, 20) && !in_pair(4, 8))) {
    KIT_CALL_NOADDR_WITH(903, game_task::actor_reset_step_timer_c, ::kit::reg(R_S1));
    MONSTER_CHANGE_ACTION_NOADDR(904, ::kit::reg(R_S1), 0, 20, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1aa84);  // em20_react_by_sub_action: by the sub-action alone; each start clears
                          // the action-over flag, and 18 takes the hit-point bracket too
  {
    const u32 sub = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
    if (sub == 31) {
      MONSTER_CHANGE_ACTION_NOADDR(1001, ::kit::reg(R_S1), 4, 19, 2);
    } else if (sub == 29) {
      MONSTER_CHANGE_ACTION_NOADDR(1002, ::kit::reg(R_S1), 4, 18, 2);
    } else if (sub == 27) {
      MONSTER_CHANGE_ACTION_NOADDR(1003, ::kit::reg(R_S1), 0, 28, 2);
    } else if (sub == 21 || sub == 20) {
      MONSTER_CHANGE_ACTION_NOADDR(1004, ::kit::reg(R_S1), 0, 24, 2);
    } else if (sub == 18) {
      MONSTER_CHANGE_ACTION_NOADDR(1005, ::kit::reg(R_S1), 0, 23, 2);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      KIT_CALL_NOADDR_WITH(1006, game_task::actor_hp_percent_bracket, ::kit::reg(R_S1), ::kit::sext16(psp_load_u16(::kit::reg(R_S1) + GAME_ACTOR_HP_BRACKET)));
      goto frame_tail;
    } else {
      goto frame_tail;
    }
  }
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto frame_tail;

  KIT_LABEL(0x09d1ab8c);  // em20_react_4_4: (4, 4) always
  MONSTER_CHANGE_ACTION_NOADDR(1101, ::kit::reg(R_S1), 4, 4, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1abb0);  // em20_react_4_15_b: the (4, 15) rules, whose final start is the next step's
  EM20_REACT_4_15_RULES(120);

  KIT_LABEL(0x09d1ac68);  // em20_react_start_4_15: (4, 15) always
  MONSTER_CHANGE_ACTION_NOADDR(1301, ::kit::reg(R_S1), 4, 15, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1ac8c);  // em20_react_low_hp_clear: flag 0x20000 cleared, then the hit-point reaction
  reg(R_A0) = actor();
  reg(R_A1) = CLEARED_FLAG;
  // The call returns to 0x09d1ac98 em20_react_low_hp: (4, 8) airborne; kinds 20 and 39 at or below
  // 30 % (draws under 30) or 50 % (draws under 20) of their maximum start (4, 25) to (4, 27) or
  // (4, 16); everything else goes to the indexed reaction of the hit slot.
  KIT_CALL(0x09d1ac90, eboot::actor_flags_clear);
  if (airborne()) {
    MONSTER_CHANGE_ACTION_NOADDR(1501, ::kit::reg(R_S1), 4, 8, 2);
    goto frame_tail;
  }
  if (!kind_apart()) goto index_switch;
  if (at_or_below(30)) {
    reg(R_S2) = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % 100;  // the draw, kept in s2
    if (reg(R_S2) >= 30) goto index_switch;
    KIT_CALL_NOADDR(1502, game_task::game_flag_20000000_set);
    reg(R_A2) = (reg(R_V0) & 0xFF) == 1 ? (reg(R_S2) < 10 ? 27 : reg(R_S2) < 20 ? 26 : 25) : rank_sub_action();
    MONSTER_CHANGE_ACTION_NOADDR(1503, ::kit::reg(R_S1), 4, reg(R_A2), 2);
    goto frame_tail;
  }
  if (at_or_below(50)) {
    reg(R_S2) = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % 100;
    if (reg(R_S2) >= 20) goto index_switch;
    KIT_CALL_NOADDR(1504, game_task::game_flag_20000000_set);
    reg(R_A2) = (reg(R_V0) & 0xFF) == 1 ? (reg(R_S2) < 6 ? 27 : reg(R_S2) < 12 ? 26 : 25) : rank_sub_action();
    MONSTER_CHANGE_ACTION_NOADDR(1505, ::kit::reg(R_S1), 4, reg(R_A2), 2);
    goto frame_tail;
  }
index_switch:
  reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A1) < INDEX_COUNT) {
    KIT_JUMP(psp_load_u32(EM20_INDEX_REACTIONS + 4 * reg(R_A1)));
  }
  reg(R_V0) = reg(R_A1);
  goto by_record;

  KIT_LABEL(0x09d1af9c);  // em20_index_react_4_0: (4, 0)
  MONSTER_CHANGE_ACTION_NOADDR(1601, ::kit::reg(R_S1), 4, 0, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1afc0);  // em20_index_react_4_20: v1 the kind. (4, 20) for kinds 20 and 39 while
                          // the switch byte is on and hit record 6 is hit; else (4, 2) with the
                          // actor's table in t9
  if (kind_apart(reg(R_V1)) && psp_load_u8(actor() + EM20_MONSTER_REACT_SWITCH) != 0 &&
      psp_load_u8(actor() + GAME_ACTOR_BYTE_1458) >= RECORD_HIT) {
    MONSTER_CHANGE_ACTION_NOADDR(1701, ::kit::reg(R_S1), 4, 20, 2);
    goto frame_tail;
  }
  reg(R_T9) = psp_load_u32(actor() + GAME_ACTOR_VTABLE);
  goto start_4_2;

  KIT_LABEL(0x09d1b018);  // em20_index_react_4_2_entry: the actor's table into t9, then (4, 2)
  reg(R_T9) = psp_load_u32(actor() + GAME_ACTOR_VTABLE);
start_4_2:
  KIT_LABEL(0x09d1b01c);  // em20_index_react_4_2: t9 the actor's table. (4, 2)
  reg(R_A0) = actor();
  reg(R_A1) = 4;
  reg(R_A2) = 2;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(1901, psp_load_u32(reg(R_T9) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto frame_tail;

  KIT_LABEL(0x09d1b03c);  // em20_index_react_4_3: (4, 3)
  MONSTER_CHANGE_ACTION_NOADDR(2001, ::kit::reg(R_S1), 4, 3, 2);
  goto frame_tail;

  KIT_LABEL(0x09d1b060);  // em20_index_react_default: a1 the index; into v0, then the record's reaction
  reg(R_V0) = reg(R_A1) & 0xFF;
by_record:
  KIT_LABEL(0x09d1b064);  // em20_index_react_by_record: v0 the index p. (4, 1) while record p is not
                          // hit, else (4, 6) for index 3 and (4, 5) for the others
  if (psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS +
                  kit::mul(reg(R_V0), ACTOR_DAMAGE_GAUGE_SIZE)) < RECORD_HIT) {
    MONSTER_CHANGE_ACTION_NOADDR(2201, ::kit::reg(R_S1), 4, 1, 2);
  } else if (reg(R_V0) == SIDE_INDEX) {
    MONSTER_CHANGE_ACTION_NOADDR(2202, ::kit::reg(R_S1), 4, 6, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(2203, ::kit::reg(R_S1), 4, 5, 2);
  }
  goto frame_tail;

  KIT_LABEL(0x09d1b0ec);  // em20_index_react_4_0_b: nothing airborne; else (4, 0) and the
                          // action-over flag cleared
  if (!airborne()) {
    MONSTER_CHANGE_ACTION_NOADDR(2301, ::kit::reg(R_S1), 4, 0, 2);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }

frame_tail:
  KIT_LABEL(0x09d1b118);  // em20_frame_tail_entry: v1 = the kind byte
  reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  KIT_LABEL(0x09d1b11c);  // em20_action_frame_tail: v1 the kind
  if ((reg(R_V1) == LEVEL_KIND_A || reg(R_V1) == LEVEL_KIND_B) && psp_load_u8(actor() + GAME_ACTOR_BYTE_1458) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = LEVEL_BIT;
    KIT_CALL_NOADDR(2401, game_task::actor_update_1908);
  }
  if (plays(FIRST)) {
    KIT_CALL_NOADDR_WITH(2402, eboot::progress_flag_test, ::game::game_state(), FIRST.flag);
    if ((reg(R_V0) & 0xFF) == 0) {
      EM20_TRIGGER(2403, FIRST);
      goto run_action;
    }
  }
  if (plays(SECOND)) {
    KIT_CALL_NOADDR_WITH(2404, eboot::progress_flag_test, ::game::game_state(), SECOND.flag);
    if ((reg(R_V0) & 0xFF) == 0) {
      EM20_TRIGGER(2405, SECOND);
      goto run_action;
    }
  }
  KIT_CALL_NOADDR_WITH(2406, game_task::actor_countdown_1912_tick, ::kit::reg(R_S1));
run_action:
  KIT_CALL_NOADDR_WITH(2407, game_task::actor_clear_bytes_975_1555, ::kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(2408, em20_run_action_group, ::kit::reg(R_S1));
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(2409, em20_run_action_group, ::kit::reg(R_S1));
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == HOLD_GROUP &&
      kit::sext8(psp_load_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD)) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, LOCKOUT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
