// The drawing of one render slot of a shadow (class 0x01, virtual +16): the alpha and sizes the
// owner supplies, the world matrix of the variant and one part of the shared effect model, with
// depth writes off. Game code: only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/managed_objects/shadow_object.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 JOINT_POSITION = 48;  // 3 x f32 of actor_joint_plus208's record

constexpr u32 GROUP_SHADOW = 50;
constexpr u32 GROUP_SHADOW_TURNED = 51;
constexpr u32 GROUP_SHADOW_KIND = 3;
constexpr u32 TURNED_PASS_JOINTS[] = {5, 8};
constexpr u32 TURNED_PASSES = 2;

constexpr u32 GE_ALPHA_TEST_ABOVE_ZERO = 0xDBFF0006;
constexpr u32 GE_ALPHA_TEST_HALF = 0xDBFF8007;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITES_ON = 0xE7000000;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855

// The 320-byte frame: three matrices, the owner's sizes, the joint point and the floor query.
constexpr u32 FRAME_SIZE = 320;
constexpr u32 FRAME_S = 16;      // the scale matrix S
constexpr u32 FRAME_T = 80;      // the placement matrix T
constexpr u32 FRAME_W = 144;     // W = S then T
constexpr u32 FRAME_SX = 208;    // f32
constexpr u32 FRAME_SZ = 212;    // f32
constexpr u32 FRAME_P = 224;     // the pass's joint position
constexpr u32 FRAME_QUERY = 240;  // the floor query point

f32 ld(u32 address) { return psp_load_float(address); }

mm::mat4 placed(f32 x, f32 y, f32 z) {
  mm::mat4 t = mm::identity();
  t.at(3, 0) = x;
  t.at(3, 1) = y;
  t.at(3, 2) = z;
  return t;
}

}  // namespace

// The draw of one group with the world matrix at the frame offset MATRIX: a0..a3 as the calls take them. s0 = object,
// s3 = alpha. N numbers the calls without a site.
#define SHADOW_DRAW_GROUP(N, MATRIX, GROUP)                                \
  do {                                                               \
    reg(R_A0) = reg(R_SP) + (MATRIX);                                \
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL) + 16; \
    KIT_CALL_NOADDR(N##1, eboot::world_matrix_scaled_load);          \
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);      \
    reg(R_A1) = (GROUP);                                             \
    reg(R_A2) = reg(R_S3);                                           \
    KIT_CALL_NOADDR(N##2, eboot::model_part_alpha_set);              \
  } while (0)

// 0x09c57d08 class01_draw_element (virtual +16): a0 object, a1 slot. 320-byte frame (above);
// s0 object, s1 owner, s2 the variant-1 pass, s3 alpha; ra +316, s3 +312, s2 +308, s1 +304,
// s0 +300, the slot at +296.
constexpr kit::frame_layout CLASS01_DRAW_ELEMENT_FRAME{FRAME_SIZE, {
    {R_RA, 316}, {R_S3, 312}, {R_S2, 308}, {R_S1, 304}, {R_S0, 300}}};
KIT_ENTRIES(class01_draw_element, inner(0x09c57eac), inner(0x09c582b4), inner(0x09c582c8), inner(0x09c583a8),
            inner(0x09c58498));
