// The interface's standard pieces by number (plates, three-piece bars, 16-wide pieces, panels)
// and the six fixed icons, all cut from the interface texture. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/kit/split_frame_close.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;
using screen_draw::tr;

namespace {




// dl_draw_sprite_kind's 48-byte frame, shared by its case routines: the sprite's stack
// arguments at +0 and +4, f20..f23 at +24..+36, s0 +40, ra +44.
constexpr u32 KIND_FRAME = 48, KIND_F20 = 24, KIND_S0 = 40, KIND_RA = 44;
constexpr u32 KIND_COUNT = 24;

// dl_draw_icon's 48-byte frame: the sprite's stack arguments at +0 and +4, f20 +36, f21 +40,
// ra +44.
constexpr u32 ICON_FRAME = 48, ICON_F20 = 36, ICON_F21 = 40, ICON_RA = 44;

constexpr u32 UNTINTED = 0xFFFFFFFF;

// The working registers of a case routine.
f32 x() { return freg(23); }
f32 y() { return freg(22); }
f32 w() { return freg(21); }
f32 h() { return freg(20); }


}  // namespace

// One piece: the texture of selector SEL, then the sprite in the caller's colour (s0). The
// screen values are evaluated after the pick, from the preserved working registers.
#define PIECE(N, SEL, ...)                          \
  reg(R_A0) = (SEL);                                \
  KIT_CALL_NOADDR(N##0, dl_pick_block_ptr);         \
  screen_draw::sprite_args(reg(R_S0), reg(R_V0), __VA_ARGS__);              \
  KIT_CALL_NOADDR(N##1, dl_draw_sprite)

// A horizontal bar 20 high from texel rows V..V+32: left cap, right cap, middle.
#define BAR(N, V)                                                                   \
  PIECE(N##1, 0, tr(x()), tr(y()), 8, 20, 0, V, 8, (V) + 32);                       \
  PIECE(N##2, 0, tr((x() + w()) - 8.0f), tr(y()), 8, 20, 56, V, 64, (V) + 32);      \
  PIECE(N##3, 0, tr(8.0f + x()), tr(y()), tr((w() - 8.0f) - 8.0f), 20, 16, V, 32, (V) + 32)

// A 16-wide piece of height h.
#define TALL(N, U0, V0, U1, V1) PIECE(N, 0, tr(x()), tr(y()), 16, tr(h()), U0, V0, U1, V1)

// A compound kind: kind 7 over the rectangle, then kind K at its right edge, both untinted.
#define COMPOUND(N, K)                               \
  reg(R_A0) = 7;                                     \
  reg(R_A1) = 0;                                     \
  freg(12) = x();                                    \
  freg(13) = y();                                    \
  freg(14) = w();                                    \
  freg(15) = h();                                    \
  KIT_CALL_NOADDR(N##0, dl_draw_sprite_kind);        \
  reg(R_A0) = (K);                                   \
  reg(R_A1) = 0;                                     \
  freg(12) = (x() + w()) - 16.0f;                    \
  freg(13) = y() + 2.0f;                             \
  freg(14) = 16.0f;                                  \
  freg(15) = h() - 4.0f;                             \
  KIT_CALL_NOADDR(N##1, dl_draw_sprite_kind)

// 0x09a79980 dl_draw_sprite_kind
constexpr kit::frame_layout DL_DRAW_SPRITE_KIND_FRAME{
    KIND_FRAME, {{R_RA, KIND_RA}, {R_S0, KIND_S0}, {kit::float_reg(20), KIND_F20}, {kit::float_reg(21), KIND_F20 + 4},
                 {kit::float_reg(22), KIND_F20 + 8}, {kit::float_reg(23), KIND_F20 + 12}}};
KIT_ENTRIES(dl_draw_sprite_kind, inner(0x09a799e4), inner(0x09a79a30), inner(0x09a79a7c), inner(0x09a79ac0),
            inner(0x09a79b04), inner(0x09a79bf8), inner(0x09a79cf0), inner(0x09a79de8), inner(0x09a79ee0),
            inner(0x09a79f30), inner(0x09a79f80), inner(0x09a79fd0), inner(0x09a7a020), inner(0x09a7a070),
            inner(0x09a7a0c0), inner(0x09a7a110), inner(0x09a7a160), inner(0x09a7a1b8), inner(0x09a7a210),
            inner(0x09a7a384), inner(0x09a7a3d8), inner(0x09a7a54c), inner(0x09a7a598), inner(0x09a7a59c));
KIT_BODY(dl_draw_sprite_kind) {
  KIT_BEGIN(dl_draw_sprite_kind);
  KIT_FRAME_OPEN(DL_DRAW_SPRITE_KIND_FRAME);
  freg(23) = freg(12);
  freg(22) = freg(13);
  freg(21) = freg(14);
  freg(20) = freg(15);
  reg(R_S0) = reg(R_A1) == 0 ? UNTINTED : reg(R_A1);
  if ((reg(R_A0) & 0xFF) < KIND_COUNT) KIT_JUMP(psp_load_u32(DL_SPRITE_KIND_TABLE + 4 * (reg(R_A0) & 0xFF)));
  goto tail;

  KIT_LABEL(0x09a799e4);  // the plates
  PIECE(1, 1, tr(x()), tr(y()), 121, 31, 0, 64, 122, 96);
  goto tail;
  KIT_LABEL(0x09a79a30);
  PIECE(2, 1, tr(x()), tr(y()), 169, 30, 0, 32, 170, 64);
  goto tail;
  KIT_LABEL(0x09a79a7c);
  PIECE(3, 1, tr(x()), tr(y()), 202, 32, 0, 0, 202, 32);
  goto tail;
  KIT_LABEL(0x09a79ac0);
  PIECE(4, 1, tr(x()), tr(y()), 221, 30, 0, 0, 221, 30);
  goto tail;

  KIT_LABEL(0x09a79b04);  // the bars
  BAR(5, 64);
  goto tail;
  KIT_LABEL(0x09a79bf8);
  BAR(6, 96);
  goto tail;
  KIT_LABEL(0x09a79cf0);
  BAR(7, 128);
  goto tail;
  KIT_LABEL(0x09a79de8);
  BAR(8, 160);
  goto tail;

  KIT_LABEL(0x09a79ee0);  // the 16-wide pieces, then the same cells turned by 180 degrees
  TALL(11, 224, 64, 256, 96);
  goto tail;
  KIT_LABEL(0x09a79f30);
  TALL(12, 224, 96, 256, 128);
  goto tail;
  KIT_LABEL(0x09a79f80);
  TALL(13, 224, 128, 256, 160);
  goto tail;
  KIT_LABEL(0x09a79fd0);
  TALL(14, 224, 160, 256, 192);
  goto tail;
  KIT_LABEL(0x09a7a020);
  TALL(15, 256, 128, 224, 96);
  goto tail;
  KIT_LABEL(0x09a7a070);
  TALL(16, 256, 96, 224, 64);
  goto tail;
  KIT_LABEL(0x09a7a0c0);
  TALL(17, 256, 192, 224, 160);
  goto tail;
  KIT_LABEL(0x09a7a110);
  TALL(18, 256, 160, 224, 128);
  goto tail;

  KIT_LABEL(0x09a7a160);
  COMPOUND(19, 11);
  goto tail;
  KIT_LABEL(0x09a7a1b8);
  COMPOUND(20, 15);
  goto tail;

  KIT_LABEL(0x09a7a210);  // the vertical three-piece panel
  if (less(h(), 16.0f)) {
    PIECE(21, 0, tr(x()), tr(y()), tr(w()), tr(h()), 96, 64, 128, 96);
  } else {
    PIECE(22, 0, tr(x()), tr(y()), tr(w()), 8, 96, 66, 128, 74);
    PIECE(23, 0, tr(x()), tr((y() + h()) - 8.0f), tr(w()), 8, 96, 86, 128, 94);
    PIECE(24, 0, tr(x()), tr(y() + 8.0f), tr(w()), tr(h() - 16.0f), 96, 72, 128, 80);
  }
  goto tail;
  KIT_LABEL(0x09a7a384);
  PIECE(25, 0, tr(x()), tr(y()), tr(w()), tr(h()), 128, 65, 160, 95);
  goto tail;
  KIT_LABEL(0x09a7a3d8);  // the horizontal three-piece panel
  if (less(w(), 16.0f)) {
    PIECE(26, 0, tr(x()), tr(y()), tr(w()), tr(h()), 96, 64, 128, 96);
  } else {
    PIECE(27, 0, tr(x()), tr(y()), 8, tr(h()), 98, 64, 106, 96);
    PIECE(28, 0, tr((x() + w()) - 8.0f), tr(y()), 8, tr(h()), 118, 64, 126, 96);
    PIECE(29, 0, tr(8.0f + x()), tr(y()), tr(w() - 16.0f), tr(h()), 104, 64, 112, 96);
  }
  goto tail;
  KIT_LABEL(0x09a7a54c);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(300, dl_pick_block_ptr);
  screen_draw::sprite_args(reg(R_S0), reg(R_V0), tr(x()), tr(y()), tr(w()), tr(h()), 65, 64, 95, 96);
  KIT_CALL(0x09a7a590, dl_draw_sprite);  // the last case falls into the tail
tail:  // dl_draw_sprite_kind_tail (0x09a7a598)
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7a59c);  // ra reloaded: the registers and the frame
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a796d8 dl_draw_icon
constexpr kit::frame_layout DL_DRAW_ICON_FRAME{
    ICON_FRAME, {{R_RA, ICON_RA}, {kit::float_reg(21), ICON_F21}, {kit::float_reg(20), ICON_F20}}};
KIT_BODY(dl_draw_icon) {
  KIT_BEGIN(dl_draw_icon);
  KIT_FRAME_OPEN(DL_DRAW_ICON_FRAME);
  freg(21) = freg(12);
  freg(20) = freg(13);
  reg(R_T9) = reg(R_A0) & 0xFF;  // the kind, tested 27, 26, 25, 24, 1, 0
  if (reg(R_T9) == 27 || reg(R_T9) == 26 || reg(R_T9) == 25 || reg(R_T9) == 24 || reg(R_T9) == 1 ||
      reg(R_T9) == 0) {
    // The kind goes to the frame's spare word +8 across the pick.
    psp_store_u32(reg(R_SP) + 8, reg(R_T9));
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(1, dl_pick_block_ptr);
    {
      const u32 kind = psp_load_u32(reg(R_SP) + 8);
      if (kind <= 1) {
        const u32 u0 = kind == 0 ? 192 : 160;
        screen_draw::sprite_args(UNTINTED, reg(R_V0), tr(freg(21) - 4.0f), tr(freg(20) - 5.0f), 32, 32, u0, 64, u0 + 32, 96);
      } else {
        const u32 u0 = (kind & 1) == 0 ? 224 : 240, v0 = kind <= 25 ? 192 : 208;
        screen_draw::sprite_args(UNTINTED, reg(R_V0), tr(freg(21) + 2.0f), tr(freg(20) + 2.0f), 16, 16, u0, v0, u0 + 16, v0 + 16);
      }
    }
    KIT_CALL_NOADDR(2, dl_draw_sprite);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
