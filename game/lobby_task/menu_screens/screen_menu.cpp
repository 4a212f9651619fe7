// The list screens' menu window (its rows, the six-step open and close motion, the header box),
// and the second draw pass that picks the information panel of the screen's kind. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14;
constexpr u32 FIRST_PANEL_STATE = 6, NO_PANEL_PAGE_A = 4, NO_PANEL_PAGE_B = 5;
constexpr u32 LAYER_CASES = 6;


// The menu window's 128-byte frame: f20 +16, f21 +20, s0..s7 +24..+52, fp +56, ra +60, the
// precomputed positions at +64.., the layout copy at +100.
constexpr u32 WINDOW_FRAME = 128;
constexpr u32 SAVE_F20 = 16, SAVE_F21 = 20, SAVE_S0 = 24, SAVE_FP = 56, SAVE_RA = 60;
constexpr u32 SLIDE_X = 64, TEXT_SLIDE_X = 68, TEXT_BASE_Y = 72, STEP = 76;
constexpr u32 LAYOUT = 100, LAYOUT_PAIRS = 7;
// The layout's halfwords.
constexpr u32 BAR_X = 0, ROW_Y = 1, BAR_WIDTH = 2, BAR_HEIGHT = 3, PITCH = 4, TEXT_DX = 5, TEXT_DY = 6,
              HEADER_X = 7, HEADER_Y = 8, HEADER_WIDTH = 9, HEADER_HEIGHT = 10, HEADER_TEXT_X = 11,
              HEADER_TEXT_Y = 12, SLIDE = 13;
constexpr u32 WIDE_LANGUAGE = 4;
constexpr u32 OPEN_STATE = 4, CLOSE_STATE = 5, STEPS = 6;

u32 screen_s8(u32 screen, u32 offset) { return kit::sext8(psp_load_u8(screen + offset)); }
u32 layout(u32 i) { return kit::sext16(psp_load_u16(reg(R_SP) + LAYOUT + 2 * i)); }
void set_layout(u32 i, u32 v) { psp_store_u16(reg(R_SP) + LAYOUT + 2 * i, v); }
u32 half(u32 v) { return v & 0xFFFF; }
f32 as_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }

// The row the header shows: the choice of the level flags 0x2 and 0x1 name, else level 1.
u32 chosen_row(u32 screen) {
  const u32 flags = psp_load_u32(screen + ITEM_SCREEN_FLAGS);
  if ((flags & 2) != 0) return screen_s8(screen, ITEM_SCREEN_CURSOR_C);
  if ((flags & 1) != 0) return screen_s8(screen, ITEM_SCREEN_CURSOR_B);
  return screen_s8(screen, ITEM_SCREEN_MODE);
}

}  // namespace

// The message of row `row` (a register) printed at (x, y) with the plain format.
#define WINDOW_ROW_TEXT(n, row, x, y)                                                    \
  do {                                                                                   \
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                          \
    reg(R_A1) = psp_load_u16(kit::add(reg(R_S1), kit::mul(2, (row))));                   \
    KIT_CALL_NOADDR(n##1, lobby_msg_text);                                               \
    reg(R_T0) = reg(R_V0);                                                               \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                           \
    reg(R_A1) = kit::sext16(x);                                                          \
    reg(R_A2) = kit::sext16(y);                                                          \
    reg(R_A3) = SCREEN_TEXT_FORMAT;                                                      \
    KIT_CALL_NOADDR(n##2, eboot::text_printf);                                           \
  } while (0)

// 0x09a80968 menu_layer_panel_draw: a0 = the screen, a1 = the layer. The draw layer 9 + layer
// (through the layer table; a layer past it keeps the draw layer), the text layer, the 2D state,
// and the information panel in a list state. 16-byte frame: s0 +4 the MenuContext, s1 +8 the
// screen, ra +12; the layer stores 0x09a809a8.. continue at 0x09a809ec.
constexpr kit::frame_layout MENU_LAYER_PANEL_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(menu_layer_panel_draw, inner(0x09a809a8), inner(0x09a809b4), inner(0x09a809c0), inner(0x09a809cc),
            inner(0x09a809d8), inner(0x09a809e4), inner(0x09a809ec));
KIT_BODY(menu_layer_panel_draw) {
  KIT_BEGIN(menu_layer_panel_draw);
  KIT_FRAME_OPEN(MENU_LAYER_PANEL_DRAW_FRAME);
  reg(R_S0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_S1) = reg(R_A0);
  if (reg(R_A1) < LAYER_CASES) KIT_JUMP(psp_load_u32(LAYER_PANEL_CASES + 4 * reg(R_A1)));
  goto text_layer;
  KIT_LABEL(0x09a809a8);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 9);
  goto text_layer;
  KIT_LABEL(0x09a809b4);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 10);
  goto text_layer;
  KIT_LABEL(0x09a809c0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 11);
  goto text_layer;
  KIT_LABEL(0x09a809cc);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 12);
  goto text_layer;
  KIT_LABEL(0x09a809d8);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 13);
  goto text_layer;
  KIT_LABEL(0x09a809e4);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 14);
