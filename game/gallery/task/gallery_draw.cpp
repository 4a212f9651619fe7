// The gallery's thumbnail of the selected entry with its blinking badge for an entry never
// viewed (four GE blocks built in the routine's 208-byte frame and linked into the menu's draw
// chain), and the variant window. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/gallery.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/gallery/task/gallery_common.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"

namespace game::gallery {

using kit::reg;

namespace {

// gallery_thumb_draw's frame: the block at +16 as {data words, command words, data, commands},
// the picture record at +96, s0..s6 at +160..+184, ra +188.
constexpr u32 THUMB_FRAME = 208, BLOCK = 16, INFO = 96, THUMB_S0 = 160, THUMB_RA = 188;
// gallery_variant_popup_draw's frame.
constexpr kit::frame_layout POPUP_FRAME{
    48, {{R_RA, 36}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}}};

constexpr u32 FE_PACK_BLOCK = 6, FE_IMAGE = 3, FE_ATLAS = 5;
constexpr u32 CELL_W = 84, CELL_H = 64, CELLS_PER_ROW = 3, PICTURE_W = 82, PICTURE_H = 62;
constexpr u32 LAYERS = 20;
constexpr u32 BADGE_U = 0, BADGE_V = 144, BADGE_U2 = 64, BADGE_V2 = 160;
constexpr u32 BADGE_PERIOD = 24, BADGE_HALF = 12;

u32 frame(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
void set_frame(u32 offset, u32 v) { psp_store_u32(reg(R_SP) + offset, v); }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 registry() { return psp_load_u32(RESOURCE_REGISTRY_PTR); }

// The texture block (0 data words, 12 commands) but its size word, from the frame's record.
void texture_block() {
  const u32 info = reg(R_SP) + INFO, words = BLOCK + 8;
  const u32 pixels = psp_load_u32(info + PACK_IMAGE_INFO_PIXELS), palette = psp_load_u32(info + PACK_IMAGE_INFO_PALETTE);
  const u32 commands[12] = {0xC2000001,
                            0xC3000000 | psp_load_u32(info + PACK_IMAGE_INFO_FORMAT),
                            0xA0000000 | (pixels & 0xFFFFFF),
                            0xA8000000 | ((pixels >> 8) & 0xFF0000) | psp_load_u16(info + PACK_IMAGE_INFO_WIDTH),
                            0,
                            0xC500FF00 | psp_load_u32(info + PACK_IMAGE_INFO_PALETTE_FORMAT),
                            0xB0000000 | (palette & 0xFFFFFF),
                            0xB1000000 | ((palette & 0xFF000000) >> 8),
                            0xC4000020,
                            0xCB000000,
                            0x10000000,
                            0x08000000};
  set_frame(BLOCK, 0);
  set_frame(BLOCK + 4, 12);
  for (u32 i = 0; i < 12; ++i) set_frame(words + 4 * i, commands[i]);
}

// The sprite block (two vertices of 16 bytes, 9 commands; commands 5 and 6 are set when it is
// appended): the texture rectangle (u, v)-(u2, v2) on the screen rectangle (x, y)-(x2, y2).
void sprite_block(u32 u, u32 v, u32 x, u32 y, u32 u2, u32 v2, u32 x2, u32 y2) {
  const u32 data = BLOCK + 8, commands = data + 32;
  set_frame(BLOCK, 8);
  set_frame(BLOCK + 4, 9);
  set_frame(data + 0, (u & 0xFFFF) | (v << 16));
  set_frame(data + 4, 0xFFFFFFFF);
  set_frame(data + 8, (x & 0xFFFF) | (y << 16));
  set_frame(data + 12, 0);
  set_frame(data + 16, (u2 & 0xFFFF) | (v2 << 16));
  set_frame(data + 20, 0xFFFFFFFF);
  set_frame(data + 24, (x2 & 0xFFFF) | (y2 << 16));
  set_frame(data + 28, 0);
  const u32 words[9] = {0x1E000001, 0xC9000100, 0x50000001, 0x1280011E, 0, 0, 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 9; ++i) set_frame(commands + 4 * i, words[i]);
}

// The block's checks: false when the draw layer is 20 or more or the list has no room for it;
// else the copy registers (a0 graphics, t2 first word, t3 0 copied, t0 total, t1 data words,
// a2 commands, a3 the layer, v0 the block's place) with its vertex address commands filled.
bool block_prepare() {
  const u32 layer = psp_load_u8(menu() + MENU_CONTEXT_DRAW_LAYER);
  if (layer >= LAYERS) return false;
  const u32 gfx = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  const u32 data_words = frame(BLOCK), command_words = frame(BLOCK + 4);
  const u32 base = gfx + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(gfx + GRAPHICS_SYSTEM_BUFFER_INDEX);
  const u32 p = psp_load_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE);
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(p, base)) / 4);
  if (used + data_words + command_words >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) return false;
  if (data_words != 0) {
    const u32 commands = BLOCK + 8 + 4 * data_words;
    set_frame(commands + 16, gfx_link_base(p));
    set_frame(commands + 20, 0x01000000 | (p & 0xFFFFFF));
  }
  reg(R_A0) = gfx;
  reg(R_T2) = reg(R_SP) + BLOCK + 8;
  reg(R_T3) = 0;
  reg(R_T0) = data_words + command_words;
  reg(R_T1) = data_words;
  reg(R_A2) = command_words;
  reg(R_A3) = layer;
  reg(R_V0) = p;
  return true;
}

