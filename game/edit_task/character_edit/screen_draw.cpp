// The edit screen drawn every frame: the backdrop, the eight rows' labels, the name and the values
// with their selector marks, the pulsing cursor bar; with the panel flag the step's panel (the
// colour editor, a question or notice window, or the row's help) and the model stage. One guest
// procedure in an 80-byte frame: the panels are entries of it reached through the overlay's panel
// table, all ending in the model stage and the common return. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/kit/split_frame_close.h"

#include "game_records/edit_task/edit_help_row.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_screen_layout.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The 80-byte frame: s0 +0x04, s1..s5 +0x08..+0x18, ra +0x1C, the value text buffer +0x20. s0 the
// CharacterSave, s4 the task, s5 the panel flag throughout; the label loop keeps its row in s3,
// its id's address in s2 and 14 x row in s1; the model loop its model in s1, the task + 4 x model
// in s4.
constexpr u32 FRAME = 80, SAVE_S0 = 0x04, SAVE_S1 = 0x08, SAVE_RA = 0x1C, BUFFER = 0x20;
constexpr u32 ROWS = 8, ROW_STEP = 14, NAME_CELL = 4, VALUE_CHAR = 14, VALUE_LINE = 16;
constexpr u32 MENU_LAYER = 9, TEXT_LAYER = 0, ATTR_TABLE = 0, ATTR_NAME = 5;
constexpr u32 BACKDROP_NEW = 1, BACKDROP_IMPORT = 8;
constexpr u32 FIRST_PANEL_STEP = 3, PANELS = 8;
constexpr u32 MODELS = 2, MODEL_PASS = 5, SHOWN = 0xFF;
// The CharacterSave's bytes: the row-1 choice (the shown model), the numbered rows' values, the
// colour.
constexpr u32 SAVE_ROW1 = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS - GAME_STATE_CHARACTER;                 // +0x13
constexpr u32 SAVE_ROW6 = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS_2 - GAME_STATE_CHARACTER;                      // +0x14
constexpr u32 SAVE_ROW2 = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B - GAME_STATE_CHARACTER;              // +0x15
constexpr u32 SAVE_ROW3 = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID - GAME_STATE_CHARACTER;            // +0x16
constexpr u32 SAVE_ROW4 = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A - GAME_STATE_CHARACTER;              // +0x17
constexpr u32 SAVE_COLOUR = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR - GAME_STATE_CHARACTER;             // +0x1C

// The panels: the window level, their texts' character width and line gap, the colour editor's
// layers, focus values, bars and swatches, and their texts by place in EDIT_PANEL_TEXT_IDS.
constexpr u32 CHAR_WIDTH = 14, LINE_GAP = 32, WINDOW_LEVEL = 255;
constexpr u32 COLOUR_LAYER = 10, COLOUR_TEXT_LAYER = 1, FOCUS_PALETTE = 3, FOCUS_OK = 4, DIM_LEVEL = 128;
constexpr u32 BAR_STEP = 16, SWATCHES = 16, SWATCH_BYTES = 4;
constexpr u32 SYSTEM_MESSAGE = 0x31, MODE_SYSTEM = 1, HELP_GUIDE = 0;
constexpr u32 TEXT_CHOICE_1 = 0, TEXT_NOTICE_1 = 2, TEXT_NOTICE_2 = 3, TEXT_NOTICE_TAIL = 4, TEXT_CHOICE_2 = 5,
              TEXT_CHOICE_3 = 6;

u32 layout(u32 offset) { return kit::sext16(psp_load_u16(EDIT_SCREEN_LAYOUT + offset)); }
u32 layout_byte(u32 offset) { return psp_load_u8(EDIT_SCREEN_LAYOUT + offset); }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 save(u32 offset) { return psp_load_u8(reg(R_S0) + offset); }

void attr_pair(u32 w, u32 h) {
  reg(R_A0) = text_system();
  reg(R_A1) = w;
  reg(R_A2) = h;
}

