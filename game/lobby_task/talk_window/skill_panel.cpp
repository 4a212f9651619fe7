// The equipment-set screens' skill panel: the set's skill lines a page at a time with its title,
// page label, counter and arrows, the skill changes against the character, the empty panel, the
// twin frames with their pulsing marker and the information line. They only queue drawing.
// Guest thread of the lobby task only (the set screens' draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_CHANGES = 0x10000000, PLAIN_TITLE = 0x40000000, ARROWS = 0x80000000;
constexpr u32 ARROW_SHIFT = 20;
constexpr u32 LEFT_ARROW = 54, RIGHT_ARROW = 55, MARKER_SPRITE = 156;
constexpr u32 LINES_PER_PAGE = 5;

// The panel's frame: the stack words from sp+0, the text buffer at sp+40, the layout box at
// sp+104 (+0 x, +2 y, +4 width, +8 the glyph unit, +12/+14 the text, +36/+38 the label); s0..s4
// at +16..+32, ra at +36.
constexpr u32 PANEL_FRAME = 144, BUFFER = 40, BOX = 104;
// The empty panel's: the text buffer at sp+28, the template at sp+92; s0..s2 at +12..+20, ra +24.
constexpr u32 EMPTY_FRAME = 112, EMPTY_BUFFER = 28, TEMPLATE = 92;

u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 text() { return psp_load_u32(TEXT_SYSTEM_PTR); }
u32 box(u32 offset) { return psp_load_u16(reg(R_SP) + BOX + offset); }

// The marker's pulse: one turn of the VFPU sine every 32 frames.
f32 pulse() {
  const u32 phase = kit::sll(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31, 11);
  return eboot::model_math::sin(static_cast<f32>(phase) * std::bit_cast<f32>(0x38C90FDBu));
}

}  // namespace

