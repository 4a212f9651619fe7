// The entry details sheet of the host join screen's chosen host: the common top (window, number
// line, header graphics, kind title, name) and its three pages (host information, members,
// entry data). It only queues sprite and text draws. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_join_screen.h"

namespace game::lobby_task {
namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
// Coordinates go to the draw calls as halfwords, so a sum that leaves 16 bits wraps here: 0x10005
// becomes 5.
u32 low16(u32 v) { return v & 0xFFFF; }

// A ListLayoutItem of the sheet's layouts: x +0, y +2, width +4.
u32 item(u32 layout, u32 k) { return kit::add(layout, kit::mul(12, k)); }
// Items are 12 bytes apart, so item 9 has its x at layout + 108, its y at +110 and its width at
// +112. All three are read unsigned.
u32 item_x(u32 layout, u32 k) { return psp_load_u16(item(layout, k)); }
u32 item_y(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 2)); }
u32 item_width(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 4)); }

// Requirement kinds of this many and more have no name.
constexpr u32 REQUIREMENT_KINDS = 22;
// Divisor for the header's duration before it is printed with the minutes unit text. The quotient
// drops the remainder: 90000 gives 50, 1799 gives 0.
constexpr u32 FRAMES_PER_UNIT = 1800;
// Gives the address of the id, not the id itself, because SHEET_MESSAGE_AT does the halfword load.
// Slot 17 is at LOBBY_MESSAGE_IDS + 34.
u32 message_slot(u32 slot) { return kit::add(LOBBY_MESSAGE_IDS, kit::mul(2, slot)); }

// The EntryDataHeader fields the sheet reads.
constexpr u32 LABEL_ATTR = 6, VALUE_ATTR = 0;
// Offset from sp. The saved registers end with ra at +28, so the text starts right after them and
// has 256 bytes up to the end of the 288-byte frame.
constexpr u32 BUFFER = 32;

}  // namespace

// The text of the message id at ID_ADDRESS printed at layout item K in ATTR (calls N1, N2).
#define SHEET_MESSAGE_AT(N, ID_ADDRESS, LAYOUT, K, ATTR)                                                             \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                                        \
  reg(R_A1) = psp_load_u16(ID_ADDRESS);                                                                              \
  KIT_CALL_NOADDR(N##1, lobby_msg_text);                                                                             \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(LAYOUT, K), item_y(LAYOUT, K), 1, ATTR, \
                       reg(R_V0), 2, 2)

// The text in s3 centred on layout A's item 1 and printed at Y in ATTR (calls N1, N2).
#define SHEET_CENTRED(N, Y, ATTR)                                                                                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                        \
  reg(R_A1) = reg(R_S3);                                                                                           \
  reg(R_A2) = low16(kit::add(item_x(DETAILS_LAYOUT_A, 1),                                                          \
                             static_cast<u32>(kit::as_signed(kit::sext16(item_width(DETAILS_LAYOUT_A, 1))) / 2))); \
  reg(R_A3) = 14;                                                                                                  \
  KIT_CALL_NOADDR(N##1, eboot::text_centred_left_x);                                                               \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), kit::sext16(low16(reg(R_V0))), Y, 1, ATTR,   \
                       reg(R_S3), 2, 2)

