// The six spawners of the class-0x11 effect (at an entity's joint and at positions), its two
// callback forwarders and its start, which hands the object to its variant's set-up. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class11.h"
#include "game/game_sub/object_classes_2/handler_forward.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using namespace class11;

constexpr u32 VARIANT_OWNER_POINT = 7, VARIANT_SIZED_1 = 1, VARIANT_SIZED_2 = 2;
constexpr u32 VARIANT_PIECES = 34, VARIANT_VIRTUAL_START = 8;
constexpr f32 OWNER_POINT_SIZE = std::bit_cast<f32>(0x3E99999Au);  // 0.3

u32 object() { return kit::reg(R_S0); }
void copy_position(u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(object() + MANAGED_OBJECT_POSITION + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09c7f280 spawn_class11_at_joint: a0 entity (of the current area), a1 joint, a2 variant, a3
// parameter. The object starts at the joint's position; variant 7 at the owner's fixed point.
// 32-byte frame: s0 (object) +0, s1 (entity) +4, s2 (joint) +8, s3 (variant) +12, s4
// (parameter) +16, ra +28.
constexpr kit::frame_layout SPAWN_CLASS11_AT_JOINT_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class11_at_joint);
KIT_BODY(spawn_class11_at_joint) {
  KIT_BEGIN(spawn_class11_at_joint);
  KIT_FRAME_OPEN(SPAWN_CLASS11_AT_JOINT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  if (reg(R_S1) == 0) goto done;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, create_class11);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  psp_store_u8(object() + MANAGED_CLASS11_PARAM, reg(R_S4));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = object() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
  psp_store_u32(object() + MANAGED_OBJECT_OWNER, reg(R_S1));
  if ((reg(R_S3) & 0xFF) == VARIANT_OWNER_POINT) {
    reg(R_A0) = object();
    KIT_CALL_NOADDR(4, class11_place_at_owner_joint);
    psp_store_u16(object() + MANAGED_CLASS11_OWNER_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
    psp_store_u8(object() + MANAGED_CLASS11_OWNER_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
    psp_store_float(object() + MANAGED_OBJECT_SIZE, OWNER_POINT_SIZE);
  } else if ((reg(R_S3) & 0xFF) == VARIANT_SIZED_1 || (reg(R_S3) & 0xFF) == VARIANT_SIZED_2) {
    const u32 p = reg(R_S4) & 0xFFFF;
    psp_store_float(object() + MANAGED_OBJECT_SIZE, p == 0 ? 1.0f : (p == 1 ? 1.5f : 0.5f));
  } else {
    psp_store_float(object() + MANAGED_OBJECT_SIZE, 1.0f);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The position spawners' frame (32 bytes): s0 (object) +0, s1..s5 (a0..a3, t0) +4..+20, f12
// +24, ra +28. VARIANT_REG and JOINT_REG are what create_class11 takes.
constexpr kit::frame_layout CLASS11_SPAWN_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
#define CLASS11_SPAWN_OPEN(VARIANT_REG, JOINT_REG)  \
  KIT_FRAME_OPEN(CLASS11_SPAWN_FRAME);              \
  managed_save_float(12, 24);                       \
  reg(R_S1) = reg(R_A0);                            \
  reg(R_S2) = reg(R_A1);                            \
  reg(R_S3) = reg(R_A2);                            \
  reg(R_S4) = reg(R_A3);                            \
  reg(R_S5) = reg(R_T0);                            \
  reg(R_A0) = (VARIANT_REG);                        \
  reg(R_A1) = (JOINT_REG);                          \
  KIT_CALL_NOADDR(1, create_class11);               \
  reg(R_S0) = reg(R_V0);                            \
  if (reg(R_S0) == 0) goto done;                    \
  copy_position(reg(R_S1));                         \
  psp_store_u32(object() + MANAGED_OBJECT_OWNER, 0)

#define CLASS11_SPAWN_CLOSE()  \
  done:                        \
  reg(R_V0) = reg(R_S0);       \
  KIT_FRAME_RETURN()

#define CLASS11_SIZE() psp_store_u32(object() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(R_SP) + 24))

// 0x09c7f3a0 spawn_class11_counted_at_position: a0 position, a1 +56, a2 +58, a3 record count,
// t0 +43; variant 3, size 1.0; v0 the object or 0.
KIT_ENTRIES(spawn_class11_counted_at_position);
KIT_BODY(spawn_class11_counted_at_position) {
  KIT_BEGIN(spawn_class11_counted_at_position);
  CLASS11_SPAWN_OPEN(MANAGED_CLASS11_VARIANT_COUNTED, reg(R_S3));
  psp_store_u16(object() + MANAGED_CLASS11_AGE, reg(R_S2));
  psp_store_u8(object() + MANAGED_CLASS11_PARAM, reg(R_S4));
  psp_store_u8(object() + MANAGED_CLASS11_OWNER_KIND, reg(R_S5));
  psp_store_float(object() + MANAGED_OBJECT_SIZE, 1.0f);
  CLASS11_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7f420 spawn_class11_at_position: a0 position, a1 +58, a2 variant, a3 colour set, f12
// size; v0 the object or 0.
KIT_ENTRIES(spawn_class11_at_position);
KIT_BODY(spawn_class11_at_position) {
  KIT_BEGIN(spawn_class11_at_position);
  CLASS11_SPAWN_OPEN(reg(R_S3), reg(R_S2));
  CLASS11_SIZE();
  psp_store_u8(object() + MANAGED_CLASS11_COLOUR_SET, reg(R_S4));
  CLASS11_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7f488 spawn_class11_at_position_b: a0 position, a1 variant, a2 +43, f12 size; v0 the
// object or 0.
KIT_ENTRIES(spawn_class11_at_position_b);
KIT_BODY(spawn_class11_at_position_b) {
  KIT_BEGIN(spawn_class11_at_position_b);
  CLASS11_SPAWN_OPEN(reg(R_S2), 0);
  psp_store_u8(object() + MANAGED_CLASS11_OWNER_KIND, reg(R_S3));
  CLASS11_SIZE();
  CLASS11_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7f4f0 spawn_class11_at_position_c: a0 position, a1 variant, a2 +43, a3 +58, t0 colour
// set, f12 size; v0 the object or 0.
KIT_ENTRIES(spawn_class11_at_position_c);
KIT_BODY(spawn_class11_at_position_c) {
  KIT_BEGIN(spawn_class11_at_position_c);
  CLASS11_SPAWN_OPEN(reg(R_S2), reg(R_S4));
  psp_store_u8(object() + MANAGED_CLASS11_OWNER_KIND, reg(R_S3));
  CLASS11_SIZE();
  psp_store_u8(object() + MANAGED_CLASS11_COLOUR_SET, reg(R_S5));
  CLASS11_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7f568 spawn_class11_at_position_d: a0 position, a1 variant, a2 +43, a3 +41, f12 size;
// v0 the object or 0.
KIT_ENTRIES(spawn_class11_at_position_d);
KIT_BODY(spawn_class11_at_position_d) {
  KIT_BEGIN(spawn_class11_at_position_d);
  CLASS11_SPAWN_OPEN(reg(R_S2), 0);
  psp_store_u8(object() + MANAGED_CLASS11_OWNER_KIND, reg(R_S3));
  CLASS11_SIZE();
  psp_store_u8(object() + MANAGED_CLASS11_PARAM, reg(R_S4));
  CLASS11_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7f5e0 class11_invoke_callback_a: a0 the object, a1 the callback's argument.
KIT_ENTRIES(class11_invoke_callback_a);
KIT_BODY(class11_invoke_callback_a) {
  KIT_BEGIN(class11_invoke_callback_a);
  MANAGED_FORWARD_HANDLER(MANAGED_CLASS11_CALLBACK_A);
  KIT_END();
}

// 0x09c7f630 class11_invoke_callback_b: a0 the object.
KIT_ENTRIES(class11_invoke_callback_b);
KIT_BODY(class11_invoke_callback_b) {
  KIT_BEGIN(class11_invoke_callback_b);
  MANAGED_FORWARD_HANDLER(MANAGED_CLASS11_CALLBACK_B);
  KIT_END();
}

// 0x09c7f670 class11_start (virtual): a0 the object; its variant's set-up, entered by a jump.
KIT_ENTRIES(class11_start);
KIT_BODY(class11_start) {
  KIT_BEGIN(class11_start);
  if (variant(reg(R_A0)) == VARIANT_PIECES) KIT_TAIL(class11_pieces_init);
  if (variant(reg(R_A0)) == VARIANT_VIRTUAL_START) {
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VIRTUAL_DEFAULT_START));
  }
  KIT_TAIL(class11_setup);
  KIT_END();
}

}  // namespace game::game_sub
