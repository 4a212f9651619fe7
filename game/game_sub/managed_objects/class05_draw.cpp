// The drawing of the joint trail (class 0x05): the queueing of its visible slots and the draw of
// one slot, which lays the trail model's joints along a smoothed curve through the point's six
// recorded placements and draws the mode's mesh group tinted by a colour case of the overlay's
// data. Game code: only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/class05_placement.h"
#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 CLASS05_RENDER_LAYER = 7;
constexpr u32 COLOUR_CASE_COUNT = 7;
constexpr f32 RAMP_COLOUR_SPAN = std::bit_cast<f32>(0x42700001u);  // 60.000004

constexpr u32 SEGMENTS = 4, STEPS = 6;

constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_ALPHA_ABOVE_ZERO = 0xDBFF0006, GE_ALPHA_HALF = 0xDBFF8007;

// The per-slot draw's 224-byte frame: the offset +16, M +32, F (then the identity) +96, the
// colour record (R, G, B, A, draw value) +200, s0 (object) +208 ... see the body.
constexpr u32 FRAME_OFF = 16, FRAME_M = 32, FRAME_F = 96, FRAME_COLOUR = 200;
constexpr u32 FRAME_IDENTITY = FRAME_F;  // the tail no longer needs F

f32 ld(u32 address) { return psp_load_float(address); }
u32 history(u32 object, u32 age, u32 i) { return object + MANAGED_CLASS05_HISTORY + MANAGED_CLASS05_HISTORY_AGE_STRIDE * age + 64 * i; }

// A vector's x, y, z times 1/|v| (0 for a zero vector), each clamped to [-1, 1].
void normalise(f32 v[3]) {
  const f32 dot = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  const f32 inv = dot == 0.0f ? 0.0f : eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, dot);
  for (u32 k = 0; k < 3; ++k) {
    const f32 e = v[k] * inv;
    v[k] = e > 1.0f ? 1.0f : (e < -1.0f ? -1.0f : e);
  }
}
void cross(const f32 a[3], const f32 b[3], f32 out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
void colour(u32 r, u32 g, u32 b, u32 a, u32 value) {
  const u32 c = kit::reg(R_SP) + FRAME_COLOUR;
  psp_store_u8(c, r);
  psp_store_u8(c + 1, g);
  psp_store_u8(c + 2, b);
  psp_store_u8(c + 3, a);
  psp_store_u8(c + 4, value);
}

}  // namespace

// 0x09c5ff10 frame_from_two_axes: a0 out (4 x 4), a1 first axis, a2 second axis; the
// orthonormal axes x', z' x x', z' = x' x y' (normalised) with fourth words 0 and out +60 = 1.0;
// the translation's x, y, z are kept.
KIT_BODY(frame_from_two_axes) {
  KIT_ENTER(frame_from_two_axes);
  {
    f32 x[3], y[3], z[3], y2[3];
    for (u32 k = 0; k < 3; ++k) {
      x[k] = ld(reg(R_A1) + 4 * k);
      y[k] = ld(reg(R_A2) + 4 * k);
    }
    normalise(x);
    normalise(y);
    cross(x, y, z);
    normalise(z);
    cross(z, x, y2);
    const f32* axes[3] = {x, y2, z};
    for (u32 a = 0; a < 3; ++a) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A0) + 16 * a + 4 * k, axes[a][k]);
      psp_store_float(reg(R_A0) + 16 * a + 12, 0.0f);
    }
    psp_store_float(reg(R_A0) + 60, 1.0f);
  }
  KIT_RETURN();
}

