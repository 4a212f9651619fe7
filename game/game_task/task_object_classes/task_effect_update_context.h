// What TaskEffect's per-frame update and its cases share: the 960-byte frame of the routine's head
// (its saves, the owner and slot-actor words, the ground height the cases leave for the
// placement), the update context in the callee-saved registers (s4 the effect, s3 the element,
// s7 the first element, s0 the element index, s6 the element count, s1 the track index, s5 its
// step, s2 the element time limit, fp the lifetime limit), the ending handler install and the
// ways on to the placement and the return (gotos of the update's one body). Include after the kit
// headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"

namespace game::game_task::effect_update {

// ra +108, fp +104, s7..s0 +100..+72, f31..f20 +68..+24; the element steps' factor +112, the
// last-frame flag +116, the owner +120, the slot actor +124; +128 the handler record's copy;
// +336.. and +352.. the cases' points; +956 the ground height.
constexpr u32 FRAME = 960, RA_SLOT = 108, FP_SLOT = 104, S0_SLOT = 72, F20_SLOT = 24;
constexpr u32 FACTOR_SLOT = 112, LAST_FRAME_SLOT = 116, OWNER_SLOT = 120, SLOT_ACTOR_SLOT = 124;
constexpr u32 RECORD_COPY = 128, PROBE_POINT = 336, CONTACT_POINT = 352, GROUND_SLOT = 956;

inline u32 sp(u32 offset) { return kit::add(kit::reg(R_SP), offset); }
inline s32 s16(u32 v) { return kit::as_signed(kit::sext16(v)); }

}  // namespace game::game_task::effect_update

// Ending: the handler record at RECORD (call N) copied to the frame and installed on the effect in
// s4 when any of its words is set.
#define EFFECT_UPDATE_INSTALL(N, RECORD)                                                                      \
  do {                                                                                                        \
    for (u32 kit_w = 0; kit_w < 12; kit_w += 4) {                                                             \
      psp_store_u32(::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY) + kit_w, \
                    psp_load_u32((RECORD) + kit_w));                                                          \
    }                                                                                                         \
    kit::reg(R_A0) = ::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY);    \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                             \
    if (kit::reg(R_V0) != 0) {                                                                                \
      for (u32 kit_w = 0; kit_w < 12; kit_w += 4) {                                                           \
        psp_store_u32(kit::reg(R_S4) + TASK_OBJECT_STATE + kit_w,                                             \
                      psp_load_u32(::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY) + kit_w)); \
      }                                                                                                       \
    }                                                                                                         \
  } while (0)

// The settle step: record byte and state byte cleared, then the handler record (call N).
#define EFFECT_UPDATE_SETTLE(N, RECORD)                                                  \
  do {                                                                                   \
    psp_store_u8(kit::reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);                         \
    psp_store_u8(kit::reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);                            \
    EFFECT_UPDATE_INSTALL(N, RECORD);                                                    \
  } while (0)

// On to the draw-node placement, which returns from the update.
#define EFFECT_UPDATE_PLACE() goto task_effect_place_models
// Out of the update at once: ra reloaded, the head's registers and frame restored.
#define EFFECT_UPDATE_RETURN()                                   \
  do {                                                           \
    kit::restore(R_RA, ::game::game_task::effect_update::RA_SLOT); \
    goto task_effect_update_return;                              \
  } while (0)
