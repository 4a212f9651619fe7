// The entry list screen's information panel about the entry under the cursor: the counter box,
// the frame, the completed mark, the kind and title, the cursor position, and the labelled
// values of its layout kind (amounts, time and places; level marks and texts; two texts). It
// only queues sprite and text draws. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

u32 low16(u32 v) { return v & 0xFFFF; }

// A ListLayoutItem: x +0, y +2, width +4.
u32 item(u32 layout, u32 k) { return kit::add(layout, kit::mul(12, k)); }
u32 item_x(u32 layout, u32 k) { return kit::sext16(psp_load_u16(item(layout, k))); }
u32 item_y(u32 layout, u32 k) { return kit::sext16(psp_load_u16(kit::add(item(layout, k), 2))); }
u32 item_width(u32 layout, u32 k) { return psp_load_u16(kit::add(item(layout, k), 4)); }

u32 message_slot(u32 slot) { return kit::add(LOBBY_MESSAGE_IDS, kit::mul(2, slot)); }

// The current-entry block's fields.
constexpr u32 SECOND_PLACES = 22, HIGH_LEVEL = 9;
constexpr u32 MARKED_IDS_FIRST = 10000, MARKED_IDS_END = 12000;
constexpr u32 LABEL_COLOUR = 6, VALUE_COLOUR = 0, COMPLETED_COLOUR = 5;
constexpr u32 KIND_FIXED_X = 300;

// The frame: the level marks' offsets copied at +48, the text buffer +64.
constexpr kit::frame_layout INFO_PANEL_FRAME{320, {{R_RA, 316}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28},
                                                          {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}}};
constexpr u32 OFFSETS_COPY = 48, BUFFER = 64;
u32 buffer() { return kit::add(reg(R_SP), BUFFER); }

}  // namespace

// A label: the message of slot SLOT at label item K in colour 6 (calls N1, N2).
#define INFO_LABEL(N, SLOT, K)                                                                                  \
  KIT_CALL_NOADDR_WITH(N##1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(message_slot(SLOT))); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(ENTRY_LABEL_LAYOUT, K),            \
                       item_y(ENTRY_LABEL_LAYOUT, K), 1, LABEL_COLOUR, reg(R_V0), 2, 2)

// The text in s3 centred in label item 2 and printed at Y in COLOUR (calls N1, N2).
#define INFO_CENTRED(N, Y, COLOUR)                                                                                   \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                          \
  reg(R_A1) = reg(R_S3);                                                                                             \
  reg(R_A2) = kit::sext16(low16(kit::add(item_x(ENTRY_LABEL_LAYOUT, 2),                                              \
                                         static_cast<u32>(kit::as_signed(item_width(ENTRY_LABEL_LAYOUT, 2)) / 2)))); \
  reg(R_A3) = 14;                                                                                                    \
  KIT_CALL_NOADDR(N##1, eboot::text_centred_left_x);                                                                 \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), kit::sext16(low16(reg(R_V0))), Y, 1, COLOUR,   \
                       reg(R_S3), 2, 2)

// Entry text NUMBER of the entry in hand at value item K in colour 0 (calls N1, N2).
#define INFO_ENTRY_TEXT(N, NUMBER, K)                                                                \
  reg(R_A0) = reg(R_S0);                                                                             \
  reg(R_A1) = (NUMBER);                                                                              \
  KIT_CALL_NOADDR(N##1, entry_text_ptr_get);                                                         \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(ENTRY_VALUE_LAYOUT, K), \
                       item_y(ENTRY_VALUE_LAYOUT, K), 1, VALUE_COLOUR, reg(R_V0), 2, 2)

