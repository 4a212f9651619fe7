// The edit screen drawn every frame: the backdrop, the eight rows' labels, the name and the values
// with their selector marks, the pulsing cursor bar; with the panel flag the step's panel and the
// model stage, which the panels end in and which releases the 80-byte frame. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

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

u32 layout(u32 offset) { return kit::sext16(psp_load_u16(EDIT_SCREEN_LAYOUT + offset)); }
u32 layout_byte(u32 offset) { return psp_load_u8(EDIT_SCREEN_LAYOUT + offset); }
u32 text_system() { return psp_load_u32(TEXT_SYSTEM_PTR); }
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

}  // namespace

#define SCREEN_ATTR_PAIR(N, W, H) \
  attr_pair((W), (H));            \
  KIT_CALL_NOADDR(N, eboot::text_set_attr_pair)

#define SCREEN_ATTR_302(N, V)        \
  reg(R_A0) = text_system();         \
  reg(R_A1) = (V);                   \
  KIT_CALL_NOADDR(N, eboot::text_set_attr_302)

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

// 0x09a61e28 edit_screen_draw: a0 the task, a1 the panel flag (its low byte). 0x09a61f34 is the
// label loop's head.
KIT_ENTRIES(edit_screen_draw, inner(0x09a61f34));
KIT_BODY(edit_screen_draw) {
  KIT_BEGIN(edit_screen_draw);
  kit::frame_open(FRAME);
  kit::save(R_RA, SAVE_RA);
  for (int r = R_S1; r <= R_S5; ++r) kit::save(r, SAVE_S1 + 4 * static_cast<u32>(r - R_S1));
  kit::save(R_S0, SAVE_S0);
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
  SCREEN_ATTR_302(5, ATTR_TABLE);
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
  SCREEN_ATTR_302(9, ATTR_NAME);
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
    kit::restore(R_RA, SAVE_RA);
    KIT_TAIL(edit_screen_draw_return);  // no panel and no models
  }
  SCREEN_ATTR_302(23, ATTR_TABLE);
  SCREEN_ATTR_PAIR(24, 14, 14);
  reg(R_V0) = kit::sub(psp_load_u32(reg(R_S4) + EDIT_TASK_STEP), FIRST_PANEL_STEP);
  if (reg(R_V0) < PANELS) KIT_JUMP(psp_load_u32(kit::add(EDIT_PANEL_TABLE, kit::sll(reg(R_V0), 2))));
  KIT_TAIL(edit_panel_help);
  KIT_END();
}

// 0x09a62ca0 edit_screen_draw_models: in edit_screen_draw's frame, the render pass set up, then
// both models (0x09a62cbc: their appearance, their update, the shown one marked, queued); then
// 0x09a62d3c, ra reloaded already, frees the frame and returns to edit_screen_draw's caller.
KIT_ENTRIES(edit_screen_draw_models, inner(0x09a62cbc), inner(0x09a62d3c));
KIT_BODY(edit_screen_draw_models) {
  KIT_BEGIN(edit_screen_draw_models);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, eboot::render_frame_setup);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(2, eboot::lighting_camera_light_set);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a62cbc);  // one model: s4 the task + 4 x s1
    reg(R_A0) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    reg(R_A1) = save(SAVE_ROW3);
    reg(R_A2) = save(SAVE_ROW4);
    reg(R_A3) = psp_load_u32(reg(R_S0) + SAVE_COLOUR);
    reg(R_T0) = save(SAVE_ROW2);
    KIT_CALL_NOADDR(3, edit_model_set_appearance);
    reg(R_A0) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + EDIT_PREVIEW_MODEL_VT_UPDATE));
    psp_store_u8(psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS) + MODEL_OBJECT_BYTE560,
                 save(SAVE_ROW1) == reg(R_S1) ? SHOWN : 0);
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = MODEL_PASS;
    reg(R_A2) = psp_load_u32(reg(R_S4) + EDIT_TASK_MODELS);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(5, eboot::draw_list_add_object);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S4) = kit::add(reg(R_S4), 4);
  } while (reg(R_S1) < MODELS);
  kit::restore(R_RA, SAVE_RA);
  KIT_LABEL(0x09a62d3c);  // edit_screen_draw_return
  for (int r = R_S1; r <= R_S5; ++r) kit::restore(r, SAVE_S1 + 4 * static_cast<u32>(r - R_S1));
  kit::restore(R_S0, SAVE_S0);
  kit::frame_close(FRAME);
  // The frame is edit_screen_draw's, handed on through its panel's jump here: the return is held
  // against edit_screen_draw's entry.
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