// A number of the entry data in the buffer with the unit text at UNIT_ID appended, printed at
// layout B's item K (calls N1 to N4).
#define SHEET_NUMBER(N, NUMBER, UNIT_ID, K)                                                        \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                      \
  reg(R_A1) = (NUMBER);                                                                            \
  reg(R_A2) = kit::add(reg(R_SP), BUFFER);                                                         \
  KIT_CALL_NOADDR(N##1, lobby_number_text);                                                        \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                      \
  reg(R_A1) = psp_load_u16(UNIT_ID);                                                               \
  KIT_CALL_NOADDR(N##2, lobby_msg_text);                                                           \
  reg(R_A0) = kit::add(reg(R_SP), BUFFER);                                                         \
  reg(R_A1) = reg(R_V0);                                                                           \
  KIT_CALL_NOADDR(N##3, eboot::strcat);                                                            \
  KIT_CALL_NOADDR_WITH(N##4, eboot::text_print_offset, text_system(), item_x(DETAILS_LAYOUT_B, K), \
                       item_y(DETAILS_LAYOUT_B, K), 1, VALUE_ATTR, kit::add(reg(R_SP), BUFFER), 2, 2)

// A game-data table 0 text of the id in ID printed at layout B's item K (calls N1, N2).
#define SHEET_TABLE_TEXT(N, ID, K)                                                                 \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                        \
  reg(R_A1) = (ID);                                                                                \
  KIT_CALL_NOADDR(N##1, eboot::game_data_table0_record);                                           \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(DETAILS_LAYOUT_B, K), \
                       item_y(DETAILS_LAYOUT_B, K), 1, VALUE_ATTR, reg(R_V0), 2, 2)

// 0x09a90858 entry_details_draw: a0 HostJoinScreen. The text buffer at +32 of the frame. s0 the
// screen, s1 the entry's header, s2 its kind, s3 a text across a call.
constexpr kit::frame_layout ENTRY_DETAILS_DRAW_FRAME{
    288, {{R_RA, 28}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_S0, 4}}};
KIT_ENTRIES(entry_details_draw);
// Looks up the header and kind first, since everything below reads them from s1 and s2, then draws
// the common top and exactly one page. The values live in s registers because the calls in between
// reuse the a and v registers.
KIT_BODY(entry_details_draw) {
  KIT_BEGIN(entry_details_draw);
  KIT_FRAME_OPEN(ENTRY_DETAILS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, entry_data_header);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, entry_kind_get);
  // The kind is taken as a signed byte and indexes two tables, halfword ids and byte colours: kind
  // 3 reads +6 in the first and +3 in the second. No bound is checked here, so both tables must
  // cover each kind entry_kind_get can return.
  reg(R_S2) = kit::sext8(reg(R_V0) & 0xFF);
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(DETAILS_WINDOW_BOX);
  reg(R_A2) = psp_load_u16(DETAILS_WINDOW_BOX + 2);
  reg(R_A3) = psp_load_u16(DETAILS_WINDOW_BOX + 4);
  reg(R_T0) = psp_load_u16(DETAILS_WINDOW_BOX + 6);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(5, eboot::ui_text_draw_style64);
  reg(R_A0) = text_system();
  // Unlike the window box above, the position is sign-extended, so a stored 0xFFF6 means -10.
  reg(R_A1) = kit::sext16(psp_load_u16(DETAILS_NUMBER_POSITION));
  reg(R_A2) = kit::sext16(psp_load_u16(DETAILS_NUMBER_POSITION + 2));
  reg(R_A3) = DETAILS_NUMBER_FORMAT;
  reg(R_T0) = psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_BALANCE));
  KIT_CALL_NOADDR(6, eboot::text_printf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(7, entry_details_header_draw);
  // Sets the pair again after the header graphics, so the title and labels do not depend on what
  // those calls leave set. SHEET_CENTRED passes the same 14 when it works out the left edge, so
  // the two must change together.
  KIT_CALL_NOADDR_WITH(8, eboot::text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(kit::add(HOST_FIRST_LABEL_IDS, kit::mul(2, reg(R_S2))));
  KIT_CALL_NOADDR(9, lobby_msg_text);
  // SHEET_CENTRED needs the text twice, to measure and to print, and its first call puts the left
  // x in v0, so the pointer has to wait in s3.
  reg(R_S3) = reg(R_V0);
  // The horizontal centre comes from layout A's item 1 and only the y from layout B. With x 100
  // and width 200 the text is centred on 200.
  SHEET_CENTRED(10, item_y(DETAILS_LAYOUT_B, 0), kit::sext8(psp_load_u8(kit::add(HOST_FIRST_LABEL_COLOURS, reg(R_S2)))));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, entry_data_text);
  reg(R_S3) = reg(R_V0);
  SHEET_CENTRED(12, item_y(DETAILS_LAYOUT_B, 1), VALUE_ATTR);
  // Item 9 is also the rectangle that entry_details_header_draw filled with black in call 7, so
  // this label belongs after that call.
  SHEET_MESSAGE_AT(13, message_slot(17), DETAILS_LAYOUT_A, 9, LABEL_ATTR);
  // The page is a signed byte. A value other than 0, 1 or 2 matches no branch and leaves just the
  // common top.
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), HOST_JOIN_SCREEN_DETAILS_PAGE)));
  if (reg(R_V1) == 0) {
    SHEET_MESSAGE_AT(14, message_slot(16), DETAILS_LAYOUT_A, 4, LABEL_ATTR);
    SHEET_MESSAGE_AT(15, message_slot(2), DETAILS_LAYOUT_A, 5, LABEL_ATTR);
    SHEET_MESSAGE_AT(16, message_slot(3), DETAILS_LAYOUT_A, 7, LABEL_ATTR);
    SHEET_MESSAGE_AT(17, message_slot(4), DETAILS_LAYOUT_A, 3, LABEL_ATTR);
    // This text is printed straight from the screen record. Nothing formats it here, so it must be
    // ready before the sheet is drawn.
    KIT_CALL_NOADDR_WITH(18, eboot::text_print_offset, text_system(), item_x(DETAILS_LAYOUT_B, 2),
                         item_y(DETAILS_LAYOUT_B, 2), 1, VALUE_ATTR,
                         kit::add(reg(R_S0), HOST_JOIN_SCREEN_MEMBER_TEXT), 2, 2);
    // The flag byte picks the id: 0 the first halfword of NAME_CARD_VALUE_IDS, 1 the second at +2.
    // The next value reads the same table with another flag.
    SHEET_MESSAGE_AT(19, kit::add(NAME_CARD_VALUE_IDS,
                                  kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S0), HOST_JOIN_SCREEN_TEXT_REQUIRED))))),
                     DETAILS_LAYOUT_B, 3, VALUE_ATTR);
    SHEET_MESSAGE_AT(20, kit::add(NAME_CARD_VALUE_IDS,
                                  kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S0), HOST_JOIN_SCREEN_HAS_INFO))))),
                     DETAILS_LAYOUT_B, 4, VALUE_ATTR);
    // Comes after the values above, which are printed under the 14 pair. It is not set back here,
    // as the next draw of the sheet starts by setting 14 again.
    KIT_CALL_NOADDR_WITH(21, eboot::text_set_attr_pair, text_system(), 16, 16);
    reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);
    reg(R_A1) = item_x(DETAILS_LAYOUT_A, 10);
    reg(R_A2) = item_y(DETAILS_LAYOUT_A, 10);
    reg(R_A3) = kit::add(reg(R_S0), HOST_JOIN_SCREEN_HOST_INFO);
    KIT_CALL_NOADDR(22, text_two_lines_shadow_draw);
  } else if (reg(R_V1) == 1) {
    SHEET_MESSAGE_AT(23, message_slot(5), DETAILS_LAYOUT_A, 4, LABEL_ATTR);
    SHEET_MESSAGE_AT(24, message_slot(6), DETAILS_LAYOUT_A, 3, LABEL_ATTR);
    KIT_CALL_NOADDR_WITH(25, eboot::text_set_attr_pair, text_system(), 16, 16);
    // The rows do not come from the screen: entry_details_members_draw takes its count and records
    // from the lobby session, and sets the 16 pair itself as well.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(26, entry_details_members_draw);
  } else if (reg(R_V1) == 2) {
    SHEET_MESSAGE_AT(27, message_slot(7), DETAILS_LAYOUT_A, 4, LABEL_ATTR);
    SHEET_MESSAGE_AT(28, message_slot(8), DETAILS_LAYOUT_A, 5, LABEL_ATTR);
    SHEET_MESSAGE_AT(29, message_slot(9), DETAILS_LAYOUT_A, 6, LABEL_ATTR);
    SHEET_MESSAGE_AT(30, message_slot(10), DETAILS_LAYOUT_A, 7, LABEL_ATTR);
    // Slots and items do not run in step here: slot 12 goes to item 13 and slot 11 to item 8.
    SHEET_MESSAGE_AT(31, message_slot(12), DETAILS_LAYOUT_A, 13, LABEL_ATTR);
    SHEET_MESSAGE_AT(32, message_slot(11), DETAILS_LAYOUT_A, 8, LABEL_ATTR);
    SHEET_MESSAGE_AT(33, message_slot(13), DETAILS_LAYOUT_A, 3, LABEL_ATTR);
    // The three numbers share the one frame buffer. Each is written, given its unit and printed
    // before the next overwrites it, so the four calls of a number must stay together.
    SHEET_NUMBER(34, psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_AMOUNT_A)), COUNT_UNIT_TEXT_ID, 5);
    SHEET_NUMBER(35, psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_AMOUNT_B)), COUNT_UNIT_TEXT_ID, 6);
    // The quotient is left in lo. SHEET_NUMBER loads it into a1 before its first call, and no call
    // may come between the division and that load.
    kit::div(psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_DURATION)), FRAMES_PER_UNIT);
    SHEET_NUMBER(36, guest_regs.lo, MINUTES_UNIT_TEXT_ID, 7);
    // Two lookups: the header's rank byte picks a halfword id in RECORD_RANK_IDS, and that id
    // picks the text in game-data table 0. The header graphics use the same byte for the icon.
    SHEET_TABLE_TEXT(37, psp_load_u16(kit::add(RECORD_RANK_IDS, kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_RANK)))))), 8);
    reg(R_A0) = text_system();
    // Applies to the entry's text 4 and the requirement name only. The matching call with 14 below
    // runs whether or not a requirement is printed.
    reg(R_A1) = 16;
    KIT_CALL_NOADDR(38, eboot::text_set_attr_351);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(39, entry_data_text);
    KIT_CALL_NOADDR_WITH(40, eboot::text_print_offset, text_system(), item_x(DETAILS_LAYOUT_B, 9),
                         item_y(DETAILS_LAYOUT_B, 9), 1, VALUE_ATTR, reg(R_V0), 2, 2);
    // The bound keeps the table read inside the named kinds, 0 to 21. Kind 9 reads
    // RECORD_CLASS_IDS + 18, while kind 22 or more leaves item 10 empty. This is the byte
    // entry_requirement_unmet tests.
    if (psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_REQUIREMENT)) < REQUIREMENT_KINDS) {
      SHEET_TABLE_TEXT(41, psp_load_u16(kit::add(RECORD_CLASS_IDS, kit::mul(2, psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_REQUIREMENT))))), 10);
    }
    reg(R_A0) = text_system();
    reg(R_A1) = 14;
    KIT_CALL_NOADDR(42, eboot::text_set_attr_351);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
