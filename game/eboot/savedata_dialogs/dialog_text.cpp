// The dialog text routines the save and system-message dialogs and many overlay screens share: a
// two-choice prompt with its cursor, texts of game-data table 18 centred or from a point, a
// dialog window's frame, and one fixed message of table 0.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {
namespace {

constexpr u32 HIGHLIGHT_COLOUR = 5;
constexpr u32 CURSOR_SPRITE = 84;
constexpr u32 DIALOG_2D_LAYER = 11;
constexpr u32 DIALOG_TEXT_LAYER = 2;
constexpr u32 DIALOG_CHAR_SIZE = 14;
constexpr u32 DIALOG_LINE_STEP = 16;
constexpr u32 OPAQUE = 255;
constexpr u32 SCREEN_CENTRE_X = 240;

// (columns x scale) / divisor, signed and truncated toward zero.
u32 scaled_half(u32 columns, u32 scale, s32 divisor) {
  return static_cast<u32>(kit::as_signed(kit::mul(columns, scale)) / divisor);
}

}  // namespace

// 0x088ba2e0 menu_item_text_draw: a0 = x, a1 = y (s16), a2 = selection (non-zero: the first
// choice), a3 = focus. The labels are centred on x + 14 and x + 91, the selected one in colour 5
// while focused; the focused prompt's cursor stands left of the selected label. s0 x, s1 y,
// s2 and s3 the two colours, s4 the cursor's x, s5 the focus; 32-byte frame, s0-s5 at +0..+20,
// ra +28.
constexpr kit::frame_layout MENU_ITEM_TEXT_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(menu_item_text_draw) {
  KIT_BEGIN(menu_item_text_draw);
  KIT_FRAME_OPEN(MENU_ITEM_TEXT_DRAW_FRAME);
  reg(R_S0) = kit::sext16(reg(R_A0));
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S5) = reg(R_A3);
  if (reg(R_A2) != 0) {
    reg(R_S2) = HIGHLIGHT_COLOUR;
    reg(R_S3) = 0;
    reg(R_S4) = (reg(R_S0) - 28) & 0xFFFF;
  } else {
    reg(R_S2) = 0;
    reg(R_S3) = HIGHLIGHT_COLOUR;
    reg(R_S4) = (reg(R_S0) + 49) & 0xFFFF;
  }
  if (reg(R_S5) == 0) {
    reg(R_S2) = 0;
    reg(R_S3) = 0;
  }
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIRST_CHOICE_TEXT));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, text_escaped_width);
  psp_store_u32(reg(R_SP) + 24, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIRST_CHOICE_TEXT));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(reg(R_S0) - scaled_half(psp_load_u32(reg(R_SP) + 24), 7, 2) + 14);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(4, text_printf_layout_attr);
  KIT_CALL_NOADDR_WITH(5, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SECOND_CHOICE_TEXT));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(6, text_escaped_width);
  psp_store_u32(reg(R_SP) + 24, reg(R_V0));
  KIT_CALL_NOADDR_WITH(7, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SECOND_CHOICE_TEXT));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(reg(R_S0) - scaled_half(psp_load_u32(reg(R_SP) + 24), 7, 2) + 91);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(8, text_printf_layout_attr);
  if (reg(R_S5) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = (reg(R_S1) - 2) & 0xFFFF;
    reg(R_A3) = CURSOR_SPRITE;
    reg(R_T0) = 16;
    reg(R_T1) = 0;
    reg(R_T2) = 128;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(9, ui_glow_bar_pulse_draw);  // ui_rotated_sprite_draw_b
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout DIALOG_BLOCK_BODY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
// A text of table 18 (a2) handed to a MenuContext block routine with x, y, character width 14
// and line step 16. s0 x, s1 y; 16-byte frame, s0 +0, s1 +4, ra +12.
#define DIALOG_BLOCK_BODY(F, DRAW)                                 \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(DIALOG_BLOCK_BODY_FRAME);                       \
    reg(R_S0) = reg(R_A0);                                         \
    reg(R_S1) = reg(R_A1);                                         \
    KIT_CALL_NOADDR_WITH(1, game_data_table18_record, psp_load_u32(GAME_STATE_PTR), reg(R_A2)); \
    reg(R_A3) = reg(R_V0);                                         \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);               \
    reg(R_A1) = reg(R_S0);                                         \
    reg(R_A2) = reg(R_S1);                                         \
    reg(R_T0) = DIALOG_CHAR_SIZE;                                  \
    reg(R_T1) = DIALOG_LINE_STEP;                                  \
    KIT_CALL_NOADDR(2, DRAW);                                      \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

