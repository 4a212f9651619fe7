// The download task's page view: the page reset and set-up, the page extent with the scroll-bar
// thumbs, the page start and view reset, the creators that turn laid-out boxes into page
// elements, and the page backdrop (a process that finds the page's background picture and tiles
// it over the screen). Runs on the download task's thread; DlTaskState is not locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

constexpr u32 NO_COLOUR = 0xFF000001;  // an element without a colour of its own
constexpr u32 FLAG_SCROLL_BARS = 0x2;
constexpr u32 FLAG_STATUS_BAR = 0x4;
constexpr u32 FLAG_PAGE_OPTION = 0x8;
constexpr u32 RESET_VIEW_FLAGS = 0x02EF;
constexpr u32 VTHUMB_FULL = 0xFF00;     // 240-pixel track x 272-pixel view
constexpr u32 VTHUMB_SHORT = 0xBC10;    // 204 x 236
constexpr u32 HTHUMB = 0x30F00;         // 432 x 464
constexpr u32 VIEW_WIDTH = 464;
constexpr u32 ELEMENTS = 759;
constexpr u32 BAR_HIDDEN = 1;
constexpr u32 BAR_SHOWN = 2;
constexpr u32 STATUS_SHOWN = 1;
constexpr u32 STATUS_HIDDEN = 4;
constexpr u32 KIND_PICTURE = 13;
constexpr u32 KIND_FRAME = 15;
constexpr u32 KIND_TEXT_A = 17;
constexpr u32 KIND_TEXT_B = 18;
constexpr u32 KIND_19 = 19;
constexpr u32 KIND_20 = 20;
constexpr u32 PROC_REMOVE = 99;
constexpr u32 BACKDROP_LIST = 0;
constexpr u32 BACKDROP_SEARCH = 1;
constexpr u32 BACKDROP_SHOWN = 2;
constexpr u32 BACKDROP_NONE = 3;
constexpr u32 BACKDROP_REMOVE = 4;
constexpr u32 PICTURE_LOADED = 2;
constexpr u32 PICTURE_FAILED = 3;
constexpr u32 TILE_BUDGET = 1024;
constexpr u32 TILES_PER_DRAW = 640;
constexpr f32 SCREEN_W = 480.0f;
constexpr f32 SCREEN_H = 272.0f;

u32 element(u32 i) { return psp_load_u32(DL_ELEM_TABLE + 4 * i); }
f32 s16_float(u32 x) { return static_cast<f32>(kit::as_signed(kit::sext16(x))); }

// The first tile's position on one axis: the view's edge, less the scroll position modulo the
// tile's step when the tiles move with the page (a zero step leaves the scroll position whole).
f32 tile_start(u32 node, u32 edge, u32 scroll, u32 offset, u32 size) {
  if (psp_load_u8(node + DL_PROC_NODE_FACING) != 0) return s16_float(psp_load_u16(ts() + edge));
  const u32 step = kit::sext16(kit::trunc_w(psp_load_float(node + offset) + psp_load_float(node + size)));
  kit::div(kit::sext16(psp_load_u32(ts() + scroll)), step);
  return static_cast<f32>(kit::as_signed(kit::sub(kit::sext16(psp_load_u16(ts() + edge)), guest_regs.hi)));
}

}  // namespace

