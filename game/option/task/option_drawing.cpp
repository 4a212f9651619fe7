// The options screen's drawing, once per frame from the task's state: the front-end backdrop,
// the option list (its own source), the description box of the cursor row, the save-data check's
// message box and the sound-mode notice. Everything is queued; nothing is drawn directly.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"

namespace game::option {

using kit::reg;

namespace {

// The drawing routines' 16-byte frames: s0 at +8 (the work record), ra at +12.
constexpr u32 FRAME = 16, S0 = 8, RA = 12;
// option_notice_draw's 48-byte frame: the UiTextLineDesc copy at +16, ra at +44.
constexpr u32 NOTICE_FRAME = 48, NOTICE_DESC = 16, NOTICE_RA = 44;
// The notice's text line request (a UiListPanel's first 20 bytes) and its text y.
constexpr u32 NOTICE_TEXT_Y = 106;
constexpr u32 PICTURE = 2, TITLE = 4;
// Indexes into OPTION_DESCRIPTION_IDS, the table that the cursor row also indexes directly. Its
// entries are 16 bits wide, so LEAVING_TEXT reads at byte 24.
constexpr u32 LEAVING_TEXT = 12, MODE_TWO_TEXT = 10, MODE_THREE_TEXT = 11, NOTICE_TWO = 8, NOTICE_THREE = 9;

u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }
// The byte is sign-extended, so 0xFF becomes 0xFFFFFFFF and matches neither mode 2 nor mode 3.
u32 sound_mode() { return kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_RANK)); }
// Stores the chain at once but only loads the arguments for text_set_layer, so that call must
// follow before a0 or a1 is reused.
void layer_args(u32 chain, u32 layer) {
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, chain);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = layer;
}
// Loads the arguments for game_data_table0_record, whose result in v0 is the text to draw. The
// index is not checked, so the caller must pass one that the table has.
void text_args(u32 index) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(OPTION_DESCRIPTION_IDS + 2 * index);
}

}  // namespace