#define CAPTION(N, LAYOUT)                                                                                 \
  KIT_CALL_NOADDR_WITH(N##1, eboot::game_data_table0_record, game_state(), psp_load_u16(CAPTION_TEXT_ID)); \
  reg(R_A2) = reg(R_V0);                                                                                   \
  reg(R_A0) = menu();                                                                                      \
  reg(R_A1) = (LAYOUT);                                                                                    \
  reg(R_A3) = 255;                                                                                         \
  KIT_CALL_NOADDR(N##2, eboot::ui_text_line_draw)

// 0x09ae93f0 equip_skill_panel_draw: a0 = the screen record, a1 = the PlayerCharacter, a2/a3 =
// the offset, t0 = the flags (bits 0..3 the page). s0 = the record, s1 = the character, s2 = the
// flags, s3 = the title's text record.
constexpr kit::frame_layout EQUIP_SKILL_PANEL_DRAW_FRAME{
    PANEL_FRAME, {{R_RA, 36}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(equip_skill_panel_draw) {
  KIT_BEGIN(equip_skill_panel_draw);
  KIT_FRAME_OPEN(EQUIP_SKILL_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_T0);
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_WEARABLE) == 0) {
    reg(R_A1) = reg(R_A2);
    reg(R_A2) = reg(R_A3);
    reg(R_A3) = (reg(R_S2) & PLAIN_TITLE) != 0 ? 1 : 0;
    KIT_CALL_NOADDR(1, equip_skill_panel_empty_draw);
    goto done;
  }
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + BOX;
  reg(R_A1) = PANEL_TEMPLATE;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  reg(R_A0) = reg(R_SP) + BUFFER;
  reg(R_A1) = NO_LIST_TEXT;
  KIT_CALL_NOADDR(3, eboot::sprintf);
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT) < 2) {
    if ((reg(R_S2) & PLAIN_TITLE) == 0) {
      KIT_CALL_NOADDR_WITH(4, eboot::game_data_table0_record, game_state(), psp_load_u16(PANEL_TITLE_TEXT_ID));
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = reg(R_SP) + BUFFER;
      reg(R_A1) = TITLE_TEXT_FORMAT;
      KIT_CALL_NOADDR(5, eboot::sprintf);
    }
    KIT_CALL_NOADDR_WITH(6, eboot::ui_list_panel_draw, menu(), reg(R_SP) + BOX, reg(R_SP) + BUFFER, 0xFFFFFFFF, 255, 0);
    goto summary;
  }
  KIT_CALL_NOADDR_WITH(7, eboot::ui_list_panel_draw, menu(), reg(R_SP) + BOX, reg(R_SP) + BUFFER, 0xFFFFFFFF, 255, 0);
  if ((reg(R_S2) & PLAIN_TITLE) == 0) {
    KIT_CALL_NOADDR_WITH(8, eboot::game_data_table0_record, game_state(), psp_load_u16(PANEL_TITLE_TEXT_ID));
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = text();
    reg(R_A1) = kit::sext16(kit::add(box(36), (reg(R_S2) & ARROWS) != 0 ? ARROW_SHIFT : 0));
    reg(R_A2) = kit::sext16(box(38));
    reg(R_A3) = 5;
    reg(R_T0) = PAGE_LABEL_FORMAT;
    KIT_CALL_NOADDR(9, eboot::text_printf_attr);
    reg(R_A0) = reg(R_SP) + BUFFER;
    reg(R_A1) = COUNTER_FORMAT;
    reg(R_A2) = kit::add(reg(R_S2) & 0xF, 1);
    reg(R_A3) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT);
    KIT_CALL_NOADDR(10, eboot::sprintf);
    reg(R_A0) = text();
    reg(R_A1) = reg(R_SP) + BUFFER;
    KIT_CALL_NOADDR(11, eboot::text_string_width);
    {
      u32 x = kit::sub(kit::sub(kit::add(box(0), box(4)),
                                kit::mul(psp_load_u8(reg(R_SP) + BOX + 8) >> 1, reg(R_V0))),
                       21);
      if ((reg(R_S2) & ARROWS) != 0) x = kit::sub(x, ARROW_SHIFT);
      reg(R_A1) = kit::sext16(x & 0xFFFF);
    }
    reg(R_A0) = text();
    reg(R_A2) = kit::sext16(box(38));
    reg(R_A3) = 0;
    reg(R_T0) = TEXT_FORMAT;
    reg(R_T1) = reg(R_SP) + BUFFER;
    KIT_CALL_NOADDR(12, eboot::text_printf_attr);
    reg(R_A0) = menu();
    reg(R_A1) = reg(R_SP) + BOX;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(13, eboot::ui_number_text_draw);
  }
  if ((reg(R_S2) & ARROWS) != 0) {
    reg(R_A0) = menu();
    reg(R_A1) = kit::add(box(0), 16);
    reg(R_A2) = kit::sub(box(38), 1);
    reg(R_A3) = LEFT_ARROW;
    KIT_CALL_NOADDR(14, eboot::ui_sprite_draw);
    reg(R_A0) = menu();
    reg(R_A1) = kit::sub(kit::add(box(0), box(4)), 36);
    reg(R_A2) = kit::sub(box(38), 1);
    reg(R_A3) = RIGHT_ARROW;
    KIT_CALL_NOADDR(15, eboot::ui_sprite_draw);
  }
summary:
  reg(R_A0) = menu();
  reg(R_A1) = kit::sext16(box(12));
  reg(R_A2) = kit::sext16(box(14));
  reg(R_A3) = reg(R_S2) & 0xF;
  reg(R_T0) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ARMOUR_CHECK);
  reg(R_T1) = LINES_PER_PAGE;
  reg(R_T2) = (reg(R_S2) & NO_CHANGES) != 0 ? 255 : psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PREVIEW_RECORD + 1);
  KIT_CALL_NOADDR(16, eboot::equip_breakdown_table_draw);
  CAPTION(17, CAPTION_LAYOUT);
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = (reg(R_S2) & NO_CHANGES) != 0 ? 0 : reg(R_S0) + BOX_SCREEN_RECORD_PREVIEW_RECORD;
  reg(R_A3) = kit::sext16(psp_load_u16(CHANGES_X));
  reg(R_T0) = kit::sext16(kit::add(psp_load_u16(CHANGES_Y), psp_load_u32(CHANGES_Y_ADD)) & 0xFFFF);
  KIT_CALL_NOADDR(18, eboot::equip_try_on_preview);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae9a20 equip_skill_panel_empty_draw: a1/a2 = the position, a3 = 1 for the plain title. The
