// The two-page detail panel of a network member: the profile, and the member's equipment with
// the lines the local character would get wearing it (lent for the one drawing call).
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

// Draws one page of a member's details: a window, page number and caption shared by both pages,
// then either the profile or the equipment. The window layout is first copied to the stack, where
// page 1 changes it and the profile reads its coordinates. Page 1 draws the member's weapon and
// armour rows, saves the local equipment on the stack, puts the member's equipment on the local
// character and in the game state's record, draws the resulting lines and puts the saved equipment
// back. That order must hold, since lending overwrites the very data that was saved.
constexpr u32 DETAIL_PAGE1_HEIGHT = 144;
// The saved area has room for exactly this many entries: 140 + 5 * 12 = 200, where the saved
// registers begin. A larger count needs a larger frame.
constexpr u32 ARMOUR_SLOTS = 5;

// The frame: ui_item_name_draw's stack word +16, the window box +24, the title +64, the saved
// weapon +128 and armour +140, the saved registers from +200.
constexpr u32 DETAIL_FRAME = 232;
constexpr u32 DETAIL_BOX = 24;
constexpr u32 DETAIL_TITLE = 64;  // 64 bytes
// One entry of 12 bytes fits between here and the saved armour at 140.
constexpr u32 DETAIL_SAVED_WEAPON = 128;
constexpr u32 DETAIL_SAVED_ARMOUR = 140;

// An EquipEntry copied as two bytes and five halfwords.
inline void copy_equipment(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 o = 2; o < EQUIP_ENTRY_SIZE; o += 2) psp_store_u16(to + o, psp_load_u16(from + o));
}

// Layout values are signed halfwords kept in 32-bit registers: 0xFFF8 becomes 0xFFFFFFF8, which is
// -8.
inline u32 detail_i16(u32 address) { return kit::sext16(psp_load_u16(address)); }
// Reads the stack copy of the layout relative to sp, so it is valid only while the frame is open
// and after the layout has been copied.
inline u32 detail_box(u32 offset) { return kit::sext16(psp_load_u16(kit::reg(R_SP) + DETAIL_BOX + offset)); }
// Keeps sums within a signed halfword like the coordinates themselves: 0x7FFF + 1 wraps to -32768.
inline u32 detail_sum(u32 a, u32 b) { return kit::sext16(kit::add(a, b) & 0xFFFF); }
// The profile's x: the box's content x plus four per column.
inline u32 detail_profile_x() {
  return detail_sum(detail_box(UI_LIST_PANEL_TEXT_X), 4 * psp_load_u8(kit::reg(R_SP) + DETAIL_BOX + UI_LIST_PANEL_GLYPH_WIDTH));
}

