// The download screens' window frame: a nine-slice panel from the frame texture, its size
// snapped up to whole edge pieces from the asked left and top edges. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;
using screen_draw::tr;

namespace {

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }

// The frame: the sprite's stack arguments at +0 and +4. Across the calls: f20 = x0, f21 = y0,
// f22 = the grown right edge R, f23 = the grown bottom edge B, f24 / f25 = the centre's width and
// height; s0 = nx, s1 = ex, s2 = ny, s3 = ey, s4 = the loop counter, s5 = the loop's running
// offset.
constexpr kit::frame_layout WINDOW_FRAME_FRAME{
    80, {{R_RA, 32}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {kit::float_reg(20), 36},
         {kit::float_reg(21), 40}, {kit::float_reg(22), 44}, {kit::float_reg(23), 48}, {kit::float_reg(24), 52},
         {kit::float_reg(25), 56}}};


f32 x0() { return freg(20); }
f32 y0() { return freg(21); }
f32 right() { return freg(22); }
f32 bottom() { return freg(23); }
f32 offset() { return as_f32(reg(R_S5)); }
// The count after its loop: max(n, 0).
u32 after(u32 n) { return kit::as_signed(n) > 0 ? n : 0; }

// The loop step: the 16-bit counter up by one, the offset by the piece's size.
bool next(u32 count, u32 size) {
  reg(R_S4) = kit::sext16(kit::add(reg(R_S4), 1));
  reg(R_S5) = kit::add(reg(R_S5), size);
  return kit::as_signed(reg(R_S4)) < kit::as_signed(count);
}

}  // namespace

