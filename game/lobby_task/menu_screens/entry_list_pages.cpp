// The entry list screen's pages: the page painter of the screen state, and the category list with
// its rows, cursor highlight, status marks and the rows after the list. They only queue sprite
// and text draws. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/entry_category_label_ids.h"

namespace game::lobby_task {
namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 low16(u32 v) { return v & 0xFFFF; }

// A ListLayoutItem: x +0, y +2, width +4, height +6, row step +8.
constexpr u32 LAYOUT_ITEM_SIZE = 12, LIST_LAYOUT_SIZE = 72;
u32 item(u32 k) { return kit::add(reg(R_S4), kit::mul(LAYOUT_ITEM_SIZE, k)); }
u32 item_x(u32 k) { return psp_load_u16(item(k)); }
u32 item_y(u32 k) { return psp_load_u16(kit::add(item(k), 2)); }
u32 item_width(u32 k) { return psp_load_u16(kit::add(item(k), 4)); }
u32 item_height(u32 k) { return psp_load_u16(kit::add(item(k), 6)); }
u32 item_step(u32 k) { return psp_load_u32(kit::add(item(k), 8)); }
// Item K's y on row R.
u32 row_y(u32 k, u32 r) { return low16(kit::add(item_y(k), kit::mul(r, item_step(k)))); }

constexpr u32 BAR_SPRITE = 174, HIGHLIGHT_SPRITE = 142;
constexpr u32 CURSOR_SHIFT = 0xFFFFFFF8;  // -8
constexpr u32 OPEN_COLOUR = 5, DIM_COLOUR = 9, COMPLETE_COLOUR = 2, EXHAUSTED_COLOUR = 7;
constexpr u32 CENTRE_GLYPH = 16;
constexpr u32 LANGUAGES = 7;

// The frame of entry_category_list_draw: the copies of the two language tables, the cursor
// colour's bytes, the open limit, the saved registers.
constexpr kit::frame_layout CATEGORY_LIST_FRAME{
    128, {{R_RA, 124}, {R_FP, 120}, {R_S0, 84}, {R_S1, 88}, {R_S2, 92}, {R_S3, 96}, {R_S4, 100}, {R_S5, 104},
          {R_S6, 108}, {R_S7, 112}}};
constexpr u32 THIRD_OFFSETS_COPY = 16, MARK_OFFSETS_COPY = 32, COLOUR_BYTES = 48, OPEN_LIMIT = 64;

u32 frame_word(u32 offset) { return psp_load_u32(kit::add(reg(R_SP), offset)); }
u32 cursor() { return kit::sext16(psp_load_u16(kit::add(reg(R_S0), ENTRY_LIST_MENU_GROUP_CURSOR))); }
u32 shift_of(u32 r) { return r == cursor() ? CURSOR_SHIFT : 0; }

}  // namespace

// text_print_offset(TextSystem, X, Y, 1, COLOUR, the text in v0, 2, 2) (call N).
#define PAGE_PRINT(N, X, Y, COLOUR)          \
  reg(R_T1) = reg(R_V0);                     \
  reg(R_A0) = text_system();                 \
  reg(R_A1) = (X);                           \
  reg(R_A2) = (Y);                           \
  reg(R_A3) = 1;                             \
  reg(R_T0) = (COLOUR);                      \
  reg(R_T2) = 2;                             \
  reg(R_T3) = 2;                             \
  KIT_CALL_NOADDR(N, eboot::text_print_offset)

