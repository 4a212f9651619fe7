// The HUD's mark history for a kind-8 character: the last marks as coloured chips, newest on the
// left, sliding one place right when a mark arrives while the oldest fades and the newest pops in.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_WEAPON_GAUGES = 0x10;
constexpr u32 MARK_KIND = 8;
constexpr u32 SLIDE_FRAMES = 7;

constexpr u32 PANEL_SPRITE = 376, OVERLAY_SPRITE = 377, CHIP_SPRITE = 375;
constexpr u32 FIRST_CHIP_X = 150, CHIP_STEP = 24, CHIP_W = 12, CHIP_H = 16, NEWEST_CENTRE_X = 156;
constexpr f32 POP_STEP = 0.3125f;

// hud_mark_history_draw's frame: alpha +0 and sprite +4 (stack words of the sprite calls), s0-s4
// +16..+32, ra +36.
constexpr u32 DRAW_FRAME = 48;

u32 chip_y(u32 i) { return kit::sext16(psp_load_u16(CHIP_Y + 2 * i)); }
u32 mark(u32 ctx, u32 i) { return psp_load_u8(ctx + MENU_CONTEXT_MARKS + i); }

}  // namespace

// 0x08841520 hud_mark_history_update: a0 MenuContext; pushes a new mark when the character's
// entry counter changed, empties the history when it has no marks, and counts the slide down.
KIT_BODY(hud_mark_history_update) {
  KIT_ENTER(hud_mark_history_update);
  const u32 ctx = reg(R_A0);
  const u32 p = psp_load_u32(ctx + MENU_CONTEXT_PLAYER);
  if ((psp_load_u32(ctx + MENU_CONTEXT_HUD_HIDE) & HIDE_WEAPON_GAUGES) != 0 ||
      psp_load_u8(p + PLAYER_CHARACTER_KIND) != MARK_KIND) {
    KIT_RETURN();
  }
  if (psp_load_u8(p + PLAYER_CHARACTER_SEQUENCE_HISTORY) == 0) {
    psp_store_u8(ctx + MENU_CONTEXT_MARK_SEEN, psp_load_u8(p + PLAYER_CHARACTER_SEQUENCE_COUNT));
    for (u32 i = 0; i < 6; ++i) psp_store_u8(ctx + MENU_CONTEXT_MARK_SLIDE + i, 0);
    KIT_RETURN();
  }
  if (psp_load_u8(ctx + MENU_CONTEXT_MARK_SEEN) != psp_load_u8(p + PLAYER_CHARACTER_SEQUENCE_COUNT)) {
    psp_store_u8(ctx + MENU_CONTEXT_MARK_SEEN, psp_load_u8(p + PLAYER_CHARACTER_SEQUENCE_COUNT));
    psp_store_u8(ctx + MENU_CONTEXT_MARK_SLIDE, SLIDE_FRAMES);
    for (u32 i = 4; i > 0; --i) psp_store_u8(ctx + MENU_CONTEXT_MARKS + i, mark(ctx, i - 1));
    psp_store_u8(ctx + MENU_CONTEXT_MARKS, psp_load_u8(p + PLAYER_CHARACTER_SEQUENCE_HISTORY));
  }
  if (psp_load_u8(ctx + MENU_CONTEXT_MARK_SLIDE) != 0) {
    psp_store_u8(ctx + MENU_CONTEXT_MARK_SLIDE, psp_load_u8(ctx + MENU_CONTEXT_MARK_SLIDE) - 1);
  }
  KIT_RETURN();
}

// A chip of mark M's colour at (X, Y), W x H, through ui_sprite_draw_rgb (sprite 375).
#define MARK_CHIP(N, X, Y, W, H, M)                        \
  reg(R_A0) = reg(R_S0);                                   \
  reg(R_A1) = (X);                                         \
  reg(R_A2) = (Y);                                         \
  reg(R_A3) = (W);                                         \
  reg(R_T0) = (H);                                         \
  reg(R_T1) = psp_load_u8(SWATCH_COLOURS + 4 * (M));         \
  reg(R_T2) = psp_load_u8(SWATCH_COLOURS + 4 * (M) + 1);     \
  reg(R_T3) = psp_load_u8(SWATCH_COLOURS + 4 * (M) + 2);     \
  psp_store_u32(reg(R_SP), CHIP_SPRITE);                   \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb)

