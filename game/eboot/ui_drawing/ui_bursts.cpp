// The menus' burst effects: five flashes at one point, a row of three sparkles or one glow,
// spawned with their sound into the six UiBurst slots of the MenuContext and advanced and drawn
// one frame per ui_bursts_draw, additively blended on draw layer 12.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_bursts.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {
u32 byte_at(u32 a) { return psp_load_u8(a); }
u32 half_at(u32 a) { return kit::sext16(psp_load_u16(a)); }
// A freshly taken slot: living, phase 0, the kind, the place and the start delay.
void burst_start(u32 b, u32 kind, u32 x, u32 y, u32 delay) {
  psp_store_u8(b + UI_BURST_IN_USE, 1);
  psp_store_u8(b + UI_BURST_UNUSED, 0);
  psp_store_u8(b + UI_BURST_PHASE, 0);
  psp_store_u8(b + UI_BURST_KIND, static_cast<u8>(kind));
  psp_store_u16(b + UI_BURST_X, static_cast<u16>(x));
  psp_store_u16(b + UI_BURST_Y, static_cast<u16>(y));
  psp_store_u8(b + UI_BURST_TIMER, static_cast<u8>(delay));
}
// The fade test of every kind: the alpha less the step falls below 1.
bool fade_over(u32 b, u32 step) { return kit::as_signed(kit::sub(byte_at(b + UI_BURST_ALPHA), step)) < 1; }
void fade(u32 b, u32 step) { psp_store_u8(b + UI_BURST_ALPHA, static_cast<u8>(byte_at(b + UI_BURST_ALPHA) - (step & 0xFF))); }
void set_phase(u32 b, u32 phase) { psp_store_u8(b + UI_BURST_PHASE, static_cast<u8>(phase)); }

// The arguments of a sprite centred on the burst: ui_sprite_draw_rgb_stackidx(context, x - w/2,
// y - h/2, w, h, r, g, b; stack alpha, sprite). The stack words go to sp + 0 and + 4.
void centred_args(u32 context, u32 b, u32 w, u32 h, u32 red, u32 green, u32 blue, u32 sprite) {
  const u32 x = half_at(b + UI_BURST_X), y = half_at(b + UI_BURST_Y);
  reg(R_A0) = context;
  reg(R_A1) = kit::sub(x, kit::sra(w, 1)) & 0xFFFF;
  reg(R_A2) = kit::sub(y, kit::sra(h, 1)) & 0xFFFF;
  reg(R_A3) = w;
  reg(R_T0) = h;
  reg(R_T1) = red;
  reg(R_T2) = green;
  reg(R_T3) = blue;
  psp_store_u32(reg(R_SP), byte_at(b + UI_BURST_ALPHA));
  psp_store_u32(reg(R_SP) + 4, sprite);
}
constexpr u32 SPRITE_BURST = 129, SPRITE_HALO = 128, SPRITE_DIAMOND = 127;
}  // namespace

// 0x08829eec ui_burst_spawn_corner: ui_burst_spawn(a0, a1, 48, 48).
KIT_BODY(ui_burst_spawn_corner) {
  KIT_ENTER(ui_burst_spawn_corner);
  reg(R_A2) = 48;
  reg(R_A3) = 48;
  KIT_TAIL(ui_burst_spawn);
}

// 0x08829ef8 ui_burst_spawn_middle: ui_burst_spawn(a0, a1, 246, 104).
KIT_BODY(ui_burst_spawn_middle) {
  KIT_ENTER(ui_burst_spawn_middle);
  reg(R_A2) = 246;
  reg(R_A3) = 104;
  KIT_TAIL(ui_burst_spawn);
}

// 0x08829f04 ui_burst_spawn: a1 kind, a2 x, a3 y. The sound is requested even when no slot is
// free; a slot that cannot be had is skipped and the next burst keeps its own place and delay.
// Frame 32: the sound's stack word at +0, s0 +4 .. s5 +24, ra +28; s0 = the context, s1 = x,
// s2 = y, s3 = k, s4 = the slot, s5 = the first random value.
KIT_ENTRIES(ui_burst_spawn, inner(0x08829f90), inner(0x08829fd8), inner(0x0882a018), inner(0x0882a0d4),
            inner(0x0882a140), inner(0x0882a144));
