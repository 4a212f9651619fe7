// The settings screen's right-hand panel: a choice row, the code switch, the four-digit code
// with its edit arrows, and the closing line, each with its selection marker. It only draws.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_sprite.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// Used for the outgoing arguments that do not fit in the eight argument registers. It follows the
// guest stack pointer, so offsets 0 to 8 lie in this function's own frame only once the frame is
// open.
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
// Reads the task from s1, not a0, so it is valid only after the body has copied a0 there and as
// long as s1 is left alone.
u32 task(u32 field) { return kit::add(reg(R_S1), field); }
// Turns a table index into the message id that arcade_msg_text takes. Entries are 16 bits wide,
// hence the shift: index 67 reads the halfword at offset 134.
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }

constexpr u32 PANEL_X = 258, PANEL_Y = 8, PANEL_W = 212, PANEL_H = 184, PANEL_SPRITE = 176;
constexpr u32 LABEL_X = 290, ROW0_Y = 32, ROW1_Y = 80, VALUE_X = 416, TEXT_SIZE = 14;
constexpr u32 BRACKET_X = 388, BRACKET_SPAN = 42, BRACKET_ALPHA = 240;
constexpr u32 DIM_RED = 64, DIM_GREEN = 192, DIM_BLUE = 0, DIM_ALPHA = 128, MARKER_SPRITE = 142;
// The digits fall at x 381, 395, 409 and 423. ARROW_X below is three less than FIRST_DIGIT_X and
// moves by the same DIGIT_STEP, so changing one of these without the others shifts the arrows off
// their digit.
constexpr u32 CODE_MARK_X = 365, CODE_Y = 113, FIRST_DIGIT_X = 381, DIGIT_STEP = 14, DIGITS = 4;
constexpr u32 ARROW_X = 378, ARROW_UP_Y = 97, ARROW_DOWN_Y = 129;
constexpr u32 ARROW_RED = 0, ARROW_GREEN = 192, ARROW_BLUE = 64, ARROW_ALPHA = 255, ARROW_DOWN_MODE = 4;
constexpr u32 CLOSE_X = 274, CLOSE_TEXT_X = 290, CLOSE_Y = 152;
// The ROW_ values are compared with the row cursor, while STATE_EDITING is compared with the
// separate state byte; that it equals ROW_CLOSE has no bearing here.
constexpr u32 ROW_CHOICE = 0, ROW_SWITCH = 1, ROW_CODE = 2, ROW_CLOSE = 3, STATE_EDITING = 3;
// These are indices for msg_id, not message ids. MSG_VALUES is a base: the stored choice is added
// to it, so the texts of the choices must stay consecutive in the table from 65 on.
constexpr u32 MSG_ROW0 = 60, MSG_ROW1 = 61, MSG_VALUES = 65, MSG_ON = 63, MSG_OFF = 64, MSG_CLOSE = 62;

}  // namespace

