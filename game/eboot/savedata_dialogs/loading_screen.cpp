// The loading screen the disc loader draws while it works: the loader's VRAM bounds and
// semaphore, the full-screen picture, the bouncing line of glyphs in the system language and,
// on request, a menu element and a line of text; and the switch that turns it on.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {
namespace {

constexpr u32 FLAG_MENU_ELEMENT = 1;
constexpr u32 FLAG_TEXT_LINE = 2;
constexpr u32 FLAG_NO_PICTURE = 4;

constexpr u32 GLYPH_END = 0xFFFF;
constexpr u32 GLYPH_BLANK = 0xFFFE;
constexpr u32 GLYPH_SIZE = 24;
constexpr u32 WAVE_STEPS = 12;
constexpr u32 PICTURE_CHAIN = 2;
constexpr u32 GLYPH_CHAIN = 9;
constexpr u32 LOADING_PICTURE_ID = 0;
constexpr u32 COLOUR_WHITE = 0xFFFF;
constexpr u32 COLOUR_DIMMED = 0xBDEF;

// The frame: four GeCommandBlocks {u32 data count, u32 command count, data, commands} and the
// picture's TextureDescription; s0-s7 and ra above them.
constexpr u32 FRAME = 256;
constexpr u32 FRAME_BLEND_BLOCK = 16;     // 0 + 4 words
constexpr u32 FRAME_DEPTH_BLOCK = 40;     // 0 + 4
constexpr u32 FRAME_TEXTURE_BLOCK = 64;   // 0 + 12
constexpr u32 FRAME_SPRITE_BLOCK = 120;   // 6 + 9
constexpr u32 FRAME_DESCRIPTION = 188;    // the PackImageInfo

constexpr u32 GE_BASE = 0x10000000;
constexpr u32 GE_JUMP = 0x08000000;

u32 sp_at(u32 offset) { return reg(R_SP) + offset; }

void put_block(u32 block, u32 data, std::initializer_list<u32> commands) {
  psp_store_u32(block, data);
  psp_store_u32(block + 4, static_cast<u32>(commands.size()));
  u32 at = block + 8 + 4 * data;
  for (u32 w : commands) {
    psp_store_u32(at, w);
    at += 4;
  }
}

// The sprite block's two vertices (u16 u, v, colour, x, y, z each).
void put_sprite(u32 u0, u32 v0, u32 u1, u32 v1, u32 colour, u32 x0, u32 y0, u32 x1, u32 y1) {
  const u32 data = sp_at(FRAME_SPRITE_BLOCK) + 8;
  psp_store_u32(data + 0, (u0 & 0xFFFF) | (v0 << 16));
  psp_store_u32(data + 4, colour | (x0 << 16));
  psp_store_u32(data + 8, y0 & 0xFFFF);
  psp_store_u32(data + 12, (u1 & 0xFFFF) | (v1 << 16));
  psp_store_u32(data + 16, colour | (x1 << 16));
  psp_store_u32(data + 20, y1 & 0xFFFF);
}

}  // namespace

// 0x088b8548 file_system_vram_sema_init: a0 = the FileSystem (s0). The VRAM bounds, no screen
// flags, and the loader's binary semaphore (its id stored as it comes); v0 = that id. 16-byte
// frame, s0 +0, ra +12.
constexpr kit::frame_layout FRAME_OF_FILE_SYSTEM_VRAM_SEMA_INIT{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(file_system_vram_sema_init) {
  KIT_BEGIN(file_system_vram_sema_init);
  KIT_FRAME_OPEN(FRAME_OF_FILE_SYSTEM_VRAM_SEMA_INIT);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceGeEdramGetAddr);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_VRAM_START, reg(R_V0));
  KIT_IMPORT_NOADDR(2, sceGeEdramGetSize);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_VRAM_END, psp_load_u32(reg(R_S0) + FILE_SYSTEM_VRAM_START) + reg(R_V0));
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS, 0);
  reg(R_A0) = SEMA_NAME;
  reg(R_A1) = 0x100;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelCreateSema);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_REQUEST_SEMA, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// Emits the block at sp + BLOCK on draw CHAIN: dropped whole when it does not fit in the display
