// The resident menu's status panel on the right of the screen: a heading with the time, the
// page title, one of six bodies chosen through the game's body table (the player object's entry
// groups and slots with their counts, a percentage, a capped total) and a footer of two
// labelled numbers; and the number column of the body lines.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/monster_queue.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {

using kit::reg;

namespace {

// Game data.
constexpr u32 BODIES = 6;

constexpr u32 PANEL_FRAME = 128;  // H +16, F +32, the number text +48, s0-s7 +80..+108, fp +112, ra +116
// Each array takes seven halfwords, 14 bytes, so it fits in the 16 bytes before the next area. The
// number text has 32 bytes, up to the saved s0 at +80; longer text would overwrite the saved
// registers.
constexpr u32 HEADING_ARRAY = 16, FOOTER_ARRAY = 32, NUMBER_TEXT = 48;
constexpr u32 NAME_X = 252, NUMBER_X = 392, KIND1_NUMBER_X = 385, FIRST_LINE_Y = 112, LINE_STEP = 16;
constexpr u32 TOTAL_CAP = 999999;

// The pointer is loaded again at each use instead of being kept in a register across calls.
u32 player() { return psp_load_u32(PLAY_STATE_PTR); }
// Valid only once s0 holds the context. Bit 0 asks for the first entries, bit 2 for the list
// instead of the slots, and bit 1 decides which slot state is shown.
u32 body_flags() { return psp_load_u8(reg(R_S0) + MENU_CONTEXT_BODY_FLAGS); }
// The language in s6 indexes the copied halfwords, so it has to be 0 to 6. The sum is cut to 16
// bits and sign-extended, which lets an offset be negative: 0xFFF6 stands for -10 and gives x 312.
u32 language_offset(u32 array) { return kit::sext16(psp_load_u16(reg(R_SP) + array + 2 * reg(R_S6)) + 322); }
// Writes relative to sp, so it can run only after the frame is open.
void copy_offsets(u32 array, u32 from) {
  for (u32 i = 0; i < 7; ++i) psp_store_u16(reg(R_SP) + array + 2 * i, psp_load_u16(from + 2 * i));
}

}  // namespace

