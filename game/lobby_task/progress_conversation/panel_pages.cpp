// Pages of the info menu's panels: the colour editor with its swatches, the box and caption the
// choice lists share, the option list of choice B and the message list of the variant menu. They
// only draw. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/ui_list_panel_template.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Game data of the overlay and the main executable read by these pages.
constexpr u32 COMPONENT_FORMATS[3] = {0x09B02CD0, 0x09B02CD8, 0x09B02CE0};
constexpr u32 BAR_WIDTH_BITS = 0x3B808081;  // the float nearest 1/255
constexpr f32 BAR_LENGTH = 188.0f;
constexpr u32 BAR_HEIGHT = 10;
constexpr u32 SWATCHES = 16;
constexpr u32 SWATCH_PITCH = 14;
constexpr u32 ROW_SWATCHES = 3;
constexpr u32 ROW_BUTTON = 4;
constexpr u32 BRIGHT = 255;
constexpr u32 DIM = 128;
constexpr u32 ATTR_NORMAL = 0;
constexpr u32 ATTR_CURRENT = 5;
constexpr u32 BULLET_SPRITE = 446;
constexpr u32 WINDOW_STYLE = 5;
constexpr u32 TITLE_GLYPH = 14;
constexpr u32 CAPTION_PITCH = 16;
constexpr u32 ACTOR_VIEW = 16;
constexpr u32 OPTION_HIDDEN_STATE = 5;

