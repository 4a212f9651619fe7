// Panels of the item screens: the item list's grid (icons, cursor, value, name and prompt lines),
// the money panel, the backdrop image, the help line with its item panel, and the pulsing
// comparison of two item stacks.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/item_list.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 NO_ICON = 255;
constexpr u32 GRID_LEFT = 232, CELL = 22, PITCH_X = 28, PITCH_Y = 24;
constexpr u32 DATA_BLOCK_ENTRY_LOOKUP = 0x09A63198;  // game task overlay
constexpr u32 GRID_TEXT = 96, GRID_TEXT_SIZE = 48;   // the line buffer at the frame's end
constexpr u32 GRID_FRAME = 144, GRID_SCRATCH = 144, GRID_SCRATCH_SIZE = 768;

constexpr u32 HELP_GROUPS = 8, HELP_NONE = 0xFFFF, HELP_ITEM_FIRST = 25, HELP_ITEM_BIAS = 24;
constexpr u32 LOBBY_MSG_TEXT = 0x09A7B790;        // lobby task overlay

constexpr u32 PAIR_MARKER_SPRITE = 156;
constexpr u32 TWO_OVER_PI = 0x3F22F983;
constexpr f32 TURN_PER_STEP = 9.58738e-5f;        // 2 pi / 65536

u32 item_record(u32 id) { return ITEM_DATA_TABLE + 24 * id; }
u32 list_entry(u32 k) { return game_state() + GAME_STATE_ITEM_LIST + 4 * k; }
u32 code1() { return reg(R_S2) == 0 ? 5 : 10; }
u32 code2() { return reg(R_S2) == 0 ? 0 : 10; }

// The VFPU's quarter-turn sine: sin(x * pi / 2).
f32 vfpu_sin_quarter(f32 x) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(x));
  psp_vfpu_vunary(8, 0x00, 0x00, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x00));
}

// The formatted line cut to the buffer at the frame's end: at most 47 bytes and its zero.
void grid_line_cut() {
  const u32 from = reg(R_SP) + GRID_SCRATCH, to = reg(R_SP) + GRID_TEXT;
  u32 i = 0;
  for (; i + 1 < GRID_TEXT_SIZE; ++i) {
    const u32 c = psp_load_u8(from + i);
    if (c == 0) break;
    psp_store_u8(to + i, c);
  }
  psp_store_u8(to + i, 0);
}

}  // namespace

// sprintf into the scratch area, then the line cut to the 48-byte buffer; the arguments from a1
// on are set by the caller.
#define GRID_SPRINTF(N)                       \
  reg(R_A0) = reg(R_SP) + GRID_SCRATCH;       \
  KIT_CALL_NOADDR(N, sprintf);                \
  grid_line_cut()
// ui_sprite_draw_rgb_stackidx(context, x, y, size, size, red, green, blue, alpha fp, sprite).
#define GRID_SPRITE(N, x, y, size, red, green, blue, sprite) \
  psp_store_u32(reg(R_SP), reg(R_FP));                       \
  psp_store_u32(reg(R_SP) + 4, (sprite));                    \
  reg(R_A0) = reg(R_S0);                                     \
  reg(R_A1) = (x);                                           \
  reg(R_A2) = (y);                                           \
  reg(R_A3) = (size);                                        \
  reg(R_T0) = (size);                                        \
  reg(R_T1) = (red);                                         \
  reg(R_T2) = (green);                                       \
  reg(R_T3) = (blue);                                        \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb_stackidx)

// 0x0882545c item_list_grid_draw: a0 the MenuContext, a1 the selected cell (s16, negative none),
// a2 dimmed (low byte), a3 the prompt switch (s8, negative none). The framed grid of the item
// list with its icons, the cursor and the value, name and prompt lines; nothing at all without a
// selection when the list holds nothing. 912-byte frame: s0 +24 .. s7 +52, fp +56, ra +60; the
// line buffer at sp+96 (48 bytes) and below it, from sp+144, the scratch each line is formatted
// into before it is cut to the buffer. Across the calls s0 is the context, s1 the selection, s2
// dimmed, s3 the prompt switch, s4 the rows, s5 the grid's top, s6 the row, s7 the column and fp
// the icons' alpha. The entries: 0x08825648, 0x0882565c and 0x08825690 the cells' rows, cells
// and row advance; 0x088256a4 the icons' set-up (after the filter), 0x088256c8, 0x088256d8 and 0x0882577c their
// rows, cells and row advance; 0x088257a4 the cursor and the lines; 0x08825ab0 the return.
constexpr kit::frame_layout ITEM_LIST_GRID_DRAW_FRAME{GRID_FRAME + GRID_SCRATCH_SIZE, {
    {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48}, {R_S7, 52}, {R_FP, 56},
    {R_RA, 60}}};
