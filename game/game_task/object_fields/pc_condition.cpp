// The player character's vital depletion, the reset of its condition fields, the reaction to an
// impact with its gauge charges, and the status pair that feeds the build-up +904. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/game_task.h"

namespace game::game_task {
namespace {

// Carries out what happens to a player character when its vital value runs out, when an impact
// strikes it and when a pair of build-up amounts arrives. The bodies work on guest registers and
// take the character in a0, which moves to s0 because calls may overwrite a0. Depletion zeroes the
// vital halves and then runs the condition reset, unless the special stance sends it straight to
// an action. The impact path turns the stored level and the skills into one adjusted level, which
// with the kind decides action, charge and counter step. Reset and status pair both clear the
// build-up through object_clear_904_and_flag.
constexpr u32 QUEST_BUILD_UP_OPEN = 0x8000;
constexpr u32 DEPLETION_FLAGS = 0x8002;
constexpr u32 GROUP_DOWN = 3;               // the handler code and group of the down state

// The states in which a kind-0 reaction charges no gauge.
bool charge_free_state(u32 s) {
  // State 21 is absent from the list, so a kind-0 reaction in it still charges the gauge, while 20
  // and 22 do not.
  constexpr u32 FREE[] = {5, 6, 7, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (u32 f : FREE) {
    if (s == f) return true;
  }
  return false;
}

// The reaction number of kind K at level L, and the gauge charge of kind 0.
u32 reaction_number(u32 kind, u32 level) {
  // The bands differ by kind: at level 20, kind 4 gives 11, kind 1 gives 10, kind 0 gives 1 and
  // the remaining kinds give 11.
  if (kind == 4) return level < 21 ? 11 : 10;
  if (kind == 1) return level < 15 ? 11 : 10;
  if (kind == 0) return level >= 40 ? 10 : level >= 15 ? 1 : 11;
  return level >= 50 ? 10 : level >= 40 ? 1 : 11;
}
// The charges are negative numbers in two's complement: -10 from level 40, -2 from 15 to 39 and -1
// below 15.
u32 kind0_charge(u32 level) { return level >= 40 ? 0xFFFFFFF6u : level >= 15 ? 0xFFFFFFFEu : 0xFFFFFFFFu; }
// The steps are -180 from level 40, -100 below 15 and -75 in between, so the middle band takes the
// smallest one.
u32 counter_step(u32 level) { return level >= 40 ? 0xFFFFFF4Cu : level < 15 ? 0xFFFFFF9Cu : 0xFFFFFFB5u; }

// Every store is 16 bits wide, so a byte field must not go into such a list; it would take the
// byte after it along.
void clear_halves(u32 pc, std::initializer_list<u32> offsets) {
  for (u32 off : offsets) psp_store_u16(pc + off, 0);
}

}  // namespace

// 0x09a6ce38 pc_state_health_out: a0 = the character whose vital value ran out. The character in
// s0.
constexpr kit::frame_layout PC_STATE_HEALTH_OUT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(pc_state_health_out) {
  KIT_BEGIN(pc_state_health_out);
  // A character already in the down group is left as it is, so a repeated call cannot restart the
  // down action. The return stands before the frame is opened and so has no saved registers to
  // restore.
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_GROUP) == GROUP_DOWN) KIT_RETURN();
  KIT_FRAME_OPEN(PC_STATE_HEALTH_OUT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    KIT_CALL_NOADDR(1, eboot::sound_loop_state_end);
  }
  // The value may arrive below zero, for example as 0xFFFB, which is -5; it is pinned to 0 on both
  // paths below.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH, 0);
  // With the special stance the character gets action (2, 7) and keeps its flags, condition fields
  // and start mode; only the vital halves have changed.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 7;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DEPLETION_FLAGS;
    KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
    KIT_CALL_NOADDR_WITH(4, object_reset_1556, reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, pc_condition_fields_reset, reg(R_S0));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_START_MODE, 0);
    if (pc_is_local(reg(R_S0))) {
      reg(R_V1) = psp_load_u32(MESSAGE_BLOCK_PTR);
      // Only the area-change bit is taken out, so other requests waiting in the same word survive.
      // A remote character leaves the word alone.
      psp_store_u32(reg(R_V1) + GAME_TASK_REQUESTS, psp_load_u32(reg(R_V1) + GAME_TASK_REQUESTS) & ~GAME_TASK_REQUEST_AREA_CHANGE);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = GROUP_DOWN;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, cx_object_handler_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6cf28 pc_condition_fields_reset: a0 = the character.
constexpr kit::frame_layout PC_CONDITION_FIELDS_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(pc_condition_fields_reset) {
  KIT_BEGIN(pc_condition_fields_reset);
  KIT_FRAME_OPEN(PC_CONDITION_FIELDS_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  clear_halves(reg(R_S0), {PLAYER_CHARACTER_GUARD_TIMER, PLAYER_CHARACTER_AREA_TIMER_A,
                           PLAYER_CHARACTER_AREA_TIMER_B, PLAYER_CHARACTER_EFFECT_TIMER_L,
                           PLAYER_CHARACTER_EFFECT_TIMER_M, PLAYER_CHARACTER_FOLLOW_A, PLAYER_CHARACTER_FOLLOW_B,
                           PLAYER_CHARACTER_ACCUM1_COUNTDOWN, PLAYER_CHARACTER_ACCUM1});
  KIT_CALL_NOADDR_WITH(1, object_clear_904_and_flag, reg(R_S0));
  clear_halves(reg(R_S0), {PLAYER_CHARACTER_STATE_GAUGE, PLAYER_CHARACTER_STATUS_D_TIMER,
                           PLAYER_CHARACTER_STATE_GAUGE_BLOCK, PLAYER_CHARACTER_FIRST_COUNTER,
                           PLAYER_CHARACTER_SECOND_COUNTER, PLAYER_CHARACTER_MASH_GAUGE, PLAYER_CHARACTER_STUN_TIMER,
                           PLAYER_CHARACTER_STATUS_F_TIMER});
  // These fields are single bytes, hence the separate loop beside clear_halves.
  for (u32 off : {PLAYER_CHARACTER_MODIFIER_A, PLAYER_CHARACTER_MODIFIER_B, PLAYER_CHARACTER_BONUS_A,
                  PLAYER_CHARACTER_BONUS_B}) psp_store_u8(reg(R_S0) + off, 0);
  clear_halves(reg(R_S0), {PLAYER_CHARACTER_BONUS_A_TIMER, PLAYER_CHARACTER_BONUS_B_TIMER,
                           PLAYER_CHARACTER_KIND7_GAUGE});
  KIT_CALL_NOADDR_WITH(2, pc_bytes_4354_clear, reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, pc_status_timers_clear, reg(R_S0));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_SWITCH, 0);
  // One kind keeps its timer through the reset; for the others it is zeroed like the rest.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != PLAYER_CHARACTER_KIND_KEEPS_1650) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6ca90 pc_impact_reaction: a0 = the character. The character in s0, the level L in s1, the
// kind in s2.
constexpr kit::frame_layout PC_IMPACT_REACTION_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_impact_reaction) {
  KIT_BEGIN(pc_impact_reaction);
  KIT_FRAME_OPEN(PC_IMPACT_REACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_LEVEL);
  reg(R_S2) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  // Kind 1 uses the stored level unchanged. For the others the first skill held in the order 41,
  // 40, 42, 43 decides alone, so holding 41 and 43 together still lowers the level.
  if (reg(R_S2) != 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, reg(R_S0), 41);
    if (reg(R_V0) == 1) {
      // A lowered level stops at 1: 22 becomes 2, while 21 and below, even 0, become 1.
      reg(R_S1) = reg(R_S1) >= 22 ? reg(R_S1) - 20 : 1;
    } else {
      KIT_CALL_NOADDR_WITH(2, eboot::player_skill_list_contains, reg(R_S0), 40);
      if (reg(R_V0) == 1) {
        reg(R_S1) = reg(R_S1) >= 12 ? reg(R_S1) - 10 : 1;
      } else {
        KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, reg(R_S0), 42);
        if (reg(R_V0) == 1) {
          // A raised level stops at 255: 244 becomes 254 and 245 becomes 255.
          reg(R_S1) = reg(R_S1) >= 245 ? 255 : reg(R_S1) + 10;
        } else {
          KIT_CALL_NOADDR_WITH(4, eboot::player_skill_list_contains, reg(R_S0), 43);
          if (reg(R_V0) == 1) reg(R_S1) = reg(R_S1) >= 235 ? 255 : reg(R_S1) + 20;
        }
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = reaction_number(reg(R_S2), reg(R_S1));
  reg(R_A3) = 12;
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  // The state is read after the action call, so a change made by that call counts, while kind and
  // level keep their values from entry. A kind-0 character of level 50 with skill 40 has L = 40:
  // action (2, 10), charge -10, counter step -180.
  if (reg(R_S2) == 0 && !charge_free_state(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kind0_charge(reg(R_S1));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, pc_gauge_adjust);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = counter_step(reg(R_S1));
  KIT_CALL_NOADDR(7, cx_counter_step_scaled);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6cfd8 pc_status_pair_apply: a0 = the character, a1 = A, a2 = B (s16). The character in s0, A
// in s1, B in s2.
constexpr kit::frame_layout PC_STATUS_PAIR_APPLY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_status_pair_apply) {
  KIT_BEGIN(pc_status_pair_apply);
  KIT_FRAME_OPEN(PC_STATUS_PAIR_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, reg(R_S0), 11);
  // A positive answer stays in v0 and skips the later queries, so one of the three skills is
  // enough to reach the clear below.
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(2, eboot::player_skill_list_contains, reg(R_S0), 208);
  }
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, reg(R_S0), 214);
  }
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(4, object_clear_904_and_flag, reg(R_S0));
  } else {
    const u32 build_up = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT);
    if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & QUEST_BUILD_UP_OPEN) {
      // The 16-bit store wraps the sum, which lets a negative B count down: 10 + 5 + 0xFFFE is
      // stored as 13.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, kit::add(build_up, kit::add(reg(R_S1), reg(R_S2))));
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_SOUND_TIMER, 20);
    } else if (kit::as_signed(kit::sext16(reg(R_S2))) > 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, kit::add(build_up, reg(R_S2)));
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | QUEST_BUILD_UP_OPEN);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_SOUND_TIMER, 20);
    } else {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, kit::add(build_up, reg(R_S1)));
    }
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, 30);
    KIT_CALL_NOADDR_WITH(5, pc_status_timer_1108_set, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
