// The HUD's camera indicators: a five-segment bar with a red marker at the camera's ratio, and
// four corner marks that rest, fly in from their start points in three steps and then pulse.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// Draws the camera part of the HUD once per call, from what the camera reports into the stack
// frame. If the camera check fails, the state byte becomes 0xFF and nothing is drawn; otherwise
// the bar and the corner marks are drawn independently, each under its own answer byte. The
// context's mark step chooses how the marks move and is only read here, while the pulse counter is
// advanced or reset here. Values needed across draw calls stay in s0 to s4 or in the frame,
// because execution can also enter at the inner labels.
constexpr u32 UI_FLY_IN_STARTED = 0x1;

// Byte offsets into MARK_TABLES: four 8-byte rectangles for the resting marks, four for the
// arrived ones from 0x20, then four 4-byte x, y start points from 0x40.
constexpr u32 RESTING = 0, ARRIVED = 0x20, START_POINTS = 0x40;
constexpr u32 SPRITE_CAP = 7, SPRITE_SEGMENT = 8, SPRITE_MARKER = 157, SPRITE_MOVING = 45, SPRITE_RESTING = 46;
constexpr u32 CAP_SIZE = 12, CAP_MIRROR = 1, SEGMENTS = 5, MARKS = 4;
constexpr u32 SOUND_FLY_IN = 32;

// The 64-byte frame: the draw calls' stack words +0..+8, the camera's answers (marks byte +16,
// bar byte +17, ratio +20), s0..s4 +24..+40, ra +44.
constexpr u32 FRAME = 64, OUT_MARKS = 16, OUT_BAR = 17, OUT_RATIO = 20;

// Zero-extends; code that needs a signed coordinate applies sext16 itself.
u32 half(u32 address) { return psp_load_u16(address); }

}  // namespace

// 0x0883fdf4 hud_camera_bar_draw: a0 MenuContext. s0 holds the context at every entry; the
// segments' loop head 0x0883fec8 runs with s1 = segment index and s2 = its x; the marks
// (0x0883ffdc) start with v1 = the marks byte; the fly-in's loop head 0x088401b0 runs with
// s1 = 4 - step, s2 = s3 = the mark tables and s4 = the mark index.
constexpr kit::frame_layout HUD_CAMERA_BAR_DRAW_FRAME{FRAME, {
    {R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
// Each address here has its KIT_LABEL in the body; the two must stay matched when code is moved.
KIT_ENTRIES(hud_camera_bar_draw, inner(0x0883fec8), inner(0x0883ffdc), inner(0x088401b0), inner(0x0884022c),
            inner(0x08840268), inner(0x08840318), inner(0x0884031c));
KIT_BODY(hud_camera_bar_draw) {
  KIT_BEGIN(hud_camera_bar_draw);
  KIT_FRAME_OPEN(HUD_CAMERA_BAR_DRAW_FRAME);
  // Comes after the frame is opened, as the caller's s0 has its save slot there.
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR(1, camera_actor_flags_check);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_CAMERA_STATE, 0xFF);
    goto exit;
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  // The answers lie at +16 and above, clear of the stack words at +0 to +8 that the draws below
  // overwrite, so the ratio and the marks byte are still intact when read later.
  reg(R_A1) = reg(R_SP) + OUT_MARKS;
  reg(R_A2) = reg(R_SP) + OUT_BAR;
  reg(R_A3) = reg(R_SP) + OUT_RATIO;
  KIT_CALL_NOADDR(2, camera_gauge_state_get);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_CAMERA_STATE, reg(R_V0));
  if (psp_load_u8(reg(R_SP) + OUT_BAR) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = half(BAR_LEFT_X);
    reg(R_A2) = half(CAMERA_BAR_BAR_Y);
    reg(R_A3) = SPRITE_CAP;
    KIT_CALL_NOADDR(3, ui_sprite_draw);
    // Arguments past the eight registers go in stack words. The right cap is the left cap's sprite
    // again, with the mirror word set.
    psp_store_u32(reg(R_SP), 255);
    psp_store_u32(reg(R_SP) + 4, SPRITE_CAP);
    psp_store_u32(reg(R_SP) + 8, CAP_MIRROR);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = half(BAR_RIGHT_X);
    reg(R_A2) = half(CAMERA_BAR_BAR_Y);
    reg(R_A3) = CAP_SIZE;
    reg(R_T0) = CAP_SIZE;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(4, ui_sprite_draw_tinted);
    reg(R_S1) = 0;
    reg(R_S2) = half(SEGMENT_X);
    do {
      KIT_LABEL(0x0883fec8);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = half(CAMERA_BAR_BAR_Y);
      reg(R_A3) = SPRITE_SEGMENT;
      KIT_CALL_NOADDR(5, ui_sprite_draw);
      // The sum is cut to 16 bits, so a step of 0xFFF8 acts as -8: 100 + 0xFFF8 leaves 92.
      reg(R_S2) = (reg(R_S2) + half(SEGMENT_STEP)) & 0xFFFF;
      reg(R_S1) += 1;
    } while (kit::slt(reg(R_S1), SEGMENTS));
    {
      const f32 ratio = psp_load_float(reg(R_SP) + OUT_RATIO);
      // Ratio 0 puts the marker at its start x and 1 a full travel further: with start 100 and
      // travel 40, a ratio of 0.5 gives 120.
      const f32 x = ratio * static_cast<f32>(half(MARKER_TRAVEL)) + static_cast<f32>(half(CAMERA_BAR_MARKER_X));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = pulse::float_to_unsigned(x);
      reg(R_A2) = half(MARKER_Y);
      reg(R_A3) = 192;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = SPRITE_MARKER;
      reg(R_T3) = 0;
    }
    KIT_CALL_NOADDR(6, ui_sprite_draw_scaled);
  }
  reg(R_V1) = psp_load_u8(reg(R_SP) + OUT_MARKS);
  KIT_LABEL(0x0883ffdc);  // the corner marks
  if (reg(R_V1) == 0) goto exit;
  {
    const u32 step = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_MARK_STEP));
    // Steps of 4 or more skip the moving marks and the sound. Step 0 means arrived, and the rest
    // converge.
    if (!kit::slt(step, 4)) goto rest;
    if (step != 0) {
      reg(R_S1) = 4 - step;
      reg(R_S2) = MARK_TABLES;
      reg(R_S3) = MARK_TABLES;
      reg(R_S4) = 0;
      goto converge;
    }
  }
  // Arrived: one pulse alpha (kept in s2) for the four marks.
  reg(R_S2) = pulse::pulsed_byte(160, 94.0f, (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MARK_PULSE) & 0x1F) << 11);
  reg(R_S1) = 0;
  do {
    {
      const u32 rect = MARK_TABLES + ARRIVED + 8 * reg(R_S1);
      psp_store_u32(reg(R_SP), reg(R_S2));
      psp_store_u32(reg(R_SP) + 4, SPRITE_MOVING);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = half(rect);
      reg(R_A2) = half(rect + 2);
      reg(R_A3) = half(rect + 4);
      reg(R_T0) = half(rect + 6);
      reg(R_T1) = 255;
      reg(R_T2) = 255;
      reg(R_T3) = 255;
    }
    KIT_CALL_NOADDR(7, ui_sprite_draw_rgb_stackidx);
    reg(R_S1) += 1;
  } while (reg(R_S1) < MARKS);
  // The byte wraps from 255 to 0 without a jump in the pulse, because only its low five bits are
  // used and 256 is a multiple of 32.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_MARK_PULSE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MARK_PULSE) + 1);
  goto cue;