KIT_ENTRIES(item_list_grid_draw, inner(0x08825648), inner(0x0882565c), inner(0x08825690),
            resume(0x088256a4), inner(0x088256c8), inner(0x088256d8), inner(0x0882577c),
            inner(0x088257a4), inner(0x08825ab0));
KIT_BODY(item_list_grid_draw) {
  KIT_BEGIN(item_list_grid_draw);
  KIT_FRAME_OPEN(ITEM_LIST_GRID_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3);
  {
    const bool two_rows = psp_load_u8(reg(R_S0) + MENU_CONTEXT_ITEM_LIST_TWO_ROWS) != 0;
    reg(R_S4) = two_rows ? 2 : 4;
    reg(R_S5) = two_rows ? 92 : 44;
  }
  if (kit::as_signed(reg(R_S1)) < 0) {
    reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
    KIT_CALL_NOADDR(1, item_list_total_count);
    if (reg(R_V0) == 0) goto out;
  }
  reg(R_FP) = reg(R_S2) == 0 ? 255 : 96;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 216;
  reg(R_A3) = 256;
  reg(R_T1) = 255;
  if (reg(R_S4) == 4) {
    reg(R_A2) = 28;
    reg(R_T0) = 176;
    KIT_CALL_NOADDR(2, ui_text_draw_style64);
  } else {
    reg(R_A2) = 56;
    reg(R_T0) = 148;
    KIT_CALL_NOADDR(3, ui_text_draw_style64);
    psp_store_u32(reg(R_SP), 239);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 231;
    reg(R_A2) = 63;
    reg(R_A3) = 24;
    reg(R_T0) = 24;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(4, ui_sprite_draw_rgb);
    KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    KIT_CALL_NOADDR_WITH(6, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
    reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
    reg(R_A1) = psp_load_u16(GRID_TITLE_ID);
    KIT_CALL_TO_NOADDR(7, DATA_BLOCK_ENTRY_LOOKUP);
    KIT_CALL_NOADDR_WITH(8, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), 260, 68, reg(R_V0), game_state() + GAME_STATE_COMPANION_NAME);
  }
  reg(R_S6) = 0;
  KIT_LABEL(0x08825648);  // the cells, black
  while (reg(R_S6) < reg(R_S4)) {
    reg(R_S7) = 0;
    KIT_LABEL(0x0882565c);
    while (reg(R_S7) < GAME_STATE_ITEM_LIST_COLUMNS) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = (GRID_LEFT + PITCH_X * reg(R_S7)) & 0xFFFF;
      reg(R_A2) = (reg(R_S5) + PITCH_Y * reg(R_S6)) & 0xFFFF;
      reg(R_A3) = CELL;
      reg(R_T0) = CELL;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(9, ui_fill_rect);
      reg(R_S7) = reg(R_S7) + 1;
    }
    KIT_LABEL(0x08825690);
    reg(R_S6) = reg(R_S6) + 1;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL(0x0882569c, ge_texfilter_emit);  // resumes at 0x088256a4, the icons' set-up
  reg(R_S6) = 0;
  KIT_LABEL(0x088256c8);
  while (reg(R_S6) < reg(R_S4)) {
    reg(R_S7) = 0;
    KIT_LABEL(0x088256d8);
    while (reg(R_S7) < GAME_STATE_ITEM_LIST_COLUMNS) {
      reg(R_V1) = psp_load_u16(list_entry(GAME_STATE_ITEM_LIST_COLUMNS * reg(R_S6) + reg(R_S7)));
      if (reg(R_V1) != 0 && psp_load_u8(item_record(reg(R_V1)) + ITEM_DATA_TABLE_ICON_SHAPE) != NO_ICON) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u8(item_record(reg(R_V1)) + ITEM_DATA_TABLE_ICON_SHAPE);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(11, ui_glyph_table_get);
        {
          const u32 id = psp_load_u16(list_entry(GAME_STATE_ITEM_LIST_COLUMNS * reg(R_S6) + reg(R_S7)));
          const u32 colour = UI_ICON_COLOURS + 4 * psp_load_u8(item_record(id) + ITEM_DATA_TABLE_COLOUR);
          KIT_CALL_NOADDR_WITH(12, ui_sprite_draw_rgb_stackidx, reg(R_S0), (GRID_LEFT + PITCH_X * reg(R_S7)) & 0xFFFF, (reg(R_S5) + PITCH_Y * reg(R_S6)) & 0xFFFF, CELL, CELL, psp_load_u8(colour), psp_load_u8(colour + 1), psp_load_u8(colour + 2), ::kit::stacked(reg(R_FP), reg(R_V0)));
        }
      }
      reg(R_S7) = reg(R_S7) + 1;
    }
    KIT_LABEL(0x0882577c);
    reg(R_S6) = reg(R_S6) + 1;
  }
  KIT_LABEL(0x088257a4);  // the cursor and the lines
  if (kit::as_signed(reg(R_S1)) < 0) {
    KIT_CALL_NOADDR_WITH(13, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(LABEL_LIST_VALUE));
    reg(R_S6) = reg(R_V0);
    reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
    KIT_CALL_NOADDR(14, item_list_total_value);
    reg(R_A1) = ITEM_LIST_PANELS_VALUE_FORMAT;
    reg(R_A2) = code1();
    reg(R_A3) = reg(R_S6);
    reg(R_T0) = code2();
    reg(R_T1) = reg(R_V0);
    GRID_SPRINTF(15);
    KIT_CALL_NOADDR_WITH(16, ui_text_box_draw_framed, 456, 164, reg(R_SP) + GRID_TEXT, 14);
    goto done;
  }
  kit::div(reg(R_S1), GAME_STATE_ITEM_LIST_COLUMNS);
  GRID_SPRITE(17, (230 + PITCH_X * guest_regs.hi) & 0xFFFF, (reg(R_S5) - 2 + PITCH_Y * guest_regs.lo) & 0xFFFF, 26,
              255, 255, 255, 73);
  reg(R_S6) = psp_load_u16(list_entry(reg(R_S1)));  // the item
  if (reg(R_S6) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(18, game_data_table1_record);
    reg(R_A1) = reg(R_V0);
    GRID_SPRINTF(19);
  } else {
    KIT_CALL_NOADDR_WITH(20, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(LABEL_STACK_VALUE));
    reg(R_A1) = ITEM_LIST_PANELS_VALUE_FORMAT;
    reg(R_A2) = code1();
    reg(R_A3) = reg(R_V0);
    reg(R_T0) = code2();
    reg(R_T1) = kit::mul(psp_load_u32(item_record(reg(R_S6)) + ITEM_DATA_TABLE_SELL_PRICE),
                         kit::sext16(psp_load_u16(list_entry(reg(R_S1)) + 2)));
    GRID_SPRINTF(21);
    KIT_CALL_NOADDR_WITH(22, ui_text_box_draw_framed, 456, 164, reg(R_SP) + GRID_TEXT, 14);
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(23, game_data_table1_record);
    reg(R_S7) = reg(R_V0);  // the name
    reg(R_V1) = psp_load_u8(item_record(reg(R_S6)) + ITEM_DATA_TABLE_STACK_LIMIT);
    if (reg(R_V1) == 255) {
      KIT_CALL_NOADDR_WITH(24, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NAME_FORMAT_A));
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = reg(R_S7);
      GRID_SPRINTF(25);
    } else if (reg(R_V1) == 1) {
      reg(R_A1) = reg(R_S7);
      GRID_SPRINTF(26);
    } else {
      KIT_CALL_NOADDR_WITH(27, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NAME_FORMAT_B));
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = reg(R_S7);
      reg(R_A3) = kit::sext16(psp_load_u16(list_entry(reg(R_S1)) + 2));
      GRID_SPRINTF(28);
    }
  }
  KIT_CALL_NOADDR_WITH(29, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), code2());
  KIT_CALL_NOADDR_WITH(30, ui_text_box_draw_framed, 456, 148, reg(R_SP) + GRID_TEXT, 14);
  if (kit::as_signed(kit::sext8(reg(R_S3))) >= 0) {
    KIT_CALL_NOADDR_WITH(31, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S2) == 0 ? 2 : 13);
    KIT_CALL_NOADDR_WITH(32, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(PROMPT_LINE));
    KIT_CALL_NOADDR_WITH(33, ui_text_box_draw_framed, 456, 180, reg(R_V0), 14);
  }
done:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(34, ge_texfilter_emit);
out:
  KIT_LABEL(0x08825ab0);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08823cbc money_panel_draw: a0 the context, a1 the highlight switch (low byte), a2 the lower
// position. The framed panel and the money right-aligned in it, 28 pixels lower with a2. 64-byte
// frame: s0 +8 (a1), ra +12; the text at sp+20, the layout's three pairs at sp+52. The copy loop
// 0x08823cdc takes t0 the source, a3 the destination, a1 the pairs left.
constexpr kit::frame_layout MONEY_PANEL_DRAW_FRAME{64, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(money_panel_draw, inner(0x08823cdc));
KIT_BODY(money_panel_draw) {
  KIT_BEGIN(money_panel_draw);
  KIT_FRAME_OPEN(MONEY_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_T0) = MONEY_LAYOUT;
  reg(R_A3) = reg(R_SP) + 52;
  reg(R_A1) = 3;
  KIT_LABEL(0x08823cdc);  // the layout's pairs
  for (; reg(R_A1) != 0; reg(R_A1) = reg(R_A1) - 1, reg(R_T0) = reg(R_T0) + 4, reg(R_A3) = reg(R_A3) + 4) {
    psp_store_u16(reg(R_A3), psp_load_u16(reg(R_T0)));
    psp_store_u16(reg(R_A3) + 2, psp_load_u16(reg(R_T0) + 2));
  }
  if (reg(R_A2) != 0) {
    psp_store_u16(reg(R_SP) + 54, psp_load_u16(reg(R_SP) + 54) + 28);
    psp_store_u16(reg(R_SP) + 62, psp_load_u16(reg(R_SP) + 62) + 28);
  }
  reg(R_A1) = psp_load_u16(reg(R_SP) + 52);
  reg(R_A2) = psp_load_u16(reg(R_SP) + 54);
  reg(R_A3) = psp_load_u16(reg(R_SP) + 56);
  reg(R_T0) = psp_load_u16(reg(R_SP) + 58);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_text_draw_style64);
  reg(R_A0) = reg(R_SP) + 20;
  reg(R_A1) = MONEY_FORMAT;
  reg(R_A2) = psp_load_u32(game_state() + GAME_STATE_BALANCE);
  KIT_CALL_NOADDR(2, sprintf);
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), (reg(R_S0) & 0xFF) == 0 ? 0 : 10);
  reg(R_A0) = psp_load_u16(reg(R_SP) + 60);
  reg(R_A1) = psp_load_u16(reg(R_SP) + 62);
  reg(R_A2) = reg(R_SP) + 20;
  reg(R_A3) = 14;
  KIT_CALL_NOADDR(5, ui_text_box_draw_framed);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 SPRITE_WORDS = 17;

