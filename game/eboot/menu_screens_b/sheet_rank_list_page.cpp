// The record sheet's rank list page (page kind 8): in the left box a scrolling list of the
// RecordSheet's 20 entries that hold a first-rank time, with a pulsing cursor frame; in the
// right box the five ranks of the entry under the cursor, each a time and a number with up to
// four icons. It draws, and recounts the view's present-entry byte +33 every frame; its texts
// come from the lobby task overlay, so it runs only while that overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/sheet_list_page.h"
#include "game/eboot/ui_drawing/ui_pulse.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {


constexpr u32 SECOND_WORDS = RECORD_SHEET_RANK_NUMBERS - RECORD_SHEET_RANK_TIMES;
constexpr u32 VISIBLE_ROWS = 10;
constexpr u32 ICON_DIGITS = 4;
constexpr u32 NO_ICON = 11;
constexpr u32 ROW_PITCH = 18;
constexpr u32 RANK_PITCH = 36;
constexpr u32 LIST_TOP = 57;

// Bar pieces: the left end, nine middle pieces from x 38 every 16 pixels, the right end.
constexpr u32 BAR_LEFT = 345, BAR_MIDDLE = 346, BAR_RIGHT = 347;
constexpr u32 BAR_ALPHA = 102;
constexpr u32 BAR_LAST_MIDDLE_X = 166;

// The frame: the sheet +84, the pulse byte +80, the selected entry +76; s0..s7 +44..+72, fp
// +88, ra +92; the callees' stack words from +0.
constexpr u32 FRAME_SHEET = 84;
constexpr u32 FRAME_PULSE = 80;
constexpr u32 FRAME_SELECTED = 76;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 view_count() { return psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_RANK_COUNT); }
u32 sheet() { return psp_load_u32(reg(R_SP) + FRAME_SHEET); }

}  // namespace

// A scroll arrow at (104, y): sprite 157 in (0, 192, 64), mirrored as `mirror` says.
#define RANK_ARROW_ARGS(y, mirror)    \
  reg(R_A0) = menu_context();         \
  reg(R_A1) = 104;                    \
  reg(R_A2) = (y);                    \
  reg(R_A3) = 0;                      \
  reg(R_T0) = 192;                    \
  reg(R_T1) = 64;                     \
  reg(R_T2) = 157;                    \
  reg(R_T3) = (mirror)

// A piece of the cursor frame: `sprite` stretched to w x h at (x, y) in (32, pulse, 32).
#define RANK_CURSOR_PIECE(N, x, y, w, h, sprite)           \
  psp_store_u32(reg(R_SP), sprite);                        \
  reg(R_A0) = menu_context();                              \
  reg(R_A1) = (x);                                         \
  reg(R_A2) = (y);                                         \
  reg(R_A3) = (w);                                         \
  reg(R_T0) = (h);                                         \
  reg(R_T1) = 32;                                          \
  reg(R_T2) = psp_load_u8(reg(R_SP) + FRAME_PULSE);        \
  reg(R_T3) = 32;                                          \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb)

// One icon digit of a packed word (fp holds the codes still to draw, s5 the digit): the digit
// at x0 + 18 x s5 on the icon row s3 unless it is 11, then the next digit in fp.
#define RANK_ICON_DIGIT(N, x0)                                             \
  kit::divu(reg(R_FP), SHEET_ICON_CODES);                                  \
  reg(R_FP) = guest_regs.lo;                                               \
  if (guest_regs.hi != NO_ICON) {                                          \
    reg(R_A3) = psp_load_u16(SHEET_ICON_SPRITES + 2 * guest_regs.hi);      \
    reg(R_A0) = menu_context();                                            \
    reg(R_A1) = kit::add(x0, kit::mul(18, reg(R_S5)));                     \
    reg(R_A2) = reg(R_S3);                                                 \
    KIT_CALL_NOADDR(N, ui_sprite_draw);                                    \
  }                                                                        \
  reg(R_S5) = kit::add(reg(R_S5), 1)

// The icons of the packed word in s6: `icons_entry` sets up the codes, `digit_entry` is the
// digit loop's head.
#define RANK_ICONS(N, icons_entry, digit_entry, x0)  \
  KIT_LABEL(icons_entry);                            \
  reg(R_FP) = reg(R_S6) & SHEET_ICON_CODE_MASK;      \
  reg(R_S5) = 0;                                     \
  do {                                               \
    KIT_LABEL(digit_entry);                          \
    RANK_ICON_DIGIT(N, x0);                          \
  } while (reg(R_S5) < ICON_DIGITS)