// An entry line at (252, s3): the item name in s7 through the entry-line format.
#define PANEL_NAME_LINE(N)                            \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(ENTRY_LINE_MESSAGE)); \
  reg(R_A3) = reg(R_V0);                              \
  reg(R_A0) = text_system();                          \
  reg(R_A1) = NAME_X;                                 \
  reg(R_A2) = kit::sext16(reg(R_S3));                 \
  reg(R_T0) = reg(R_S7);                              \
  KIT_CALL_NOADDR(N##1, text_printf)

// The item name of item index in A1 into s7.
#define PANEL_ITEM_NAME(N)                                           \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                          \
  reg(R_A1) = psp_load_u16(ITEM_MESSAGES + 2 * reg(R_A1));           \
  KIT_CALL_NOADDR(N, game_data_table0_record);                       \
  reg(R_S7) = reg(R_V0)

// The number column at (X, s3): value s4... values in s5 (first) and s7 (second).
#define PANEL_NUMBERS(N, X)                           \
  reg(R_A0) = text_system();                          \
  reg(R_A1) = (X);                                    \
  reg(R_A2) = kit::sext16(reg(R_S3));                 \
  KIT_CALL_NOADDR(N##0, text_set_position);           \
  reg(R_A0) = reg(R_S0);                              \
  reg(R_A1) = reg(R_S5);                              \
  reg(R_A2) = reg(R_S7);                              \
  KIT_CALL_NOADDR(N##1, status_value_print)

// 0x08849d7c status_panel_draw: a0 MenuContext. s0 the context, s6 the language, s3 the line's
// y, s4 the slot or entry, s5 and s7 the numbers (s7 the name before them), s2 the group count,
// fp the footer row. 0x08849dd0 copies the heading offsets and draws the heading; the body
// entries (0x08849f00 first entries, 0x0884a108 slots or list with its choice at 0x0884a10c, the
// slot loop 0x0884a120, the list set-up 0x0884a268, loop 0x0884a280 and end 0x0884a348,
// 0x0884a35c kind-1 slots with the loop 0x0884a364, 0x0884a448 percentage, 0x0884a4e4 total,
// 0x0884a530 none) end in the footer at 0x0884a540.
constexpr kit::frame_layout STATUS_PANEL_DRAW_FRAME{
    PANEL_FRAME, {{R_RA, 116}, {R_FP, 112}, {R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100},
         {R_S6, 104}, {R_S7, 108}}};
// Each address here has its KIT_LABEL in the body below; a label that is added, moved or removed
// has to be changed in both places.
KIT_ENTRIES(status_panel_draw, inner(0x08849dd0), inner(0x08849f00), inner(0x0884a108), inner(0x0884a10c),
            inner(0x0884a120), inner(0x0884a268), inner(0x0884a280), inner(0x0884a348), inner(0x0884a35c),
            inner(0x0884a364), inner(0x0884a448), inner(0x0884a4e4), inner(0x0884a530), inner(0x0884a540));
// Values that must outlive a call sit in s registers or fp, which the calling convention
// preserves; the a, t and v registers are loaded afresh around each call. Every body ends by going
// to the footer, which depends only on s0, s6 and fp.
KIT_BODY(status_panel_draw) {
  KIT_BEGIN(status_panel_draw);
  KIT_FRAME_OPEN(STATUS_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S6) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  KIT_LABEL(0x08849dd0);
  copy_offsets(HEADING_ARRAY, HEADING_OFFSETS);
  KIT_CALL_NOADDR_WITH(1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(STATUS_PANEL_HEADING_MESSAGE));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = NAME_X;
  reg(R_A2) = 224;
  reg(R_A3) = 5;
  reg(R_T0) = NAME_STRING_FORMAT;
  KIT_CALL_NOADDR(2, text_printf_attr);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, byte46_kind_switch);
  // Only the low byte of the answer counts: 1 selects attribute 10 for the time printed next,
  // anything else attribute 0.
  reg(R_A1) = (reg(R_V0) & 0xFF) == 1 ? 10 : 0;
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(4, text_set_attr_302);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = language_offset(HEADING_ARRAY);
  reg(R_A2) = 224;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, menu_time_print);
  KIT_CALL_NOADDR_WITH(6, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16((PAGE_TITLES + 2 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE))));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = NAME_X;
  // One line step above the first body line: 112 - 16.
  reg(R_A2) = 96;
  reg(R_A3) = 5;
  reg(R_T0) = NAME_STRING_FORMAT;
  KIT_CALL_NOADDR(7, text_printf_attr);
  reg(R_A0) = text_system();
  // Undoes the attribute chosen for the time, so that the body lines start from 0.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, text_set_attr_302);
  // The default footer row, set before the jump because only the list body changes it.
  reg(R_FP) = 7;
  // A page of 6 or more has no slot in the body table; it skips the jump and gets just the
  // heading, the title and the footer.
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE) < BODIES) {
    KIT_JUMP(psp_load_u32(BODY_TABLE + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE)));
  }
  goto footer;

  KIT_LABEL(0x08849f00);
  // Without bit 0 this page draws the same slots or list as the entry at 0x0884a108.
  if ((body_flags() & 1) == 0) goto slots_or_list;
  reg(R_S3) = FIRST_LINE_Y;
  reg(R_A1) = psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS);
  PANEL_ITEM_NAME(10);
  PANEL_NAME_LINE(11);
  {
    const u32 p = player();
    // Two lines are drawn only if the second queue has entries and its first kind differs from the
    // first queue's. With equal kinds or an empty second queue, a single line covers both.
    const bool split = psp_load_u8(p + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_COUNT) != 0 && psp_load_u8(p + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_KINDS) != psp_load_u8(p + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS);
    if (split) {
      // The queue's count less the LEFT byte of its definition, kept to one byte: a count of 5
      // with 2 left shows 3.
      reg(R_S5) = (psp_load_u8(p + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNTS) - psp_load_u8(psp_load_u32(p + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_DEFINITIONS) + PLACEMENT_RECORD_LEFT)) & 0xFF;
    } else {
      // With a single line the number comes from the player object's counters instead: the two
      // halfwords at the second monster's kind are added and cut to 16 bits.
      const u32 k = psp_load_u8(psp_load_u32(p + QUEST_CONTEXT_SECOND_MONSTER) + GAME_ACTOR_KIND_BYTE);
      reg(R_S5) = (psp_load_u16(p + QUEST_CONTEXT_ID_COUNTERS + 2 * k) + psp_load_u16(p + QUEST_CONTEXT_KIND_COUNTS + 2 * k)) & 0xFFFF;
    }
    // Kept in s4 because the choice is needed again after the calls that print the first line's
    // number.
    reg(R_S4) = split ? 1 : 0;
  }
  // s7 held the item name until the name line was drawn; now it is the second number. This branch
  // runs only with bit 0 set, so status_value_print takes the one-number format.
  reg(R_S7) = 0;
  PANEL_NUMBERS(12, NUMBER_X);
  if (reg(R_S4) == 0) goto footer;
  reg(R_S3) = FIRST_LINE_Y + LINE_STEP;
  reg(R_A1) = psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_KINDS);
  PANEL_ITEM_NAME(13);
  PANEL_NAME_LINE(14);
  reg(R_S5) = (psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_COUNTS) -
               psp_load_u8(psp_load_u32(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_DEFINITIONS) + PLACEMENT_RECORD_LEFT)) & 0xFF;
  reg(R_S7) = 0;
  PANEL_NUMBERS(15, NUMBER_X);
  goto footer;

