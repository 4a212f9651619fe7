// The HUD's load panel: the row of filled and empty load places, and the blinking marker that
// calls for attention (an action under way, nothing loaded, or a value to show).
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/marker_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MARKER_FLAG = 0x8;
constexpr u32 MARKER_ACTIONS[3] = {1423, 1422, 1404};
constexpr u32 NOTHING_TO_SHOW = 255;
constexpr u32 SHIFTED_KIND = 9, SHIFT_X = 56;

constexpr u32 MARKER_TABLE_PAIRS = 6;
constexpr u32 FIRST_TABLE_LAYOUT = 2, LAST_TABLE_LAYOUT = 5;

// hud_blink_marker_draw's frame: ra +12, the sine +16, the radians +20, the x table +24..+47.
constexpr u32 MARKER_FRAME = 48, MARKER_SINE = 16, MARKER_RADIANS = 20, MARKER_TABLE = 24;

constexpr u32 FILLED_SPRITE = 29, EMPTY_SPRITE = 30, PLACE_STEP = 8, CENTRE_OFFSET = 48;

u32 work_area() { return psp_load_u32(WORK_AREA_PTR); }
u32 character(u32 ctx) { return psp_load_u32(ctx + MENU_CONTEXT_PLAYER); }

}  // namespace

// 0x08842be4 hud_rounds_row_draw: a0 MenuContext, a1 placement (0, 1 or 2; others as 0). The
// loop 0x08842cc8 runs with s6 the context, s5 x, s4 y, s7/s3/s2 red/green/blue, s1 the places
// left, fp the empty places, s0 the sprite; all leave through 0x08842d0c.
constexpr kit::frame_layout HUD_ROUNDS_ROW_DRAW_FRAME{
    48, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
         {R_S0, 8}}};
