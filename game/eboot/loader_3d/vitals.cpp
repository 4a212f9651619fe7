// The HUD's health and stamina bars: frames sized by the maxima, the red underlay, the fills
// whose colours pulse by the area's mode and the character's skills, the stamina fill's blink
// when low and its glow while a timed status runs.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/stage_descriptor.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_VITALS = 0x2;

constexpr u32 SPRITE_HEALTH_FRAME = 3, SPRITE_HEALTH_CAP = 5, SPRITE_STAMINA_FRAME = 4, SPRITE_STAMINA_CAP = 6;

constexpr u32 HEALTH_COLOUR = 0xFF10C010, STAMINA_COLOUR = 0xFFF0F000;
constexpr f32 HUNDREDTH = 0.01f;
constexpr f32 THREE_HUNDREDTH = std::bit_cast<f32>(0x3B5A740Eu);
constexpr u32 LOW_STAMINA = 76;
constexpr u32 HEALTH_SKILL = 48, STAMINA_SKILL = 49;
constexpr u32 HEALTH_FLAG = 256, STAMINA_FLAG = 128;
constexpr u32 FALLBACK_RATE = 256;

u32 half(u32 address) { return psp_load_u16(address); }
u32 shalf(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 frame_counter() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER); }
u32 character(u32 ctx) { return psp_load_u32(ctx + MENU_CONTEXT_PLAYER); }
f32 as_float(u32 signed_value) { return static_cast<f32>(kit::as_signed(signed_value)); }

// trunc((max x factor) x scale): a frame's length in pixels from the character's maximum (s1).
u32 bar_length(u32 field, f32 factor, u32 scale) {
  return kit::trunc_w(as_float(shalf(reg(R_S1) + field)) * factor * static_cast<f32>(half(scale)));
}

// The column of the pulse-rate table for a skill value: first, second (any other), third, fourth.
u32 rate_column(u32 v, u32 first) {
  if (v == first + 3) return 3;
  if (v == first + 2) return 2;
  if (v == first) return 0;
  return 1;
}
u32 pulse_rate(u32 row, u32 column) { return shalf(PULSE_RATES + 8 * row + 2 * column); }

// Advances a pulse phase by the rate (16 bits, wrapping) and returns the new phase.
u32 advance_phase(u32 address, u32 rate) {
  const u32 phase = kit::sext16((psp_load_u16(address) + rate) & 0xFFFF);
  psp_store_u16(address, phase);
  return phase;
}

u32 health_pulse_colour(u32 phase) {
  return 0xFF000000u | pulse::pulsed_byte_cos(45, -28.0f, phase) << 16 | pulse::pulsed_byte_cos(177, 15.0f, phase) << 8 |
         pulse::pulsed_byte_cos(88, -72.0f, phase);
}

u32 stamina_pulse_colour(u32 phase) {
  return 0xFF000000u | pulse::pulsed_byte_cos(182, 58.0f, phase) << 16 |
         pulse::pulsed_byte_cos(138, 102.0f, phase) << 8 | pulse::pulsed_byte_cos(21, -21.0f, phase);
}

// ui_fill_rect(context, x, y, w, 2, colour word's R, G, B).
void fill_args(u32 ctx, u32 x, u32 y, u32 w, u32 r, u32 g, u32 b) {
  reg(R_A0) = ctx;
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = w;
  reg(R_T0) = 2;
  reg(R_T1) = r;
  reg(R_T2) = g;
  reg(R_T3) = b;
}

}  // namespace

// A bar's frame: stretched to the length from the character's maximum, its end cap after it.
// The length is taken anew after the first draw (nothing of it lives across the call).
#define BAR_FRAME(N, X, Y, H, CAP_Y, LENGTH, FRAME_SPRITE, CAP_SPRITE)  \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = half(X);                                                  \
  reg(R_A2) = half(Y);                                                  \
  reg(R_A3) = (LENGTH) & 0xFFFF;                                        \
  reg(R_T0) = half(H);                                                  \
  reg(R_T1) = (FRAME_SPRITE);                                           \
  KIT_CALL_NOADDR(N##0, ui_sprite_draw_stretched);                      \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = (half(X) + (LENGTH)) & 0xFFFF;                            \
  reg(R_A2) = half(CAP_Y);                                              \
  reg(R_A3) = (CAP_SPRITE);                                             \
  KIT_CALL_NOADDR(N##1, ui_sprite_draw)

#define SKILL_VALUE(N, SKILL)                                       \
  reg(R_A0) = character(reg(R_S0));                                 \
  reg(R_A1) = (SKILL);                                              \
  KIT_CALL_NOADDR(N, player_skill_value_get)

#define FLAG_TEST(N, MASK)                                          \
  reg(R_A0) = character(reg(R_S0));                                 \
  reg(R_A1) = (MASK);                                               \
  KIT_CALL_NOADDR(N, object_flag_word_test)

// 0x088405e4 hud_vitals_draw: a0 MenuContext. Frame 32: s0 +0 (the context), s1 +4 (the
// character), s2 +8 (the health colour), s3 +12 (the stamina colour), ra +16.
KIT_BODY(hud_vitals_draw) {
  KIT_ENTER(hud_vitals_draw);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_VITALS) != 0) KIT_RETURN();
  kit::frame_open(32);
  kit::save(R_RA, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = HEALTH_COLOUR;
  reg(R_S3) = STAMINA_COLOUR;
  reg(R_S1) = character(reg(R_S0));
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  {
    const u32 mode = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = mode;
    if (mode > 4) {
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_STAMINA_PHASE, 0);
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_HEALTH_PHASE, 0);
      goto frames;
    }
    if (mode >= 3) goto stamina_mode;
  }
  KIT_CALL_NOADDR(2, hud_health_colour_by_area);
  reg(R_S2) = reg(R_V0);
  goto frames;