// 0x09c60028 class05_draw (virtual +20): a0 object; queues the visible slots in layer 7.
// 16-byte frame: s0 (object) +0, s1 (index) +4, ra +12.
constexpr kit::frame_layout CLASS05_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class05_draw, inner(0x09c60050), inner(0x09c6009c));
KIT_BODY(class05_draw) {
  KIT_BEGIN(class05_draw);
  KIT_FRAME_OPEN(CLASS05_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT) == 0) goto done;
  for (;;) {
    KIT_LABEL(0x09c60050);  // the loop head
    if (reg(R_S1) >= psp_load_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT)) break;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
    if ((psp_load_u32(reg(R_A2) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = CLASS05_RENDER_LAYER;
      reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
done:
  KIT_LABEL(0x09c6009c);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5f860 class05_draw_slot (virtual +16): a0 object, a1 slot. 224-byte frame: as above,
// s0 (object) +208, s1 (point) +212, s2 (joint) +216, s3 (remaining) +220 and s4 (segment),
// s5 (step), s6 (group) in the words below the colour record (+184, +188, +192), L at +196,
// ra +180. At the loop heads: s4 the segment, s5 the step, s2 the joint, s3 the joints left.
constexpr kit::frame_layout CLASS05_DRAW_SLOT_FRAME{
    224, {{R_RA, 180}, {R_S6, 192}, {R_S5, 188}, {R_S4, 184}, {R_S3, 220}, {R_S2, 216}, {R_S1, 212}, {R_S0, 208}}};
KIT_ENTRIES(class05_draw_slot, inner(0x09c5f9a4), inner(0x09c5f9e4), inner(0x09c5fc10), inner(0x09c5fc30),
            inner(0x09c5fc4c), inner(0x09c5fc68), inner(0x09c5fdc0), inner(0x09c5fdd8));
KIT_BODY(class05_draw_slot) {
  KIT_BEGIN(class05_draw_slot);
  KIT_FRAME_OPEN(CLASS05_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX);
  colour(0, 0, 0, 0, 1);
  CLASS05_PLACEMENT(1, 2, reg(R_S0), reg(R_S1), FRAME_M, FRAME_OFF);
  {
    const u32 joints = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS);
    for (u32 j = 0; j < 2; ++j) {
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(joints + MODEL_JOINT_SIZE * j + MODEL_JOINT_MODEL + k, psp_load_u32(reg(R_SP) + FRAME_M + k));
    }
    const f32 a2x = ld(reg(R_SP) + FRAME_M + 32), a2y = ld(reg(R_SP) + FRAME_M + 36), a2z = ld(reg(R_SP) + FRAME_M + 40);
    psp_store_float(reg(R_SP) + 196, eboot::vfpu_inline::unary(eboot::vfpu_inline::VSQRT, a2x * a2x + a2y * a2y + a2z * a2z));
  }
  reg(R_S3) = kit::sub(psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_JOINT_COUNT), 2);
  reg(R_S2) = 2;
  reg(R_S4) = 0;
  if (kit::as_signed(reg(R_S3)) <= 0) goto curve_done;
  for (;;) {
    KIT_LABEL(0x09c5f9a4);  // one segment of the curve
    reg(R_S5) = 0;
    for (;;) {
      KIT_LABEL(0x09c5f9e4);  // one step: F from the blended axes, at the blended position
      {
        const u32 p = history(reg(R_S0), reg(R_S4), reg(R_S1));
        const u32 q = history(reg(R_S0), kit::add(reg(R_S4), 1), reg(R_S1));
        const f32 a = ld(AXIS_WEIGHTS + 8 * reg(R_S5)), b = ld(AXIS_WEIGHTS + 8 * reg(R_S5) + 4);
        for (u32 k = 0; k < 3; ++k) {
          psp_store_float(reg(R_SP) + FRAME_OFF + 4 * k, a * ld(p + 4 * k) + b * ld(q + 4 * k));           // X
          psp_store_float(reg(R_SP) + FRAME_M + 4 * k, a * ld(p + 16 + 4 * k) + b * ld(q + 16 + 4 * k));  // Y
        }
        mm::store(reg(R_SP) + FRAME_F, mm::identity());
      }
      reg(R_A0) = reg(R_SP) + FRAME_F;
      reg(R_A1) = reg(R_SP) + FRAME_OFF;
      reg(R_A2) = reg(R_SP) + FRAME_M;
      KIT_CALL_NOADDR(3, frame_from_two_axes);
      {
        const u32 p = history(reg(R_S0), reg(R_S4), reg(R_S1));
        const u32 q = history(reg(R_S0), kit::add(reg(R_S4), 1), reg(R_S1));
        const u32 r = history(reg(R_S0), kit::add(reg(R_S4), 2), reg(R_S1));
        const u32 f = reg(R_SP) + FRAME_F;
        for (u32 k = 0; k < 3; ++k) psp_store_float(f + 32 + 4 * k, ld(f + 32 + 4 * k) * ld(reg(R_SP) + 196));
        const u32 w = POSITION_WEIGHTS + 12 * reg(R_S5);
        for (u32 k = 0; k < 3; ++k) {
          const f32 pt = ld(p + 48 + 4 * k), qt = ld(q + 48 + 4 * k), rt = ld(r + 48 + 4 * k);
          psp_store_float(f + 48 + 4 * k, ld(w) * ((pt + qt) / 2.0f) + ld(w + 4) * qt + ld(w + 8) * ((qt + rt) / 2.0f));
        }
        const u32 joints = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS);
        for (u32 k = 0; k < 64; k += 4) psp_store_u32(joints + MODEL_JOINT_SIZE * reg(R_S2) + MODEL_JOINT_MODEL + k, psp_load_u32(f + k));
      }
      reg(R_S3) = kit::sub(reg(R_S3), 1);
      reg(R_S2) = kit::add(reg(R_S2), 1);
      if (kit::as_signed(reg(R_S3)) <= 0) goto curve_done;
      reg(R_S5) = kit::add(reg(R_S5), 1);
      if (reg(R_S5) >= STEPS) break;
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
    if (reg(R_S4) >= SEGMENTS) break;
  }
curve_done:
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR);
  KIT_CALL_NOADDR(4, eboot::animator_bindings_world_update);
  reg(R_S6) = kit::sext16(psp_load_u16(CLASS05_DRAW_MESH_GROUPS + 2 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) < COLOUR_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(COLOUR_CASES + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));
  }

  KIT_LABEL(0x09c5fc10);  // the default colour
  colour(psp_load_u8(COLOUR_GROUP_TABLE), psp_load_u8(COLOUR_GROUP_TABLE + 1), psp_load_u8(COLOUR_GROUP_TABLE + 2), 255, 1);
  goto tail;
  KIT_LABEL(0x09c5fc30);  // white, additive
  colour(255, 255, 255, 255, 2);
  goto tail;
  KIT_LABEL(0x09c5fc4c);  // red
  colour(255, 51, 51, 255, 2);
  goto tail;
  KIT_LABEL(0x09c5fc68);  // a ramp by the owner's +4416: white to red, then opaque
  {
    const u32 owner = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    const s32 t = kit::as_signed(kit::sext16(psp_load_u16(owner + PLAYER_CHARACTER_KIND7_GAUGE)));
    const f32 tf = static_cast<f32>(t);
    f32 x = t < 60 ? 0.0f : (tf - 60.0f) / RAMP_COLOUR_SPAN;
    psp_store_float(reg(R_S0) + MANAGED_CLASS05_RAMP, x);
    if (x > 1.0f) psp_store_float(reg(R_S0) + MANAGED_CLASS05_RAMP, 1.0f);
    x = ld(reg(R_S0) + MANAGED_CLASS05_RAMP);
    const u32 c = kit::trunc_w(204.0f * x) & 0xFF;
    const f32 y = t < 20 ? 0.0f : (tf - 20.0f) / 20.0f;
    psp_store_float(reg(R_S0) + MANAGED_CLASS05_RAMP, y);
    if (y > 1.0f) psp_store_float(reg(R_S0) + MANAGED_CLASS05_RAMP, 1.0f);
    colour(255, kit::sub(255, c) & 0xFF, kit::sub(255, c) & 0xFF, kit::trunc_w(255.0f * ld(reg(R_S0) + MANAGED_CLASS05_RAMP)) & 0xFF, 2);
  }
  goto tail;
  KIT_LABEL(0x09c5fdc0);  // red
  colour(255, 51, 51, 255, 2);

tail:
  KIT_LABEL(0x09c5fdd8);  // the draw tail
  ge_emit(GE_DEPTH_WRITES_OFF);
  ge_emit(GE_ALPHA_ABOVE_ZERO);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = reg(R_S6) & 0xFFFF;
  reg(R_A2) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 4);
  KIT_CALL_NOADDR(5, eboot::model_set_word4);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = reg(R_S6) & 0xFFFF;
  reg(R_A2) = psp_load_u8(reg(R_SP) + FRAME_COLOUR);
  reg(R_A3) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 1);
  reg(R_T0) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 2);
  KIT_CALL_NOADDR(6, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = reg(R_S6) & 0xFFFF;
  reg(R_A2) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 3);
  KIT_CALL_NOADDR(7, eboot::model_part_alpha_set);
  mm::store(reg(R_SP) + FRAME_IDENTITY, mm::identity());
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + FRAME_IDENTITY;
  KIT_CALL_NOADDR(8, eboot::ge_load_world_matrix);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR);
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = reg(R_S6);
  KIT_CALL_NOADDR(9, eboot::model_draw_posed);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_ALPHA_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
