// What the result pages share to draw: a line centred on the screen, the five background boxes,
// and the rating of a value against a display record's threshold and bounds.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/threshold_record.h"

namespace game::eboot {

using kit::reg;

namespace {

// The five boxes, {u16 x, y, width, height}, in the order they are drawn: the second in memory
// first.
constexpr u32 RESULT_BOXES[] = {0x089A88D0, 0x089A88C8, 0x089A88D8, 0x089A88E0, 0x089A88E8};
constexpr u32 SCREEN_CENTRE_X = 240;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

}  // namespace

// 0x0887941c text_draw_centered: a1 y, a2 a string (a0 is not read); lays the string out as the
// one argument of the one-string format at x = 240 - 4 x its measured width (a signed 16-bit
// value, not clamped). 16-byte frame: s0 +4 (the string), s1 +8 (y), ra +12.
constexpr kit::frame_layout TEXT_DRAW_CENTERED_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(text_draw_centered) {
  KIT_BEGIN(text_draw_centered);
  KIT_FRAME_OPEN(TEXT_DRAW_CENTERED_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, text_escaped_width);
  reg(R_A1) = kit::sext16(kit::sub(SCREEN_CENTRE_X, kit::sra(kit::sll(reg(R_V0), 3), 1)));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = NOTICE_ONE_STRING_FORMAT;
  reg(R_T0) = reg(R_S0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08879488 result_panels_draw: the result pages' background: linear texture filtering, then
// the five boxes of style 64 (a0 is not read). 16-byte frame: ra +12.
constexpr kit::frame_layout RESULT_PANELS_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(result_panels_draw) {
  KIT_BEGIN(result_panels_draw);
  KIT_FRAME_OPEN(RESULT_PANELS_DRAW_FRAME);
  reg(R_A0) = menu_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, ge_texfilter_draw_by_kind);
  KIT_CALL_NOADDR_WITH(2, ui_text_box_draw_set64, menu_context(), psp_load_u16((RESULT_BOXES[0])), psp_load_u16((RESULT_BOXES[0]) + 2), psp_load_u16((RESULT_BOXES[0]) + 4), psp_load_u16((RESULT_BOXES[0]) + 6), 255);
  KIT_CALL_NOADDR_WITH(3, ui_text_box_draw_set64, menu_context(), psp_load_u16((RESULT_BOXES[1])), psp_load_u16((RESULT_BOXES[1]) + 2), psp_load_u16((RESULT_BOXES[1]) + 4), psp_load_u16((RESULT_BOXES[1]) + 6), 255);
  KIT_CALL_NOADDR_WITH(4, ui_text_box_draw_set64, menu_context(), psp_load_u16((RESULT_BOXES[2])), psp_load_u16((RESULT_BOXES[2]) + 2), psp_load_u16((RESULT_BOXES[2]) + 4), psp_load_u16((RESULT_BOXES[2]) + 6), 255);
  KIT_CALL_NOADDR_WITH(5, ui_text_box_draw_set64, menu_context(), psp_load_u16((RESULT_BOXES[3])), psp_load_u16((RESULT_BOXES[3]) + 2), psp_load_u16((RESULT_BOXES[3]) + 4), psp_load_u16((RESULT_BOXES[3]) + 6), 255);
  KIT_CALL_NOADDR_WITH(6, ui_text_box_draw_set64, menu_context(), psp_load_u16((RESULT_BOXES[4])), psp_load_u16((RESULT_BOXES[4]) + 2), psp_load_u16((RESULT_BOXES[4]) + 4), psp_load_u16((RESULT_BOXES[4]) + 6), 255);
  KIT_FRAME_RETURN();
  KIT_END();
}


// 0x0887959c value_rating_get: a1 a kind's ThresholdRecord, a2 a value (its low 16 bits,
// signed). v0 = 2 when a non-zero value lies on or outside the bounds (LOW below, MIDDLE above),
// else 1 when it reaches HIGH, else 0; a value of 0 is only rated against HIGH. A leaf.
KIT_BODY(value_rating_get) {
  KIT_ENTER(value_rating_get);
  {
    const s32 v = kit::as_signed(kit::sext16(reg(R_A2)));
    const s32 threshold = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A1) + THRESHOLD_RECORD_HIGH)));
    const s32 upper = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A1) + THRESHOLD_RECORD_MIDDLE)));
    const s32 lower = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A1) + THRESHOLD_RECORD_LOW)));
    if (v == 0) {
      reg(R_V0) = threshold <= 0 ? 1 : 0;
    } else if (v <= lower || v >= upper) {
      reg(R_V0) = 2;
    } else {
      reg(R_V0) = v >= threshold ? 1 : 0;
    }
  }
  KIT_RETURN();
}

}  // namespace game::eboot