KIT_BODY(ui_burst_spawn) {
  KIT_BEGIN(ui_burst_spawn);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  ui_save_range(R_S0, R_S5, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  if (reg(R_A1) == UI_BURST_FLASH) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(1, sound_request_by_area_id);
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 6379;
    KIT_CALL_NOADDR(2, sound_obj_start);
    reg(R_S3) = 0;
    do {
      KIT_LABEL(0x08829f90);  // the five flashes share one place and differ in their delay
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, ui_burst_slot_alloc);
      if (reg(R_V0) != 0) {
        burst_start(reg(R_V0), UI_BURST_FLASH, kit::add(reg(R_S1), 35), kit::add(reg(R_S2), 23), kit::mul(reg(R_S3), 5));
      }
      reg(R_S3) = kit::add(reg(R_S3), 1);
    } while (kit::as_signed(reg(R_S3)) < 5);
  } else if (reg(R_A1) == UI_BURST_SPARKLE) {
    KIT_LABEL(0x08829fd8);
    KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 14, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S3) = 0;
    do {
      KIT_LABEL(0x0882a018);  // the row of three
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, ui_burst_slot_alloc);
      reg(R_S4) = reg(R_V0);
      if (reg(R_S4) != 0) {
        psp_store_u16(reg(R_S4) + UI_BURST_X,
                      static_cast<u16>(kit::add(kit::add(reg(R_S1), 14), kit::mul(reg(R_S3), 32))));
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(6, random16);
        reg(R_S5) = reg(R_V0);
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(7, random16);
        {
          const u32 base = kit::add(reg(R_S2), 23), jitter = reg(R_V0) & 7;
          const u32 y = (reg(R_S5) & 1) != 0 ? kit::add(base, jitter) : kit::sub(base, jitter);
          burst_start(reg(R_S4), UI_BURST_SPARKLE, psp_load_u16(reg(R_S4) + UI_BURST_X), y, kit::mul(reg(R_S3), 5));
        }
      }
      reg(R_S3) = kit::add(reg(R_S3), 1);
    } while (kit::as_signed(reg(R_S3)) < 3);
  } else if (reg(R_A1) == UI_BURST_GLOW) {
    KIT_LABEL(0x0882a0d4);
    KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 13, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, ui_burst_slot_alloc);
    if (reg(R_V0) != 0) burst_start(reg(R_V0), UI_BURST_GLOW, kit::add(reg(R_S1), 42), kit::add(reg(R_S2), 23), 0);
  }
  KIT_LABEL(0x0882a140);
  kit::restore(R_RA, 28);
  KIT_LABEL(0x0882a144);
  ui_restore_range(R_S0, R_S5, 4);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0882a168 ui_bursts_draw: layer 12, text layer 3, the 2D state, additive blending, each live
// slot by its kind, normal blending again. Frame 16: s0 +0, s1 +4, ra +8; s0 = the context,
// s1 = the slot index.
constexpr kit::frame_layout UI_BURSTS_DRAW_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(ui_bursts_draw, inner(0x0882a1b4));
KIT_BODY(ui_bursts_draw) {
  KIT_BEGIN(ui_bursts_draw);
  KIT_FRAME_OPEN(UI_BURSTS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, UI_BURST_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = UI_BURST_TEXT_LAYER;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, ge_blend_mode_emit);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x0882a1b4);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ui_burst_slot(reg(R_S0), reg(R_S1));
    if (psp_load_u8(reg(R_A1) + UI_BURST_IN_USE) == 1) {
      const u32 kind = psp_load_u8(reg(R_A1) + UI_BURST_KIND);
      if (kind == UI_BURST_GLOW) {
        KIT_CALL_NOADDR(4, ui_burst_glow_step);
      } else if (kind == UI_BURST_SPARKLE) {
        KIT_CALL_NOADDR(5, ui_burst_sparkle_step);
      } else if (kind == UI_BURST_FLASH) {
        KIT_CALL_NOADDR(6, ui_burst_flash_step);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::as_signed(reg(R_S1)) < static_cast<s32>(UI_BURST_SLOTS));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, ge_blend_mode_emit);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882a248 ui_burst_slot_alloc: v0 = the first free slot, 0 when all six live; the slot is
// not marked. The search keeps the slot in v0 and its index in v1.
KIT_ENTRIES(ui_burst_slot_alloc, inner(0x0882a250));
KIT_BODY(ui_burst_slot_alloc) {
  KIT_BEGIN(ui_burst_slot_alloc);
  reg(R_V1) = 0;
  reg(R_V0) = reg(R_A0) + MENU_CONTEXT_BURSTS;
  do {
    KIT_LABEL(0x0882a250);
    if (psp_load_u8(reg(R_V0) + UI_BURST_IN_USE) == 0) KIT_RETURN();
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_V0) = kit::add(reg(R_V0), UI_BURST_SIZE);
  } while (kit::as_signed(reg(R_V1)) < static_cast<s32>(UI_BURST_SLOTS));
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// The steps keep the context in s0 and the burst in s1 across their draws. Frame 48: the
// stack arguments at +0 and +4, the diamond's four points at +8, s0 +32, s1 +36, ra +40.
constexpr kit::frame_layout STEP_FRAME{48, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};