slots_or_list:
  KIT_LABEL(0x0884a108);
  reg(R_S3) = FIRST_LINE_Y;
  KIT_LABEL(0x0884a10c);
  // Both bodies start at the y in s3, and the bit is tested once, before either loop.
  if ((body_flags() & 4) != 0) goto list_body;
  reg(R_S4) = 0;
  KIT_LABEL(0x0884a120);
  // A slot in the wrong state is skipped before s3 moves, so it leaves no gap: if slot 0 is
  // skipped, slot 1 is drawn at y 112.
  for (; reg(R_S4) < 2; reg(R_S4) += 1) {
    reg(R_A0) = player();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(20, slot8_entry_state);
    // With bit 1 set only slots in state 3 are shown, with their kind's count against a fixed 1.
    // Otherwise only state 2 is shown, with numbers taken from the slot itself.
    if ((body_flags() & 2) != 0) {
      if (reg(R_V0) != 3) continue;
      reg(R_A0) = player();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(21, slot8_entry_id);
      reg(R_S2) = reg(R_V0);
      // Reads just the low byte of the halfword counter, so the number stays within 0 to 255.
      reg(R_S5) = psp_load_u8(player() + QUEST_CONTEXT_KIND_COUNTS + 2 * reg(R_S2));
      reg(R_S7) = 1;
    } else {
      if (reg(R_V0) != 2) continue;
      reg(R_A0) = player();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(22, slot8_entry_id);
      reg(R_S2) = reg(R_V0);
      reg(R_A0) = player();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(23, slot8_value_1854);
      reg(R_S7) = reg(R_V0) & 0xFF;
      reg(R_A0) = player();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(24, slot8_value_1838);
      // The first number is the difference of the slot's two values and the second is the whole:
      // 10 and 4 print as 6 and 10.
      reg(R_S5) = kit::sub(reg(R_S7), reg(R_V0)) & 0xFF;
    }
    // The name goes out first; the numbers wait in the frame's number text words meanwhile.
    psp_store_u32(reg(R_SP) + NUMBER_TEXT, reg(R_S5));
    psp_store_u32(reg(R_SP) + NUMBER_TEXT + 4, reg(R_S7));
    reg(R_A1) = reg(R_S2);
    PANEL_ITEM_NAME(25);
    PANEL_NAME_LINE(26);
    reg(R_S5) = psp_load_u32(reg(R_SP) + NUMBER_TEXT);
    reg(R_S7) = psp_load_u32(reg(R_SP) + NUMBER_TEXT + 4);
    PANEL_NUMBERS(27, NUMBER_X);
    reg(R_S3) += LINE_STEP;
  }
  goto footer;