// list being built; else a block with data points the GE's BASE and VADDR at it, its words go at
// the free pointer and its commands are linked in. t0 the block cursor, t1 the words left, t2 the
// block's first word in the list; LOOP is the store loop's head, JOIN its exit, the chain call's
// site SITE (resuming at SITE + 8, also the drop's target).
#define LOADING_EMIT(BLOCK, CHAIN, LOOP, JOIN, SITE)                                                   \
  do {                                                                                                 \
    const u32 gfx = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                 \
    const u32 list = gfx + GRAPHICS_SYSTEM_LIST_AREAS + kit::mul(GRAPHICS_SYSTEM_LIST_AREA_SIZE, psp_load_u32(gfx + GRAPHICS_SYSTEM_BUFFER_INDEX)); \
    reg(R_T2) = psp_load_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE);                                                     \
    const u32 used = static_cast<u32>(kit::as_signed(reg(R_T2) - list) / 4);                           \
    const u32 data = psp_load_u32(sp_at(BLOCK)), commands = psp_load_u32(sp_at(BLOCK) + 4);            \
    if (used + data + commands >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) goto drop_##LOOP;                               \
    if (data >= 1) {                                                                                   \
      psp_store_u32(sp_at(BLOCK) + 8 + 4 * data + 16, GE_BASE + ((reg(R_T2) >> 8) & 0xFF0000));        \
      psp_store_u32(sp_at(BLOCK) + 8 + 4 * data + 20, 0x01000000 | (reg(R_T2) & 0xFFFFFF));            \
    }                                                                                                  \
    reg(R_T0) = sp_at(BLOCK) + 8;                                                                      \
    reg(R_T1) = data + commands;                                                                       \
  } while (0);                                                                                         \
  KIT_LABEL(LOOP);                                                                                     \
  while (reg(R_T1) != 0) {                                                                             \
    const u32 gfx = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                 \
    psp_store_u32(psp_load_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE), psp_load_u32(reg(R_T0)));                         \
    psp_store_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE, psp_load_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE) + 4);                         \
    reg(R_T0) += 4;                                                                                    \
    reg(R_T1) -= 1;                                                                                    \
  }                                                                                                    \
  KIT_LABEL(JOIN);                                                                                     \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                       \
  reg(R_A1) = reg(R_T2) + 4 * psp_load_u32(sp_at(BLOCK));                                              \
  reg(R_A2) = psp_load_u32(sp_at(BLOCK) + 4);                                                          \
  reg(R_A3) = (CHAIN);                                                                                 \
  KIT_CALL(SITE, gfx_chain_append);                                                                    \
  drop_##LOOP:

