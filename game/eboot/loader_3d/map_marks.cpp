// The area map's marks: dots, the monster markers (nothing, a dot or an icon turned to the
// monster's facing in its pulsing colour) with their colour and hiding rules, the player arrows,
// the ping rings, and the map sheet's rectangles written straight into the display list.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/ui_sprite.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SPRITE_DOT = 147, SPRITE_LOCAL_ARROW = 146, SPRITE_ARROW = 151, SPRITE_RING = 126;
constexpr u32 GENERIC_ICON = 7;
constexpr u32 HIDE_BY_OVERLAY_83 = 0x09D296A8, HIDE_BY_OVERLAY_22 = 0x09D1E6E0;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 RING_GROWTH = 0.1180555f, RING_BASE = 0.291667f, BIG_PING_SCALE = 75.6f;

u32 frame_counter() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER); }
f32& fr(int n) { return guest_regs.f[n]; }
f32 ld(u32 address) { return psp_load_float(address); }
u32 reveal_flags(u32 ctx) { return psp_load_u8(ctx + MENU_CONTEXT_MAP_REVEAL_FLAGS); }

// A turn in 65,536ths to radians as the markers take it.
f32 turn_radians(u32 a) { return static_cast<f32>(a) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

// The corners of a quad turned by the angle, as signed halves at the address: (dx, dy) for
// corner i is (i / 2 ? +w : -w, i % 2 ? +h : -h); `bias` is added before the truncation.
void turned_corners(u32 out, f32 x, f32 y, f32 half_w, f32 half_h, f32 radians, f32 bias, bool y_first) {
  const f32 c = pulse::vfpu_trig(pulse::VCOS, radians), s = pulse::vfpu_trig(pulse::VSIN, radians);
  for (u32 i = 0; i < 4; ++i) {
    const f32 dx = static_cast<f32>(i >> 1) * (half_w + half_w) - half_w;
    const f32 dy = static_cast<f32>(i & 1) * (half_h + half_h) - half_h;
    const f32 tx = dx * c - dy * s, ty = dx * s + dy * c;
    psp_store_u16(out + 4 * i, kit::trunc_w(x + tx + bias) & 0xFFFF);
    psp_store_u16(out + 4 * i + 2, kit::trunc_w((y_first ? ty + y : y + ty) + bias) & 0xFFFF);
  }
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0884424c map_dot_draw: a0 MenuContext, a1 colour A:R:G:B, f12 x, f13 y, f14 half side.
// Frame 16: the draw's stack words +0 and +4, ra +12.
KIT_BODY(map_dot_draw) {
  KIT_ENTER(map_dot_draw);
  KIT_FRAME_OPEN(FRAME16_RA);
  {
    const u32 colour = reg(R_A1);
    const u32 side = kit::trunc_w(2.0f * fr(14));
    psp_store_u32(reg(R_SP), colour >> 24);
    psp_store_u32(reg(R_SP) + 4, SPRITE_DOT);
    reg(R_A1) = kit::trunc_w(fr(12) - fr(14));
    reg(R_A2) = kit::trunc_w(fr(13) - fr(14));
    reg(R_A3) = side;
    reg(R_T0) = side;
    reg(R_T1) = (colour >> 16) & 0xFF;
    reg(R_T2) = (colour >> 8) & 0xFF;
    reg(R_T3) = colour & 0xFF;
  }
  KIT_CALL_NOADDR(1, ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_RETURN();
}

// The 144-byte frame of the monster marker: f20..f22 +0..+8, s0..s2 +16..+24, ra +28, the four
// corners +32..+47, the angle +48.
namespace {
constexpr u32 MARKER_FRAME = 144, MARKER_CORNERS = 32, MARKER_ANGLE = 48;
}  // namespace

// 0x08844744 monster_map_icon_draw: a0 MenuContext, a1 monster, f12 x, f13 y, f14 the map
// scale. s0 = the context and s1 = the monster at every entry; the corner loop (0x0884497c)
// runs with s2 = the icon's sprite, f20 = x, f21 = y, f22 = the half side and the angle in the
// frame.
KIT_ENTRIES(monster_map_icon_draw, inner(0x0884497c), inner(0x08844a54), inner(0x08844a58));
KIT_BODY(monster_map_icon_draw) {
  KIT_BEGIN(monster_map_icon_draw);
  kit::frame_open(MARKER_FRAME);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  for (int i = 0; i < 3; ++i) psp_store_float(reg(R_SP) + 4 * static_cast<u32>(i), fr(20 + i));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  fr(20) = fr(12);
  fr(21) = fr(13);
  fr(22) = fr(14);  // the scale until the half side is known
  {
    const u32 e = psp_load_u8(MAP_ICON_KIND_TABLE + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
    if (e == 0xFF) goto done;
    if ((e & 0x80) != 0) {
      if ((e & 0x40) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(MAP_DOT_COLOURS + 4 * (e & 0x0F));
        fr(12) = fr(20);
        fr(13) = fr(21);
        fr(14) = 2.0f;
        KIT_CALL_NOADDR(1, map_dot_draw);
        goto done;
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, monster_icon_colour_get);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_V0);
      fr(12) = fr(20);
      fr(13) = fr(21);
      fr(14) = 4.0f * fr(22);
      KIT_CALL_NOADDR(3, map_dot_draw);
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, monster_icon_hidden_test);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  {
    u32 icon = GENERIC_ICON, angle = 0;
    f32 size = fr(22) * 0.8f;
    if (!kit::slt(reveal_flags(reg(R_S0)), 2)) {
      icon = psp_load_u8(MAP_ICON_KIND_TABLE + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) != 2) icon = (icon | 8) & 0xFF;
      size = fr(22);
      angle = (0x18000 - psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW)) & 0xFFFF;
    }
    reg(R_S2) = kit::sext16(psp_load_u16(MAP_ICON_SPRITES + 2 * icon));
    psp_store_float(reg(R_SP) + MARKER_ANGLE, turn_radians(angle));
    fr(22) = 6.0f * size;
  }
  KIT_LABEL(0x0884497c);
  turned_corners(reg(R_SP) + MARKER_CORNERS, fr(20), fr(21), fr(22), fr(22), psp_load_float(reg(R_SP) + MARKER_ANGLE),
                 0.5f, false);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, monster_icon_colour_get);
  {
    const u32 colour = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + MARKER_CORNERS;
    reg(R_A2) = (colour >> 16) & 0xFF;
    reg(R_A3) = (colour >> 8) & 0xFF;
    reg(R_T0) = colour & 0xFF;
    reg(R_T1) = reg(R_S2);
  }
  KIT_CALL(0x08844a4c, ui_sprite_draw_quad);  // resumes at the return, 0x08844a54
done:
  kit::restore(R_RA, 28);
  KIT_LABEL(0x08844a58);
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  for (int i = 0; i < 3; ++i) fr(20 + i) = psp_load_float(reg(R_SP) + 4 * static_cast<u32>(i));
  kit::frame_close(MARKER_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x08844a78 monster_icon_colour_get: a0 MenuContext, a1 monster; v0 the marker's pulsing
// colour A:R:G:B. Frame 16: s0 +0 (the context), s1 +4 (the monster), ra +8.
constexpr kit::frame_layout MONSTER_ICON_COLOUR_GET_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(monster_icon_colour_get) {
  KIT_ENTER(monster_icon_colour_get);
  KIT_FRAME_OPEN(MONSTER_ICON_COLOUR_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) != 5) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_FRAME_QUERY));
    if ((reg(R_V0) & 0xFF) != 1) goto coloured;
  }
  {
    const u32 g = pulse::pulsed_byte(128, 48.0f, (frame_counter() & 0xFF) << 8);
    reg(R_V0) = 0xD0000000u + g * 0x010101u;
  }
  goto done;
