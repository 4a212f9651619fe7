// The HUD's timer dial: a face that pulses toward red as the remaining value runs low, and two
// hands, at the limit and at the elapsed value, in steps of one twelfth of a turn.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_TIMER_DIAL = 0x1;
constexpr u32 STEADY_ABOVE = 9000, FAST_UP_TO = 1800;
constexpr u32 DIAL_X = 8, DIAL_Y = 8, DIAL_FACE_SPRITE = 0;
constexpr u32 FRAMES_PER_UNIT = 1800, UNITS_PER_STEP = 5, STEP_ANGLE = 5461;
constexpr u32 PIVOT_X = 35, PIVOT_Y = 33, PIVOT_OFFSET_X = 5, PIVOT_OFFSET_Y = 16, HAND_W = 9, HAND_H = 18;
constexpr u32 LIMIT_HAND_IMAGE = 2, ELAPSED_HAND_IMAGE = 1;

u32 frame_counter() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER); }

// The face's green and blue: white above 9,000, then a slow and a fast pulse.
u32 dial_tint(u32 v) {
  if (!kit::slt(v, STEADY_ABOVE + 1)) return 255;
  if (!kit::slt(v, FAST_UP_TO + 1)) return pulse::pulsed_byte(192, 60.0f, (frame_counter() & 0x1F) << 11);
  return pulse::pulsed_byte(128, 120.0f, ((frame_counter() & 0x1F) << 12) & 0xFFFF);
}

}  // namespace

// 0x08840338 hud_timer_dial_draw: a0 MenuContext. Frame 32: s0 +16 (the context), s1 +20,
// s2 +24, ra +28.
KIT_BODY(hud_timer_dial_draw) {
  KIT_ENTER(hud_timer_dial_draw);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_TIMER_DIAL) != 0) KIT_RETURN();
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, obj_or_linked_word16);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_DIAL_REMAINING, reg(R_V0));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, obj_or_linked_word16);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_DIAL_LIMIT, reg(R_V0));
  {
    const u32 tint = dial_tint(psp_load_u32(reg(R_S0) + MENU_CONTEXT_DIAL_REMAINING));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DIAL_X;
    reg(R_A2) = DIAL_Y;
    reg(R_A3) = 255;
    reg(R_T0) = tint;
    reg(R_T1) = tint;
    reg(R_T2) = DIAL_FACE_SPRITE;
    reg(R_T3) = 0;
  }
  KIT_CALL_NOADDR(3, ui_sprite_draw_scaled);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_DIAL_LIMIT);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(4, hud_timer_dial_hand_draw);
  {
    const u32 e = psp_load_u32(reg(R_S0) + MENU_CONTEXT_DIAL_LIMIT) - psp_load_u32(reg(R_S0) + MENU_CONTEXT_DIAL_REMAINING);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::slt(e, 0) ? 0 : e;
    reg(R_A2) = 0;
  }
  KIT_CALL_NOADDR(5, hud_timer_dial_hand_draw);
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x0884054c hud_timer_dial_hand_draw: a0 MenuContext, a1 value in frames, a2 non-zero for the
// limit hand. Frame 32: alpha +0 and image +4 (the quad's stack words), ra +28.
KIT_BODY(hud_timer_dial_hand_draw) {
  KIT_ENTER(hud_timer_dial_hand_draw);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  {
    const s32 m = kit::as_signed(reg(R_A1)) / static_cast<s32>(FRAMES_PER_UNIT);
    const u32 q = static_cast<u32>(m / static_cast<s32>(UNITS_PER_STEP));
    reg(R_T3) = kit::sext16(kit::mul(q, STEP_ANGLE));
  }
  psp_store_u32(reg(R_SP), 255);
  psp_store_u32(reg(R_SP) + 4, reg(R_A2) != 0 ? LIMIT_HAND_IMAGE : ELAPSED_HAND_IMAGE);
  reg(R_A1) = PIVOT_X;
  reg(R_A2) = PIVOT_Y;
  reg(R_A3) = PIVOT_OFFSET_X;
  reg(R_T0) = PIVOT_OFFSET_Y;
  reg(R_T1) = HAND_W;
  reg(R_T2) = HAND_H;
  KIT_CALL_NOADDR(1, ui_rotated_quad_draw);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

}  // namespace game::eboot
