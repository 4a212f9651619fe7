// Page 0 of the lobby profile viewer: the summary of a ProfileRecord (eleven boxes, the owner's
// title and name, a numbered line, seven labelled values, six equipment slots, a two-row
// comment, decorative sprites with a value sprite and a frame, a caption and a count). Its
// texts come from the lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

// Draws the page as one straight run of calls: arguments are loaded into the emulated registers, a
// callee leaves its result in R_V0, and the following print picks it up from there. That makes
// each text lookup and its print a pair that must stay together. The window's text buffer is
// shared scratch space, used first for the title and then for the numbered line, so each text is
// printed before the next one is written. Attribute calls apply to the prints that follow them,
// which ties them to their place in the sequence. The code here reads the record and leaves it
// unchanged.
constexpr u32 BOX_COUNT = 11;
// These are addresses of u16 message ids, not the ids themselves, hence the psp_load_u16 around
// each use. Entry i labels the value row at y = 74 + 16 * i, and the addresses are not in
// ascending order: entry 1 at 0x09B055DA belongs to y 90. Reordering the list would put labels
// beside the wrong values.
constexpr u32 VALUE_LABELS[] = {0x09B0556E, 0x09B055DA, 0x09B05570, 0x09B05572, 0x09B055DC, 0x09B0557A, 0x09B05574};

// ProfileRecord fields.
constexpr u32 COMMENT_CELLS = 48;

// The frame: the icon's stack word +0, the comment glyph string +16.
constexpr u32 FRAME_GLYPH = 16;

// Reads the pointer again at each use, so no copy of it has to survive a call in a register.
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

}  // namespace

// An equipment icon: ui_equip_icon_draw(MenuContext, kind, id, 164, y, 24, 24, 255) with the
// stack word 0.
#define SUMMARY_ICON(N, kind, id, y)  \
  psp_store_u32(reg(R_SP), 0);        \
  reg(R_A0) = menu_context();         \
  reg(R_A1) = (kind);                 \
  reg(R_A2) = (id);                   \
  reg(R_A3) = 164;                    \
  reg(R_T0) = (y);                    \
  reg(R_T1) = 24;                     \
  reg(R_T2) = 24;                     \
  reg(R_T3) = 255;                    \
  KIT_CALL_NOADDR(N, ui_equip_icon_draw)

// An equipment name: the record F(GameState, the u16 at `id`) printed at (200, y).
#define SUMMARY_NAME(N, F, id, y)                  \
  reg(R_A0) = game_state();                        \
  reg(R_A1) = psp_load_u16(reg(R_S0) + (id));      \
  KIT_CALL_NOADDR(N##0, F);                        \
  KIT_CALL_NOADDR_WITH(N##1, text_printf, text_system(), 200, y, reg(R_V0))

// 0x088f69b4 profile_page_summary_draw: a0 the LobbyListWindow, a1 the ProfileRecord, a2 the box
// style index. The page as listed above, drawn in layer 13 / text layer 4; the window's text
// buffer +136 holds the composed title, then the numbered line. The loop heads: the boxes
// 0x088f6a20 and the value rows 0x088f6b90 (s3 the index), the comment 0x088f6f34 (s3 the
// cell). 48-byte frame: the icon's stack word +0, the glyph string +16, s0 +20 (a1), s1 +24
// (a0), s2 +28 (a2), s3 +32, ra +36.
constexpr kit::frame_layout PROFILE_PAGE_SUMMARY_DRAW_FRAME{
    48, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_RA, 36}}};
