// The record card: a box with the record's icon, its badge, a name line and nine label rows, and
// unless the short form is asked for, a second box with a number, the names of the record's set
// flags and up to three further names. Texts go to the text system, sprites to the draw layer.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/ui_icons.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {

using kit::reg;

namespace {
// The card shows a RosterRecord; +75 (the class byte) is the second of its VALUES_74.

// Game data.
constexpr u32 ROW_LABELS[9] = {0x089AD104, 0x089AD106, 0x089AC89A, 0x089AC89C, 0x089AD108,
                               0x089AD112, 0x089AD10A, 0x089AD10C, 0x089AD10E};
// With 36 entries the table has more flags than a 32-bit word has bits, which is why the flags
// span two words and the loop below tests them with a 64-bit shift.
constexpr u32 FLAG_ORDER_COUNT = 36;
constexpr u32 BOX_SPRITE = 469, ICON_SPRITE = 239, BADGE_SPRITE = 468, STAR_SPRITE = 467;

// The frame (272 bytes): the saved registers at +24 .. +60, then the values the body keeps.
constexpr u32 FRAME = 272, F_LABEL_PIXELS = 68, F_LABEL_CHARS = 72, F_Y = 76, F_X = 80, F_BOX_HEIGHT = 84,
              F_LANGUAGE = 88, F_MODE = 92, F_X_HALF = 98, F_SECOND = 100, F_WIDTHS = 200, F_CLASSES = 216,
              F_LAYOUT = 248;

// Keeps the low 16 bits and sign-extends them, so coordinates behave as signed halfwords: 0x10064
// becomes 100 and 0xFFFD becomes -3.
u32 s16_of(u32 v) { return kit::sext16(v & 0xFFFF); }
// Reads the copy in the frame, not the game's table, so it is valid only after the first copy loop
// has finished and while sp is the opened frame. The index runs from 0 to 11.
u32 layout(u32 i) { return kit::sext16(psp_load_u16(reg(R_SP) + F_LAYOUT + 2 * i)); }
u32 frame_word(u32 at) { return psp_load_u32(reg(R_SP) + at); }
u32 record_byte(u32 at) { return psp_load_u8(reg(R_S1) + at); }
// Reads through s1 again on each call, so s1 must already hold the record.
bool record_used() { return record_byte(ROSTER_RECORD_STATE) != 0; }
bool lobby_mode() { return (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0; }
u32 star_count() {
  // The halfword is signed: 0x8000 counts as -32768 and gives no stars. Each bound belongs to the
  // step above it, so 4499 gives two stars and 4500 gives three; from 7000 on it is five.
  const s32 p = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + ROSTER_RECORD_GROWTH_VALUE)));
  return p < 1000 ? 0 : p < 2500 ? 1 : p < 4500 ? 2 : p < 6000 ? 3 : p < 7000 ? 4 : 5;
}
// The halfword copies into the frame: t4 = the source, t5 = the destination, t6 = the halfwords
// (or pairs) left; no call lies inside.
void copy_args(u32 from, u32 to, u32 n) {
  reg(R_T4) = from;
  reg(R_T5) = reg(R_SP) + to;
  // This counts loop turns, not bytes: a turn moves a word for the first two tables and a halfword
  // for the others. The loops test t6 only after a turn, so n must be at least 1.
  reg(R_T6) = n;
}
}  // namespace

// text_printf(T, x, y, format, v0).
#define CARD_PRINT(N, X, Y) KIT_CALL_NOADDR_WITH(N, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16_of(X), s16_of(Y), UI_FORMAT_ONE_STRING, reg(R_V0))

// 0x08833290 ui_record_card_draw: a1 x, a2 y (16 bits each), a3 the CardRecord, t0 mode (1 =
// the first box only). s0 = the context, s1 = the record, s2 = x, s3 = y, s4 = the label
// colour, s5/s6 = the current column and line, s7 = the value column, then the line count;
// fp = the loop index.
constexpr kit::frame_layout UI_RECORD_CARD_DRAW_FRAME{FRAME, {
    {R_RA, 60}, {R_FP, 56}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48},
    {R_S7, 52}}};
// The inner addresses are the KIT_LABEL points of the body. No C++ local lives across one of them;
// what later code needs is in registers or in the frame, and a change to the body must keep it
// that way.
KIT_ENTRIES(ui_record_card_draw, inner(0x088332e0), inner(0x08833310), inner(0x08833340), inner(0x08833ad4),
            inner(0x08833afc), inner(0x08834034), inner(0x0883414c), inner(0x08834268), inner(0x088342d4),
            inner(0x088342d8));