coloured:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_task::actor_hp_weak_test);  // the low-health test
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    reg(R_A1) = 90;
    KIT_CALL_NOADDR(3, player_skill_value_get);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 0xFFF0F000u | pulse::pulsed_byte(112, 48.0f, (frame_counter() & 0x3F) << 10);
      goto done;
    }
  }
  if (kit::slt(reveal_flags(reg(R_S0)), 2)) {
    const u32 p = (frame_counter() & 0x3F) << 10;
    reg(R_V0) = 0xFFFA0000u | pulse::pulsed_byte(83, 54.0f, p) << 8 | pulse::pulsed_byte(221, 6.0f, p);
  } else if (psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 1) {
    reg(R_V0) = 0xFFF00000u | pulse::pulsed_byte(72, 64.0f, (frame_counter() & 0xF) << 12) << 8;
  } else {
    reg(R_V0) = 0xFF1000E0u | pulse::pulsed_byte(128, 48.0f, (frame_counter() & 0x3F) << 10) << 8;
  }
done:
  KIT_FRAME_RETURN();
}

// 0x08844ea0 monster_icon_hidden_test: a0 MenuContext, a1 monster; v0 1 to leave the icon out.
// Frame 16: ra +12.
KIT_BODY(monster_icon_hidden_test) {
  KIT_ENTER(monster_icon_hidden_test);
  const u32 m = reg(R_A1);
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  if (kind == 59) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  if (!kit::slt(reveal_flags(reg(R_A0)), 4)) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  if (psp_load_u8(m + GAME_ACTOR_BYTE_1555) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  if (kind == 43 || kind == 14 || kind == 44 || kind == 26) {
    reg(R_V0) = psp_load_u8(m + GAME_ACTOR_GROUND) == 4 ? 1 : 0;
    KIT_RETURN();
  }
  if (kind == 45 || kind == 15) {
    reg(R_V0) = psp_load_u8(m + GAME_ACTOR_COUNTDOWN_1321) != 0 ? 1 : 0;
    KIT_RETURN();
  }
  if (kind != 83 && kind != 61 && kind != 84 && kind != 51 && kind != 22) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = m;
  if (kind == 83) {
    KIT_CALL_TO_NOADDR(1, HIDE_BY_OVERLAY_83);  // the loaded monster overlay's answer
  } else if (kind == 22) {
    KIT_CALL_TO_NOADDR(2, HIDE_BY_OVERLAY_22);
  } else {
    KIT_CALL_NOADDR(3, game_task::family4_flag_1555_is_set);
  }
  KIT_FRAME_RETURN();
}

// The 160-byte frame of the player arrow: f20/f21 +8/+12, s0..s2 +16..+24, ra +28, the scale
// +32, the angle +36, the corners +48..+63.
namespace {
constexpr u32 ARROW_FRAME = 160, ARROW_SCALE = 32, ARROW_ANGLE = 36, ARROW_CORNERS = 48;
}  // namespace

// 0x08844fc8 player_map_arrow_draw: a0 MenuContext, a1 facing, a2 player slot, f12 x, f13 y,
// f14 the map scale. s0 = the context and s1 = the slot at every entry; the corner loop
// (0x0884512c) runs with f20 = x, f21 = y and the scale and angle in the frame.
constexpr kit::frame_layout PLAYER_MAP_ARROW_DRAW_FRAME{ARROW_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(player_map_arrow_draw, inner(0x0884512c));
KIT_BODY(player_map_arrow_draw) {
  KIT_BEGIN(player_map_arrow_draw);
  KIT_FRAME_OPEN(PLAYER_MAP_ARROW_DRAW_FRAME);
  psp_store_float(reg(R_SP) + 8, fr(20));
  psp_store_float(reg(R_SP) + 12, fr(21));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  fr(20) = fr(12);
  fr(21) = fr(13);
  psp_store_float(reg(R_SP) + ARROW_SCALE, fr(14));
  psp_store_float(reg(R_SP) + ARROW_ANGLE, turn_radians((0x18000 - (reg(R_A1) & 0xFFFF)) & 0xFFFF));
  KIT_LABEL(0x0884512c);
  {
    const f32 s = psp_load_float(reg(R_SP) + ARROW_SCALE);
    turned_corners(reg(R_SP) + ARROW_CORNERS, fr(20), fr(21), s * 5.0f, s * 6.0f,
                   psp_load_float(reg(R_SP) + ARROW_ANGLE), 0.0f, true);
    const u32 colour = PLAYER_COLOURS + 4 * (reg(R_S1) & 3);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + ARROW_CORNERS;
    reg(R_A2) = psp_load_u8(colour);
    reg(R_A3) = psp_load_u8(colour + 1);
    reg(R_T0) = psp_load_u8(colour + 2);
    reg(R_T1) = reg(R_S1) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) ? SPRITE_LOCAL_ARROW
                                                                                                : SPRITE_ARROW;
  }
  KIT_CALL_NOADDR(1, ui_sprite_draw_quad);
  {
    const u32 v = kit::sext16(psp_load_u16(reg(R_S0) + MENU_CONTEXT_CHIME_TIMERS + 2 * reg(R_S1)));
    if (!kit::slt(v, 0)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::trunc_w(fr(20));
      reg(R_A2) = kit::trunc_w(fr(21));
      reg(R_A3) = v;
      reg(R_T0) = psp_load_u32(PLAYER_COLOURS + 4 * (reg(R_S1) & 3));
      KIT_CALL_NOADDR(2, chime_ping_rings_draw);
    }
  }
  fr(20) = psp_load_float(reg(R_SP) + 8);
  fr(21) = psp_load_float(reg(R_SP) + 12);
  KIT_FRAME_RETURN();
  KIT_END();
}

// One quarter of the ring: sprite 126 at (left, top), side Q, mirrored.
#define RING_QUARTER(N, LEFT, TOP, MIRROR)                              \
  psp_store_u32(reg(R_SP), reg(R_S5));                                  \
  psp_store_u32(reg(R_SP) + 4, SPRITE_RING);                            \
  psp_store_u32(reg(R_SP) + 8, (MIRROR));                               \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = (LEFT) & 0xFFFF;                                          \
  reg(R_A2) = (TOP) & 0xFFFF;                                           \
  reg(R_A3) = reg(R_S4);                                                \
  reg(R_T0) = reg(R_S4);                                                \
  reg(R_T1) = reg(R_S3) & 0xFF;                                         \
  reg(R_T2) = (reg(R_S3) >> 8) & 0xFF;                                  \
  reg(R_T3) = (reg(R_S3) >> 16) & 0xFF;                                 \
  KIT_CALL_NOADDR(N, ui_sprite_draw_tinted)

// 0x08845384 ping_ring_draw: a0 MenuContext, a1 x, a2 y (signed halves), a3 colour (red in
// bits 0-7), f12 scale, f13 stage 0 (large, clear) to 25 (small, opaque). Frame 48: the draws'
// stack words +0..+8, s0..s5 +16..+36 (the context, x, y, the colour, the side, the alpha),
// ra +40.
constexpr kit::frame_layout PING_RING_DRAW_FRAME{
    48, {{R_RA, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(ping_ring_draw) {
  KIT_ENTER(ping_ring_draw);
  KIT_FRAME_OPEN(PING_RING_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_S2) = kit::sext16(reg(R_A2) & 0xFFFF);
  reg(R_S3) = reg(R_A3);
  {
    const f32 t = fr(13);
    reg(R_S5) = pulse::float_to_unsigned(51.0f * vfpu_inline::unary(vfpu_inline::VSQRT, t)) & 0xFF;
    reg(R_S4) = kit::sext16(
        kit::trunc_w((vfpu_inline::unary(vfpu_inline::VSQRT, 25.0f - t) * RING_GROWTH + RING_BASE) * fr(12)) & 0xFFFF);
  }
  KIT_CALL_NOADDR_WITH(1, ui_sprite_draw_tinted, reg(R_S0), ((reg(R_S1) - reg(R_S4))) & 0xFFFF, ((reg(R_S2) - reg(R_S4))) & 0xFFFF, reg(R_S4), reg(R_S4), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF, ::kit::stacked(reg(R_S5), SPRITE_RING, 5));
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_tinted, reg(R_S0), ((reg(R_S1) - reg(R_S4))) & 0xFFFF, (reg(R_S2)) & 0xFFFF, reg(R_S4), reg(R_S4), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF, ::kit::stacked(reg(R_S5), SPRITE_RING, 1));
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw_tinted, reg(R_S0), (reg(R_S1)) & 0xFFFF, ((reg(R_S2) - reg(R_S4))) & 0xFFFF, reg(R_S4), reg(R_S4), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF, ::kit::stacked(reg(R_S5), SPRITE_RING, 4));
  KIT_CALL_NOADDR_WITH(4, ui_sprite_draw_tinted, reg(R_S0), (reg(R_S1)) & 0xFFFF, (reg(R_S2)) & 0xFFFF, reg(R_S4), reg(R_S4), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF, ::kit::stacked(reg(R_S5), SPRITE_RING, 0));
  KIT_FRAME_RETURN();
}

// A ring of the given integer stage at the chime's point.
#define CHIME_RING(N, STAGE)                                            \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = reg(R_S1);                                                \
  reg(R_A2) = reg(R_S2);                                                \
  reg(R_A3) = reg(R_S4);                                                \
  fr(12) = ld(CHIME_RING_SCALE);                                        \
  fr(13) = static_cast<f32>(kit::as_signed(STAGE));                     \
  KIT_CALL_NOADDR(N, ping_ring_draw)

// 0x08845270 chime_ping_rings_draw: a0 MenuContext, a1 x, a2 y, a3 the chime timer (0 to 105),
// t0 colour. A ring starts at 0, 20, 40, 60 and 80 and lives 25 frames; two overlap for the
// first six frames of each new one. Frame 32: s0..s4 +0..+16 (the context, x, y, the timer,
// the colour), ra +20.
constexpr kit::frame_layout CHIME_PING_RINGS_DRAW_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(chime_ping_rings_draw) {
  KIT_ENTER(chime_ping_rings_draw);
  KIT_FRAME_OPEN(CHIME_PING_RINGS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sext16(reg(R_A3) & 0xFFFF);
  reg(R_S4) = reg(R_T0);
  if (kit::slt(reg(R_S3), 20)) {
    CHIME_RING(1, 25 - reg(R_S3));
  } else if (kit::slt(reg(R_S3), 85)) {
    CHIME_RING(2, 25 - reg(R_S3) % 20);
    if (!kit::slt(5 - reg(R_S3) % 20, 0)) {
      CHIME_RING(3, 5 - reg(R_S3) % 20);
    }
  } else {
    CHIME_RING(4, 105 - reg(R_S3));
  }
  KIT_FRAME_RETURN();
}

// 0x08844304 map_ping_draw: a0 MenuContext; the big ping at (400, 112) while the countdown runs,
// at its stage. Frame 16: s0 +0 (the context), ra +4.
constexpr kit::frame_layout MAP_PING_DRAW_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(map_ping_draw) {
  KIT_ENTER(map_ping_draw);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_MAP_PING_COUNTDOWN) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(MAP_PING_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, ge_texfilter_emit);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 400;
  reg(R_A2) = 112;
  reg(R_A3) = 0x00FFFFFF;
  fr(12) = BIG_PING_SCALE;
  fr(13) = static_cast<f32>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_MAP_PING_COUNTDOWN));
  KIT_CALL_NOADDR(2, ping_ring_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, ge_texfilter_emit);
  KIT_FRAME_RETURN();
}

