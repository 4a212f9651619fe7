// The dialog screens' buttons from the interface texture's button rows: the fixed 86-pixel face
// and the button of any width (caps, whole middle pieces and one partial piece), each in a normal
// and a focused row, the focused ones tinted red by their flag. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 UNTINTED = 0xFFFFFFFF, TINT = 0xFFFE2B2C;
constexpr u32 NORMAL_ROW = 0, FOCUS_ROW = 32;

// The fixed buttons' frame: the sprite's stack arguments at +0 and +4; s0 = x, s1 = y, s2 = the
// colour.
constexpr kit::frame_layout FIXED_BUTTON_FRAME{32, {{R_RA, 28}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}}};
// The wide buttons' frame: the stack arguments at +0 and +4; s0 = x, s1 = y, s2 = the middle
// pieces' count c, s3 = the partial width p, s4 = the piece number k, s5 = the colour, s6 = the
// texel row.
constexpr kit::frame_layout WIDE_BUTTON_FRAME{
    48, {{R_RA, 40}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}}};

u32 tint(u32 flag) { return kit::sext8(flag) == 1 ? TINT : UNTINTED; }

// The piece count and the partial width of a button w wide: the middle pieces are 65 wide, the
// partial piece is cut only at 2, 7, 12, ... 62.
void split(u32 w) {
  kit::div(kit::sub(w, 20), 65);
  const u32 q = guest_regs.lo, m = guest_regs.hi;
  if (kit::as_signed(m) < 3) {
    reg(R_S2) = q;
    reg(R_S3) = 2;
  } else if (kit::as_signed(m) < 63) {
    reg(R_S2) = q;
    reg(R_S3) = kit::add(kit::mul(5, static_cast<u32>(kit::as_signed(kit::sub(m, 3)) / 5)), 7);
  } else {
    reg(R_S2) = kit::add(q, 1);
    reg(R_S3) = 0;
  }
}

u32 middle_x(u32 k) { return kit::sext16(kit::add(kit::add(reg(R_S0), 10), kit::mul(65, k))); }
u32 drawn_pieces() { return kit::as_signed(reg(R_S2)) > 0 ? reg(R_S2) : 0; }

}  // namespace

// One piece of the button texture: the texture's pick, then the sprite (width W, texels U0..U1
// of the routine's row), in the colour and at the x given.
#define BUTTON_PIECE(N, COLOUR, X, Y, W, U0, U1, ROW) \
  reg(R_A0) = 0;                                      \
  KIT_CALL_NOADDR(N##0, dl_pick_block_ptr);           \
  screen_draw::sprite_args(COLOUR, reg(R_V0), X, Y, W, 32, U0, ROW, U1, kit::add(ROW, 32)); \
  KIT_CALL_NOADDR(N##1, dl_draw_sprite)

// A wide button: a0 flag or x first (FLAGGED), the colour and row from the routine.
#define WIDE_BUTTON(F, LOOP, FLAGGED, ROW)                                                      \
  KIT_ENTRIES(F, inner(LOOP));                                                                \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(WIDE_BUTTON_FRAME);                                                        \
    if (FLAGGED) {                                                                            \
      reg(R_S5) = tint(reg(R_A0));                                                            \
      reg(R_S0) = reg(R_A1);                                                                  \
      reg(R_S1) = reg(R_A2);                                                                  \
      split(kit::sext16(reg(R_A3)));                                                          \
    } else {                                                                                  \
      reg(R_S5) = UNTINTED;                                                                   \
      reg(R_S0) = reg(R_A0);                                                                  \
      reg(R_S1) = reg(R_A1);                                                                  \
      split(kit::sext16(reg(R_A2)));                                                          \
    }                                                                                         \
    reg(R_S6) = ROW;                                                                          \
    BUTTON_PIECE(1, reg(R_S5), reg(R_S0), reg(R_S1), 10, 42, 52, reg(R_S6));                  \
    reg(R_S4) = 0;                                                                            \
    KIT_LABEL(LOOP); /* the middle pieces */                                                  \
    while (kit::as_signed(reg(R_S4)) < kit::as_signed(reg(R_S2))) {                           \
      BUTTON_PIECE(2, reg(R_S5), middle_x(reg(R_S4)), reg(R_S1), 65, 52, 117, reg(R_S6));     \
      reg(R_S4) = kit::add(reg(R_S4), 1);                                                     \
    }                                                                                         \
    if (reg(R_S3) != 0) {                                                                     \
      BUTTON_PIECE(3, reg(R_S5), middle_x(drawn_pieces()), reg(R_S1), reg(R_S3), 52,          \
                   kit::add(52, reg(R_S3)), reg(R_S6));                                       \
    }                                                                                         \
    BUTTON_PIECE(4, reg(R_S5), kit::sext16(kit::add(middle_x(drawn_pieces()), reg(R_S3))),    \
                 reg(R_S1), 10, 119, 129, reg(R_S6));                                         \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

// 0x09a7dea8 dl_draw_button
KIT_BODY(dl_draw_button) {
  KIT_BEGIN(dl_draw_button);
  KIT_FRAME_OPEN(FIXED_BUTTON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  BUTTON_PIECE(1, UNTINTED, reg(R_S0), reg(R_S1), 86, 42, 128, NORMAL_ROW);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7df10 dl_draw_wide_button
WIDE_BUTTON(dl_draw_wide_button, 0x09a7e014, false, NORMAL_ROW)

// 0x09a7e140 dl_draw_button_focus
KIT_BODY(dl_draw_button_focus) {
  KIT_BEGIN(dl_draw_button_focus);
  KIT_FRAME_OPEN(FIXED_BUTTON_FRAME);
  reg(R_S2) = tint(reg(R_A0));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  BUTTON_PIECE(1, reg(R_S2), reg(R_S0), reg(R_S1), 86, 42, 128, FOCUS_ROW);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7e1d0 dl_draw_wide_button_focus
WIDE_BUTTON(dl_draw_wide_button_focus, 0x09a7e2f8, true, FOCUS_ROW)

}  // namespace game::download_task