list_body:
  KIT_LABEL(0x0884a268);
  // The count is read once and kept in s2, as it both bounds the loop and places the footer
  // afterwards.
  reg(R_S2) = psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNT);
  reg(R_S4) = 0;
  KIT_LABEL(0x0884a280);
  for (; kit::slt(reg(R_S4), reg(R_S2)); reg(R_S4) += 1) {
    // An entry with a count of 0 takes no line, though it is still included in s2.
    if (psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNTS + reg(R_S4)) == 0) continue;
    reg(R_A1) = psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS + reg(R_S4));
    PANEL_ITEM_NAME(30);
    PANEL_NAME_LINE(31);
    // Loaded only now because s7 carried the item name through the name line. The subtraction
    // below needs it first.
    reg(R_S7) = psp_load_u8(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNTS + reg(R_S4));
    // The definitions are an array of pointers, hence the step of 4 where the counts and kinds
    // step by 1. A count of 6 with 2 left gives 4, printed before the 6.
    reg(R_S5) = (reg(R_S7) - psp_load_u8(psp_load_u32(player() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_DEFINITIONS + 4 * reg(R_S4)) + PLACEMENT_RECORD_LEFT)) & 0xFF;
    PANEL_NUMBERS(32, NUMBER_X);
    reg(R_S3) += LINE_STEP;
  }
  KIT_LABEL(0x0884a348);
  // Four lines reach y 160, and the usual footer starts at 176, right beneath them. Row 8 moves it
  // to 192 and keeps a blank line between.
  if (!kit::slt(reg(R_S2), 4)) reg(R_FP) = 8;
  goto footer;

  KIT_LABEL(0x0884a35c);
  reg(R_S3) = FIRST_LINE_Y;
  reg(R_S4) = 0;
  KIT_LABEL(0x0884a364);
  // Works like the slot loop above but takes only state 1, and a skipped slot again uses no line.
  for (; reg(R_S4) < 2; reg(R_S4) += 1) {
    reg(R_A0) = player();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(40, slot8_entry_state);
    if (reg(R_V0) != 1) continue;
    reg(R_A0) = player();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(41, slot8_entry_id);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    // These names come from table 1, by the id directly, while the other bodies go through the
    // item messages and table 0.
    KIT_CALL_NOADDR(42, game_data_table1_record);
    reg(R_S7) = reg(R_V0);
    PANEL_NAME_LINE(43);
    reg(R_A0) = player();
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 0;
    // Both numbers are fetched after the name line, since s7 is the name until then. The id in s2
    // is the key for each lookup, and the second also takes the slot.
    KIT_CALL_NOADDR(44, lookup_id_in_four_pairs);
    reg(R_S5) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = player();
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(45, slot8_entry_value_if_id);
    reg(R_S7) = reg(R_V0) & 0xFFFF;
    PANEL_NUMBERS(46, KIND1_NUMBER_X);
    reg(R_S3) += LINE_STEP;
  }
  goto footer;

  KIT_LABEL(0x0884a448);
  reg(R_A0) = reg(R_SP) + NUMBER_TEXT;
  reg(R_A1) = COUNT_FORMAT;
  // The byte is signed and counts steps of ten down from 100: 0 gives 100, 3 gives 70 and 10 gives
  // 0.
  reg(R_A2) = kit::mul(kit::sub(10, kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911))), 10);
  KIT_CALL_NOADDR(50, sprintf);
  KIT_CALL_NOADDR_WITH(51, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(PERCENT_FORMAT_MESSAGE));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = 336;
  reg(R_A2) = 96;
  // The digits go in as text, because the message fetched above is the format and takes the
  // formatted number as its argument.
  reg(R_T0) = reg(R_SP) + NUMBER_TEXT;
  KIT_CALL_NOADDR(52, text_printf);
  KIT_CALL_NOADDR_WITH(53, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(PERCENT_LABEL_MESSAGE));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = NAME_X;
  reg(R_A2) = FIRST_LINE_Y;
  reg(R_A3) = NAME_STRING_FORMAT;
  KIT_CALL_NOADDR(54, text_printf);
  goto footer;

  KIT_LABEL(0x0884a4e4);
  reg(R_A0) = player();
  KIT_CALL_NOADDR(60, sum_words_1456_1460);
  // An unsigned comparison, so a sum with its top bit set is capped as well: 999999 stays and
  // 1000000 becomes 999999.
  reg(R_T0) = reg(R_V0) >= TOTAL_CAP + 1 ? TOTAL_CAP : reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = 350;
  reg(R_A2) = FIRST_LINE_Y;
  reg(R_A3) = TOTAL_FORMAT;
  reg(R_T1) = 2000;
  KIT_CALL_NOADDR(61, text_printf);
  goto footer;

  // A page with no body of its own still needs a target for its slot in the table.
  KIT_LABEL(0x0884a530);
  goto footer;