KIT_ENTRIES(hud_rounds_row_draw, inner(0x08842cc8), inner(0x08842d0c));
KIT_BODY(hud_rounds_row_draw) {
  KIT_BEGIN(hud_rounds_row_draw);
  KIT_FRAME_OPEN(HUD_ROUNDS_ROW_DRAW_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S7) = 255;
  reg(R_S3) = 255;
  reg(R_S2) = 255;
  reg(R_S1) = reg(R_A1) & 0xFF;  // the placement until the loop
  if (reg(R_S1) == 2) {
    reg(R_A0) = character(reg(R_S6));
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_GAUGE));
    KIT_CALL_NOADDR(1, equip_value_compute);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_S3) = 0;
      reg(R_S2) = 0;
    }
    reg(R_S1) = 2;
  }
  if (reg(R_S1) > 2) reg(R_S1) = 0;
  reg(R_S5) = psp_load_u16(ROW_PLACES + 4 * reg(R_S1));
  reg(R_S4) = psp_load_u16(ROW_PLACES + 4 * reg(R_S1) + 2);
  if (reg(R_S1) == 1) {
    reg(R_S5) = (CENTRE_OFFSET - 4 * psp_load_u8(character(reg(R_S6)) + PLAYER_CHARACTER_BOUND_CAPACITY) + reg(R_S5)) & 0xFFFF;
  }
  reg(R_S1) = psp_load_u8(character(reg(R_S6)) + PLAYER_CHARACTER_BOUND_CAPACITY);
  reg(R_FP) = reg(R_S1) - psp_load_u8(character(reg(R_S6)) + PLAYER_CHARACTER_BOUND_FILL);
  reg(R_S0) = FILLED_SPRITE;
  KIT_LABEL(0x08842cc8);
  while (kit::slt(0, reg(R_S1))) {
    if (!kit::slt(reg(R_FP), reg(R_S1))) reg(R_S0) = EMPTY_SPRITE;
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = reg(R_S5);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S7);
    reg(R_T0) = reg(R_S3);
    reg(R_T1) = reg(R_S2);
    reg(R_T2) = reg(R_S0);
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(2, ui_sprite_draw_scaled);
    reg(R_S5) = (reg(R_S5) + PLACE_STEP) & 0xFFFF;
    reg(R_S1) -= 1;
  }
  KIT_LABEL(0x08842d0c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088429ec hud_blink_marker_draw: a0 MenuContext, a1 marker (0, 1 or 2); the marker at its
// placement, its alpha pulsing over 32 frames between 63 and 255. The copy loop 0x08842b1c runs
// with t0 the source, a3 the destination and a2 the pairs left, a0 and a1 as they came and the
// alpha in t1; the epilogue 0x08842bdc frees the frame once ra is back.
constexpr kit::frame_layout HUD_BLINK_MARKER_DRAW_FRAME{MARKER_FRAME, {{R_RA, 12}}};
KIT_ENTRIES(hud_blink_marker_draw, inner(0x08842b1c), inner(0x08842bdc));
KIT_BODY(hud_blink_marker_draw) {
  KIT_BEGIN(hud_blink_marker_draw);
  KIT_FRAME_OPEN(HUD_BLINK_MARKER_DRAW_FRAME);
  {
    const u32 angle = (psp_load_u32(work_area() + WORK_AREA_FRAME_COUNTER) & 31) * 2048;
    psp_store_float(reg(R_SP) + MARKER_RADIANS, static_cast<f32>(kit::as_signed(angle)) * pulse::ANGLE16_TO_RADIANS);
    psp_store_float(reg(R_SP) + MARKER_SINE, pulse::vfpu_sine(angle));
    reg(R_T1) = (kit::trunc_w(96.0f * psp_load_float(reg(R_SP) + MARKER_SINE)) + 159) & 0xFF;
  }
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_CAMERA_STATE) != 0) {
    const u32 record = MARKER_RECORDS + MARKER_RECORD_SIZE * (reg(R_A1) & 0xFF);
    reg(R_A2) = psp_load_u16(record + MARKER_RECORD_A_Y);
    reg(R_A1) = psp_load_u16(record + MARKER_RECORD_A_X);
    if (psp_load_u8(character(reg(R_A0)) + PLAYER_CHARACTER_KIND) == SHIFTED_KIND) {
      reg(R_A1) = (reg(R_A1) + SHIFT_X) & 0xFFFF;
    }
    reg(R_T3) = psp_load_u16(record + MARKER_RECORD_SPRITE);
  } else {
    reg(R_T0) = MARKER_B_X_TABLE;
    reg(R_A3) = reg(R_SP) + MARKER_TABLE;
    reg(R_A2) = MARKER_TABLE_PAIRS;
    KIT_LABEL(0x08842b1c);
    while (reg(R_A2) != 0) {
      psp_store_u32(reg(R_A3), psp_load_u32(reg(R_T0)));
      reg(R_T0) += 4;
      reg(R_A3) += 4;
      reg(R_A2) -= 1;
    }
    {
      const u32 record = MARKER_RECORDS + MARKER_RECORD_SIZE * (reg(R_A1) & 0xFF);
      const u32 layout = psp_load_u32(work_area() + WORK_AREA_LANGUAGE);
      // The table has rows for layouts 2 to 5 only; wider layouts keep the record's x.
      if (kit::slt(layout, FIRST_TABLE_LAYOUT) || kit::slt(LAST_TABLE_LAYOUT, layout)) {
        reg(R_A1) = kit::sext16(psp_load_u16(record + MARKER_RECORD_B_X));
      } else {
        reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + MARKER_TABLE +
                                             2 * (3 * (layout - FIRST_TABLE_LAYOUT) + (reg(R_A1) & 0xFF))));
      }
      reg(R_A2) = psp_load_u16(record + MARKER_RECORD_B_Y);
      reg(R_T3) = psp_load_u16(record + MARKER_RECORD_SPRITE);
    }
  }
  reg(R_A1) &= 0xFFFF;
  reg(R_T2) = reg(R_T1);
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_sprite_draw_rgba);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08842bdc);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x088428ec hud_rounds_panel_draw: a0 MenuContext; the load row and the marker it calls for.
// Frame: s0 +4 (the context), s1 +8 (the character), ra +12.
constexpr kit::frame_layout HUD_ROUNDS_PANEL_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(hud_rounds_panel_draw) {
  KIT_ENTER(hud_rounds_panel_draw);
  KIT_FRAME_OPEN(HUD_ROUNDS_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = character(reg(R_S0));
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK) == 0) {
    if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & MARKER_FLAG) == 0) goto done;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_SLOT);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, player_state_value_get);
    if ((reg(R_V0) & 0xFFFF) == NOTHING_TO_SHOW) goto done;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(2, hud_blink_marker_draw);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_CAMERA_STATE) == 0 ? 1 : 0;
  KIT_CALL_NOADDR(3, hud_rounds_row_draw);
  {
    const u32 action = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
    if (action == MARKER_ACTIONS[0] || action == MARKER_ACTIONS[1] || action == MARKER_ACTIONS[2]) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(4, hud_blink_marker_draw);
      goto done;
    }
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL) == 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & MARKER_FLAG) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, hud_blink_marker_draw);
  }
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
