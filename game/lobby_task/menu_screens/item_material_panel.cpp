// The two information panels of the item lists of screen kind 3. With sub-mode
// 0 the item material panel: the material view (the item with one line per
// required item of its recipe) or its other views (counts, description,
// material table), both halves on one frame. With another sub-mode the item
// panel with equipment: counts with an optional equipment box, the text pair
// with the item's detail panel, or the equipment's detail card. Both only draw.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 MATERIAL_VIEW = 0x20;
constexpr u32 TEXT_ATTR = 14, RARITY_ATTR = 12, FOOTER_COLOUR = 5,
              UNIQUE_COLOUR = 2;
constexpr u32 BACK_RED = 130, BACK_GREEN = 172, BACK_BLUE = 112,
              BACK_ALPHA = 204;
constexpr u32 SHADE_GREY = 32, SHADE_ALPHA = 160;
constexpr u32 ICON_SIZE = 24, ICON_MODE = 1, OPAQUE = 255;
constexpr u32 PLACEHOLDER_ROW = 2, LIST_STATE = 6, EQUIPMENT_BOX_MODE = 2;
constexpr u32 ROW = 16, COUNT_DX = 56;
constexpr u32 UNIQUE_POUCH = 255, BOX_SHOWN_MAX = 999, BOX_SHOWN_LIMIT = 1000;
constexpr u32 HINT_SPRITE = 53, CAPTION_SPRITE = 55;
constexpr u32 TEXT_PAIR_FLAG = 0x10;

// Both panels' 160-byte frame: s0..s7 at +24..+52, fp +56 (the material panel
// only), ra +60, the layout pairs P0..P18 at +64, the strings S1 at +140 and S2
// at +144.
constexpr u32 FRAME = 160, SAVE_S0 = 24, SAVE_FP = 56, SAVE_RA = 60, P = 64,
              S1_AT = 140, S2_AT = 144;
constexpr u32 PAIRS = 19, STRING_BYTES = 4;
constexpr u32 BACKGROUND = 0, SIZE = 1, NAME = 2, HINT = 3, HINT_SPRITE_AT = 4,
              ICON = 5, RARITY = 6, CAPTION = 8, CAPTION_SPRITE_AT = 9,
              TEXT_PAIR = 10, BOX = 11, BOX_SIZE = 12, BOX_ICON = 13,
              BOX_NAME = 14, BOX_RARITY = 15, BOX_LINES_AT = 15, SHADE = 16,
              SHADE_SIZE = 17, CARD = 18;
u32 pair(u32 i, u32 axis) {
  return kit::sext16(psp_load_u16(reg(R_SP) + P + 4 * i + 2 * axis));
}
u32 half(u32 v) { return v & 0xFFFF; }
u32 entry_of(u32 screen) {
  return kit::add(
      psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
      kit::mul(ITEM_LIST_ENTRY_SIZE, psp_load_u32(screen + ITEM_SCREEN_INDEX)));
}
// The footer value: byte +0 of the SlotItemRecord the ItemDataTable record
// names.
u32 footer_value(u32 record) {
  return psp_load_u8(
      kit::add(SLOT_ITEM_RECORDS,
               kit::mul(SLOT_ITEM_RECORD_SIZE,
                        psp_load_u16(record + ITEM_DATA_TABLE_REQUIREMENT))) +
      SLOT_ITEM_RECORD_SLOTS_TAKEN);
}
// The entry has nothing to show: a placeholder row or an empty list.
bool nothing_listed(u32 screen, u32 entry) {
  return kit::sext16(psp_load_u16(entry + ITEM_LIST_ENTRY_MARK)) ==
             PLACEHOLDER_ROW ||
         psp_load_u32(screen + ITEM_SCREEN_COUNT) == 0;
}
bool list_state(u32 screen) {
  return psp_load_u8(screen + ITEM_SCREEN_STEP) == LIST_STATE;
}

// Copies the pairs (a0 left, a1 destination, a2 source), entered at the loop
// head LOOP.
#define PANEL_COPY_LAYOUT(LOOP)                                                \
  for (;;) {                                                                   \
    KIT_LABEL(LOOP);                                                           \
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));                         \
    reg(R_A1) = kit::add(reg(R_A1), 4);                                        \
    reg(R_A2) = kit::add(reg(R_A2), 4);                                        \
    reg(R_A0) = kit::sub(reg(R_A0), 1);                                        \
    if (reg(R_A0) == 0)                                                        \
      break;                                                                   \
  }

