// The set editor's equipment box list: one page of seven rows of the entries that match the slot
// being chosen, with the list's frame, the page line and its marker, and per row the icon, the
// equipped and chosen marks and the name, in the normal or the dimmed look. Guest thread of the
// lobby task only (the set screens' draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_LIST = 0xFFFFFFFF;
constexpr u32 ROWS = 7;
constexpr u32 FIRST_WEAPON_KIND = 5;
constexpr u32 EQUIPPED_SPRITE = 364, CHOSEN_SPRITE = 73;
constexpr u32 ATTR_NORMAL = 0, ATTR_DIMMED = 10, ATTR_EMPTY = 13;
constexpr u32 FRAME_TITLE_NORMAL = 5, FRAME_TITLE_DIMMED = 10;

constexpr u32 FRAME_LAYOUT = 0x09b0b1e8;  // UiPanelLayout: +10 title attribute, +12 x, +14 y, +16 pitch

// The frame: the stack words at +0 and +4, the page count at +8, the cursor row at +12, the box
// cursor at +24, an empty text at +28, the mark
// colour at +32, the name attribute at +36, the rows at +40, the page at +44; s0..s7 at +48..+76,
// fp at +80, ra at +84.
constexpr u32 FRAME = 96;
constexpr u32 CURSOR = 24, EMPTY_TEXT = 28, COLOUR = 32, NAME_ATTR = 36, ROW_COUNT = 40, PAGE = 44;

u32 frame_word(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }

}  // namespace

// 0x09aea080 equip_box_page_draw: a0 = the BoxScreenRecord (handed on), a1 = the kind filter (-1
// no list), a2 = the cursor position, a3 = the matching entries, t0 = the set's six indices, t1
// bit 0 = dimmed. s0 = a0, s1 = the filter, s2 = the position, s3 = the count, s4 = the set,
// s5 = the dimmed flag, s6 = the chosen index, s7 = the row, fp = the current entry.
constexpr kit::frame_layout EQUIP_BOX_PAGE_DRAW_FRAME{
    FRAME, {{R_RA, 84}, {R_FP, 80}, {R_S7, 76}, {R_S6, 72}, {R_S5, 68}, {R_S4, 64}, {R_S3, 60}, {R_S2, 56}, {R_S1, 52},
            {R_S0, 48}}};
KIT_ENTRIES(equip_box_page_draw, inner(0x09aea300), inner(0x09aea31c), inner(0x09aea334), inner(0x09aea528),
            inner(0x09aea52c));