stamina_mode:
  KIT_CALL_NOADDR(3, hud_stamina_colour_by_area);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, hud_health_colour_by_test);
  reg(R_S2) = reg(R_V0);
frames:
  BAR_FRAME(5, HEALTH_X, HEALTH_Y, HEALTH_H, HEALTH_CAP_Y, bar_length(PLAYER_CHARACTER_HEALTH_MAX, HUNDREDTH, HEALTH_SCALE),
            SPRITE_HEALTH_FRAME, SPRITE_HEALTH_CAP);
  if (kit::slt(0, shalf(reg(R_S1) + PLAYER_CHARACTER_HEALTH))) {
    if (kit::slt(shalf(reg(R_S0) + MENU_CONTEXT_SHOWN_HP), shalf(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH))) {
      fill_args(reg(R_S0), half(HEALTH_X), (half(HEALTH_Y) + 5) & 0xFFFF,
                kit::trunc_w(static_cast<f32>(half(HEALTH_SCALE)) *
                             (as_float(shalf(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH)) * HUNDREDTH)) &
                    0xFFFF,
                192, 16, 16);
      KIT_CALL_NOADDR(7, ui_fill_rect);
    }
    fill_args(reg(R_S0), half(HEALTH_X), half(HEALTH_Y) + 5,
              kit::trunc_w(static_cast<f32>(half(HEALTH_SCALE)) *
                           (as_float(shalf(reg(R_S0) + MENU_CONTEXT_SHOWN_HP)) * HUNDREDTH)) &
                  0xFFFF,
              (reg(R_S2) >> 16) & 0xFF, (reg(R_S2) >> 8) & 0xFF, reg(R_S2) & 0xFF);
    KIT_CALL_NOADDR(8, ui_fill_rect);
  }
  BAR_FRAME(9, STAMINA_X, STAMINA_Y, STAMINA_H, STAMINA_CAP_Y,
            bar_length(PLAYER_CHARACTER_COUNTER_MAX, THREE_HUNDREDTH, STAMINA_SCALE), SPRITE_STAMINA_FRAME,
            SPRITE_STAMINA_CAP);
  if (kit::slt(shalf(reg(R_S1) + PLAYER_CHARACTER_COUNTER), LOW_STAMINA)) {
    // A 45-frame blink between red and pale red.
    const u32 d = kit::mul(static_cast<u32>(kit::as_signed(frame_counter()) % 45), 8);
    const f32 s = pulse::vfpu_sine_radians(as_float(d) / 360.0f * 6.2831855f);
    const u32 v = (kit::sext16(kit::trunc_w(64.0f * s) & 0xFFFF) + 64) & 0xFF;
    fill_args(reg(R_S0), half(STAMINA_X), (half(STAMINA_Y) + 1) & 0xFFFF, 0, 255, v, v);
    goto stamina_fill;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(11, game_task::local_player_status_timer_test);
  if (reg(R_V0) == 0) {
    fill_args(reg(R_S0), half(STAMINA_X), (half(STAMINA_Y) + 1) & 0xFFFF, 0, (reg(R_S3) >> 16) & 0xFF,
              (reg(R_S3) >> 8) & 0xFF, reg(R_S3) & 0xFF);
  } else {
    const u32 angle = (frame_counter() & 0x3F) << 10;
    const u32 rg = pulse::pulsed_byte(0xFFFFFFE7u, 18.0f, angle);  // -25 + (s8) trunc(18 sin)
    fill_args(reg(R_S0), half(STAMINA_X), (half(STAMINA_Y) + 1) & 0xFFFF, 0, rg, rg,
              pulse::pulsed_byte(159, 40.0f, angle));
  }
stamina_fill:
  reg(R_A3) = kit::trunc_w(as_float(shalf(reg(R_S1) + PLAYER_CHARACTER_COUNTER)) * THREE_HUNDREDTH *
                           static_cast<f32>(half(STAMINA_SCALE))) &
              0xFFFF;
  KIT_CALL_NOADDR(12, ui_fill_rect);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x08840c24 hud_health_colour_by_area: a0 MenuContext, a1 area mode 0 to 2; v0 the health
// fill's colour word. Frame 16: s0 +0 (the context), s1 +4 (the skill value), s2 +8 (the mode),
// ra +12.
KIT_BODY(hud_health_colour_by_area) {
  KIT_ENTER(hud_health_colour_by_area);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_V1) = 0;  // the rate
  if (half(character(reg(R_S0)) + PLAYER_CHARACTER_AREA_TIMER_A) != 0) goto fallback;
  SKILL_VALUE(1, HEALTH_SKILL);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 123) {
    reg(R_V1) = 0;
    goto fallback;
  }
  FLAG_TEST(2, HEALTH_FLAG);
  if (reg(R_V0) != 0) {
    reg(R_V1) = 0;
    goto fallback;
  }
  if (reg(R_S2) == 2) {
    reg(R_V1) = pulse_rate(1, rate_column(reg(R_S1), 122));
  } else if (reg(R_S2) == 1) {
    reg(R_V1) = pulse_rate(0, rate_column(reg(R_S1), 122));
  } else {
    reg(R_V1) = pulse_rate(0, 0);
  }