// Row R's bar, shifted by SHIFT, and the pulsing highlight when R is the cursor row (calls N1,
// N2).
#define PAGE_ROW_BAR(N, R, SHIFT)                                                     \
  reg(R_A0) = menu_context();                                                         \
  reg(R_A1) = low16(kit::add(item_x(1), SHIFT));                                      \
  reg(R_A2) = row_y(1, R);                                                            \
  reg(R_A3) = item_width(1);                                                          \
  reg(R_T0) = item_height(1);                                                         \
  reg(R_T1) = BAR_SPRITE;                                                             \
  KIT_CALL_NOADDR(N##1, eboot::ui_sprite_draw_at);                                    \
  if ((R) == cursor()) {                                                              \
    reg(R_A0) = menu_context();                                                       \
    reg(R_A1) = item_x(0);                                                            \
    reg(R_A2) = row_y(0, R);                                                          \
    reg(R_A3) = frame_word(COLOUR_BYTES);                                             \
    reg(R_T0) = frame_word(COLOUR_BYTES + 4);                                         \
    reg(R_T1) = frame_word(COLOUR_BYTES + 8);                                         \
    reg(R_T2) = frame_word(COLOUR_BYTES + 12);                                        \
    reg(R_T3) = HIGHLIGHT_SPRITE;                                                     \
    KIT_CALL_NOADDR(N##2, eboot::ui_sprite_draw_scaled_rgb);                          \
  }

// The message of label entry K centred on row bar's middle (shifted by SHIFT), printed at Y in
// COLOUR (calls N1 to N3); s3 holds the text across the centring.
#define PAGE_CENTRED_LABEL(N, K, SHIFT, Y, COLOUR)                                                 \
  KIT_CALL_NOADDR_WITH(N##1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),                       \
                       psp_load_u16(kit::add(ENTRY_CATEGORY_LABEL_IDS, kit::mul(2, K))));          \
  reg(R_S3) = reg(R_V0);                                                                           \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                        \
  reg(R_A1) = reg(R_S3);                                                                           \
  reg(R_A2) = kit::sext16(low16(kit::add(low16(kit::add(item_x(1), SHIFT)),                        \
                                         static_cast<u32>(kit::as_signed(item_width(1)) / 2))));   \
  reg(R_A3) = CENTRE_GLYPH;                                                                        \
  KIT_CALL_NOADDR(N##2, eboot::text_centred_left_x);                                               \
  reg(R_A1) = kit::sext16(low16(reg(R_V0)));                                                       \
  reg(R_V0) = reg(R_S3);                                                                           \
  PAGE_PRINT(N##3, reg(R_A1), Y, COLOUR)

// 0x09a8be30 entry_list_menu_draw: a0 EntryListMenu. The painter of the screen state: 3 the
// category list, 6 and 16 the information panel, 9 the name card, after the common set-up.
// 16-byte frame: s0 the menu +8, ra +12.
constexpr kit::frame_layout FRAME_OF_ENTRY_LIST_MENU_DRAW{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(entry_list_menu_draw);
KIT_BODY(entry_list_menu_draw) {
  KIT_BEGIN(entry_list_menu_draw);
  KIT_FRAME_OPEN(FRAME_OF_ENTRY_LIST_MENU_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_STATE)));
  if (reg(R_V1) == 3 || reg(R_V1) == 6 || reg(R_V1) == 16 || reg(R_V1) == 9) {
    psp_store_u8(kit::add(menu_context(), MENU_CONTEXT_DRAW_LAYER), 10);
    reg(R_A0) = text_system();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::text_set_layer);
    reg(R_A0) = menu_context();
    KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
    reg(R_A0) = text_system();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, eboot::text_set_attr_302);
    reg(R_A0) = reg(R_S0);
    reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_STATE)));
    if (reg(R_V1) == 3) {
      KIT_CALL_NOADDR(4, entry_category_list_draw);
    } else if (reg(R_V1) == 9) {
      KIT_CALL_NOADDR(5, name_card_panel_draw);
    } else {
      KIT_CALL_NOADDR(6, entry_info_panel_draw);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8bf68 entry_category_list_draw: a0 EntryListMenu. The frame: the third texts' and the
// marks' language offsets copied at +16 and +32, the cursor colour's four bytes at +48, the open
// limit at +64. s0 the menu, s1 the row, s2 its
// category, s3 the label id's address, s4 the layout, s5 the language, s6 the row's shift, s7
// its colour, fp the first label's index (the after-list row's label later); s3 also the
// centred text of the rows after the list;
// v1 counts the copied offsets.
KIT_ENTRIES(entry_category_list_draw, inner(0x09a8c0b4), inner(0x09a8c298), inner(0x09a8c32c), inner(0x09a8c3a4),
            inner(0x09a8c3b4), inner(0x09a8c62c));
KIT_BODY(entry_category_list_draw) {
  KIT_BEGIN(entry_category_list_draw);
  KIT_FRAME_OPEN(CATEGORY_LIST_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, entry_category_limit);
  psp_store_u32(kit::add(reg(R_SP), OPEN_LIMIT), kit::sext8(reg(R_V0) & 0xFF));
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, eboot::ui_cursor_pulse_colour);
  psp_store_u32(kit::add(reg(R_SP), COLOUR_BYTES), kit::srl(reg(R_V0), 16) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOUR_BYTES + 4), kit::srl(reg(R_V0), 8) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOUR_BYTES + 8), reg(R_V0) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOUR_BYTES + 12), kit::srl(reg(R_V0), 24));
  reg(R_S5) = psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE));
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_LIST_SET)));
  // The first category and the first label of the list set.
  if (reg(R_V1) == 1) {
    reg(R_S2) = 6;
    reg(R_FP) = 6;
  } else if (reg(R_V1) == 3) {
    reg(R_S2) = 5;
    reg(R_FP) = 5;
  } else if (reg(R_V1) == 4) {
    reg(R_S2) = 8;
    reg(R_FP) = 9;
  } else {
    reg(R_S2) = 0;
    reg(R_FP) = 0;
  }
  reg(R_S4) = kit::add(ENTRY_LIST_LAYOUTS, kit::mul(LIST_LAYOUT_SIZE, reg(R_V1)));
  reg(R_S3) = kit::add(ENTRY_CATEGORY_LABEL_IDS, kit::mul(2, reg(R_FP)));
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_pair, text_system(), 16, 16);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, entry_category_row_count);
  reg(R_S1) = 0;
  if (!kit::slt(0, kit::sext8(reg(R_V0) & 0xFF))) goto after_list;
  for (;;) {
    KIT_LABEL(0x09a8c0b4);  // the row loop
    reg(R_S6) = shift_of(reg(R_S1));
    reg(R_S7) = kit::slt(frame_word(OPEN_LIMIT), reg(R_S2)) ? DIM_COLOUR : OPEN_COLOUR;
    PAGE_ROW_BAR(5, reg(R_S1), reg(R_S6));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, list_set_below_two);
    if ((reg(R_V0) & 0xFF) != 0) goto label_only;
    KIT_CALL_NOADDR_WITH(7, eboot::text_set_attr_pair, text_system(), 18, 16);
    KIT_CALL_NOADDR_WITH(8, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(reg(R_S3)));
    PAGE_PRINT(9, low16(kit::add(item_x(2), reg(R_S6))), row_y(2, reg(R_S1)), reg(R_S7));
    reg(R_S3) = kit::add(reg(R_S3), 2);
    KIT_CALL_NOADDR_WITH(10, eboot::text_set_attr_pair, text_system(), 16, 16);
    KIT_CALL_NOADDR_WITH(11, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(kit::add(ENTRY_CATEGORY_LABEL_IDS, 2 * ENTRY_CATEGORY_LABEL_IDS_SECOND_TEXT)));
    PAGE_PRINT(12, low16(kit::add(item_x(3), reg(R_S6))), row_y(3, reg(R_S1)), reg(R_S7));
    reg(R_V1) = 0;
    do {
      KIT_LABEL(0x09a8c298);  // the third texts' offsets into the frame
      psp_store_u16(kit::add(reg(R_SP), kit::add(THIRD_OFFSETS_COPY, kit::mul(2, reg(R_V1)))),
                    psp_load_u16(kit::add(ENTRY_THIRD_TEXT_OFFSETS, kit::mul(2, reg(R_V1)))));
      reg(R_V1) = kit::add(reg(R_V1), 1);
    } while (reg(R_V1) < LANGUAGES);
    reg(R_V1) = kit::slt(reg(R_S2), 2) ? 1 : kit::sub(reg(R_S2), 1);
    KIT_CALL_NOADDR_WITH(13, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(kit::add(NUMBER_TEXT_IDS, kit::mul(2, reg(R_V1)))));
    PAGE_PRINT(14,
               low16(kit::add(kit::add(item_x(3), reg(R_S6)),
                              kit::sext16(psp_load_u16(kit::add(reg(R_SP), kit::add(THIRD_OFFSETS_COPY, kit::mul(2, reg(R_S5)))))))),
               row_y(3, reg(R_S1)), reg(R_S7));
    goto mark;
  label_only:
    KIT_LABEL(0x09a8c32c);  // list sets 0 and 1: the label alone
    KIT_CALL_NOADDR_WITH(15, eboot::text_set_attr_pair, text_system(), 18, 16);
    KIT_CALL_NOADDR_WITH(16, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(reg(R_S3)));
    PAGE_PRINT(17, low16(kit::add(item_x(2), reg(R_S6))), row_y(2, reg(R_S1)), reg(R_S7));
    reg(R_S3) = kit::add(reg(R_S3), 2);
  mark:
    KIT_LABEL(0x09a8c3a4);  // the status mark
    KIT_CALL_NOADDR_WITH(18, eboot::text_set_attr_pair, text_system(), 18, 16);
    reg(R_V1) = 0;
    do {
      KIT_LABEL(0x09a8c3b4);  // the marks' offsets into the frame
      psp_store_u16(kit::add(reg(R_SP), kit::add(MARK_OFFSETS_COPY, kit::mul(2, reg(R_V1)))),
                    psp_load_u16(kit::add(ENTRY_MARK_OFFSETS, kit::mul(2, reg(R_V1)))));
      reg(R_V1) = kit::add(reg(R_V1), 1);
    } while (reg(R_V1) < LANGUAGES);
    KIT_CALL_NOADDR_WITH(19, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ENTRY_MARK_TEXT_ID));
    if (psp_load_u8(kit::add(reg(R_S0), kit::add(ENTRY_LIST_MENU_GROUP_BYTES, reg(R_S2)))) != 0) {
      reg(R_S7) = EXHAUSTED_COLOUR;
    } else if (psp_load_u8(kit::add(reg(R_S0), kit::add(ENTRY_LIST_MENU_GROUP_COMPLETE, reg(R_S2)))) != 0) {
      reg(R_S7) = COMPLETE_COLOUR;
    } else {
      goto next_row;
    }
    PAGE_PRINT(20,
               low16(kit::add(kit::add(item_x(4), reg(R_S6)),
                              kit::sext16(psp_load_u16(kit::add(reg(R_SP), kit::add(MARK_OFFSETS_COPY, kit::mul(2, reg(R_S5)))))))),
               row_y(4, reg(R_S1)), reg(R_S7));
  next_row:
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, entry_category_row_count);
    if (!kit::slt(reg(R_S1), kit::sext8(reg(R_V0) & 0xFF))) break;
  }