u32 rec(u32 field) { return kit::add(reg(R_S0), field); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 origin_x() { return psp_load_u16(COLOUR_TEMPLATE); }
u32 origin_y() { return psp_load_u16(COLOUR_TEMPLATE + 2); }
// A component's bar: 188 pixels for 255, as the single-precision product truncates it.
u32 bar_width(u32 value) {
  const f32 k = std::bit_cast<f32>(BAR_WIDTH_BITS);
  return kit::trunc_w(BAR_LENGTH * (static_cast<f32>(kit::as_signed(value)) * k));
}
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
void copy_template(u32 to, u32 from) {
  for (u32 k = 0; k < 4; k += 2) psp_store_u16(to + k, psp_load_u16(from + k));
  for (u32 k = 4; k < 8; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
  for (u32 k = 8; k < 12; k += 2) psp_store_u16(to + k, psp_load_u16(from + k));
  for (u32 k = 12; k < UI_LIST_PANEL_TEMPLATE_SIZE; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09a62570 colour_edit_panel_draw: a0 the InfoMenuState. The titled window, the cursor frame
// of the edited row, the three components as numbers and bars, the sixteen swatches (loop head
// 0x09a628f8) and the OK button. The title +32..+63; s0 the record, s1 / s2 a swatch's x / y, s3
// the swatches left, s4 the swatch entry (+8..+24), ra +28.
constexpr kit::frame_layout COLOUR_EDIT_PANEL_DRAW_FRAME{
    64, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(colour_edit_panel_draw, inner(0x09a628f8));
KIT_BODY(colour_edit_panel_draw) {
  KIT_BEGIN(colour_edit_panel_draw);
  KIT_FRAME_OPEN(COLOUR_EDIT_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(), psp_load_u16(COLOUR_TITLE_ID));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = stack(32);
  reg(R_A1) = COLOUR_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, eboot::sprintf);
  reg(R_A0) = menu();
  reg(R_A1) = COLOUR_TEMPLATE;
  reg(R_A2) = stack(32);
  reg(R_A3) = 0xFFFFFFFFu;
  reg(R_T0) = BRIGHT;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_window_draw_template);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_EDIT_ROW));
  if (reg(R_V1) == ROW_SWATCHES) {
    KIT_CALL_NOADDR_WITH(4, eboot::ui_box_frame_draw, menu(),
                         kit::add(kit::add(origin_x(), 17), kit::mul(SWATCH_PITCH, psp_load_u8(rec(INFO_MENU_STATE_PRESET)))),
                         kit::add(origin_y(), 87), 12, 12, BRIGHT);
  } else if (reg(R_V1) < ROW_SWATCHES) {
    KIT_CALL_NOADDR_WITH(5, eboot::ui_box_frame_draw, menu(), kit::add(origin_x(), 49),
                         kit::add(kit::add(origin_y(), 31), kit::mul(16, reg(R_V1))), 192, 14, BRIGHT);
  }
  KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, text_system(), ATTR_NORMAL);
  KIT_CALL_NOADDR_WITH(7, eboot::text_printf, text_system(), kit::add(origin_x(), 10), kit::add(origin_y(), 31),
                       COMPONENT_FORMATS[0], psp_load_u8(rec(INFO_MENU_STATE_COLOUR)));
  KIT_CALL_NOADDR_WITH(8, eboot::text_printf, text_system(), kit::add(origin_x(), 10), kit::add(origin_y(), 47),
                       COMPONENT_FORMATS[1], psp_load_u8(rec(INFO_MENU_STATE_COLOUR + 1)));
  KIT_CALL_NOADDR_WITH(9, eboot::text_printf, text_system(), kit::add(origin_x(), 10), kit::add(origin_y(), 63),
                       COMPONENT_FORMATS[2], psp_load_u8(rec(INFO_MENU_STATE_COLOUR + 2)));
  KIT_CALL_NOADDR_WITH(10, eboot::ui_fill_rect, menu(), kit::add(origin_x(), 51), kit::add(origin_y(), 33),
                       bar_width(psp_load_u8(rec(INFO_MENU_STATE_COLOUR))), BAR_HEIGHT, 255, 0, 0);
  KIT_CALL_NOADDR_WITH(11, eboot::ui_fill_rect, menu(), kit::add(origin_x(), 51), kit::add(origin_y(), 49),
                       bar_width(psp_load_u8(rec(INFO_MENU_STATE_COLOUR + 1))), BAR_HEIGHT, 0, 255, 0);
  KIT_CALL_NOADDR_WITH(12, eboot::ui_fill_rect, menu(), kit::add(origin_x(), 51), kit::add(origin_y(), 65),
                       bar_width(psp_load_u8(rec(INFO_MENU_STATE_COLOUR + 2))), BAR_HEIGHT, 0, 0, 255);
  reg(R_S1) = kit::add(origin_x(), 18);
  reg(R_S2) = kit::add(origin_y(), 88);
  reg(R_S3) = SWATCHES;
  reg(R_S4) = COLOUR_PRESETS;
  KIT_LABEL(0x09a628f8);
  while (reg(R_S3) != 0) {
    KIT_CALL_NOADDR_WITH(13, eboot::ui_fill_rect, menu(), reg(R_S1), reg(R_S2), 10, 10, psp_load_u8(reg(R_S4)),
                         psp_load_u8(kit::add(reg(R_S4), 1)), psp_load_u8(kit::add(reg(R_S4), 2)));
    reg(R_S1) = kit::add(reg(R_S1), SWATCH_PITCH);
    reg(R_S4) = kit::add(reg(R_S4), 4);
    reg(R_S3) = kit::sub(reg(R_S3), 1);
  }
  KIT_CALL_NOADDR_WITH(14, eboot::ui_box_frame_draw, menu(), kit::add(origin_x(), 28), kit::add(origin_y(), 108), 36,
                       19,
                       psp_load_u8(rec(INFO_MENU_STATE_SUB_STATE)) == 0 && psp_load_u8(rec(INFO_MENU_STATE_EDIT_ROW)) == ROW_BUTTON
                ? BRIGHT
                : DIM);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(BUTTON_RECORD_ID);
  KIT_CALL_NOADDR(15, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::add(origin_x(), 32);
  reg(R_A2) = kit::add(origin_y(), 112);
  KIT_CALL_NOADDR(16, eboot::text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a62490 panel_box_caption_draw: a0 the InfoMenuState. The box the choice lists share, then
// the preview model's view while it is shown, else (outside the mode byte) the centred caption.
// s0 the record (+8), ra +12.
constexpr kit::frame_layout PANEL_BOX_CAPTION_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(panel_box_caption_draw) {
  KIT_ENTER(panel_box_caption_draw);
  KIT_FRAME_OPEN(PANEL_BOX_CAPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = menu();
  reg(R_A1) = 20;
  reg(R_A2) = 40;
  reg(R_A3) = 184;
  reg(R_T0) = 160;
  reg(R_T1) = BRIGHT;
  KIT_CALL_NOADDR(1, eboot::ui_text_draw_style64);
  if (psp_load_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN)) == 1) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = ACTOR_VIEW;
    reg(R_A2) = psp_load_u32(rec(INFO_MENU_STATE_PREVIEW_MODEL));
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(2, eboot::camera_follow_actor);
  } else if (psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_INSTALL_DATA_ON)) == 0) {
    reg(R_A0) = text_system();
    reg(R_A1) = TITLE_GLYPH;
    reg(R_A2) = TITLE_GLYPH;
    KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
    KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_302, text_system(), ATTR_NORMAL);
    KIT_CALL_NOADDR_WITH(5, lobby_msg_text_t3, lobby(), psp_load_u16(CAPTION_ID));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = menu();
    reg(R_A1) = 112;
    reg(R_A2) = 96;
    reg(R_T0) = TITLE_GLYPH;
    reg(R_T1) = CAPTION_PITCH;
    KIT_CALL_NOADDR(6, eboot::ui_text_lines_centred_draw);
  }
  KIT_FRAME_RETURN();
}