// 0x09a5fd10 option_screen_draw
constexpr kit::frame_layout OPTION_SCREEN_DRAW_FRAME{FRAME, {{R_RA, RA}, {R_S0, S0}}};
KIT_ENTRIES(option_screen_draw);
// The backdrop goes first because it selects draw layer 9, and option_description_draw selects
// none itself. The notice comes last and switches to layer 10.
KIT_BODY(option_screen_draw) {
  KIT_BEGIN(option_screen_draw);
  KIT_FRAME_OPEN(OPTION_SCREEN_DRAW_FRAME);
  // A call may overwrite a0 but must preserve s0, so the work record is kept here and copied back
  // to a0 before each routine that takes it.
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, option_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, option_list_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, option_description_draw);
  if (psp_load_u32(reg(R_S0) + OPTION_TASK_WORK_STATE) == 2) {
    reg(R_A0) = 16;
    reg(R_A1) = 84;
    reg(R_A2) = 448;
    reg(R_A3) = 104;
    KIT_CALL_NOADDR(4, eboot::menu_text_block_draw);
    reg(R_A0) = 240;
    reg(R_A1) = 96;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(5, eboot::menu_number_draw);
  }
  // Tested apart from the state, so the message box and the notice can both be drawn in one frame.
  // Only the exact value 1 counts.
  if (psp_load_u8(reg(R_S0) + OPTION_TASK_WORK_NOTICE) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, option_notice_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5fd90 option_backdrop_draw
constexpr kit::frame_layout OPTION_BACKDROP_DRAW_FRAME{FRAME, {{R_RA, RA}}};
KIT_ENTRIES(option_backdrop_draw);
// Does not use the work record passed in a0, so its frame saves ra alone.
KIT_BODY(option_backdrop_draw) {
  KIT_BEGIN(option_backdrop_draw);
  KIT_FRAME_OPEN(OPTION_BACKDROP_DRAW_FRAME);
  layer_args(9, 0);
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = fe_state();
  reg(R_A1) = PICTURE;
  KIT_CALL_NOADDR(3, demo_sub::fe_draw_image_a);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(4, demo_sub::fe_draw_image_b);
  reg(R_A0) = fe_state();
  reg(R_A1) = TITLE;
  KIT_CALL_NOADDR(5, demo_sub::fe_draw_lang_image);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a601d8 option_description_draw
constexpr kit::frame_layout OPTION_DESCRIPTION_DRAW_FRAME{FRAME, {{R_RA, RA}, {R_S0, S0}}};
KIT_ENTRIES(option_description_draw);
KIT_BODY(option_description_draw) {
  KIT_BEGIN(option_description_draw);
  KIT_FRAME_OPEN(OPTION_DESCRIPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 16;
  reg(R_A2) = 192;
  reg(R_A3) = 448;
  // The PSP calling convention passes the fifth to eighth arguments in t0 to t3, so t0 and t1
  // continue the list after a3.
  reg(R_T0) = 72;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, eboot::ui_text_draw_style64);
  {
    // The state outranks the row, and the sound mode matters on row 1 only. Row 1 with mode 3
    // gives text 11, but 12 once the state is 5; row 1 with mode 0 keeps text 1.
    const u32 row = psp_load_u32(reg(R_S0) + OPTION_TASK_WORK_CURSOR);
    u32 i = row;
    // The comparison is signed, so a state with the top bit set does not count as 5 or more.
    if (kit::as_signed(psp_load_u32(reg(R_S0) + OPTION_TASK_WORK_STATE)) >= 5) {
      i = LEAVING_TEXT;
    } else if (row == 1 && sound_mode() == 2) {
      i = MODE_TWO_TEXT;
    } else if (row == 1 && sound_mode() == 3) {
      i = MODE_THREE_TEXT;
    }
    text_args(i);
  }
  KIT_CALL_NOADDR(2, eboot::game_data_table0_record);
  // The record becomes the fifth argument, the first value after the format string in a3.
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 23;
  reg(R_A2) = 208;
  reg(R_A3) = OPTION_TEXT_FORMAT;
  KIT_CALL_NOADDR(3, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a60308 option_notice_draw
// Sound modes 2 and 3 have a notice text; for any other mode the box is drawn without one.
constexpr kit::frame_layout OPTION_NOTICE_DRAW_FRAME{NOTICE_FRAME, {{R_RA, NOTICE_RA}}};
KIT_ENTRIES(option_notice_draw);
KIT_BODY(option_notice_draw) {
  KIT_BEGIN(option_notice_draw);
  KIT_FRAME_OPEN(OPTION_NOTICE_DRAW_FRAME);
  {
    // Copies the 20-byte template into the frame field by field, so that the text position can be
    // changed without touching the template. At +16 the copy ends at +36, below ra at +44.
    const u32 desc = reg(R_SP) + NOTICE_DESC;
    for (u32 h : {0u, 2u, 4u, 6u, 12u, 14u}) psp_store_u16(desc + h, psp_load_u16(OPTION_NOTICE_TEMPLATE + h));
    for (u32 b = 8; b < 12; ++b) psp_store_u8(desc + b, psp_load_u8(OPTION_NOTICE_TEMPLATE + b));
    psp_store_u32(desc + UI_LIST_PANEL_LINE_PITCH, psp_load_u32(OPTION_NOTICE_TEMPLATE + UI_LIST_PANEL_LINE_PITCH));
  }
  layer_args(10, 1);
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  // Must come after the copy, which would otherwise put the template's own value back.
  psp_store_u16(reg(R_SP) + NOTICE_DESC + UI_LIST_PANEL_FIRST_LINE, NOTICE_TEXT_Y);
  // Zero stands for no text, and reaches ui_text_line_draw when the mode is neither 2 nor 3.
  reg(R_A2) = 0;
  if (sound_mode() == 2 || sound_mode() == 3) {
    text_args(sound_mode() == 2 ? NOTICE_TWO : NOTICE_THREE);
    KIT_CALL_NOADDR(3, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
  }
  // Set only now because the text lookup uses a0 and a1 for its own arguments. The descriptor in
  // a1 lies in this frame, so it is valid only until the frame is closed.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + NOTICE_DESC;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(4, eboot::ui_text_line_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::option
