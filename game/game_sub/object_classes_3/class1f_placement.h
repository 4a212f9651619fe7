// What the actor particle effect's (class 0x1f) start and update share: the owner joint's
// matrix copied into the object, local offsets turned into the world by its rows, the slots
// placed from them, and the pull-back of a particle toward the joint. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"

namespace game::game_sub::class1f_placement {

// The 64 bytes of a joint's matrix into the object.
inline void copy_joint(u32 object, u32 joint) {
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(object + ACTOR_PARTICLE_EFFECT_MATRIX + k, psp_load_u32(joint + k));
}

struct Vec {
  f32 x, y, z;
};
// W(v): x times the first row plus y times the second plus z times the third.
inline Vec world(u32 object, f32 x, f32 y, f32 z) {
  const u32 m = object + ACTOR_PARTICLE_EFFECT_MATRIX;
  Vec w{};
  f32* out[3] = {&w.x, &w.y, &w.z};
  for (u32 c = 0; c < 3; ++c) {
    f32 s = x * psp_load_float(m + 4 * c);
    s = s + y * psp_load_float(m + 16 + 4 * c);
    s = s + z * psp_load_float(m + 32 + 4 * c);
    *out[c] = s;
  }
  return w;
}
// Y(v, a): v turned about the vertical axis by a radians.
inline Vec yaw_turn(f32 x, f32 y, f32 z, f32 a) {
  const f32 c = eboot::model_math::cos(a), s = eboot::model_math::sin(a);
  return {x * c + z * s, y, z * c - x * s};
}

// The slot's three position floats = base + v.
inline void slot_at(u32 slot, u32 base, const Vec& v) {
  psp_store_float(slot + MANAGED_SLOT_POSITION, psp_load_float(base) + v.x);
  psp_store_float(slot + MANAGED_SLOT_POSITION + 4, psp_load_float(base + 4) + v.y);
  psp_store_float(slot + MANAGED_SLOT_POSITION + 8, psp_load_float(base + 8) + v.z);
}
// The slot at the object's position plus W(v).
inline void slot_at_world_offset(u32 slot, u32 object, f32 x, f32 y, f32 z) {
  slot_at(slot, object + MANAGED_OBJECT_POSITION, world(object, x, y, z));
}
// The slot at the joint's translation plus W(v); the object's position stays.
inline void slot_at_joint_offset(u32 slot, u32 object, f32 x, f32 y, f32 z) {
  slot_at(slot, object + ACTOR_PARTICLE_EFFECT_TRANSLATION, world(object, x, y, z));
}
// The slot at the object's position plus a world offset, its fourth word the object's.
inline void slot_at_offset(u32 slot, u32 object, f32 x, f32 y, f32 z) {
  slot_at(slot, object + MANAGED_OBJECT_POSITION, Vec{x, y, z});
  psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(object + MANAGED_OBJECT_POSITION_W));
}

// The variant kind's offset of a record into f22..f24: its base point (three floats at point,
// each plus jitter) turned by the angle whose cosine and sine are c and s, into the world, plus
// W(105, 15, 167).
inline void variant_offset(u32 point, f32 jitter, f32 c, f32 s, u32 object) {
  const f32 x = psp_load_float(point) + jitter, y = psp_load_float(point + 4) + jitter,
            z = psp_load_float(point + 8) + jitter;
  const Vec a = world(object, x * c + z * s, y, z * c - x * s);
  const Vec b = world(object, 105.0f, 15.0f, 167.0f);
  guest_regs.f[22] = a.x + b.x;
  guest_regs.f[23] = a.y + b.y;
  guest_regs.f[24] = a.z + b.z;
}

// The unit vector of (105, 15, 167) into f25..f27 and the vector into f22..f24.
inline void pull_back_start() {
  guest_regs.f[22] = 105.0f;
  guest_regs.f[23] = 15.0f;
  guest_regs.f[24] = 167.0f;
  const f32 x = guest_regs.f[22], y = guest_regs.f[23], z = guest_regs.f[24];
  const f32 length = std::sqrt(x * x + y * y + z * z);
  guest_regs.f[25] = length == 0.0f ? 0.0f : x / length;
  guest_regs.f[26] = length == 0.0f ? 0.0f : y / length;
  guest_regs.f[27] = length == 0.0f ? 0.0f : z / length;
}

}  // namespace game::game_sub::class1f_placement

// The offset (105, 15, 167) pulled back along itself by 10 + 70 U, then each axis moved by
// 10 S, into f22..f24 (one unit draw, three signed draws). N numbers the calls.
#define CLASS1F_PULL_BACK(N)                                              \
  ::game::game_sub::class1f_placement::pull_back_start();                 \
  KIT_CALL_NOADDR(N##0, eboot::random_unit_float);                        \
  guest_regs.f[0] = -10.0f - 70.0f * guest_regs.f[0];                     \
  guest_regs.f[22] = guest_regs.f[22] + guest_regs.f[25] * guest_regs.f[0]; \
  guest_regs.f[23] = guest_regs.f[23] + guest_regs.f[26] * guest_regs.f[0]; \
  guest_regs.f[24] = guest_regs.f[24] + guest_regs.f[27] * guest_regs.f[0]; \
  KIT_CALL_NOADDR(N##1, eboot::random_signed_float);                      \
  guest_regs.f[22] = guest_regs.f[22] + 10.0f * guest_regs.f[0];          \
  KIT_CALL_NOADDR(N##2, eboot::random_signed_float);                      \
  guest_regs.f[23] = guest_regs.f[23] + 10.0f * guest_regs.f[0];          \
  KIT_CALL_NOADDR(N##3, eboot::random_signed_float);                      \
  guest_regs.f[24] = guest_regs.f[24] + 10.0f * guest_regs.f[0]