// An empty record still gets both boxes with their labels and separators, but no values. Mode 1
// leaves after the nine rows, and an empty record leaves after the second separator; both go
// through done, so the frame is closed in one place.
KIT_BODY(ui_record_card_draw) {
  KIT_BEGIN(ui_record_card_draw);
  KIT_FRAME_OPEN(UI_RECORD_CARD_DRAW_FRAME);
  // The context and the record move to saved registers first, because the copies and calls below
  // load a0 to t6 with their own values.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = s16_of(reg(R_A1));
  reg(R_S3) = s16_of(reg(R_A2));
  psp_store_u32(reg(R_SP) + F_Y, s16_of(reg(R_A2)));
  psp_store_u32(reg(R_SP) + F_X, reg(R_A1) & 0xFFFF);
  psp_store_u32(reg(R_SP) + F_MODE, reg(R_T0));
  psp_store_u16(reg(R_SP) + F_X_HALF, static_cast<u16>(reg(R_A1)));
  // Six words are the 12 halfwords of the layout: 24 bytes from +248, which end exactly at the
  // frame's size of 272.
  copy_args(UI_RECORD_CARD_LAYOUT, F_LAYOUT, 6);
  do {
    KIT_LABEL(0x088332e0);  // L, two halfwords a turn
    psp_store_u32(reg(R_T5), psp_load_u32(reg(R_T4)));
    reg(R_T4) = kit::add(reg(R_T4), 4);
    reg(R_T5) = kit::add(reg(R_T5), 4);
    reg(R_T6) = kit::sub(reg(R_T6), 1);
  } while (reg(R_T6) != 0);
  // Eight words are 16 class entries, filling +216 up to the layout at +248; one more would
  // overwrite it.
  copy_args(CLASS_MAP, F_CLASSES, 8);
  do {
    KIT_LABEL(0x08833310);  // M
    psp_store_u32(reg(R_T5), psp_load_u32(reg(R_T4)));
    reg(R_T4) = kit::add(reg(R_T4), 4);
    reg(R_T5) = kit::add(reg(R_T5), 4);
    reg(R_T6) = kit::sub(reg(R_T6), 1);
  } while (reg(R_T6) != 0);
  // Seven halfwords, one for each language, take +200 to +213.
  copy_args(LABEL_WIDTHS, F_WIDTHS, 7);
  do {
    KIT_LABEL(0x08833340);  // W, one halfword a turn; the first box follows
    psp_store_u16(reg(R_T5), psp_load_u16(reg(R_T4)));
    reg(R_T4) = kit::add(reg(R_T4), 2);
    reg(R_T5) = kit::add(reg(R_T5), 2);
    reg(R_T6) = kit::sub(reg(R_T6), 1);
  } while (reg(R_T6) != 0);
  {
    // The language picks one of the seven widths just copied, so it must be 0 to 6.
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 chars = kit::sext16(psp_load_u16(reg(R_SP) + F_WIDTHS + kit::mul(2, language)));
    psp_store_u32(reg(R_SP) + F_LANGUAGE, language);
    psp_store_u32(reg(R_SP) + F_LABEL_CHARS, chars);
    // A character takes 14 pixels: a width of 5 puts the separators 70 pixels right of the labels.
    // The count is kept as well, because the second box adds its own characters to it.
    psp_store_u32(reg(R_SP) + F_LABEL_PIXELS, kit::mul(14, chars));
    psp_store_u32(reg(R_SP) + F_BOX_HEIGHT, layout(1));
  }
  // The colour of labels and separators for the whole card: 5 for a used record, 9 for an empty
  // one. Values switch to colour 0, so s4 has to be set again before the next label.
  reg(R_S4) = record_used() ? 5 : 9;
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(1, text_set_attr_pair);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = layout(0);
  reg(R_T0) = layout(1);
  reg(R_T1) = 255;
  reg(R_T2) = BOX_SPRITE;
  KIT_CALL_NOADDR(2, ui_text_box_draw);
  {
    // One shade goes into all three colour arguments, so an empty record's icon is dimmed to about
    // half without a tint.
    const u32 shade = record_used() ? 255 : 127;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = s16_of(kit::add(reg(R_S2), layout(2)));
    reg(R_A2) = s16_of(kit::add(reg(R_S3), layout(3)));
    reg(R_A3) = 24;
    reg(R_T0) = 24;
    reg(R_T1) = shade;
    reg(R_T2) = shade;
    reg(R_T3) = shade;
    // The eight argument registers are taken, so the ninth argument goes on the stack at sp + 0,
    // below the saved registers that start at +24.
    psp_store_u32(reg(R_SP), ICON_SPRITE);
  }
  KIT_CALL_NOADDR(3, ui_sprite_draw_rgb);
  if (record_used() && (record_byte(ROSTER_RECORD_STATE) & ROSTER_RECORD_STATE_BAND_ACTIVE) != 0) {
    // At a fixed place on the screen, wherever the card is.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 154;
    reg(R_A2) = 16;
    reg(R_A3) = 76;
    reg(R_T0) = 76;
    reg(R_T1) = BADGE_SPRITE;
    KIT_CALL_NOADDR(4, ui_sprite_draw_at);
  }

  // The name line.
  reg(R_S5) = s16_of(kit::add(reg(R_S2), layout(4)));
  reg(R_S6) = s16_of(kit::add(reg(R_S3), layout(5)));
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S4));
  // The looked-up text comes back in v0 and CARD_PRINT passes v0 on, so no other call may come
  // between a lookup and its print.
  KIT_CALL_NOADDR_WITH(6, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(VALUE_SEPARATOR));
  CARD_PRINT(7, reg(R_S5), reg(R_S6));
  if (record_used()) {
    // In lobby mode the name number in the record selects a message id, two bytes each; otherwise
    // the name is a fixed field of the game state and the record's number is not used.
    if (lobby_mode()) {
      KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::mul(2, (record_byte(ROSTER_RECORD_NAME_NUMBER))))));
      // The name waits in s7 because the colour call comes before the print and v0 need not
      // survive it. s7 is free here: the value column is set only after the name line.
      reg(R_S7) = reg(R_V0);
    } else {
      reg(R_S7) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_COMPANION_NAME;
    }
    KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    reg(R_V0) = reg(R_S7);
    CARD_PRINT(10, kit::add(reg(R_S5), 14), reg(R_S6));
  }

  // The label rows: label, separator, and the value of a used record.
  reg(R_S5) = s16_of(kit::add(reg(R_S2), layout(6)));
  // Separators stand at this column and values 14 pixels further right. With labels at 108 and 70
  // label pixels, that is 178 and 192.
  reg(R_S7) = s16_of(kit::add(reg(R_S5), frame_word(F_LABEL_PIXELS)));