fallback:
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, hud_health_pulse_test);
    reg(R_V1) = reg(R_V0) == 1 ? FALLBACK_RATE : 0;
  }
  if (reg(R_V1) == 0) {
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_HEALTH_PHASE, 0);
    reg(R_V0) = HEALTH_COLOUR;
  } else {
    reg(R_V0) = health_pulse_colour(advance_phase(reg(R_S0) + MENU_CONTEXT_HEALTH_PHASE, reg(R_V1)));
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08840e30 hud_health_colour_by_test: a0 MenuContext; v0 the health fill's colour word, pulsing
// at the fallback rate while the pulse test holds. Frame 16: s0 +0 (the context), ra +4.
KIT_BODY(hud_health_colour_by_test) {
  KIT_ENTER(hud_health_colour_by_test);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, hud_health_pulse_test);
  if (reg(R_V0) == 1) {
    reg(R_V0) = health_pulse_colour(advance_phase(reg(R_S0) + MENU_CONTEXT_HEALTH_PHASE, FALLBACK_RATE));
  } else {
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_HEALTH_PHASE, 0);
    reg(R_V0) = HEALTH_COLOUR;
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08840f30 hud_stamina_colour_by_area: a0 MenuContext, a1 area mode 3 or 4; v0 the stamina
// fill's colour word. Frame 16: s0 +0 (the context), s1 +4 (the skill value), s2 +8 (the mode),
// ra +12.
KIT_BODY(hud_stamina_colour_by_area) {
  KIT_ENTER(hud_stamina_colour_by_area);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_V1) = 0;
  if (half(character(reg(R_S0)) + PLAYER_CHARACTER_AREA_TIMER_B) != 0) goto colour;
  SKILL_VALUE(1, STAMINA_SKILL);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 127) {
    reg(R_V1) = 0;
    goto colour;
  }
  FLAG_TEST(2, STAMINA_FLAG);
  if (reg(R_V0) != 0) {
    reg(R_V1) = 0;
    goto colour;
  }
  reg(R_V1) = pulse_rate(reg(R_S2) == 4 ? 1 : 0, rate_column(reg(R_S1), 126));
colour:
  if (reg(R_V1) == 0) {
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_STAMINA_PHASE, 0);
    reg(R_V0) = STAMINA_COLOUR;
  } else {
    reg(R_V0) = stamina_pulse_colour(advance_phase(reg(R_S0) + MENU_CONTEXT_STAMINA_PHASE, reg(R_V1)));
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08840bc0 hud_health_pulse_test: a0 MenuContext; v0 1 when the character carries the items
// that pulse the fill, has bit 0 of its pulse bits or its status byte set, else 0. Frame 16:
// s0 +0 (the character), ra +4.
KIT_BODY(hud_health_pulse_test) {
  KIT_ENTER(hud_health_pulse_test);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = character(reg(R_A0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::local_player_item_881_882_test);
  if (kit::slt(0, kit::sext16(reg(R_V0) & 0xFFFF))) {
    reg(R_V0) = 1;
  } else if ((half(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & 1) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::player_byte4427_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

#undef BAR_FRAME
#undef SKILL_VALUE
#undef FLAG_TEST

}  // namespace game::eboot