footer:
  KIT_LABEL(0x0884a540);
  // The footer's offsets are copied here, where all paths meet, so even a page without a body has
  // them.
  copy_offsets(FOOTER_ARRAY, FOOTER_OFFSETS);
  reg(R_A0) = text_system();
  // Attribute 5 colours nothing but the two labels; it goes back to 0 before the numbers are
  // printed.
  reg(R_A1) = 5;
  KIT_CALL_NOADDR(70, text_set_attr_302);
  KIT_CALL_NOADDR_WITH(71, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(FOOTER_LABELS));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = NAME_X;
  // Row 7 puts the labels at y 176 and 192, row 8 at 192 and 208. The numbers further down repeat
  // the same sums, so a change here has to be made there too.
  reg(R_A2) = kit::sext16(16 * (reg(R_FP) + 4));
  reg(R_A3) = NAME_STRING_FORMAT;
  KIT_CALL_NOADDR(72, text_printf);
  KIT_CALL_NOADDR_WITH(73, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16((FOOTER_LABELS + 2)));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = NAME_X;
  reg(R_A2) = kit::sext16(16 * (reg(R_FP) + 5));
  reg(R_A3) = NAME_STRING_FORMAT;
  KIT_CALL_NOADDR(74, text_printf);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(75, text_set_attr_302);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(76, save_link_field_get);
  // The call returns an address, and the first footer number is the word 8 bytes into it.
  reg(R_A3) = psp_load_u32(reg(R_V0) + 8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = language_offset(FOOTER_ARRAY);
  reg(R_A2) = kit::sext16(16 * (reg(R_FP) + 4));
  KIT_CALL_NOADDR(77, menu_number_print);
  reg(R_A3) = psp_load_u32(player() + QUEST_CONTEXT_BASE_AMOUNT);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = language_offset(FOOTER_ARRAY);
  reg(R_A2) = kit::sext16(16 * (reg(R_FP) + 5));
  KIT_CALL_NOADDR(78, menu_number_print);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PANEL_NAME_LINE
#undef PANEL_ITEM_NAME
#undef PANEL_NUMBERS

// 0x0884a66c status_value_print: a0 MenuContext, a1 value, a2 second value; the number column
// at the current text position, one number when the body flags' bit 0 is set, else two (a tail
// call of text_printf_here).
KIT_BODY(status_value_print) {
  KIT_ENTER(status_value_print);
  // The flag is read first because a0 is replaced by the text system further down.
  const bool one = (psp_load_u8(reg(R_A0) + MENU_CONTEXT_BODY_FLAGS) & 1) != 0;
  // The arguments each move up one register, and the last has to move first: setting a2 before a3
  // would lose the second value. Both are cut to 16 bits.
  reg(R_A3) = reg(R_A2) & 0xFFFF;
  reg(R_A2) = reg(R_A1) & 0xFFFF;
  // The second value stays in a3 in either case; the format decides whether one number or two are
  // printed.
  reg(R_A1) = one ? COLUMN_FORMAT_ONE : COLUMN_FORMAT_TWO;
  reg(R_A0) = text_system();
  // The position must already be set, as PANEL_NUMBERS does just before. The print routine returns
  // straight to this routine's caller.
  KIT_TAIL(text_printf_here);
}

}  // namespace game::eboot