// ui_text_block_centred_draw's arguments for value line K (the text in a3 already).
void value_args(u32 k) {
  reg(R_A0) = menu();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_VALUE_X);
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_NAME_Y), ROW_STEP * k);
  reg(R_T0) = VALUE_CHAR;
  reg(R_T1) = VALUE_LINE;
}

void marks_args(u32 k) {
  reg(R_A0) = menu();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_MARKS_X);
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_MARKS_Y), ROW_STEP * k) & 0xFFFF;
  reg(R_A3) = layout(EDIT_SCREEN_LAYOUT_MARKS_WIDTH);
  reg(R_T0) = layout_byte(EDIT_SCREEN_LAYOUT_MARK_COLOUR);
  reg(R_T1) = layout_byte(EDIT_SCREEN_LAYOUT_MARK_COLOUR + 1);
  reg(R_T2) = layout_byte(EDIT_SCREEN_LAYOUT_MARK_COLOUR + 2);
  reg(R_T3) = layout_byte(EDIT_SCREEN_LAYOUT_MARK_COLOUR + 3);
}

// The window of the question, notice and help panels.
void window_args() {
  reg(R_A0) = menu();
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

#define SCREEN_ATTR_PAIR(N, W, H) \
  attr_pair((W), (H));            \
  KIT_CALL_NOADDR(N, eboot::text_set_attr_pair)

// Value line K: the numbered row's value VALUE + 1 in the numbered format, centred, with marks.
#define SCREEN_NUMBERED(N, K, VALUE)                                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                           \
  reg(R_A1) = psp_load_u16(EDIT_NUMBER_FORMAT_ID);                    \
  KIT_CALL_NOADDR(N##1, eboot::game_data_table0_record);              \
  reg(R_A1) = reg(R_V0);                                              \
  reg(R_A0) = kit::add(reg(R_SP), BUFFER);                            \
  reg(R_A2) = kit::add(save(VALUE), 1);                               \
  KIT_CALL_NOADDR(N##2, eboot::sprintf);                              \
  reg(R_A3) = kit::add(reg(R_SP), BUFFER);                            \
  value_args(K);                                                      \
  KIT_CALL_NOADDR(N##3, eboot::ui_text_block_centred_draw);           \
  marks_args(K);                                                      \
  KIT_CALL_NOADDR(N##4, eboot::ui_highlight_bar_draw)

// A question panel at entry AT: the window, one text and the yes/no line; then the model stage.
#define EDIT_CHOICE_PANEL(AT, N, TEXT)                \
  KIT_LABEL(AT);                                      \
  window_args();                                      \
  KIT_CALL_NOADDR(N##1, eboot::ui_text_box_draw_set64); \
  text_id_args(TEXT);                                 \
  KIT_CALL_NOADDR(N##2, eboot::game_data_table0_record); \
  centred_args(0);                                    \
  KIT_CALL_NOADDR(N##3, edit_text_centred);           \
  choice_args();                                      \
  KIT_CALL_NOADDR(N##4, eboot::menu_item_text_draw);  \
  goto models

// A notice panel at entry AT: the window and two texts; then the model stage.
#define EDIT_NOTICE_PANEL(AT, N, TEXT)                \
  KIT_LABEL(AT);                                      \
  window_args();                                      \
  KIT_CALL_NOADDR(N##1, eboot::ui_text_box_draw_set64); \
  text_id_args(TEXT);                                 \
  KIT_CALL_NOADDR(N##2, eboot::game_data_table0_record); \
  centred_args(0);                                    \
  KIT_CALL_NOADDR(N##3, edit_text_centred);           \
  text_id_args(TEXT_NOTICE_TAIL);                     \
  KIT_CALL_NOADDR(N##4, eboot::game_data_table0_record); \
  centred_args(1);                                    \
  KIT_CALL_NOADDR(N##5, edit_text_centred);           \
  goto models

// 0x09a61e28 edit_screen_draw: a0 the task, a1 the panel flag (its low byte). 0x09a61f34 is the
// label loop's head; the panels, the model stage and the return are later entries.
constexpr kit::frame_layout EDIT_SCREEN_DRAW_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S1, SAVE_S1}, {R_S2, SAVE_S1 + 4}, {R_S3, SAVE_S1 + 8}, {R_S4, SAVE_S1 + 12},
            {R_S5, SAVE_S1 + 16}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(edit_screen_draw, inner(0x09a61f34), inner(0x09a623bc), inner(0x09a6273c), inner(0x09a6288c),
            inner(0x09a62918), inner(0x09a629c0), inner(0x09a62a68), inner(0x09a62af4), inner(0x09a62b80),
            inner(0x09a62ca0), inner(0x09a62cbc), inner(0x09a62d3c));
KIT_BODY(edit_screen_draw) {
  KIT_BEGIN(edit_screen_draw);
  KIT_FRAME_OPEN(EDIT_SCREEN_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u8(reg(R_S4) + EDIT_TASK_IMPORT_MODE) == 0 ? BACKDROP_NEW : BACKDROP_IMPORT;
  KIT_CALL_NOADDR(1, edit_draw_backdrop);
  psp_store_u8(menu() + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(2, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(3, eboot::ui_emit_2d_state);
  SCREEN_ATTR_PAIR(4, 14, 14);
  KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_302, text_system(), ATTR_TABLE);
  reg(R_A0) = menu();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_BAR_X);
  reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_BAR_Y), kit::mul(ROW_STEP, psp_load_u32(reg(R_S4) + EDIT_TASK_ROW))) & 0xFFFF;
  reg(R_A3) = layout(EDIT_SCREEN_LAYOUT_BAR_WIDTH);
  reg(R_T0) = layout(EDIT_SCREEN_LAYOUT_BAR_HEIGHT);
  reg(R_T1) = layout_byte(EDIT_SCREEN_LAYOUT_BAR_COLOUR);
  reg(R_T2) = layout_byte(EDIT_SCREEN_LAYOUT_BAR_COLOUR + 1);
  reg(R_T3) = layout_byte(EDIT_SCREEN_LAYOUT_BAR_COLOUR + 2);
  KIT_CALL_NOADDR(6, eboot::ui_highlight_bar_pulse_draw);
  reg(R_S3) = 0;
  reg(R_S2) = EDIT_ROW_LABEL_IDS;
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a61f34);  // one label
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_LABEL_X);
    reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_LABEL_Y), reg(R_S1)) & 0xFFFF;
    KIT_CALL_NOADDR(8, eboot::text_printf);
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S2) = kit::add(reg(R_S2), 2);
    reg(R_S1) = kit::add(reg(R_S1), ROW_STEP);
  } while (kit::slt(reg(R_S3), ROWS) != 0);
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, text_system(), ATTR_NAME);
  SCREEN_ATTR_PAIR(10, 16, 14);
  reg(R_A1) = reg(R_S4) + EDIT_TASK_NAME;
  KIT_CALL_NOADDR(11, eboot::u16_string_length);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sub(layout(EDIT_SCREEN_LAYOUT_VALUE_X), kit::mul(reg(R_V0), NAME_CELL)) & 0xFFFF;
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_NAME_Y);
  reg(R_A3) = reg(R_S4) + EDIT_TASK_NAME;
  KIT_CALL_NOADDR(12, eboot::text_put_wide_at);
  SCREEN_ATTR_PAIR(13, 14, 14);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(EDIT_ROW1_TEXT_IDS, kit::sll(save(SAVE_ROW1), 1)));
  KIT_CALL_NOADDR(14, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  value_args(1);
  KIT_CALL_NOADDR(15, eboot::ui_text_block_centred_draw);
  marks_args(1);
  KIT_CALL_NOADDR(16, eboot::ui_highlight_bar_draw);
  SCREEN_NUMBERED(17, 2, SAVE_ROW2);
  SCREEN_NUMBERED(18, 3, SAVE_ROW3);
  SCREEN_NUMBERED(19, 4, SAVE_ROW4);
  reg(R_A0) = kit::add(reg(R_SP), BUFFER);
  reg(R_A1) = EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_COLOUR_FORMAT;
  reg(R_A2) = save(SAVE_COLOUR);
  reg(R_A3) = save(SAVE_COLOUR + 1);
  reg(R_T0) = save(SAVE_COLOUR + 2);
  KIT_CALL_NOADDR(20, eboot::sprintf);
  reg(R_A3) = kit::add(reg(R_SP), BUFFER);
  value_args(5);
  KIT_CALL_NOADDR(21, eboot::ui_text_block_centred_draw);
  SCREEN_NUMBERED(22, 6, SAVE_ROW6);
  if ((reg(R_S5) & 0xFF) == 0) {
    KIT_FRAME_RELOAD_RA();
    goto release;  // no panel and no models
  }
  KIT_CALL_NOADDR_WITH(23, eboot::text_set_attr_302, text_system(), ATTR_TABLE);
  SCREEN_ATTR_PAIR(24, 14, 14);
  reg(R_V0) = kit::sub(psp_load_u32(reg(R_S4) + EDIT_TASK_STEP), FIRST_PANEL_STEP);
  if (reg(R_V0) < PANELS) KIT_JUMP(psp_load_u32(kit::add(EDIT_PANEL_TABLE, kit::sll(reg(R_V0), 2))));
  goto help;

  // The colour editor on layer 10: its window, the focus frame, the three values and bars, the
  // swatches (s1 the swatch, s2 its index), the OK label and frame, the button guide.
  KIT_LABEL(0x09a623bc);  // edit_panel_colour
  psp_store_u8(menu() + MENU_CONTEXT_DRAW_LAYER, COLOUR_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = COLOUR_TEXT_LAYER;
  KIT_CALL_NOADDR(301, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(302, eboot::ui_emit_2d_state);
  reg(R_A0) = menu();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_X);
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_Y);
  reg(R_A3) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_WIDTH);
  reg(R_T0) = layout(EDIT_SCREEN_LAYOUT_COLOUR_WINDOW_HEIGHT);
  reg(R_T1) = WINDOW_LEVEL;
  KIT_CALL_NOADDR(303, eboot::ui_text_box_draw_set64);
  if (psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) == FOCUS_PALETTE) {
    KIT_CALL_NOADDR_WITH(304, eboot::ui_panel_draw, menu(), kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_X),
                        kit::mul(psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_SWATCH), layout(EDIT_SCREEN_LAYOUT_SWATCH_STEP))) &
                   0xFFFF, layout(EDIT_SCREEN_LAYOUT_SWATCH_Y), layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), WINDOW_LEVEL);
  } else if (psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) != FOCUS_OK) {
    KIT_CALL_NOADDR_WITH(305, eboot::ui_panel_draw, menu(), layout(EDIT_SCREEN_LAYOUT_BARS_X), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y),
                        kit::mul(BAR_STEP, psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS))) & 0xFFFF, layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), WINDOW_LEVEL);
  }
  KIT_CALL_NOADDR_WITH(306, eboot::text_printf, text_system(), layout(EDIT_SCREEN_LAYOUT_VALUES_X),
                       kit::add(layout(EDIT_SCREEN_LAYOUT_VALUES_Y), BAR_STEP * (0)),
                       EDIT_SCREEN_LAYOUT + (EDIT_SCREEN_LAYOUT_RED_FORMAT),
                       psp_load_u8(reg(R_S0) + SAVE_COLOUR + (0)));
  KIT_CALL_NOADDR_WITH(307, eboot::text_printf, text_system(), layout(EDIT_SCREEN_LAYOUT_VALUES_X),
                       kit::add(layout(EDIT_SCREEN_LAYOUT_VALUES_Y), BAR_STEP * (1)),
                       EDIT_SCREEN_LAYOUT + (EDIT_SCREEN_LAYOUT_GREEN_FORMAT),
                       psp_load_u8(reg(R_S0) + SAVE_COLOUR + (1)));
  KIT_CALL_NOADDR_WITH(308, eboot::text_printf, text_system(), layout(EDIT_SCREEN_LAYOUT_VALUES_X),
                       kit::add(layout(EDIT_SCREEN_LAYOUT_VALUES_Y), BAR_STEP * (2)),
                       EDIT_SCREEN_LAYOUT + (EDIT_SCREEN_LAYOUT_BLUE_FORMAT),
                       psp_load_u8(reg(R_S0) + SAVE_COLOUR + (2)));
  KIT_CALL_NOADDR_WITH(309, eboot::ui_fill_rect, menu(), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_X), 2), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y), 2 + BAR_STEP * (0)) & 0xFFFF, kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), 4))) * 
                           (static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S0) + SAVE_COLOUR + (0)))) /         
                            255.0f)) & 0xFFFF, kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), 4), 255, 0, 0);
  KIT_CALL_NOADDR_WITH(310, eboot::ui_fill_rect, menu(), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_X), 2), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y), 2 + BAR_STEP * (1)) & 0xFFFF, kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), 4))) * 
                           (static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S0) + SAVE_COLOUR + (1)))) /         
                            255.0f)) & 0xFFFF, kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), 4), 0, 255, 0);
  KIT_CALL_NOADDR_WITH(311, eboot::ui_fill_rect, menu(), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_X), 2), kit::add(layout(EDIT_SCREEN_LAYOUT_BARS_Y), 2 + BAR_STEP * (2)) & 0xFFFF, kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_WIDTH), 4))) * 
                           (static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S0) + SAVE_COLOUR + (2)))) /         
                            255.0f)) & 0xFFFF, kit::sub(layout(EDIT_SCREEN_LAYOUT_BARS_HEIGHT), 4), 0, 0, 255);
  reg(R_S1) = EDIT_COLOUR_PRESETS;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09a6273c);  // edit_panel_colour_swatches: one swatch
    reg(R_A0) = menu();
    reg(R_A1) = kit::add(kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_X), 1),
                         kit::mul(reg(R_S2), layout(EDIT_SCREEN_LAYOUT_SWATCH_STEP))) & 0xFFFF;
    reg(R_A2) = kit::add(layout(EDIT_SCREEN_LAYOUT_SWATCH_Y), 1);
    reg(R_A3) = kit::sub(layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), 2);
    reg(R_T0) = kit::sub(layout(EDIT_SCREEN_LAYOUT_SWATCH_SIZE), 2);
    reg(R_T1) = psp_load_u8(reg(R_S1));
    reg(R_T2) = psp_load_u8(reg(R_S1) + 1);
    reg(R_T3) = psp_load_u8(reg(R_S1) + 2);
    KIT_CALL_NOADDR(312, eboot::ui_fill_rect);
    reg(R_S1) = kit::add(reg(R_S1), SWATCH_BYTES);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), SWATCHES) != 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(BUTTON_RECORD_ID);
  KIT_CALL_NOADDR(313, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout(EDIT_SCREEN_LAYOUT_OK_X);
  reg(R_A2) = layout(EDIT_SCREEN_LAYOUT_OK_Y);
  KIT_CALL_NOADDR(314, eboot::text_printf);
  KIT_CALL_NOADDR_WITH(315, eboot::ui_panel_draw, menu(), kit::sub(layout(EDIT_SCREEN_LAYOUT_OK_X), 4),
                       kit::sub(layout(EDIT_SCREEN_LAYOUT_OK_Y), 4), layout(EDIT_SCREEN_LAYOUT_OK_WIDTH),
                       layout(EDIT_SCREEN_LAYOUT_OK_HEIGHT),
                       psp_load_u8(reg(R_S4) + EDIT_TASK_COLOUR_FOCUS) == FOCUS_OK ? WINDOW_LEVEL : DIM_LEVEL);
  reg(R_A0) = menu();
  reg(R_A1) = HELP_GUIDE;
  KIT_CALL_NOADDR(316, eboot::ui_icon_caption_draw);
  goto models;

  EDIT_CHOICE_PANEL(0x09a6288c, 40, TEXT_CHOICE_1);  // edit_panel_choice_1
  EDIT_NOTICE_PANEL(0x09a62918, 50, TEXT_NOTICE_1);  // edit_panel_notice_1
  EDIT_NOTICE_PANEL(0x09a629c0, 60, TEXT_NOTICE_2);  // edit_panel_notice_2
  EDIT_CHOICE_PANEL(0x09a62a68, 70, TEXT_CHOICE_2);  // edit_panel_choice_2
  EDIT_CHOICE_PANEL(0x09a62af4, 80, TEXT_CHOICE_3);  // edit_panel_choice_3

  // The help: the window, the selected row's two help lines (row 0 in mode 1: the system message
  // alone), the button guide; it runs on into the model stage.
  KIT_LABEL(0x09a62b80);  // edit_panel_help
help:
  window_args();
  KIT_CALL_NOADDR(901, eboot::ui_text_box_draw_set64);
  if (psp_load_u32(reg(R_S4) + EDIT_TASK_ROW) == 0 && psp_load_u32(reg(R_S4) + EDIT_TASK_MODE) == MODE_SYSTEM) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = SYSTEM_MESSAGE;
    KIT_CALL_NOADDR(902, eboot::game_data_table18_record);
    centred_args(0);
    KIT_CALL_NOADDR(903, edit_text_centred);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(
        kit::add(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_FIRST, kit::mul(psp_load_u32(reg(R_S4) + EDIT_TASK_ROW), EDIT_HELP_ROW_SIZE)));
    KIT_CALL_NOADDR(904, eboot::game_data_table0_record);
    centred_args(0);
    KIT_CALL_NOADDR(905, edit_text_centred);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(
        kit::add(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SECOND, kit::mul(psp_load_u32(reg(R_S4) + EDIT_TASK_ROW), EDIT_HELP_ROW_SIZE)));
    KIT_CALL_NOADDR(906, eboot::game_data_table0_record);
    centred_args(1);
    KIT_CALL_NOADDR(907, edit_text_centred);
  }
  reg(R_A0) = menu();
  reg(R_A1) = HELP_GUIDE;
  // The model stage (0x09a62ca0, edit_screen_draw_models), which the guide's call returns into:
  // the render pass set up, then both models (s1 the model, s4 the task + 4 x s1: their
  // appearance, their update, the shown one marked, queued).
  KIT_CALL(0x09a62c98, eboot::ui_icon_caption_draw);
models:
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(1001, eboot::render_frame_setup);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(1002, eboot::lighting_camera_light_set);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a62cbc);  // edit_screen_draw_models_loop: one model
    reg(R_A0) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    reg(R_A1) = save(SAVE_ROW3);
    reg(R_A2) = save(SAVE_ROW4);
    reg(R_A3) = psp_load_u32(reg(R_S0) + SAVE_COLOUR);
    reg(R_T0) = save(SAVE_ROW2);
    KIT_CALL_NOADDR(1003, edit_model_set_appearance);
    reg(R_A0) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    KIT_CALL_TO_NOADDR(1004, psp_load_u32(psp_load_u32(reg(R_A0)) + EDIT_PREVIEW_MODEL_VT_UPDATE));
    psp_store_u8(psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS) + MODEL_OBJECT_BYTE560,
                 save(SAVE_ROW1) == reg(R_S1) ? SHOWN : 0);
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = MODEL_PASS;
    reg(R_A2) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1005, eboot::draw_list_add_object);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S4) = kit::add(reg(R_S4), 4);
  } while (reg(R_S1) < MODELS);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a62d3c);  // edit_screen_draw_return
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
