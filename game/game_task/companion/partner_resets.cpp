// Small per-frame checks of the partner and the two resets that set it back: the stun effect, the
// periodic chance roll, the stack gained after its health reached 0, the flag of being targeted,
// and the clearing of its bonuses and timed states. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ROLL_PERIOD = 9000;  // frames between two periodic rolls
constexpr u32 ROLL_TIMER = 300;    // what a successful roll puts in PLAYER_CHARACTER_FOLLOW_B

constexpr u32 STACK_MOTION = 1100;  // the motion whose frame 15 ends the wait for a stack
constexpr f32 STACK_FRAME = 15.0f;
constexpr u32 STACK_LIMIT = 8;
constexpr u32 STACK_EFFECT = 2, STACK_EFFECT_JOINT = 10;
constexpr f32 STACK_EFFECT_SCALE = 4.0f;

constexpr u32 TARGETED_SCAN_OFF = 0x200;  // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 ACTOR_AIMING = 0x8;

}  // namespace

// 0x09a86fc0 flagged_effect_tick: a0 = the record.
constexpr kit::frame_layout FLAGGED_EFFECT_TICK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(flagged_effect_tick) {
  KIT_BEGIN(flagged_effect_tick);
  KIT_FRAME_OPEN(FLAGGED_EFFECT_TICK_FRAME);
  if ((psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_MIRROR_BITS) & COMPANION_CHARACTER_STATUS_STUNNED) != 0) {
    KIT_CALL_NOADDR(1, game_sub::spawn_class29_effect_periodic);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a86ff0 bonus_and_health_cap_reset: a0 = the record; runs on into the status tables' clear.
KIT_BODY(bonus_and_health_cap_reset) {
  KIT_ENTER(bonus_and_health_cap_reset);
  const u32 record = reg(R_A0);
  psp_store_u8(record + PLAYER_CHARACTER_MODIFIER_A, 0);
  psp_store_u8(record + PLAYER_CHARACTER_BONUS_A, 0);
  psp_store_u16(record + PLAYER_CHARACTER_BONUS_A_TIMER, 0);
  psp_store_u8(record + PLAYER_CHARACTER_MODIFIER_B, 0);
  psp_store_u8(record + PLAYER_CHARACTER_BONUS_B, 0);
  psp_store_u16(record + PLAYER_CHARACTER_BONUS_B_TIMER, 0);
  const u32 base = psp_load_u16(record + PLAYER_CHARACTER_BASE_HEALTH_MAX);
  psp_store_u16(record + PLAYER_CHARACTER_HEALTH_MAX, base);
  if (kit::as_signed(kit::sext16(base)) < kit::as_signed(kit::sext16(psp_load_u16(record + PLAYER_CHARACTER_HEALTH)))) {
    psp_store_u16(record + PLAYER_CHARACTER_HEALTH, base);
    psp_store_u16(record + PLAYER_CHARACTER_HEALTH_HIGH, base);
  }
  KIT_TAIL(pc_status_timers_clear);
}

// 0x09a87030 timed_states_clear: a0 = the record. The record in s0.
constexpr kit::frame_layout TIMED_STATES_CLEAR_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(timed_states_clear) {
  KIT_BEGIN(timed_states_clear);
  KIT_FRAME_OPEN(TIMED_STATES_CLEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, ailment_clear);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM3_PENDING, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM2_PENDING, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_PENDING, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87068 periodic_chance_state_roll: a0 = the record. The record in s0.
constexpr kit::frame_layout PERIODIC_CHANCE_STATE_ROLL_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(periodic_chance_state_roll) {
  KIT_BEGIN(periodic_chance_state_roll);
  if ((psp_load_u32(reg(R_A0) + COMPANION_CHARACTER_ABILITY_FLAGS) & COMPANION_CHARACTER_ABILITY_CHANCE_FOLLOW_ROLL) == 0) KIT_RETURN();
  if (psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_ROLL_COUNTDOWN) != 0) {
    psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_ROLL_COUNTDOWN, kit::sub(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_ROLL_COUNTDOWN), 1));
    KIT_RETURN();
  }
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_ROLL_COUNTDOWN, ROLL_PERIOD);
  // The linked character's own timer still running holds the roll back.
  if (psp_load_u16(psp_load_u32(reg(R_A0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_FOLLOW_B) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(PERIODIC_CHANCE_STATE_ROLL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = PARTNER_ROLL_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  if (partner_roll_passes(reg(R_V0), psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_CHANCE_PERIODIC))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FOLLOW_B, ROLL_TIMER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87118 stack_bonus_motion_check: a0 = the record. Once motion 1100 passes frame 15 after
// health reached 0, the wait ends and (with the stacks ability) one more stack is gained. The
// record in s0.
constexpr kit::frame_layout STACK_BONUS_MOTION_CHECK_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(stack_bonus_motion_check) {
  KIT_BEGIN(stack_bonus_motion_check);
  if (psp_load_u8(reg(R_A0) + COMPANION_CHARACTER_MOTION_1100_PENDING) != 1 || psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_ID) != STACK_MOTION) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(STACK_BONUS_MOTION_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = STACK_FRAME;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HEALTH_ZERO, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_1100_PENDING, 0);
    if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS) & COMPANION_CHARACTER_ABILITY_STACK_BONUS) != 0 &&
        kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_SPAWN_COUNT_1100))) < static_cast<s32>(STACK_LIMIT)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = STACK_EFFECT;
      reg(R_A3) = STACK_EFFECT_JOINT;
      reg(R_T0) = 0;
      guest_regs.f[12] = STACK_EFFECT_SCALE;
      KIT_CALL_NOADDR(2, game_sub::spawn_class06_at_joint);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_SPAWN_COUNT_1100, kit::add(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_SPAWN_COUNT_1100), 1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a871e8 targeted_flag_update: a0 = the record. Clears the targeted flag, then scans the