// One equipment row of page 1: the icon of (kind s3's value, id), then the value text.
#define DETAIL_EQUIPMENT_ROW(N, KIND, ID, ROW)                                                   \
  do {                                                                                           \
    psp_store_u32(kit::reg(R_SP) + 16, 0);                                                       \
    kit::reg(R_A0) = kit::reg(R_S0);                                                             \
    kit::reg(R_A1) = (KIND);                                                                     \
    kit::reg(R_A2) = (ID);                                                                       \
    kit::reg(R_A3) = detail_i16(DETAIL_ICON_X);                                                  \
    kit::reg(R_T0) = detail_sum(detail_i16(DETAIL_ICON_Y), kit::mul(ROW, detail_i16(DETAIL_ROW_STEP))); \
    kit::reg(R_T1) = detail_i16(DETAIL_ICON_SIZE);                                               \
    kit::reg(R_T2) = detail_i16(DETAIL_ICON_SIZE);                                               \
    kit::reg(R_T3) = 255;                                                                        \
    KIT_CALL_NOADDR(N##0, ui_item_name_draw);                                                    \
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                               \
    kit::reg(R_A1) = psp_load_u16(DETAIL_VALUE_FORMAT_ID);                                       \
    KIT_CALL_NOADDR(N##1, game_data_table0_record);                                              \
    kit::reg(R_S5) = kit::reg(R_V0);                                                             \
    kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                    \
    kit::reg(R_A1) = (KIND) & 0xFF;                                                              \
    kit::reg(R_A2) = (ID) & 0xFFFF;                                                              \
    KIT_CALL_NOADDR(N##2, equip_kind_dispatch_a);                                                \
    kit::reg(R_T0) = kit::reg(R_V0);                                                             \
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                              \
    kit::reg(R_A1) = detail_sum(detail_i16(DETAIL_ICON_X), detail_i16(DETAIL_VALUE_DX));         \
    kit::reg(R_A2) = detail_sum(kit::add(detail_i16(DETAIL_ICON_Y), detail_i16(DETAIL_VALUE_DY)), \
                                kit::mul(ROW, detail_i16(DETAIL_ROW_STEP)));                     \
    kit::reg(R_A3) = kit::reg(R_S5);                                                             \
    KIT_CALL_NOADDR(N##3, text_printf_layout);                                                   \
  } while (0)

// 0x0883a07c member_detail_panel_draw: a0 MenuContext, a1 page (0 or 1), a2 SessionMember;
// draws the panel. The context lives in s0, the page in s1, the member in s2, the row or slot in
// s3, the local character in s4 and a looked-up format in s5.
constexpr kit::frame_layout MEMBER_DETAIL_PANEL_DRAW_FRAME{
    DETAIL_FRAME, {{R_RA, 224}, {R_S5, 220}, {R_S4, 216}, {R_S3, 212}, {R_S2, 208}, {R_S1, 204}, {R_S0, 200}}};
// The four inner addresses are those of the KIT_LABEL lines at the page 1 loops, in the same
// order, so the two places have to be changed together.
KIT_ENTRIES(member_detail_panel_draw, inner(0x0883a344), inner(0x0883a4a8), inner(0x0883a570),
            inner(0x0883a6a0));
// The working values live in s registers because they are needed after further calls, while the
// argument registers are loaded afresh before each call. The frame saves the caller's s registers
// and gives them back at the end.
KIT_BODY(member_detail_panel_draw) {
  KIT_BEGIN(member_detail_panel_draw);
  KIT_FRAME_OPEN(MEMBER_DETAIL_PANEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(COMMAND_MENU_LABELS_SECOND);
  KIT_CALL_NOADDR(1, lobby_task::lobby_msg_text);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + DETAIL_TITLE;
  kit::reg(R_A1) = FORMAT_TITLE;
  KIT_CALL_NOADDR(2, sprintf);
  // The layout goes into the frame so that the page can adjust it without touching the shared one
  // at MEMBER_DETAIL_PANEL_DETAIL_LAYOUT.
  kit::reg(R_A0) = kit::reg(R_SP) + DETAIL_BOX;
  kit::reg(R_A1) = MEMBER_DETAIL_PANEL_DETAIL_LAYOUT;
  kit::reg(R_A2) = kit::reg(R_SP) + DETAIL_TITLE;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  // Page 1 changes the copy before the window is drawn: it sets its own height and clears the row
  // list, as its rows are placed by the DETAIL_ values instead.
  if (kit::reg(R_S1) == 1) {
    psp_store_u16(kit::reg(R_SP) + DETAIL_BOX + UI_LIST_PANEL_HEIGHT, DETAIL_PAGE1_HEIGHT);
    psp_store_u32(kit::reg(R_SP) + DETAIL_BOX + UI_LIST_PANEL_ROW_LIST, 0);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + DETAIL_BOX;
  kit::reg(R_A2) = kit::reg(R_SP) + DETAIL_TITLE;
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 1;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + DETAIL_BOX;
  kit::reg(R_A2) = kit::reg(R_S1) & 0xFFFF;
  kit::reg(R_A3) = 2;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, ui_number_text_draw);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // The caption ids are halfwords indexed by page, so page 1 reads the one at +2.
  kit::reg(R_A1) = psp_load_u16(DETAIL_CAPTION_IDS + 2 * kit::reg(R_S1));
  KIT_CALL_NOADDR(6, game_data_table0_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = DETAIL_CAPTION_LINE;
  kit::reg(R_A3) = 255;
  KIT_CALL_NOADDR(7, ui_text_line_draw);
  if (kit::reg(R_S1) == 1) goto equipment;
  // Any page value other than 0 or 1 ends here, with only the shared window, number and caption
  // drawn.
  if (kit::reg(R_S1) != 0) goto out;

  // Page 0: the profile.
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = detail_profile_x();
  kit::reg(R_A2) = detail_box(UI_LIST_PANEL_FIRST_LINE);
  KIT_CALL_NOADDR(9, text_set_position);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The name alone is put with the pair 16, 14; the pair goes back to 14, 14 right after it,
  // before the lines below are drawn.
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(10, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S2) + SESSION_MEMBER_NAME;
  KIT_CALL_NOADDR(11, text_put_wide);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(12, text_set_attr_pair);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = detail_profile_x();
  // The profile's lines are one pitch apart: with a first line at 40 and a pitch of 16, the name
  // is at 40, the weapon text at 56 and the counter at 72.
  kit::reg(R_A2) = detail_sum(detail_box(UI_LIST_PANEL_FIRST_LINE), detail_box(UI_LIST_PANEL_LINE_PITCH));
  kit::reg(R_A3) = kit::reg(R_S2) + SESSION_MEMBER_WEAPON;
  KIT_CALL_NOADDR(13, equip_attr_text_draw);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = detail_profile_x();
  kit::reg(R_A2) = detail_sum(detail_box(UI_LIST_PANEL_FIRST_LINE), kit::mul(2, detail_box(UI_LIST_PANEL_LINE_PITCH)));
  kit::reg(R_A3) = DETAIL_COUNTER_FORMAT;
  // The stored value counts from 0 and the text from 1, so 0 prints as 1. The sum is made in a
  // wider type than the byte, so 255 gives 256 and does not wrap.
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_S2) + SESSION_MEMBER_NAME_COLOUR) + 1;
  KIT_CALL_NOADDR(14, text_printf);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2) + SESSION_MEMBER_ID_LIST;
  kit::reg(R_A2) = kit::reg(R_S2) + SESSION_MEMBER_WEAPON;
  kit::reg(R_A3) = detail_i16(DETAIL_LIST_X);
  // The list starts one step below DETAIL_LIST_Y. Page 1 uses the same x and y for its lines, so
  // both pages start them at the same place.
  kit::reg(R_T0) = detail_sum(detail_i16(DETAIL_LIST_Y), detail_i16(DETAIL_LIST_STEP));
  kit::reg(R_T1) = detail_i16(DETAIL_LIST_STEP);
  KIT_CALL_NOADDR(15, equip_id_list_draw);
  goto out;

  // Page 1: the weapon row, the five armour rows by the kind table, then the lines.
equipment:
  // The macro evaluates its kind and id several times, with calls in between and after argument
  // registers have been loaded, so they may depend only on s registers and memory. The first
  // argument is the prefix of its four call numbers: 16 gives 160 to 163.
  DETAIL_EQUIPMENT_ROW(16, psp_load_u8(kit::reg(R_S2) + SESSION_MEMBER_WEAPON + EQUIP_ENTRY_KIND),
                       kit::sext16(psp_load_u16(kit::reg(R_S2) + SESSION_MEMBER_WEAPON + EQUIP_ENTRY_ID)), 0);
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883a344);  // the armour-row loop
armour_rows:
  // The table's word is both the kind and the index of the member's armour entry, so the display
  // order is free of the storage order. An entry of 4 reads the armour at +48. Row 0 is the
  // weapon, so slot s3 = 2 is drawn at DETAIL_ICON_Y + 3 * DETAIL_ROW_STEP.
  DETAIL_EQUIPMENT_ROW(17, psp_load_u32(ARMOUR_KIND_ORDER + 4 * kit::reg(R_S3)),
                       kit::sext16(psp_load_u16(kit::reg(R_S2) + SESSION_MEMBER_ARMOUR +
                                                EQUIP_ENTRY_SIZE * psp_load_u32(ARMOUR_KIND_ORDER + 4 * kit::reg(R_S3)) +
                                                EQUIP_ENTRY_ID)),
                       kit::reg(R_S3) + 1);
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < ARMOUR_SLOTS) goto armour_rows;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(18, player_table_get);
  kit::reg(R_S4) = kit::reg(R_V0);
  // Only the record's copy is saved, yet it is later written back to both the record and the
  // character, so the two are taken to hold the same equipment at this point.
  copy_equipment(kit::reg(R_SP) + DETAIL_SAVED_WEAPON, psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT);
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883a4a8);  // saving the local armour slots
save_armour:
  // In the record the armour follows the weapon, so slot 0 is at +12 and slot 4 at +60 from the
  // equipment. The saved copy of slot 4 fills frame bytes 188 to 199.
  copy_equipment(kit::reg(R_SP) + DETAIL_SAVED_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3),
                 psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + EQUIP_ENTRY_SIZE * kit::reg(R_S3));
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < ARMOUR_SLOTS) goto save_armour;
  // Lending may begin only now that the weapon and all five armour slots are saved. The entry goes
  // from the member to the character and from there to the record, which leaves both the same.
  copy_equipment(kit::reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT, kit::reg(R_S2) + SESSION_MEMBER_WEAPON);
  copy_equipment(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, kit::reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT);
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883a570);  // lending the member's armour slots, then the lines
lend_armour:
  // The test is at the top here, unlike in the other loops; when s3 reaches 5 control falls
  // through to the drawing of the lines.
  if (kit::reg(R_S3) < ARMOUR_SLOTS) {
    copy_equipment(kit::reg(R_S4) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3),
                   kit::reg(R_S2) + SESSION_MEMBER_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3));
    copy_equipment(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + EQUIP_ENTRY_SIZE * kit::reg(R_S3),
                   kit::reg(R_S4) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3));
    kit::reg(R_S3) += 1;
    goto lend_armour;
  }
  // The reset has to follow the whole lending, so that it runs with the member's complete set on
  // the character.
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(19, player_skill_slots_reset);
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  kit::reg(R_A1) = kit::reg(R_S4);
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = detail_i16(DETAIL_LIST_X);
  kit::reg(R_T0) = detail_sum(detail_i16(DETAIL_LIST_Y), detail_i16(DETAIL_LIST_STEP));
  KIT_CALL_NOADDR(20, equip_try_on_preview);
  // From the first lending to the end of the restore loop there must be no way out, or the local
  // player would keep the member's equipment.
  copy_equipment(kit::reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT, kit::reg(R_SP) + DETAIL_SAVED_WEAPON);
  copy_equipment(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, kit::reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT);
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883a6a0);  // restoring the armour slots
restore_armour:
  // Each slot goes back to the character first and from there to the record, the same path as when
  // lending, so both end with the saved entry.
  copy_equipment(kit::reg(R_S4) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3),
                 kit::reg(R_SP) + DETAIL_SAVED_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3));
  copy_equipment(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + EQUIP_ENTRY_SIZE * kit::reg(R_S3),
                 kit::reg(R_S4) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * kit::reg(R_S3));
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < ARMOUR_SLOTS) goto restore_armour;
  // The same reset as after lending, now with the character's own equipment back, so that its
  // skill slots do not stay as they were set for the lent pieces.
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(21, player_skill_slots_reset);
// Both pages end here. Page 0 can jump straight to it because it has lent nothing that would need
// to be restored.
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
