// The entry list screen's panel graphics: the information panel's frame with its kind tiles,
// icon, boxes and markers, and the name card of state 9. They only queue sprite, rectangle and
// text draws. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

// A ListLayoutItem of a layout: x +0, y +2, width +4, height +6, step or colour word +8.
constexpr u32 LAYOUT_ITEM_SIZE = 12;
u32 item(u32 layout, u32 k) { return kit::add(layout, kit::mul(LAYOUT_ITEM_SIZE, k)); }
u32 item_x(u32 layout, u32 k) { return psp_load_u16(item(layout, k)); }
u32 item_y(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 2)); }
u32 item_width(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 4)); }
u32 item_height(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 6)); }
u32 item_word(u32 layout, u32 k) { return psp_load_u32(kit::add(item(layout, k), 8)); }
u32 low16(u32 v) { return v & 0xFFFF; }

constexpr u32 FRAME_SPRITE = 176, MARKER_SPRITE = 53, TINTED_SPRITE = 142;
constexpr u32 HALF_ALPHA = 128;
// The marker blinks with this bit of the frame counter.
constexpr u32 MARKER_BLINK = 16;
constexpr u32 KIND_STRIPED = 2, KIND_STRIPED_TOO = 5, TILES = 8;
constexpr u32 NAME_CARD_TEXT_BUFFER = 16;
constexpr u32 CARD_GLYPH = 14;

}  // namespace

// ui_sprite_draw_rgb_stackidx(MenuContext, X, Y, W, H, white, alpha 128, SPRITE) (call N).
#define WHITE_HALF_SPRITE(N, X, Y, W, H, SPRITE)   \
  psp_store_u32(reg(R_SP), HALF_ALPHA);            \
  psp_store_u32(kit::add(reg(R_SP), 4), (SPRITE)); \
  reg(R_A0) = menu_context();                      \
  reg(R_A1) = (X);                                 \
  reg(R_A2) = (Y);                                 \
  reg(R_A3) = (W);                                 \
  reg(R_T0) = (H);                                 \
  reg(R_T1) = 255;                                 \
  reg(R_T2) = 255;                                 \
  reg(R_T3) = 255;                                 \
  KIT_CALL_NOADDR(N, eboot::ui_sprite_draw_rgb_stackidx)

// ui_fill_rect_8888(MenuContext, X, Y, W, H, black, alpha 128) (call N).
#define BLACK_HALF_BOX(N, X, Y, W, H)   \
  psp_store_u32(reg(R_SP), HALF_ALPHA); \
  reg(R_A0) = menu_context();           \
  reg(R_A1) = (X);                      \
  reg(R_A2) = (Y);                      \
  reg(R_A3) = (W);                      \
  reg(R_T0) = (H);                      \
  reg(R_T1) = 0;                        \
  reg(R_T2) = 0;                        \
  reg(R_T3) = 0;                        \
  KIT_CALL_NOADDR(N, eboot::ui_fill_rect_8888)