// The copy loop: one word at a time to the list write pointer.
void block_copy() {
  while (reg(R_T3) < reg(R_T0)) {
    const u32 at = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE);
    psp_store_u32(at, psp_load_u32(reg(R_T2)));
    psp_store_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE, at + 4);
    reg(R_T2) += 4;
    reg(R_T3) += 1;
  }
}

void lookup_args(u32 pack, u32 image) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = pack;
  reg(R_A2) = image;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + INFO;
}

}  // namespace

// The texture size word from the picture's height and width, the height's exponent kept in s6.
#define GALLERY_TEXTURE_SIZE(N)                                              \
  reg(R_A1) = psp_load_u16(reg(R_SP) + INFO + PACK_IMAGE_INFO_HEIGHT);       \
  KIT_CALL_NOADDR(N##1, eboot::pow2_exponent_ceil);                          \
  reg(R_S6) = reg(R_V0);                                                     \
  reg(R_A1) = psp_load_u16(reg(R_SP) + INFO + PACK_IMAGE_INFO_WIDTH);        \
  KIT_CALL_NOADDR(N##2, eboot::pow2_exponent_ceil);                          \
  set_frame(BLOCK + 8 + 16, 0xB8000000 | (reg(R_S6) << 8) | reg(R_V0))

// One prepared block appended: its copy loop's head, the chain call (at SITE, with its own
// label just before) and the resume, which a dropped block jumps to.
#define GALLERY_APPEND(COPY, LINK, SITE, SKIP)     \
  if (!block_prepare()) goto SKIP;                \
  KIT_LABEL(COPY);                                \
  block_copy();                                   \
  KIT_LABEL(LINK);                                \
  reg(R_A1) = reg(R_V0) + 4 * reg(R_T1);          \
  KIT_CALL(SITE, eboot::gfx_chain_append);        \
  SKIP:

// 0x09a604c0 gallery_thumb_draw
constexpr kit::frame_layout GALLERY_THUMB_DRAW_FRAME{
    THUMB_FRAME, {{R_RA, THUMB_RA}, {R_S0, THUMB_S0}, {R_S1, THUMB_S0 + 4}, {R_S2, THUMB_S0 + 8}, {R_S3, THUMB_S0 + 12},
                  {R_S4, THUMB_S0 + 16}, {R_S5, THUMB_S0 + 20}, {R_S6, THUMB_S0 + 24}}};
KIT_ENTRIES(gallery_thumb_draw, inner(0x09a6077c), inner(0x09a607bc), inner(0x09a607c8), inner(0x09a607cc),
            inner(0x09a60950), inner(0x09a60990), inner(0x09a6099c), inner(0x09a609a0), inner(0x09a60c00),
            inner(0x09a60c40), inner(0x09a60c4c), inner(0x09a60c50), inner(0x09a60d74), inner(0x09a60db4),
            inner(0x09a60dc0), inner(0x09a60dc4));
KIT_BODY(gallery_thumb_draw) {
  KIT_BEGIN(gallery_thumb_draw);
  KIT_FRAME_OPEN(GALLERY_THUMB_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);  // x
  reg(R_S2) = reg(R_A2);  // y
  reg(R_S3) = reg(R_A3);  // width
  reg(R_S4) = reg(R_T0);  // height
  reg(R_S5) = reg(R_T2);  // cell
  reg(R_S6) = reg(R_T1);  // atlas image
  reg(R_A0) = registry();
  reg(R_A1) = reg(R_S6) == FE_ATLAS ? FE_PACK_BLOCK : PACK_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  lookup_args(reg(R_V0), reg(R_S6) == FE_ATLAS ? FE_IMAGE : reg(R_S6));
  KIT_CALL_NOADDR(2, eboot::tagged_pack_entry_lookup);
  texture_block();
  GALLERY_TEXTURE_SIZE(3);
  GALLERY_APPEND(0x09a6077c, 0x09a607bc, 0x09a607c0, thumb_texture_done)
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a607cc);  // the thumbnail's sprite: the cell's picture on the given rectangle
  {
    const u32 u = kit::add(kit::mul(reg(R_S5) % CELLS_PER_ROW, CELL_W), 1);
    const u32 v = kit::add(kit::mul(reg(R_S5) / CELLS_PER_ROW, CELL_H), 1);
    sprite_block(u, v, reg(R_S1), reg(R_S2), u + PICTURE_W, v + PICTURE_H, kit::add(reg(R_S1), reg(R_S3)),
                 kit::add(reg(R_S2), reg(R_S4)));
  }
  GALLERY_APPEND(0x09a60950, 0x09a60990, 0x09a60994, thumb_sprite_done)
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a609a0);  // the badge of an unlocked entry never viewed
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = selected_entry();
  KIT_CALL_NOADDR(4, gallery_entry_unlocked);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = selected_entry();
  KIT_CALL_NOADDR(5, gallery_entry_unseen);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = registry();
  reg(R_A1) = FE_PACK_BLOCK;
  KIT_CALL_NOADDR(6, eboot::res_registry_find);
  lookup_args(reg(R_V0), FE_IMAGE);
  KIT_CALL_NOADDR(7, eboot::tagged_pack_entry_lookup);
  texture_block();
  GALLERY_TEXTURE_SIZE(8);
  GALLERY_APPEND(0x09a60c00, 0x09a60c40, 0x09a60c44, badge_texture_done)
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a60c50);  // the badge's sprite: full size, then smaller, 12 frames each
  {
    const s32 phase =
        kit::as_signed(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER)) % static_cast<s32>(BADGE_PERIOD);
    const bool full = phase < static_cast<s32>(BADGE_HALF);
    const u32 x = kit::add(reg(R_S1), full ? 70 : 79), y = kit::add(reg(R_S2), full ? 2 : 4);
    sprite_block(BADGE_U, BADGE_V, x, y, BADGE_U2, BADGE_V2, kit::add(x, full ? 64 : 44), kit::add(y, full ? 16 : 11));
  }
  if (!block_prepare()) goto done;
  KIT_LABEL(0x09a60d74);
  block_copy();
  KIT_LABEL(0x09a60db4);
  reg(R_A1) = reg(R_V0) + 4 * reg(R_T1);
  KIT_CALL(0x09a60db8, eboot::gfx_chain_append);  // resumes at the shared return
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a60dc4);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a60de8 gallery_variant_popup_draw
KIT_BODY(gallery_variant_popup_draw) {
  KIT_BEGIN(gallery_variant_popup_draw);
  KIT_FRAME_OPEN(POPUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  psp_store_u8(menu() + MENU_CONTEXT_DRAW_LAYER, 10);
  reg(R_A0) = text_system();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  reg(R_A2) = reg(R_S2) & 0xFFFF;
  reg(R_A3) = reg(R_S3) & 0xFFFF;
  reg(R_T0) = reg(R_S4) & 0xFFFF;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(5, eboot::ui_text_box_draw_set158);
  reg(R_A0) = menu();
  reg(R_A1) = kit::add(reg(R_S1), kit::mul(56, static_cast<u32>(task_byte(GALLERY_TASK_VARIANT)))) & 0xFFFF;
  reg(R_A2) = kit::add(reg(R_S2), 8) & 0xFFFF;
  reg(R_A3) = 56;
  reg(R_T0) = 16;
  reg(R_T1) = 0;
  reg(R_T2) = 128;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(6, eboot::ui_glow_bar_pulse_draw);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(GALLERY_VARIANT_TEXT_IDS);
  KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::add(reg(R_S1), 14) & 0xFFFF;
  reg(R_A2) = kit::add(reg(R_S2), 9) & 0xFFFF;
  KIT_CALL_NOADDR(8, eboot::text_printf);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(GALLERY_VARIANT_TEXT_IDS + 2);
  KIT_CALL_NOADDR(9, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::add(reg(R_S1), 63) & 0xFFFF;
  reg(R_A2) = kit::add(reg(R_S2), 9) & 0xFFFF;
  KIT_CALL_NOADDR(10, eboot::text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::gallery
