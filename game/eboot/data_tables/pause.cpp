// The pause byte of GameState (0 running, 1 paused, 4 leaving) with the sound it silences and
// restores, and the dimming overlay drawn while it is set: a black sprite at alpha 0xA0 over the
// whole screen on draw chain 9.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PAUSED = 1, LEAVING = 4;
constexpr u32 SOUND_PLAYER = 4;
constexpr u32 OVERLAY_CHAIN = 9;
constexpr u32 OVERLAY_FRAME = 80;        // the block +16, s0 +72, ra +76
constexpr u32 OVERLAY_BLOCK = 16;
constexpr u32 OVERLAY_BLOCK_WORDS = 14;
constexpr u32 OVERLAY_VERTEX_BYTES = 24;  // the two vertices before the commands
constexpr u32 STATE_WORDS = 8;

// The render state of the overlay: no depth test, alpha blending, no alpha test.
constexpr u32 STATE_LIST[STATE_WORDS] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032,
                                         0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};

void sound_args(u32 a1) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = a1;
}

}  // namespace

// 0x08856550 pause_byte_clear: a0 GameState; the pause byte 0.
KIT_BODY(pause_byte_clear) {
  KIT_ENTER(pause_byte_clear);
  psp_store_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE, 0);
  KIT_RETURN();
}

// 0x08856560 pause_leave_finish: a0 GameState; a leaving pause byte (4) becomes 0.
KIT_BODY(pause_leave_finish) {
  KIT_ENTER(pause_leave_finish);
  if (psp_load_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE) == LEAVING) {
    psp_store_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE, 0);
  }
  KIT_RETURN();
}

// 0x088567b4 save_flag_6af1a_test: a0 GameState; v0 = 1 while the pause byte is set.
KIT_BODY(save_flag_6af1a_test) {
  KIT_ENTER(save_flag_6af1a_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE) != 0 ? 1 : 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088567c8 pause_enter: a0 GameState; paused with the music and the player's voices held,
// except in network play, where the byte is cleared. Frame: ra +12.
KIT_BODY(pause_enter) {
  KIT_BEGIN(pause_enter);
  KIT_FRAME_OPEN(FRAME16_RA);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    psp_store_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE, 0);
  } else {
    psp_store_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE, PAUSED);
    sound_args(1);
    KIT_CALL_NOADDR(1, music_pause_set_both);
    sound_args(SOUND_PLAYER);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, voice_channels_op_a_by_player);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885683c pause_leave: a0 GameState; the byte goes to leaving (4) and the sound resumes.
// Frame: ra +12.
KIT_BODY(pause_leave) {
  KIT_BEGIN(pause_leave);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u8(reg(R_A0) + GAME_STATE_INTERFACE_MODE, LEAVING);
  sound_args(0);
  KIT_CALL_NOADDR(1, music_pause_set_both);
  sound_args(SOUND_PLAYER);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, voice_channels_op_b_by_player);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885658c pause_overlay_draw: a0 GameState; while paused, the overlay's render state is
// chained and, when the list area has room for 14 more words, the sprite block is written at the
// free pointer and its 8 commands chained. s0 the GraphicsSystem; the state list's address waits
// in the block's first slot. The copy loop (0x08856754) has v1 the word, a2 the block's address;
// 0x08856794 chains the commands of the block at a2; 0x088567a4 and 0x088567a8 are the exit.
constexpr kit::frame_layout PAUSE_OVERLAY_DRAW_FRAME{OVERLAY_FRAME, {{R_RA, 76}, {R_S0, 72}}};
KIT_ENTRIES(pause_overlay_draw, inner(0x08856754), inner(0x08856794), inner(0x088567a4), inner(0x088567a8));
KIT_BODY(pause_overlay_draw) {
  KIT_BEGIN(pause_overlay_draw);
  KIT_FRAME_OPEN(PAUSE_OVERLAY_DRAW_FRAME);
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if (reg(R_V0) != 1) goto done;
  reg(R_S0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, gfx_list_ptr_get);
  psp_store_u32(reg(R_SP) + OVERLAY_BLOCK, reg(R_V0));
  for (u32 i = 0; i < STATE_WORDS; ++i) psp_store_u32(reg(R_V0) + 4 * i, STATE_LIST[i]);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = STATE_WORDS;
  reg(R_A3) = OVERLAY_CHAIN;
  KIT_CALL_NOADDR(3, gfx_chain_append);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_SP) + OVERLAY_BLOCK) + 4 * STATE_WORDS;
  KIT_CALL_NOADDR(4, gfx_list_ptr_set);
  {
    const u32 area = reg(R_S0) + GRAPHICS_SYSTEM_LIST_AREAS + kit::mul(psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_BUFFER_INDEX), GRAPHICS_SYSTEM_LIST_AREA_SIZE);
    const u32 used = static_cast<u32>(kit::as_signed(kit::sub(psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_LIST_FREE), area)) / 4);
    if (kit::add(used, OVERLAY_BLOCK_WORDS) >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) goto done;
  }
  reg(R_A2) = psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_LIST_FREE);
  {
    const u32 words[OVERLAY_BLOCK_WORDS] = {0xA0000000, 0, 0, 0xA0000000, 0x011001E0, 0,
                                            0x1E000000, 0x50000001, 0x1280011C,
                                            0x10000000 + ((reg(R_A2) >> 8) & 0x00FF0000),
                                            0x01000000 | (reg(R_A2) & 0x00FFFFFF),
                                            0x04060002, 0x10000000, 0x08000000};
    for (u32 i = 0; i < OVERLAY_BLOCK_WORDS; ++i) psp_store_u32(reg(R_SP) + OVERLAY_BLOCK + 4 * i, words[i]);
  }
  reg(R_V1) = 0;
  KIT_LABEL(0x08856754);
  for (; reg(R_V1) < OVERLAY_BLOCK_WORDS; reg(R_V1) += 1) {
    const u32 at = psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_LIST_FREE);
    psp_store_u32(at, psp_load_u32(reg(R_SP) + OVERLAY_BLOCK + 4 * reg(R_V1)));
    psp_store_u32(reg(R_S0) + GRAPHICS_SYSTEM_LIST_FREE, at + 4);
  }
  KIT_LABEL(0x08856794);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_A2) + OVERLAY_VERTEX_BYTES;
  reg(R_A2) = STATE_WORDS;
  reg(R_A3) = OVERLAY_CHAIN;
  KIT_CALL_NOADDR(5, gfx_chain_append);
done:
  KIT_LABEL(0x088567a4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088567a8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