// 0x09a8d878 entry_info_frame_draw: a0 EntryListMenu, a1 the current-entry block. 32-byte frame:
// the stack words +0, +4, s0 the menu +16, s1 the block +20, s2 the label layout +24, ra +28.
constexpr kit::frame_layout ENTRY_INFO_FRAME_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(entry_info_frame_draw);
KIT_BODY(entry_info_frame_draw) {
  KIT_BEGIN(entry_info_frame_draw);
  KIT_FRAME_OPEN(ENTRY_INFO_FRAME_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = ENTRY_LABEL_LAYOUT;
  KIT_CALL_NOADDR_WITH(1, eboot::ui_sprite_draw_at, menu_context(), item_x(reg(R_S2), 2), item_y(reg(R_S2), 2),
                       item_width(reg(R_S2), 2), item_height(reg(R_S2), 2), FRAME_SPRITE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, entry_kind_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(3, entry_kind_tiles_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(kit::add(reg(R_S1), 28)));
  KIT_CALL_NOADDR(4, entry_info_icon_draw);
  BLACK_HALF_BOX(5, item_x(reg(R_S2), 11), item_y(reg(R_S2), 11), item_width(reg(R_S2), 11),
                 item_height(reg(R_S2), 11));
  if ((psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FRAME_COUNTER)) & MARKER_BLINK) != 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = item_x(reg(R_S2), 3);
    reg(R_A2) = low16(kit::sub(item_y(reg(R_S2), 3), 2));
    reg(R_A3) = MARKER_SPRITE;
    KIT_CALL_NOADDR(6, eboot::ui_sprite_draw);
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(7, lobby_flag_or_mode_3to5);
  if ((reg(R_V0) & 0xFF) == 0) {
    BLACK_HALF_BOX(8, low16(kit::sub(item_x(reg(R_S2), 1), 8)), item_y(reg(R_S2), 1), 52, 14);
    // The pulsing bar only where the row holds two ids or more.
    reg(R_V1) = psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_ROW_GROUP));
    if (psp_load_u8(kit::add(reg(R_S0), kit::add(ENTRY_LIST_MENU_GROUP_COUNTS, reg(R_V1)))) >= 2) {
      reg(R_A0) = menu_context();
      reg(R_A1) = item_x(reg(R_S2), 0);
      reg(R_A2) = item_y(reg(R_S2), 0);
      reg(R_A3) = 54;
      reg(R_T0) = 240;
      KIT_CALL_NOADDR(9, eboot::ui_pulse_bar_draw);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8da10 entry_kind_tiles_draw: a1 the kind (signed byte). Two strips of eight tiles: one
// sprite for the kind, alternating with the next one for kind 2 (and kind 5, drawn as 2). 48-byte
// frame: the stack words +0, +4, s0 the kind +16, s1 the base sprite +20, s2 the tile +24, s3 the
// tile's sprite +28, ra +44.
constexpr kit::frame_layout ENTRY_KIND_TILES_DRAW_FRAME{
    48, {{R_RA, 44}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(entry_kind_tiles_draw, inner(0x09a8da6c));
KIT_BODY(entry_kind_tiles_draw) {
  KIT_BEGIN(entry_kind_tiles_draw);
  KIT_FRAME_OPEN(ENTRY_KIND_TILES_DRAW_FRAME);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (reg(R_S0) == KIND_STRIPED_TOO) reg(R_S0) = KIND_STRIPED;
  reg(R_S1) = psp_load_u16(kit::add(ENTRY_KIND_TILE_SPRITES, kit::mul(2, reg(R_S0))));
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09a8da6c);  // the tile loop
    reg(R_S3) = reg(R_S0) == KIND_STRIPED && (reg(R_S2) & 1) != 0 ? kit::add(reg(R_S1), 1) : reg(R_S1);
    WHITE_HALF_SPRITE(1, low16(kit::add(item_x(ENTRY_LABEL_LAYOUT, 15), kit::mul(item_word(ENTRY_LABEL_LAYOUT, 15), reg(R_S2)))),
                      item_y(ENTRY_LABEL_LAYOUT, 15), item_width(ENTRY_LABEL_LAYOUT, 15),
                      item_height(ENTRY_LABEL_LAYOUT, 15), reg(R_S3));
    WHITE_HALF_SPRITE(2, low16(kit::add(item_x(ENTRY_LABEL_LAYOUT, 16), kit::mul(item_word(ENTRY_LABEL_LAYOUT, 16), reg(R_S2)))),
                      item_y(ENTRY_LABEL_LAYOUT, 16), item_width(ENTRY_LABEL_LAYOUT, 16),
                      item_height(ENTRY_LABEL_LAYOUT, 16), reg(R_S3));
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (reg(R_S2) < TILES);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8db58 entry_info_icon_draw: a1 the icon index (signed byte). 32-byte frame: the stack words +0,
// +4, ra +28.
constexpr kit::frame_layout ENTRY_INFO_ICON_DRAW_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(entry_info_icon_draw);
KIT_BODY(entry_info_icon_draw) {
  KIT_BEGIN(entry_info_icon_draw);
  KIT_FRAME_OPEN(ENTRY_INFO_ICON_DRAW_FRAME);
  WHITE_HALF_SPRITE(1, item_x(ENTRY_LABEL_LAYOUT, 14), item_y(ENTRY_LABEL_LAYOUT, 14),
                    item_width(ENTRY_LABEL_LAYOUT, 14), item_height(ENTRY_LABEL_LAYOUT, 14),
                    psp_load_u16(kit::add(ENTRY_ICON_SPRITES, kit::mul(2, kit::sext8(reg(R_A1) & 0xFF)))));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The colour word's bytes: red bits 16-23, green 8-15, blue 0-7, alpha 24-31, into A, B, C, D.
#define COLOUR_BYTES(WORD, A, B, C, D)       \
  reg(A) = kit::srl(WORD, 16) & 0xFF;        \
  reg(B) = kit::srl(WORD, 8) & 0xFF;         \
  reg(C) = (WORD) & 0xFF;                    \
  reg(D) = kit::srl(WORD, 24)

// The text of message id ID into s1 (call N).
#define CARD_MESSAGE(N, ID)                     \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);   \
  reg(R_A1) = (ID);                             \
  KIT_CALL_NOADDR(N, lobby_msg_text);           \
  reg(R_S1) = reg(R_V0)

// The text in s1 centred on CENTRE, printed at Y in COLOUR (calls N1, N2).
#define CARD_CENTRED(N, CENTRE, Y, COLOUR)                                                                           \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                          \
  reg(R_A1) = reg(R_S1);                                                                                             \
  reg(R_A2) = (CENTRE);                                                                                              \
  reg(R_A3) = CARD_GLYPH;                                                                                            \
  KIT_CALL_NOADDR(N##1, eboot::text_centred_left_x);                                                                 \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), kit::sext16(reg(R_V0) & 0xFFFF), Y, 1, COLOUR, \
                       reg(R_S1), 2, 2)

// A label: message id at ID printed at card item K in colour 6 (calls N1, N2).
#define CARD_LABEL(N, ID, K)                                                                        \
  CARD_MESSAGE(N##1, psp_load_u16(ID));                                                             \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(OPTIONS_FORM_ROWS, K), \
                       item_y(OPTIONS_FORM_ROWS, K), 1, 6, reg(R_S1), 2, 2)

// Card item K's bar in its colour word (call N).
#define CARD_BAR(N, K)                                                      \
  reg(R_A0) = menu_context();                                               \
  reg(R_A1) = item_x(OPTIONS_FORM_ROWS, K);                                 \
  reg(R_A2) = item_y(OPTIONS_FORM_ROWS, K);                                 \
  reg(R_A3) = item_width(OPTIONS_FORM_ROWS, K);                             \
  COLOUR_BYTES(item_word(OPTIONS_FORM_ROWS, K), R_T0, R_T1, R_T2, R_T3);    \
  KIT_CALL_NOADDR(N, eboot::ui_bar_draw_rgb)

// Card item K's tinted sprite in its colour word (call N).
#define CARD_TINT(N, K)                                                     \
  reg(R_A0) = menu_context();                                               \
  reg(R_A1) = item_x(OPTIONS_FORM_ROWS, K);                                 \
  reg(R_A2) = item_y(OPTIONS_FORM_ROWS, K);                                 \
  COLOUR_BYTES(item_word(OPTIONS_FORM_ROWS, K), R_A3, R_T0, R_T1, R_T2);    \
  reg(R_T3) = TINTED_SPRITE;                                                \
  KIT_CALL_NOADDR(N, eboot::ui_sprite_draw_scaled_rgb)

// 0x09a8dbc0 name_card_panel_draw: a0 EntryListMenu. The card of state 9 while its step byte is
// not 0. 272-byte frame: the text buffer +16, s0 the menu +256, s1 the text in hand +260, ra
// +268. The card layout's items C6 to C11 hold colour words.
constexpr kit::frame_layout NAME_CARD_PANEL_DRAW_FRAME{272, {{R_RA, 268}, {R_S1, 260}, {R_S0, 256}}};
KIT_ENTRIES(name_card_panel_draw);
KIT_BODY(name_card_panel_draw) {
  KIT_BEGIN(name_card_panel_draw);
  KIT_FRAME_OPEN(NAME_CARD_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_HOST_STEP)) == 0) goto done;
  KIT_CALL_NOADDR_WITH(1, eboot::ui_sprite_draw_at, menu_context(), item_x(OPTIONS_FORM_ROWS, 5),
                       item_y(OPTIONS_FORM_ROWS, 5), item_width(OPTIONS_FORM_ROWS, 5),
                       item_height(OPTIONS_FORM_ROWS, 5), FRAME_SPRITE);
  CARD_BAR(24, 6);
  CARD_BAR(25, 7);
  CARD_BAR(26, 8);
  CARD_TINT(2, 9);
  CARD_TINT(3, 10);
  reg(R_A0) = menu_context();
  reg(R_A1) = item_x(OPTIONS_FORM_ROWS, 11);
  reg(R_A2) = item_y(OPTIONS_FORM_ROWS, 11);
  reg(R_A3) = item_width(OPTIONS_FORM_ROWS, 11);
  reg(R_T0) = item_height(OPTIONS_FORM_ROWS, 11);
  reg(R_T1) = item_word(OPTIONS_FORM_ROWS, 11);
  KIT_CALL_NOADDR(4, eboot::ui_rect_draw_colour);
  KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_pair, text_system(), CARD_GLYPH, CARD_GLYPH);
  CARD_MESSAGE(6, psp_load_u16(NAME_CARD_TITLE_ID));
  CARD_CENTRED(7,
               low16(kit::add(item_x(OPTIONS_FORM_ROWS, 5),
                              static_cast<u32>(kit::as_signed(kit::sext16(item_width(OPTIONS_FORM_ROWS, 5))) / 2))),
               item_y(OPTIONS_FORM_ROWS, 0), 6);
  CARD_LABEL(8, NAME_CARD_LABEL_1_ID, 1);
  CARD_LABEL(9, NAME_CARD_LABEL_2_ID, 2);
  CARD_LABEL(10, NAME_CARD_LABEL_3_ID, 3);
  CARD_LABEL(11, NAME_CARD_LABEL_4_ID, 4);
  // The first value: the digit text one past the first selector, through its format.
  CARD_MESSAGE(12, psp_load_u16(kit::add(NUMBER_TEXT_IDS,
                                         kit::mul(2, kit::add(kit::sext8(psp_load_u8(reg(R_S0))), 1)))));
  reg(R_A0) = kit::add(reg(R_SP), NAME_CARD_TEXT_BUFFER);
  reg(R_A1) = NAME_CARD_VALUE_FORMAT;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(13, eboot::sprintf);
  reg(R_S1) = kit::add(reg(R_SP), NAME_CARD_TEXT_BUFFER);
  CARD_CENTRED(14, item_x(OPTIONS_FORM_ROWS, 12), item_y(OPTIONS_FORM_ROWS, 12), 0);
  CARD_MESSAGE(15, psp_load_u16(kit::add(NAME_CARD_VALUE_IDS,
                                         kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_SELECTOR_TEXT)))))));
  CARD_CENTRED(16, item_x(OPTIONS_FORM_ROWS, 13), item_y(OPTIONS_FORM_ROWS, 13), 0);
  CARD_MESSAGE(17, psp_load_u16(kit::add(NAME_CARD_VALUE_IDS,
                                         kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_SELECTOR_INFO)))))));
  CARD_CENTRED(18, item_x(OPTIONS_FORM_ROWS, 15), item_y(OPTIONS_FORM_ROWS, 15), 0);
  KIT_CALL_NOADDR_WITH(19, eboot::text_set_attr_pair, text_system(), 20, 20);
  // The name: its shadow 2 pixels right and down, then the name.
  reg(R_A0) = text_system();
  reg(R_A1) = low16(kit::add(item_x(OPTIONS_FORM_ROWS, 14), 2));
  reg(R_A2) = low16(kit::add(item_y(OPTIONS_FORM_ROWS, 14), 2));
  reg(R_A3) = 1;
  reg(R_T0) = kit::add(reg(R_S0), ENTRY_LIST_MENU_TEXT);
  KIT_CALL_NOADDR(20, eboot::text_put_wide_at_attr);
  reg(R_A0) = text_system();
  reg(R_A1) = item_x(OPTIONS_FORM_ROWS, 14);
  reg(R_A2) = item_y(OPTIONS_FORM_ROWS, 14);
  reg(R_A3) = 0;
  reg(R_T0) = kit::add(reg(R_S0), ENTRY_LIST_MENU_TEXT);
  KIT_CALL_NOADDR(21, eboot::text_put_wide_at_attr);
  KIT_CALL_NOADDR_WITH(22, eboot::text_set_attr_pair, text_system(), 16, 16);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = item_x(OPTIONS_FORM_ROWS, 16);
  reg(R_A2) = item_y(OPTIONS_FORM_ROWS, 16);
  reg(R_A3) = kit::add(reg(R_S0), ENTRY_LIST_MENU_INFO);
  KIT_CALL_NOADDR(23, text_two_lines_shadow_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
