// The interface pack loader that game_task drives until it reports the texture made: it chooses
// the file from the GameState, then starts, polls and finishes the read in its steps, which run
// in its frame and leave through its shared return.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

constexpr u32 TEXTURE_FILE_SELECTOR_FIRST = 20001;
constexpr u32 TEXTURE_FILE_SELECTOR_CASES = 6;
constexpr u32 TEXTURE_FILE_A = 5371;
constexpr u32 TEXTURE_FILE_B = 5372;
constexpr u32 TEXTURE_STEP_IDLE = 0;
constexpr u32 TEXTURE_STEP_READING = 1;
constexpr u32 TEXTURE_STEP_MADE = 2;

namespace {

constexpr u32 UI_PACK_BLOCK = 25;
constexpr u32 UI_PACK_TEXTURE_SLOT = 43;

// The loader's 16-byte frame: s0 +0, s1 +4, ra +8.
constexpr u32 PACK_FRAME = 16, PACK_S0 = 0, PACK_S1 = 4, PACK_RA = 8;

u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_op(u32 offset) { return psp_load_u32(psp_load_u32(file_system()) + offset); }

}  // namespace

// 0x0883f0cc ui_texture_file_load_step: a0 MenuContext; one step of the load by MenuContext
// +4504, v0 1 once the texture is made and the block freed, else 0. The steps (read start,
// read finish, release, pending) take the context in s0 and the file id in s1 inside this
// 16-byte frame (s0 +0, s1 +4, ra +8) and leave through the shared return 0x0883f25c, which
// closes it.
constexpr kit::frame_layout UI_TEXTURE_FILE_LOAD_STEP_FRAME{
    PACK_FRAME, {{R_RA, PACK_RA}, {R_S1, PACK_S1}, {R_S0, PACK_S0}}};
KIT_ENTRIES(ui_texture_file_load_step, inner(0x0883f144), inner(0x0883f14c), inner(0x0883f158), inner(0x0883f174),
            inner(0x0883f1dc), inner(0x0883f23c), inner(0x0883f258), inner(0x0883f25c));
KIT_BODY(ui_texture_file_load_step) {
  KIT_BEGIN(ui_texture_file_load_step);
  KIT_FRAME_OPEN(UI_TEXTURE_FILE_LOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE);
  if (reg(R_V1) == TEXTURE_STEP_MADE) goto release;
  if (reg(R_V1) == TEXTURE_STEP_READING) goto read_finish;
  if (reg(R_V1) != TEXTURE_STEP_IDLE) goto pending;
  reg(R_V1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) - TEXTURE_FILE_SELECTOR_FIRST;
  if (reg(R_V1) < TEXTURE_FILE_SELECTOR_CASES) KIT_JUMP(psp_load_u32(TEXTURE_FILE_CASE_TABLE + 4 * reg(R_V1)));
  goto by_table;

  KIT_LABEL(0x0883f144);  // case: the first fixed file
  reg(R_S1) = TEXTURE_FILE_A;
  goto read_start;

  KIT_LABEL(0x0883f14c);  // case: the second fixed file
  reg(R_S1) = TEXTURE_FILE_B;
  goto read_start;

  KIT_LABEL(0x0883f158);  // case and default: the file of the GameState's table index
by_table:
  reg(R_S1) = psp_load_u32(TEXTURE_FILE_IDS + 4 * psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER));

read_start:
  // 0x0883f174 ui_pack_read_start (state 0): s1 the pack's file id. Starts reading the whole
  // file into resource block 25; v0 0.
  KIT_LABEL(0x0883f174);
  reg(R_A0) = file_system();
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  KIT_CALL_TO_NOADDR(1, file_system_op(FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(2, res_registry_alloc);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = file_system();
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
  KIT_CALL_TO_NOADDR(3, file_system_op(FILE_SYSTEM_VT_READ_REQUEST));
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) + 1);
  reg(R_V0) = 0;
  goto step_return;

read_finish:
  // 0x0883f1dc ui_pack_read_finish (state 1): once the read is done, builds texture 43 from the
  // pack; v0 0.
  KIT_LABEL(0x0883f1dc);
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(4, file_system_op(FILE_SYSTEM_VT_IS_BUSY));
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_V0) = 0;
    goto step_return;
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(5, res_registry_find);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = UI_PACK_TEXTURE_SLOT;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, texture_load_from_pack);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE) + 1);
  reg(R_V0) = 0;
  goto step_return;

release:
  // 0x0883f23c ui_pack_release (state 2): frees block 25 and sets the loader idle; v0 1 (done).
  KIT_LABEL(0x0883f23c);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = UI_PACK_BLOCK;
  KIT_CALL_NOADDR(7, res_registry_free_id);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PACK_STATE, 0);
  reg(R_V0) = 1;
  goto step_return;

pending:
  // 0x0883f258 ui_pack_step_pending (any other state): v0 0, then the shared return.
  KIT_LABEL(0x0883f258);
  reg(R_V0) = 0;

step_return:
  // 0x0883f25c ui_pack_step_return: s0, s1 and ra back from the frame, which it frees; v0 as the
  // step set it.
  KIT_LABEL(0x0883f25c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