// sprintf(the view's buffer, format, a2, a3), then the buffer centred on x on the text row.
#define RANK_FORMATTED(N, x, format)                       \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_LIST_WINDOW_TEXT); \
  reg(R_A1) = (format);                                    \
  KIT_CALL_NOADDR(N##0, sprintf);                          \
  SHEET_CENTRED(N##1, x, kit::add(reg(R_S3), 18), kit::add(reg(R_S0), LOBBY_LIST_WINDOW_TEXT))

// 0x088fb2b0 sheet_rank_list_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme. s0 holds the view throughout; s1 the theme, then the 20-bit presence mask; s2 the loop
// counter (entry, list step or rank); s3 the row's y; s4 the rows drawn; s5 a bar piece's x or an
// icon digit; s6 the listed entry or a rank's packed word; s7 the selected entry's first words;
// fp the icon codes still to draw. 96-byte frame (FRAME_* above).
constexpr kit::frame_layout SHEET_RANK_LIST_PAGE_DRAW_FRAME{
    96, {{R_RA, 92}, {R_FP, 88}, {R_S0, 44}, {R_S1, 48}, {R_S2, 52}, {R_S3, 56}, {R_S4, 60}, {R_S5, 64}, {R_S6, 68},
         {R_S7, 72}}};
KIT_ENTRIES(sheet_rank_list_page_draw, inner(0x088fb484), inner(0x088fb51c), inner(0x088fb558),
            inner(0x088fb5b8), inner(0x088fb5c8), inner(0x088fb638), inner(0x088fb674), inner(0x088fb6f8),
            inner(0x088fb774), inner(0x088fb938), inner(0x088fb9a0), inner(0x088fb9e8), inner(0x088fba10),
            inner(0x088fba28), inner(0x088fba40), inner(0x088fba58), inner(0x088fbafc), inner(0x088fbb14),
            inner(0x088fbb28), inner(0x088fbb40), inner(0x088fbb58), inner(0x088fbbdc), inner(0x088fbbf4),
            inner(0x088fbc10));
KIT_BODY(sheet_rank_list_page_draw) {
  KIT_BEGIN(sheet_rank_list_page_draw);
  KIT_FRAME_OPEN(SHEET_RANK_LIST_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + FRAME_SHEET, reg(R_A1));
  reg(R_S1) = reg(R_A2);
  SHEET_PAGE_OPEN(1);
  KIT_CALL_NOADDR_WITH(2, ui_text_box_draw, psp_load_u32(MENU_CONTEXT_PTR), 16, 44, 192, 208, 255, psp_load_u32(SHEET_THEME_BOXES + 4 * (reg(R_S1))));
  KIT_CALL_NOADDR_WITH(3, ui_text_box_draw, psp_load_u32(MENU_CONTEXT_PTR), 224, 40, 240, 216, 255, psp_load_u32(SHEET_THEME_BOXES + 4 * (reg(R_S1))));
  SHEET_PAGE_TITLE(4, SHEET_RANK_LIST_PAGE_MSG_TITLE);
  // The cursor frame's green: 175 + trunc(48 sin) of the frame counter, 64 frames a cycle.
  psp_store_u8(reg(R_SP) + FRAME_PULSE, ui_pulse_green());
  psp_store_u8(reg(R_S0) + LOBBY_LIST_WINDOW_RANK_COUNT, 0);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x088fb484);  // the presence count: entry s2
  for (; reg(R_S2) < RECORD_SHEET_RANK_ENTRIES; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    if (psp_load_u32(sheet() + RECORD_SHEET_RANK_TIMES + RECORD_SHEET_RANK_ROW_SIZE * reg(R_S2)) >= SHEET_PACKED_FILLED) {
      reg(R_S1) |= kit::sll(1, reg(R_S2));
      psp_store_u8(reg(R_S0) + LOBBY_LIST_WINDOW_RANK_COUNT, kit::add(view_count(), 1));
    }
  }
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  psp_store_u32(reg(R_SP) + FRAME_SELECTED, 0);
  if (kit::slt(kit::sext8(view_count()), 1)) {
    // No present entry: one bar with the no-entry text.
    reg(R_S3) = LIST_TOP;
    KIT_CALL_NOADDR_WITH(6, ui_sprite_draw_rgba, menu_context(), 22, reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_LEFT);
    reg(R_S5) = 38;
    do {
      KIT_LABEL(0x088fb51c);  // the empty bar's middle piece at s5
      KIT_CALL_NOADDR_WITH(7, ui_sprite_draw_rgba, menu_context(), reg(R_S5), reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_MIDDLE);
      reg(R_S5) = kit::add(reg(R_S5), 16);
    } while (!kit::slt(BAR_LAST_MIDDLE_X, reg(R_S5)));
    KIT_LABEL(0x088fb558);  // its right end and the text
    KIT_CALL_NOADDR_WITH(8, ui_sprite_draw_rgba, menu_context(), 182, reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_RIGHT);
    SHEET_NO_ENTRY_TEXT(9);
    SHEET_PRINT(12, 28, 58, reg(R_V0));
  } else {
    KIT_LABEL(0x088fb5b8);  // the list from the scroll top
    reg(R_S2) = 0;
    reg(R_S4) = 0;
    reg(R_S3) = LIST_TOP;
    for (;;) {
      KIT_LABEL(0x088fb5c8);  // list step s2, s4 rows drawn
      if (!kit::slt(reg(R_S4), VISIBLE_ROWS) || !kit::slt(reg(R_S2), RECORD_SHEET_RANK_ENTRIES)) break;
      kit::divu(kit::add(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_RING_TOP), reg(R_S2)),
                RECORD_SHEET_RANK_ENTRIES);
      reg(R_S6) = guest_regs.hi;
      if ((kit::srl(reg(R_S1), reg(R_S6)) & 1) != 0) {
        KIT_CALL_NOADDR_WITH(13, ui_sprite_draw_rgba, menu_context(), 22, reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_LEFT);
        reg(R_S5) = 38;
        do {
          KIT_LABEL(0x088fb638);  // the row bar's middle piece at s5
          KIT_CALL_NOADDR_WITH(14, ui_sprite_draw_rgba, menu_context(), reg(R_S5), reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_MIDDLE);
          reg(R_S5) = kit::add(reg(R_S5), 16);
        } while (!kit::slt(BAR_LAST_MIDDLE_X, reg(R_S5)));
        KIT_LABEL(0x088fb674);  // its right end and the entry's name
        KIT_CALL_NOADDR_WITH(16, ui_sprite_draw_rgba, menu_context(), 182, reg(R_S3), 255, 255, 255, BAR_ALPHA, BAR_RIGHT);
        KIT_CALL_NOADDR_WITH(17, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((SHEET_RANK_LIST_PAGE_ENTRY_NAMES + 2 * reg(R_S6))));
        SHEET_PRINT(18, 28, kit::add(reg(R_S3), 2), reg(R_V0));
        if (kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR)) == reg(R_S4)) {
          psp_store_u32(reg(R_SP) + FRAME_SELECTED, reg(R_S6));
        }
        reg(R_S3) = kit::add(reg(R_S3), ROW_PITCH);
        reg(R_S4) = kit::add(reg(R_S4), 1);
      }
      KIT_LABEL(0x088fb6f8);  // the next list step
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
    if (view_count() >= VISIBLE_ROWS + 1) {
      RANK_ARROW_ARGS(40, 0);
      KIT_CALL_NOADDR(19, ui_sprite_draw_rgb_flip);
      RANK_ARROW_ARGS(238, 2);
      KIT_CALL(0x088fb76c, ui_sprite_draw_rgb_flip);  // resumes at the cursor frame
    }
  }
  // 0x088fb774: the cursor frame at the cursor row, drawn also when the list is empty.
  reg(R_S3) = kit::add(
      LIST_TOP, kit::mul(ROW_PITCH, kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR))));
  RANK_CURSOR_PIECE(20, 22, reg(R_S3), 176, 2, 261);
  RANK_CURSOR_PIECE(21, 22, kit::add(reg(R_S3), 14), 176, 2, 261);
  RANK_CURSOR_PIECE(22, 22, kit::add(reg(R_S3), 2), 2, 12, 262);
  RANK_CURSOR_PIECE(23, 196, kit::add(reg(R_S3), 2), 2, 12, 262);
  KIT_CALL_NOADDR_WITH(24, ui_line_draw, psp_load_u32(MENU_CONTEXT_PTR), 232, 64, 458, 64, 255, 255, 255);
  KIT_CALL_NOADDR_WITH(25, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_RANK_HEADER));
  SHEET_PRINT(26, 232, 48, reg(R_V0));
  KIT_CALL_NOADDR_WITH(27, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_TIME_HEADER));
  KIT_CALL_NOADDR_WITH(28, ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), 323, 48, reg(R_V0), SHEET_CHAR_WIDTH, 16);
  KIT_CALL_NOADDR_WITH(29, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_NUMBER_HEADER));
  KIT_CALL_NOADDR_WITH(30, ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), 416, 48, reg(R_V0), SHEET_CHAR_WIDTH, 16);
  KIT_CALL_NOADDR_WITH(31, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 48, 24);
  KIT_CALL_NOADDR_WITH(32, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 6);
  reg(R_S2) = 0;
  KIT_LABEL(0x088fb938);  // rank number s2 + 1; the first in attribute 6, the others in 0
  for (; reg(R_S2) < RECORD_SHEET_RANKS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_T0) = kit::add(reg(R_S2), 1);
    SHEET_PRINT(33, 234, kit::add(78, kit::mul(RANK_PITCH, reg(R_S2))), ENTRY_NUMBER_FORMAT);
    KIT_CALL_NOADDR_WITH(34, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  }
  KIT_CALL_NOADDR_WITH(35, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  if (kit::slt(kit::sext8(view_count()), 1)) {
    reg(R_S2) = 0;
    reg(R_S3) = 88;
    KIT_LABEL(0x088fb9a0);  // empty rank row s2 at s3
    for (; reg(R_S2) < RECORD_SHEET_RANKS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      SHEET_CENTRED(36, 352, reg(R_S3), TEXT_NO_TIME);
      SHEET_CENTRED(37, 438, reg(R_S3), TEXT_NO_NUMBER);
      reg(R_S3) = kit::add(reg(R_S3), RANK_PITCH);
    }
  } else {
    reg(R_S2) = 0;
    reg(R_S3) = 70;
    reg(R_S7) = kit::add(kit::add(sheet(), RECORD_SHEET_RANK_TIMES),
                         kit::mul(RECORD_SHEET_RANK_ROW_SIZE, psp_load_u32(reg(R_SP) + FRAME_SELECTED)));
    do {
      KIT_LABEL(0x088fb9e8);  // rank s2 of the selected entry, its icon row at s3
      reg(R_S6) = psp_load_u32(reg(R_S7));
      KIT_LABEL(0x088fba10);  // the first column: the time in s6
      if (reg(R_S6) >= SHEET_PACKED_FILLED) {
        RANK_ICONS(38, 0x088fba28, 0x088fba40, 287);
        KIT_LABEL(0x088fba58);  // the time
        kit::divu(reg(R_S6) >> SHEET_PACKED_VALUE_SHIFT, 60);
        reg(R_A2) = guest_regs.lo;
        reg(R_A3) = guest_regs.hi;
        RANK_FORMATTED(39, 352, MINUTES_SECONDS_FORMAT);
      } else {
        KIT_LABEL(0x088fbafc);  // no time
        SHEET_CENTRED_ARGS(352, kit::add(reg(R_S3), 18), TEXT_NO_TIME);
        KIT_CALL(0x088fbb0c, text_printf_width_offset);  // resumes at the second column
      }
      // 0x088fbb14: the second column, the number in s6.
      reg(R_S6) = psp_load_u32(kit::add(reg(R_S7), SECOND_WORDS));
      if (reg(R_S6) >= SHEET_PACKED_FILLED) {
        RANK_ICONS(45, 0x088fbb28, 0x088fbb40, 374);
        KIT_LABEL(0x088fbb58);  // the number
        reg(R_A2) = reg(R_S6) >> SHEET_PACKED_VALUE_SHIFT;
        RANK_FORMATTED(46, 438, RANK_NUMBER_FORMAT);
      } else {
        KIT_LABEL(0x088fbbdc);  // no number
        SHEET_CENTRED_ARGS(438, kit::add(reg(R_S3), 18), TEXT_NO_NUMBER);
        KIT_CALL(0x088fbbec, text_printf_width_offset);  // resumes at the rank loop's tail
      }
      // 0x088fbbf4: the next rank.
      reg(R_S2) = kit::add(reg(R_S2), 1);
      reg(R_S3) = kit::add(reg(R_S3), RANK_PITCH);
      reg(R_S7) = kit::add(reg(R_S7), 4);
    } while (reg(R_S2) < RECORD_SHEET_RANKS);
  }
  KIT_LABEL(0x088fbc10);  // the frame released
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RANK_FORMATTED
#undef RANK_ICONS
#undef RANK_ICON_DIGIT
#undef RANK_CURSOR_PIECE
#undef RANK_ARROW_ARGS

}  // namespace game::eboot