KIT_BODY(equip_box_page_draw) {
  KIT_BEGIN(equip_box_page_draw);
  KIT_FRAME_OPEN(EQUIP_BOX_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1) & 1;
  if (reg(R_S1) == NO_LIST) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = FRAME_LAYOUT;
    reg(R_A2) = NO_LIST_TEXT;
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(1, eboot::ui_list_panel_draw);
    goto done;
  }
  for (u32 i = 0; i < 3; ++i) {
    const u32 c = psp_load_u8(EQUIP_BOX_PAGE_MARK_COLOUR + i);
    psp_store_u8(reg(R_SP) + COLOUR + i, reg(R_S5) != 0 ? c >> 1 : c);
  }
  psp_store_u32(reg(R_SP) + NAME_ATTR, reg(R_S5) != 0 ? ATTR_DIMMED : ATTR_NORMAL);
  psp_store_u8(FRAME_LAYOUT + 10, reg(R_S5) != 0 ? FRAME_TITLE_DIMMED : FRAME_TITLE_NORMAL);
  {
    const s32 n = kit::as_signed(reg(R_S3)), p = kit::as_signed(reg(R_S2));
    const s32 pages = kit::as_signed(kit::add(static_cast<u32>(n / 7), n % 7 != 0 ? 1 : 0));
    const s32 page = kit::as_signed(kit::add(static_cast<u32>(p / 7), 1));
    psp_store_u32(reg(R_SP) + PAGE, static_cast<u32>(page));
    psp_store_u32(reg(R_SP) + ROW_COUNT, page == pages && n % 7 != 0 ? static_cast<u32>(n % 7) : ROWS);
    psp_store_u32(reg(R_SP) + 8, static_cast<u32>(pages));
    psp_store_u32(reg(R_SP) + 12, static_cast<u32>(p % 7));
  }
  reg(R_S6) = kit::as_signed(reg(R_S1)) >= static_cast<s32>(FIRST_WEAPON_KIND)
                  ? psp_load_u16(reg(R_S4))
                  : psp_load_u16(kit::add(reg(R_S4) + 2, kit::mul(reg(R_S1), 2)));
  psp_store_u8(reg(R_SP) + EMPTY_TEXT, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = FRAME_LAYOUT;
  reg(R_A2) = reg(R_SP) + EMPTY_TEXT;
  reg(R_A3) = frame_word(12);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_list_panel_draw);
  if (reg(R_S3) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_EMPTY);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(EMPTY_MESSAGE);
    KIT_CALL_NOADDR(4, lobby_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(EQUIP_BOX_PAGE_ICON_X));
    reg(R_A2) = kit::sext16(psp_load_u16(EQUIP_BOX_PAGE_ICON_Y));
    KIT_CALL_NOADDR(5, eboot::text_printf);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), frame_word(NAME_ATTR));
  if (kit::as_signed(frame_word(8)) >= 2) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(PAGE_LINE_MESSAGE);
    KIT_CALL_NOADDR(7, lobby_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(PAGE_LINE_X));
    reg(R_A2) = kit::sext16(psp_load_u16(PAGE_LINE_Y));
    reg(R_T0) = frame_word(PAGE);
    reg(R_T1) = frame_word(8);
    KIT_CALL_NOADDR(8, eboot::text_printf);
    if (reg(R_S5) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u16(EQUIP_BOX_PAGE_MARKER);
      reg(R_A2) = psp_load_u16(EQUIP_BOX_PAGE_MARKER + 2);
      reg(R_A3) = psp_load_u16(EQUIP_BOX_PAGE_MARKER + 4);
      reg(R_T0) = 240;
      KIT_CALL_NOADDR(9, eboot::ui_highlight_bar_pulse_draw);
    }
  }
  psp_store_u32(reg(R_SP) + CURSOR, 0);
  reg(R_S7) = kit::mul(kit::sub(frame_word(PAGE), 1), ROWS);  // entries of the earlier pages
  KIT_LABEL(0x09aea300);  // the skipping loop: s7 entries left to pass over
  while (kit::as_signed(reg(R_S7)) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP) + CURSOR;
    KIT_CALL_NOADDR(10, equip_box_next_of_kind);
    reg(R_S7) = kit::sub(reg(R_S7), 1);
  }
  KIT_LABEL(0x09aea31c);  // the rows start
  reg(R_S7) = 0;
  KIT_LABEL(0x09aea334);  // row s7
  while (kit::slt(reg(R_S7), frame_word(ROW_COUNT))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP) + CURSOR;
    KIT_CALL_NOADDR(11, equip_box_next_of_kind);
    reg(R_FP) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u8(reg(R_FP) + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(reg(R_FP) + EQUIP_ENTRY_ID);
    reg(R_A3) = psp_load_u16(EQUIP_BOX_PAGE_ICON_X);
    reg(R_T0) = kit::add(kit::mul(reg(R_S7), psp_load_u16(FRAME_LAYOUT + 16)), psp_load_u16(EQUIP_BOX_PAGE_ICON_Y)) & 0xFFFF;
    reg(R_T1) = psp_load_u16(EQUIP_BOX_PAGE_ICON_W);
    reg(R_T2) = psp_load_u16(EQUIP_BOX_PAGE_ICON_H);
    reg(R_T3) = 255;
    psp_store_u32(reg(R_SP), reg(R_S5));
    KIT_CALL_NOADDR(12, eboot::ui_equip_icon_draw);
    reg(R_A0) = game_state();
    reg(R_A1) = kit::sub(frame_word(CURSOR), 1);
    KIT_CALL_NOADDR(13, eboot::equip_slot_is_referenced);
    if (reg(R_V0) != 0) {
      reg(R_V1) = kit::add(kit::mul(reg(R_S7), psp_load_u16(FRAME_LAYOUT + 16)), psp_load_u16(EQUIP_BOX_PAGE_ICON_Y)) & 0xFFFF;
      KIT_CALL_NOADDR_WITH(14, eboot::ui_sprite_draw_rgb, psp_load_u32(MENU_CONTEXT_PTR), psp_load_u16(EQUIP_BOX_PAGE_ICON_X), reg(R_V1), psp_load_u16(EQUIP_BOX_PAGE_ICON_W), psp_load_u16(EQUIP_BOX_PAGE_ICON_H), psp_load_u8(reg(R_SP) + COLOUR), psp_load_u8(reg(R_SP) + COLOUR + 1), psp_load_u8(reg(R_SP) + COLOUR + 2), ::kit::stacked(EQUIPPED_SPRITE));
    }
    if ((kit::sub(frame_word(CURSOR), 1) & 0xFFFF) == reg(R_S6)) {
      reg(R_V1) = kit::add(kit::mul(reg(R_S7), psp_load_u16(FRAME_LAYOUT + 16)), psp_load_u16(EQUIP_BOX_PAGE_ICON_Y)) & 0xFFFF;
      KIT_CALL_NOADDR_WITH(15, eboot::ui_sprite_draw_rgb, psp_load_u32(MENU_CONTEXT_PTR), psp_load_u16(EQUIP_BOX_PAGE_ICON_X), reg(R_V1), psp_load_u16(EQUIP_BOX_PAGE_ICON_W), psp_load_u16(EQUIP_BOX_PAGE_ICON_H), psp_load_u8(reg(R_SP) + COLOUR), psp_load_u8(reg(R_SP) + COLOUR + 1), psp_load_u8(reg(R_SP) + COLOUR + 2), ::kit::stacked(CHOSEN_SPRITE));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = kit::sub(frame_word(CURSOR), 1) & 0xFFFF;
    KIT_CALL_NOADDR(16, equip_piece_fits_set);
    KIT_CALL_NOADDR_WITH(17, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR),
                         (reg(R_V0) & 0xFF) == 1 ? frame_word(NAME_ATTR) : ATTR_DIMMED);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = psp_load_u8(reg(R_FP) + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(reg(R_FP) + EQUIP_ENTRY_ID);
    KIT_CALL_NOADDR(18, eboot::equip_text_record);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(FRAME_LAYOUT + 12));
    reg(R_A2) = kit::sext16(kit::add(kit::mul(reg(R_S7), psp_load_u16(FRAME_LAYOUT + 16)), psp_load_u16(FRAME_LAYOUT + 14)));
    KIT_CALL_NOADDR(19, eboot::text_printf);
    reg(R_S7) = kit::add(reg(R_S7), 1);
  }
  KIT_LABEL(0x09aea528);  // the common exit
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aea52c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
