// The edit screen's colour editor, question, notice and help panels, parts of edit_screen_draw reached through its
// panel table that run in its 80-byte frame (s0 the CharacterSave, s4 the task, s5 the panel
// flag) and end at its model stage, and the centred text they print with. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/edit_task/edit_help_row.h"
#include "game_records/edit_task/edit_screen_layout.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_text_centred's frame: s0..s3 at +0x10..+0x1C, ra +0x20.
constexpr u32 TEXT_FRAME = 48, TEXT_S0 = 0x10, TEXT_RA = 0x20;
constexpr u32 CHAR_WIDTH = 14, LINE_GAP = 32, WINDOW_LEVEL = 255;
// The panel texts, by their place in EDIT_PANEL_TEXT_IDS.
constexpr u32 COLOUR_LAYER = 10, COLOUR_TEXT_LAYER = 1, FOCUS_PALETTE = 3, FOCUS_OK = 4, DIM_LEVEL = 128;
constexpr u32 BAR_STEP = 16, SWATCHES = 16, SWATCH_BYTES = 4;
// The CharacterSave's colour: red, green, blue.
constexpr u32 SAVE_COLOUR = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR - GAME_STATE_CHARACTER;  // +0x1C
constexpr u32 SYSTEM_MESSAGE = 0x31, MODE_SYSTEM = 1, HELP_GUIDE = 0;
constexpr u32 TEXT_CHOICE_1 = 0, TEXT_NOTICE_1 = 2, TEXT_NOTICE_2 = 3, TEXT_NOTICE_TAIL = 4, TEXT_CHOICE_2 = 5,
              TEXT_CHOICE_3 = 6;

u32 layout(u32 offset) { return kit::sext16(psp_load_u16(EDIT_SCREEN_LAYOUT + offset)); }
u32 text_system() { return psp_load_u32(TEXT_SYSTEM_PTR); }

void window_args() {
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_PANEL_X);
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_PANEL_Y);
  reg(R_A3) = layout(EDIT_SCREEN_LAYOUT_PANEL_WIDTH);
  reg(R_T0) = layout(EDIT_SCREEN_LAYOUT_PANEL_HEIGHT);
  reg(R_T1) = WINDOW_LEVEL;
}

void text_id_args(u32 index) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(EDIT_PANEL_TEXT_IDS + 2 * index);
}

// edit_text_centred's arguments for the text in v0 on the panel's line (0 first, 1 second).
void centred_args(u32 line) {
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_PANEL_TEXT_X);
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_PANEL_TEXT_Y), LINE_GAP * line);
  reg(R_T0) = CHAR_WIDTH;
}

void choice_args() {
  reg(R_A0) = layout(EDIT_SCREEN_LAYOUT_CHOICE_X);
  reg(R_A1) = kit::add(layout(EDIT_SCREEN_LAYOUT_PANEL_TEXT_Y), LINE_GAP);
  reg(R_A2) = psp_load_u8(reg(R_S4) + EDIT_TASK_CHOICE);
  reg(R_A3) = 1;
}

}  // namespace

// A question panel: the window, one text and the yes/no line.
#define EDIT_CHOICE_PANEL(F, TEXT)                        \
  KIT_BODY(F) {                                           \
    KIT_BEGIN(F);                                         \
    window_args();                                        \
    KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);    \
    text_id_args(TEXT);                                   \
    KIT_CALL_NOADDR(2, eboot::game_data_table0_record);   \
    centred_args(0);                                      \
    KIT_CALL_NOADDR(3, edit_text_centred);                \
    choice_args();                                        \
    KIT_CALL_NOADDR(4, eboot::menu_item_text_draw);       \
    KIT_TAIL(edit_screen_draw_models);                    \
    KIT_END();                                            \
  }

// A notice panel: the window and two texts.
#define EDIT_NOTICE_PANEL(F, TEXT)                        \
  KIT_BODY(F) {                                           \
    KIT_BEGIN(F);                                         \
    window_args();                                        \
    KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);    \
    text_id_args(TEXT);                                   \
    KIT_CALL_NOADDR(2, eboot::game_data_table0_record);   \
    centred_args(0);                                      \
    KIT_CALL_NOADDR(3, edit_text_centred);                \
    text_id_args(TEXT_NOTICE_TAIL);                       \
    KIT_CALL_NOADDR(4, eboot::game_data_table0_record);   \
    centred_args(1);                                      \
    KIT_CALL_NOADDR(5, edit_text_centred);                \
    KIT_TAIL(edit_screen_draw_models);                    \
    KIT_END();                                            \
  }

