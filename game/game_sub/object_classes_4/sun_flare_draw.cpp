// The sun flare's draw: one part of the area's model set turned to the camera at 1.25 times its
// size, over the scene, faded by its material alpha or by a fixed colour, with an optional u
// scroll. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/sun_flare.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/area_sun_flare_placement.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

// Draws the flare in one pass: GE state words go out first, then a camera-facing matrix is built
// in the stack frame and loaded, the part's colours and fade are set, and the model part is drawn
// between the scroll word and the words that set the state again for later draws. The small
// accessors find the flare through s0, so s0 must be loaded before any of them is used. The order
// of emission matters, because a GE word affects just the drawing that follows it in the list.
u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr f32 FLARE_SCALE = std::bit_cast<f32>(0x3FA00000u);
// In these alpha test words the low byte is the comparison, the next byte the reference value and
// the third the mask.
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_ALPHA_FROM_80 = 0xDBFF8007;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_DEPTH_ALWAYS = 0xDE000001, GE_DEPTH_GEQUAL = 0xDE000005, GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_FIXED_SOURCE = 0xE0000000, GE_FIXED_DESTINATION_WHITE = 0xE1FFFFFF, GE_FINISH_MARK = 0x20000000;

u32 placement() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }
u32 model() { return psp_load_u32(self() + AREA_SUB_RECORD_MODEL); }
// The part number is 16 bits wide; the colour and alpha calls take it whole, while the draw call
// takes its low byte.
u32 group() { return psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_GROUP); }

}  // namespace

// 0x09cbacc8 area_kind1_draw: a0 the flare. 96-byte frame: the matrix +0; s0 (flare) +64, s1
// (alpha) +68, ra +72.
constexpr kit::frame_layout AREA_KIND1_DRAW_FRAME{96, {{R_S0, 64}, {R_S1, 68}, {R_RA, 72}}};
KIT_ENTRIES(area_kind1_draw);
KIT_BODY(area_kind1_draw) {
  KIT_BEGIN(area_kind1_draw);
  KIT_FRAME_OPEN(AREA_KIND1_DRAW_FRAME);
  // Kept in s0 because a0 is reloaded with arguments for the calls below.
  reg(R_S0) = reg(R_A0);
  ge_emit(GE_DEPTH_WRITES_OFF);
  ge_emit(GE_ALPHA_ABOVE_0);
  ge_emit(GE_DEPTH_ALWAYS);
  if ((psp_load_u32(self() + AREA_SUB_RECORD_INIT_FLAGS) & AREA_SUN_FLARE_FLAG_NO_PRESET) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::ge_write_preset);
  }
  {
    // M = K x (1.25 I): the camera's axes scaled by 1.25, at the flare's position.
    const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    // Written as a full product, though the second factor has 1.25 on its diagonal alone: a camera
    // row (0, 2, 0) gives (0, 2.5, 0). The row's fourth float is not read, and a 0 is stored in
    // its place.
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        f32 s = ld(k + 16 * i) * (j == 0 ? FLARE_SCALE : 0.0f);
        s = s + ld(k + 16 * i + 4) * (j == 1 ? FLARE_SCALE : 0.0f);
        s = s + ld(k + 16 * i + 8) * (j == 2 ? FLARE_SCALE : 0.0f);
        psp_store_float(sp(16 * i + 4 * j), s);
      }
      psp_store_float(sp(16 * i + 12), 0.0f);
    }
    // The position is copied as raw words into the last row, and the 1 after it makes the matrix
    // apply it as a translation.
    for (u32 j = 0; j < 3; ++j) psp_store_u32(sp(48 + 4 * j), psp_load_u32(self() + AREA_SUN_FLARE_POSITION + 4 * j));
    psp_store_float(sp(60), 1.0f);
  }
  reg(R_A0) = sp(0);
  reg(R_A1) = model() + 16;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  // Both colours are set to white on each draw, so a grey second colour left by an earlier
  // fixed-colour draw does not tint this one.
  KIT_CALL_NOADDR_WITH(3, eboot::model_part_color_set, model(), group(), 255, 255, 255);
  KIT_CALL_NOADDR_WITH(4, eboot::model_part_color2_set, model(), group(), 255, 255, 255);
  // Truncates, then keeps the low byte without clamping: 0.5 gives 127, but 1.5 gives 382, which
  // becomes 126. A fade above 1 therefore wraps to a darker value. s1 holds the result across the
  // calls that follow.
  reg(R_S1) = kit::trunc_w(ld(self() + AREA_SUN_FLARE_FADE) * 255.0f) & 0xFF;
  if ((psp_load_u32(self() + AREA_SUB_RECORD_INIT_FLAGS) & AREA_SUN_FLARE_FLAG_FIXED_FADE) == 0) {
    reg(R_A0) = model();
    reg(R_A1) = group();
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  } else {
    // The same byte fills all three channels of the fixed source factor, so 126 gives 0xE07E7E7E;
    // the second colour gets the same grey.
    ge_emit(GE_FIXED_SOURCE | (reg(R_S1) << 16) | (reg(R_S1) << 8) | reg(R_S1));
    KIT_CALL_NOADDR_WITH(6, eboot::model_part_color2_set, model(), group(), reg(R_S1), reg(R_S1), reg(R_S1));
  }
  // A period of 0 means no scroll, and the test also keeps the division below from dividing by
  // zero.
  if (psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_PERIOD) != 0) {
    const f32 u = static_cast<f32>(psp_load_u16(self() + AREA_SUN_FLARE_COUNTER)) /
                  static_cast<f32>(psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_PERIOD));
    // A GE float argument is the upper 24 bits of a single: 3 / 12 = 0.25 is 0x3E800000, so
    // 0x3E8000 goes under the command byte.
    ge_emit(GE_TEXTURE_U | kit::srl(std::bit_cast<u32>(u), 8));
  }
  reg(R_A0) = model();
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(self() + AREA_SUB_RECORD_SET_RECORD);
  reg(R_A3) = group() & 0xFF;
  KIT_CALL_NOADDR(7, eboot::model_draw);
  // The u offset returns to 0 whether or not it was scrolled, so later textured draws start
  // unshifted.
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_ALPHA_FROM_80);
  ge_emit(GE_DEPTH_GEQUAL);
  ge_emit(GE_FINISH_MARK);
  ge_emit(GE_FIXED_DESTINATION_WHITE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