// The 192-byte frame of the map sheet's rectangles: the arguments' stack words at +192 and +196
// (the caller's), s0..s7 +12..+40, ra +44, the opaque block's 15 words +48, the alpha block's 17
// words +116.
namespace {
constexpr u32 QUEUE_FRAME = 192, OPAQUE_BLOCK = 48, ALPHA_BLOCK = 116;
constexpr u32 ALPHA_VERTEX_WORDS = 8, OPAQUE_VERTEX_WORDS = 6, COMMAND_WORDS = 9;

// The nine command words after the vertices; words 5 and 6 take W when the block is copied.
void command_words(u32 at, u32 vertex_type) {
  const u32 words[COMMAND_WORDS] = {0x1E000001, 0xC9000100, 0x50000001, vertex_type, 0x10000000,
                                    0x01000000, 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < COMMAND_WORDS; ++i) psp_store_u32(at + 4 * i, words[i]);
}

// Whether the context's draw layer exists and the current buffer takes the block: s1 = the
// GraphicsSystem, s2 = the layer; then s3 = W, the block's base and vertex words filled, and
// s4, s5 the copy's cursor and count.
bool reserve(u32 block, u32 vertex_words) {
  reg(R_S1) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_S2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);
  if (!kit::slt(reg(R_S2), GRAPHICS_SYSTEM_CHAIN_COUNT)) return false;
  const u32 base = reg(R_S1) + psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_BUFFER_INDEX) * GRAPHICS_SYSTEM_LIST_AREA_SIZE + GRAPHICS_SYSTEM_LIST_AREAS;
  const u32 used = static_cast<u32>(kit::as_signed(psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE) - base) / 4);
  if (used + vertex_words + COMMAND_WORDS >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) return false;
  reg(R_S3) = psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE);
  psp_store_u32(block + 4 * (vertex_words + 4), 0x10000000 | ((reg(R_S3) >> 8) & 0x00FF0000));
  psp_store_u32(block + 4 * (vertex_words + 5), 0x01000000 | (reg(R_S3) & 0x00FFFFFF));
  reg(R_S4) = block;
  reg(R_S5) = vertex_words + COMMAND_WORDS;
  return true;
}
}  // namespace

