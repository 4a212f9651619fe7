// The item pouch page's entry step: it may refuse the screen; when it opens it, nothing is
// picked and the page's per-frame procedure (combination_page.cpp) takes over from step 0.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MENU_UI_REARRANGE = 0x10;          // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_UI_POUCH_PAGE = 0x200;
constexpr u32 MENU_FLAG_DESCRIPTION = 0x4;       // of MENU_CONTEXT_MENU_FLAGS

void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

}  // namespace

// 0x0881c944 menu_selection_confirm: a0 the MenuContext; opens the item pouch page (v0 = 0) with
// nothing picked, or refuses it (v0 = -1) when pouch actions are not allowed, the menu lock is
// not to be had, or (outside lobby mode) the character's action blocks the menu. 32-byte frame:
// the ticket +0, s0 +16 (the context), ra +20.
KIT_ENTRIES(menu_selection_confirm);
KIT_BODY(menu_selection_confirm) {
  KIT_BEGIN(menu_selection_confirm);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, menu_owner_flag4_test);
  if (reg(R_V0) != 1) goto refuse;
  psp_store_u16(reg(R_SP), 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, menu_lock_claim);
  if (reg(R_V0) == 0) goto refuse;
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    KIT_CALL_NOADDR(3, game_task::player_action_locked);
    if (reg(R_V0) == 1) goto refuse;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, menu_list_state_reset);
  clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
  clear_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
  set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_POUCH_PAGE);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_KIND, 1);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_DETAIL, 255);
  reg(R_V0) = 0;
  goto out;
refuse:
  reg(R_V0) = 0xFFFFFFFF;
out:
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
