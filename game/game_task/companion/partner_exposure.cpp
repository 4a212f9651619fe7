// The partner's two per-frame decisions about what hurts it: the immunity flag that the next
// frame's damage intake reads, and the poison exposure. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_IMMUNE = 33;       // the action number that always makes the partner immune
constexpr u32 POISON_START = 30;        // both countdowns when poisoning starts
constexpr u32 POISON_EXPOSED_MIN = 10;  // the poison counter kept while exposed

bool group_3_or_4(u32 record) {
  const u32 group = psp_load_u8(record + PLAYER_CHARACTER_ACTION_GROUP);
  return group == 3 || group == 4;
}

}  // namespace

// 0x09a85848 partner_immunity_flag_update: a0 = the record. The record in s0.
constexpr kit::frame_layout PARTNER_IMMUNITY_FLAG_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(partner_immunity_flag_update) {
  KIT_BEGIN(partner_immunity_flag_update);
  {
    const u32 record = reg(R_A0);
    u32 flag = 2;  // 2: decided by the roll
    if (psp_load_u8(record + PLAYER_CHARACTER_ACTION_NUMBER) == ACTION_IMMUNE) {
      flag = 1;
    } else if (psp_load_u8(record + PLAYER_CHARACTER_ACTION_GROUP) == 2 || group_3_or_4(record) ||
               kit::as_signed(kit::sext16(psp_load_u16(record + PLAYER_CHARACTER_ACTION_TIMER))) >= 1 ||
               psp_load_u8(record + PLAYER_CHARACTER_FALL_STATE) > 1) {
      flag = 0;
    }
    if (flag != 2) {
      psp_store_u8(record + COMPANION_CHARACTER_REQUEST_33, flag);
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(PARTNER_IMMUNITY_FLAG_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = PARTNER_ROLL_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_REQUEST_33,
               partner_roll_passes(reg(R_V0), psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_IMMUNITY_CHANCE)) ? 1 : 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a86228 partner_poison_exposure_update: a0 = the record.
constexpr kit::frame_layout PARTNER_POISON_EXPOSURE_UPDATE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(partner_poison_exposure_update) {
  KIT_BEGIN(partner_poison_exposure_update);
  {
    const u32 record = reg(R_A0);
    psp_store_u8(record + PLAYER_CHARACTER_STATUS_ACTIVE, 0);
    if (group_3_or_4(record) || psp_load_u8(record + PLAYER_CHARACTER_FALL_STATE) == 2 || psp_load_u16(record + PLAYER_CHARACTER_HALF_862) != 0 ||
        psp_load_u8(record + PLAYER_CHARACTER_AREA_STATUS_KIND) != 1 ||
        (psp_load_u32(record + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & COMPANION_CHARACTER_ABILITY_POISON_IMMUNE) != 0) {
      KIT_RETURN();
    }
    psp_store_u8(record + PLAYER_CHARACTER_STATUS_ACTIVE, 1);
    if (psp_load_u16(record + PLAYER_CHARACTER_POISON_COUNT) == 0) {
      psp_store_u16(record + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, POISON_START);
      psp_store_u16(record + PLAYER_CHARACTER_AILMENT_TICK_TIMER, POISON_START);
    }
    if (kit::as_signed(kit::sext16(psp_load_u16(record + PLAYER_CHARACTER_POISON_COUNT))) < static_cast<s32>(POISON_EXPOSED_MIN)) {
      psp_store_u16(record + PLAYER_CHARACTER_POISON_COUNT, POISON_EXPOSED_MIN);
    }
  }
  KIT_FRAME_OPEN(PARTNER_POISON_EXPOSURE_UPDATE_FRAME);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, game_sub::spawn_class29_effect_request);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