// 0x09a6b0dc psp_func_09A6B0DC: the page reset; a0 1 to mark the view busy. The element table
// is cleared, the colour and view flags take their reset values and the view is reset.
// 16-byte frame: s0 (a0) at +0, ra at +12.
constexpr kit::frame_layout PSP_FUNC_09A6B0DC_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(psp_func_09A6B0DC);
KIT_BODY(psp_func_09A6B0DC) {
  KIT_BEGIN(psp_func_09A6B0DC);
  KIT_FRAME_OPEN(PSP_FUNC_09A6B0DC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = DL_ELEM_TABLE;
  reg(R_A1) = 0;
  reg(R_A2) = 4 * ELEMENTS;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u8(ts() + DL_TASK_STATE_BUSY, reg(R_S0) == 1 ? 1 : 0);
  psp_store_u32(ts() + DL_TASK_STATE_COLOUR, NO_COLOUR);
  psp_store_u8(ts() + DL_TASK_STATE_RESET_MARK, 1);
  psp_store_u16(ts() + DL_TASK_STATE_VIEW_FLAGS, RESET_VIEW_FLAGS);
  psp_store_u32(ts() + DL_TASK_STATE_PAGE_DATA_POS, ts() + DL_TASK_STATE_PAGE_DATA);
  KIT_CALL_NOADDR(2, dl_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81018 psp_func_09A81018: the page set-up of the placing pass: the screens' routine at
// 0x09a6b660, then the default caption. 16-byte frame: ra at +12.
constexpr kit::frame_layout PSP_FUNC_09A81018_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(psp_func_09A81018);
KIT_BODY(psp_func_09A81018) {
  KIT_BEGIN(psp_func_09A81018);
  KIT_FRAME_OPEN(PSP_FUNC_09A81018_FRAME);
  KIT_CALL_NOADDR(1, psp_func_09A6B660);
  reg(R_A0) = DL_DEFAULT_TEXT;
  KIT_CALL_NOADDR(2, dl_caption_show);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a79198 dl_text_state_reset_thunk
KIT_BODY(dl_text_state_reset_thunk) {
  KIT_ENTER(dl_text_state_reset_thunk);
  KIT_TAIL(dl_text_state_reset);
}

// 0x09a82560 dl_page_extent_grow_u16: the edges' low 16 bits, then dl_page_extent_grow.
KIT_BODY(dl_page_extent_grow_u16) {
  KIT_ENTER(dl_page_extent_grow_u16);
  reg(R_A0) &= 0xFFFF;
  reg(R_A1) &= 0xFFFF;
  KIT_TAIL(dl_page_extent_grow);
}

// 0x09a82570 dl_page_extent_grow: a0 an element's right edge, a1 its bottom edge (signed): the
// content size grows and the thumbs follow, each dimension on its own.
KIT_BODY(dl_page_extent_grow) {
  KIT_ENTER(dl_page_extent_grow);
  const u32 t = ts();
  const u32 flags = psp_load_u16(t + DL_TASK_STATE_VIEW_FLAGS);
  if (kit::slt(psp_load_u32(t + DL_TASK_STATE_CONTENT_HEIGHT), reg(R_A1)) != 0) {
    psp_store_u32(t + DL_TASK_STATE_CONTENT_HEIGHT, reg(R_A1));
    const bool full = (flags & FLAG_SCROLL_BARS) != 0 && (flags & FLAG_STATUS_BAR) == 0;
    kit::div(full ? VTHUMB_FULL : VTHUMB_SHORT, reg(R_A1));
    psp_store_u16(t + DL_TASK_STATE_VTHUMB_LENGTH, guest_regs.lo);
    if (kit::slt(reg(R_A1), full ? 273 : 237) == 0) psp_store_u8(t + DL_TASK_STATE_VBAR_NEEDED, 1);
  }
  if (kit::slt(reg(R_A0), psp_load_u32(t + DL_TASK_STATE_CONTENT_WIDTH)) == 0) {
    psp_store_u32(t + DL_TASK_STATE_CONTENT_WIDTH, reg(R_A0));
    kit::div(HTHUMB, reg(R_A0));
    psp_store_u16(t + DL_TASK_STATE_HTHUMB_LENGTH, guest_regs.lo);
    if (kit::slt(VIEW_WIDTH, reg(R_A0)) != 0) psp_store_u8(t + DL_TASK_STATE_HBAR_NEEDED, 1);
  }
  KIT_RETURN();
}

// 0x09a82480 dl_page_begin: a0 the view flags, a1..a3 the three page strings, t0 the page byte.
// 32-byte frame: s0 (a2) at +16, s1 (a3) at +20, s2 (t0) at +24, ra at +28.
constexpr kit::frame_layout DL_PAGE_BEGIN_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(dl_page_begin);
KIT_BODY(dl_page_begin) {
  KIT_BEGIN(dl_page_begin);
  KIT_FRAME_OPEN(DL_PAGE_BEGIN_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  psp_store_u16(ts() + DL_TASK_STATE_VIEW_FLAGS, reg(R_A0));
  if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_OPTION) != 0 &&
      (psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_PAGE_OPTION) == 0)
    psp_store_u16(ts() + DL_TASK_STATE_VIEW_FLAGS, kit::add(psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS), 8));
  reg(R_A0) = ts() + DL_TASK_STATE_PAGE_STRING1;
  KIT_CALL_NOADDR(1, eboot::strcpy);
  reg(R_A0) = ts() + DL_TASK_STATE_PAGE_STRING2;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::strcpy);
  reg(R_A0) = ts() + DL_TASK_STATE_PAGE_STRING3;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::strcpy);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_MODE, reg(R_S2));
  psp_store_u8(ts() + DL_TASK_STATE_START_COUNTDOWN, 10);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_STARTED, 1);
  KIT_CALL_NOADDR(4, dl_view_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a82698 dl_view_reset: the margins cleared and the bars' states set from the view flags.
KIT_BODY(dl_view_reset) {
  KIT_ENTER(dl_view_reset);
  const u32 t = ts();
  for (const u32 m : {DL_TASK_STATE_MARGIN_TOP, DL_TASK_STATE_MARGIN_BOTTOM, DL_TASK_STATE_MARGIN_LEFT,
                      DL_TASK_STATE_MARGIN_RIGHT})
    psp_store_u16(t + m, 0);
  const u32 flags = psp_load_u16(t + DL_TASK_STATE_VIEW_FLAGS);
  const bool bars = (flags & FLAG_SCROLL_BARS) != 0;
  const bool status = bars && (flags & FLAG_STATUS_BAR) != 0;
  psp_store_u8(t + DL_TASK_STATE_VSCROLL_REQUEST, bars ? BAR_SHOWN : BAR_HIDDEN);
  psp_store_u8(t + DL_TASK_STATE_HSCROLL_REQUEST, status ? BAR_SHOWN : BAR_HIDDEN);
  psp_store_u8(t + DL_TASK_STATE_STATUS_BAR_REQUEST, status ? STATUS_SHOWN : STATUS_HIDDEN);
  KIT_RETURN();
}

namespace {

// The creators' frame: the element creator's five stacked words at +0..+16, the creator's own
// arguments a0..a3 and t0..t3 at +24..+52 (stored after the open).
constexpr u32 CREATOR_FRAME = 64;
constexpr kit::frame_layout CREATOR_LAYOUT{CREATOR_FRAME, {{R_RA, 60}}};
void store_creator_arguments() {
  const int args[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_SP) + 24 + 4 * i, reg(args[i]));
}

}  // namespace

