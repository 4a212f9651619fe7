// Whether a task object of class 10 (subtypes 0, 1, 6 and 7) stands near a game object: within
// a cylinder around it whose radius depends on the subtype. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 NEAR_FRAME = 48;
constexpr u32 NEAR_OWN_COPY = 0;     // the queried object's position, y set to 0
constexpr u32 NEAR_OTHER_COPY = 16;  // the task object's, y set to 0
constexpr u32 NEAR_CLASS = 10;

// The radius of a subtype, 0.0 for the subtypes that never match.
bool near_radius(u32 subtype, f32& radius) {
  if (subtype == 0 || subtype == 7) {
    radius = 500.0f;
  } else if (subtype == 1) {
    radius = 600.0f;
  } else if (subtype == 6) {
    radius = 440.0f;
  } else {
    return false;
  }
  return true;
}

void copy_flat(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
  psp_store_float(to + VEC4_Y, 0.0f);
}

}  // namespace

// 0x09a87748 task_global_query: v0 = 1 when any class-10 task object of subtype 0, 1, 6 or 7
// stands within its radius of a0's +512 horizontally and in height. a1 walks the list (the loop
// head 0x09a877a4); the walk does not stop at a match.
constexpr kit::frame_layout TASK_GLOBAL_QUERY_FRAME{NEAR_FRAME, {}};
KIT_ENTRIES(task_global_query, inner(0x09a877a4), inner(0x09a878e0));
KIT_BODY(task_global_query) {
  KIT_BEGIN(task_global_query);
  KIT_FRAME_OPEN(TASK_GLOBAL_QUERY_FRAME);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAD);
  if (reg(R_A1) != 0) {
    for (;;) {
      KIT_LABEL(0x09a877a4);
      {
        const u32 p = reg(R_A1);
        f32 radius = 0.0f;
        if (psp_load_u8(p + TASK_OBJECT_CLASS_CODE) == NEAR_CLASS &&
            near_radius(psp_load_u8(p + TASK_OBJECT_KIND), radius)) {
          const u32 own = reg(R_SP) + NEAR_OWN_COPY;
          const u32 other = reg(R_SP) + NEAR_OTHER_COPY;
          copy_flat(own, reg(R_A0) + GAME_ACTOR_POSITION);
          copy_flat(other, p + TASK_OBJECT_POSITION);
          const f32 dx = psp_load_float(own) - psp_load_float(other);
          const f32 dy = psp_load_float(own + VEC4_Y) - psp_load_float(other + VEC4_Y);
          const f32 dz = psp_load_float(own + VEC4_Z) - psp_load_float(other + VEC4_Z);
          const f32 d = vec::fsqrt(dx * dx + dy * dy + dz * dz);
          const f32 own_y = psp_load_float(reg(R_A0) + GAME_ACTOR_POSITION_Y);
          const f32 other_y = psp_load_float(p + TASK_OBJECT_POSITION + 4);
          const f32 h = own_y > other_y ? own_y - other_y : other_y - own_y;  // unordered: p.y - y
          if (d <= radius && h <= radius) reg(R_V0) = 1;
        }
        reg(R_A1) = psp_load_u32(p + TASK_OBJECT_NEXT);
      }
      if (reg(R_A1) == 0) break;
    }
  }
  KIT_LABEL(0x09a878e0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
