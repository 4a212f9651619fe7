// The area map panel: the HUD entry that picks the view, the whole-area view (the map picture or,
// without the map, a window of the sheet around the player; discs over flagged monsters' areas;
// the fixed marker; monster icons; player arrows) and the close-up view that magnifies a window
// of the sheet around the local player five times.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/loader_3d/item_box.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_MAP = 0x4;

constexpr u32 SPRITE_MARKER = 148;
constexpr u32 DISC_COLOUR = 0x70C0C010;
constexpr u32 WHOLE_ALPHA = 200, CLOSEUP_ALPHA = 160;

f32& fr(int n) { return guest_regs.f[n]; }
f32 ld(u32 address) { return psp_load_float(address); }
f32 unsigned_float(u32 v) { return static_cast<f32>(v); }
f32 signed_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 monster_slot(u32 offset) {
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + offset);
}
u32 section(u32 ctx) { return psp_load_u8(ctx + MENU_CONTEXT_VIEWER_MAP_SECTION); }
u32 marker_area() {
  const u32 zone_set = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  return psp_load_u16(psp_load_u32(HOME_AREA_TABLE + 8 * zone_set));
}
// Texel offsets within the close-up window to screen pixels: 5 x 152 / 150 per texel.
f32 closeup_pixels(f32 d) { return d * 5.0f * 152.0f / 150.0f; }

// Saves or restores f20 .. f20 + n - 1 at the frame offset.
void save_floats(u32 offset, int n) {
  for (int i = 0; i < n; ++i) psp_store_float(reg(R_SP) + offset + 4 * static_cast<u32>(i), fr(20 + i));
}
void restore_floats(u32 offset, int n) {
  for (int i = 0; i < n; ++i) fr(20 + i) = psp_load_float(reg(R_SP) + offset + 4 * static_cast<u32>(i));
}

}  // namespace

// 0x08842ee8 hud_map_draw: a0 MenuContext; the whole-area view with its ping, or the close-up.
// Frame 16: s0 +0 (the context), ra +4.
constexpr kit::frame_layout HUD_MAP_DRAW_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(hud_map_draw) {
  KIT_ENTER(hud_map_draw);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_MAP) != 0 || psp_load_u8(reg(R_A0) + MENU_CONTEXT_NO_MAP) != 0 ||
      psp_load_u8(reg(R_A0) + MENU_CONTEXT_REDUCED_HUD) != 0) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(HUD_MAP_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 316;
  reg(R_A2) = 32;
  fr(12) = 1.0f;
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MAP_VIEW) == 0) {
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, map_whole_draw);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, map_ping_draw);
  } else {
    KIT_CALL_NOADDR(3, map_closeup_draw);
  }
  KIT_FRAME_RETURN();
}

// The whole-area view's 112-byte frame: the draws' stack words +0 and +4, the area point's
// outputs +16..+24, the map id +28, the form +32, s0..s7 +36..+64, fp +68, ra +72, f20..f24
// +76..+92.
namespace {
constexpr u32 WHOLE_FRAME = 112, POINT_X = 16, POINT_Y = 20, POINT_R = 24, WHOLE_MAP = 28, WHOLE_FORM = 32;
constexpr u32 WHOLE_FLOATS = 76;
}  // namespace