// Each inner address has its KIT_LABEL in the body, just before a for loop with an empty init
// part. The index is set to 0 ahead of the label, so control that arrives at the label with s3
// already counting goes on from that element. Keep loop state in registers or guest memory and the
// two sets of addresses equal.
KIT_ENTRIES(profile_page_summary_draw, inner(0x088f6a20), inner(0x088f6b90), inner(0x088f6f34));
KIT_BODY(profile_page_summary_draw) {
  KIT_BEGIN(profile_page_summary_draw);
  KIT_FRAME_OPEN(PROFILE_PAGE_SUMMARY_DRAW_FRAME);
  // The three arguments move to saved registers before the first call, because a0 to a2 are
  // reloaded for the calls below.
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6a20);  // a box
  for (; reg(R_S3) < BOX_COUNT; reg(R_S3) = reg(R_S3) + 1) {
    reg(R_A0) = menu_context();
    // A box is four u16 in an 8-byte table entry, handed over in table order; box 3 starts at byte
    // 24.
    reg(R_A1) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3));
    reg(R_A2) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 2);
    reg(R_A3) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 4);
    reg(R_T0) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 6);
    reg(R_T1) = 255;
    // The style index picks one 32-bit word, shared by the eleven boxes; style 5 reads the word at
    // byte 20.
    reg(R_T2) = psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S2));
    KIT_CALL_NOADDR(3, ui_text_box_draw);
  }
  KIT_CALL_NOADDR_WITH(4, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = reg(R_S1);
  // The title is composed into the window's buffer from the record's title words. Both prints
  // below read that buffer, so this call has to come first.
  reg(R_A1) = reg(R_S1) + LOBBY_LIST_WINDOW_TEXT;
  reg(R_A2) = reg(R_S0) + RECORD_SHEET_TITLE_WORDS;
  KIT_CALL_NOADDR(6, psp_func_08901924);  // profile_title_compose
  KIT_CALL_NOADDR_WITH(7, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 1);
  // The same buffer is printed twice, here with attribute 1 and then at (24, 19) with attribute 2,
  // two units further right and down.
  KIT_CALL_NOADDR_WITH(8, text_printf, text_system(), 22, 17, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
  KIT_CALL_NOADDR_WITH(10, text_printf, text_system(), 24, 19, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  KIT_CALL_NOADDR_WITH(11, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 6);
  KIT_CALL_NOADDR_WITH(12, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = 22;
  reg(R_A2) = 47;
  // The name is the first field of the record, so the record pointer itself serves as the wide
  // string.
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(13, text_put_wide_at);
  KIT_CALL_NOADDR_WITH(14, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(15, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(16, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_NUMBERED));
  // The message text has to leave R_V0 before sprintf is called, since a call's result lands in
  // that register.
  reg(R_A2) = reg(R_V0);
  // The stored number counts from 0 and is shown from 1: a stored 4 prints as 5. The addition is
  // done in 32 bits, so a stored 255 gives 256 and does not wrap to 0.
  reg(R_A3) = psp_load_u8(reg(R_S0) + RECORD_SHEET_NUMBER) + 1;
  reg(R_A1) = FORMAT_NUMBERED;
  // This reuses the buffer that held the title, whose two prints are done by now.
  reg(R_A0) = reg(R_S1) + LOBBY_LIST_WINDOW_TEXT;
  KIT_CALL_NOADDR(17, sprintf);
  KIT_CALL_NOADDR_WITH(18, text_printf, text_system(), 294, 18, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6b90);  // a value row
  for (; reg(R_S3) < 7; reg(R_S3) = reg(R_S3) + 1) {
    KIT_CALL_NOADDR_WITH(19, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_MARK));
    KIT_CALL_NOADDR_WITH(20, text_printf, text_system(), 108, kit::add(74, kit::mul(16, reg(R_S3))), reg(R_V0));
    // The row does not select its counter directly: the byte at VALUE_INDEX + row gives the
    // counter's number, and the u16 at twice that number is printed. If the first byte is 7, row 0
    // at y 74 shows counter 7. Row 6 lands at 74 + 96 = 170.
    KIT_CALL_NOADDR_WITH(21, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 115, kit::add(74, kit::mul(16, reg(R_S3))), ROW_VALUE_FORMAT, psp_load_u16(reg(R_S0) + RECORD_SHEET_COUNTERS + 2 * psp_load_u8(VALUE_INDEX + reg(R_S3))));
  }
  // The labels follow in a second pass at x 22, on the same seven heights as the value rows. A
  // change to the row spacing has to be made in both places.
  KIT_CALL_NOADDR_WITH(22, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[0])));
  KIT_CALL_NOADDR_WITH(23, text_printf, text_system(), 22, 74, reg(R_V0));
  KIT_CALL_NOADDR_WITH(24, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[1])));
  KIT_CALL_NOADDR_WITH(25, text_printf, text_system(), 22, 90, reg(R_V0));
  KIT_CALL_NOADDR_WITH(26, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[2])));
  KIT_CALL_NOADDR_WITH(27, text_printf, text_system(), 22, 106, reg(R_V0));
  KIT_CALL_NOADDR_WITH(28, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[3])));
  KIT_CALL_NOADDR_WITH(29, text_printf, text_system(), 22, 122, reg(R_V0));
  KIT_CALL_NOADDR_WITH(30, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[4])));
  KIT_CALL_NOADDR_WITH(31, text_printf, text_system(), 22, 138, reg(R_V0));
  KIT_CALL_NOADDR_WITH(32, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[5])));
  KIT_CALL_NOADDR_WITH(33, text_printf, text_system(), 22, 154, reg(R_V0));
  KIT_CALL_NOADDR_WITH(34, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((VALUE_LABELS[6])));
  KIT_CALL_NOADDR_WITH(35, text_printf, text_system(), 22, 170, reg(R_V0));
  // The first slot takes its kind from the record, and both kind and id are sign-extended: a
  // stored kind of 0xFFFE reaches the icon as -2. The other five slots pass a fixed kind and an
  // unsigned id.
  SUMMARY_ICON(36, kit::sext16(psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_KIND)), kit::sext16(psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_ID)), 40);
  SUMMARY_ICON(37, 1, psp_load_u16(reg(R_S0) + RECORD_SHEET_EQUIP_IDS + 2), 66);
  SUMMARY_ICON(38, 2, psp_load_u16(reg(R_S0) + RECORD_SHEET_EQUIP_IDS + 4), 92);
  SUMMARY_ICON(39, 3, psp_load_u16(reg(R_S0) + RECORD_SHEET_EQUIP_IDS + 6), 118);
  SUMMARY_ICON(40, 4, psp_load_u16(reg(R_S0) + RECORD_SHEET_EQUIP_IDS + 8), 144);
  // The id at index 0 is drawn last, in the bottom row, after indices 1 to 4.
  SUMMARY_ICON(41, 0, psp_load_u16(reg(R_S0) + RECORD_SHEET_EQUIP_IDS), 170);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  // For the name the kind is read as a byte and the id without sign, so the 0xFFFE that gave the
  // icon -2 gives 254 here.
  reg(R_A1) = psp_load_u8(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_ID);
  KIT_CALL_NOADDR(42, equip_text_record);
  KIT_CALL_NOADDR_WITH(43, text_printf, text_system(), 200, 45, reg(R_V0));
  // Names sit 5 below their icons (66 and 71, 170 and 175). The offsets must name the same ids as
  // the icon calls in the same row, which is why 22 comes last. The macro appends 0 and 1 to its
  // number, so 44 yields calls 440 and 441.
  SUMMARY_NAME(44, game_data_table7_record, 24, 71);
  SUMMARY_NAME(45, game_data_table9_record, 26, 97);
  SUMMARY_NAME(46, game_data_table11_record, 28, 123);
  SUMMARY_NAME(47, game_data_table13_record, 30, 149);
  SUMMARY_NAME(48, game_data_table15_record, 22, 175);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6f34);  // a comment cell
  for (; reg(R_S3) < COMMENT_CELLS; reg(R_S3) = reg(R_S3) + 1) {
    // A zero cell is a gap, not the end of the comment: later cells are still drawn and keep their
    // own places.
    if (psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S3)) == 0) continue;
    // The glyph is copied into the frame with a zero after it, because text_put_wide_at takes a
    // string. The two units fill +16 to +19, right below the saved s0 at +20, so there is no room
    // for a longer string.
    psp_store_u16(reg(R_SP) + FRAME_GLYPH, psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S3)));
    psp_store_u16(reg(R_SP) + FRAME_GLYPH + 2, 0);
    reg(R_A0) = text_system();
    // Cells run 24 to a row, 7 apart, with rows 16 apart. Cell 30 is column 6 of row 1, so x = 50
    // + 42 = 92 and y = 214 + 16 = 230.
    reg(R_A1) = kit::add(50, kit::mul(7, reg(R_S3) % 24));
    reg(R_A2) = kit::add(214, kit::mul(16, reg(R_S3) / 24));
    reg(R_A3) = reg(R_SP) + FRAME_GLYPH;
    KIT_CALL_NOADDR(49, text_put_wide_at);
  }
  KIT_CALL_NOADDR_WITH(50, ui_sprite_draw, menu_context(), 346, 60, 293);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 384;
  reg(R_A2) = 94;
  // The count is shown in two parts: its last two decimal digits go to the value sprite here, and
  // the hundreds are printed at the end of the page. 12345 gives 45 here and 123 there.
  reg(R_A3) = psp_load_u32(reg(R_S0) + RECORD_SHEET_COUNT) % 100;
  KIT_CALL_NOADDR(51, ui_value_sprite_draw);
  KIT_CALL_NOADDR_WITH(52, ui_sprite_draw, menu_context(), 338, 154, 291);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 357;
  reg(R_A2) = 220;
  reg(R_A3) = 4;
  KIT_CALL_NOADDR(53, ui_frame_vertical_draw);
  KIT_CALL_NOADDR_WITH(54, ui_sprite_draw, menu_context(), 366, 212, 294);
  KIT_CALL_NOADDR_WITH(55, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(56, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(PROFILE_SUMMARY_PAGE_MSG_CAPTION));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = 408;
  reg(R_A2) = 45;
  reg(R_T0) = 14;
  reg(R_T1) = 16;
  KIT_CALL_NOADDR(57, ui_text_block_centred_draw);
  // This pair is still set when the page returns, so text drawn afterwards has to choose its own.
  KIT_CALL_NOADDR_WITH(58, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 20, 20);
  KIT_CALL_NOADDR_WITH(59, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_COUNT));
  KIT_CALL_NOADDR_WITH(60, text_printf, text_system(), 408, 226, reg(R_V0));
  // The other part of the split count; a count below 100 prints 0 here.
  KIT_CALL_NOADDR_WITH(61, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 422, 226, ROW_VALUE_FORMAT, psp_load_u32(reg(R_S0) + RECORD_SHEET_COUNT) / 100);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SUMMARY_NAME
#undef SUMMARY_ICON

}  // namespace game::eboot
