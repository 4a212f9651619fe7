// The class-0x0e particle's slot draw: one camera-facing sprite of the shared effect model,
// scaled, rolled, tinted and faded, with a sprite-sheet cell where the kind's case picks one.
// One guest function split at the kind's switch (a table of the overlay's data) into nine case
// entries and a common end. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_1/managed_object_0e.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0e;

constexpr u32 KIND_CASE_COUNT = 18;
// The 144-byte frame: s0, s1, s2, ra +0 to +12, the scale +16, the angles +32, the matrix +48,
// the colour bytes +132.
constexpr u32 SD_FRAME = 144, SD_SCALE = 16, SD_ANGLES = 32, SD_MATRIX = 48, SD_COLOUR = 132;
constexpr u32 BLEND_ALPHA = 1, BLEND_ADDITIVE = 2, ORDER_NONE = 0, ORDER_ROLL = 3;
// A part no case chose (a mode or kind without one): nothing is drawn.
constexpr u32 NO_PART = 0xFFFFFFFF;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000, GE_TEXTURE_U = 0x4A000000,
              GE_TEXTURE_V = 0x4B000000;

u32 sp() { return kit::reg(R_SP); }
u32 particle() { return kit::reg(R_A0); }
u32 object() { return kit::reg(R_S2); }
f32 pf(u32 field) { return psp_load_float(particle() + field); }
s32 mode() { return kit::as_signed(kit::sext16(psp_load_u16(particle() + PARTICLE0E_MODE))); }
s32 frame() { return kit::as_signed(kit::sext16(psp_load_u16(particle() + PARTICLE0E_FRAME))); }
f32 size() { return psp_load_float(object() + MANAGED_OBJECT0E_SIZE); }
void scale(f32 x, f32 y, f32 z) {
  psp_store_float(sp() + SD_SCALE, x);
  psp_store_float(sp() + SD_SCALE + 4, y);
  psp_store_float(sp() + SD_SCALE + 8, z);
}
void roll() {
  kit::reg(R_A3) = ORDER_ROLL;
  psp_store_float(sp() + SD_ANGLES + 8, effect_math::angle_radians(psp_load_u16(particle() + PARTICLE0E_SPIN)));
}
// A texture-offset word at the list position in v1, which moves on.
void offset_word(u32 command, f32 value) {
  psp_store_u32(kit::reg(R_V1), command | (std::bit_cast<u32>(value) >> 8));
  kit::reg(R_V1) += 4;
  psp_store_u32(GE_LIST_CURSOR_PTR, kit::reg(R_V1));
}
void colour(u32 r, u32 g, u32 b) {
  psp_store_u8(sp() + SD_COLOUR, r);
  psp_store_u8(sp() + SD_COLOUR + 1, g);
  psp_store_u8(sp() + SD_COLOUR + 2, b);
}
u32 byte_of(f32 x) { return effect_math::unsigned_byte(x); }

}  // namespace

// 0x09c75a78 class0e_slot_draw (virtual +16): a0 the object, a1 a particle's slot. Depth writes
// off, the particle's alpha, then the kind's case through the table at 0x09cfa080 and the common
// end. 144-byte frame: s0 +0, s1 +4, s2 +8, ra +12, the scale +16, the angles +32, the matrix +48,
// the colour +132. Through the cases: s2 the object, a0 the particle, a1 the slot, s0 the blend,
// s1 the mesh part, a3 the rotation order, t1 the kind, v1 the list position.
constexpr kit::frame_layout CLASS0E_SLOT_DRAW_FRAME{SD_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0e_slot_draw, inner(0x09c75b5c), inner(0x09c75cc4), inner(0x09c75ddc), inner(0x09c75ec8),
            inner(0x09c76024), inner(0x09c76104), inner(0x09c76154), inner(0x09c7621c), inner(0x09c762dc),
            inner(0x09c765ec));