// 0x088415d0 hud_mark_history_draw: a0 MenuContext. s0 the context throughout. Resting chips
// (0x08841878, loop 0x08841884): s1 the chip's x, s4 its index. Sliding (0x08841668): s1 the
// first x, s2 the chip's x, s3 the slide timer, s4 the chip's index. All leave through 0x088418ec.
constexpr kit::frame_layout HUD_MARK_HISTORY_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(hud_mark_history_draw, inner(0x08841668), inner(0x08841878), inner(0x08841884), inner(0x088418ec));
KIT_BODY(hud_mark_history_draw) {
  KIT_BEGIN(hud_mark_history_draw);
  KIT_FRAME_OPEN(HUD_MARK_HISTORY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 118;
  reg(R_A2) = 30;
  reg(R_A3) = 128;
  reg(R_T0) = 16;
  reg(R_T1) = PANEL_SPRITE;
  KIT_CALL_NOADDR(1, ui_sprite_draw_at);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 120;
  reg(R_A2) = 30;
  reg(R_A3) = OVERLAY_SPRITE;
  KIT_CALL_NOADDR(2, ui_sprite_draw);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MARK_SLIDE) != 0) goto slide;
  KIT_LABEL(0x08841878);
  reg(R_S1) = FIRST_CHIP_X;
  reg(R_S4) = 0;
  KIT_LABEL(0x08841884);
  while (reg(R_S4) < 4 && mark(reg(R_S0), reg(R_S4)) != 0) {
    MARK_CHIP(3, reg(R_S1), chip_y(reg(R_S4)), CHIP_W, CHIP_H, mark(reg(R_S0), reg(R_S4)));
    reg(R_S1) += CHIP_STEP;
    reg(R_S4) += 1;
  }
  goto epilogue;
slide:
  KIT_LABEL(0x08841668);
  reg(R_S3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MARK_SLIDE);
  reg(R_S1) = FIRST_CHIP_X + static_cast<u32>(kit::as_signed(kit::mul(kit::neg(CHIP_STEP), reg(R_S3))) / 7);
  reg(R_S4) = 1;
  while (reg(R_S4) <= 4 && mark(reg(R_S0), reg(R_S4)) != 0) {
    reg(R_S2) = reg(R_S1) + kit::mul(CHIP_STEP, reg(R_S4));
    {
      const u32 m = mark(reg(R_S0), reg(R_S4));
      const u32 rise = chip_y(reg(R_S4) - 1) - chip_y(reg(R_S4));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sext16(reg(R_S2));
      reg(R_A2) = kit::sext16(chip_y(reg(R_S4)) + static_cast<u32>(kit::as_signed(kit::mul(rise, reg(R_S3))) / 7));
      reg(R_A3) = CHIP_W;
      reg(R_T0) = CHIP_H;
      reg(R_T1) = psp_load_u8(SWATCH_COLOURS + 4 * m);
      reg(R_T2) = psp_load_u8(SWATCH_COLOURS + 4 * m + 1);
      reg(R_T3) = psp_load_u8(SWATCH_COLOURS + 4 * m + 2);
      psp_store_u32(reg(R_SP), reg(R_S4) < 4 ? 255 : static_cast<u32>(kit::as_signed(255 * reg(R_S3)) / 7) & 0xFF);
      psp_store_u32(reg(R_SP) + 4, CHIP_SPRITE);
    }
    KIT_CALL_NOADDR(4, ui_sprite_draw_rgb_stackidx);
    reg(R_S4) += 1;
  }
  {
    const f32 scale = kit::slt(reg(R_S3), 4) ? 1.0f
                                             : 1.0f + static_cast<f32>(kit::as_signed(reg(R_S3) - 3)) * POP_STEP;
    const f32 fw = 12.0f * scale, fh = 16.0f * scale;
    const u32 w = kit::trunc_w(fw), h = kit::trunc_w(fh);
    MARK_CHIP(5, NEWEST_CENTRE_X - (w >> 1), chip_y(0) - (h >> 1) + 8, w, h, mark(reg(R_S0), 0));
  }
epilogue:
  KIT_LABEL(0x088418ec);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef MARK_CHIP

}  // namespace game::eboot