// The texture block from the picture's description (two calls, numbered N0 and N1).
#define LOADING_TEXTURE_BLOCK(N)                                                                               \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                               \
  reg(R_A1) = psp_load_u16(sp_at(FRAME_DESCRIPTION) + PACK_IMAGE_INFO_HEIGHT);                                       \
  KIT_CALL_NOADDR(N##0, pow2_exponent_ceil);                                                                   \
  psp_store_u32(sp_at(FRAME_TEXTURE_BLOCK) + 8 + 16, reg(R_V0) << 8);                                                \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                               \
  reg(R_A1) = psp_load_u16(sp_at(FRAME_DESCRIPTION) + PACK_IMAGE_INFO_WIDTH);                                        \
  KIT_CALL_NOADDR(N##1, pow2_exponent_ceil);                                                                   \
  {                                                                                                            \
    const u32 d = sp_at(FRAME_DESCRIPTION);                                                                          \
    const u32 a = psp_load_u32(d + PACK_IMAGE_INFO_PIXELS);                                                    \
    const u32 k = psp_load_u32(d + PACK_IMAGE_INFO_PALETTE);                                                   \
    const u32 size_word = 0xB8000000 | psp_load_u32(sp_at(FRAME_TEXTURE_BLOCK) + 8 + 16) | reg(R_V0);                \
    put_block(sp_at(FRAME_TEXTURE_BLOCK), 0,                                                                         \
              {0xC2000001, 0xC3000000 | psp_load_u32(d + PACK_IMAGE_INFO_FORMAT), 0xA0000000 | (a & 0xFFFFFF), \
               0xA8000000 | ((a >> 8) & 0xFF0000) | psp_load_u16(d + PACK_IMAGE_INFO_WIDTH), size_word,        \
               0xC500FF00 | psp_load_u32(d + PACK_IMAGE_INFO_PALETTE_FORMAT), 0xB0000000 | (k & 0xFFFFFF),     \
               0xB1000000 | ((k & 0xFF000000) >> 8), 0xC4000020, 0xCB000000, GE_BASE, GE_JUMP});               \
  }

// 0x088b8a58 loading_screen_draw: a0 = the FileSystem. Nothing while the screen is off. Blend and
// depth state, the picture's texture and (unless flag 4) the picture, dimmed with flag 1 or 2, on
// chain 2; the wave steps every odd frame; the glyph line of the system language on chain 9,
// each glyph raised by its wave offset; then the menu element (flag 1) and the text line (flag
// 2). A block that does not fit in the display list is dropped alone. Without the picture's
// pack (or its texture) the picture and the glyphs, which would read a texture description that
// was never filled, are left out. s0 the FileSystem, s1 the glyph list cursor, s2 the glyph x,
// s3 the wave index, s4 the text line's x; 256-byte frame, s0-s4 at +212..+228, ra +252.
constexpr kit::frame_layout LOADING_SCREEN_DRAW_FRAME{
    FRAME, {{R_RA, 252}, {R_S4, 228}, {R_S3, 224}, {R_S2, 220}, {R_S1, 216}, {R_S0, 212}}};
KIT_ENTRIES(loading_screen_draw, inner(0x088b8c04), inner(0x088b8c44), resume(0x088b8c58), inner(0x088b8d1c),
            inner(0x088b8d5c), resume(0x088b8d6c), inner(0x088b8f2c), inner(0x088b8f6c), resume(0x088b8f80),
            inner(0x088b90bc), inner(0x088b90fc), resume(0x088b910c), inner(0x088b9358), inner(0x088b9398),
            resume(0x088b93ac), inner(0x088b93c4), inner(0x088b9518), inner(0x088b9540), resume(0x088b9550),
            inner(0x088b9554), inner(0x088b958c), resume(0x088b96b8), inner(0x088b96bc));
KIT_BODY(loading_screen_draw) {
  KIT_BEGIN(loading_screen_draw);
  KIT_FRAME_OPEN(LOADING_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_ENABLE) == 0) goto done;
  put_block(sp_at(FRAME_BLEND_BLOCK), 0, {0x21000001, 0xDF000032, GE_BASE, GE_JUMP});
  put_block(sp_at(FRAME_DEPTH_BLOCK), 0, {0x23000000, 0xDE000000, GE_BASE, GE_JUMP});
  put_block(sp_at(FRAME_SPRITE_BLOCK), 6,
            {0x1E000001, 0xC9000100, 0x50000001, 0x12800116, GE_BASE, 0x01000000, 0x04060002, GE_BASE, GE_JUMP});
  LOADING_EMIT(FRAME_BLEND_BLOCK, PICTURE_CHAIN, 0x088b8c04, 0x088b8c44, 0x088b8c50);
  LOADING_EMIT(FRAME_DEPTH_BLOCK, PICTURE_CHAIN, 0x088b8d1c, 0x088b8d5c, 0x088b8d64);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = LOADING_PICTURE_ID;
  KIT_CALL_NOADDR(1, res_registry_find);
  if (reg(R_V0) == 0) goto glyphs_done;
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = sp_at(FRAME_DESCRIPTION);
  KIT_CALL_NOADDR(2, tagged_pack_entry_lookup);
  if (reg(R_V0) == 0) goto glyphs_done;
  LOADING_TEXTURE_BLOCK(3);
  LOADING_EMIT(FRAME_TEXTURE_BLOCK, PICTURE_CHAIN, 0x088b8f2c, 0x088b8f6c, 0x088b8f78);
  if ((psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS) & FLAG_NO_PICTURE) != 0) goto picture_done;
  put_sprite(0, 0, psp_load_u16(sp_at(FRAME_DESCRIPTION) + PACK_IMAGE_INFO_WIDTH), psp_load_u16(sp_at(FRAME_DESCRIPTION) + PACK_IMAGE_INFO_HEIGHT) - 24,
             (psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS) & (FLAG_MENU_ELEMENT | FLAG_TEXT_LINE)) != 0 ? COLOUR_DIMMED
                                                                                                 : COLOUR_WHITE,
             0, 0, 480, 272);
  LOADING_EMIT(FRAME_SPRITE_BLOCK, PICTURE_CHAIN, 0x088b90bc, 0x088b90fc, 0x088b9104);