namespace {
constexpr u32 DIAMOND_POINTS = 8;
s32 phase_of(u32 b) { return kit::as_signed(kit::sext8(psp_load_u8(b + UI_BURST_PHASE))); }
void add_byte(u32 a, u32 v) { psp_store_u8(a, static_cast<u8>(byte_at(a) + v)); }

// One flash frame's state change; true when the frame draws.
bool flash_advance(u32 b) {
  const s32 phase = phase_of(b);
  if (phase == 0) {
    psp_store_u8(b + UI_BURST_SIZE_MAIN, 6);
    psp_store_u8(b + UI_BURST_ALPHA, 64);
    if (byte_at(b + UI_BURST_TIMER) != 0) {
      add_byte(b + UI_BURST_TIMER, 0xFF);
    } else {
      set_phase(b, 1);
    }
  } else if (phase == 1) {
    psp_store_u8(b + UI_BURST_TIMER, static_cast<u8>(psp_load_u16(UI_BURST_FLASH_RISE_FRAMES)));
    set_phase(b, 2);
  } else if (phase == 2) {
    add_byte(b + UI_BURST_SIZE_MAIN, byte_at(UI_BURST_FLASH_WIDTH_STEP));
    add_byte(b + UI_BURST_ALPHA, byte_at(UI_BURST_FLASH_ALPHA_STEP));
    add_byte(b + UI_BURST_TIMER, 0xFF);
    if (byte_at(b + UI_BURST_TIMER) == 0) set_phase(b, 3);
    return true;
  } else if (phase == 3) {
    const u32 s = half_at(UI_BURST_FLASH_FADE_STEP);
    if (fade_over(b, s)) {
      set_phase(b, 4);
      return false;
    }
    fade(b, s);
    return true;
  } else if (phase == 4) {
    psp_store_u8(b + UI_BURST_IN_USE, 0);
  }
  return false;
}

// The sparkle's diamond: four points around the centre at half the second size, then
// ui_sprite_quad_draw's arguments (sprite 127 lies on its point).
void diamond_args(u32 context, u32 b) {
  const u32 x = half_at(b + UI_BURST_X), y = half_at(b + UI_BURST_Y), r = byte_at(b + UI_BURST_SIZE_SECOND) >> 1;
  const u32 p = reg(R_SP) + DIAMOND_POINTS;
  const u32 words[4] = {ui_pair(kit::sub(x, r), y), ui_pair(x, kit::sub(y, r)), ui_pair(x, kit::add(y, r)),
                        ui_pair(kit::add(x, r), y)};
  ui_store_words(p, words, 4);
  reg(R_A0) = context;
  reg(R_A1) = p;
  reg(R_A2) = 240;
  reg(R_A3) = 240;
  reg(R_T0) = 128;
  reg(R_T1) = SPRITE_DIAMOND;
}
void square_args(u32 context, u32 b) {
  const u32 s = byte_at(b + UI_BURST_SIZE_MAIN);
  centred_args(context, b, s, s, 240, 240, 128, SPRITE_BURST);
}
void core_args(u32 context, u32 b) {
  const u32 s = byte_at(b + UI_BURST_SIZE_MAIN), c = half_at(UI_BURST_GLOW_COLOUR);
  centred_args(context, b, s, s, c & 0xFF, c & 0xFF, kit::sub(c, 128) & 0xFF, SPRITE_BURST);
}
void halo_args(u32 context, u32 b) {
  const u32 h = byte_at(b + UI_BURST_SIZE_SECOND), g = byte_at(UI_BURST_GLOW_HALO_GREY);
  centred_args(context, b, h, h, g, g, g, SPRITE_HALO);
}
}  // namespace

// 0x0882a28c ui_burst_flash_step: a1 the burst; waiting, rising, fading, then free.
KIT_BODY(ui_burst_flash_step) {
  KIT_ENTER(ui_burst_flash_step);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (flash_advance(reg(R_S1))) {
    centred_args(reg(R_S0), reg(R_S1), byte_at(reg(R_S1) + UI_BURST_SIZE_MAIN), half_at(UI_BURST_FLASH_HEIGHT), 128,
                 32, 204, SPRITE_BURST);
    KIT_CALL_NOADDR(1, ui_sprite_draw_rgb_stackidx);
  }
  KIT_FRAME_RETURN();
}