// A number in the buffer with the unit at UNIT_ID appended, at value item K (calls N1 to N4).
#define INFO_NUMBER(N, NUMBER, UNIT_ID, K)                                                           \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                        \
  reg(R_A1) = (NUMBER);                                                                              \
  reg(R_A2) = buffer();                                                                              \
  KIT_CALL_NOADDR(N##1, lobby_number_text);                                                          \
  KIT_CALL_NOADDR_WITH(N##2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(UNIT_ID)); \
  reg(R_A0) = buffer();                                                                              \
  reg(R_A1) = reg(R_V0);                                                                             \
  KIT_CALL_NOADDR(N##3, eboot::strcat);                                                              \
  KIT_CALL_NOADDR_WITH(N##4, eboot::text_print_offset, text_system(), item_x(ENTRY_VALUE_LAYOUT, K), \
                       item_y(ENTRY_VALUE_LAYOUT, K), 1, VALUE_COLOUR, buffer(), 2, 2)

// A game-data table 0 text of the id in ID at value item K (calls N1, N2).
#define INFO_TABLE_TEXT(N, ID, K)                                                                    \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                          \
  reg(R_A1) = (ID);                                                                                  \
  KIT_CALL_NOADDR(N##1, eboot::game_data_table0_record);                                             \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_print_offset, text_system(), item_x(ENTRY_VALUE_LAYOUT, K), \
                       item_y(ENTRY_VALUE_LAYOUT, K), 1, VALUE_COLOUR, reg(R_V0), 2, 2)

// One level mark appended to the buffer (calls N1, N2).
#define INFO_MARK(N)                                                                                            \
  KIT_CALL_NOADDR_WITH(N##1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(LEVEL_MARK_TEXT_ID)); \
  reg(R_A0) = buffer();                                                                                         \
  reg(R_A1) = reg(R_V0);                                                                                        \
  KIT_CALL_NOADDR(N##2, eboot::strcat)

// The digit text of V into the register R (call N).
#define INFO_DIGIT(N, V, R)                                                      \
  KIT_CALL_NOADDR_WITH(N, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),        \
                       psp_load_u16(kit::add(NUMBER_TEXT_IDS, kit::mul(2, V)))); \
  reg(R) = reg(R_V0)

// 0x09a8ca40 entry_info_panel_draw: a0 EntryListMenu; the frame as above. s0 the menu, s1
// the current-entry block, s2 the language, s3 a text across a call; s4 to s7 the position's
// digit texts, and in the level marks s4 the marks drawn, s5 the marks to draw.
KIT_ENTRIES(entry_info_panel_draw, inner(0x09a8d52c), inner(0x09a8d568), inner(0x09a8d56c), inner(0x09a8d574),
            inner(0x09a8d5a8), inner(0x09a8d5ac), inner(0x09a8d5c0), inner(0x09a8d6e8), inner(0x09a8d848),
            inner(0x09a8d84c));
KIT_BODY(entry_info_panel_draw) {
  KIT_BEGIN(entry_info_panel_draw);
  KIT_FRAME_OPEN(INFO_PANEL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_S0), ENTRY_LIST_MENU_ENTRY_ID));
  KIT_CALL_NOADDR(1, current_entry_block_get);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE));
  KIT_CALL_NOADDR_WITH(2, eboot::text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u16(ENTRY_COUNTER_BOX);
  reg(R_A2) = psp_load_u16(ENTRY_COUNTER_BOX + 2);
  reg(R_A3) = psp_load_u16(ENTRY_COUNTER_BOX + 4);
  reg(R_T0) = psp_load_u16(ENTRY_COUNTER_BOX + 6);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(4, eboot::ui_text_draw_style64);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(ENTRY_COUNTER_POSITION));
  reg(R_A2) = kit::sext16(psp_load_u16(ENTRY_COUNTER_POSITION + 2));
  reg(R_A3) = ENTRY_COUNTER_FORMAT;
  reg(R_T0) = psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_BALANCE));
  KIT_CALL_NOADDR(5, eboot::text_printf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, entry_info_frame_draw);
  KIT_CALL_NOADDR_WITH(7, eboot::text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_S1), ENTRY_DATA_HEADER_ID));
  KIT_CALL_NOADDR(8, eboot::record_id_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(9, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ENTRY_MARK_TEXT_ID));
    KIT_CALL_NOADDR_WITH(10, eboot::text_print_offset, text_system(), item_x(ENTRY_LABEL_LAYOUT, 5),
                         item_y(ENTRY_LABEL_LAYOUT, 5), 1, COMPLETED_COLOUR, reg(R_V0), 2, 2);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(11, entry_kind_get);
  reg(R_S4) = kit::sext8(reg(R_V0) & 0xFF);
  KIT_CALL_NOADDR_WITH(12, eboot::text_set_attr_pair, text_system(), 14, 14);
  KIT_CALL_NOADDR_WITH(13, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(kit::add(HOST_FIRST_LABEL_IDS, kit::mul(2, reg(R_S4)))));
  reg(R_S3) = reg(R_V0);
  // Kind 4, and kind 5 in languages 2 to 5, stand at x 300; the others are centred.
  if (reg(R_S4) == 4 || (reg(R_S4) == 5 && reg(R_S2) >= 2 && reg(R_S2) <= 5)) {
    KIT_CALL_NOADDR_WITH(14, eboot::text_print_offset, text_system(), KIND_FIXED_X, item_y(ENTRY_VALUE_LAYOUT, 0), 1,
                         kit::sext8(psp_load_u8(kit::add(HOST_FIRST_LABEL_COLOURS, reg(R_S4)))), reg(R_S3), 2, 2);
  } else {
    INFO_CENTRED(15, item_y(ENTRY_VALUE_LAYOUT, 0), kit::sext8(psp_load_u8(kit::add(HOST_FIRST_LABEL_COLOURS, reg(R_S4)))));
  }
  KIT_CALL_NOADDR_WITH(16, eboot::text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(17, entry_text_ptr_get);
  reg(R_S3) = reg(R_V0);
  INFO_CENTRED(18, item_y(ENTRY_VALUE_LAYOUT, 1), VALUE_COLOUR);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(19, lobby_flag_or_mode_3to5);
  if ((reg(R_V0) & 0xFF) == 0) {
    // The position 1-based (mod 256) and the row's count, two digits each.
    reg(R_V1) = kit::add(psp_load_u16(kit::add(reg(R_S0), ENTRY_LIST_MENU_LIST_CURSOR)), 1) & 0xFF;
    INFO_DIGIT(20, reg(R_V1) / 10, R_S4);
    reg(R_V1) = kit::add(psp_load_u16(kit::add(reg(R_S0), ENTRY_LIST_MENU_LIST_CURSOR)), 1) & 0xFF;
    INFO_DIGIT(21, reg(R_V1) % 10, R_S5);
    KIT_CALL_NOADDR_WITH(22, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(NUMBER_SEPARATOR_TEXT_ID));
    reg(R_S6) = reg(R_V0);
    reg(R_V1) = psp_load_u8(kit::add(reg(R_S0), kit::add(ENTRY_LIST_MENU_GROUP_COUNTS,
                                                          psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_ROW_GROUP)))));
    INFO_DIGIT(23, reg(R_V1) / 10, R_S7);
    reg(R_V1) = psp_load_u8(kit::add(reg(R_S0), kit::add(ENTRY_LIST_MENU_GROUP_COUNTS,
                                                          psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_ROW_GROUP)))));
    INFO_DIGIT(24, reg(R_V1) % 10, R_T2);
    reg(R_A0) = buffer();
    reg(R_A1) = ENTRY_POSITION_FORMAT;
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5);
    reg(R_T0) = reg(R_S6);
    reg(R_T1) = reg(R_S7);
    KIT_CALL_NOADDR(25, eboot::sprintf);
    KIT_CALL_NOADDR_WITH(26, eboot::text_print_offset, text_system(), item_x(ENTRY_LABEL_LAYOUT, 1),
                         item_y(ENTRY_LABEL_LAYOUT, 1), 1, VALUE_COLOUR, buffer(), 2, 2);
  }
  INFO_LABEL(27, 17, 11);
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_VIEW)));
  if (reg(R_V1) == 0) {
    INFO_LABEL(28, 7, 6);
    INFO_LABEL(29, 8, 7);
    INFO_LABEL(30, 9, 8);
    INFO_LABEL(31, 10, 9);
    INFO_LABEL(32, 12, 13);
    INFO_LABEL(33, 11, 10);
    INFO_LABEL(34, 4, 4);
    INFO_NUMBER(35, psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_AMOUNT_A)), COUNT_UNIT_TEXT_ID, 2);
    INFO_NUMBER(36, psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_AMOUNT_B)), COUNT_UNIT_TEXT_ID, 3);
    kit::div(psp_load_u32(kit::add(reg(R_S1), ENTRY_DATA_HEADER_DURATION)), 60);
    kit::div(guest_regs.lo, 30);
    INFO_NUMBER(37, guest_regs.lo, MINUTES_UNIT_TEXT_ID, 4);
    INFO_TABLE_TEXT(38, psp_load_u16(kit::add(RECORD_RANK_IDS, kit::mul(2, kit::sext8(psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_RANK)))))), 5);
    KIT_CALL_NOADDR_WITH(39, eboot::text_set_attr_351, text_system(), 16);
    INFO_ENTRY_TEXT(40, 4, 6);
    KIT_CALL_NOADDR_WITH(41, eboot::text_set_attr_351, text_system(), 14);
    KIT_CALL_NOADDR_WITH(42, eboot::text_set_attr_351, text_system(), 16);
    if (psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_REQUIREMENT)) < SECOND_PLACES) {
      INFO_TABLE_TEXT(43, psp_load_u16(kit::add(RECORD_CLASS_IDS, kit::mul(2, psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_REQUIREMENT))))), 7);
    }
    KIT_CALL_NOADDR_WITH(44, eboot::text_set_attr_351, text_system(), 14);
    goto done;
  }
  if (reg(R_V1) == 2) goto layout2;
  if (reg(R_V1) != 1) goto done;
  INFO_LABEL(45, 18, 6);
  INFO_LABEL(46, 19, 7);
  INFO_LABEL(47, 20, 12);
  INFO_LABEL(48, 6, 4);
  // The level marks: ids 10000 to 11999 and levels below 9 one mark per level; other ids of
  // level 9 and more the prefix and a mark per level above 8.
  psp_store_u8(buffer(), 0);
  reg(R_S6) = psp_load_u16(kit::add(reg(R_S1), ENTRY_DATA_HEADER_ID));
  reg(R_S5) = kit::sext8(psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_LEVEL)));
  if (reg(R_S6) >= MARKED_IDS_FIRST && reg(R_S6) < MARKED_IDS_END) goto plain_marks;
  if (kit::slt(reg(R_S5), HIGH_LEVEL)) goto reload_level;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(HIGH_LEVEL_PREFIX_TEXT_ID);
  KIT_CALL_NOADDR(49, eboot::game_data_table0_record);
  reg(R_A0) = buffer();
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(50, eboot::strcat);
  reg(R_S5) = kit::sub(reg(R_S5), 8);
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x09a8d52c);  // the marks after the prefix
    if (!kit::slt(reg(R_S4), reg(R_S5))) break;
    INFO_MARK(51);
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  goto marks_done;
reload_level:
  KIT_LABEL(0x09a8d568);  // levels below 9: the level read again
  reg(R_S5) = kit::sext8(psp_load_u8(kit::add(reg(R_S1), ENTRY_DATA_HEADER_LEVEL)));
