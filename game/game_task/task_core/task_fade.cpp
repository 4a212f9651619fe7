// The task's own darkening overlay: switched on in two special areas, it raises its alpha each
// frame and appends a full-screen black sprite to draw chain 9 of the graphics object.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/area_ids.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 DARK_AREA = 57;
constexpr u32 DARK_CANONICAL_AREA = 256;

constexpr u32 ALPHA_STEP = 32;
constexpr u32 ALPHA_FULL = 255;

constexpr u32 FADE_CHAIN = 9;

constexpr u32 STATE_WORDS = 8;
constexpr u32 STATE_LIST[STATE_WORDS] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032,
                                         0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};
constexpr u32 SPRITE_WORDS = 14;  // two vertices (6 words), then an 8-word command sub-list
constexpr u32 SPRITE_VERTEX_BYTES = 24;
constexpr u32 SPRITE_LIST_WORDS = 8;
constexpr u32 FRAME_SPRITE = 16;  // the block is built in the frame, then copied word by word

}  // namespace

// 0x09a635d8 task_fade_trigger_check: a0 = GameTask; switches the overlay on in area 57 and in
// any area whose canonical id is 256.
KIT_BODY(task_fade_trigger_check) {
  KIT_ENTER(task_fade_trigger_check);
  const u32 id = psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (id == DARK_AREA) {
    psp_store_u8(reg(R_A0) + GAME_TASK_FADE_ON, 1);
  } else if (id != AREA_NONE && area_canonical_id(id) == DARK_CANONICAL_AREA) {
    psp_store_u8(reg(R_A0) + GAME_TASK_FADE_ON, 1);
  }
  KIT_RETURN();
}

// 0x09a63380 task_fade_overlay_draw: a0 = GameTask. One s1 (the state sub-list, then the sprite
// block's address A), GameTask in s0; the sprite block is built in the frame at +16 and copied to
// the list cursor. Its entries: 0x09a63570 the copy loop (t0 = next word of the frame's block, t1 =
// its end), 0x09a635b0 the final chain append, 0x09a635c0 the reload of ra and 0x09a635c4 the exit.
constexpr kit::frame_layout TASK_FADE_OVERLAY_DRAW_FRAME{80, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(task_fade_overlay_draw, inner(0x09a63570), inner(0x09a635b0), resume(0x09a635c0), inner(0x09a635c4));
KIT_BODY(task_fade_overlay_draw) {
  KIT_BEGIN(task_fade_overlay_draw);
  KIT_FRAME_OPEN(TASK_FADE_OVERLAY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_TASK_FADE_ON) != 1) {
    psp_store_u32(reg(R_S0) + GAME_TASK_FADE_ALPHA, 0);
  } else {
    {
      const u32 alpha = word(reg(R_S0) + GAME_TASK_FADE_ALPHA) + ALPHA_STEP;
      psp_store_u32(reg(R_S0) + GAME_TASK_FADE_ALPHA,
                    kit::slt(alpha, ALPHA_FULL) ? alpha : ALPHA_FULL);
    }
    reg(R_A0) = word(GRAPHICS_SYSTEM_PTR);
    KIT_CALL_NOADDR(1, eboot::gfx_list_ptr_get);
    reg(R_S1) = reg(R_V0);
    for (u32 i = 0; i < STATE_WORDS; ++i) psp_store_u32(reg(R_S1) + 4 * i, STATE_LIST[i]);
    reg(R_A0) = word(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = STATE_WORDS;
    reg(R_A3) = FADE_CHAIN;
    KIT_CALL_NOADDR(2, eboot::gfx_chain_append);
    reg(R_A0) = word(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1) + 4 * STATE_WORDS;
    KIT_CALL_NOADDR(3, eboot::gfx_list_ptr_set);
    reg(R_T2) = word(GRAPHICS_SYSTEM_PTR);
    reg(R_T3) = word(reg(R_T2) + GRAPHICS_SYSTEM_LIST_FREE);
    reg(R_T4) = reg(R_T2) + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * word(reg(R_T2) + GRAPHICS_SYSTEM_BUFFER_INDEX);
    reg(R_T4) = static_cast<u32>(kit::as_signed(reg(R_T3) - reg(R_T4)) / 4);  // words used
    if (SPRITE_WORDS + reg(R_T4) < GRAPHICS_SYSTEM_LIST_AREA_WORDS) {
      reg(R_S1) = reg(R_T3);
      reg(R_T0) = reg(R_SP) + FRAME_SPRITE;
      reg(R_T1) = reg(R_T0) + 4 * SPRITE_WORDS;
      {
        const u32 colour = word(reg(R_S0) + GAME_TASK_FADE_ALPHA) << 24;
        const u32 a = reg(R_S1);
        const u32 block[SPRITE_WORDS] = {colour,     0,          0,          colour,
                                         0x011001E0, 0,          0x1E000000, 0x50000001,
                                         0x1280011C, 0x10000000 + ((a >> 8) & 0xFF0000),
                                         0x01000000 + (a & 0xFFFFFF),       0x04060002,
                                         0x10000000, 0x08000000};
        for (u32 i = 0; i < SPRITE_WORDS; ++i) psp_store_u32(reg(R_T0) + 4 * i, block[i]);
      }
      KIT_LABEL(0x09a63570);
      while (reg(R_T0) != reg(R_T1)) {
        reg(R_T2) = word(GRAPHICS_SYSTEM_PTR);
        reg(R_T3) = word(reg(R_T2) + GRAPHICS_SYSTEM_LIST_FREE);
        psp_store_u32(reg(R_T3), word(reg(R_T0)));
        psp_store_u32(reg(R_T2) + GRAPHICS_SYSTEM_LIST_FREE, reg(R_T3) + 4);
        reg(R_T0) += 4;
      }
      KIT_LABEL(0x09a635b0);
      reg(R_A0) = word(GRAPHICS_SYSTEM_PTR);
      reg(R_A1) = reg(R_S1) + SPRITE_VERTEX_BYTES;
      reg(R_A2) = SPRITE_LIST_WORDS;
      reg(R_A3) = FADE_CHAIN;
      KIT_CALL(0x09a635b8, eboot::gfx_chain_append);
    }
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a635c4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