void copy_strings(u32 open, u32 close) {
  for (u32 i = 0; i < STRING_BYTES; ++i) {
    psp_store_u8(reg(R_SP) + S1_AT + i, psp_load_u8(open + i));
    psp_store_u8(reg(R_SP) + S2_AT + i, psp_load_u8(close + i));
  }
}

} // namespace

// The text colour of a rarity (calls N1, N2).
#define PANEL_RARITY_COLOUR(n, rarity)                                                  \
  do {                                                                                  \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                         \
    reg(R_A1) = (rarity);                                                               \
    KIT_CALL_NOADDR(n##1, eboot::ui_byte_table_get);                                    \
    KIT_CALL_NOADDR_WITH(n##2, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), \
                         kit::sext8(reg(R_V0) & 0xFF));                                 \
  } while (0)

// text_printf_layout(TextSystem, x, y, format, t0..t3 as set by the caller).
#define PANEL_LAYOUT(n, x, y, format)                                          \
  do {                                                                         \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                 \
    reg(R_A1) = kit::sext16(x);                                                \
    reg(R_A2) = kit::sext16(y);                                                \
    reg(R_A3) = (format);                                                      \
    KIT_CALL_NOADDR(n, eboot::text_printf_layout);                             \
  } while (0)

// A filled rectangle at pair AT of the size at pair BY (unsigned coordinates).
#define PANEL_FILL(n, AT, BY, red, green, blue, alpha)                         \
  do {                                                                         \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                \
    reg(R_A1) = half(pair(AT, 0));                                             \
    reg(R_A2) = half(pair(AT, 1));                                             \
    reg(R_A3) = half(pair(BY, 0));                                             \
    reg(R_T0) = half(pair(BY, 1));                                             \
    reg(R_T1) = (red);                                                         \
    reg(R_T2) = (green);                                                       \
    reg(R_T3) = (blue);                                                        \
    psp_store_u32(reg(R_SP), (alpha));                                         \
    KIT_CALL_NOADDR(n, eboot::ui_fill_rect_8888);                              \
  } while (0)

// The hint line with the message at ID, and its sprite, in the text colour 0
// the caller set (calls N2..N4).
#define PANEL_HINT(n, ID)                                                                                     \
  do {                                                                                                        \
    KIT_CALL_NOADDR_WITH(n##2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID));             \
    reg(R_T0) = reg(R_V0);                                                                                    \
    KIT_CALL_NOADDR_WITH(n##3, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(pair(HINT, 0)), \
                         kit::sext16(pair(HINT, 1)), SCREEN_TEXT_FORMAT);                                     \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                               \
    reg(R_A1) = half(kit::add(pair(HINT, 0), pair(HINT_SPRITE_AT, 0)));                                       \
    reg(R_A2) = half(kit::add(pair(HINT, 1), pair(HINT_SPRITE_AT, 1)));                                       \
    reg(R_A3) = HINT_SPRITE;                                                                                  \
    KIT_CALL_NOADDR(n##4, eboot::ui_sprite_draw);                                                             \
  } while (0)

// The rarity line at pair AT for the rarity RARITY (0-based; shown + 1) (calls
// N1..N5).
#define PANEL_RARITY_LINE(n, AT, RARITY_OF)                                                                         \
  do {                                                                                                              \
    PANEL_RARITY_COLOUR(n##1, RARITY_OF);                                                                           \
    KIT_CALL_NOADDR_WITH(n##2, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), RARITY_ATTR, RARITY_ATTR); \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                       \
    reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);                                                                    \
    KIT_CALL_NOADDR(n##3, eboot::game_data_table0_record);                                                          \
    reg(R_T0) = kit::add(RARITY_OF, 1);                                                                             \
    PANEL_LAYOUT(n##4, pair(AT, 0), pair(AT, 1), reg(R_V0));                                                        \
  } while (0)

// The name (E in ENTRY) at (x, y) in the rarity colour of the record in RECORD,
// the footer value one row below it and the two count captions two rows below;
// TMP is a callee-saved register for the first caption (calls N1..N9).
#define PANEL_NAME_LINES(n, ENTRY, RECORD, TMP, x, y)                                                               \
  do {                                                                                                              \
    PANEL_RARITY_COLOUR(n##1, psp_load_u8(RECORD + ITEM_DATA_TABLE_RARITY));                                        \
    reg(R_T0) = psp_load_u32(ENTRY + ITEM_LIST_ENTRY_RECORD);                                                       \
    KIT_CALL_NOADDR_WITH(n##2, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(x), kit::sext16(y),   \
                         SCREEN_TEXT_FORMAT);                                                                       \
    KIT_CALL_NOADDR_WITH(n##3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), FOOTER_COLOUR);             \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                       \
    reg(R_A1) = psp_load_u16(ITEM_FOOTER_FORMAT);                                                                   \
    KIT_CALL_NOADDR(n##4, eboot::game_data_table0_record);                                                          \
    reg(R_T0) = footer_value(RECORD);                                                                               \
    KIT_CALL_NOADDR_WITH(n##5, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(x),                   \
                         kit::sext16(kit::add(y, ROW)), reg(R_V0));                                                 \
    KIT_CALL_NOADDR_WITH(n##6, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);                         \
    KIT_CALL_NOADDR_WITH(n##7, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(POUCH_CAPTION_MSG_ID)); \
    reg(TMP) = reg(R_V0);                                                                                           \
    KIT_CALL_NOADDR_WITH(n##8, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(BOX_CAPTION_MSG_ID));   \
    reg(R_T1) = reg(R_V0);                                                                                          \
    reg(R_T0) = reg(TMP);                                                                                           \
    KIT_CALL_NOADDR_WITH(n##9, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(x),                   \
                         kit::sext16(kit::add(y, 2 * ROW)), QUANTITY_FORMAT);                                       \
  } while (0)

// The count row at (x + 56, y) of the item in ID with its record in RECORD;
// POUCH and BOXED are callee-saved registers for the pouch value and the box
// count (calls N1..N6).
#define PANEL_COUNT_ROW(n, ID, RECORD, POUCH, BOXED, x, y)                                                          \
  do {                                                                                                              \
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                                                                     \
    reg(R_A1) = (ID);                                                                                               \
    KIT_CALL_NOADDR(n##1, eboot::record_pair_table_lookup);                                                         \
    reg(POUCH) = kit::sext16(reg(R_V0));                                                                            \
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                                                                     \
    reg(R_A1) = (ID);                                                                                               \
    KIT_CALL_NOADDR(n##2, eboot::item_box_count);                                                                   \
    reg(BOXED) =                                                                                                    \
        kit::slt(reg(R_V0), BOX_SHOWN_LIMIT) == 0 ? BOX_SHOWN_MAX : reg(R_V0);                                      \
    if (reg(POUCH) == UNIQUE_POUCH) {                                                                               \
      KIT_CALL_NOADDR_WITH(n##3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), UNIQUE_COLOUR);           \
      KIT_CALL_NOADDR_WITH(n##4, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(UNIQUE_HELD_MSG_ID)); \
      reg(R_T0) = reg(R_V0);                                                                                        \
      KIT_CALL_NOADDR_WITH(n##5, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),                                 \
                           kit::sext16(kit::add(x, COUNT_DX)), kit::sext16(y), SCREEN_TEXT_FORMAT);                 \
    } else {                                                                                                        \
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                                                                   \
      reg(R_A1) = (ID);                                                                                             \
      KIT_CALL_NOADDR(n##6, eboot::item_box_room);                                                                  \
      const bool pouch_full =                                                                                       \
          kit::slt(reg(POUCH),                                                                                      \
                   psp_load_u8(RECORD + ITEM_DATA_TABLE_STACK_LIMIT)) == 0;                                         \
      const bool box_full = reg(R_V0) == 0;                                                                         \
      reg(R_T0) = reg(POUCH);                                                                                       \
      reg(R_T1) = kit::add(reg(R_SP), S1_AT);                                                                       \
      reg(R_T2) = reg(BOXED);                                                                                       \
      reg(R_T3) = kit::add(reg(R_SP), S2_AT);                                                                       \
      KIT_CALL_NOADDR_WITH(n##7, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(kit::add(x, COUNT_DX)), kit::sext16(y), \
                   pouch_full ? (box_full ? COUNTS_FULL_FULL_FORMAT                                                 \
                                          : COUNTS_FULL_ROOM_FORMAT)                                                \
                              : (box_full ? COUNTS_ROOM_FULL_FORMAT                                                 \
                                          : COUNTS_ROOM_ROOM_FORMAT));                                              \
    }                                                                                                               \
  } while (0)

// 0x09a843d8 item_material_panel_draw: a0 = the screen. One guest routine in
// a 160-byte frame. s5 the screen, s4 the entry, s3 its item id, s1 its
// ItemDataTable record; the material loop keeps the slot in s0, the end slot in
// s2, the line's x in s6 and y in s7. Entries: 0x09a84488 the layout copy's
// loop head (a0 the pairs left, a1 the destination, a2 the source), 0x09a84620
// the material loop, 0x09a8466c the other views (item_material_panel_views,
// v0 the background's alpha), 0x09a84cd8 the exit that reloads ra and
// 0x09a84cdc the one that restores the rest and releases the frame. The
// head's calls are numbered 30n, the views' 2nn.
constexpr kit::frame_layout ITEM_MATERIAL_PANEL_DRAW_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_FP, SAVE_FP}, {R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8},
            {R_S3, SAVE_S0 + 12}, {R_S4, SAVE_S0 + 16}, {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24},
            {R_S7, SAVE_S0 + 28}}};
KIT_ENTRIES(item_material_panel_draw, inner(0x09a84488), inner(0x09a84620),
            inner(0x09a8466c), inner(0x09a84cd8), inner(0x09a84cdc));
KIT_BODY(item_material_panel_draw) {
  KIT_BEGIN(item_material_panel_draw);
  KIT_FRAME_OPEN(ITEM_MATERIAL_PANEL_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  copy_strings(ITEM_MATERIAL_FRAME_OPEN, ITEM_MATERIAL_FRAME_CLOSE);
  reg(R_A0) = PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = ITEM_MATERIAL_PANEL_LAYOUT;
  PANEL_COPY_LAYOUT(0x09a84488);
  reg(R_S4) = entry_of(reg(R_S5));
  reg(R_S3) = psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM);
  reg(R_S1) = kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S3)));
  KIT_CALL_NOADDR_WITH(301, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_ATTR, TEXT_ATTR);
  if ((psp_load_u32(reg(R_S5) + ITEM_SCREEN_FLAGS) & MATERIAL_VIEW) == 0) {
    reg(R_V0) = BACK_ALPHA;
    goto views;
  }

  // The material view: the shade and the text box, the name in its rarity
  // colour, the icon and one line per filled slot of the item's recipe.
  PANEL_FILL(302, SHADE, SHADE_SIZE, SHADE_GREY, SHADE_GREY, SHADE_GREY,
             SHADE_ALPHA);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = half(pair(BOX, 0));
  reg(R_A2) = half(pair(BOX, 1));
  reg(R_A3) = half(pair(BOX_SIZE, 0));
  reg(R_T0) = half(pair(BOX_SIZE, 1));
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(303, eboot::ui_text_draw_style64);
  PANEL_RARITY_COLOUR(304, psp_load_u8(reg(R_S1) + ITEM_DATA_TABLE_RARITY));
  reg(R_T0) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD);
  KIT_CALL_NOADDR_WITH(305, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::sext16(kit::add(pair(BOX, 0), pair(BOX_NAME, 0))),
                       kit::sext16(kit::add(pair(BOX, 1), pair(BOX_NAME, 1))), SCREEN_TEXT_FORMAT);
  KIT_CALL_NOADDR_WITH(306, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S3),
                       half(kit::add(pair(BOX, 0), pair(BOX_ICON, 0))), half(kit::add(pair(BOX, 1), pair(BOX_ICON, 1))),
                       ICON_SIZE, ICON_SIZE, ICON_MODE, OPAQUE);
  KIT_CALL_NOADDR_WITH(307, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S0) = kit::add(
      kit::add(ITEM_RECIPES,
               kit::mul(EQUIP_RECIPE_SIZE,
                        psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14))),
      EQUIP_RECIPE_MATERIAL_ITEM);
  reg(R_S2) = kit::add(reg(R_S0), EQUIP_RECIPE_LINES * EQUIP_RECIPE_LINE_SIZE);
  reg(R_S6) = kit::add(pair(BOX, 0), pair(BOX_LINES_AT, 0));
  reg(R_S7) = kit::add(pair(BOX, 1), pair(BOX_LINES_AT, 1));
  for (;;) {
    KIT_LABEL(0x09a84620);
    if (psp_load_u16(reg(R_S0)) != 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = kit::sext16(reg(R_S6));
      reg(R_A2) = kit::sext16(reg(R_S7));
      reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0)));
      reg(R_T0) =
          kit::sext16(psp_load_u16(reg(R_S0) + (EQUIP_RECIPE_MATERIAL_COUNT -
                                                EQUIP_RECIPE_MATERIAL_ITEM)));
      KIT_CALL_NOADDR(308, eboot::material_line_draw);
    }
    reg(R_S7) = kit::add(reg(R_S7), ROW);
    reg(R_S0) = kit::add(reg(R_S0), EQUIP_RECIPE_LINE_SIZE);
    if (reg(R_S0) == reg(R_S2))
      break;
  }
  KIT_FRAME_RELOAD_RA();
  goto restore_rest;

  // 0x09a8466c item_material_panel_views: the other views, with v0 the
  // background's alpha; s0 and s2 keep the count row's pouch value and box
  // count.
  KIT_LABEL(0x09a8466c);
views:
  PANEL_FILL(201, BACKGROUND, SIZE, BACK_RED, BACK_GREEN, BACK_BLUE, reg(R_V0));
  if (nothing_listed(reg(R_S5), reg(R_S4)))
    goto done;
  KIT_CALL_NOADDR_WITH(202, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S3), half(pair(ICON, 0)),
                       half(pair(ICON, 1)), ICON_SIZE, ICON_SIZE, ICON_MODE, OPAQUE);
  if (list_state(reg(R_S5))) {
    KIT_CALL_NOADDR_WITH(203, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    KIT_CALL_NOADDR_WITH(204, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MATERIAL_HINT_MSG_ID));
    reg(R_T0) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(205, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(pair(CAPTION, 0)),
                         kit::sext16(pair(CAPTION, 1)), SCREEN_TEXT_FORMAT);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = half(kit::add(pair(CAPTION, 0), pair(CAPTION_SPRITE_AT, 0)));
    reg(R_A2) = half(kit::add(pair(CAPTION, 1), pair(CAPTION_SPRITE_AT, 1)));
    reg(R_A3) = CAPTION_SPRITE;
    KIT_CALL_NOADDR(206, eboot::ui_sprite_draw);
  }
  PANEL_RARITY_LINE(207, RARITY, psp_load_u8(reg(R_S1) + ITEM_DATA_TABLE_RARITY));
  KIT_CALL_NOADDR_WITH(208, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_ATTR, TEXT_ATTR);
  reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S5) + ITEM_SCREEN_DETAIL_LEVEL));
  if (reg(R_A0) == 0) {
    PANEL_NAME_LINES(209, reg(R_S4), reg(R_S1), R_S6, pair(NAME, 0),
                     pair(NAME, 1));
    PANEL_COUNT_ROW(210, reg(R_S3), reg(R_S1), R_S0, R_S2, pair(NAME, 0),
                    kit::add(pair(NAME, 1), 2 * ROW));
    if (list_state(reg(R_S5))) {
      KIT_CALL_NOADDR_WITH(2110, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
      PANEL_HINT(211, HINT_BAR_MSG_ID);
    }
  } else if (reg(R_A0) == 1) {
    KIT_CALL_NOADDR_WITH(212, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(213, eboot::game_data_table2_record);
    reg(R_T0) = reg(R_V0);
    PANEL_LAYOUT(214, pair(NAME, 0), pair(NAME, 1), SCREEN_TEXT_FORMAT);
    if (list_state(reg(R_S5))) {
      KIT_CALL_NOADDR_WITH(2150, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
      PANEL_HINT(215, HINT_BAR_DESCRIPTION_MSG_ID);
    }
  } else if (reg(R_A0) == 2) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = pair(NAME, 0);
    reg(R_A3) = pair(NAME, 1);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(216, material_table_draw);
    if (list_state(reg(R_S5))) {
      KIT_CALL_NOADDR_WITH(2170, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
      PANEL_HINT(217, HINT_BAR_VIEW_MSG_ID);
    }
  }

done:
  KIT_LABEL(0x09a84cd8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a84cdc);
restore_rest:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a84d08 item_equip_panel_draw: a0 = the screen. s1 the screen, s0 the
// entry, s3 the item id, s2 its ItemDataTable record, s4 the box's equipment
// rarity, s5 and s6 the count row's pouch value and box count. The layout
// copy's loop head 0x09a84db4 takes a0 the pairs left, a1 the destination, a2
// the source.
constexpr kit::frame_layout EQUIP_PANEL_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8}, {R_S3, SAVE_S0 + 12},
            {R_S4, SAVE_S0 + 16}, {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24}, {R_S7, SAVE_S0 + 28}}};
KIT_ENTRIES(item_equip_panel_draw, inner(0x09a84db4));
KIT_BODY(item_equip_panel_draw) {
  KIT_BEGIN(item_equip_panel_draw);
  KIT_FRAME_OPEN(EQUIP_PANEL_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = entry_of(reg(R_S1));
  copy_strings(ITEM_EQUIP_FRAME_OPEN, ITEM_EQUIP_FRAME_CLOSE);
  reg(R_A0) = PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = ITEM_EQUIP_PANEL_LAYOUT;
  PANEL_COPY_LAYOUT(0x09a84db4);
  reg(R_S3) = psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_ITEM);
  reg(R_S2) = kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S3)));
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_ATTR, TEXT_ATTR);
  reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S1) + ITEM_SCREEN_DETAIL_LEVEL));
  if (reg(R_A0) == 1) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_S1), ITEM_SCREEN_TEXT_A);
    reg(R_A2) = kit::add(reg(R_S1), ITEM_SCREEN_TEXT_B);
    reg(R_A3) = pair(TEXT_PAIR, 0);
    reg(R_T0) = pair(TEXT_PAIR, 1);
    reg(R_T1) = kit::sext16(psp_load_u16(reg(R_S1) + ITEM_SCREEN_CARD_STYLE)) |
                TEXT_PAIR_FLAG;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(2, eboot::text_pair_marker_draw);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(3, item_detail_panel_draw);
    goto done;
  }
  if (reg(R_A0) == 2) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S1) + ITEM_SCREEN_OWN_PLAYER);
    reg(R_A2) = pair(CARD, 0);
    reg(R_A3) = pair(CARD, 1);
    reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S1) + ITEM_SCREEN_CARD_STYLE));
    KIT_CALL_NOADDR(4, eboot::equip_detail_card_draw);
    goto done;
  }
  if (reg(R_A0) != 0)
    goto done;

  // View 0: the background, the equipment box in sub-mode 2, the item's icon,
  // name, footer value, captions and counts, the hint line and the rarity line.
  PANEL_FILL(5, BACKGROUND, SIZE, BACK_RED, BACK_GREEN, BACK_BLUE, BACK_ALPHA);
  if (nothing_listed(reg(R_S1), reg(R_S0)))
    goto done;
  if (kit::sext8(psp_load_u8(reg(R_S1) + ITEM_SCREEN_CURSOR_B)) ==
      EQUIPMENT_BOX_MODE) {
    PANEL_FILL(6, BOX, BOX_SIZE, BACK_RED, BACK_GREEN, BACK_BLUE, BACK_ALPHA);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) =
        psp_load_u8(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_KIND);
    reg(R_A2) = kit::sext16(
        psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_ID));
    reg(R_A3) = half(pair(BOX_ICON, 0));
    reg(R_T0) = half(pair(BOX_ICON, 1));
    reg(R_T1) = ICON_SIZE;
    reg(R_T2) = ICON_SIZE;
    reg(R_T3) = OPAQUE;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(7, eboot::ui_equip_icon_draw);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) =
        psp_load_u8(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_KIND);
    reg(R_A2) = kit::sext16(
        psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_ID));
    KIT_CALL_NOADDR(8, eboot::equip_kind_dispatch_b);
    reg(R_S4) = reg(R_V0) & 0xFF;
    PANEL_RARITY_COLOUR(9, reg(R_S4));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) =
        psp_load_u8(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_KIND);
    reg(R_A2) = kit::sext16(
        psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_ID));
    KIT_CALL_NOADDR(10, eboot::equip_kind_dispatch_a);
    reg(R_T0) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(11, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(pair(BOX_NAME, 0)),
                         kit::sext16(pair(BOX_NAME, 1)), SCREEN_TEXT_FORMAT);
    PANEL_RARITY_LINE(12, BOX_RARITY, reg(R_S4));
  }
  KIT_CALL_NOADDR_WITH(13, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_ATTR, TEXT_ATTR);
  KIT_CALL_NOADDR_WITH(14, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S3), half(pair(ICON, 0)),
                       half(pair(ICON, 1)), ICON_SIZE, ICON_SIZE, ICON_MODE, OPAQUE);
  PANEL_NAME_LINES(15, reg(R_S0), reg(R_S2), R_S7, pair(NAME, 0),
                   pair(NAME, 1));
  PANEL_COUNT_ROW(16, reg(R_S3), reg(R_S2), R_S5, R_S6, pair(NAME, 0),
                  kit::add(pair(NAME, 1), 2 * ROW));
  KIT_CALL_NOADDR_WITH(17, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  PANEL_HINT(18, HINT_BAR_MSG_ID);
  PANEL_RARITY_LINE(19, RARITY, psp_load_u8(reg(R_S2) + ITEM_DATA_TABLE_RARITY));

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

} // namespace game::lobby_task