converge:
  do {
    KIT_LABEL(0x088401b0);
    {
      const u32 arrived = reg(R_S2) + ARRIVED + 8 * reg(R_S4);
      const u32 start = reg(R_S3) + START_POINTS + 4 * reg(R_S4);
      const u32 bx = kit::sext16(half(start)), by = kit::sext16(half(start + 2));
      // A quarter of the way from arrived point to start, taken off the start s1 times. From start
      // 100 to arrived 20, dx is 20: step 3 draws at 80, step 2 at 60 and step 1 at 40, so a
      // smaller step is nearer.
      const u32 dx = kit::sext16(kit::sra(bx - half(arrived), 2));
      const u32 dy = kit::sext16(kit::sra(by - half(arrived + 2), 2));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = (bx - kit::mul(dx, reg(R_S1))) & 0xFFFF;
      reg(R_A2) = (by - kit::mul(dy, reg(R_S1))) & 0xFFFF;
      reg(R_A3) = half(arrived + 4);
      reg(R_T0) = half(arrived + 6);
      reg(R_T1) = SPRITE_MOVING;
    }
    KIT_CALL_NOADDR(8, ui_sprite_draw_at);
    reg(R_S4) += 1;
  } while (reg(R_S4) < MARKS);
  // Held at 0 during the flight so that the pulse begins at its first phase on arrival.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_MARK_PULSE, 0);
cue:
  KIT_LABEL(0x0884022c);
  // Reached while flying and while pulsing. The bit is only tested here, not cleared.
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & UI_FLY_IN_STARTED) != 0) {
    KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_FLY_IN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
// The moving and arrived paths fall through to here, so the resting marks are drawn whenever the
// marks byte is set.
rest:
  KIT_LABEL(0x08840268);
  reg(R_S1) = 0;
  do {
    {
      const u32 rect = MARK_TABLES + RESTING + 8 * reg(R_S1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = half(rect);
      reg(R_A2) = half(rect + 2);
      reg(R_A3) = half(rect + 4);
      reg(R_T0) = half(rect + 6);
      reg(R_T1) = SPRITE_RESTING;
    }
    KIT_CALL_NOADDR(10, ui_sprite_draw_at);
    reg(R_S1) += 1;
  } while (reg(R_S1) < MARKS);
exit:
  KIT_LABEL(0x08840318);
  KIT_FRAME_RELOAD_RA();
  // An entry here must already have ra loaded, since the reload lies above the label.
  KIT_LABEL(0x0884031c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
