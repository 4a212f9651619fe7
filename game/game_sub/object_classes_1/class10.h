// ManagedClass10: the managed-object class 0x10, up to nine sprite pieces of one kind (0-17)
// (Class10Element at +96, 80 bytes apart), each drawn through its own ManagedSlot, standing at
// a point or tied to an entity's joint. Byte offsets. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class10.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/class10_element.h"
#include "game_records/eboot/model_joint.h"

namespace game::game_sub::class10 {

inline u32 element_at(u32 object, u32 k) { return object + MANAGED_CLASS10_ELEMENTS + CLASS10_ELEMENT_SIZE * k; }
inline u32 kind(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
inline u32 table16(u32 table, u32 k) { return kit::sext16(psp_load_u16(table + 2 * k)); }
inline u32 element_count(u32 object) { return table16(CLASS10_COUNTS, kind(object)); }
inline u32 joint_matrix(u32 entity, u32 joint) {
  return psp_load_u32(entity + GAME_ACTOR_JOINTS) + MODEL_JOINT_SIZE * joint + MODEL_JOINT_WORLD;
}
// o.x x Q0 + o.y x Q1 + o.z x Q2 + Q3 over three components into OUT (three floats).
inline void joint_point(u32 matrix, u32 o, u32 out) {
  for (u32 c = 0; c < 3; ++c) {
    f32 v = psp_load_float(o) * psp_load_float(matrix + 4 * c);
    v = v + psp_load_float(o + 4) * psp_load_float(matrix + 16 + 4 * c);
    v = v + psp_load_float(o + 8) * psp_load_float(matrix + 32 + 4 * c);
    psp_store_float(out + 4 * c, v + psp_load_float(matrix + 48 + 4 * c));
  }
}

}  // namespace game::game_sub::class10