KIT_BODY(class0e_slot_draw) {
  KIT_BEGIN(class0e_slot_draw);
  KIT_FRAME_OPEN(CLASS0E_SLOT_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = particle_at(reg(R_S2), psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX));
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_V1) = psp_load_u32(GE_LIST_CURSOR_PTR);
  colour(255, 255, 255);
  psp_store_u8(sp() + SD_COLOUR + 3, effect_math::unsigned_alpha_byte(pf(PARTICLE0E_ALPHA)));
  reg(R_S0) = BLEND_ALPHA;
  reg(R_S1) = NO_PART;
  reg(R_A3) = ORDER_NONE;
  reg(R_T1) = psp_load_u8(reg(R_S2) + MANAGED_OBJECT_VARIANT);
  if (reg(R_T1) < KIND_CASE_COUNT) KIT_JUMP(psp_load_u32(CLASS0E_DRAW_KIND_CASES + 4 * reg(R_T1)));
  goto finish;

  KIT_LABEL(0x09c75b5c);  // a uniform size; a 4 x 4 sheet cell for modes 0 to 2
  {
    const f32 s = pf(PARTICLE0E_SCALE + 4) * size();
    scale(s, s, 1.0f);
    reg(R_S0) = BLEND_ADDITIVE;
    if (mode() == 4) {
      reg(R_S1) = 88;
    } else if (mode() == 3) {
      reg(R_S1) = 80;
    } else if (mode() >= 0 && mode() <= 2) {
      reg(R_S1) = 78;
      offset_word(GE_TEXTURE_U, static_cast<f32>(frame() & 3) * 0.25f);
      offset_word(GE_TEXTURE_V, static_cast<f32>(frame() / 4) * 0.25f);
    }
    roll();
  }
  goto finish;

  KIT_LABEL(0x09c75cc4);  // scaled by the factor, a 4 x 4 sheet cell
  {
    const f32 f = pf(PARTICLE0E_SCALE_FACTOR);
    scale(pf(PARTICLE0E_SCALE) * f, pf(PARTICLE0E_SCALE + 4) * f, pf(PARTICLE0E_SCALE + 8) * f);
    reg(R_S1) = 78;
    reg(R_S0) = BLEND_ADDITIVE;
    offset_word(GE_TEXTURE_U, static_cast<f32>(frame() & 3) * 0.25f);
    offset_word(GE_TEXTURE_V, static_cast<f32>(kit::as_signed(kit::sra(static_cast<u32>(frame()), 2))) * 0.25f);
    roll();
  }
  goto finish;

  KIT_LABEL(0x09c75ddc);  // a pulse: the object's size, an alpha that swings with its age
  {
    const f32 s = size();
    scale(s, s, s);
    reg(R_S1) = 21;
    reg(R_S0) = BLEND_ADDITIVE;
    const f32 p = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_AGE))));
    const f32 phi = (p * 0.0625f * 360.0f - 90.0f) / 360.0f * effect_math::TWO_PI;
    const f32 a = ((mm::sin(phi) + 1.0f) * std::bit_cast<f32>(0x3CCCCCCDu) + std::bit_cast<f32>(0x3D4CCCCDu)) * 255.0f;
    psp_store_u8(sp() + SD_COLOUR + 3, byte_of(a));
  }
  goto finish;

  KIT_LABEL(0x09c75ec8);  // the flame kinds: an 8-wide sheet cell in a flame colour
  {
    const u32 kind = reg(R_T1);
    if (kind == 3 || kind == 6 || kind == 15) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp() + SD_SCALE + k, psp_load_u32(particle() + PARTICLE0E_SCALE + k));
    } else if (kind == 12) {
      const f32 f = pf(PARTICLE0E_SCALE_FACTOR);
      for (u32 k = 0; k < 16; k += 4) psp_store_float(sp() + SD_SCALE + k, pf(PARTICLE0E_SCALE + k) * f);
    } else if (kind == 14) {
      scale(pf(PARTICLE0E_SCALE) * 2.0f, pf(PARTICLE0E_SCALE + 4) * 1.5f, pf(PARTICLE0E_SCALE + 8));
    }
    // Another kind would draw an unset scale: it draws nothing.
    reg(R_S1) = kind == 3 || kind == 6 || kind == 12 || kind == 14 || kind == 15 ? 96 : NO_PART;
    reg(R_S0) = BLEND_ADDITIVE;
    offset_word(GE_TEXTURE_U, static_cast<f32>(frame() & 7) * 0.0625f);
    offset_word(GE_TEXTURE_V, static_cast<f32>(kit::as_signed(kit::sra(static_cast<u32>(frame()), 3))) * 0.0625f);
    if (kind == 15) {
      colour(64, 0, 0);
    } else {
      colour(255, 95, 0);
    }
  }
  goto finish;

  KIT_LABEL(0x09c76024);  // the scale, doubled for mode 3; the part and blend by mode
  {
    const f32 m = mode() == 3 ? 2.0f : 1.0f;
    scale(pf(PARTICLE0E_SCALE) * m, pf(PARTICLE0E_SCALE + 4) * m, pf(PARTICLE0E_SCALE + 8) * m);
    if (mode() == 3) {
      reg(R_S1) = 72;
    } else if (mode() == 2) {
      reg(R_S1) = 35;
    } else if (mode() == 0 || mode() == 1) {
      reg(R_S1) = 21;
    }
    reg(R_S0) = mode() == 0 || mode() == 1 ? BLEND_ADDITIVE : BLEND_ALPHA;
    roll();
  }
  goto finish;

  KIT_LABEL(0x09c76104);  // one part per particle index
  scale(pf(PARTICLE0E_SCALE), pf(PARTICLE0E_SCALE + 4), pf(PARTICLE0E_SCALE + 8));
  reg(R_S1) = 81 + psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX);
  reg(R_S0) = BLEND_ADDITIVE;
  goto finish;

  KIT_LABEL(0x09c76154);  // a uniform size; part 77 with a V offset, or 79, by mode parity
  {
    const f32 s = pf(PARTICLE0E_SCALE + 4) * (pf(PARTICLE0E_SCALE_FACTOR) * size());
    scale(s, s, 1.0f);
    if ((psp_load_u16(particle() + PARTICLE0E_MODE) & 1) == 0) {
      reg(R_S1) = 77;
      offset_word(GE_TEXTURE_V, 0.25f);
    } else {
      reg(R_S1) = 79;
    }
    reg(R_S0) = BLEND_ALPHA;
    roll();
  }
  goto finish;

  KIT_LABEL(0x09c7621c);  // three times the size, a U offset
  {
    const f32 s = pf(PARTICLE0E_SCALE + 4) * (size() * 3.0f);
    scale(s, s, 1.0f);
    reg(R_S1) = 34;
    offset_word(GE_TEXTURE_U, 0.25f);
    reg(R_S0) = BLEND_ADDITIVE;
    roll();
  }
  goto finish;

  KIT_LABEL(0x09c762dc);  // the part and colour from tables, blended over 16 steps
  scale(pf(PARTICLE0E_SCALE), pf(PARTICLE0E_SCALE + 4), pf(PARTICLE0E_SCALE + 8));
  reg(R_S1) = kit::sext16(psp_load_u16(TABLE_PARTS + 2 * static_cast<u32>(mode())));
  reg(R_S0) = BLEND_ALPHA;
  {
    const u32 k = psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX), e = TABLE_COLOURS + 4 * k;
    const s32 b = kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_PHASE)));
    if (k == 0 || b >= 16) {
      colour(psp_load_u8(e), psp_load_u8(e + 1), psp_load_u8(e + 2));
      psp_store_u8(sp() + SD_COLOUR + 3, byte_of(pf(PARTICLE0E_ALPHA) * static_cast<f32>(psp_load_u8(e + 3))));
    } else {
      psp_store_float(object() + MANAGED_OBJECT0E_SIZE, static_cast<f32>(b) * 0.0625f);
      const f32 t = psp_load_float(object() + MANAGED_OBJECT0E_SIZE);
      const u32 prev = e - 4;
      for (u32 c = 0; c < 3; ++c) {
        const u32 p = psp_load_u8(prev + c);
        const f32 d = static_cast<f32>(kit::as_signed(kit::sext16(kit::sub(psp_load_u8(e + c), p))));
        psp_store_u8(sp() + SD_COLOUR + c, byte_of(static_cast<f32>(p) + d * t));
      }
      const u32 pa = psp_load_u8(prev + 3);
      const f32 da = static_cast<f32>(kit::as_signed(kit::sext16(kit::sub(psp_load_u8(e + 3), pa))));
      psp_store_u8(sp() + SD_COLOUR + 3, byte_of(pf(PARTICLE0E_ALPHA) * (static_cast<f32>(pa) + da * t)));
    }
  }

finish:
  KIT_LABEL(0x09c765ec);  // the common end
  reg(R_V0) = reg(R_A1);  // the slot, kept over the matrix build's arguments
  if (reg(R_S1) != NO_PART) {
    reg(R_A0) = reg(R_SP) + SD_SCALE;
    reg(R_A1) = reg(R_SP) + SD_ANGLES;
    reg(R_A2) = reg(R_V0) + MANAGED_SLOT_POSITION;
    reg(R_T0) = reg(R_SP) + SD_MATRIX;
    KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
    camera_facing::face_camera(reg(R_SP) + SD_MATRIX);
    reg(R_A0) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u32(reg(R_S2) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A2) = reg(R_SP) + SD_MATRIX;
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = reg(R_S0);
    reg(R_T1) = psp_load_u32(reg(R_SP) + SD_COLOUR);
    KIT_CALL_NOADDR(2, eboot::model_part_draw_tinted);
  }
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