picture_done:
  {
    const u32 work = psp_load_u32(WORK_AREA_PTR);
    if ((psp_load_u32(work + WORK_AREA_FRAME_COUNTER) & 1) != 0) {
      u32 phase = psp_load_u32(reg(R_S0) + FILE_SYSTEM_WAVE_PHASE) + 1;
      if ((phase & 1) != 0) phase += 1;
      if (!kit::slt(phase, WAVE_STEPS)) phase -= WAVE_STEPS;
      psp_store_u32(reg(R_S0) + FILE_SYSTEM_WAVE_PHASE, phase);
    }
    const u32 language = psp_load_u32(work + WORK_AREA_LANGUAGE);
    reg(R_S1) = psp_load_u32(GLYPH_LISTS + 4 * language);
    reg(R_S2) = kit::sext16(psp_load_u16(GLYPH_START_X + 2 * language));
    reg(R_S3) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_WAVE_PHASE);
  }
  LOADING_TEXTURE_BLOCK(4);
  LOADING_EMIT(FRAME_TEXTURE_BLOCK, GLYPH_CHAIN, 0x088b9358, 0x088b9398, 0x088b93a4);
  KIT_LABEL(0x088b93c4);  // the glyph loop's head
  while (psp_load_u16(reg(R_S1)) != GLYPH_END) {
    if (psp_load_u16(reg(R_S1)) != GLYPH_BLANK) {
      {
        const u32 code = psp_load_u16(reg(R_S1));
        const f32 wave = psp_load_float(WAVE_OFFSETS + 4 * reg(R_S3));
        const u32 y = kit::trunc_w(236.0f + 4.0f * wave) & 0xFFFF;
        put_sprite(code, 272, code + GLYPH_SIZE, 296, COLOUR_WHITE, reg(R_S2) & 0xFFFF, y,
                   (reg(R_S2) + GLYPH_SIZE) & 0xFFFF, (y + GLYPH_SIZE) & 0xFFFF);
      }
      LOADING_EMIT(FRAME_SPRITE_BLOCK, GLYPH_CHAIN, 0x088b9518, 0x088b9540, 0x088b9548);
    }
    KIT_LABEL(0x088b9554);  // after each code
    reg(R_S2) = kit::sext16(reg(R_S2) + GLYPH_SIZE);
    reg(R_S3) += 1;
    if (reg(R_S3) == WAVE_STEPS) reg(R_S3) = 0;
    reg(R_S1) += 2;
  }
glyphs_done:
  KIT_LABEL(0x088b958c);  // the menu element and the text line
  if ((psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS) & FLAG_MENU_ELEMENT) != 0) {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, GLYPH_CHAIN);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(6, ui_emit_2d_state);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(7, ge_texfilter_emit);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u16(MENU_ELEMENT_X);
    reg(R_A2) = psp_load_u16(MENU_ELEMENT_Y);
    reg(R_A3) = 1;
    guest_regs.f[12] = 1.5f;
    KIT_CALL_NOADDR(8, map_whole_draw);  // menu_element_draw_scaled
  }
  if ((psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS) & FLAG_TEXT_LINE) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_TEXT);
    KIT_CALL_NOADDR(9, text_string_width);
    reg(R_S4) = static_cast<u32>(kit::as_signed(480 - kit::mul(8, reg(R_V0))) / 2);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(10, text_set_layer);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 16;
    reg(R_A2) = 16;
    KIT_CALL_NOADDR(11, text_set_attr_pair);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = 132;
    reg(R_A3) = 1;
    reg(R_T0) = 0;
    reg(R_T1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADING_SCREEN_TEXT);
    reg(R_T2) = 2;
    reg(R_T3) = 2;
    KIT_CALL(0x088b96b0, text_print_offset);
  }
done:
  KIT_LABEL(0x088b96bc);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b96d8 state_word_168712_set: a0 = the FileSystem, a1 = what to add (3 no picture, 2 the
// text line a2, 1 the menu element, else nothing), a2 = the text. Switching the screen on starts
// the wave from phase 0; flags only accumulate until the switch-off.
KIT_BODY(state_word_168712_set) {
  KIT_ENTER(state_word_168712_set);
  const u32 fs = reg(R_A0);
  if (psp_load_u8(fs + FILE_SYSTEM_LOADING_SCREEN_ENABLE) == 0) {
    psp_store_u32(fs + FILE_SYSTEM_WAVE_PHASE, 0);
    psp_store_u8(fs + FILE_SYSTEM_LOADING_SCREEN_ENABLE, 1);
  }
  u32 add = 0;
  if (reg(R_A1) == 3) {
    add = FLAG_NO_PICTURE;
  } else if (reg(R_A1) == 2) {
    psp_store_u32(fs + FILE_SYSTEM_LOADING_SCREEN_TEXT, reg(R_A2));
    add = FLAG_TEXT_LINE;
  } else if (reg(R_A1) == 1) {
    add = FLAG_MENU_ELEMENT;
  }
  psp_store_u32(fs + FILE_SYSTEM_LOADING_SCREEN_FLAGS, psp_load_u32(fs + FILE_SYSTEM_LOADING_SCREEN_FLAGS) | add);
  KIT_RETURN();
}

}  // namespace game::eboot