// The marker of the row at Y: the pulsing brackets when it is the cursor's row, else dimmed.
#define ROW_MARKER(N, ROW, Y)                                              \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                              \
  reg(R_A1) = BRACKET_X;                                                   \
  reg(R_A2) = (Y);                                                         \
  reg(R_A3) = BRACKET_SPAN;                                                \
  if (psp_load_u32(task(ARCADE_TASK_CODE_ROW)) == (ROW)) {                 \
    reg(R_T0) = BRACKET_ALPHA;                                             \
    KIT_CALL_NOADDR(N##1, eboot::ui_highlight_bar_pulse_draw);             \
  } else {                                                                 \
    reg(R_T0) = DIM_RED;                                                   \
    reg(R_T1) = DIM_GREEN;                                                 \
    reg(R_T2) = DIM_BLUE;                                                  \
    reg(R_T3) = DIM_ALPHA;                                                 \
    KIT_CALL_NOADDR(N##2, eboot::ui_highlight_bar_draw);                   \
  }

// The marker sprite at (X, Y): the pulsing cursor when SELECTED, else sprite 142 dimmed.
#define SPRITE_MARKER(N, SELECTED, X, Y)                  \
  if (SELECTED) {                                         \
    reg(R_A0) = reg(R_S1);                                \
    reg(R_A1) = (X);                                      \
    reg(R_A2) = (Y);                                      \
    KIT_CALL_NOADDR(N##1, arcade_cursor_draw);            \
  } else {                                                \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);           \
    reg(R_A1) = (X);                                      \
    reg(R_A2) = (Y);                                      \
    reg(R_A3) = DIM_RED;                                  \
    reg(R_T0) = DIM_GREEN;                                \
    reg(R_T1) = DIM_BLUE;                                 \
    reg(R_T2) = DIM_ALPHA;                                \
    reg(R_T3) = MARKER_SPRITE;                            \
    KIT_CALL_NOADDR(N##2, eboot::ui_sprite_draw_rgba);    \
  }

// A message's text (in v0) centred on VALUE_X at Y.
#define CENTRED_VALUE(N, Y)                                 \
  reg(R_S0) = reg(R_V0);                                    \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                 \
  reg(R_A1) = reg(R_S0);                                    \
  reg(R_A2) = VALUE_X;                                      \
  reg(R_A3) = TEXT_SIZE;                                    \
  KIT_CALL_NOADDR(N##1, eboot::text_x_centered);            \
  reg(R_A1) = kit::sext16(reg(R_V0));                       \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                \
  reg(R_A2) = (Y);                                          \
  reg(R_A3) = reg(R_S0);                                    \
  KIT_CALL_NOADDR(N##2, eboot::text_printf)

// Looks up text K and prints it at (X, Y). X and Y are loaded after the lookup because a call may
// overwrite the argument registers. The text itself goes in a3, the format slot, so it is printed
// as its own format.
#define PANEL_TEXT(N, K, X, Y)                   \
  reg(R_A0) = reg(R_S1);                         \
  reg(R_A1) = msg_id(K);                         \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);        \
  reg(R_A3) = reg(R_V0);                         \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);     \
  reg(R_A1) = (X);                               \
  reg(R_A2) = (Y);                               \
  KIT_CALL_NOADDR(N##2, eboot::text_printf)

// 0x09a6a088 arcade_code_settings_draw: a0 the task. 32-byte frame: ra +28, s2 +24, s1 +20 (the
// task), s0 +16; +0, +4, +8 the arrows' stacked arguments. Rows 0 and 1, then the code box and
// the digits (0x09a6a2f0 arcade_code_digits_draw, the head of the digit loop: s0 the next
// digit's x, s2 the digit) and the arrows over the edited one while the code is on, and the
// closing line (0x09a6a3e4 arcade_code_help_line, v1 the row cursor), which frees the frame.
constexpr kit::frame_layout ARCADE_CODE_SETTINGS_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// The two inner addresses match the labels in the body. Entering at either one skips the prologue,
// so the frame must already be open and s1 must hold the task; the digit loop also needs s0 and
// s2, the closing line v1.
KIT_ENTRIES(arcade_code_settings_draw, inner(0x09a6a2f0), inner(0x09a6a3e4));
KIT_BODY(arcade_code_settings_draw) {
  KIT_BEGIN(arcade_code_settings_draw);
  KIT_FRAME_OPEN(ARCADE_CODE_SETTINGS_DRAW_FRAME);
  // s1 is preserved across calls while a0 is not, so the task is kept there for every later field
  // read and macro.
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // The filter value 1 is emitted just before the panel sprite and 0 right after it, ahead of the
  // texts and markers. Keep the three calls in this order.
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::ge_texfilter_emit);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PANEL_X;
  reg(R_A2) = PANEL_Y;
  reg(R_A3) = PANEL_W;
  reg(R_T0) = PANEL_H;
  reg(R_T1) = PANEL_SPRITE;
  KIT_CALL_NOADDR(2, eboot::ui_sprite_draw_at);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::ge_texfilter_emit);
  PANEL_TEXT(4, MSG_ROW0, LABEL_X, ROW0_Y);
  ROW_MARKER(5, ROW_CHOICE, ROW0_Y);
  reg(R_A0) = reg(R_S1);
  // A stored choice of 2 gives index 65 + 2 = 67. The result must go straight from v0 into
  // CENTRED_VALUE, which saves it in s0 because the centring call returns its x in v0 too.
  reg(R_A1) = msg_id(kit::add(MSG_VALUES, psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE))));
  KIT_CALL_NOADDR(6, arcade_msg_text);
  CENTRED_VALUE(7, ROW0_Y);
  PANEL_TEXT(8, MSG_ROW1, LABEL_X, ROW1_Y);
  ROW_MARKER(9, ROW_SWITCH, ROW1_Y);
  reg(R_A0) = reg(R_S1);
  // Any nonzero byte counts as on, here and in the branch below.
  reg(R_A1) = msg_id(psp_load_u8(task(ARCADE_TASK_CODE_ON)) == 0 ? MSG_OFF : MSG_ON);
  KIT_CALL_NOADDR(10, arcade_msg_text);
  CENTRED_VALUE(11, ROW1_Y);
  if (psp_load_u8(task(ARCADE_TASK_CODE_ON)) == 0) {
    // The closing line tests v1 rather than reading the field again, so this path must load it
    // before jumping past the code box and arrows.
    reg(R_V1) = psp_load_u32(task(ARCADE_TASK_CODE_ROW));
    goto help_line;
  }
  SPRITE_MARKER(12, psp_load_u32(task(ARCADE_TASK_CODE_ROW)) == ROW_CODE, CODE_MARK_X, CODE_Y);
  // s0 and s2 are set only now because CENTRED_VALUE used s0 for its text. Both survive the print
  // calls, which is what lets them carry the loop.
  reg(R_S2) = 0;
  reg(R_S0) = FIRST_DIGIT_X;
  KIT_LABEL(0x09a6a2f0);  // arcade_code_digits_draw
  do {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(reg(R_S0));
    reg(R_A2) = CODE_Y;
    reg(R_A3) = ARCADE_DIGIT_FORMAT;
    // Digits are signed bytes: 0xFC is passed as 0xFFFFFFFC, that is -4.
    reg(R_T0) = kit::sext8(psp_load_u8(kit::add(task(ARCADE_TASK_CODE_DIGITS), reg(R_S2))));
    KIT_CALL_NOADDR(13, eboot::text_printf);
    reg(R_S0) = kit::add(reg(R_S0), DIGIT_STEP);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), DIGITS) != 0);
  // The arrows depend on the state byte, not on the row cursor, and are reached only while the
  // code is on.
  if (kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE))) == STATE_EDITING) {
    // s2 is free again after the digits and now picks the arrow: 0 draws the upper one, 1 the
    // lower one with ARROW_DOWN_MODE.
    for (reg(R_S2) = 0; reg(R_S2) < 2; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      // a0 to a3 and t0 to t3 are all taken, so the last three arguments go on the stack. Offsets
      // 0 to 8 stay below the saved registers, which start at 16.
      psp_store_u32(stack(0), ARROW_ALPHA);
      psp_store_u32(stack(4), UI_SPRITE_SCROLL_ARROW);
      psp_store_u32(stack(8), reg(R_S2) == 0 ? 0 : ARROW_DOWN_MODE);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      // For digit index 3 this is 378 + 3 * 14 = 420, beside the digit at 423. The mask keeps the
      // low 16 bits without sign extension, unlike the text positions.
      reg(R_A1) = kit::add(ARROW_X, kit::mul(psp_load_u32(task(ARCADE_TASK_CODE_DIGIT)), DIGIT_STEP)) & 0xFFFF;
      reg(R_A2) = reg(R_S2) == 0 ? ARROW_UP_Y : ARROW_DOWN_Y;
      // Width here and height next come from the arrow's own record in the sprite table, as signed
      // halfwords, so the arrow is drawn at the size the table gives.
      reg(R_A3) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_WIDTH)));
      reg(R_T0) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_HEIGHT)));
      reg(R_T1) = ARROW_RED;
      reg(R_T2) = ARROW_GREEN;
      reg(R_T3) = ARROW_BLUE;
      KIT_CALL_NOADDR(14, eboot::ui_sprite_draw_tinted);
    }
  }
  // The calls above may have changed v1, so the row is loaded afresh; both paths then reach
  // help_line with v1 holding it.
  reg(R_V1) = psp_load_u32(task(ARCADE_TASK_CODE_ROW));
  KIT_LABEL(0x09a6a3e4);  // arcade_code_help_line
help_line:
  // v1 is tested before the marker's call can overwrite it, and nothing after this needs it.
  SPRITE_MARKER(15, reg(R_V1) == ROW_CLOSE, CLOSE_X, CLOSE_Y);
  PANEL_TEXT(16, MSG_CLOSE, CLOSE_TEXT_X, CLOSE_Y);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
