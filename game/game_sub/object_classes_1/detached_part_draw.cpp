// The detached part's drawing: its queue entry (layer 5, or 7 for a see-through owner) and its
// slot draw, which draws the chosen mesh group of the owner's own model at the part's place,
// turned to its yaw, scaled like the owner and, while a following owner holds it, offset and
// tumbled by keyframe curves of its timer. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/detached_part.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"

namespace game::game_sub {
namespace {

using namespace detached;
namespace pulse = eboot::pulse;

constexpr u32 GE_BLEND_ALPHA = 0xDF000032, GE_ALPHA_TEST_ANY = 0xDBFF0006;
// The render object is the animator's second bound root joint; the matrix the draw turns is
// its joint 2's model-space matrix.
constexpr u32 RENDER_OBJECT_MATRIX = 1328;
constexpr u32 OPAQUE = 255, LAYER_OPAQUE = 5, LAYER_SEE_THROUGH = 7;

// The slot draw's frame: the world matrix W at +0, the identity at +64, the offset factors at
// +128, the tumble angles at +144; s0 the part, s1 the slot, s2 the owner's render object,
// saved from +160, ra +172.
constexpr u32 DD_FRAME = 176;
constexpr u32 DD_WORLD = 0, DD_IDENTITY = 64, DD_OFFSET = 128, DD_TUMBLE = 144;

u32 owner() { return psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER); }
u32 current_area() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID); }
f32 yaw_radians(u32 yaw) { return static_cast<f32>(yaw) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
f32 scale(u32 k) { return psp_load_float(owner() + GAME_ACTOR_SIZE + 4 * k); }
void ge(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
void store4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// W: the owner's scale turned by the part's yaw, at the translation t.
void world_matrix(f32 tx, f32 ty, f32 tz) {
  const u32 w = reg(R_SP) + DD_WORLD;
  const f32 theta = yaw_radians(psp_load_u16(reg(R_S0) + DETACHED_PART_YAW));
  const f32 c = pulse::vfpu_trig(pulse::VCOS, theta), s = pulse::vfpu_trig(pulse::VSIN, theta);
  store4(w, scale(0) * c, 0.0f, -(scale(2) * s), 0.0f);
  store4(w + 16, 0.0f, scale(1), 0.0f, 0.0f);
  store4(w + 32, scale(0) * s, 0.0f, scale(2) * c, 0.0f);
  store4(w + 48, tx, ty, tz, 1.0f);
}
bool tumbling() { return psp_load_u8(reg(R_S0) + DETACHED_PART_STATE) == DETACHED_PART_STATE_HELD && psp_load_u8(reg(R_S0) + DETACHED_PART_FOLLOW) == 1; }

}  // namespace

// 0x09c68f60 detached_part_queue (virtual +20): a0 the part; its slot into layer 5 (an opaque
// owner) or 7, in its own area only. 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_QUEUE{16, {{R_RA, 12}}};
KIT_ENTRIES(detached_part_queue);
KIT_BODY(detached_part_queue) {
  KIT_BEGIN(detached_part_queue);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_QUEUE);
  if (psp_load_u16(reg(R_A0) + DETACHED_PART_AREA) == current_area()) {
    const u32 layer = psp_load_u8(psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_FADE_LEVEL) == OPAQUE
                          ? LAYER_OPAQUE
                          : LAYER_SEE_THROUGH;
    MANAGED_QUEUE_SLOT(1, layer, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A one-value offset curve at the part's timer into OUT. N numbers the call.
#define DETACHED_CURVE(N, FN, TABLE, OUT)                                                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                \
  reg(R_A1) = (TABLE);                                                                     \
  reg(R_A2) = (OUT);                                                                       \
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + DETACHED_PART_TIMER)))); \
  KIT_CALL_NOADDR(N, FN)

// 0x09c688c0 detached_part_slot_draw (virtual +16): a0 the part, a1 its slot.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_SLOT_DRAW{
    DD_FRAME, {{R_S0, 160}, {R_S1, 164}, {R_S2, 168}, {R_RA, 172}}};
