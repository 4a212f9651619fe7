// The area's screen flash: laying out its two full-screen sprites, the overlay pass of render
// pass 8 (2D blending, the stage's own overlay, then the flash) and the flash itself: the picture
// inverted, inverted and darkened, or a white fade-out along a sine curve.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

// A two-vertex sprite from the 12-byte vertices at `vertices`: base, vertex address, primitive.
void emit_sprite(u32 vertices) {
  ge_emit(0x10000000 | ((vertices >> 8) & 0xFF0000));
  ge_emit(0x01000000 | (vertices & 0xFFFFFF));
  ge_emit(0x04060002);
}

void set_sprite_colour(u32 sprite, u32 colour) {
  psp_store_u32(sprite + AREA_VERTEX_COLOUR, colour);
  psp_store_u32(sprite + AREA_VERTEX_SIZE + AREA_VERTEX_COLOUR, colour);
}

// The fixed factors white with the subtract equation: white minus the screen.
void emit_invert() {
  ge_emit(0xE0FFFFFF);
  ge_emit(0xE1FFFFFF);
  ge_emit(0xDF0001AA);
}

}  // namespace

// 0x088caccc area_flash_sprites_reset: its code lies at 0x088cc0e4, which the routine jumps to.
KIT_BODY(area_flash_sprites_reset) {
  KIT_ENTER(area_flash_sprites_reset);
  KIT_TAIL(psp_func_088CC0E4);
}

// 0x088cacd4 area_overlay_pass: a0 the object. While its overlay request is set: 2D blending
// without depth, lighting or texture, the stage's own overlay (virtual +156), the flash, then the
// depth and alpha tests back on and the request cleared. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_overlay_pass);
KIT_BODY(area_overlay_pass) {
  KIT_BEGIN(area_overlay_pass);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + AREA_OBJECT_OVERLAY_REQUEST) != 0) {
    ge_emit(0x20000001);
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, ge_write_preset);
    for (u32 word : {0x22000000u, 0x17000000u, 0x21000001u, 0xDF000032u, 0x23000000u, 0xDE000000u,
                     0x1E000000u, 0x50000001u})
      ge_emit(word);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_OWN_OVERLAY));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, area_flash_draw);
    for (u32 word : {0xDE000005u, 0x23000001u, 0x22000001u, 0x20000000u}) ge_emit(word);
    psp_store_u8(reg(R_S0) + AREA_OBJECT_OVERLAY_REQUEST, 0);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cbd20 area_flash_draw: a0 the object; draws the flash of mode +928 at timer +930 (both
// signed halfwords). Calls nothing; the 16-byte frame only holds a float temporary. Its inner
// entry 0x088cc0e4 is the code of area_flash_sprites_reset: mode and timer 0, both sprites
// (0, 0, 0) to (480, 272, 0), colours left alone.
KIT_ENTRIES(area_flash_draw, inner(0x088cc0e4));
KIT_BODY(area_flash_draw) {
  KIT_BEGIN(area_flash_draw);
  {
    const u32 object = reg(R_A0);
    const u32 mode = kit::sext16(psp_load_u16(object + AREA_OBJECT_FLASH_MODE));
    const u32 timer = kit::sext16(psp_load_u16(object + AREA_OBJECT_FLASH_TIMER));
    if (mode == 0) KIT_RETURN();
    kit::frame_open(16);
    const u32 sprite1 = object + AREA_OBJECT_FLASH_SPRITE_1;
    ge_emit(0x1280011C);
    if (mode == 1 || mode == 2) {
      if (mode == 2) {
        // Darkening: black with alpha 255 - (t x 127.5), drawn with the current blend mode.
        const u32 k = kit::trunc_w(static_cast<f32>(kit::as_signed(timer)) * 127.5f);
        const u32 sprite2 = object + AREA_OBJECT_FLASH_SPRITE_2;
        set_sprite_colour(sprite2, (255 - (k & 255)) << 24);
        emit_sprite(sprite2);
      }
      emit_invert();
      set_sprite_colour(sprite1, 0xFFFFFFFF);
    } else {
      // White fade-out: (182 t + 0xC000) / 65536 of a turn.
      const f32 sine = pulse::vfpu_sine(kit::add(kit::mul(182, timer), 0xC000));
      const u32 alpha = kit::trunc_w((sine + 1.0f) * 255.0f) & 0xFF;
      ge_emit(0xDF000032);
      set_sprite_colour(sprite1, alpha << 24 | 0xFFFFFF);
    }
    emit_sprite(sprite1);
    ge_emit(0xDF000032);
    kit::frame_close(16);
    KIT_RETURN();
  }
  KIT_LABEL(0x088cc0e4);  // area_flash_sprites_reset
  psp_store_u16(reg(R_A0) + AREA_OBJECT_FLASH_MODE, 0);
  psp_store_u16(reg(R_A0) + AREA_OBJECT_FLASH_TIMER, 0);
  for (u32 sprite : {AREA_OBJECT_FLASH_SPRITE_1, AREA_OBJECT_FLASH_SPRITE_2}) {
    const u32 v0 = reg(R_A0) + sprite, v1 = v0 + AREA_VERTEX_SIZE;
    psp_store_u16(v0 + AREA_VERTEX_X, 0);
    psp_store_u16(v0 + AREA_VERTEX_Y, 0);
    psp_store_u16(v0 + AREA_VERTEX_Z, 0);
    psp_store_u16(v1 + AREA_VERTEX_X, 480);
    psp_store_u16(v1 + AREA_VERTEX_Y, 272);
    psp_store_u16(v1 + AREA_VERTEX_Z, 0);
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
