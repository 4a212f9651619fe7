// What the routines of Em54TaskObjectA share: the kind's table entries, the radius, the address
// of a sub-record, and the install of a state-handler record when it is not all zero. Game thread
// only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace game::em54::task_a {

inline u32 kind_of(u32 o) { return psp_load_u8(o + TASK_OBJECT_KIND); }
// The kind's sub-record count and frame limit (signed halfwords).
inline u32 sub_count(u32 kind) { return kit::sext16(psp_load_u16(EM54_TASK_A_SUB_COUNTS + 2 * kind)); }
inline u32 frame_limit(u32 kind) { return kit::sext16(psp_load_u16(EM54_TASK_A_FRAME_LIMITS + 2 * kind)); }
inline f32 size_scale(u32 o) {
  return psp_load_float(EM54_TASK_A_SIZE_SCALES + 4 * psp_load_u8(o + EM54_TASK_OBJECT_A_VARIANT));
}
// The object's radius: the factor times its variant's size scale.
inline f32 radius(u32 o) { return psp_load_float(EM54_TASK_A_RADIUS_FACTOR) * size_scale(o); }
inline u32 sub_record(u32 o, u32 i) { return o + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * i; }

}  // namespace game::em54::task_a

// Installs the state record at FROM into the handler +120..+128 of the object in register OBJ
// when any of its words is not zero; N numbers the call.
#define EM54_TASK_A_INSTALL(N, OBJ, FROM)                                                        \
  do {                                                                                           \
    kit::reg(R_A0) = (FROM);                                                                     \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(OBJ) + TASK_OBJECT_STATE, (FROM), 3); \
  } while (0)
