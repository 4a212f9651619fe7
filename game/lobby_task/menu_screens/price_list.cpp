// The price list page of the list screens (eight priced entries a page with their icons, the
// page indicator) and the icon of one entry by screen kind, which blinks with a marker for an
// entry whose flag nibble marks it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/upgrade_record.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, DIMMED = 10;
constexpr u32 PAGE_ROWS = 8, ENTRY_BYTES = 16;
constexpr u32 PLACEHOLDER_ROW = 2;
// price_list_page_draw's 32-byte frame: s0 +0, s1 +4, s2 +8, ra +12, the columns at +20, +22,
// +24, the indicator at +28, +30.
constexpr u32 PAGE_FRAME = 32, COLUMNS = 20, INDICATOR = 28;
constexpr u32 PRICE_DX = 0, ICON_X = 1, PLACEHOLDER_DX = 2;
// entry_icon_draw's 32-byte frame: the ninth argument at +0, s0 +16, s1 +20, s2 +24, ra +28.
constexpr u32 ICON_SIZE = 16, ICON_MODE = 1, OPAQUE = 255;
constexpr u32 MARKED = 2, BLINK = 0x10;
constexpr u32 MARKER_SPRITE = 441, MARKER_RED = 192, MARKER_GREEN = 48, MARKER_DX = 5;
constexpr u32 FIRST_WEAPON_KIND = 5;

u32 s8_at(u32 screen, u32 offset) { return kit::sext8(psp_load_u8(screen + offset)); }
u32 s16_at(u32 at) { return kit::sext16(psp_load_u16(at)); }
u32 column(u32 i) { return s16_at(reg(R_SP) + COLUMNS + 2 * i); }
u32 row_y(u32 row) {
  return kit::sext16(kit::add(psp_load_u16(PRICE_LIST_PANEL + UI_LIST_PANEL_FIRST_LINE),
                              kit::mul(row, psp_load_u16(PRICE_LIST_PANEL + UI_LIST_PANEL_LINE_PITCH))));
}
u32 name_x() { return psp_load_u16(PRICE_LIST_PANEL + UI_LIST_PANEL_TEXT_X); }

}  // namespace

// 0x09a81120 price_list_page_draw: a0 = the screen. The list panel and the page indicator, then
// the row loop (0x09a811cc), which closes the frame.
constexpr kit::frame_layout PRICE_LIST_PAGE_DRAW_FRAME{
    PAGE_FRAME, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(price_list_page_draw, inner(0x09a811cc));
KIT_BODY(price_list_page_draw) {
  KIT_BEGIN(price_list_page_draw);
  KIT_FRAME_OPEN(PRICE_LIST_PAGE_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PRICE_LIST_PANEL;
  reg(R_A2) = 0;
  reg(R_A3) = s16_at(reg(R_S2) + ITEM_SCREEN_ROW);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_icon_draw_by_kind);
  if (psp_load_u16(reg(R_S2) + ITEM_SCREEN_PAGES) != 0) {
    psp_store_u16(reg(R_SP) + INDICATOR, psp_load_u16(PRICE_LIST_INDICATOR));
    psp_store_u16(reg(R_SP) + INDICATOR + 2, psp_load_u16(PRICE_LIST_INDICATOR + 2));
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = s16_at(reg(R_SP) + INDICATOR);
    reg(R_A2) = s16_at(reg(R_SP) + INDICATOR + 2);
    reg(R_A3) = s16_at(reg(R_S2) + ITEM_SCREEN_PAGE);
    reg(R_T0) = s16_at(reg(R_S2) + ITEM_SCREEN_PAGES);
    KIT_CALL_NOADDR(4, eboot::ui_page_indicator_draw);
  }
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S2) + ITEM_SCREEN_ENTRIES),
                       kit::mul(s16_at(reg(R_S2) + ITEM_SCREEN_PAGE), PAGE_ROWS * ENTRY_BYTES));
  reg(R_S0) = 0;

  // The rows of the page, s0 the row, s1 its entry, s2 the screen. A placeholder row shows its
  // text only; the others their name, price and icon; a row not in the normal state is dimmed.
  KIT_LABEL(0x09a811cc);  // price_list_rows_draw
  while (kit::slt(reg(R_S0), PAGE_ROWS) != 0) {
    psp_store_u16(reg(R_SP) + COLUMNS, psp_load_u16(PRICE_LIST_COLUMNS));
    psp_store_u16(reg(R_SP) + COLUMNS + 2, psp_load_u16(PRICE_LIST_COLUMNS + 2));
    psp_store_u16(reg(R_SP) + COLUMNS + 4, psp_load_u16(PRICE_LIST_COLUMNS + 4));
    if (kit::slt(kit::add(reg(R_S0), kit::mul(PAGE_ROWS, s16_at(reg(R_S2) + ITEM_SCREEN_PAGE))),
                 psp_load_u32(reg(R_S2) + ITEM_SCREEN_COUNT)) == 0)
      break;
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) != 0 ? DIMMED : 0;
    KIT_CALL_NOADDR(101, eboot::text_set_attr_302);
    if (s16_at(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == PLACEHOLDER_ROW) {
      KIT_CALL_NOADDR_WITH(102, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add(name_x(), column(PLACEHOLDER_DX))), row_y(reg(R_S0)),
                           SCREEN_TEXT_FORMAT, PRICE_LIST_PLACEHOLDER);
    } else {
      KIT_CALL_NOADDR_WITH(103, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(name_x()),
                           row_y(reg(R_S0)), SCREEN_TEXT_FORMAT, psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD));
      KIT_CALL_NOADDR_WITH(104, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add(name_x(), column(PRICE_DX))), row_y(reg(R_S0)), PRICE_FORMAT,
                           psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE));
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = column(ICON_X);
      reg(R_A2) = row_y(reg(R_S0));
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(105, entry_icon_draw);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), ENTRY_BYTES);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The equipment icon of the entry's kind and id.
#define ICON_BY_KIND(n)                                                 \
  do {                                                                  \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                         \
    reg(R_A1) = s16_at(reg(R_S0) + ITEM_LIST_ENTRY_HALF_10);            \
    reg(R_A2) = s16_at(reg(R_S0) + ITEM_LIST_ENTRY_ITEM);               \
    reg(R_A3) = reg(R_S2) & 0xFFFF;                                     \
    reg(R_T0) = kit::sub(reg(R_S1), 1) & 0xFFFF;                        \
    reg(R_T1) = ICON_SIZE;                                              \
    reg(R_T2) = ICON_SIZE;                                              \
    reg(R_T3) = OPAQUE;                                                 \
    psp_store_u32(reg(R_SP), 0);                                        \
    KIT_CALL_NOADDR(n, eboot::ui_equip_icon_draw);                      \
  } while (0)

