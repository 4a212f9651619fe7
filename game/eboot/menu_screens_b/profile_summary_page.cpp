// Page 0 of the lobby profile viewer: the summary of a ProfileRecord (eleven boxes, the owner's
// title and name, a numbered line, seven labelled values, six equipment slots, a two-row
// comment, decorative sprites with a value sprite and a frame, a caption and a count). Its
// texts come from the lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BOX_COUNT = 11;
constexpr u32 VALUE_LABELS[] = {0x09B0556E, 0x09B055DA, 0x09B05570, 0x09B05572, 0x09B055DC, 0x09B0557A, 0x09B05574};

// ProfileRecord fields.
constexpr u32 COMMENT_CELLS = 48;

// The frame: the icon's stack word +0, the comment glyph string +16.
constexpr u32 FRAME_GLYPH = 16;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

}  // namespace

// v0 = the text of the lobby message whose u16 id is at `id_address`.
#define SUMMARY_MESSAGE(N, id_address)             \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);        \
  reg(R_A1) = psp_load_u16(id_address);            \
  KIT_CALL_NOADDR(N, lobby_task::lobby_msg_text)

// text_printf(TextSystem, x, y, text) with the text as its own format.
#define SUMMARY_PRINT(N, x, y, text) \
  reg(R_A3) = (text);                \
  reg(R_A1) = (x);                   \
  reg(R_A2) = (y);                   \
  reg(R_A0) = text_system();         \
  KIT_CALL_NOADDR(N, text_printf)

// An equipment icon: ui_equip_icon_draw(MenuContext, kind, id, 164, y, 24, 24, 255) with the
// stack word 0.
#define SUMMARY_ICON(N, kind, id, y)  \
  psp_store_u32(reg(R_SP), 0);        \
  reg(R_A0) = menu_context();         \
  reg(R_A1) = (kind);                 \
  reg(R_A2) = (id);                   \
  reg(R_A3) = 164;                    \
  reg(R_T0) = (y);                    \
  reg(R_T1) = 24;                     \
  reg(R_T2) = 24;                     \
  reg(R_T3) = 255;                    \
  KIT_CALL_NOADDR(N, ui_equip_icon_draw)