// The frame of a UI box at X, Y, W x H in LEVEL (255 bright, 128 dim).
#define COLOUR_BOX(N, X, Y, W, H, LEVEL)        \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);   \
  reg(R_A1) = (X);                              \
  reg(R_A2) = (Y);                              \
  reg(R_A3) = (W);                              \
  reg(R_T0) = (H);                              \
  reg(R_T1) = (LEVEL);                          \
  KIT_CALL_NOADDR(N, eboot::ui_panel_draw)

// Colour value K (0 red, 1 green, 2 blue) printed with its format.
#define COLOUR_VALUE(N, K, FORMAT)                                                   \
  reg(R_A0) = text_system();                                                         \
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_VALUES_X);                                   \
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_VALUES_Y), BAR_STEP * (K));        \
  reg(R_A3) = EDIT_SCREEN_LAYOUT + (FORMAT);                                         \
  reg(R_T0) = psp_load_u8(reg(R_S0) + SAVE_COLOUR + (K));                            \
  KIT_CALL_NOADDR(N, eboot::text_printf)

// Colour bar K filled to its value's share of the inner width in its own colour.
#define COLOUR_BAR(N, K, R, G, B)                                                                     \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                         \
  reg(R_A1) = kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_X), 2);                                         \
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y), 2 + BAR_STEP * (K)) & 0xFFFF;               \
  reg(R_A3) = kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), 4))) * \
                           (static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S0) + SAVE_COLOUR + (K)))) /         \
                            255.0f)) & 0xFFFF;                                                         \
  reg(R_T0) = kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), 4);                                    \
  reg(R_T1) = (R);                                                                                    \
  reg(R_T2) = (G);                                                                                    \
  reg(R_T3) = (B);                                                                                    \
  KIT_CALL_NOADDR(N, eboot::ui_fill_rect)

// 0x09a623bc edit_panel_colour: the colour editor on layer 10: its window, the focus frame, the
// three values and bars, the swatches (0x09a6273c, s1 the swatch, s2 its index), the OK label and
// frame, the button guide.
KIT_ENTRIES(edit_panel_colour, inner(0x09a6273c));
KIT_BODY(edit_panel_colour) {
  KIT_BEGIN(edit_panel_colour);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, COLOUR_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = COLOUR_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_X);
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_Y);
  reg(R_A3) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_WIDTH);
  reg(R_T0) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_HEIGHT);
  reg(R_T1) = WINDOW_LEVEL;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set64);
  if (psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) == FOCUS_PALETTE) {
    COLOUR_BOX(4,
               kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_X),
                        kit::mul(psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_SWATCH), layout(EDIT_SCREEN_LAYOUT_SWATCH_STEP))) &
                   0xFFFF,
               layout(EDIT_SCREEN_LAYOUT_SWATCH_Y), layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE),
               layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), WINDOW_LEVEL);
  } else if (psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) != FOCUS_OK) {
    COLOUR_BOX(5, layout(EDIT_SCREEN_LAYOUT_BARS_X),
               kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y),
                        kit::mul(BAR_STEP, psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS))) & 0xFFFF,
               layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), WINDOW_LEVEL);
  }
  COLOUR_VALUE(6, 0, EDIT_SCREEN_LAYOUT_RED_FORMAT);
  COLOUR_VALUE(7, 1, EDIT_SCREEN_LAYOUT_GREEN_FORMAT);
  COLOUR_VALUE(8, 2, EDIT_SCREEN_LAYOUT_BLUE_FORMAT);
  COLOUR_BAR(9, 0, 255, 0, 0);
  COLOUR_BAR(10, 1, 0, 255, 0);
  COLOUR_BAR(11, 2, 0, 0, 255);
  reg(R_S1) = EDIT_COLOUR_PRESETS;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09a6273c);  // one swatch
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_X), 1),
                         kit::mul(reg(R_S2), layout(EDIT_SCREEN_LAYOUT_SWATCH_STEP))) & 0xFFFF;
    reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_Y), 1);
    reg(R_A3) = kit::sub(layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), 2);
    reg(R_T0) = kit::sub(layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), 2);
    reg(R_T1) = psp_load_u8(reg(R_S1));
    reg(R_T2) = psp_load_u8(reg(R_S1) + 1);
    reg(R_T3) = psp_load_u8(reg(R_S1) + 2);
    KIT_CALL_NOADDR(12, eboot::ui_fill_rect);
    reg(R_S1) = kit::add(reg(R_S1), SWATCH_BYTES);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), SWATCHES) != 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(BUTTON_RECORD_ID);
  KIT_CALL_NOADDR(13, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_OK_X);
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_OK_Y);
  KIT_CALL_NOADDR(14, eboot::text_printf);
  COLOUR_BOX(15, kit::sub(layout(EDIT_SCREEN_LAYOUT_OK_X), 4), kit::sub(layout(EDIT_SCREEN_LAYOUT_OK_Y), 4),
             layout(EDIT_SCREEN_LAYOUT_OK_WIDTH), layout(EDIT_SCREEN_LAYOUT_OK_HEIGHT),
             psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) == FOCUS_OK ? WINDOW_LEVEL : DIM_LEVEL);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = HELP_GUIDE;
  KIT_CALL_NOADDR(16, eboot::ui_icon_caption_draw);
  KIT_TAIL(edit_screen_draw_models);
  KIT_END();
}