#define FRAME_PIECE(N, ...)                   \
  reg(R_A0) = 0;                              \
  KIT_CALL_NOADDR(N##0, dl_pick_block_ptr);   \
  screen_draw::sprite_args(0xFFFFFFFF, reg(R_V0), __VA_ARGS__);                  \
  KIT_CALL_NOADDR(N##1, dl_draw_sprite)

// 0x09a7a790 dl_draw_window_frame
KIT_ENTRIES(dl_draw_window_frame, inner(0x09a7a9dc), inner(0x09a7aa3c), inner(0x09a7ab1c), inner(0x09a7ab7c),
            inner(0x09a7ac60), inner(0x09a7accc), inner(0x09a7ada8), inner(0x09a7ae18));
KIT_BODY(dl_draw_window_frame) {
  KIT_BEGIN(dl_draw_window_frame);
  KIT_FRAME_OPEN(WINDOW_FRAME_FRAME);
  {
    const f32 w = freg(14) - freg(12), h = freg(15) - freg(13);
    freg(20) = freg(12);
    freg(21) = freg(13);
    // Whole edge pieces across, and the partial piece's width.
    reg(R_S0) = kit::sext16(tr((w - 30.0f) / 27.0f));
    kit::div(kit::sub(kit::sext16(tr(w)), 30), 27);
    const s32 r = kit::as_signed(kit::sext16(guest_regs.hi));
    if (r < 10) {
      reg(R_S1) = 9;
    } else if (r < 19) {
      reg(R_S1) = 18;
    } else {
      reg(R_S0) = kit::sext16(kit::add(reg(R_S0), 1));
      reg(R_S1) = 0;
    }
    // Whole edge pieces down, and the partial piece's height.
    reg(R_S2) = kit::sext16(tr((h - 24.0f) / 40.0f));
    kit::div(kit::sub(kit::sext16(tr(h)), 24), 40);
    const s32 q = kit::as_signed(kit::sext16(guest_regs.hi));
    if (q < 9) {
      reg(R_S3) = 8;
    } else if (q < 17) {
      reg(R_S3) = 16;
    } else if (q < 25) {
      reg(R_S3) = 24;
    } else if (q < 33) {
      reg(R_S3) = 32;
    } else {
      reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
      reg(R_S3) = 0;
    }
    freg(22) = as_f32(reg(R_S1)) + (as_f32(kit::mul(27, reg(R_S0))) + (x0() + 30.0f));
    freg(23) = as_f32(reg(R_S3)) + ((y0() + 24.0f) + as_f32(kit::mul(40, reg(R_S2))));
    freg(24) = ((right() - x0()) - 30.0f) + 8.0f;
    freg(25) = ((bottom() - y0()) - 28.0f) + 4.0f;
  }
  FRAME_PIECE(1, tr(x0()), tr(y0()), 16, 16, 0, 0, 16, 16);  // top-left corner
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  if (kit::as_signed(reg(R_S0)) > 0) {
    KIT_LABEL(0x09a7a9dc);  // the top edge
    do {
      FRAME_PIECE(2, tr((x0() + 15.0f) + offset()), tr(y0()), 27, 16, 15, 0, 42, 16);
    } while (next(reg(R_S0), 27));
  }
  KIT_LABEL(0x09a7aa3c);  // the top partial and the top-right corner
  if (reg(R_S1) != 0) {
    FRAME_PIECE(3, tr(as_f32(kit::mul(27, after(reg(R_S0)))) + (x0() + 15.0f)), tr(y0()), reg(R_S1), 16, 15, 0,
                kit::add(15, reg(R_S1)), 16);
  }
  FRAME_PIECE(4, tr(right() - 16.0f), tr(y0()), 16, 16, 16, 0, 0, 16);
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  if (kit::as_signed(reg(R_S2)) > 0) {
    KIT_LABEL(0x09a7ab1c);  // the left edge
    do {
      FRAME_PIECE(5, tr(x0()), tr(offset() + (y0() + 12.0f)), 16, 40, 0, 12, 16, 52);
    } while (next(reg(R_S2), 40));
  }
  KIT_LABEL(0x09a7ab7c);  // the left partial and the centre
  if (reg(R_S3) != 0) {
    FRAME_PIECE(6, tr(x0()), tr((12.0f + y0()) + as_f32(kit::mul(40, after(reg(R_S2))))), 16, reg(R_S3), 0, 12,
                16, kit::add(12, reg(R_S3)));
  }
  FRAME_PIECE(7, tr(x0() + 8.0f), tr(y0() + 12.0f), tr(freg(24)), tr(freg(25)), 16, 16, 32, 32);
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  if (kit::as_signed(reg(R_S2)) > 0) {
    KIT_LABEL(0x09a7ac60);  // the right edge
    do {
      FRAME_PIECE(8, tr(right() - 16.0f), tr(offset() + (y0() + 12.0f)), 16, 40, 16, 12, 0, 52);
    } while (next(reg(R_S2), 40));
  }
  KIT_LABEL(0x09a7accc);  // the right partial and the bottom-left corner
  if (reg(R_S3) != 0) {
    FRAME_PIECE(9, tr(right() - 16.0f), tr((y0() + 12.0f) + as_f32(kit::mul(40, after(reg(R_S2))))), 16,
                reg(R_S3), 16, 12, 0, kit::add(12, reg(R_S3)));
  }
  FRAME_PIECE(10, tr(x0()), tr(bottom() - 16.0f), 16, 16, 0, 48, 16, 64);
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  if (kit::as_signed(reg(R_S0)) > 0) {
    KIT_LABEL(0x09a7ada8);  // the bottom edge
    do {
      FRAME_PIECE(11, tr(offset() + (x0() + 15.0f)), tr(bottom() - 16.0f), 27, 16, 15, 48, 42, 64);
    } while (next(reg(R_S0), 27));
  }
  KIT_LABEL(0x09a7ae18);  // the bottom partial and the bottom-right corner
  if (reg(R_S1) != 0) {
    FRAME_PIECE(12, tr((15.0f + x0()) + as_f32(kit::mul(27, after(reg(R_S0))))), tr(bottom() - 16.0f), reg(R_S1),
                16, 15, 48, kit::add(15, reg(R_S1)), 64);
  }
  FRAME_PIECE(13, tr(right() - 16.0f), tr(bottom() - 16.0f), 16, 16, 16, 48, 0, 64);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