after_list:
  KIT_LABEL(0x09a8c62c);  // the rows after the list, s1 the row count
  KIT_CALL_NOADDR_WITH(22, eboot::text_set_attr_pair, text_system(), 16, 16);
  // The row condition of the list set: s2 1 when it holds.
  reg(R_S2) = 0;
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_LIST_SET)));
  if (reg(R_V1) == 0) {
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    KIT_CALL_NOADDR(23, game_sub::id_condition_wrapper);
    reg(R_S2) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  } else if (reg(R_V1) == 2 || reg(R_V1) == 3) {
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    reg(R_A1) = reg(R_V1) == 2 ? 36 : 43;
    KIT_CALL_NOADDR(24, game_sub::id_condition_checks);
    reg(R_S2) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  }
  // The extra entry's row: label 14 with an extra entry or the condition, else 13; colour 2 with
  // an extra entry and without the condition, else 9.
  reg(R_V1) = psp_load_u16(kit::add(reg(R_S0), ENTRY_LIST_MENU_EXTRA_HELD)) != 0 ? 1 : 0;
  reg(R_FP) = reg(R_V1) != 0 || reg(R_S2) != 0 ? ENTRY_CATEGORY_LABEL_IDS_AFTER_LABEL_EXTRA
                                                : ENTRY_CATEGORY_LABEL_IDS_AFTER_LABEL;
  reg(R_S7) = reg(R_V1) != 0 && reg(R_S2) == 0 ? COMPLETE_COLOUR : DIM_COLOUR;
  reg(R_S6) = shift_of(reg(R_S1));
  PAGE_ROW_BAR(25, reg(R_S1), reg(R_S6));
  PAGE_CENTRED_LABEL(26, reg(R_FP), reg(R_S6), item_y(5), reg(R_S7));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(27, list_set_below_two);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(28, eboot::text_set_attr_pair, text_system(), 16, 16);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S6) = shift_of(reg(R_S1));
    PAGE_ROW_BAR(29, reg(R_S1), reg(R_S6));
    PAGE_CENTRED_LABEL(30, ENTRY_CATEGORY_LABEL_IDS_AFTER_SECOND_LABEL, reg(R_S6), low16(kit::add(item_y(5), item_step(5))),
                       OPEN_COLOUR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