// Draws label and separator of row R, 16 pixels below the row before, and ends in an open if, so
// the braces after each use are the value part and run only for a used record. N is pasted with a
// digit to number the calls: 11 gives 111 to 116, clear of the plain numbers, which stop at 50.
#define CARD_ROW(N, R)                                                         \
  reg(R_S6) = s16_of(kit::add(kit::add(reg(R_S3), layout(7)), 16 * (R)));     \
  KIT_CALL_NOADDR_WITH(N##1, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S4)); \
  KIT_CALL_NOADDR_WITH(N##2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((ROW_LABELS[R]))); \
  CARD_PRINT(N##3, reg(R_S5), reg(R_S6));                                      \
  KIT_CALL_NOADDR_WITH(N##4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(VALUE_SEPARATOR)); \
  CARD_PRINT(N##5, reg(R_S7), reg(R_S6));                                      \
  if (record_used()) {                                                         \
    KIT_CALL_NOADDR_WITH(N##6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0); \
  }                                                                            \
  if (record_used())
  CARD_ROW(11, 0) {
    // The short form leaves this value blank, though its label and separator are drawn. The text
    // is read straight from the record, so no lookup is needed.
    if (frame_word(F_MODE) != 1) {
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = s16_of(kit::add(reg(R_S7), 14));
      reg(R_A2) = reg(R_S6);
      reg(R_A3) = reg(R_S1) + ROSTER_RECORD_NAME;
      KIT_CALL_NOADDR(12, text_put_wide_at);
    }
  }
  CARD_ROW(13, 1) {
    // The stored level counts from 0, so a byte of 9 is shown as 10.
    reg(R_V0) = kit::add(record_byte(ROSTER_RECORD_VISITOR_LEVEL), 1);
    KIT_CALL_NOADDR_WITH(14, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16_of((kit::add(reg(R_S7), 14))), s16_of(reg(R_S6)), ONE_QUANTITY_FORMAT, reg(R_V0));
  }
  CARD_ROW(15, 2) {
    // The short form takes the record's own float, cut towards zero and then to 16 signed bits:
    // -2.9 shows as -2 and 70000 as 4464. The full form asks record_stat24_value for the number
    // instead.
    if (frame_word(F_MODE) == 1) {
      reg(R_V0) = s16_of(kit::trunc_w(psp_load_float(reg(R_S1) + ROSTER_RECORD_LEVEL_VALUE_A)));
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(16, record_stat24_value);
    }
    KIT_CALL_NOADDR_WITH(17, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16_of((kit::add(reg(R_S7), 14))), s16_of(reg(R_S6)), ONE_QUANTITY_FORMAT, reg(R_V0));
  }
  CARD_ROW(18, 3) {
    if (frame_word(F_MODE) == 1) {
      reg(R_V0) = s16_of(kit::trunc_w(psp_load_float(reg(R_S1) + ROSTER_RECORD_LEVEL_VALUE_B)));
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(19, record_stat28_value);
    }
    KIT_CALL_NOADDR_WITH(20, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16_of((kit::add(reg(R_S7), 14))), s16_of(reg(R_S6)), ONE_QUANTITY_FORMAT, reg(R_V0));
  }
  CARD_ROW(21, 4) {
    reg(R_FP) = 0;
    // The test comes before the first turn, so a count of 0 draws nothing. Stars are 16 pixels
    // apart: with s7 at 178, three of them stand at 192, 208 and 224.
    while (reg(R_FP) < star_count()) {
      KIT_LABEL(0x08833ad4);  // the stars
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = s16_of(kit::add(kit::add(reg(R_S7), 14), kit::mul(16, reg(R_FP))));
      reg(R_A2) = reg(R_S6);
      reg(R_A3) = STAR_SPRITE;
      KIT_CALL_NOADDR(22, ui_sprite_draw);
      reg(R_FP) = kit::add(reg(R_FP), 1);
    }
  }
  KIT_LABEL(0x08833afc);  // rows 5 to 8, then the second box
  CARD_ROW(23, 5) {
    // The type byte is a signed index here, so 0xFF reads the id just before LOBBY_NAME_IDS_ROW5,
    // two bytes lower.
    if (lobby_mode()) {
      KIT_CALL_NOADDR_WITH(24, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(kit::add(LOBBY_NAME_IDS_ROW5, kit::mul(2, (kit::sext8(record_byte(ROSTER_RECORD_TYPE)))))));
    } else {
      reg(R_V0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_NAME;
    }
    CARD_PRINT(25, kit::add(reg(R_S7), 14), reg(R_S6));
  }
  CARD_ROW(26, 6) {
    KIT_CALL_NOADDR_WITH(27, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((CLASS_NAMES_A + 2 * record_byte(ROSTER_RECORD_VALUES_74 + 1))));
    CARD_PRINT(28, kit::add(reg(R_S7), 14), reg(R_S6));
  }
  CARD_ROW(29, 7) {
    KIT_CALL_NOADDR_WITH(30, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((record_byte(ROSTER_RECORD_VALUE_44) == 1 ? TEXT_KIND_ONE : TEXT_KIND_OTHER)));
    CARD_PRINT(31, kit::add(reg(R_S7), 14), reg(R_S6));
  }
  CARD_ROW(32, 8) {
    // The class byte goes through the map in the frame first, unlike row 6, which uses it
    // directly: class 3 with a map entry of 5 takes the sixth name id. The map has 16 entries, so
    // the byte must be below 16.
    KIT_CALL_NOADDR_WITH(33, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((CLASS_NAMES_B + 2 * psp_load_u16(reg(R_SP) + F_CLASSES + 2 * record_byte(ROSTER_RECORD_VALUES_74 + 1)))));
    CARD_PRINT(34, kit::add(reg(R_S7), 14), reg(R_S6));
  }
#undef CARD_ROW
  if (frame_word(F_MODE) == 1) goto done;

  // The second box, right below the first, and its label and separator.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = s16_of(kit::add(reg(R_S3), frame_word(F_BOX_HEIGHT)));
  reg(R_A3) = layout(8);
  reg(R_T0) = layout(9);
  reg(R_T1) = 255;
  reg(R_T2) = BOX_SPRITE;
  KIT_CALL_NOADDR(35, ui_text_box_draw);
  // Both text offsets count from the card's corner in s2 and s3, not from the top of the second
  // box.
  reg(R_S5) = s16_of(kit::add(reg(R_S2), layout(10)));
  reg(R_S6) = s16_of(kit::add(reg(R_S3), layout(11)));
  KIT_CALL_NOADDR_WITH(36, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S4));
  KIT_CALL_NOADDR_WITH(37, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(TEXT_SECOND_LABEL));
  CARD_PRINT(38, reg(R_S5), reg(R_S6));
  // 49 halfwords are seven languages of seven halfwords each. They fill +100 to +197, just below
  // the widths at +200.
  copy_args(UI_RECORD_CARD_SECOND_OFFSETS, F_SECOND, 49);
  do {
    KIT_LABEL(0x08834034);  // S, one halfword a turn; the separator and the number follow
    psp_store_u16(reg(R_T5), psp_load_u16(reg(R_T4)));
    reg(R_T4) = kit::add(reg(R_T4), 2);
    reg(R_T5) = kit::add(reg(R_T5), 2);
    reg(R_T6) = kit::sub(reg(R_T6), 1);
  } while (reg(R_T6) != 0);
  {
    // A row is 14 bytes. Its first halfword is added to the label's characters and its second is a
    // signed shift in pixels: from 108, 2 + 5 characters and -3 give 108 + 98 - 3 = 203.
    const u32 row = reg(R_SP) + F_SECOND + kit::mul(14, frame_word(F_LANGUAGE));
    const u32 chars = kit::add(kit::sext16(psp_load_u16(row)), frame_word(F_LABEL_CHARS));
    reg(R_S7) = s16_of(kit::add(kit::add(reg(R_S5), kit::mul(14, chars)), kit::sext16(psp_load_u16(row + 2))));
  }
  KIT_CALL_NOADDR_WITH(39, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(VALUE_SEPARATOR));
  CARD_PRINT(40, reg(R_S7), reg(R_S6));
  if (!record_used()) goto done;
  KIT_CALL_NOADDR_WITH(41, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(42, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(TEXT_NUMBER_UNIT));
  // The unit text is saved into t1, the print's sixth argument, and the number follows in t0 as
  // the fifth.
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = s16_of(kit::add(reg(R_S7), 14));
  reg(R_A2) = reg(R_S6);
  reg(R_A3) = FORMAT_NUMBER_TEXT;
  reg(R_T0) = psp_load_u32(reg(R_S1) + ROSTER_RECORD_VISITOR_POINTS);
  KIT_CALL_NOADDR(43, text_printf);

  // The names of the set flags in display order, one line each from line 1 on.
  KIT_CALL_NOADDR_WITH(44, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S7) = 1;
  reg(R_FP) = 0;
  do {
    KIT_LABEL(0x0883414c);
    // The value 1 is passed as a pair, low word in a0 and high word in a1, and the result returns
    // in v0 and v1. For flag 33, v0 is 0 and v1 is 2.
    reg(R_A0) = 1;
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u8(FLAG_ORDER_TABLE + reg(R_FP));
    KIT_CALL_NOADDR(45, u64_shift_left);
    if ((reg(R_V0) & psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS)) != 0 ||
        (reg(R_V1) & psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4)) != 0) {
      // The name id is found by the flag's own number, not by its place in the display order.
      KIT_CALL_NOADDR_WITH(46, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((FLAG_NAME_IDS + 2 * psp_load_u8(FLAG_ORDER_TABLE + reg(R_FP)))));
      CARD_PRINT(47, reg(R_S5), kit::add(reg(R_S6), kit::mul(16, reg(R_S7))));
      // Only a printed name takes a line, so flags that are not set leave no gaps.
      reg(R_S7) = kit::add(reg(R_S7), 1);
    }
    reg(R_FP) = kit::add(reg(R_FP), 1);
  } while (reg(R_FP) < FLAG_ORDER_COUNT);

  // The further names, greyed; a negative index is none.
  KIT_CALL_NOADDR_WITH(48, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 9);
  reg(R_FP) = 0;
  do {
    KIT_LABEL(0x08834268);
    // The sign decides: 0xFF is skipped, while 0 is a valid index and names entry 0. Lines go on
    // from the last flag name, since s7 is not reset.
    if (kit::as_signed(kit::sext8(record_byte(ROSTER_RECORD_ORDER_ITEMS + reg(R_FP)))) >= 0) {
      KIT_CALL_NOADDR_WITH(49, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((FLAG_NAME_IDS + 2 * record_byte(ROSTER_RECORD_ORDER_ITEMS + reg(R_FP)))));
      CARD_PRINT(50, reg(R_S5), kit::add(reg(R_S6), kit::mul(16, reg(R_S7))));
      reg(R_S7) = kit::add(reg(R_S7), 1);
    }
    reg(R_FP) = kit::add(reg(R_FP), 1);
  } while (reg(R_FP) < 3);

done:
  KIT_LABEL(0x088342d4);
  // ra is reloaded on its own before the rest of the frame is closed, and the entry between the
  // two steps relies on that order.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088342d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef CARD_PRINT

}  // namespace game::eboot