// actor list for an actor aimed at this character, unless the scan is switched off.
KIT_BODY(targeted_flag_update) {
  KIT_ENTER(targeted_flag_update);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_LATCH_VALUE, 0);
  if ((psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_QUEST_FLAGS) & TARGETED_SCAN_OFF) != 0) KIT_TAIL(return_only);
  reg(R_V1) = kit::sll(1, psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX) & 31) & 0xFF;
  reg(R_A3) = 0;
  reg(R_A2) = 0;
  reg(R_T0) = TASK_ACTOR_SLOTS_PTR & 0xFFFF0000;
  reg(R_T2) = 45;
  reg(R_T3) = 15;
  reg(R_T4) = 5;
  reg(R_A1) = 1;
  KIT_TAIL(targeted_flag_scan);
}

// 0x09a8722c targeted_flag_scan: a0 = the record, v1 = its player bit, a3 = the slot, a2 = its
// byte offset, t0 = the high half of the actor list's word, t2 and t3 the kinds left out (45,
// 15), t4 the leaving group (5), a1 = 1 (the status and the flag value). Every slot is visited.
KIT_BODY(targeted_flag_scan) {
  KIT_ENTER(targeted_flag_scan);
  const u32 record = reg(R_A0);
  for (; reg(R_A3) < TASK_ACTOR_SLOTS_COUNT; reg(R_A3) = reg(R_A3) + 1, reg(R_A2) = reg(R_A2) + 4) {
    const u32 list = psp_load_u32(reg(R_T0) + (TASK_ACTOR_SLOTS_PTR & 0xFFFF));
    const u32 actor = psp_load_u32(list + TASK_ACTOR_SLOTS_ACTORS + reg(R_A2));
    if (actor == 0) continue;
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    if (psp_load_u16(actor + PLAYER_CHARACTER_AREA) == psp_load_u16(record + PLAYER_CHARACTER_AREA) &&
        (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ACTOR_AIMING) != 0 && psp_load_u8(actor + PLAYER_CHARACTER_ACTION_GROUP) != reg(R_T4) &&
        (psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) & reg(R_V1)) != 0 && psp_load_u8(actor + GAME_ACTOR_STATUS) == reg(R_A1) &&
        kind != reg(R_T3) && kind != reg(R_T2)) {
      psp_store_u8(record + PLAYER_CHARACTER_LATCH_VALUE, reg(R_A1));
    }
  }
  KIT_RETURN();
}

// 0x09a872d0 return_only
KIT_BODY(return_only) {
  KIT_ENTER(return_only);
  KIT_RETURN();
}

}  // namespace game::game_task