// 0x088ba494 msg_block_centred_draw: a0 = x, a1 = y, a2 = id in table 18; the text's lines as
// one block centred on x (ui_number_digits_draw).
DIALOG_BLOCK_BODY(msg_block_centred_draw, ui_text_block_centred_draw)

// 0x088ba4f0 msg_lines_centred_draw: as msg_block_centred_draw, each line centred on x
// (ui_text_lines_centred_draw).
DIALOG_BLOCK_BODY(msg_lines_centred_draw, ui_text_lines_centre_each_draw)

// 0x088ba54c dialog_message_draw: a0 = x, a1 = y, a2 = id in table 18; laid out from (x, y) with
// a line height of 16, which stays set. s0 x, s1 y, s2 the id; 16-byte frame, s0 +0, s1 +4,
// s2 +8, ra +12.
constexpr kit::frame_layout DIALOG_MESSAGE_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dialog_message_draw) {
  KIT_BEGIN(dialog_message_draw);
  KIT_FRAME_OPEN(DIALOG_MESSAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = DIALOG_LINE_STEP;
  KIT_CALL_NOADDR(1, text_set_attr_351);
  KIT_CALL_NOADDR_WITH(2, game_data_table18_record, psp_load_u32(GAME_STATE_PTR), reg(R_S2));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ba5bc menu_text_block_draw: a0 = x, a1 = y, a2 = width, a3 = height. Selects 2D layer 11
// and text layer 2 at 14 x 14 for the dialog page, then draws its opaque frame (style 64). s0-s3
// the arguments; 32-byte frame, s0-s3 at +0..+12, ra +28; the fifth argument word at +16.
constexpr kit::frame_layout MENU_TEXT_BLOCK_DRAW_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(menu_text_block_draw) {
  KIT_BEGIN(menu_text_block_draw);
  KIT_FRAME_OPEN(MENU_TEXT_BLOCK_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, DIALOG_2D_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = DIALOG_TEXT_LAYER;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = DIALOG_CHAR_SIZE;
  reg(R_A2) = DIALOG_CHAR_SIZE;
  KIT_CALL_NOADDR(3, text_set_attr_pair);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S3);
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(4, ui_text_box_draw_set64);  // ui_text_draw_style64
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ba664 text_draw_centered_record: a1 = y (a0 is not read); the fixed message in colour 0
// centred on the screen's middle. s0 y; 16-byte frame, s0 +0, the width +4, ra +12.
constexpr kit::frame_layout TEXT_DRAW_CENTERED_RECORD_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(text_draw_centered_record) {
  KIT_BEGIN(text_draw_centered_record);
  KIT_FRAME_OPEN(TEXT_DRAW_CENTERED_RECORD_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIXED_MESSAGE_ID));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, text_escaped_width);
  psp_store_u32(reg(R_SP) + 4, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIXED_MESSAGE_ID));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = SCREEN_CENTRE_X - scaled_half(psp_load_u32(reg(R_SP) + 4), DIALOG_CHAR_SIZE, 4);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, text_printf_layout_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ba704 fixed_msg_draw: a0 = x, a1 = y; the fixed message in colour 0 at (x, y). s0 x,
// s1 y; 16-byte frame, s0 +0, s1 +4, ra +12.
constexpr kit::frame_layout FIXED_MSG_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(fixed_msg_draw) {
  KIT_BEGIN(fixed_msg_draw);
  KIT_FRAME_OPEN(FIXED_MSG_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIXED_MESSAGE_ID));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, text_printf_layout_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
