// The player character's ailment, status and phase timers: the timed ailment's end and tick
// interval, condition 11's end, the status block's reset, the two-phase frame timer and the count
// of frames the right shoulder has been held. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FLAG_PHASE_START = 0x800, FLAG_PHASE_RUN = 0x1, FLAG_PHASE_OUT = 0x40000;
constexpr u32 PHASE_IDLE = 0, PHASE_ONE = 1, PHASE_TWO = 2;

constexpr u32 BUTTON_R = 0x200;
constexpr u32 BUTTON200_HOLD_MAX = 10;

constexpr u32 SKILL_TICK_LONG = 10, SKILL_TICK_SHORT = 12;

}  // namespace

// 0x09a6fa30 player_status_timers_clear: a0 = player. Clears the status block and five status
// timers. The player in s0.
constexpr kit::frame_layout PLAYER_STATUS_TIMERS_CLEAR_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_status_timers_clear) {
  KIT_BEGIN(player_status_timers_clear);
  KIT_FRAME_OPEN(PLAYER_STATUS_TIMERS_CLEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::model_object_block908_clear);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM4_PENDING, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ARM_4346, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ARM_4366, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GUARD_OVERRIDE, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_B, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fa68 player_two_phase_timer_update: a0 = player. One frame of the two-phase timer: flag
// 0x800 (re)starts phase 1, a clear flag 0x1 stops it, then phase 1 counts down into phase 2, which
// ends or, repeating, starts again. The player in s0.
constexpr kit::frame_layout PLAYER_TWO_PHASE_TIMER_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_two_phase_timer_update) {
  KIT_BEGIN(player_two_phase_timer_update);
  KIT_FRAME_OPEN(PLAYER_TWO_PHASE_TIMER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = FLAG_PHASE_START;
  KIT_CALL_NOADDR(1, eboot::actor_flag_mask_test);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1086, PHASE_ONE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_PHASE_OUT;
    KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN) != 0) goto out;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_PHASE_RUN;
  KIT_CALL_NOADDR(3, eboot::actor_flag_mask_test);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1086, PHASE_IDLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_PHASE_OUT;
    KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
  }
  {
    const u32 pc = reg(R_S0);
    const u32 state = psp_load_u8(pc + PLAYER_CHARACTER_BYTE_1086);
    if (state == PHASE_ONE) {
      const u32 frames = psp_load_u8(pc + PLAYER_CHARACTER_BYTE_1062);
      if (frames != 0) {
        psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1062, frames - 1);
        goto out;
      }
      psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1086, state + 1);
    } else if (state != PHASE_TWO) {
      goto out;
    }
    const u32 frames = psp_load_u8(pc + PLAYER_CHARACTER_BYTE_1063);
    if (frames != 0) {
      psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1063, frames - 1);
      goto out;
    }
    if (psp_load_u8(pc + PLAYER_CHARACTER_PHASE_REPEAT) == 0) {
      psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1086, PHASE_IDLE);
      goto out;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_PHASE_OUT;
  KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1062) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1086, PHASE_TWO);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1063, (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1063) - 1) & 0xFF);
  } else {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1086, PHASE_ONE);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fb78 player_condition_timer_11_clear: a0 = player. Ends condition 11.
KIT_BODY(player_condition_timer_11_clear) {
  KIT_ENTER(player_condition_timer_11_clear);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_STUN_TIMER, 0);
  KIT_RETURN();
}

// 0x09a702f0 player_button200_hold_update: a0 = player. Counts the frames the right shoulder stays
// held in the flagged stance outside the listed pairs and motion, up to 10, where it clears the
// ailment bit 0x2000; a new press starts again from 0. The player in s0.
constexpr kit::frame_layout PLAYER_BUTTON200_HOLD_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_button200_hold_update) {
  KIT_BEGIN(player_button200_hold_update);
  KIT_FRAME_OPEN(PLAYER_BUTTON200_HOLD_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_R) != 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TRIGGER_HOLD, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_BIT_2000);
    goto out;
  }
  if ((word(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & BUTTON_R) == 0) goto out;
  if ((word(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) goto reset;
  KIT_CALL_NOADDR(1, player_pair_0_4_0_23_or_motion_1422_test);
  if ((reg(R_V0) & 0xFF) != 0) goto reset;
  {
    const u32 frames = kit::add(word(reg(R_S0) + PLAYER_CHARACTER_TRIGGER_HOLD), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TRIGGER_HOLD, frames);
    if (frames >= BUTTON200_HOLD_MAX) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TRIGGER_HOLD, BUTTON200_HOLD_MAX);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_BIT_2000);
    }
  }
  goto out;
reset:
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TRIGGER_HOLD, 0);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a703a8 ailment_clear: a0 = player. Ends the timed ailment and its strong bit; the other
// ailment bits stay.
KIT_BODY(ailment_clear) {
  KIT_ENTER(ailment_clear);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_POISON_COUNT, 0);
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_QUEST_FLAGS, word(reg(R_A0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_STRONG_AILMENT);
  KIT_RETURN();
}

// 0x09a703c8 ailment_tick_reset: a0 = player. Reloads the frames to the next ailment tick: 60, 15
// or 30 (40, 10 or 20 with the strong ailment) for skill 10, else skill 12, else neither. The
// player in s0, the strong bit in s1.
constexpr kit::frame_layout AILMENT_TICK_RESET_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(ailment_tick_reset) {
  KIT_BEGIN(ailment_tick_reset);
  KIT_FRAME_OPEN(AILMENT_TICK_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_STRONG_AILMENT;
  reg(R_A1) = SKILL_TICK_LONG;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) {
    reg(R_V0) = reg(R_S1) != 0 ? 40 : 60;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_TICK_SHORT;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1) {
      reg(R_V0) = reg(R_S1) != 0 ? 10 : 15;
    } else {
      reg(R_V0) = reg(R_S1) != 0 ? 20 : 30;
    }
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
