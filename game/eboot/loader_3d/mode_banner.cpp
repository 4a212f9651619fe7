// The mode banner: a 300-frame full-screen animation on the menu context, started when the game
// mode changes; a per-frame step counts the kind's counter and moves through five phases.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BANNER_LENGTH = 300;
constexpr u32 PHASE_1_COUNT = 15, PHASE_2_COUNT = 60;
constexpr u32 SOUND_CATEGORY = 1;

// Drawing.
constexpr u32 KIND2_SIZES[2] = {0x0893B79C, 0x0893B7A0};
constexpr u32 KIND2_SPRITES[2] = {380, 381};
constexpr u32 KIND0_SPRITE = 378, KIND1_SPRITE = 379;
constexpr u32 SCALE_BASE_BITS = 0x3F1B645A;  // 0.607
constexpr u32 SCALE_WIDE_BITS = 0x400CCCCD;  // 2.2
constexpr u32 BORDER_COLUMNS = 24;
constexpr u32 TILE_W = 20, TILE_H = 23, TILE_ALPHA = 230;
constexpr u32 QUARTER_TURN = 0x4000;

f32 float_bits(u32 bits) { return std::bit_cast<f32>(bits); }

// A size halfword read as signed, times the scale, truncated.
u32 scaled(u32 address, f32 scale) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(address)))) * scale);
}

u32 load_i16(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

// 0x0884a6cc banner_start
KIT_BODY(banner_start) {
  KIT_ENTER(banner_start);
  const u32 context = reg(R_A0);
  const u32 mode = reg(R_A1);
  if (mode == 4) psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_KIND, 0);
  else if (mode == 7) psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_KIND, 1);
  else if (mode == 6) psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_KIND, 2);
  psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_ACTIVE, 1);
  psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_CLEARED_A, 0);
  psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_AT_LIMIT, 0);
  psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE, 0);
  psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_CLEARED_B, 0);
  psp_store_u16(context + MENU_CONTEXT_MODE_BANNER_COUNTER, 0);
  psp_store_u16(context + MENU_CONTEXT_MODE_BANNER_FRAMES, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0884a72c banner_step
// s0 = the context across the calls; the frame (16 bytes: s0 at 8, ra at 12) is this
// translation's choice.
KIT_BODY(banner_step) {
  KIT_ENTER(banner_step);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_MODE_BANNER_ACTIVE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 context = reg(R_S0);
    const u32 frames = kit::sext16(load_i16(context + MENU_CONTEXT_MODE_BANNER_FRAMES) + 1);
    psp_store_u16(context + MENU_CONTEXT_MODE_BANNER_FRAMES, frames);
    if (frames == BANNER_LENGTH) {
      psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_ACTIVE, 0);
      goto done;
    }
    const u32 kind = psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_KIND);
    if (kind == 0 || kind == 1 || kind == 2) {
      if (kind != 0 || psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_AT_LIMIT) == 0) {
        u32 counter = kit::sext16(load_i16(context + MENU_CONTEXT_MODE_BANNER_COUNTER) + 1);
        // Kind 0 stops at 100 once it passes it; kinds 1 and 2 are held at their limit.
        const u32 limit = kind == 0 ? 101 : (kind == 1 ? 100 : 113);
        if (!kit::slt(counter, limit)) {
          counter = kind == 0 ? 100 : limit;
          psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_AT_LIMIT, psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_AT_LIMIT) + 1);
        }
        psp_store_u16(context + MENU_CONTEXT_MODE_BANNER_COUNTER, counter);
      }
    }
    const u32 phase = psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE);
    const u32 counter = load_i16(context + MENU_CONTEXT_MODE_BANNER_COUNTER);
    if (phase == 0) {
      if (!kit::slt(counter, PHASE_1_COUNT)) psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE, 1);
      goto done;
    }
    if (phase == 3) {
      psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE, 4);
      goto done;
    }
    if (phase == 1) {
      if (kit::slt(counter, PHASE_2_COUNT)) goto done;
      psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE, 2);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      goto draw_angle;
    }
    if (phase != 2) goto done;
    psp_store_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE, 3);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_CATEGORY;
    reg(R_A2) = psp_load_u16(LANDING_SOUNDS + 2 * kind);
    goto landing_sound;
  }