plain_marks:
  KIT_LABEL(0x09a8d56c);
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x09a8d574);  // the plain marks
    if (!kit::slt(reg(R_S4), reg(R_S5))) break;
    INFO_MARK(52);
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
marks_done:
  // Both mark loops join here.
  KIT_LABEL(0x09a8d5a8, 0x09a8d5ac);
  reg(R_V1) = 0;
  do {
    KIT_LABEL(0x09a8d5c0);  // the marks' offsets into the frame
    psp_store_u16(kit::add(reg(R_SP), kit::add(OFFSETS_COPY, kit::mul(2, reg(R_V1)))),
                  psp_load_u16(kit::add(ENTRY_LEVEL_MARK_OFFSETS, kit::mul(2, reg(R_V1)))));
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < 7);
  KIT_CALL_NOADDR_WITH(53, eboot::text_print_offset, text_system(),
                       kit::sext16(low16(kit::add(psp_load_u16(kit::add(reg(R_SP), kit::add(OFFSETS_COPY, kit::mul(2, reg(R_S2))))),
                                        item_x(ENTRY_VALUE_LAYOUT, 8)))),
                       item_y(ENTRY_VALUE_LAYOUT, 8), 1, VALUE_COLOUR, buffer(), 2, 2);
  KIT_CALL_NOADDR_WITH(54, eboot::text_set_attr_351, text_system(), 16);
  INFO_ENTRY_TEXT(55, 1, 9);
  KIT_CALL_NOADDR_WITH(56, eboot::text_set_attr_351, text_system(), 14);
  KIT_CALL_NOADDR_WITH(57, eboot::text_set_attr_351, text_system(), 16);
  INFO_ENTRY_TEXT(58, 2, 10);
  KIT_CALL_NOADDR_WITH(59, eboot::text_set_attr_351, text_system(), 14);
  goto done;
layout2:
  KIT_LABEL(0x09a8d6e8);  // layout 2
  INFO_LABEL(60, 21, 6);
  INFO_LABEL(61, 22, 7);
  INFO_LABEL(62, 13, 4);
  INFO_ENTRY_TEXT(63, 5, 11);
  KIT_CALL_NOADDR_WITH(64, eboot::text_set_attr_351, text_system(), 16);
  INFO_ENTRY_TEXT(65, 3, 12);
  KIT_CALL_NOADDR_WITH(66, eboot::text_set_attr_351, text_system(), 14);
done:
  // The common end.
  KIT_LABEL(0x09a8d848, 0x09a8d84c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