KIT_BODY(class01_draw_element) {
  KIT_BEGIN(class01_draw_element);
  KIT_FRAME_OPEN(CLASS01_DRAW_ELEMENT_FRAME);
  kit::save(R_A1, 296);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  ge_emit(GE_ALPHA_TEST_ABOVE_ZERO);
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_SHADOW_ALPHA));
  reg(R_S3) = reg(R_V0) & 0xFF;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + FRAME_SX;
  reg(R_A2) = reg(R_SP) + FRAME_SZ;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_SHADOW_SIZES));
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_AT_JOINT ||
      psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_AT_JOINT_B) {
    {
      mm::mat4 t = placed(ld(reg(R_S0) + MANAGED_OBJECT_POSITION), ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 4) + 3.0f,
                          ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 8));
      t.at(0, 0) = ld(reg(R_SP) + FRAME_SX) / 3.0f;
      t.at(2, 2) = ld(reg(R_SP) + FRAME_SZ) / 3.0f;
      mm::store(reg(R_SP) + FRAME_T, t);
    }
    SHADOW_DRAW_GROUP(3, FRAME_T, GROUP_SHADOW);
    KIT_CALL_NOADDR_WITH(4, eboot::model_draw, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), 0,
                         psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), GROUP_SHADOW);
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_ON_FLOOR) goto on_floor;
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_KIND_MODEL) goto kind_model;
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) != SHADOW_VARIANT_TURNED) goto done;
  mm::store(reg(R_SP) + FRAME_S, mm::identity());
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c57eac);  // one pass of variant 1
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = TURNED_PASS_JOINTS[reg(R_S2) & 1];
    KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_SP) + FRAME_P + i, ld(reg(R_V0) + JOINT_POSITION + i));
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY) != 0) {
      psp_store_float(reg(R_SP) + FRAME_P + 12, ld(reg(R_SP) + FRAME_P + 4) - 12.0f);
    } else {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(6, eboot::object_action0_in_17_27_58);
      if (reg(R_V0) == 1) {
        psp_store_float(reg(R_SP) + FRAME_QUERY, ld(reg(R_SP) + FRAME_P));
        psp_store_float(reg(R_SP) + FRAME_QUERY + 4, ld(reg(R_SP) + FRAME_P + 4) - 13.0f);
        psp_store_float(reg(R_SP) + FRAME_QUERY + 8, ld(reg(R_SP) + FRAME_P + 8));
        reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
        reg(R_A1) = reg(R_SP) + FRAME_QUERY;
        KIT_CALL_NOADDR(7, collision_floor_height_below);
        kit::fpu_compare(5, guest_regs.f[0], ld(reg(R_SP) + FRAME_QUERY + 4));  // c.ult.s: f < q or unordered
        psp_store_float(reg(R_SP) + FRAME_P + 12, kit::fpu_condition() ? guest_regs.f[0] : ld(reg(R_SP) + FRAME_QUERY + 4));
      } else {
        psp_store_float(reg(R_SP) + FRAME_P + 12, ld(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      }
    }
    {
      // The pass is turned by the direction from the area point to the owner.
      const u32 area = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
      f32 d[3] = {ld(reg(R_S1) + GAME_ACTOR_POSITION) - ld(area + AREA_OBJECT_BACKDROP_DIR), 0.0f,
                  ld(reg(R_S1) + GAME_ACTOR_POSITION + 8) - ld(area + AREA_OBJECT_BACKDROP_DIR + 8)};
      const f32 dot = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      const f32 inv = dot == 0.0f ? 0.0f : eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, dot);
      for (f32& e : d) {
        e = e * inv;
        e = e > 1.0f ? 1.0f : (e < -1.0f ? -1.0f : e);
      }
      const f32 theta = eboot::vfpu_inline::atan2(-d[2], d[0]);
      const u32 a = kit::trunc_w(theta * 65536.0f / TWO_PI + 0.5f);
      const u32 b = kit::add(a, 0x4000) & 0xFFFF;
      const f32 phi = static_cast<f32>(b) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
      mm::mat4 t = mm::rot_y(phi);
      t.at(3, 0) = ld(reg(R_SP) + FRAME_P);
      t.at(3, 1) = ld(reg(R_SP) + FRAME_P + 12) + 4.0f;
      t.at(3, 2) = ld(reg(R_SP) + FRAME_P + 8);
      mm::store(reg(R_SP) + FRAME_T, t);
      mm::store(reg(R_SP) + FRAME_W, mm::mul(mm::load(reg(R_SP) + FRAME_S), t));
    }
    SHADOW_DRAW_GROUP(8, FRAME_W, GROUP_SHADOW_TURNED);
    KIT_CALL_NOADDR_WITH(9, eboot::model_draw, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), 0,
                         psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), GROUP_SHADOW_TURNED);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    KIT_LABEL(0x09c582b4);  // the pass-count test
    if (reg(R_S2) >= TURNED_PASSES) goto done;
  }
on_floor:
  KIT_LABEL(0x09c582c8);  // variant 2: the slot's own size, at the slot
  {
    const u32 slot = psp_load_u32(reg(R_SP) + 296);
    const f32 s = ld(SHADOW_VARIANT2_SIZES + 4 * psp_load_u8(slot + MANAGED_SLOT_INDEX));
    const mm::mat4 t = placed(ld(slot + MANAGED_SLOT_POSITION), ld(slot + MANAGED_SLOT_POSITION + 4),
                              ld(slot + MANAGED_SLOT_POSITION + 8));
    mm::store(reg(R_SP) + FRAME_S, mm::scale(s, s, s));
    mm::store(reg(R_SP) + FRAME_T, t);
    mm::store(reg(R_SP) + FRAME_W, mm::mul(mm::scale(s, s, s), t));
  }
  SHADOW_DRAW_GROUP(10, FRAME_W, GROUP_SHADOW);
  KIT_CALL_NOADDR_WITH(11, eboot::model_draw, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), 0,
                       psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), GROUP_SHADOW);
  goto done;
kind_model:
  KIT_LABEL(0x09c583a8);  // variant 4: the owner's full sizes, white
  {
    const mm::mat4 s = mm::scale(ld(reg(R_SP) + FRAME_SX), 1.0f, ld(reg(R_SP) + FRAME_SZ));
    const mm::mat4 t = placed(ld(reg(R_S0) + MANAGED_OBJECT_POSITION), ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 4) + 3.0f,
                              ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 8));
    mm::store(reg(R_SP) + FRAME_S, s);
    mm::store(reg(R_SP) + FRAME_T, t);
    mm::store(reg(R_SP) + FRAME_W, mm::mul(s, t));
  }
  SHADOW_DRAW_GROUP(12, FRAME_W, GROUP_SHADOW_KIND);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = GROUP_SHADOW_KIND;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(13, eboot::model_part_color2_set);
  KIT_CALL_NOADDR_WITH(14, eboot::model_draw, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), 0,
                       psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), GROUP_SHADOW_KIND);
done:
  KIT_LABEL(0x09c58498);  // the exit: the GE state the other draw code expects
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_ALPHA_TEST_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
