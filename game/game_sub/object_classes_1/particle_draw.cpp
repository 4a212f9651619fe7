// The particle effect's drawing: the draw walk's entry queues every shown particle's slot in
// the render system's layer 7, and the slot draw builds the particle's matrix by its
// variant's draw case, picks its colour and alpha and draws one model part with depth writes
// off. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/particle_effect.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace particle;

constexpr u32 QUEUE_LAYER = 7;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000, GE_TEXTURE_U = 0x4A000000,
              GE_TEXTURE_V = 0x4B000000;
constexpr u32 VARIANT_OWN_XZ_SCALE = 8;
constexpr u32 COLOUR_HOT = 1;
constexpr u32 PART_BILLBOARD = 94, PART_FRAMED = 26, PART_FLAT = 93;
constexpr u32 ORDER_BILLBOARD = 3, ORDER_FRAMED = 6, ORDER_YAWED = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr u32 OFFSET_075 = 0x3F400000 >> 8;

constexpr u8 COLOURS[4][3] = {{255, 255, 255}, {255, 127, 0}, {216, 182, 138}, {255, 228, 187}};

// The slot draw's frame: the scale S at +0, the angles A at +16, the matrix M at +32, the model
// part at +96, the mode at +100, the colour bytes at +104, the matrix-built mark at +108; s0
// the effect, s1 the slot, s2 the particle, saved from +112, ra +124.
constexpr u32 PD_FRAME = 128;
constexpr u32 PD_SCALE = 0, PD_ANGLES = 16, PD_MATRIX = 32, PD_PART = 96, PD_MODE = 100, PD_COLOUR = 104,
              PD_BUILT = 108;

u32 sp() { return kit::reg(R_SP); }
void ge(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
f32 angle_radians(u32 angle) {
  return static_cast<f32>(angle) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
}
f32 particle_angle() { return angle_radians(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE)); }
void set_angles(f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(sp() + PD_ANGLES, x);
  psp_store_float(sp() + PD_ANGLES + 4, y);
  psp_store_float(sp() + PD_ANGLES + 8, z);
  psp_store_float(sp() + PD_ANGLES + 12, w);
}
void set_case(u32 part, u32 mode) {
  psp_store_u32(sp() + PD_PART, part);
  psp_store_u32(sp() + PD_MODE, mode);
  psp_store_u32(sp() + PD_BUILT, 1);
}
u32 camera_mode() { return psp_load_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43) == COLOUR_HOT ? 2 : 1; }
// The low byte of alpha x 255, converted as an unsigned integer.
u32 alpha_byte(f32 alpha) {
  const f32 x = alpha * 255.0f;
  if (x >= 2147483648.0f) return (kit::trunc_w(x - 2147483648.0f) + 0x80000000u) & 0xFF;
  return kit::trunc_w(x) & 0xFF;
}

}  // namespace

// 0x09c67a20 particle_effect_queue (virtual +20): a0 the effect; every particle whose slot the
// update showed goes into layer 7 at the slot's position. 16-byte frame: s0 (effect) +0, s1
// (index) +4, ra +12.
KIT_ENTRIES(particle_effect_queue, inner(0x09c67a58), inner(0x09c67aa0));
KIT_BODY(particle_effect_queue) {
  KIT_BEGIN(particle_effect_queue);
  SLOT_RUN_QUEUE(0x09c67a58, 0x09c67aa0, particle_count(kit::reg(R_S0)), PARTICLE_SLOT_WORD, QUEUE_LAYER);
  KIT_END();
}

// 0x09c67448 particle_slot_draw (virtual +16): a0 the effect, a1 one of its slots. A variant
// without a draw case builds no matrix, and its particle is not drawn.
constexpr kit::frame_layout PARTICLE_SLOT_DRAW_FRAME{PD_FRAME, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_RA, 124}}};
KIT_ENTRIES(particle_slot_draw, inner(0x09c6758c), inner(0x09c67668), inner(0x09c677bc), inner(0x09c6789c),
            inner(0x09c67914), inner(0x09c67918));