// The block's words to the write pointer, one at a time (s4 the next, s5 how many are left).
#define COPY_BLOCK(LOOP)                                                                        \
  do {                                                                                          \
    KIT_LABEL(LOOP);                                                                            \
    psp_store_u32(psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE), psp_load_u32(reg(R_S4)));            \
    psp_store_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE, psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE) + 4);      \
    reg(R_S4) += 4;                                                                             \
    reg(R_S5) -= 1;                                                                             \
  } while (reg(R_S5) != 0)

// 0x0884558c map_image_sprite_queue: a0 MenuContext, a1 x, a2 y, a3 width, t0 height, t1 u0,
// t2 v0, t3 u1 (signed halves), stack +0 v1, +4 alpha. At every entry s0 = the context, s1 =
// the GraphicsSystem, s2 = the draw layer, s3 = W (the vertices' address); the copy loops
// (0x088457ec, 0x088459bc) run with s4 = the next block word and s5 = the words left, the chain
// links (0x0884582c, 0x088459fc) with the words copied. The opaque variant (0x08845840) starts
// with the block built from s4 = u0 | v0 << 16, s5 = u1 | v1 << 16, s6 = x | y << 16 and
// s7 = right | bottom << 16.
constexpr kit::frame_layout MAP_IMAGE_SPRITE_QUEUE_FRAME{QUEUE_FRAME, {
    {R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(map_image_sprite_queue, inner(0x088457ec), inner(0x0884582c), inner(0x08845840), inner(0x088459bc),
            inner(0x088459fc), inner(0x08845a08), inner(0x08845a0c));
KIT_BODY(map_image_sprite_queue) {
  KIT_BEGIN(map_image_sprite_queue);
  KIT_FRAME_OPEN(MAP_IMAGE_SPRITE_QUEUE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 x = reg(R_A1) & 0xFFFF, y = reg(R_A2) & 0xFFFF;
    const u32 right = (reg(R_A1) + reg(R_A3)) & 0xFFFF, bottom = (reg(R_A2) + reg(R_T0)) & 0xFFFF;
    u32 u0 = kit::sext16(reg(R_T1) & 0xFFFF), u1 = kit::sext16(reg(R_T3) & 0xFFFF);
    const u32 v0 = reg(R_T2) & 0xFFFF, v1 = psp_load_u32(reg(R_SP) + QUEUE_FRAME) & 0xFFFF;
    // Two-part maps: the sheet's columns are halved, the second section's 75 further on.
    const u32 section = psp_load_u8(reg(R_S0) + MENU_CONTEXT_VIEWER_MAP_SECTION);
    if (section != 0) {
      u0 = kit::sra(u0, 1);
      u1 = kit::sra(u1, 1);
      if (section == 2) {
        u0 += 75;
        u1 += 75;
      }
    }
    reg(R_S4) = (u0 & 0xFFFF) | v0 << 16;
    reg(R_S5) = (u1 & 0xFFFF) | v1 << 16;
    reg(R_S6) = x | y << 16;
    reg(R_S7) = right | bottom << 16;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * UI_SPRITE_MAP_IMAGE + UI_SPRITE_TEXTURE);
    reg(R_A2) = psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * UI_SPRITE_MAP_IMAGE + UI_SPRITE_PALETTE);
  }
  KIT_CALL_NOADDR(1, ui_texture_bind);
  if ((psp_load_u32(reg(R_SP) + QUEUE_FRAME + 4) & 0xFF) == 255) goto opaque;
  {
    const u32 block = reg(R_SP) + ALPHA_BLOCK;
    const u32 colour = (psp_load_u32(reg(R_SP) + QUEUE_FRAME + 4) & 0xFF) << 24 | 0x00FFFFFF;
    const u32 vertices[ALPHA_VERTEX_WORDS] = {reg(R_S4), colour, reg(R_S6), 0, reg(R_S5), colour, reg(R_S7), 0};
    for (u32 i = 0; i < ALPHA_VERTEX_WORDS; ++i) psp_store_u32(block + 4 * i, vertices[i]);
    command_words(block + 4 * ALPHA_VERTEX_WORDS, 0x1280011E);
    if (!reserve(block, ALPHA_VERTEX_WORDS)) goto exit;
  }
  COPY_BLOCK(0x088457ec);
  KIT_LABEL(0x0884582c);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3) + 4 * ALPHA_VERTEX_WORDS;
  reg(R_A2) = COMMAND_WORDS;
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, gfx_chain_append);
  goto exit;

opaque:
  KIT_LABEL(0x08845840);
  {
    const u32 block = reg(R_SP) + OPAQUE_BLOCK;
    const u32 vertices[OPAQUE_VERTEX_WORDS] = {reg(R_S4), 0xFFFF | (reg(R_S6) & 0xFFFF) << 16, reg(R_S6) >> 16,
                                               reg(R_S5), 0xFFFF | (reg(R_S7) & 0xFFFF) << 16, reg(R_S7) >> 16};
    for (u32 i = 0; i < OPAQUE_VERTEX_WORDS; ++i) psp_store_u32(block + 4 * i, vertices[i]);
    command_words(block + 4 * OPAQUE_VERTEX_WORDS, 0x12800116);
    if (!reserve(block, OPAQUE_VERTEX_WORDS)) goto exit;
  }
  COPY_BLOCK(0x088459bc);
  KIT_LABEL(0x088459fc);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3) + 4 * OPAQUE_VERTEX_WORDS;
  reg(R_A2) = COMMAND_WORDS;
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x08845a00, gfx_chain_append);  // resumes at the return, 0x08845a08
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08845a0c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef RING_QUARTER
#undef CHIME_RING
#undef COPY_BLOCK

}  // namespace game::eboot