// panel of no set with its caption. s0 = a1, s1 = a2, s2 = a3.
constexpr kit::frame_layout EQUIP_SKILL_PANEL_EMPTY_DRAW_FRAME{
    EMPTY_FRAME, {{R_RA, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(equip_skill_panel_empty_draw) {
  KIT_BEGIN(equip_skill_panel_empty_draw);
  KIT_FRAME_OPEN(EQUIP_SKILL_PANEL_EMPTY_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  if (reg(R_S2) == 1) {
    reg(R_A0) = reg(R_SP) + EMPTY_BUFFER;
    reg(R_A1) = NO_LIST_TEXT;
    KIT_CALL_NOADDR(1, eboot::sprintf);
  } else {
    KIT_CALL_NOADDR_WITH(2, eboot::game_data_table0_record, game_state(), psp_load_u16(PANEL_TITLE_TEXT_ID));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + EMPTY_BUFFER;
    reg(R_A1) = TITLE_TEXT_FORMAT;
    KIT_CALL_NOADDR(3, eboot::sprintf);
  }
  {
    const u32 t = reg(R_SP) + TEMPLATE;
    psp_store_u16(t + 0, reg(R_S0));
    psp_store_u16(t + 2, reg(R_S1));
    for (u32 i = 0; i < 4; ++i) psp_store_u8(t + 4 + i, psp_load_u8(EMPTY_TEMPLATE + i));
    psp_store_u16(t + 8, psp_load_u16(EMPTY_TEMPLATE + 4));
    psp_store_u16(t + 10, psp_load_u16(EMPTY_TEMPLATE + 6));
    psp_store_u32(t + 12, psp_load_u32(EMPTY_TEMPLATE + 8));
    psp_store_u32(t + 16, psp_load_u32(EMPTY_TEMPLATE + 12));
  }
  KIT_CALL_NOADDR_WITH(4, eboot::ui_list_panel_template_draw, menu(), reg(R_SP) + TEMPLATE, reg(R_SP) + EMPTY_BUFFER,
                       0xFFFFFFFF, 255, 0);
  CAPTION(5, EMPTY_CAPTION_LAYOUT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae9140 twin_frame_marker_draw: a1/a2 = the position. Two text-box frames one above the
// other and the marker pulsing from blue-grey to white. s0 = x, s1 = y; the sine at sp+24 and the
// angle at sp+28.
constexpr kit::frame_layout TWIN_FRAME_MARKER_DRAW_FRAME{32, {{R_RA, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(twin_frame_marker_draw) {
  KIT_BEGIN(twin_frame_marker_draw);
  KIT_FRAME_OPEN(TWIN_FRAME_MARKER_DRAW_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = psp_load_u16(TWIN_W);
  reg(R_T0) = psp_load_u16(TWIN_H);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = kit::add(reg(R_S1), psp_load_u16(TWIN_GAP)) & 0xFFFF;
  reg(R_A3) = psp_load_u16(TWIN_W);
  reg(R_T0) = psp_load_u16(TWIN_H);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(2, eboot::ui_text_box_draw_set64);
  {
    const u32 phase = kit::sll(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31, 11);
    psp_store_float(reg(R_SP) + 28, static_cast<f32>(phase) * std::bit_cast<f32>(0x38C90FDBu));
    const f32 s = pulse();
    psp_store_float(reg(R_SP) + 24, s);
    reg(R_A3) = kit::add(159, kit::sext8(kit::trunc_w(95.0f * s))) & 0xFF;
    reg(R_T0) = kit::add(191, kit::sext8(kit::trunc_w(63.0f * s))) & 0xFF;
  }
  reg(R_A0) = menu();
  reg(R_A1) = kit::add(reg(R_S0), kit::sext16(psp_load_u16(SKILL_MARKER_DX)));
  reg(R_A2) = kit::add(reg(R_S1), kit::sext16(psp_load_u16(MARKER_DY)));
  reg(R_T1) = 255;
  reg(R_T2) = MARKER_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_sprite_draw_rgb_flip);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae92d8 info_message_line_draw: the information message laid out from (8, 42).
constexpr kit::frame_layout INFO_MESSAGE_LINE_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(info_message_line_draw) {
  KIT_BEGIN(info_message_line_draw);
  KIT_FRAME_OPEN(INFO_MESSAGE_LINE_DRAW_FRAME);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(INFO_MESSAGE);
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text();
  reg(R_A1) = 8;
  reg(R_A2) = 42;
  KIT_CALL_NOADDR(2, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
