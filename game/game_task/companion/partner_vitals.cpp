// The partner's health and maximum health: both reached through the class's virtual table (the
// damage intake changes health through its slot with the damage negated). Main thread, inside
// the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

s32 half(u32 record, u32 offset) { return kit::as_signed(kit::sext16(psp_load_u16(record + offset))); }

constexpr s32 HEALTH_MAX_LIMIT = 500;

// Adds amount to the signed halfword at offset and keeps it in 1..HEALTH_MAX_LIMIT.
void max_change(u32 record, u32 offset, u32 amount) {
  s32 v = kit::as_signed(kit::add(kit::sext16(psp_load_u16(record + offset)), amount));
  if (v < 1) v = 1;
  if (v > HEALTH_MAX_LIMIT) v = HEALTH_MAX_LIMIT;  // the guest tests >= 501
  psp_store_u16(record + offset, static_cast<u32>(v));
}

}  // namespace

// 0x09a85a58 partner_health_change
constexpr kit::frame_layout PARTNER_HEALTH_CHANGE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(partner_health_change) {
  KIT_BEGIN(partner_health_change);
  KIT_FRAME_OPEN(PARTNER_HEALTH_CHANGE_FRAME);
  reg(R_S0) = reg(R_A0);                // the record
  reg(R_S1) = kit::sext16(reg(R_A1));   // the signed amount, kept across the mode question
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  // In a no-damage mode only healing applies.
  if ((reg(R_V0) & 0xFF) != 1 || kit::as_signed(reg(R_S1)) >= 0) {
    s32 health = kit::as_signed(kit::sext16(kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH), reg(R_S1))));
    if (health > 0 && health >= half(reg(R_S0), PLAYER_CHARACTER_HEALTH_MAX)) health = half(reg(R_S0), PLAYER_CHARACTER_HEALTH_MAX);
    if (health <= 0) health = 0;
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH, static_cast<u32>(health));
    if (health >= half(reg(R_S0), PLAYER_CHARACTER_HEALTH_HIGH)) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH, static_cast<u32>(health));
    if (health == 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, bonus_and_health_cap_reset);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, partner_status_flags_rebuild);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, partner_status_mask_rebuild);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HEALTH_ZERO, 1);
    }
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85b38 partner_max_health_change
KIT_BODY(partner_max_health_change) {
  KIT_ENTER(partner_max_health_change);
  const u32 record = reg(R_A0), amount = reg(R_A1);
  max_change(record, PLAYER_CHARACTER_HEALTH_MAX, amount);
  if (half(record, PLAYER_CHARACTER_HEALTH) > half(record, PLAYER_CHARACTER_HEALTH_MAX)) {
    psp_store_u16(record + PLAYER_CHARACTER_HEALTH, psp_load_u16(record + PLAYER_CHARACTER_HEALTH_MAX));
    psp_store_u16(record + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(record + PLAYER_CHARACTER_HEALTH_MAX));
  }
  if ((reg(R_A2) & 0xFF) == 0) max_change(record, PLAYER_CHARACTER_BASE_HEALTH_MAX, amount);
  KIT_RETURN();
}

}  // namespace game::game_task