// The marker test of the entry's flag nibble in `category`: v0 = 1 draws only the marker, in
// the frames whose counter has bit 0x10 set.
#define MARKER_TEST(n, category)                                        \
  do {                                                                  \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                       \
    reg(R_A1) = (category);                                             \
    reg(R_A2) = psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_14);      \
    reg(R_A3) = MARKED;                                                 \
    KIT_CALL_NOADDR(n##1, eboot::id_nibble_flags_test);                 \
    if (reg(R_V0) == 1 &&                                               \
        (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & BLINK) != 0) { \
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                       \
      reg(R_A1) = kit::add(reg(R_S2), MARKER_DX) & 0xFFFF;              \
      reg(R_A2) = kit::sub(reg(R_S1), 1) & 0xFFFF;                      \
      reg(R_A3) = MARKER_RED;                                           \
      reg(R_T0) = MARKER_GREEN;                                         \
      reg(R_T1) = 0;                                                    \
      reg(R_T2) = MARKER_SPRITE;                                        \
      reg(R_T3) = 0;                                                    \
      KIT_CALL_NOADDR(n##2, eboot::ui_sprite_draw_scaled);              \
      goto done;                                                        \
    }                                                                   \
  } while (0)

// 0x09a81388 entry_icon_draw: a0 = the screen, a1 = x, a2 = y, a3 = the entry. The entry's icon
// by the screen's kind (see the list screens' kinds); kinds past 3 draw nothing. 32-byte frame:
// s0 +16 the entry, s1 +20 y, s2 +24 x, ra +28.
constexpr kit::frame_layout ENTRY_ICON_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(entry_icon_draw);
KIT_BODY(entry_icon_draw) {
  KIT_BEGIN(entry_icon_draw);
  KIT_FRAME_OPEN(ENTRY_ICON_DRAW_FRAME);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  {
    const u32 kind = s8_at(reg(R_A0), ITEM_SCREEN_KIND);
    const u32 level2 = s8_at(reg(R_A0), ITEM_SCREEN_CURSOR_B);
    const u32 level1 = s8_at(reg(R_A0), ITEM_SCREEN_MODE);
    if (kind == 0) {
      KIT_CALL_NOADDR_WITH(1, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_ITEM), reg(R_S2) & 0xFFFF,
                           kit::sub(reg(R_S1), 1) & 0xFFFF, ICON_SIZE, ICON_SIZE, ICON_MODE, OPAQUE);
    } else if (kind == 1) {
      ICON_BY_KIND(2);
    } else if (kind == 2) {
      if (level2 == 0) {
        MARKER_TEST(3, psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_10) < FIRST_WEAPON_KIND ? 1 : 0);
        ICON_BY_KIND(4);
      } else if (level2 == 1 && level1 == 1) {
        KIT_CALL_NOADDR_WITH(5, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR),
                             psp_load_u16(kit::add(
                                 LEVEL_TIER_UPGRADES,
                                 kit::mul(UPGRADE_RECORD_SIZE, psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_14)))),
                             reg(R_S2) & 0xFFFF, kit::sub(reg(R_S1), 1) & 0xFFFF, ICON_SIZE, ICON_SIZE, ICON_MODE,
                             OPAQUE);
      } else {
        ICON_BY_KIND(6);
      }
    } else if (kind == 3) {
      if (level2 == 0) MARKER_TEST(7, 2);
      KIT_CALL_NOADDR_WITH(8, eboot::ui_equip_record_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_ITEM), reg(R_S2) & 0xFFFF,
                           kit::sub(reg(R_S1), 1) & 0xFFFF, ICON_SIZE, ICON_SIZE, ICON_MODE, OPAQUE);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