// An equipment name: the record F(GameState, the u16 at `id`) printed at (200, y).
#define SUMMARY_NAME(N, F, id, y)                  \
  reg(R_A0) = game_state();                        \
  reg(R_A1) = psp_load_u16(reg(R_S0) + (id));      \
  KIT_CALL_NOADDR(N##0, F);                        \
  SUMMARY_PRINT(N##1, 200, y, reg(R_V0))

// ui_sprite_draw(MenuContext, x, y, sprite).
#define SUMMARY_SPRITE(N, x, y, sprite) \
  reg(R_A0) = menu_context();           \
  reg(R_A1) = (x);                      \
  reg(R_A2) = (y);                      \
  reg(R_A3) = (sprite);                 \
  KIT_CALL_NOADDR(N, ui_sprite_draw)

// 0x088f69b4 profile_page_summary_draw: a0 the LobbyListWindow, a1 the ProfileRecord, a2 the box
// style index. The page as listed above, drawn in layer 13 / text layer 4; the window's text
// buffer +136 holds the composed title, then the numbered line. The loop heads: the boxes
// 0x088f6a20 and the value rows 0x088f6b90 (s3 the index), the comment 0x088f6f34 (s3 the
// cell). 48-byte frame: the icon's stack word +0, the glyph string +16, s0 +20 (a1), s1 +24
// (a0), s2 +28 (a2), s3 +32, ra +36.
KIT_ENTRIES(profile_page_summary_draw, inner(0x088f6a20), inner(0x088f6b90), inner(0x088f6f34));
KIT_BODY(profile_page_summary_draw) {
  KIT_BEGIN(profile_page_summary_draw);
  kit::frame_open(48);
  kit::save(R_S0, 20);
  kit::save(R_S1, 24);
  kit::save(R_S2, 28);
  kit::save(R_S3, 32);
  kit::save(R_RA, 36);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6a20);  // a box
  for (; reg(R_S3) < BOX_COUNT; reg(R_S3) = reg(R_S3) + 1) {
    reg(R_A0) = menu_context();
    reg(R_A1) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3));
    reg(R_A2) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 2);
    reg(R_A3) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 4);
    reg(R_T0) = psp_load_u16(PROFILE_SUMMARY_PAGE_BOXES + 8 * reg(R_S3) + 6);
    reg(R_T1) = 255;
    reg(R_T2) = psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S2));
    KIT_CALL_NOADDR(3, ui_text_box_draw);
  }
  MENU_SET_PAIR(4, 14, 14);
  MENU_SET_ATTR(5, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S1) + LOBBY_LIST_WINDOW_TEXT;
  reg(R_A2) = reg(R_S0) + RECORD_SHEET_TITLE_WORDS;
  KIT_CALL_NOADDR(6, psp_func_08901924);  // profile_title_compose
  MENU_SET_ATTR(7, 1);
  SUMMARY_PRINT(8, 22, 17, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  MENU_SET_ATTR(9, 2);
  SUMMARY_PRINT(10, 24, 19, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  MENU_SET_ATTR(11, 6);
  MENU_SET_PAIR(12, 16, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = 22;
  reg(R_A2) = 47;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(13, text_put_wide_at);
  MENU_SET_PAIR(14, 14, 14);
  MENU_SET_ATTR(15, 0);
  SUMMARY_MESSAGE(16, MSG_NUMBERED);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = psp_load_u8(reg(R_S0) + RECORD_SHEET_NUMBER) + 1;
  reg(R_A1) = FORMAT_NUMBERED;
  reg(R_A0) = reg(R_S1) + LOBBY_LIST_WINDOW_TEXT;
  KIT_CALL_NOADDR(17, sprintf);
  SUMMARY_PRINT(18, 294, 18, reg(R_S1) + LOBBY_LIST_WINDOW_TEXT);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6b90);  // a value row
  for (; reg(R_S3) < 7; reg(R_S3) = reg(R_S3) + 1) {
    SUMMARY_MESSAGE(19, MSG_MARK);
    SUMMARY_PRINT(20, 108, kit::add(74, kit::mul(16, reg(R_S3))), reg(R_V0));
    MENU_PRINTF(21, 115, kit::add(74, kit::mul(16, reg(R_S3))), ROW_VALUE_FORMAT,
                psp_load_u16(reg(R_S0) + RECORD_SHEET_COUNTERS + 2 * psp_load_u8(VALUE_INDEX + reg(R_S3))));
  }
  SUMMARY_MESSAGE(22, VALUE_LABELS[0]);
  SUMMARY_PRINT(23, 22, 74, reg(R_V0));
  SUMMARY_MESSAGE(24, VALUE_LABELS[1]);
  SUMMARY_PRINT(25, 22, 90, reg(R_V0));
  SUMMARY_MESSAGE(26, VALUE_LABELS[2]);
  SUMMARY_PRINT(27, 22, 106, reg(R_V0));
  SUMMARY_MESSAGE(28, VALUE_LABELS[3]);
  SUMMARY_PRINT(29, 22, 122, reg(R_V0));
  SUMMARY_MESSAGE(30, VALUE_LABELS[4]);
  SUMMARY_PRINT(31, 22, 138, reg(R_V0));
  SUMMARY_MESSAGE(32, VALUE_LABELS[5]);
  SUMMARY_PRINT(33, 22, 154, reg(R_V0));
  SUMMARY_MESSAGE(34, VALUE_LABELS[6]);
  SUMMARY_PRINT(35, 22, 170, reg(R_V0));
  SUMMARY_ICON(36, kit::sext16(psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_KIND)), kit::sext16(psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_ID)), 40);
  SUMMARY_ICON(37, 1, psp_load_u16(reg(R_S0) + 24), 66);
  SUMMARY_ICON(38, 2, psp_load_u16(reg(R_S0) + 26), 92);
  SUMMARY_ICON(39, 3, psp_load_u16(reg(R_S0) + 28), 118);
  SUMMARY_ICON(40, 4, psp_load_u16(reg(R_S0) + 30), 144);
  SUMMARY_ICON(41, 0, psp_load_u16(reg(R_S0) + 22), 170);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S0) + RECORD_SHEET_FIRST_EQUIP_ID);
  KIT_CALL_NOADDR(42, equip_text_record);
  SUMMARY_PRINT(43, 200, 45, reg(R_V0));
  SUMMARY_NAME(44, game_data_table7_record, 24, 71);
  SUMMARY_NAME(45, game_data_table9_record, 26, 97);
  SUMMARY_NAME(46, game_data_table11_record, 28, 123);
  SUMMARY_NAME(47, game_data_table13_record, 30, 149);
  SUMMARY_NAME(48, game_data_table15_record, 22, 175);
  reg(R_S3) = 0;
  KIT_LABEL(0x088f6f34);  // a comment cell
  for (; reg(R_S3) < COMMENT_CELLS; reg(R_S3) = reg(R_S3) + 1) {
    if (psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S3)) == 0) continue;
    psp_store_u16(reg(R_SP) + FRAME_GLYPH, psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S3)));
    psp_store_u16(reg(R_SP) + FRAME_GLYPH + 2, 0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::add(50, kit::mul(7, reg(R_S3) % 24));
    reg(R_A2) = kit::add(214, kit::mul(16, reg(R_S3) / 24));
    reg(R_A3) = reg(R_SP) + FRAME_GLYPH;
    KIT_CALL_NOADDR(49, text_put_wide_at);
  }
  SUMMARY_SPRITE(50, 346, 60, 293);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 384;
  reg(R_A2) = 94;
  reg(R_A3) = psp_load_u32(reg(R_S0) + RECORD_SHEET_COUNT) % 100;
  KIT_CALL_NOADDR(51, ui_value_sprite_draw);
  SUMMARY_SPRITE(52, 338, 154, 291);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 357;
  reg(R_A2) = 220;
  reg(R_A3) = 4;
  KIT_CALL_NOADDR(53, ui_frame_vertical_draw);
  SUMMARY_SPRITE(54, 366, 212, 294);
  MENU_SET_PAIR(55, 14, 14);
  SUMMARY_MESSAGE(56, PROFILE_SUMMARY_PAGE_MSG_CAPTION);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = 408;
  reg(R_A2) = 45;
  reg(R_T0) = 14;
  reg(R_T1) = 16;
  KIT_CALL_NOADDR(57, ui_text_block_centred_draw);
  MENU_SET_PAIR(58, 20, 20);
  SUMMARY_MESSAGE(59, MSG_COUNT);
  SUMMARY_PRINT(60, 408, 226, reg(R_V0));
  MENU_PRINTF(61, 422, 226, ROW_VALUE_FORMAT, psp_load_u32(reg(R_S0) + RECORD_SHEET_COUNT) / 100);
  kit::restore(R_S0, 20);
  kit::restore(R_S1, 24);
  kit::restore(R_S2, 28);
  kit::restore(R_S3, 32);
  kit::restore(R_RA, 36);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

#undef SUMMARY_SPRITE
#undef SUMMARY_NAME
#undef SUMMARY_ICON
#undef SUMMARY_PRINT
#undef SUMMARY_MESSAGE

}  // namespace game::eboot
