// Body forms and angle helpers that the two player projectile classes (ShotProjectile,
// ThrownProjectile) share: their destructor that gives back the object's TaskSlot, the finish
// that ends the object and gives the slot back, the draw queueing of the slot in render layer 5,
// and the 16-bit angle conversions. Include after the kit headers in a source of namespace
// game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task::projectile {

// Radians to the 16-bit angle: the low 16 bits of trunc(r x 65536 / 2 pi + 0.5).
inline u32 angle16(f32 r) { return kit::trunc_w(r * 65536.0f / actor_angle::TWO_PI + 0.5f) & 0xFFFF; }
// An angle word to radians, read as a signed word: x 360 / 65536 / 360 x 2 pi, rounded at each
// step.
inline f32 radians(u32 word) {
  return static_cast<f32>(kit::as_signed(word)) * 360.0f / 65536.0f / 360.0f * actor_angle::TWO_PI;
}

// The vector at V (three floats) turned about X by A radians: y' = y cos - z sin, z' = y sin + z
// cos; and about Y: x' = x cos + z sin, z' = z cos - x sin (the VFPU's sine and cosine).
inline void rotate_x(u32 v, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 y = psp_load_float(v + VEC4_Y), z = psp_load_float(v + VEC4_Z);
  psp_store_float(v + VEC4_Y, y * c - z * s);
  psp_store_float(v + VEC4_Z, y * s + z * c);
}
inline void rotate_y(u32 v, f32 a) {
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 x = psp_load_float(v), z = psp_load_float(v + VEC4_Z);
  psp_store_float(v, x * c + z * s);
  psp_store_float(v + VEC4_Z, z * c - x * s);
}

// The slot of the object at its position and queued again on the next draw walk.
inline void slot_follow(u32 object) {
  const u32 slot = psp_load_u32(object + TASK_OBJECT_DRAW_ENTRY);
  if (slot == 0) return;
  task_object_copy_words(slot + TASK_SLOT_POSITION, object + TASK_OBJECT_POSITION, 4);
  psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
}

}  // namespace game::game_task::projectile

// The finish: inactive, the state RECORD when set, the slot given back and cleared.
#define PROJECTILE_FINISH(F, RECORD)                                          \
  KIT_ENTRIES(F);                                                             \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);                  \
    TASK_OBJECT_STATE_IF_SET(1, (RECORD));                                    \
    if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {         \
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                 \
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY); \
      KIT_CALL_NOADDR(2, task_slot_free);                                     \
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);              \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// The draw queueing: a slot not marked queued goes into render layer 5 at its point, marked when
// the flag byte is 0; then the base's empty version with the object and the flag.
#define PROJECTILE_QUEUE_DRAW(F)                                                                            \
  KIT_ENTRIES(F);                                                                                           \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                                                               \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                        \
    kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;                                                                 \
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);                                 \
    if (kit::reg(R_A2) != 0 && (psp_load_u32(kit::reg(R_A2) + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) { \
      kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                                     \
      kit::reg(R_A1) = 5;                                                                                   \
      kit::reg(R_A3) = kit::add(kit::reg(R_A2), TASK_SLOT_POSITION);                                        \
      kit::reg(R_T0) = 0;                                                                                   \
      KIT_CALL_NOADDR(1, eboot::render_layer_insert);                                                       \
      if (kit::reg(R_S1) == 0) {                                                                            \
        const u32 slot = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);                             \
        psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);  \
      }                                                                                                     \
    }                                                                                                       \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                        \
    kit::reg(R_A1) = kit::reg(R_S1);                                                                        \
    kit::restore(R_S0, 0);                                                                                  \
    kit::restore(R_S1, 4);                                                                                  \
    kit::restore(R_RA, 12);                                                                                 \
    kit::frame_close(16);                                                                                   \
    KIT_TAIL(task_object_noop);                                                                             \
    KIT_END();                                                                                              \
  }

// A TaskSlot for the object in s0 (0 when none is free); without one the base's default state,
// with one the draw handler DRAW_RECORD when it is set (calls N1..N3).
#define PROJECTILE_TAKE_SLOT(N, DRAW_RECORD)                                          \
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                             \
  KIT_CALL_NOADDR(N##1, task_slot_alloc);                                             \
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, kit::reg(R_V0));             \
  if (kit::reg(R_V0) == 0) {                                                          \
    kit::reg(R_A0) = kit::reg(R_S0);                                                  \
    KIT_CALL_NOADDR(N##2, task_object_clear_state);                                   \
  } else {                                                                            \
    kit::reg(R_A0) = (DRAW_RECORD);                                                   \
    KIT_CALL_NOADDR(N##3, eboot::vec3_bits_nonzero);                                  \
    if (kit::reg(R_V0) != 0) {                                                        \
      const u32 slot = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);         \
      psp_store_u32(slot + TASK_SLOT_TARGET, kit::reg(R_S0));                         \
      ::game::game_task::task_forms::copy_record(slot + TASK_SLOT_DRAW_RECORD, (DRAW_RECORD)); \
    }                                                                                 \
  }