draw_angle:
  KIT_CALL_NOADDR(1, random16);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_KIND);
    const f32 unit = static_cast<f32>(2 * reg(R_V0)) * (1.0f / 65536.0f) - 1.0f;
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_ANGLE, kit::trunc_w(psp_load_float(ANGLE_RANGES + 4 * kind) * unit));
  }
  goto done;
landing_sound:
  KIT_CALL_NOADDR(2, sound_play_by_category);
done:
  KIT_FRAME_RETURN();
}

// 0x0884a958 banner_draw
// s0 = the context across the calls; the frame (16 bytes: s0 at 8, ra at 12) is this
// translation's choice.
KIT_BODY(banner_draw) {
  KIT_ENTER(banner_draw);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_MODE_BANNER_ACTIVE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = load_i16(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_FRAMES);
  KIT_CALL_NOADDR(1, banner_border_draw);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_PHASE) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, ge_texfilter_emit);
    {
      const u32 context = reg(R_S0);
      const u32 kind = psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_KIND);
      const u32 phase = psp_load_u8(context + MENU_CONTEXT_MODE_BANNER_PHASE);
      const f32 base = psp_load_float(PHASE_SCALES + 4 * phase) * float_bits(SCALE_BASE_BITS);
      guest_regs.f[12] = base * (kind == 0 ? 2.0f : float_bits(SCALE_WIDE_BITS));
      reg(R_A0) = context;
      reg(R_A1) = 240;
      reg(R_A2) = kind == 1 ? 134 : 136;
      reg(R_A3) = load_i16(context + MENU_CONTEXT_MODE_BANNER_ANGLE);
      reg(R_T0) = psp_load_u8(PHASE_ALPHAS + phase);
      if (kind == 0) goto kind0;
      if (kind == 1) goto kind1;
      if (kind == 2) goto kind2;
      goto filter_off;
    }
  kind0:
    KIT_CALL_NOADDR(3, banner_graphic_draw_0);
    goto filter_off;
  kind1:
    KIT_CALL_NOADDR(4, banner_graphic_draw_1);
    goto filter_off;
  kind2:
    KIT_CALL_NOADDR(5, banner_graphic_draw_2);
  filter_off:
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(6, ge_texfilter_emit);
  }
  KIT_FRAME_RETURN();
}

// 0x0884ae14 banner_border_draw
// s0 = the context, s1 = the frame count, s2 = the column, s3 = the column's y. The frame (48
// bytes: the three stack words at 0-8, s0-s3 at 16-28, ra at 44) is this translation's choice.
constexpr kit::frame_layout BANNER_BORDER_DRAW_FRAME{48, {{R_RA, 44}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(banner_border_draw, inner(0x0884ae4c));
KIT_BODY(banner_border_draw) {
  KIT_BEGIN(banner_border_draw);
  KIT_FRAME_OPEN(BANNER_BORDER_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x0884ae4c);
    {
      u32 d = reg(R_S1) - 2 * reg(R_S2);
      if (kit::slt(d, 0)) d = 0;
      u32 y = 3 * d - 23;
      const u32 cap = (reg(R_S2) & 1) == 0 ? 0 : 0xFFFFFFFC;
      if (kit::slt(cap, y)) y = cap;
      reg(R_S3) = y;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (TILE_W * reg(R_S2)) & 0xFFFF;
    reg(R_A2) = reg(R_S3) & 0xFFFF;
    reg(R_A3) = TILE_W;
    reg(R_T0) = TILE_H;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    psp_store_u32(reg(R_SP) + 0, TILE_ALPHA);
    psp_store_u32(reg(R_SP) + 4, psp_load_u32(BORDER_SPRITES + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_KIND)));
    psp_store_u32(reg(R_SP) + 8, 0);
    KIT_CALL_NOADDR(1, ui_sprite_draw_tinted);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (460 - TILE_W * reg(R_S2)) & 0xFFFF;
    reg(R_A2) = (249 - reg(R_S3)) & 0xFFFF;
    reg(R_A3) = TILE_W;
    reg(R_T0) = TILE_H;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    psp_store_u32(reg(R_SP) + 0, TILE_ALPHA);
    psp_store_u32(reg(R_SP) + 4, psp_load_u32(BORDER_SPRITES + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_BANNER_KIND)));
    psp_store_u32(reg(R_SP) + 8, 4);
    KIT_CALL_NOADDR(2, ui_sprite_draw_tinted);
    reg(R_S2) += 1;
  } while (reg(R_S2) < BORDER_COLUMNS);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// ui_shape_draw_vfpu(context, x, y, w, h, angle, alpha, sprite) with a0-a2 as given.
void shape_arguments(u32 size, f32 scale, u32 sprite) {
  const u32 angle = reg(R_A3), alpha = reg(R_T0);
  reg(R_A3) = scaled(size, scale);
  reg(R_T0) = scaled(size + 2, scale);
  reg(R_T1) = angle;
  reg(R_T2) = alpha;
  reg(R_T3) = sprite;
}

}  // namespace

