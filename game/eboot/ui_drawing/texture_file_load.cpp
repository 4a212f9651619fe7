// The texture file load step that game_task drives until it reports the texture made: it chooses
// the file from the GameState and starts, polls and finishes the read through the loader's
// continuation steps, which share this function's frame.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 TEXTURE_FILE_SELECTOR_FIRST = 20001;
constexpr u32 TEXTURE_FILE_SELECTOR_CASES = 6;
constexpr u32 TEXTURE_FILE_A = 5371;
constexpr u32 TEXTURE_FILE_B = 5372;
constexpr u32 TEXTURE_STEP_IDLE = 0;
constexpr u32 TEXTURE_STEP_READING = 1;
constexpr u32 TEXTURE_STEP_MADE = 2;

// 0x0883f0cc ui_texture_file_load_step: a0 MenuContext; one step of the load by MenuContext
// +4504, v0 1 once the texture is made and the block freed, else 0. The continuation steps take
// the context in s0 and the file id in s1 inside this 16-byte frame (s0 +0, s1 +4, ra +8) and
// close it on their way out.
KIT_ENTRIES(ui_texture_file_load_step, inner(0x0883f144), inner(0x0883f14c), inner(0x0883f158));
KIT_BODY(ui_texture_file_load_step) {
  KIT_BEGIN(ui_texture_file_load_step);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PACK_STATE);
  if (kit::reg(R_V1) == TEXTURE_STEP_MADE) KIT_TAIL(ui_pack_release);
  if (kit::reg(R_V1) == TEXTURE_STEP_READING) KIT_TAIL(ui_pack_read_finish);
  if (kit::reg(R_V1) != TEXTURE_STEP_IDLE) KIT_TAIL(ui_pack_step_pending);
  kit::reg(R_V1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) - TEXTURE_FILE_SELECTOR_FIRST;
  if (kit::reg(R_V1) < TEXTURE_FILE_SELECTOR_CASES) KIT_JUMP(psp_load_u32(TEXTURE_FILE_CASE_TABLE + 4 * kit::reg(R_V1)));
  goto by_table;

  KIT_LABEL(0x0883f144);  // case: the first fixed file
  kit::reg(R_S1) = TEXTURE_FILE_A;
  KIT_TAIL(ui_pack_read_start);

  KIT_LABEL(0x0883f14c);  // case: the second fixed file
  kit::reg(R_S1) = TEXTURE_FILE_B;
  KIT_TAIL(ui_pack_read_start);

  KIT_LABEL(0x0883f158);  // case and default: the file of the GameState's table index
by_table:
  kit::reg(R_S1) = psp_load_u32(TEXTURE_FILE_IDS + 4 * psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER));
  KIT_TAIL(ui_pack_read_start);
  KIT_END();
}

}  // namespace game::eboot
