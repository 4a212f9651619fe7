// Small steps of the interface frame: the four chime timers and the item-873 state test.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CHIME_SOUND_BANK = 1;
constexpr u32 FIRST_CHIME_SOUND = 123;
constexpr u32 CHIME_INTERVAL = 20;
constexpr u32 CHIME_LAST_START = 100;  // no chime from here on
constexpr u32 CHIME_LENGTH = 106;      // frames a timer runs
constexpr u32 CHIME_SLOTS = 4;
constexpr u32 ITEM873_STATE_FLAG = 0x10;
constexpr u32 ITEM_873 = 873;

// The chime loop's frame: the first stack word of sound_effect_request +0, s0 +16, s1 +20,
// ra +24.
constexpr u32 CHIME_FRAME = 32, CHIME_S0 = 16, CHIME_S1 = 20, CHIME_RA = 24;


}  // namespace

// 0x0883f8b4 menu_chime_timers_update: a0 MenuContext. s0 walks the timers, s1 counts the slots
// (the loop head 0x0883f8cc is entered with both live).
constexpr kit::frame_layout MENU_CHIME_TIMERS_UPDATE_FRAME{
    CHIME_FRAME, {{R_RA, CHIME_RA}, {R_S1, CHIME_S1}, {R_S0, CHIME_S0}}};
KIT_ENTRIES(menu_chime_timers_update, inner(0x0883f8cc));
KIT_BODY(menu_chime_timers_update) {
  KIT_BEGIN(menu_chime_timers_update);
  KIT_FRAME_OPEN(MENU_CHIME_TIMERS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0) + MENU_CONTEXT_CHIME_TIMERS;
  reg(R_S1) = 0;
  KIT_LABEL(0x0883f8cc);
  while (reg(R_S1) < CHIME_SLOTS) {
    if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S0))), 0)) {
      {
        const u32 t = kit::sext16(psp_load_u16(reg(R_S0)));
        if (kit::slt(t, CHIME_LAST_START) && t % CHIME_INTERVAL == 0) {
          KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), CHIME_SOUND_BANK, FIRST_CHIME_SOUND + t / CHIME_INTERVAL, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
      }
      const u32 next = (psp_load_u16(reg(R_S0)) + 1) & 0xFFFF;
      psp_store_u16(reg(R_S0), next);
      if (!kit::slt(kit::sext16(next), CHIME_LENGTH)) psp_store_u16(reg(R_S0), 0xFFFF);
    }
    reg(R_S0) += 2;
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883f988 player_item873_state_test: a1 the character; v0 1 when its status flags have 0x10,
// or when it is in action 54 or 122 with item 873 in the pouch, else 0. The character lives in
// s0 across the calls.
constexpr kit::frame_layout PLAYER_ITEM873_STATE_TEST_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(player_item873_state_test) {
  KIT_ENTER(player_item873_state_test);
  if ((psp_load_u32(reg(R_A1) + PLAYER_CHARACTER_MAIN_FLAGS) & ITEM873_STATE_FLAG) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_ITEM873_STATE_TEST_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_action_54_or_122_test);
  reg(R_V1) = 0;
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ITEM_873;
    KIT_CALL_NOADDR(2, pouch_count_item);
    reg(R_V1) = reg(R_V0) != 0 ? 1 : 0;
  }
  reg(R_V0) = reg(R_V1);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
