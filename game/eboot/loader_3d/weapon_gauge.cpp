// The HUD's weapon gauges by the local player's kind: the level gauge with its glow, the kind-7
// percentage bar, the kind-8 mark history, the kind-9 row and markers, and the panels of kinds 1,
// 5 and 10.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_WEAPON_GAUGES = 0x10;
constexpr u32 MARKERS_ON = 0x8;

constexpr u32 SPRITE_BAR_CAP = 418, SPRITE_BAR = 419, SPRITE_GLOW = 9;
constexpr u32 BAR_X = 66, BAR_Y = 44, BAR_W = 96, BAR_H = 6;

u32 frame_counter() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER); }

}  // namespace

#define WITH_CONTEXT(N, F)                            \
  reg(R_A0) = reg(R_S0);                              \
  KIT_CALL_NOADDR(N, F)

// The arguments are evaluated one after another while a0 to a3 are being filled, so X, Y and INDEX
// must not read those registers; s0 must already hold the context.
#define SPRITE(N, X, Y, INDEX)                        \
  reg(R_A0) = reg(R_S0);                              \
  reg(R_A1) = (X);                                    \
  reg(R_A2) = (Y);                                    \
  reg(R_A3) = (INDEX);                                \
  KIT_CALL_NOADDR(N, ui_sprite_draw)

// 0x08841100 hud_weapon_gauge_draw: a0 MenuContext. Frame 32: the tinted cap's stack words +0..+8,
// s0 +16 (the context), s1 +20 (the character), s2 +24 (the level), ra +28.
KIT_BODY(hud_weapon_gauge_draw) {
  KIT_ENTER(hud_weapon_gauge_draw);
  // This test comes before the frame is opened, so the early return has no registers to restore.
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_WEAPON_GAUGES) != 0) KIT_RETURN();
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  {
    // Kinds 7, 8 and 9 draw their own part and then join the level gauge; kinds 1, 5 and 10 draw a
    // panel in its place; other kinds get the level gauge alone.
    const u32 kind = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND);
    if (kind == 8) goto kind8;
    if (kind == 9) goto kind9;
    if (kind == 7) goto kind7;
    if (kind == 1 || kind == 5) goto rounds;
    if (kind == 10) goto counter;
    goto level;
  }
kind8:
  WITH_CONTEXT(1, hud_mark_history_draw);
  goto level;
kind9:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(2, hud_rounds_row_draw);
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & MARKERS_ON) != 0) {
    // The two markers are decided separately, so both can appear in one draw.
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, hud_blink_marker_draw);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, game_task::player_action_1_5_or_1_27_test);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, hud_blink_marker_draw);
    }
  }
  goto level;
kind7:
  // The caps meet the bar's ends: the left starts at 62, four before BAR_X, and the right at 162,
  // which is 66 + 96.
  SPRITE(6, 62, BAR_Y, SPRITE_BAR_CAP);
  // Arguments after t3 go in the frame's lowest words, which is why the register saves start at
  // +16.
  psp_store_u32(reg(R_SP), 255);
  psp_store_u32(reg(R_SP) + 4, SPRITE_BAR_CAP);
  psp_store_u32(reg(R_SP) + 8, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 162;
  reg(R_A2) = BAR_Y;
  reg(R_A3) = 4;
  reg(R_T0) = BAR_H;
  reg(R_T1) = 255;
  reg(R_T2) = 255;
  reg(R_T3) = 255;
  KIT_CALL_NOADDR(7, ui_sprite_draw_tinted);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BAR_X;
  reg(R_A2) = BAR_Y;
  reg(R_A3) = BAR_W;
  reg(R_T0) = BAR_H;
  reg(R_T1) = SPRITE_BAR;
  KIT_CALL_NOADDR(8, ui_sprite_draw_stretched);
  {
    // The gauge is read as signed, so zero or a negative value draws no fill.
    const u32 v = kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE));
    if (kit::slt(0, v)) {
      // Scales a percentage to the 96-wide bar, rounding down: 50 gives 48 and 1 gives 0. A value
      // of 102 gives 97, which is cut to 96.
      u32 w = kit::sext16(static_cast<u32>(kit::as_signed(kit::mul(v, 96)) / 100) & 0xFFFF);
      if (!kit::slt(w, 97)) w = 96;
      u32 g = 30;
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_SWITCH) != 0) {
        // The pulse repeats every 64 counts and swings between 30 and 224, so the fill moves from
        // its steady colour to an even grey and back.
        g = pulse::float_to_unsigned(127.0f + 97.0f * pulse::vfpu_sine((frame_counter() & 0x3F) << 10)) & 0xFF;
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = BAR_X;
      reg(R_A2) = 46;
      reg(R_A3) = w;
      reg(R_T0) = 2;
      reg(R_T1) = 224;
      reg(R_T2) = g;
      reg(R_T3) = g;
      KIT_CALL_NOADDR(9, ui_fill_rect);
    }
  }
  goto level;
rounds:
  WITH_CONTEXT(10, hud_rounds_panel_draw);
  goto done;
counter:
  WITH_CONTEXT(11, hud_pouch_item_counter_draw);
  goto done;
level:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_GAUGE));
  KIT_CALL_NOADDR(12, equip_value_compute);
  // Kept in s2 because it is needed after the sprite call: it indexes one byte per level in
  // LEVEL_SPRITES and four in LEVEL_GLOWS, so level 3 reads its glow at +12.
  reg(R_S2) = reg(R_V0) & 0xFF;
  SPRITE(13, 60, 32, psp_load_u8(LEVEL_SPRITES + reg(R_S2)));
  {
    const u32 glow = LEVEL_GLOWS + 4 * reg(R_S2);
    // A zero first byte means the level has no glow, whatever the other three hold.
    if (psp_load_u8(glow) == 0) goto done;
    // The fourth byte is a bit mask on the pulse, not a scale; zero keeps alpha at zero.
    const u32 alpha = psp_load_u8(glow + 3) & pulse::pulsed_byte(64, 64.0f, (frame_counter() & 0x7F) << 9);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 60;
    reg(R_A2) = 29;
    reg(R_A3) = psp_load_u8(glow);
    reg(R_T0) = psp_load_u8(glow + 1);
    reg(R_T1) = psp_load_u8(glow + 2);
    reg(R_T2) = alpha;
    reg(R_T3) = SPRITE_GLOW;
  }
  KIT_CALL_NOADDR(14, ui_sprite_draw_scaled_rgb);
done:
  // Every path that opened the frame ends here, and the restores must precede its release because
  // their offsets are from the open frame.
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

#undef WITH_CONTEXT
#undef SPRITE

}  // namespace game::eboot