// 0x09a629f0 option_list_panel_draw: a0 the InfoMenuState. Choice B's window with its options,
// each behind a tinted bullet, the stored one highlighted (row loop 0x09a62ac4). The window
// +40..+79; s0 the record, then GameState + 0x4A0, s1 the bullet x (first the title), s2 the
// colour entry, s3 the row, s4 its message id, s5 y, s6 the text x (+0..+24), ra +28.
constexpr kit::frame_layout OPTION_LIST_PANEL_DRAW_FRAME{
    80, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(option_list_panel_draw, inner(0x09a62ac4));
KIT_BODY(option_list_panel_draw) {
  KIT_BEGIN(option_list_panel_draw);
  KIT_FRAME_OPEN(OPTION_LIST_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) != 0 ||
      kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE))) == OPTION_HIDDEN_STATE) {
    goto out;
  }
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(), psp_load_u16(OPTION_TITLE_ID));
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = stack(40);
  reg(R_A1) = OPTION_TEMPLATE;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  reg(R_A0) = menu();
  reg(R_A1) = stack(40);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_CURSOR));
  reg(R_T0) = BRIGHT;
  reg(R_T1) = WINDOW_STYLE;
  KIT_CALL_NOADDR(3, eboot::ui_window_draw);
  if (psp_load_u16(PANEL_PAGES_OPTION_COUNT) == 0) goto out;
  reg(R_S0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER);
  reg(R_S1) = kit::sext16(psp_load_u16(stack(40 + UI_LIST_PANEL_TEXT_X)));
  reg(R_S5) = kit::sext16(psp_load_u16(stack(40 + UI_LIST_PANEL_FIRST_LINE)));
  reg(R_S6) = kit::add(reg(R_S1), 18);
  reg(R_S2) = PANEL_PAGES_OPTION_COLOURS;
  reg(R_S4) = OPTION_IDS;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a62ac4);
  while (reg(R_S3) < psp_load_u16(PANEL_PAGES_OPTION_COUNT)) {
    reg(R_A0) = menu();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sub(reg(R_S5), 1);
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = BULLET_SPRITE;
    KIT_CALL_NOADDR(4, eboot::ui_sprite_draw_rgba_ref);
    KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_302, text_system(),
                         reg(R_S3) == psp_load_u8(kit::add(reg(R_S0), GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B - GAME_STATE_CHARACTER)) ? ATTR_CURRENT
                                                                                                          : ATTR_NORMAL);
    KIT_CALL_NOADDR_WITH(6, lobby_msg_text_t3, lobby(), psp_load_u16(reg(R_S4)));
    KIT_CALL_NOADDR_WITH(7, eboot::text_printf, text_system(), reg(R_S6), reg(R_S5), SINGLE_TEXT_FORMAT, reg(R_V0));
    reg(R_S5) = kit::add(reg(R_S5), kit::sext16(psp_load_u16(stack(40 + UI_LIST_PANEL_LINE_PITCH))));
    reg(R_S2) = kit::add(reg(R_S2), 4);
    reg(R_S4) = kit::add(reg(R_S4), 2);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a62b88 message_list_panel_draw: a0 the InfoMenuState. The variant menu's window, its title