// 0x08842f70 map_whole_draw: a0 MenuContext, a1 x, a2 y (their low halves), a3 form (0 HUD,
// else menu), f12 scale. At every entry s5 = the context, s1 = x0 and s0 = y0 (the centred
// origin), f20 = the centring offset, f21 = the zoom, f22 = ky, f23 = kx, f24 = the scale; the
// disc pass (0x088430d8) also s6 = x, s7 = y, fp = the local character, s4 = the slot and
// s2 = 4 x slot; the icon pass (0x088437bc) s2 = the slot and s3 = 4 x slot; the arrow pass
// (0x088438a0) s4 = the player slot, s3 the character within a pass.
constexpr kit::frame_layout MAP_WHOLE_DRAW_FRAME{
    WHOLE_FRAME, {{R_RA, 72}, {R_FP, 68}, {R_S7, 64}, {R_S6, 60}, {R_S5, 56}, {R_S4, 52}, {R_S3, 48}, {R_S2, 44},
         {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(map_whole_draw, inner(0x088430d8), inner(0x088437bc), inner(0x088438a0));
KIT_BODY(map_whole_draw) {
  KIT_BEGIN(map_whole_draw);
  KIT_FRAME_OPEN(MAP_WHOLE_DRAW_FRAME);
  save_floats(WHOLE_FLOATS, 5);
  reg(R_S5) = reg(R_A0);
  psp_store_u32(reg(R_SP) + WHOLE_MAP, psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER));
  psp_store_u32(reg(R_SP) + WHOLE_FORM, reg(R_A3));
  fr(21) = ld(MENU_SCALE_BASE + 4 * psp_load_u32(reg(R_SP) + WHOLE_MAP));
  fr(24) = fr(12);
  reg(R_FP) = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PLAYER);
  reg(R_S6) = reg(R_A1) & 0xFFFF;
  reg(R_S7) = reg(R_A2) & 0xFFFF;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_FP);
  KIT_CALL_NOADDR(1, map_reveal_flags_update);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(2, viewer_map_section_update);
  fr(22) = ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * 152.0f * fr(24);
  fr(23) = ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) * 152.0f * fr(24);
  fr(20) = (1.0f - fr(21)) * 0.5f * fr(24) * 152.0f;
  reg(R_S1) = (reg(R_S6) + kit::trunc_w(fr(20))) & 0xFFFF;
  reg(R_S0) = (kit::trunc_w(fr(20)) + reg(R_S7)) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(3, ge_texfilter_emit, reg(R_S5), 1);

  // Discs over the areas of flagged monsters.
  reg(R_S4) = 0;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x088430d8);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = monster_slot(reg(R_S2));
    KIT_CALL_NOADDR(4, monster_map_visibility);
    if ((reg(R_V0) & 0xFF) == 0 || (psp_load_u32(monster_slot(reg(R_S2)) + GAME_ACTOR_MOTION_FLAGS) & 0x4) == 0) continue;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_SP) + POINT_X;
    reg(R_A2) = reg(R_SP) + POINT_Y;
    reg(R_A3) = reg(R_SP) + POINT_R;
    reg(R_T0) = psp_load_u16(monster_slot(reg(R_S2)) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(5, map_area_point_get);
    {
      f32 px = fr(24) * ld(reg(R_SP) + POINT_X);
      f32 py = fr(24) * ld(reg(R_SP) + POINT_Y);
      f32 r = ld(reg(R_SP) + POINT_R);
      if (r == 0.0f) {
        const u32 rect = AREA_RECTS + 32 * psp_load_u16(monster_slot(reg(R_S2)) + GAME_ACTOR_AREA);
        px = (ld(rect) + ld(rect + 16) * 0.5f) * fr(23);
        py = (ld(rect + 4) + ld(rect + 20) * 0.5f) * fr(22);
        r = 32.0f;
      }
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = DISC_COLOUR;
      fr(12) = px * fr(21) + unsigned_float(reg(R_S1));
      fr(13) = py * fr(21) + unsigned_float(reg(R_S0));
      fr(14) = r * fr(24) * fr(21);
    }
    KIT_CALL_NOADDR(6, map_dot_draw);
  } while (reg(R_S4) += 1, reg(R_S2) += 4, kit::slt(reg(R_S4), TASK_ACTOR_SLOTS_COUNT));

  // The map picture, or without the map a window of the sheet around the player.
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_FP);
  KIT_CALL_NOADDR(7, map_available_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    if (psp_load_u32(reg(R_SP) + WHOLE_FORM) == 0) {
      KIT_CALL_NOADDR_WITH(8, ge_texfilter_emit, reg(R_S5), 0);
    }
    {
      const u32 size = kit::trunc_w(152.0f * fr(24));
      const u32 table = psp_load_u32(reg(R_SP) + WHOLE_FORM) == 0 ? HUD_PICTURES : MENU_PICTURES;
      psp_store_u32(reg(R_SP), WHOLE_ALPHA);
      psp_store_u32(reg(R_SP) + 4, psp_load_u32(table + 4 * section(reg(R_S5))));
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = reg(R_S7);
      reg(R_A3) = size;
      reg(R_T0) = size;
      reg(R_T1) = 255;
      reg(R_T2) = 255;
      reg(R_T3) = 255;
    }
    KIT_CALL_NOADDR(9, ui_sprite_draw_rgb_stackidx);
    if (psp_load_u32(reg(R_SP) + WHOLE_FORM) == 0) {
      KIT_CALL_NOADDR_WITH(10, ge_texfilter_emit, reg(R_S5), 1);
    }
  } else {
    if (psp_load_u32(reg(R_SP) + WHOLE_FORM) == 0) {
      KIT_CALL_NOADDR_WITH(11, ge_texfilter_emit, reg(R_S5), 0);
    }
    {
      const f32 margin = signed_float(kit::trunc_w(fr(20)));
      const f32 pu = ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) * ld(reg(R_FP) + GAME_ACTOR_WORLD_POSITION) * 150.0f + margin;
      const f32 pv = ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * ld(reg(R_FP) + GAME_ACTOR_WORLD_POSITION + 8) * 150.0f + margin;
      u32 umin = kit::sext16(kit::trunc_w(pu - 20.0f) & 0xFFFF), umax = kit::sext16(kit::trunc_w(pu + 20.0f) & 0xFFFF);
      u32 vmin = kit::sext16(kit::trunc_w(pv - 20.0f) & 0xFFFF), vmax = kit::sext16(kit::trunc_w(pv + 20.0f) & 0xFFFF);
      if (kit::slt(umin, 0)) umin = 0;
      if (kit::slt(vmin, 0)) vmin = 0;
      if (signed_float(umax) > 150.0f) umax = 150;
      if (signed_float(vmax) > 150.0f) vmax = 150;
      psp_store_u32(reg(R_SP), vmax);
      psp_store_u32(reg(R_SP) + 4, WHOLE_ALPHA);
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = kit::sext16(kit::trunc_w(unsigned_float(umin) * fr(24) + unsigned_float(reg(R_S6))) & 0xFFFF);
      reg(R_A2) = kit::sext16(kit::trunc_w(unsigned_float(vmin) * fr(24) + unsigned_float(reg(R_S7))) & 0xFFFF);
      reg(R_A3) = kit::sext16(kit::trunc_w(unsigned_float(umax - umin) * fr(24)) & 0xFFFF);
      reg(R_T0) = kit::sext16(kit::trunc_w(unsigned_float(vmax - vmin) * fr(24)) & 0xFFFF);
      reg(R_T1) = umin;
      reg(R_T2) = vmin;
      reg(R_T3) = umax;
    }
    KIT_CALL_NOADDR(12, map_image_sprite_queue);
    if (psp_load_u32(reg(R_SP) + WHOLE_FORM) == 0) {
      KIT_CALL_NOADDR_WITH(13, ge_texfilter_emit, reg(R_S5), 1);
    }
  }

  // The fixed area marker.
  reg(R_A1) = marker_area();
  KIT_CALL_NOADDR(14, area_map_section_get);
  if ((reg(R_V0) & 0xFF) == section(reg(R_S5))) {
    const u32 marker = MAP_MARKERS + 8 * psp_load_u32(reg(R_SP) + WHOLE_MAP);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = kit::trunc_w(ld(marker) * fr(23) - 6.0f + unsigned_float(reg(R_S1)));
    reg(R_A2) = kit::trunc_w(ld(marker + 4) * fr(22) - 6.0f + unsigned_float(reg(R_S0)));
    reg(R_A3) = SPRITE_MARKER;
    KIT_CALL_NOADDR(15, ui_sprite_draw);
  }

  // Monster icons; a negative vertical position is skipped, a negative horizontal one drawn.
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  do {
    KIT_LABEL(0x088437bc);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = monster_slot(reg(R_S3));
    KIT_CALL_NOADDR(16, monster_map_visibility);
    if ((reg(R_V0) & 0xFF) == 0) continue;
    {
      const u32 mon = monster_slot(reg(R_S3));
      const f32 py = ld(mon + GAME_ACTOR_WORLD_POSITION + 8) * fr(22);
      if (py < 0.0f) continue;
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = mon;
      fr(12) = ld(mon + GAME_ACTOR_WORLD_POSITION) * fr(23) + unsigned_float(reg(R_S1));
      fr(13) = py + unsigned_float(reg(R_S0));
      fr(14) = fr(24);
    }
    KIT_CALL_NOADDR(17, monster_map_icon_draw);
  } while (reg(R_S2) += 1, reg(R_S3) += 4, kit::slt(reg(R_S2), TASK_ACTOR_SLOTS_COUNT));

  // The other players' arrows, then the local player's.
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x088438a0);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(18, player_table_get);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S3) == 0 || (psp_load_u32(reg(R_S3) + GAME_ACTOR_FLAGS) & 1) == 0 ||
        reg(R_S4) == psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) {
      continue;
    }
    reg(R_A1) = psp_load_u16(reg(R_S3) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(19, area_map_section_get);
    if ((reg(R_V0) & 0xFF) != section(reg(R_S5))) continue;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(reg(R_S3) + GAME_ACTOR_YAW);
    reg(R_A2) = psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_PLAYER_INDEX);
    fr(12) = ld(reg(R_S3) + GAME_ACTOR_WORLD_POSITION) * fr(23) + unsigned_float(reg(R_S1));
    fr(13) = ld(reg(R_S3) + GAME_ACTOR_WORLD_POSITION + 8) * fr(22) + unsigned_float(reg(R_S0));
    fr(14) = fr(24);
    KIT_CALL_NOADDR(20, player_map_arrow_draw);
  } while (reg(R_S4) += 1, kit::slt(reg(R_S4), 4));
  {
    const u32 local = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PLAYER);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(local + GAME_ACTOR_YAW);
    reg(R_A2) = psp_load_u16(local + PLAYER_CHARACTER_PLAYER_INDEX);
    fr(12) = ld(local + GAME_ACTOR_WORLD_POSITION) * fr(23) + unsigned_float(reg(R_S1));
    fr(13) = ld(local + GAME_ACTOR_WORLD_POSITION + 8) * fr(22) + unsigned_float(reg(R_S0));
    fr(14) = fr(24);
  }
  KIT_CALL_NOADDR(21, player_map_arrow_draw);
  KIT_CALL_NOADDR_WITH(22, ge_texfilter_emit, reg(R_S5), 0);
  restore_floats(WHOLE_FLOATS, 5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The close-up view's 112-byte frame: the window draw's stack words +0 and +4, the panel's y +16,
// s0..s7 +20..+48, fp +52, ra +56, f20..f26 +60..+84.
namespace {
constexpr u32 CLOSEUP_FRAME = 112, CLOSEUP_Y = 16, CLOSEUP_FLOATS = 60;
}  // namespace

// 0x08843a7c map_closeup_draw: a0 MenuContext, a1 x, a2 y (signed halves), f12 scale. At every
// entry s5 = the context, s6 = ox and s7 = oy (the screen corner of texel (cu, cv)), s3 = cu,
// s2 = cv, fp = x, f20 = the icon scale, f21 = the window size, f22 = the half margin, f23 = pv,
// f24 = pu, f25 = fv, f26 = fu; the icon pass (0x08843f00) s4 = the slot and s0 = 4 x slot;
// the arrow pass (0x0884402c) s1 = the player slot, s0 the character within a pass.
constexpr kit::frame_layout MAP_CLOSEUP_DRAW_FRAME{
    CLOSEUP_FRAME, {{R_RA, 56}, {R_FP, 52}, {R_S7, 48}, {R_S6, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28},
         {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(map_closeup_draw, inner(0x08843f00), inner(0x0884402c));
KIT_BODY(map_closeup_draw) {
  KIT_BEGIN(map_closeup_draw);
  KIT_FRAME_OPEN(MAP_CLOSEUP_DRAW_FRAME);
  save_floats(CLOSEUP_FLOATS, 7);
  reg(R_S5) = reg(R_A0);
  reg(R_FP) = reg(R_A1);
  psp_store_u32(reg(R_SP) + CLOSEUP_Y, kit::sext16(reg(R_A2) & 0xFFFF));
  {
    const f32 z = ld(MENU_SCALE_BASE + 4 * psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER));
    const f32 scale = fr(12);
    fr(22) = (1.0f - z) * 0.5f;
    fr(20) = scale * 1.2f;  // the icon scale
    fr(21) = 30.4f * scale;
    // fu and fv wait in f26 and f25 for the window, which needs the scale: keep it in f25 first.
    fr(25) = scale;
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR(1, map_reveal_flags_update);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(2, viewer_map_section_update);
  {
    const u32 player = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PLAYER);
    fr(24) = (ld(player + GAME_ACTOR_WORLD_POSITION) * ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) + fr(22)) * 150.0f;
    fr(23) = (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * ld(player + GAME_ACTOR_WORLD_POSITION + 8) + fr(22)) * 150.0f;
  }
  KIT_CALL_NOADDR_WITH(3, ge_texfilter_emit, reg(R_S5), 0);
  {
    const f32 scale = fr(25);
    const f32 half = scale * 15.2f;
    const auto corner = [&](f32 p) {
      if (p < half) return 0.0f;
      if (p < 150.0f - half) return p - half;
      return 150.0f - 30.4f * scale;
    };
    fr(26) = corner(fr(24));
    fr(25) = corner(fr(23));
    u32 cu = kit::sext16(kit::trunc_w(fr(26)) & 0xFFFF);
    const u32 cv = kit::sext16(kit::trunc_w(fr(25)) & 0xFFFF);
    const u32 eu = kit::sext16(kit::trunc_w(signed_float(cu) + fr(21)) & 0xFFFF);
    const u32 ev = kit::sext16(kit::trunc_w(signed_float(cv) + fr(21)) & 0xFFFF);
    // Sections 1 and 2 halve the sheet's columns: the window starts on an even one.
    if (section(reg(R_S5)) != 0) cu &= ~1u;
    const u32 xsub = kit::sext16(kit::trunc_w((fr(26) - signed_float(cu)) * (scale * 5.0f)) & 0xFFFF);
    const u32 ysub = kit::sext16(kit::trunc_w((fr(25) - signed_float(cv)) * (scale * 5.0f)) & 0xFFFF);
    reg(R_S3) = cu;
    reg(R_S2) = cv;
    reg(R_S6) = kit::sext16((reg(R_FP) - xsub) & 0xFFFF);
    reg(R_S7) = kit::sext16((psp_load_u32(reg(R_SP) + CLOSEUP_Y) - ysub) & 0xFFFF);
    psp_store_u32(reg(R_SP), ev);
    psp_store_u32(reg(R_SP) + 4, CLOSEUP_ALPHA);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = reg(R_S7);
    reg(R_A3) = kit::trunc_w(152.0f * scale);
    reg(R_T0) = reg(R_A3);
    reg(R_T1) = cu;
    reg(R_T2) = cv;
    reg(R_T3) = eu;
  }
  KIT_CALL_NOADDR(4, map_image_sprite_queue);
  KIT_CALL_NOADDR_WITH(5, ge_texfilter_emit, reg(R_S5), 1);

  // The fixed area marker, inside the window only.
  reg(R_A1) = marker_area();
  KIT_CALL_NOADDR(6, area_map_section_get);
  if ((reg(R_V0) & 0xFF) == section(reg(R_S5))) {
    const u32 marker = MAP_MARKERS + 8 * psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
    const f32 du = (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) * ld(marker) + fr(22)) * 150.0f - signed_float(reg(R_S3));
    const f32 dv = (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * ld(marker + 4) + fr(22)) * 150.0f - signed_float(reg(R_S2));
    if (0.0f <= du && du <= fr(21) && 0.0f <= dv && dv <= fr(21)) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = kit::trunc_w(signed_float(reg(R_S6)) + closeup_pixels(du) - 6.0f);
      reg(R_A2) = kit::trunc_w(signed_float(reg(R_S7)) + closeup_pixels(dv) - 6.0f);
      reg(R_A3) = SPRITE_MARKER;
      KIT_CALL_NOADDR(7, ui_sprite_draw);
    }
  }

  // Monster icons inside the window.
  reg(R_S4) = 0;
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x08843f00);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = monster_slot(reg(R_S0));
    KIT_CALL_NOADDR(8, monster_map_visibility);
    if ((reg(R_V0) & 0xFF) == 0) continue;
    {
      const u32 mon = monster_slot(reg(R_S0));
      const f32 du =
          (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) * ld(mon + GAME_ACTOR_WORLD_POSITION) + fr(22)) * 150.0f - signed_float(reg(R_S3));
      if (du < 0.0f || du > fr(21)) continue;
      const f32 dv =
          (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * ld(mon + GAME_ACTOR_WORLD_POSITION + 8) + fr(22)) * 150.0f - signed_float(reg(R_S2));
      if (dv < 0.0f || dv > fr(21)) continue;
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = mon;
      fr(12) = signed_float(reg(R_S6)) + closeup_pixels(du);
      fr(13) = signed_float(reg(R_S7)) + closeup_pixels(dv);
      fr(14) = fr(20);
    }
    KIT_CALL_NOADDR(9, monster_map_icon_draw);
  } while (reg(R_S4) += 1, reg(R_S0) += 4, kit::slt(reg(R_S4), TASK_ACTOR_SLOTS_COUNT));

  // The other players' arrows inside the window, then the local player's from the exact corner.
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x0884402c);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(10, player_table_get);
    reg(R_S0) = reg(R_V0);
    if (reg(R_S0) == 0 || (psp_load_u32(reg(R_S0) + GAME_ACTOR_FLAGS) & 1) == 0 ||
        reg(R_S1) == psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) {
      continue;
    }
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(11, area_map_section_get);
    if ((reg(R_V0) & 0xFF) != section(reg(R_S5))) continue;
    {
      const f32 du = (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_X) * ld(reg(R_S0) + GAME_ACTOR_WORLD_POSITION) + fr(22)) * 150.0f -
                     signed_float(reg(R_S3));
      if (du < 0.0f || du > fr(21)) continue;
      const f32 dv = (ld(reg(R_S5) + MENU_CONTEXT_MAP_FACTOR_Y) * ld(reg(R_S0) + GAME_ACTOR_WORLD_POSITION + 8) + fr(22)) * 150.0f -
                     signed_float(reg(R_S2));
      if (dv < 0.0f || dv > fr(21)) continue;
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW);
      reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
      fr(12) = signed_float(reg(R_S6)) + closeup_pixels(du);
      fr(13) = signed_float(reg(R_S7)) + closeup_pixels(dv);
      fr(14) = 1.0f;
    }
    KIT_CALL_NOADDR(12, player_map_arrow_draw);
  } while (reg(R_S1) += 1, kit::slt(reg(R_S1), 4));
  {
    const u32 local = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PLAYER);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(local + GAME_ACTOR_YAW);
    reg(R_A2) = psp_load_u16(local + PLAYER_CHARACTER_PLAYER_INDEX);
    fr(12) = signed_float(reg(R_FP)) + closeup_pixels(fr(24) - fr(26));
    fr(13) = signed_float(psp_load_u32(reg(R_SP) + CLOSEUP_Y)) + closeup_pixels(fr(23) - fr(25));
    fr(14) = 1.2f;
  }
  KIT_CALL_NOADDR(13, player_map_arrow_draw);
  KIT_CALL_NOADDR_WITH(14, ge_texfilter_emit, reg(R_S5), 0);
  restore_floats(CLOSEUP_FLOATS, 7);
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