// The graphic routines: a0 context, a1 x, a2 y, a3 angle, t0 alpha, f12 scale. The frames (16
// bytes, ra at 12) are this translation's choice.

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0884aad0 banner_graphic_draw_0
KIT_BODY(banner_graphic_draw_0) {
  KIT_ENTER(banner_graphic_draw_0);
  KIT_FRAME_OPEN(FRAME16_RA);
  shape_arguments(KIND0_SIZE, guest_regs.f[12], KIND0_SPRITE);
  KIT_CALL_NOADDR(1, ui_shape_draw_vfpu);
  KIT_FRAME_RETURN();
}

// 0x0884ab78 banner_graphic_draw_1
KIT_BODY(banner_graphic_draw_1) {
  KIT_ENTER(banner_graphic_draw_1);
  KIT_FRAME_OPEN(FRAME16_RA);
  shape_arguments(KIND1_SPRITE_ENTRY + 4, guest_regs.f[12], KIND1_SPRITE);
  KIT_CALL_NOADDR(1, ui_shape_draw_vfpu);
  KIT_FRAME_RETURN();
}

// 0x0884ac20 banner_graphic_draw_2
// The two halves: s0-s4 hold context, x, y, angle and alpha, s5 the displacement, s6/s7 the
// second half's size across the first call. The frame (48 bytes: two stack words at 0 and 4,
// s0-s7 at 12-40, ra at 44) is this translation's choice.
constexpr kit::frame_layout BANNER_GRAPHIC_DRAW_2_FRAME{
    48, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(banner_graphic_draw_2) {
  KIT_ENTER(banner_graphic_draw_2);
  KIT_FRAME_OPEN(BANNER_GRAPHIC_DRAW_2_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = kit::sext16(kit::trunc_w(80.0f * guest_regs.f[12]));
  reg(R_S6) = scaled(KIND2_SIZES[1], guest_regs.f[12]);
  reg(R_S7) = scaled(KIND2_SIZES[1] + 2, guest_regs.f[12]);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = scaled(KIND2_SIZES[0], guest_regs.f[12]);
  reg(R_T2) = scaled(KIND2_SIZES[0] + 2, guest_regs.f[12]);
  reg(R_T3) = kit::sext16(reg(R_S3) + QUARTER_TURN);
  psp_store_u32(reg(R_SP) + 0, reg(R_S4));
  psp_store_u32(reg(R_SP) + 4, KIND2_SPRITES[0]);
  KIT_CALL_NOADDR(1, ui_shape_draw_offset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = reg(R_S6);
  reg(R_T2) = reg(R_S7);
  reg(R_T3) = kit::sext16(reg(R_S3) - QUARTER_TURN);
  psp_store_u32(reg(R_SP) + 0, reg(R_S4));
  psp_store_u32(reg(R_SP) + 4, KIND2_SPRITES[1]);
  KIT_CALL_NOADDR(2, ui_shape_draw_offset);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