KIT_BODY(particle_slot_draw) {
  KIT_BEGIN(particle_slot_draw);
  KIT_FRAME_OPEN(PARTICLE_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = particle_at(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  {
    const u32 e = reg(R_S0), p = reg(R_S2), s = sp() + PD_SCALE;
    for (u32 k = 0; k < 3; ++k) {
      const f32 own = psp_load_float(p + EFFECT_PARTICLE_SCALE + 4 * k);
      const bool unscaled = particle_variant(e) == VARIANT_OWN_XZ_SCALE && k != 1;
      psp_store_float(s + 4 * k, unscaled ? own : psp_load_float(e + PARTICLE_EFFECT_BASE_SCALE + 4 * k) * own);
    }
    psp_store_u32(s + 12, psp_load_u32(e + PARTICLE_EFFECT_BASE_SCALE + 12));
    set_angles(0.0f, 0.0f, 0.0f, 0.0f);
    ge(GE_DEPTH_WRITES_OFF);
    const u32 index = psp_load_u8(e + MANAGED_OBJECT_BYTE_43);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(sp() + PD_COLOUR + k, COLOURS[index < 4 ? index : 0][k]);
    psp_store_u32(sp() + PD_MODE, 1);
    psp_store_u32(sp() + PD_BUILT, 0);
  }
  if (particle_variant(reg(R_S0)) < PARTICLE_EFFECT_VARIANTS) KIT_JUMP(psp_load_u32(PARTICLE_EFFECT_DRAW_CASES + 4 * particle_variant(reg(R_S0))));
  goto finish;
  KIT_LABEL(0x09c6758c);  // particle_draw_billboard
  set_case(PART_BILLBOARD, camera_mode());
  set_angles(0.0f, 0.0f, particle_angle(), 0.0f);
  KIT_CALL_NOADDR_WITH(1, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S1) + MANAGED_SLOT_POSITION, ORDER_BILLBOARD, reg(R_SP) + PD_MATRIX);
  camera_facing::face_camera(reg(R_SP) + PD_MATRIX);
  goto finish;
  KIT_LABEL(0x09c67668);  // particle_draw_framed_billboard
  set_case(PART_FRAMED, camera_mode());
  set_angles(0.0f, (psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME) & 1) != 0 ? PI : 0.0f, particle_angle(), 0.0f);
  KIT_CALL_NOADDR_WITH(2, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S1) + MANAGED_SLOT_POSITION, ORDER_FRAMED, reg(R_SP) + PD_MATRIX);
  camera_facing::face_camera(reg(R_SP) + PD_MATRIX);
  {
    const f32 u = static_cast<f32>(kit::as_signed(kit::sra(kit::sext16(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME)), 1))) * 0.125f;
    ge(GE_TEXTURE_U | (std::bit_cast<u32>(u) >> 8));
  }
  goto finish;
  KIT_LABEL(0x09c677bc);  // particle_draw_oriented
  set_case(PART_FLAT, 1);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + PD_ANGLES + k, psp_load_u32(reg(R_S0) + PARTICLE_EFFECT_BASE_ANGLES + k));
  psp_store_float(reg(R_SP) + PD_ANGLES + 4, particle_angle());
  KIT_CALL_NOADDR_WITH(3, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S1) + MANAGED_SLOT_POSITION, ORDER_FRAMED, reg(R_SP) + PD_MATRIX);
  ge(GE_TEXTURE_U | OFFSET_075);
  ge(GE_TEXTURE_V | OFFSET_075);
  goto finish;
  KIT_LABEL(0x09c6789c);  // particle_draw_yawed
  set_case(PART_FLAT, 1);
  set_angles(0.0f, particle_angle(), 0.0f, 0.0f);
  KIT_CALL_NOADDR_WITH(4, eboot::transform_matrix_compose, reg(R_SP) + PD_SCALE, reg(R_SP) + PD_ANGLES,
                       reg(R_S1) + MANAGED_SLOT_POSITION, ORDER_YAWED, reg(R_SP) + PD_MATRIX);
finish:
  KIT_LABEL(0x09c67914);  // the own-colour flag into v1
  reg(R_V1) = psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_OWN_COLOUR);
  KIT_LABEL(0x09c67918);  // particle_draw_finish
  {
    u32 colour;
    if (reg(R_V1) != 0) {
      colour = psp_load_u32(reg(R_S2) + EFFECT_PARTICLE_COLOUR);
    } else {
      colour = psp_load_u8(sp() + PD_COLOUR) | (psp_load_u8(sp() + PD_COLOUR + 1) << 8) |
               (psp_load_u8(sp() + PD_COLOUR + 2) << 16) | (alpha_byte(psp_load_float(reg(R_S2) + EFFECT_PARTICLE_ALPHA)) << 24);
    }
    reg(R_T1) = colour;
  }
  if (psp_load_u32(reg(R_SP) + PD_BUILT) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A2) = reg(R_SP) + PD_MATRIX;
    reg(R_A3) = psp_load_u32(reg(R_SP) + PD_PART);
    reg(R_T0) = psp_load_u32(reg(R_SP) + PD_MODE);
    KIT_CALL_NOADDR(5, eboot::model_part_draw_tinted);
  }
  ge(GE_TEXTURE_U);
  ge(GE_TEXTURE_V);
  ge(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