// 0x09a6288c edit_panel_choice_1
EDIT_CHOICE_PANEL(edit_panel_choice_1, TEXT_CHOICE_1)
// 0x09a62918 edit_panel_notice_1
EDIT_NOTICE_PANEL(edit_panel_notice_1, TEXT_NOTICE_1)
// 0x09a629c0 edit_panel_notice_2
EDIT_NOTICE_PANEL(edit_panel_notice_2, TEXT_NOTICE_2)
// 0x09a62a68 edit_panel_choice_2
EDIT_CHOICE_PANEL(edit_panel_choice_2, TEXT_CHOICE_2)
// 0x09a62af4 edit_panel_choice_3
EDIT_CHOICE_PANEL(edit_panel_choice_3, TEXT_CHOICE_3)

// 0x09a62b80 edit_panel_help: the window, the selected row's two help lines (row 0 in mode 1: the
// system message alone), the button guide.
KIT_BODY(edit_panel_help) {
  KIT_BEGIN(edit_panel_help);
  window_args();
  KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
  if (psp_load_u32(reg(R_S4) + EDIT_TASK_ROW) == 0 && psp_load_u32(reg(R_S4) + EDIT_TASK_MODE) == MODE_SYSTEM) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = SYSTEM_MESSAGE;
    KIT_CALL_NOADDR(2, eboot::game_data_table18_record);
    centred_args(0);
    KIT_CALL_NOADDR(3, edit_text_centred);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(
        kit::add(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_FIRST, kit::mul(psp_load_u32(reg(R_S4) + EDIT_TASK_ROW), EDIT_HELP_ROW_SIZE)));
    KIT_CALL_NOADDR(4, eboot::game_data_table0_record);
    centred_args(0);
    KIT_CALL_NOADDR(5, edit_text_centred);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(
        kit::add(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SECOND, kit::mul(psp_load_u32(reg(R_S4) + EDIT_TASK_ROW), EDIT_HELP_ROW_SIZE)));
    KIT_CALL_NOADDR(6, eboot::game_data_table0_record);
    centred_args(1);
    KIT_CALL_NOADDR(7, edit_text_centred);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = HELP_GUIDE;
  KIT_CALL_NOADDR(8, eboot::ui_icon_caption_draw);
  KIT_TAIL(edit_screen_draw_models);
  KIT_END();
}

// 0x09a62d60 edit_text_centred
KIT_BODY(edit_text_centred) {
  KIT_BEGIN(edit_text_centred);
  kit::frame_open(TEXT_FRAME);
  kit::save(R_RA, TEXT_RA);
  for (int r = R_S0; r <= R_S3; ++r) kit::save(r, TEXT_S0 + 4 * static_cast<u32>(r - R_S0));
  reg(R_S0) = reg(R_A1);  // centre x
  reg(R_S1) = reg(R_A2);  // y
  reg(R_S2) = reg(R_A3);  // the string
  reg(R_S3) = reg(R_T0);  // the character width
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::text_escaped_width);
  // Half-width cells of w / 2 pixels: x - (w / 2 x cells) / 2, both shifts arithmetic.
  reg(R_A1) = kit::sub(reg(R_S0), kit::sra(kit::mul(kit::sra(kit::sext16(reg(R_S3)), 1), reg(R_V0)), 1)) & 0xFFFF;
  reg(R_A0) = text_system();
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT;
  reg(R_T0) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::text_printf_layout);
  for (int r = R_S3; r >= R_S0; --r) kit::restore(r, TEXT_S0 + 4 * static_cast<u32>(r - R_S0));
  kit::restore(R_RA, TEXT_RA);
  kit::frame_close(TEXT_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
