// Small per-frame checks of the partner and the two resets that set it back: the stun effect, the
// periodic chance roll, and the clearing of its bonuses and timed states. Main thread, inside the
// frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 ROLL_PERIOD = 9000;  // frames between two periodic rolls
constexpr u32 ROLL_TIMER = 300;    // what a successful roll puts in PC_TIMER_4344

}  // namespace

// 0x09a86fc0 flagged_effect_tick: a0 = the record. 16-byte frame: ra +12.
KIT_BODY(flagged_effect_tick) {
  KIT_BEGIN(flagged_effect_tick);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  if ((psp_load_u16(reg(R_A0) + PC_MIRROR_BITS) & PARTNER_STATUS_STUNNED) != 0) {
    KIT_CALL_NOADDR(1, game_sub::spawn_class29_effect_periodic);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09a86ff0 bonus_and_health_cap_reset: a0 = the record; runs on into the status tables' clear.
KIT_BODY(bonus_and_health_cap_reset) {
  KIT_ENTER(bonus_and_health_cap_reset);
  const u32 record = reg(R_A0);
  psp_store_u8(record + PC_MODIFIER_A, 0);
  psp_store_u8(record + PC_BONUS_A, 0);
  psp_store_u16(record + PC_BONUS_A_TIMER, 0);
  psp_store_u8(record + PC_MODIFIER_B, 0);
  psp_store_u8(record + PC_BONUS_B, 0);
  psp_store_u16(record + PC_BONUS_B_TIMER, 0);
  const u32 base = psp_load_u16(record + PC_BASE_HEALTH_MAX);
  psp_store_u16(record + PC_HEALTH_MAX, base);
  if (kit::as_signed(kit::sext16(base)) < kit::as_signed(kit::sext16(psp_load_u16(record + PC_HEALTH)))) {
    psp_store_u16(record + PC_HEALTH, base);
    psp_store_u16(record + PC_HEALTH_HIGH, base);
  }
  KIT_TAIL(pc_status_timers_clear);
}

// 0x09a87030 timed_states_clear: a0 = the record. 16-byte frame: s0 (the record) +0, ra +12.
KIT_BODY(timed_states_clear) {
  KIT_BEGIN(timed_states_clear);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, ailment_clear);
  psp_store_u16(reg(R_S0) + PC_PENDING_914, 0);
  psp_store_u16(reg(R_S0) + PC_PENDING_908, 0);
  psp_store_u16(reg(R_S0) + PC_PENDING_916, 0);
  psp_store_u16(reg(R_S0) + PC_STUN_TIMER, 0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09a87068 periodic_chance_state_roll: a0 = the record. 16-byte frame: s0 (the record) +0,
// ra +12.
KIT_BODY(periodic_chance_state_roll) {
  KIT_BEGIN(periodic_chance_state_roll);
  if ((psp_load_u32(reg(R_A0) + PARTNER_ABILITIES) & PARTNER_ABILITY_PERIODIC_ROLL) == 0) KIT_RETURN();
  if (psp_load_u16(reg(R_A0) + PC_ROLL_COUNTDOWN) != 0) {
    psp_store_u16(reg(R_A0) + PC_ROLL_COUNTDOWN, kit::sub(psp_load_u16(reg(R_A0) + PC_ROLL_COUNTDOWN), 1));
    KIT_RETURN();
  }
  psp_store_u16(reg(R_A0) + PC_ROLL_COUNTDOWN, ROLL_PERIOD);
  // The linked character's own timer still running holds the roll back.
  if (psp_load_u16(psp_load_u32(reg(R_A0) + PARTNER_LINKED) + PC_TIMER_4344) != 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PARTNER_WORK_AREA_PTR);
  reg(R_A1) = PARTNER_ROLL_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  if (partner_roll_passes(reg(R_V0), psp_load_u8(reg(R_S0) + PARTNER_ROLL_CHANCE))) {
    psp_store_u16(reg(R_S0) + PC_TIMER_4344, ROLL_TIMER);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09a872d0 return_only
KIT_BODY(return_only) {
  KIT_ENTER(return_only);
  KIT_RETURN();
}

}  // namespace game::game_task