text_layer:
  KIT_LABEL(0x09a809ec);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext8(reg(R_A1) & 0xFF);
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  if (kit::slt(screen_s8(reg(R_S1), ITEM_SCREEN_STEP), FIRST_PANEL_STATE) == 0 &&
      screen_s8(reg(R_S1), ITEM_SCREEN_DRAW_STATE) != NO_PANEL_PAGE_A &&
      screen_s8(reg(R_S1), ITEM_SCREEN_DRAW_STATE) != NO_PANEL_PAGE_B) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, screen_info_panel_dispatch);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81080 screen_info_panel_dispatch: a0 = the screen, handed on to the panel of its kind.
// 16-byte frame: ra +12.
constexpr kit::frame_layout SCREEN_INFO_PANEL_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(screen_info_panel_dispatch);
KIT_BODY(screen_info_panel_dispatch) {
  KIT_BEGIN(screen_info_panel_dispatch);
  KIT_FRAME_OPEN(SCREEN_INFO_PANEL_DISPATCH_FRAME);
  {
    const u32 kind = screen_s8(reg(R_A0), ITEM_SCREEN_KIND);
    if (kind == 0) {
      KIT_CALL_NOADDR(1, item_info_panel_draw);
    } else if (kind == 1) {
      KIT_CALL_NOADDR(2, equip_info_panel_draw);
    } else if (kind == 2) {
      KIT_CALL_NOADDR(3, equip_material_panel_draw);
    } else if (kind == 3) {
      if (screen_s8(reg(R_A0), ITEM_SCREEN_CURSOR_B) == 0) {
        KIT_CALL_NOADDR(4, item_material_panel_draw);
      } else {
        KIT_CALL_NOADDR(5, item_equip_panel_draw);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a80a48 screen_menu_window_draw: a0 = the screen (s5 throughout). The menu rows standing in
// a menu state, sliding in state 4 (opening) and 5 (closing) with the chosen row travelling to
// the header box, else the header box with the chosen row's message. The layout is copied into
// the frame (loop 0x09a80a90: a0 pairs left, a1 destination, a2 source); the static rows' loop
// body 0x09a80bb0 and the animated rows' 0x09a80d14 keep s0 the row, s1 the message ids, s2 the
// step, s3 the chosen row; 0x09a80c2c sets the animation up (a0 the state, v1 = 4), 0x09a80f98
// draws the header only, 0x09a81048 and 0x09a8104c are the epilogue.
constexpr kit::frame_layout SCREEN_MENU_WINDOW_DRAW_FRAME{
    WINDOW_FRAME, {{R_RA, SAVE_RA}, {R_FP, SAVE_FP}, {R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8},
                   {R_S3, SAVE_S0 + 12}, {R_S4, SAVE_S0 + 16}, {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24},
                   {R_S7, SAVE_S0 + 28}, {kit::float_reg(21), SAVE_F21}, {kit::float_reg(20), SAVE_F20}}};
KIT_ENTRIES(screen_menu_window_draw, inner(0x09a80a90), inner(0x09a80bb0), inner(0x09a80c28),
            inner(0x09a80c2c), inner(0x09a80d14), inner(0x09a80f98), inner(0x09a81048), inner(0x09a8104c));
KIT_BODY(screen_menu_window_draw) {
  KIT_BEGIN(screen_menu_window_draw);
  KIT_FRAME_OPEN(SCREEN_MENU_WINDOW_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = LAYOUT_PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), LAYOUT);
  reg(R_A2) = MENU_WINDOW_LAYOUT;
  for (;;) {
    KIT_LABEL(0x09a80a90);
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_302);
  if (screen_s8(reg(R_S5), ITEM_SCREEN_KIND) == 0) {
    const bool wide = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) == WIDE_LANGUAGE;
    set_layout(HEADER_X, wide ? 234 : 248);
    set_layout(HEADER_WIDTH, wide ? 126 : 112);
    set_layout(HEADER_TEXT_X, wide ? 238 : 252);
  }
  reg(R_S1) = psp_load_u32(reg(R_S5) + ITEM_SCREEN_MENU_DATA);
  reg(R_A0) = screen_s8(reg(R_S5), ITEM_SCREEN_STEP);
  if (reg(R_A0) == OPEN_STATE) goto animated;
  if (reg(R_A0) == CLOSE_STATE) goto animated;
  if (kit::slt(reg(R_A0), 1) != 0 || kit::slt(reg(R_A0), 4) == 0) goto header;

  // The rows standing still.
  reg(R_S0) = 0;
  if (kit::slt(0, screen_s8(reg(R_S5), ITEM_SCREEN_MENU_COUNT)) == 0) goto finish;
  for (;;) {
    KIT_LABEL(0x09a80bb0);
    KIT_CALL_NOADDR_WITH(3, eboot::ui_table_entry_draw, psp_load_u32(MENU_CONTEXT_PTR), half(layout(BAR_X)),
                         half(kit::add(layout(ROW_Y), kit::mul(reg(R_S0), layout(PITCH)))), half(layout(BAR_WIDTH)),
                         half(layout(BAR_HEIGHT)));
    WINDOW_ROW_TEXT(4, reg(R_S0), kit::add(layout(BAR_X), layout(TEXT_DX)),
                    kit::add(kit::add(layout(ROW_Y), layout(TEXT_DY)), kit::mul(reg(R_S0), layout(PITCH))));
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (kit::slt(reg(R_S0), screen_s8(reg(R_S5), ITEM_SCREEN_MENU_COUNT)) == 0) break;
  }
  goto finish;

  KIT_LABEL(0x09a80c28);
  reg(R_V1) = OPEN_STATE;
  KIT_LABEL(0x09a80c2c);
animated:
  // The rows sliding: step k of six, the chosen row on its way between its place and the header.
  reg(R_S3) = chosen_row(reg(R_S5));
  if (reg(R_A0) == OPEN_STATE) {
    reg(R_S2) = kit::trunc_w(6.0f - static_cast<f32>(psp_load_u32(reg(R_S5) + ITEM_SCREEN_TIMER)));
  } else {
    reg(R_S2) = psp_load_u32(reg(R_S5) + ITEM_SCREEN_TIMER);
  }
  if (kit::slt(0, screen_s8(reg(R_S5), ITEM_SCREEN_MENU_COUNT)) == 0) goto finish;
  psp_store_u32(reg(R_SP) + STEP, reg(R_S2));
  psp_store_u32(reg(R_SP) + SLIDE_X, kit::add(layout(BAR_X), kit::mul(layout(SLIDE), reg(R_S2))));
  psp_store_u32(reg(R_SP) + TEXT_SLIDE_X, kit::add(psp_load_u32(reg(R_SP) + SLIDE_X), layout(TEXT_DX)));
  psp_store_u32(reg(R_SP) + TEXT_BASE_Y, kit::add(layout(ROW_Y), layout(TEXT_DY)));
  guest_regs.f[20] = as_float(reg(R_S2));
  guest_regs.f[21] = 6.0f;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09a80d14);
    {
      const u32 y = kit::add(layout(ROW_Y), kit::mul(reg(R_S0), layout(PITCH)));
      const u32 text_y = kit::add(psp_load_u32(reg(R_SP) + TEXT_BASE_Y), kit::mul(reg(R_S0), layout(PITCH)));
      if (reg(R_S0) == reg(R_S3)) {
        const f32 k = guest_regs.f[20];
        const f32 fx = as_float(layout(BAR_X)) + k * (as_float(kit::sub(layout(HEADER_X), layout(BAR_X))) / guest_regs.f[21]);
        const f32 fy = k * (as_float(kit::sub(layout(HEADER_Y), y)) / guest_regs.f[21]);
        const f32 width =
            as_float(layout(BAR_WIDTH)) + k * (as_float(kit::sub(layout(HEADER_WIDTH), layout(BAR_WIDTH))) / guest_regs.f[21]);
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x10, kit::trunc_w(fx));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x14, kit::trunc_w(as_float(y) + fy));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x18, kit::trunc_w(width));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x1C, kit::trunc_w(fx + as_float(layout(TEXT_DX))));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x20, kit::trunc_w(as_float(text_y) + fy));
      } else {
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x10, psp_load_u32(reg(R_SP) + SLIDE_X));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x14, y);
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x18, layout(BAR_WIDTH));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x1C, psp_load_u32(reg(R_SP) + TEXT_SLIDE_X));
        psp_store_u32(reg(R_SP) + SLIDE_X + 0x20, text_y);
      }
    }
    KIT_CALL_NOADDR_WITH(5, eboot::ui_table_entry_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         half(psp_load_u32(reg(R_SP) + SLIDE_X + 0x10)), half(psp_load_u32(reg(R_SP) + SLIDE_X + 0x14)),
                         half(psp_load_u32(reg(R_SP) + SLIDE_X + 0x18)), half(layout(BAR_HEIGHT)));
    WINDOW_ROW_TEXT(6, reg(R_S0), psp_load_u32(reg(R_SP) + SLIDE_X + 0x1C), psp_load_u32(reg(R_SP) + SLIDE_X + 0x20));
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (kit::slt(reg(R_S0), screen_s8(reg(R_S5), ITEM_SCREEN_MENU_COUNT)) == 0) break;
  }
  goto finish;

header:
  KIT_LABEL(0x09a80f98);
  KIT_CALL_NOADDR_WITH(7, eboot::ui_table_entry_draw, psp_load_u32(MENU_CONTEXT_PTR), half(layout(HEADER_X)),
                       half(layout(HEADER_Y)), half(layout(HEADER_WIDTH)), half(layout(HEADER_HEIGHT)));
  reg(R_S3) = chosen_row(reg(R_S5));
  WINDOW_ROW_TEXT(8, reg(R_S3), layout(HEADER_TEXT_X), layout(HEADER_TEXT_Y));

finish:
  KIT_LABEL(0x09a81048);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8104c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
