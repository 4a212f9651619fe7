// The paged viewers' information panel: a numbered heading between pulsing brackets, the
// highlighted subtitle, the page line and the page's body text. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }

constexpr u32 PANEL_X = 258, PANEL_Y = 8, PANEL_W = 212, PANEL_H = 184, PANEL_SPRITE = 176;
constexpr u32 BRACKET_X = 328, BRACKET_Y = 16, BRACKET_SPAN = 64, BRACKET_ALPHA = 240;
constexpr u32 TEXT_SIZE = 14, LINE_STEP = 16, CENTRE_X = 364;
constexpr u32 HEADING_Y = 16, SUBTITLE_Y = 40, PAGE_LINE_Y = 56, BODY_X = 266, BODY_Y = 100;
constexpr u32 SUBTITLE_ATTRIBUTE = 5;
constexpr u32 HEADING = 32;  // the frame's 128-byte heading buffer
// The two viewers' messages: the page viewer screen's (flag set), the guide view's (flag 0).
constexpr u32 VIEWER_HEADING = 8, VIEWER_SUBTITLE = 4, VIEWER_BODY = 286;
constexpr u32 GUIDE_HEADING = 110, GUIDE_SUBTITLE = 103, GUIDE_BODY = 302;

}  // namespace

// 0x09a691c8 arcade_choice_info_draw: a0 the task, a1 the page (low byte, signed), a2 the
// message set (non-zero the page viewer screen's, 0 the guide view's). 160-byte frame: ra +28,
// s3 +24 (saved with the others, not used), s2 +20 (the flag), s1 +16 (the page), s0 +12 (the task);
// the heading buffer at +32.
constexpr kit::frame_layout ARCADE_CHOICE_INFO_DRAW_FRAME{
    160, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(arcade_choice_info_draw) {
  KIT_ENTER(arcade_choice_info_draw);
  KIT_FRAME_OPEN(ARCADE_CHOICE_INFO_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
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
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = BRACKET_X;
  reg(R_A2) = BRACKET_Y;
  reg(R_A3) = BRACKET_SPAN;
  reg(R_T0) = BRACKET_ALPHA;
  KIT_CALL_NOADDR(4, eboot::ui_highlight_bar_pulse_draw);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(5, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(6, arcade_msg_text, reg(R_S0),
                       msg_id((reg(R_S2) != 0 ? VIEWER_HEADING : GUIDE_HEADING)));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = stack(HEADING);
  reg(R_A1) = ARCADE_PAGE_HEADING_FORMAT;
  reg(R_A2) = kit::add(reg(R_S1), 1);
  KIT_CALL_NOADDR(7, eboot::sprintf);
  reg(R_V0) = stack(HEADING);
  KIT_CALL_NOADDR_WITH(8, eboot::ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), CENTRE_X,
                       HEADING_Y, reg(R_V0), TEXT_SIZE, LINE_STEP);
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), SUBTITLE_ATTRIBUTE);
  KIT_CALL_NOADDR_WITH(10, arcade_msg_text, reg(R_S0),
                       msg_id((reg(R_S2) != 0 ? VIEWER_SUBTITLE : GUIDE_SUBTITLE)));
  KIT_CALL_NOADDR_WITH(11, eboot::ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), CENTRE_X,
                       SUBTITLE_Y, reg(R_V0), TEXT_SIZE, LINE_STEP);
  KIT_CALL_NOADDR_WITH(12, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(13, arcade_msg_text, reg(R_S0),
                       msg_id((psp_load_u32(kit::add(ARCADE_PAGE_LINE_MSGS, kit::sll(reg(R_S1), 2))))));
  KIT_CALL_NOADDR_WITH(14, eboot::ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), CENTRE_X,
                       PAGE_LINE_Y, reg(R_V0), TEXT_SIZE, LINE_STEP);
  KIT_CALL_NOADDR_WITH(15, arcade_msg_text, reg(R_S0),
                       msg_id((kit::add(reg(R_S2) != 0 ? VIEWER_BODY : GUIDE_BODY, kit::sll(reg(R_S1), 1)))));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = BODY_X;
  reg(R_A2) = BODY_Y;
  KIT_CALL_NOADDR(16, eboot::text_printf);
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
