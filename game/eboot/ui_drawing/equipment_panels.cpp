// The lobby's equipment panels: who may use a piece of equipment and the label naming its
// restriction, and the preview panel that tries a piece on for one drawing call and marks how
// each skill slot would change.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_piece_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/equip_preview_state.h"
#include "game_records/eboot/lobby_context.h"

namespace game::eboot {

constexpr u32 EQUIP_KIND_WEAPON_A = 5;
constexpr u32 EQUIP_KIND_WEAPON_B = 6;

inline bool weapon_kind(u32 kind) { return kind == EQUIP_KIND_WEAPON_A || kind == EQUIP_KIND_WEAPON_B; }

// 0x08837ca4 equip_usable_check: a1 EquipmentRecord; returns 1 when the own character may use it
// (weapons always), else 0. The record lives in s0.
constexpr kit::frame_layout EQUIP_USABLE_CHECK_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(equip_usable_check) {
  KIT_ENTER(equip_usable_check);
  KIT_FRAME_OPEN(EQUIP_USABLE_CHECK_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V0) = 1;
  if (weapon_kind(psp_load_u8(kit::reg(R_S0) + EQUIP_ENTRY_KIND))) goto done;
  kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, equip_kind_dispatch_c);
  kit::reg(R_V1) = kit::reg(R_V0) == 0 ? 0 : psp_load_u8(kit::reg(R_V0) + EQUIP_PIECE_RECORD_FIT);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_V0) = 0;
  if ((kit::reg(R_V1) & (psp_load_u8(kit::reg(R_A0) + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) != 0 ? 2 : 1)) == 0) goto done;
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_KIND +
                               12 * psp_load_u16(kit::reg(R_A0) + GAME_STATE_EQUIPPED_SLOTS));
  kit::reg(R_V0) = (kit::reg(R_V1) & (kit::reg(R_A1) == EQUIP_KIND_WEAPON_A ? 4 : 8)) != 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
}

constexpr u32 RESTRICTION_NONE = 0xFF;
constexpr u32 TEXT_ATTR_RESTRICTION = 5;
constexpr u32 GLYPH_ADVANCE = 7;

// The label of a restriction nibble: the first pair (bits 0 and 1) picks the row, the second
// (bits 2 and 3) the column; both pairs full means no label.
inline u32 restriction_label(u32 f) {
  const u32 first = f & 3, second = f & 12;
  if (first == 3) return second == 12 ? RESTRICTION_NONE : (second == 4 ? 1 : 0);
  if (first == 1) return second == 8 ? 5 : (second == 4 ? 7 : 3);
  return second == 8 ? 4 : (second == 4 ? 6 : 2);
}

// The frame of equip_restriction_label_draw: the 4-byte record +16, the saved registers from +20.
constexpr u32 RESTRICTION_FRAME = 48;
constexpr u32 RESTRICTION_RECORD = 16;