u32 graphics() { return psp_load_u32(GRAPHICS_SYSTEM_PTR); }

}  // namespace

// 0x08825148 menu_backdrop_draw: a0 the MenuContext. The texture at +1336 over the whole screen,
// translucent: a 16-word state block, then (room and layer permitting) one sprite of two
// vertices and its nine commands, each linked into the draw layer +1332. 96-byte frame: s0 +0,
// s1 +4, s2 +8 (the context), ra +12; the sprite block is built at sp+20. The copy loop 0x088253f8
// takes a0 the GraphicsSystem, t3 the next word, t4 the words copied, t1 the words to copy.
constexpr kit::frame_layout MENU_BACKDROP_DRAW_FRAME{96, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_backdrop_draw, inner(0x088253f8));
KIT_BODY(menu_backdrop_draw) {
  KIT_BEGIN(menu_backdrop_draw);
  KIT_FRAME_OPEN(MENU_BACKDROP_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  if (psp_load_u8(game_state() + GAME_STATE_SCREEN_FORM) == 0) goto out;
  reg(R_A0) = graphics();
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = graphics();
  reg(R_A1) = 272;
  KIT_CALL_NOADDR(2, pow2_exponent_ceil);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = graphics();
  reg(R_A1) = 512;
  KIT_CALL_NOADDR(3, pow2_exponent_ceil);
  {
    const u32 texture = psp_load_u32(reg(R_S2) + MENU_CONTEXT_RENDER_BUFFER);
    const u32 block[16] = {
        0x22000000, 0x21000001, 0xE0FFFFFF, 0xDF00003A, 0xC6000107, 0x23000000, 0xC9000000, 0x1E000001,
        0xC2000000, 0xC3000001, 0xA0000000 | (texture & 0xFFFFFF), 0xA8000200 + ((texture >> 8) & 0xFF0000),
        0xB8000000 | (reg(R_S1) << 8) | reg(R_V0), 0xCB000000, 0x10000000, 0x08000000,
    };
    for (u32 i = 0; i < 16; ++i) psp_store_u32(reg(R_S0) + 4 * i, block[i]);
  }
  reg(R_A0) = graphics();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 16;
  reg(R_A3) = psp_load_u8(reg(R_S2) + MENU_CONTEXT_DRAW_LAYER);
  KIT_CALL_NOADDR(4, gfx_chain_append);
  reg(R_A0) = graphics();
  reg(R_A1) = reg(R_S0) + 64;
  KIT_CALL_NOADDR(5, gfx_list_ptr_set);
  reg(R_S1) = psp_load_u8(reg(R_S2) + MENU_CONTEXT_DRAW_LAYER);
  if (reg(R_S1) >= 20) goto out;
  reg(R_A0) = graphics();
  {
    const u32 base = reg(R_A0) + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_BUFFER_INDEX);
    reg(R_S0) = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE);  // the vertices' address
    kit::div(reg(R_S0) - base - GRAPHICS_SYSTEM_LIST_AREAS, 4);
    if (!kit::slt(guest_regs.lo + SPRITE_WORDS, 65536)) goto out;
    const u32 f = reg(R_S0);
    const u32 block[SPRITE_WORDS] = {
        0x0022003C, 0x80FFFFFF, 0, 0, 0x00EE01A4, 0x80FFFFFF, 0x011001E0, 0,
        0x1E000001, 0xC9000100, 0x50000001, 0x1280011E, 0x10000000 | ((f >> 8) & 0xFF0000),
        0x01000000 | (f & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000,
    };
    for (u32 i = 0; i < SPRITE_WORDS; ++i) psp_store_u32(reg(R_SP) + 20 + 4 * i, block[i]);
  }
  reg(R_T3) = reg(R_SP) + 20;
  reg(R_T4) = 0;
  reg(R_T1) = SPRITE_WORDS;
  KIT_LABEL(0x088253f8);  // the sprite block into the list, the free pointer following
  for (; kit::slt(reg(R_T4), reg(R_T1)); reg(R_T4) = reg(R_T4) + 1, reg(R_T3) = reg(R_T3) + 4) {
    const u32 free = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE);
    psp_store_u32(free, psp_load_u32(reg(R_T3)));
    psp_store_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE, free + 4);
  }
  reg(R_A1) = reg(R_S0) + 32;
  reg(R_A2) = 9;
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(6, gfx_chain_append);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08825adc menu_help_line_draw: a0 the MenuContext, a1 the help group, a2 the help id, a3 the
// item text's mode. The group's message in the help box (groups 4 and 5 from the lobby task's
// messages), or for group 1 ids of 25 and up the panel of item id - 24: picture, information
// text and rarity. 16-byte frame: s0 +0 (the context), s1 +4 (the item), s2 +8 (the mode), ra +12.
constexpr kit::frame_layout MENU_HELP_LINE_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_help_line_draw);
KIT_BODY(menu_help_line_draw) {
  KIT_BEGIN(menu_help_line_draw);
  KIT_FRAME_OPEN(MENU_HELP_LINE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A3);
  reg(R_A1) = reg(R_A1) & 0xFF;
  reg(R_A2) = reg(R_A2) & 0xFFFF;
  if (reg(R_A1) >= HELP_GROUPS || reg(R_A2) == HELP_NONE) goto out;
  if (reg(R_A1) == 1 && reg(R_A2) >= HELP_ITEM_FIRST) {
    reg(R_S1) = (reg(R_A2) - HELP_ITEM_BIAS) & 0xFFFF;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(HELP_BOX);
    reg(R_A2) = psp_load_u16(HELP_BOX + 2);
    reg(R_A3) = psp_load_u16(HELP_BOX + 4);
    reg(R_T0) = psp_load_u16(HELP_BOX + 6);
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(1, ui_text_draw_style64);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext16(psp_load_u16(HELP_BOX + 12)) + 48;
    reg(R_A3) = kit::sext16(psp_load_u16(HELP_BOX + 14));
    reg(R_T0) = reg(R_S2);
    KIT_CALL_NOADDR(2, item_info_text_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = psp_load_u16(HELP_BOX) + 16;
    reg(R_A3) = psp_load_u16(HELP_BOX + 2) + 8;
    reg(R_T0) = 32;
    reg(R_T1) = 32;
    reg(R_T2) = 1;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(3, ui_equip_record_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_RARITY);
    KIT_CALL_NOADDR(4, ui_byte_table_get);
    KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_V0));
    KIT_CALL_NOADDR_WITH(6, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
    KIT_CALL_NOADDR_WITH(7, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ITEM_GRADE_FORMAT));
    KIT_CALL_NOADDR_WITH(8, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), psp_load_u16(HELP_BOX) + 14, psp_load_u16(HELP_BOX + 2) + 40, reg(R_V0), psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_RARITY) + 1);
    KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    goto out;
  }
  reg(R_V1) = psp_load_u16(psp_load_u32(KIND_TEXT_ID_TABLES + 4 * reg(R_A1)) + 2 * reg(R_A2));  // the message
  if (reg(R_A1) == 4 || reg(R_A1) == 5) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = reg(R_V1);
    KIT_CALL_TO_NOADDR(10, LOBBY_MSG_TEXT);
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_V1);
    KIT_CALL_NOADDR(11, game_data_table0_record);
  }
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HELP_BOX;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(12, ui_text_line_draw);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08825ee8 item_pair_compare_draw: a0 the MenuContext, a1 and a2 the upper and lower
// ItemCountPairs, a3 x, t0 y, t1 the flag bits, t2 the mode. The two name boxes, each compared
// with the other, and between them the marker whose colour pulses over 32 frames. 64-byte frame:
// s0 +12 .. s7 +40, ra +44; the angle and its sine at sp+56 and sp+60. Across the calls s0 is the
// context, s1 and s2 the stacks, s3 x, s4 y, s5 the flags, s6 the style and s7 the offset.
constexpr kit::frame_layout ITEM_PAIR_COMPARE_DRAW_FRAME{
    64, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_RA, 44}}};