// centred, one line per entry code with the stored variant highlighted (row loop 0x09a62cc8).
// The title +36..+67, the window +68..+107, the template copy +108..+127; s0 the entry's code
// byte, s1 the line, s2 y, s3 the record (+12..+24), ra +28.
constexpr kit::frame_layout MESSAGE_LIST_PANEL_DRAW_FRAME{
    128, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(message_list_panel_draw, inner(0x09a62cc8));
KIT_BODY(message_list_panel_draw) {
  KIT_BEGIN(message_list_panel_draw);
  KIT_FRAME_OPEN(MESSAGE_LIST_PANEL_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  if (psp_load_u8(kit::add(reg(R_S3), INFO_MENU_STATE_SUB_PHASE)) == 0) goto out;
  copy_template(stack(108), MESSAGE_TEMPLATE);
  psp_store_u16(stack(108 + UI_LIST_PANEL_TEMPLATE_LINE_COUNT), psp_load_u8(kit::add(reg(R_S3), INFO_MENU_STATE_COUNT)));
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(), psp_load_u16(MESSAGE_TITLE_ID));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = stack(36);
  reg(R_A1) = SINGLE_TEXT_FORMAT;
  KIT_CALL_NOADDR(2, eboot::sprintf);
  reg(R_A0) = stack(68);
  reg(R_A1) = stack(108);
  reg(R_A2) = stack(36);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = stack(36);
  reg(R_A2) = kit::sext16(kit::add(psp_load_u16(stack(68 + UI_LIST_PANEL_X)),
                                   kit::srl(psp_load_u16(stack(68 + UI_LIST_PANEL_WIDTH)), 1)));
  reg(R_A3) = TITLE_GLYPH;
  KIT_CALL_NOADDR(4, eboot::text_centre_x);
  psp_store_u16(stack(68 + UI_LIST_PANEL_TITLE_X), reg(R_V0) & 0xFFFF);
  reg(R_A0) = menu();
  reg(R_A1) = stack(68);
  reg(R_A2) = stack(36);
  reg(R_A3) = psp_load_u8(kit::add(reg(R_S3), INFO_MENU_STATE_BYTE_9));
  reg(R_T0) = BRIGHT;
  reg(R_T1) = WINDOW_STYLE;
  KIT_CALL_NOADDR(5, eboot::ui_window_draw);
  if (psp_load_u8(kit::add(reg(R_S3), INFO_MENU_STATE_COUNT)) == 0) goto out;
  reg(R_S2) = kit::sext16(psp_load_u16(stack(68 + UI_LIST_PANEL_FIRST_LINE)));
  reg(R_S0) = kit::add(reg(R_S3), INFO_MENU_STATE_VARIANT_ENTRIES);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a62cc8);
  while (reg(R_S1) < psp_load_u8(kit::add(reg(R_S3), INFO_MENU_STATE_COUNT))) {
    KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, text_system(),
                         psp_load_u8(reg(R_S0)) == psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_LOBBY_VARIANT_4))
                     ? ATTR_CURRENT
                     : ATTR_NORMAL);
    KIT_CALL_NOADDR_WITH(7, lobby_msg_text_t3, lobby(),
                         psp_load_u16(kit::add(PANEL_PAGES_MESSAGE_IDS, kit::sll(psp_load_u8(reg(R_S0)), 1))));
    reg(R_A3) = reg(R_V0);  // the text is the format
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(stack(68 + UI_LIST_PANEL_TEXT_X)));
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(8, eboot::text_printf);
    reg(R_S2) = kit::sext16(kit::add(reg(R_S2), psp_load_u16(stack(68 + UI_LIST_PANEL_LINE_PITCH))));
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