// 0x08838458 equip_restriction_label_draw: a1 kind, a2 id (16 bits), a3 right edge x, t0 y;
// queues the restriction's label right-aligned at x. The right edge lives in s0, y in s1, the
// language in s2, the label in s3 and the label's x in s4.
constexpr kit::frame_layout EQUIP_RESTRICTION_LABEL_DRAW_FRAME{
    RESTRICTION_FRAME, {{R_RA, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(equip_restriction_label_draw) {
  KIT_ENTER(equip_restriction_label_draw);
  KIT_FRAME_OPEN(EQUIP_RESTRICTION_LABEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A3);
  kit::reg(R_S1) = kit::reg(R_T0);
  kit::reg(R_S2) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  if (weapon_kind(kit::reg(R_A1) & 0xFFFF)) goto done;
  psp_store_u8(kit::reg(R_SP) + RESTRICTION_RECORD + EQUIP_ENTRY_KIND, kit::reg(R_A1) & 0xFF);
  psp_store_u16(kit::reg(R_SP) + RESTRICTION_RECORD + EQUIP_ENTRY_ID, kit::reg(R_A2) & 0xFFFF);
  kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + RESTRICTION_RECORD;
  KIT_CALL_NOADDR(1, game_data_vcall_c);
  kit::reg(R_S3) = restriction_label(kit::reg(R_V0) & 0xFF);
  if (kit::reg(R_S3) == RESTRICTION_NONE) goto done;
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = TEXT_ATTR_RESTRICTION;
  KIT_CALL_NOADDR(2, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(RESTRICTION_LABEL_IDS + 2 * kit::reg(R_S3));
  KIT_CALL_NOADDR(3, lobby_task::lobby_msg_text);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_V0);
  KIT_CALL_NOADDR(4, text_string_width);
  kit::reg(R_S4) = kit::sub(kit::reg(R_S0), kit::mul(GLYPH_ADVANCE, kit::reg(R_V0))) & 0xFFFF;
  if (kit::reg(R_S2) == 2 && kit::reg(R_S3) == 7) kit::reg(R_S4) = (kit::reg(R_S4) + 14) & 0xFFFF;
  if (kit::reg(R_S2) == 4 && kit::reg(R_S3) == 5) kit::reg(R_S4) = (kit::reg(R_S4) + 7) & 0xFFFF;
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(RESTRICTION_LABEL_IDS + 2 * kit::reg(R_S3));
  KIT_CALL_NOADDR(5, lobby_task::lobby_msg_text);
  kit::reg(R_T0) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(kit::reg(R_S4));
  kit::reg(R_A2) = kit::sext16(kit::reg(R_S1) & 0xFFFF);
  kit::reg(R_A3) = FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(6, text_printf);
done:
  KIT_FRAME_RETURN();
}


constexpr u32 EQUIP_PREVIEW_GREY = 10;

inline u32 equip_preview_state() { return psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_EQUIP_PREVIEW; }

// The frame of equip_preview_panel_draw: the title +16, the window box +80, the caption copy
// +120, the saved registers from +140.
constexpr u32 PREVIEW_FRAME = 168;
constexpr u32 PREVIEW_TITLE = 16;    // 64 bytes
constexpr u32 PREVIEW_BOX = 80;      // UiListPanel
constexpr u32 PREVIEW_CAPTION = 120;  // 20 bytes

// 0x08838640 equip_preview_panel_draw: a0 MenuContext, a1 character, a2 x offset, a3 y offset,
// t0 page (low four bits); draws the window, the caption and, when enabled, the skill lines of
// the piece under preview. The context lives in s0, the character in s1, the page in s2 and the offsets in s3 and s4.
constexpr kit::frame_layout EQUIP_PREVIEW_PANEL_DRAW_FRAME{
    PREVIEW_FRAME, {{R_RA, 160}, {R_S4, 156}, {R_S3, 152}, {R_S2, 148}, {R_S1, 144}, {R_S0, 140}}};
KIT_BODY(equip_preview_panel_draw) {
  KIT_ENTER(equip_preview_panel_draw);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_PANEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_T0) & 0xF;
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(PANEL_TITLE_TEXT_ID);
  KIT_CALL_NOADDR(1, game_data_table0_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + PREVIEW_TITLE;
  kit::reg(R_A1) = FORMAT_TITLE;
  KIT_CALL_NOADDR(2, sprintf);
  kit::reg(R_A0) = kit::reg(R_SP) + PREVIEW_BOX;
  kit::reg(R_A1) = EQUIP_PREVIEW_WINDOW;
  kit::reg(R_A2) = kit::reg(R_SP) + PREVIEW_TITLE;
  kit::reg(R_A3) = kit::reg(R_S3);
  kit::reg(R_T0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  if (psp_load_u8(equip_preview_state() + EQUIP_PREVIEW_STATE_ENABLED) == 0) {
    for (u32 o = 0; o < 8; o += 2)
      psp_store_u16(kit::reg(R_SP) + PREVIEW_CAPTION + o, psp_load_u16(EQUIP_PREVIEW_CAPTION + o));
    for (u32 o = 8; o < 12; ++o)
      psp_store_u8(kit::reg(R_SP) + PREVIEW_CAPTION + o, psp_load_u8(EQUIP_PREVIEW_CAPTION + o));
    psp_store_u16(kit::reg(R_SP) + PREVIEW_CAPTION + 12, psp_load_u16(EQUIP_PREVIEW_CAPTION + UI_LIST_PANEL_TEXT_X));
    psp_store_u16(kit::reg(R_SP) + PREVIEW_CAPTION + 14, psp_load_u16(EQUIP_PREVIEW_CAPTION + UI_LIST_PANEL_FIRST_LINE));
    psp_store_u32(kit::reg(R_SP) + PREVIEW_CAPTION + 16, psp_load_u32(EQUIP_PREVIEW_CAPTION + 16));
    psp_store_u8(kit::reg(R_SP) + PREVIEW_BOX + UI_LIST_PANEL_TEXT_COLOUR, EQUIP_PREVIEW_GREY);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + PREVIEW_BOX;
    kit::reg(R_A2) = kit::reg(R_SP) + PREVIEW_TITLE;
    kit::reg(R_A3) = 0xFFFFFFFF;
    kit::reg(R_T0) = 255;
    kit::reg(R_T1) = 0;
    KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
    psp_store_u8(kit::reg(R_SP) + PREVIEW_CAPTION + UI_LIST_PANEL_TEXT_COLOUR, EQUIP_PREVIEW_GREY);
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u16(CAPTION_TEXT_ID);
    KIT_CALL_NOADDR(5, game_data_table0_record);
    kit::reg(R_A2) = kit::reg(R_V0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + PREVIEW_CAPTION;
    kit::reg(R_A3) = 255;
    KIT_CALL_NOADDR(6, ui_text_line_draw);
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PREVIEW_BOX;
  kit::reg(R_A2) = kit::reg(R_SP) + PREVIEW_TITLE;
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 0;
  KIT_CALL_NOADDR(7, ui_window_draw_by_kind);
  if (psp_load_u8(equip_preview_state() + EQUIP_PREVIEW_STATE_PAGES) >= 2) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + PREVIEW_BOX;
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = psp_load_u8(equip_preview_state() + EQUIP_PREVIEW_STATE_PAGES);
    kit::reg(R_T0) = 0;
    kit::reg(R_T1) = 0;
    KIT_CALL_NOADDR(8, ui_number_text_draw);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PREVIEW_BOX + UI_LIST_PANEL_TEXT_X));
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PREVIEW_BOX + UI_LIST_PANEL_FIRST_LINE));
  kit::reg(R_A3) = kit::reg(R_S2);
  kit::reg(R_T0) = psp_load_u8(equip_preview_state() + EQUIP_PREVIEW_STATE_MARKER);
  kit::reg(R_T1) = 9;
  kit::reg(R_T2) = psp_load_u8(equip_preview_state() + EQUIP_PREVIEW_STATE_RECORD + EQUIP_ENTRY_KIND);
  KIT_CALL_NOADDR(9, ui_caption_marker_draw);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(CAPTION_TEXT_ID);
  KIT_CALL_NOADDR(10, game_data_table0_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = EQUIP_PREVIEW_CAPTION;
  kit::reg(R_A3) = 255;
  KIT_CALL_NOADDR(11, ui_text_line_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = equip_preview_state() + EQUIP_PREVIEW_STATE_RECORD;
  kit::reg(R_A3) = kit::sext16(psp_load_u16(EQUIP_PREVIEW_CAPTION + UI_LIST_PANEL_TEXT_X));
  kit::reg(R_T0) = kit::sext16(kit::add(psp_load_u16(EQUIP_PREVIEW_CAPTION + UI_LIST_PANEL_FIRST_LINE),
                                        psp_load_u32(EQUIP_PREVIEW_CAPTION + UI_LIST_PANEL_LINE_PITCH)) &
                               0xFFFF);
  KIT_CALL_NOADDR(12, equip_try_on_preview);
done:
  KIT_FRAME_RETURN();
}

constexpr u32 SKILL_SLOTS = 6;
constexpr u32 TEXT_ATTR_SKILL_GAINED = 14;
constexpr u32 TEXT_ATTR_SKILL_LOST = 2;
constexpr u32 TEXT_ATTR_SKILL_UP = 4;
constexpr u32 TEXT_ATTR_SKILL_DOWN = 15;

// The frame of equip_try_on_preview: the KeyAttrArray +16, the saved registers from +24.
constexpr u32 TRY_ON_FRAME = 64;
constexpr u32 TRY_ON_ATTRS = 16;  // six bytes

// 0x08838894 equip_try_on_preview: a0 MenuContext, a1 character, a2 EquipmentRecord or 0, a3 x,
// t0 y; tries the piece on, marks each skill slot's change in a KeyAttrArray, draws the skill
// lines with it and puts the character's equipment back. The context lives in s0, the character
// in s1, the record in s2, x in s3, y in s4; the comparison (0x08838988) keeps the slot in s5,
// the attribute byte's address in s6 and the total after the trial in s7; 0x08838a64 draws and
// restores, 0x08838a8c is the epilogue.
constexpr kit::frame_layout EQUIP_TRY_ON_PREVIEW_FRAME{
    TRY_ON_FRAME, {{R_RA, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28},
         {R_S0, 24}}};
KIT_ENTRIES(equip_try_on_preview, inner(0x08838988), inner(0x08838a64), inner(0x08838a8c));
KIT_BODY(equip_try_on_preview) {
  KIT_BEGIN(equip_try_on_preview);
  KIT_FRAME_OPEN(EQUIP_TRY_ON_PREVIEW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_attr_302);
  for (u32 i = 0; i < SKILL_SLOTS; ++i) psp_store_u8(kit::reg(R_SP) + TRY_ON_ATTRS + i, 0);
  if (kit::reg(R_S2) == 0) goto finish;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, equip_set_backup);
  kit::reg(R_A0) = equip_preview_state();
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, lobby_task::skill_slots_snapshot);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S2);
  if (weapon_kind(psp_load_u8(kit::reg(R_S2) + EQUIP_ENTRY_KIND))) {
    KIT_CALL_NOADDR(4, equip_weapon_try_on);
  } else {
    KIT_CALL_NOADDR(5, equip_usable_for_character);
    if ((kit::reg(R_V0) & 0xFF) == 0) goto epilogue;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    KIT_CALL_NOADDR(6, equip_armour_try_on);
  }
  kit::reg(R_S5) = 0;
  kit::reg(R_S6) = kit::reg(R_SP) + TRY_ON_ATTRS;

  KIT_LABEL(0x08838988);  // the comparison of slot s5
compare:
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SKILL_GROUPS + kit::reg(R_S5)) == 0) goto finish;
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SKILL_GROUPS + kit::reg(R_S5));
  KIT_CALL_NOADDR(7, skill_total_get);
  kit::reg(R_S7) = kit::sext8(kit::reg(R_V0) & 0xFF);
  kit::reg(R_A0) = equip_preview_state();
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SKILL_GROUPS + kit::reg(R_S5));
  KIT_CALL_NOADDR(8, lobby_task::byte_map6_lookup);
  kit::reg(R_V0) &= 0xFF;
  if (kit::reg(R_V0) == 0) {
    if (kit::slt(0, kit::reg(R_S7))) psp_store_u8(kit::reg(R_S6), TEXT_ATTR_SKILL_GAINED);
    else if (kit::slt(kit::reg(R_S7), 0)) psp_store_u8(kit::reg(R_S6), TEXT_ATTR_SKILL_LOST);
  } else if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SKILL_IDS + kit::reg(R_S5)) != kit::reg(R_V0)) {
    kit::reg(R_A0) = equip_preview_state();
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_SKILL_GROUPS + kit::reg(R_S5));
    kit::reg(R_A2) = kit::reg(R_S0) + MENU_CONTEXT_EQUIP_BACKUP + 12;
    kit::reg(R_A3) = kit::reg(R_S0) + MENU_CONTEXT_EQUIP_BACKUP;
    KIT_CALL_NOADDR(9, lobby_task::equip_records_apply3);
    kit::reg(R_V0) = kit::sext8(kit::reg(R_V0) & 0xFF);
    if (kit::slt(kit::reg(R_V0), kit::reg(R_S7))) psp_store_u8(kit::reg(R_S6), TEXT_ATTR_SKILL_UP);
    else if (kit::slt(kit::reg(R_S7), kit::reg(R_V0))) psp_store_u8(kit::reg(R_S6), TEXT_ATTR_SKILL_DOWN);
  }
  kit::reg(R_S5) += 1;
  kit::reg(R_S6) += 1;
  if (kit::reg(R_S5) < SKILL_SLOTS) goto compare;

  KIT_LABEL(0x08838a64);  // the skill lines and the restore
finish:
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S3);
  kit::reg(R_A3) = kit::reg(R_S4);
  kit::reg(R_T0) = kit::reg(R_SP) + TRY_ON_ATTRS;
  KIT_CALL_NOADDR(10, skill_lines_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL(0x08838a84, equip_restore_backup);  // returns into the epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