KIT_ENTRIES(item_pair_compare_draw);
KIT_BODY(item_pair_compare_draw) {
  KIT_BEGIN(item_pair_compare_draw);
  KIT_FRAME_OPEN(ITEM_PAIR_COMPARE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2) == 0 ? 1 : 2;
  reg(R_S7) = psp_load_u16(PAIR_OFFSETS + 2 * reg(R_T2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = (reg(R_S5) | 0x20) & ~0x8u;
  reg(R_T1) = reg(R_S2);
  reg(R_T2) = reg(R_S6);
  KIT_CALL_NOADDR(1, menu_item_name_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = kit::sext16(reg(R_S4) + 120 + reg(R_S7));
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = reg(R_S1);
  reg(R_T2) = reg(R_S6);
  KIT_CALL_NOADDR(2, menu_item_name_draw);
  {
    const u32 n = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31;
    const f32 angle = static_cast<f32>(kit::as_signed(n * 2048)) * TURN_PER_STEP;
    const f32 s = vfpu_sin_quarter(angle * std::bit_cast<f32>(TWO_OVER_PI));
    psp_store_float(reg(R_SP) + 56, angle);
    psp_store_float(reg(R_SP) + 60, s);
    reg(R_A3) = (kit::trunc_w(95.0f * s) - 97) & 0xFF;
    reg(R_T0) = (kit::trunc_w(63.0f * s) - 65) & 0xFF;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(reg(R_S3) + 104);
  reg(R_A2) = kit::sext16(reg(R_S4) + 112 + reg(R_S7));
  reg(R_T1) = 255;
  reg(R_T2) = PAIR_MARKER_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(3, ui_sprite_draw_scaled);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