#define ARG(i) psp_load_u32(reg(R_SP) + 24 + 4 * (i))
// The element creator's arguments (call N).
#define CREATE(N, KIND, MODE, L, T, R, B, COLOUR, ATTR, S0, S4, S8, S12, S16) \
  {                                                                         \
    const u32 words[] = {(S0), (S4), (S8), (S12), (S16)};                   \
    const u32 regs_in[] = {(KIND), (MODE), (L), (T), (R), (B), (COLOUR), (ATTR)}; \
    for (u32 i = 0; i < 5; ++i) psp_store_u32(reg(R_SP) + 4 * i, words[i]); \
    const int regs_out[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}; \
    for (u32 i = 0; i < 8; ++i) reg(regs_out[i]) = regs_in[i];              \
  }                                                                         \
  KIT_CALL_NOADDR(N, dl_elem_create)

// 0x09a82138 dl_cell_frame_create: a0..a3 the cell's rectangle, t0 its style, t1 colour, t2 the
// border flag, t3 its text: the extent grows, the text's element (kind 13, when the text is not
// empty) and the frame's (kind 15) are created.
KIT_ENTRIES(dl_cell_frame_create);
KIT_BODY(dl_cell_frame_create) {
  KIT_BEGIN(dl_cell_frame_create);
  KIT_FRAME_OPEN(CREATOR_LAYOUT);
  store_creator_arguments();
  reg(R_A0) = reg(R_A2) & 0xFFFF;
  reg(R_A1) = reg(R_A3) & 0xFFFF;
  KIT_CALL_NOADDR(1, dl_page_extent_grow);
  if (psp_load_u8(ARG(7)) != 0) {
    CREATE(2, KIND_PICTURE, 4, ARG(0), ARG(1), ARG(2), ARG(3), NO_COLOUR, ARG(4), 0, 0, DL_DEFAULT_TEXT, ARG(7),
           DL_DEFAULT_TEXT);
  }
  CREATE(3, KIND_FRAME, 1, ARG(0), ARG(1), ARG(2), ARG(3), ARG(5), ARG(4), ARG(6), 0, DL_DEFAULT_TEXT,
         DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// dl_open_kind17 and dl_open_kind18: a0/a1 left and top, a2 the colour word, a3 the attribute,
// t0/t1 right and bottom, t2 and t3 two words, the caller's first stacked byte: the extent grows
// and the element is created.
#define OPEN_TEXT_KIND(F, KIND)                                                                   \
  KIT_ENTRIES(F);                                                                                 \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(CREATOR_LAYOUT);                                                               \
    store_creator_arguments();                                                                    \
    reg(R_A0) = reg(R_T0) & 0xFFFF;                                                               \
    reg(R_A1) = reg(R_T1) & 0xFFFF;                                                               \
    KIT_CALL_NOADDR(1, dl_page_extent_grow);                                                      \
    CREATE(2, (KIND), 1, ARG(0), ARG(1), ARG(4), ARG(5), ARG(2), ARG(3),                          \
           psp_load_u8(reg(R_SP) + CREATOR_FRAME), 0, ARG(7), ARG(6), DL_DEFAULT_TEXT);           \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

// 0x09a82248 dl_open_kind17, 0x09a82310 dl_open_kind18
OPEN_TEXT_KIND(dl_open_kind17, KIND_TEXT_A)
OPEN_TEXT_KIND(dl_open_kind18, KIND_TEXT_B)

// 0x09a823d8 dl_open_kind19: a0..a3 four words, on an element without a rectangle.
KIT_ENTRIES(dl_open_kind19);
KIT_BODY(dl_open_kind19) {
  KIT_BEGIN(dl_open_kind19);
  KIT_FRAME_OPEN(CREATOR_LAYOUT);
  store_creator_arguments();
  CREATE(1, KIND_19, 1, 0, 0, 0, 0, NO_COLOUR, 16, 0, ARG(1), ARG(0), ARG(2), ARG(3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a82428 dl_open_kind20: a0, a1 two words, on an element without a rectangle.
KIT_ENTRIES(dl_open_kind20);
KIT_BODY(dl_open_kind20) {
  KIT_BEGIN(dl_open_kind20);
  KIT_FRAME_OPEN(CREATOR_LAYOUT);
  store_creator_arguments();
  CREATE(1, KIND_20, 1, 0, 0, 0, 0, NO_COLOUR, 16, 0, 0, ARG(0), ARG(1), DL_DEFAULT_TEXT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a827f0 dl_backdrop_list_draw
KIT_BODY(dl_backdrop_list_draw) {
  KIT_ENTER(dl_backdrop_list_draw);
  reg(R_A0) = BACKDROP_LIST;
  KIT_TAIL(dl_proc_list_draw);
}

// 0x09a827f8 dl_backdrop_spawn: a0 the request; 1 creates the backdrop, searching for its
// picture. 16-byte frame: ra at +12.
constexpr kit::frame_layout DL_BACKDROP_SPAWN_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_backdrop_spawn);
KIT_BODY(dl_backdrop_spawn) {
  KIT_BEGIN(dl_backdrop_spawn);
  if (reg(R_A0) != 1) KIT_RETURN();
  KIT_FRAME_OPEN(DL_BACKDROP_SPAWN_FRAME);
  reg(R_A0) = BACKDROP_LIST;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, dl_proc_add);
  if (reg(R_V0) != 0) {
    const u32 n = reg(R_V0);
    psp_store_u8(n + DL_PROC_NODE_DRAW_ON, 1);
    psp_store_u8(n + DL_PROC_NODE_UPDATE_ON, 1);
    psp_store_u32(n + DL_PROC_NODE_UPDATE, dl_backdrop_update::address);
    psp_store_u32(n + DL_PROC_NODE_DRAW, dl_backdrop_draw::address);
    for (const u32 f : {DL_PROC_NODE_X, DL_PROC_NODE_Y, DL_PROC_NODE_WIDTH, DL_PROC_NODE_HEIGHT})
      psp_store_float(n + f, 0.0f);
    for (const u32 f : {DL_PROC_NODE_FACING, DL_PROC_NODE_STATE, DL_PROC_NODE_DRAW_STATE}) psp_store_u8(n + f, 0);
    for (const u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED})
      psp_store_u16(n + f, 0);
    psp_store_u8(ts() + DL_TASK_STATE_BACKDROP_REQUEST, BACKDROP_SEARCH);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a82890 dl_backdrop_update: a0 the node, its state from the backdrop request.
KIT_BODY(dl_backdrop_update) {
  KIT_ENTER(dl_backdrop_update);
  const u32 request = psp_load_u8(ts() + DL_TASK_STATE_BACKDROP_REQUEST);
  if (request == BACKDROP_REMOVE) KIT_TAIL(psp_func_09A82A44);
  if (request == BACKDROP_SHOWN) {
    psp_store_u8(reg(R_A0) + DL_PROC_NODE_STATE, 1);
  } else if (request == BACKDROP_NONE) {
    KIT_TAIL(psp_func_09A82A50);
  } else if (request == BACKDROP_SEARCH) {
    psp_store_u8(reg(R_A0) + DL_PROC_NODE_STATE, 0);
    KIT_TAIL(dl_backdrop_find_image);
  }
  KIT_RETURN();
}

// 0x09a828ec dl_backdrop_find_image: a0 the node; the first picture element that has loaded
// becomes the backdrop (a pending one makes it wait, a failed one gives up). Its neighbours
// 0x09a82a44 (the node's state 99) and 0x09a82a50 (state 0) return through dl_nop_b.
KIT_ENTRIES(dl_backdrop_find_image, inner(0x09a82a44), inner(0x09a82a50));
KIT_BODY(dl_backdrop_find_image) {
  KIT_BEGIN(dl_backdrop_find_image);
  for (u32 i = 0; i < ELEMENTS; ++i) {
    const u32 e = element(i);
    if (e == 0 || psp_load_u8(e + DL_PROC_NODE_UPDATE_ON) == 0) break;
    if (psp_load_u8(e + DL_PROC_NODE_KIND) != KIND_PICTURE || psp_load_u8(e + DL_PROC_NODE_UPDATE_ON) != 1) continue;
    const u32 status = psp_load_u8(e + DL_PROC_NODE_PICTURE_STATUS);
    if (status == PICTURE_FAILED) {
      psp_store_u8(ts() + DL_TASK_STATE_BACKDROP_REQUEST, BACKDROP_NONE);
      break;
    }
    if (status == PICTURE_LOADED) {
      const u32 n = reg(R_A0);
      const u32 slot = psp_load_u8(e + DL_PROC_NODE_IMAGE_SLOT);
      psp_store_u8(n + DL_PROC_NODE_IMAGE_SLOT, slot);
      psp_store_u8(n + DL_PROC_NODE_FACING, psp_load_u8(e + DL_PROC_NODE_FACING));
      psp_store_float(n + DL_PROC_NODE_WIDTH,
                      static_cast<f32>(psp_load_u16(ts() + DL_TASK_STATE_PICTURE_WIDTHS + 2 * slot)));
      psp_store_float(n + DL_PROC_NODE_HEIGHT,
                      static_cast<f32>(psp_load_u16(ts() + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * slot)));
      psp_store_u8(ts() + DL_TASK_STATE_BACKDROP_REQUEST, BACKDROP_SHOWN);
      break;
    }
    if (status == 0 || status == 1) break;
  }
  KIT_RETURN();
  KIT_LABEL(0x09a82a44);
  psp_store_u8(reg(R_A0) + DL_PROC_NODE_STATE, PROC_REMOVE);
  KIT_TAIL(dl_nop_b);
  KIT_LABEL(0x09a82a50);
  psp_store_u8(reg(R_A0) + DL_PROC_NODE_STATE, 0);
  KIT_TAIL(dl_nop_b);
  KIT_END();
}

// 0x09a82a54 dl_nop_b
KIT_BODY(dl_nop_b) {
  KIT_ENTER(dl_nop_b);
  KIT_RETURN();
}

// 0x09a82a60 dl_backdrop_draw: a0 the node; ends the backdrop in state 99, else tiles its
// picture over the screen from the first row's y: the row loop's test and the row's first x
// (0x09a82b50), the row's tiles within the frame's and this draw's budgets (0x09a82bc4), the
// next row (0x09a82c38). 32-byte frame: s0 (the node) at +0, s1 (this draw's tile count) at +4,
// ra at +12, f20 (the row's y) at +16, f21 (the tile's x) at +20. Every way out goes through the
// common return at 0x09a82c54 (f20 and f21 back), 0x09a82c58 (the rest).
constexpr kit::frame_layout DL_BACKDROP_DRAW_FRAME{32, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_backdrop_draw, inner(0x09a82b50), inner(0x09a82bc4), inner(0x09a82c38), inner(0x09a82c54),
            inner(0x09a82c58));
KIT_BODY(dl_backdrop_draw) {
  KIT_BEGIN(dl_backdrop_draw);
  KIT_FRAME_OPEN(DL_BACKDROP_DRAW_FRAME);
  psp_store_float(reg(R_SP) + 16, freg(20));
  psp_store_float(reg(R_SP) + 20, freg(21));
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE)) == PROC_REMOVE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto common_return;
  }
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE) == 0) goto common_return;
  if (psp_load_u32(ts() + DL_TASK_STATE_PICTURES + 4 * psp_load_u8(reg(R_S0) + DL_PROC_NODE_IMAGE_SLOT)) == 0)
    goto common_return;
  freg(20) = tile_start(reg(R_S0), DL_TASK_STATE_MARGIN_TOP, DL_TASK_STATE_SCROLL_Y, DL_PROC_NODE_Y,
                        DL_PROC_NODE_HEIGHT);
  reg(R_S1) = 0;
rows:
  KIT_LABEL(0x09a82b50);  // dl_backdrop_draw_rows
  if (!(freg(20) < SCREEN_H)) goto common_return;
  freg(21) = tile_start(reg(R_S0), DL_TASK_STATE_MARGIN_LEFT, DL_TASK_STATE_SCROLL_X, DL_PROC_NODE_X,
                        DL_PROC_NODE_WIDTH);
  KIT_LABEL(0x09a82bc4);  // dl_backdrop_draw_row
  while (freg(21) < SCREEN_W) {
    psp_store_u32(ts() + DL_TASK_STATE_DRAW_BUDGET, kit::add(psp_load_u32(ts() + DL_TASK_STATE_DRAW_BUDGET), 1));
    if (kit::slt(TILE_BUDGET, psp_load_u32(ts() + DL_TASK_STATE_DRAW_BUDGET)) != 0) goto common_return;
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
    if (reg(R_S1) == TILES_PER_DRAW + 1) goto common_return;
    reg(R_A0) = psp_load_u8(reg(R_S0) + DL_PROC_NODE_IMAGE_SLOT);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    freg(12) = freg(21);
    freg(13) = freg(20);
    freg(14) = psp_load_float(reg(R_S0) + DL_PROC_NODE_WIDTH);
    freg(15) = psp_load_float(reg(R_S0) + DL_PROC_NODE_HEIGHT);
    KIT_CALL_NOADDR(2, dl_draw_image);
    freg(21) = freg(21) + psp_load_float(reg(R_S0) + DL_PROC_NODE_WIDTH);
  }
  KIT_LABEL(0x09a82c38);  // dl_backdrop_next_row
  freg(20) = freg(20) + psp_load_float(reg(R_S0) + DL_PROC_NODE_HEIGHT);
  goto rows;
common_return:
  KIT_LABEL(0x09a82c54);
  freg(20) = psp_load_float(reg(R_SP) + 16);
  freg(21) = psp_load_float(reg(R_SP) + 20);
  KIT_LABEL(0x09a82c58);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