// 0x0882a43c ui_burst_sparkle_step: a1 the burst; waiting, the diamond's first frame, the
// fade with the square and the shrinking diamond, then free.
KIT_BODY(ui_burst_sparkle_step) {
  KIT_ENTER(ui_burst_sparkle_step);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (phase_of(reg(R_S1)) == 0) {
    if (byte_at(reg(R_S1) + UI_BURST_TIMER) != 0) {
      add_byte(reg(R_S1) + UI_BURST_TIMER, 0xFF);
    } else {
      set_phase(reg(R_S1), 1);
      psp_store_u8(reg(R_S1) + UI_BURST_SIZE_MAIN, static_cast<u8>(psp_load_u16(UI_BURST_SPARKLE_SIZE)));
      psp_store_u8(reg(R_S1) + UI_BURST_ALPHA, static_cast<u8>(psp_load_u16(UI_BURST_SPARKLE_ALPHA)));
      psp_store_u8(reg(R_S1) + UI_BURST_SIZE_SECOND, static_cast<u8>(byte_at(UI_BURST_SPARKLE_DIAMOND)));
    }
  } else if (phase_of(reg(R_S1)) == 1) {
    set_phase(reg(R_S1), 2);
    psp_store_u8(reg(R_S1) + UI_BURST_TIMER, static_cast<u8>(psp_load_u16(UI_BURST_SPARKLE_TIMER)));
    add_byte(reg(R_S1) + UI_BURST_SIZE_SECOND, byte_at(UI_BURST_SPARKLE_DIAMOND));
    diamond_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(1, ui_sprite_quad_draw);
  } else if (phase_of(reg(R_S1)) == 2) {
    if (fade_over(reg(R_S1), half_at(UI_BURST_SPARKLE_FADE_STEP))) {
      set_phase(reg(R_S1), 3);
    } else {
      fade(reg(R_S1), half_at(UI_BURST_SPARKLE_FADE_STEP));
      square_args(reg(R_S0), reg(R_S1));
      KIT_CALL_NOADDR(2, ui_sprite_draw_rgb_stackidx);
      diamond_args(reg(R_S0), reg(R_S1));
      KIT_CALL_NOADDR(3, ui_sprite_quad_draw);
      {
        const u32 d = half_at(UI_BURST_SPARKLE_SHRINK_STEP);
        if (kit::slt(d, byte_at(reg(R_S1) + UI_BURST_SIZE_SECOND))) add_byte(reg(R_S1) + UI_BURST_SIZE_SECOND, kit::neg(d));
      }
    }
  } else if (phase_of(reg(R_S1)) == 3) {
    set_phase(reg(R_S1), 4);
    psp_store_u8(reg(R_S1) + UI_BURST_IN_USE, 0);
  }
  KIT_FRAME_RETURN();
}

// 0x0882a660 ui_burst_glow_step: a1 the burst; the core's first frame, the fade with the core
// and the growing halo (drawn with normal blending), then free with the phase left at 3.
KIT_BODY(ui_burst_glow_step) {
  KIT_ENTER(ui_burst_glow_step);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (phase_of(reg(R_S1)) == 0) {
    set_phase(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + UI_BURST_SIZE_MAIN, static_cast<u8>(psp_load_u16(UI_BURST_GLOW_SIZE)));
    psp_store_u8(reg(R_S1) + UI_BURST_ALPHA, static_cast<u8>(psp_load_u16(UI_BURST_GLOW_ALPHA)));
  } else if (phase_of(reg(R_S1)) == 1) {
    core_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(1, ui_sprite_draw_rgb_stackidx);
    set_phase(reg(R_S1), 2);
    add_byte(reg(R_S1) + UI_BURST_SIZE_MAIN, byte_at(UI_BURST_GLOW_GROWTH));
    psp_store_u8(reg(R_S1) + UI_BURST_SIZE_SECOND, static_cast<u8>(psp_load_u16(UI_BURST_GLOW_HALO_SIZE)));
  } else if (phase_of(reg(R_S1)) == 2) {
    if (fade_over(reg(R_S1), half_at(UI_BURST_GLOW_FADE_STEP))) {
      set_phase(reg(R_S1), 3);
    } else {
      fade(reg(R_S1), half_at(UI_BURST_GLOW_FADE_STEP));
      core_args(reg(R_S0), reg(R_S1));
      KIT_CALL_NOADDR(2, ui_sprite_draw_rgb_stackidx);
      add_byte(reg(R_S1) + UI_BURST_SIZE_SECOND, byte_at(UI_BURST_GLOW_HALO_GROWTH));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, ge_blend_mode_emit);
      halo_args(reg(R_S0), reg(R_S1));
      KIT_CALL_NOADDR(4, ui_sprite_draw_rgb_stackidx);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, ge_blend_mode_emit);
    }
  } else if (phase_of(reg(R_S1)) == 3) {
    psp_store_u8(reg(R_S1) + UI_BURST_IN_USE, 0);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
