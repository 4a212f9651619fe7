// What TaskEffect's set-up and its kind cases share: the case context's element addresses, the
// angle conversion, the random draw and the second draw slot. The cases run in
// task_effect_setup's frame (s0 the effect, s1 and s3 the element count, s2 element
// 0, s4 the owner from the slot list). Include after the kit headers in a source of namespace
// game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"

namespace game::game_task::effect_setup {

constexpr u32 RANDOM_STREAM = 1;

// Element I of the effect.
inline u32 element(u32 effect, u32 i) { return effect + TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_SIZE * i; }

// A 16-bit angle word (signed) in radians, in the guest's order of single-precision steps.
inline f32 radians(u32 angle) {
  return ((static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f) / 360.0f) * 6.2831855f;
}

}  // namespace game::game_task::effect_setup

// The second draw slot of the effect in s0 with record RECORD (calls N1, N2): role 1, and the
// effect and the record when the record is set.
#define TASK_EFFECT_SECOND_SLOT(N, RECORD)                                                \
  do {                                                                                    \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                               \
    KIT_CALL_NOADDR(N##1, task_slot_alloc);                                               \
    psp_store_u32(kit::reg(R_S0) + TASK_EFFECT_SECOND_SLOT, kit::reg(R_V0));              \
    if (kit::reg(R_V0) != 0) {                                                            \
      psp_store_u32(kit::reg(R_V0) + TASK_SLOT_ROLE, 1);                                  \
      kit::reg(R_A0) = (RECORD);                                                          \
      KIT_CALL_NOADDR(N##2, eboot::vec3_bits_nonzero);                                    \
      if (kit::reg(R_V0) != 0) {                                                          \
        const u32 slot = psp_load_u32(kit::reg(R_S0) + TASK_EFFECT_SECOND_SLOT);          \
        psp_store_u32(slot + TASK_SLOT_TARGET, kit::reg(R_S0));                           \
        task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, (RECORD), 3);                \
      }                                                                                   \
    }                                                                                     \
  } while (0)