KIT_ENTRIES(detached_part_slot_draw);
KIT_BODY(detached_part_slot_draw) {
  KIT_BEGIN(detached_part_slot_draw);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_SLOT_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = owner();
  KIT_CALL_NOADDR(1, eboot::light_colours_from_object);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = owner();
  KIT_CALL_NOADDR(2, eboot::lighting_ge_emit_for_object);
  reg(R_S2) = psp_load_u32(owner() + GAME_ACTOR_ANIMATOR + MODEL_ANIMATOR_ROOTS + 4);
  if (tumbling()) {
    DETACHED_CURVE(3, eboot::key_lerp_scalar, OFFSET_X_CURVE, reg(R_SP) + DD_OFFSET);
    DETACHED_CURVE(4, eboot::key_lerp_scalar, OFFSET_Y_CURVE, reg(R_SP) + DD_OFFSET + 4);
    DETACHED_CURVE(5, eboot::key_lerp_scalar, OFFSET_Z_CURVE, reg(R_SP) + DD_OFFSET + 8);
    {
      const f32 cx = psp_load_float(reg(R_SP) + DD_OFFSET) * scale(0);
      const f32 cy = psp_load_float(reg(R_SP) + DD_OFFSET + 4) * scale(1);
      const f32 cz = psp_load_float(reg(R_SP) + DD_OFFSET + 8) * scale(2);
      const f32 theta = yaw_radians(psp_load_u16(reg(R_S0) + DETACHED_PART_YAW));
      const f32 c = pulse::vfpu_trig(pulse::VCOS, theta), s = pulse::vfpu_trig(pulse::VSIN, theta);
      const u32 p = reg(R_S0) + MANAGED_OBJECT_POSITION;
      world_matrix(psp_load_float(p) + (cx * c + cz * s), psp_load_float(p + 4) + cy,
                   psp_load_float(p + 8) + (cz * c - cx * s));
    }
    DETACHED_CURVE(6, eboot::key_lerp_vec3, TUMBLE_CURVE, reg(R_SP) + DD_TUMBLE);
    {
      f32 cs[3], sn[3];
      for (u32 k = 0; k < 3; ++k) {
        const f32 a = psp_load_float(reg(R_SP) + DD_TUMBLE + 4 * k) / 360.0f * 6.2831855f;
        cs[k] = pulse::vfpu_trig(pulse::VCOS, a);
        sn[k] = pulse::vfpu_trig(pulse::VSIN, a);
      }
      const u32 m = reg(R_S2) + RENDER_OBJECT_MATRIX;
      const f32 rows[3][3] = {
          {cs[1] * cs[2], cs[1] * sn[2], -sn[1]},
          {sn[0] * sn[1] * cs[2] - cs[0] * sn[2], sn[0] * sn[1] * sn[2] + cs[0] * cs[2], sn[0] * cs[1]},
          {cs[0] * sn[1] * cs[2] + sn[0] * sn[2], cs[0] * sn[1] * sn[2] - sn[0] * cs[2], cs[0] * cs[1]},
      };
      for (u32 j = 0; j < 3; ++j) {
        for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * j + 4 * k, rows[j][k]);
      }
    }
  } else {
    world_matrix(psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION), psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4),
                 psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 8));
  }
  for (u32 r = 0; r < 4; ++r) {
    store4(reg(R_SP) + DD_IDENTITY + 16 * r, r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f,
           r == 3 ? 1.0f : 0.0f);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_SP) + DD_WORLD;
  reg(R_A2) = reg(R_SP) + DD_IDENTITY;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(8, eboot::model_list_walk);
  if (psp_load_u8(owner() + GAME_ACTOR_FADE_LEVEL) != OPAQUE) {
    ge(GE_BLEND_ALPHA);
    ge(GE_ALPHA_TEST_ANY);
  }
  reg(R_A0) = owner() + GAME_ACTOR_MODEL_DATA;
  reg(R_A1) = psp_load_u8(reg(R_S0) + DETACHED_PART_GROUP);
  reg(R_A2) = psp_load_u8(owner() + GAME_ACTOR_FADE_LEVEL);
  KIT_CALL_NOADDR(9, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + DD_WORLD;
  KIT_CALL_NOADDR(10, eboot::ge_load_world_matrix);
  reg(R_A0) = owner() + GAME_ACTOR_MODEL_DATA;
  reg(R_A1) = owner() + GAME_ACTOR_ANIMATOR;
  reg(R_A2) = owner() + GAME_ACTOR_DRAW_RECORD;
  reg(R_A3) = psp_load_u8(reg(R_S0) + DETACHED_PART_GROUP);
  KIT_CALL_NOADDR(11, eboot::model_draw_posed);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(12, eboot::iterate_entries_176);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(13, eboot::lighting_ge_emit_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
