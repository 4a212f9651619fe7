// What TaskEffect's update cases that meet the ground share: the effect's height and the frame's
// ground slot and contact point, the ground probe, the impact call, the splash steps on a floor
// polygon and the tracked ground probe. Include after task_effect_update_context.h in a source of
// namespace game::game_task with `reg` in scope. Game thread only.
#pragma once

#include <bit>

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task::effect_update {

constexpr f32 SPLASH_LOW = 10.0f, SPLASH_STEP = 5.0f, SPLASH_SIZE = 7.5f, AFTER_SPLASH_DROP = 100.0f;
constexpr u32 SPLASH_LOW_CODE = 4, SPLASH_HIGH_CODE = 5, SPLASH_SETTLE_FRAMES = 4;
constexpr u32 SPLASH_BANK = 1, SPLASH_SOUND = 118, SPLASH_T0 = 160, SPLASH_T3 = 14;
constexpr f32 REPROBE_DROP = 500.0f;
constexpr u32 MODE_GROUND = 0, MODE_OWN_POSITION = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

inline f32 y() { return psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION + 4); }
inline f32 ground() { return psp_load_float(sp(GROUND_SLOT)); }
inline u32 contact() { return sp(CONTACT_POINT); }
// The contact point (x, H, z) in the frame.
inline void contact_at(f32 h) {
  psp_store_float(contact(), psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION));
  psp_store_float(contact() + 4, h);
  psp_store_float(contact() + 8, psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION + 8));
}
// An angle word (signed) in radians.
inline f32 radians(u32 w) { return ((static_cast<f32>(kit::as_signed(w)) * 360.0f / 65536.0f) / 360.0f) * TWO_PI; }
inline s32 age() { return s16(psp_load_u16(kit::reg(R_S4) + TASK_OBJECT_FRAME_COUNTER)); }
inline bool in_area() { return task_object_in_current_area(kit::reg(R_S4)); }
inline u32 owner() { return psp_load_u32(kit::reg(R_S4) + TASK_OBJECT_OWNER); }
inline u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }


}  // namespace game::game_task::effect_update

// collision_probe_a under the point at P (call N) into the frame's ground slot.
#define LANDING_PROBE(N, P)                                  \
  do {                                                       \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);             \
    reg(R_A1) = (P);                                         \
    reg(R_A2) = 0;                                           \
    KIT_CALL_NOADDR(N, game_sub::collision_probe_a);         \
    psp_store_float(sp(GROUND_SLOT), guest_regs.f[0]);       \
  } while (0)

// task_effect_impact (call N) in MODE at the point P.
#define LANDING_IMPACT(N, MODE, P)             \
  do {                                         \
    reg(R_A0) = reg(R_S4);                     \
    reg(R_A1) = (MODE);                        \
    reg(R_A2) = (P);                           \
    KIT_CALL_NOADDR(N, task_effect_impact);    \
  } while (0)

// The splash steps (calls N1..N5) with the settle record RECORD after them: on the first floor
// polygon at or above the effect, two splashes and the splash sound there; later frames count up
// to the settle step. Falls through only while there was no splash and no floor polygon.
#define SPLASH_STEPS(N, RECORD)                                                                       \
  do {                                                                                                \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_SELECTOR) != 0) {                                              \
      psp_store_float(sp(GROUND_SLOT), y() - AFTER_SPLASH_DROP);                                      \
      psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, kit::add(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER), 1)); \
      if (s16(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER)) < static_cast<s32>(SPLASH_SETTLE_FRAMES)) EFFECT_UPDATE_PLACE(); \
      EFFECT_UPDATE_SETTLE(N##1, RECORD);                                                             \
      EFFECT_UPDATE_PLACE();                                                                          \
    }                                                                                                 \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                                                      \
    reg(R_A1) = sp(GROUND_SLOT);                                                                      \
    reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);                                            \
    KIT_CALL_NOADDR(N##2, game_sub::collision_floor_height_at);                                       \
    if (reg(R_V0) != 0 && ground() >= y()) {                                                          \
      task_object_copy_words(contact(), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);               \
      psp_store_float(contact() + 4, ground() + SPLASH_LOW);                                          \
      SPLASH_SPAWN(N##3, SPLASH_LOW_CODE);                                                            \
      psp_store_float(contact() + 4, psp_load_float(contact() + 4) + SPLASH_STEP);                    \
      SPLASH_SPAWN(N##4, SPLASH_HIGH_CODE);                                                           \
      for (u32 kit_w = 0; kit_w < 12; kit_w += 4) psp_store_u32(sp(kit_w), 0);                        \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                    \
      reg(R_A1) = SPLASH_BANK;                                                                        \
      reg(R_A2) = SPLASH_SOUND;                                                                       \
      reg(R_A3) = 0;                                                                                  \
      reg(R_T0) = SPLASH_T0;                                                                          \
      reg(R_T1) = psp_load_u8(reg(R_S4) + TASK_OBJECT_CLASS_CODE);                                    \
      reg(R_T2) = contact();                                                                          \
      reg(R_T3) = SPLASH_T3;                                                                          \
      KIT_CALL_NOADDR(N##5, eboot::sound_effect_request_at);                                          \
      psp_store_float(sp(GROUND_SLOT), y() - AFTER_SPLASH_DROP);                                      \
      psp_store_u8(reg(R_S4) + TASK_EFFECT_SELECTOR, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_SELECTOR), 1)); \
      EFFECT_UPDATE_PLACE();                                                                          \
    }                                                                                                 \
  } while (0)
#define SPLASH_SPAWN(N, CODE)                                 \
  do {                                                        \
    reg(R_A0) = contact();                                    \
    reg(R_A1) = (CODE);                                       \
    reg(R_A2) = 0;                                            \
    reg(R_A3) = 0;                                            \
    guest_regs.f[12] = SPLASH_SIZE;                           \
    KIT_CALL_NOADDR(N, game_sub::spawn_class08_at_position);  \
  } while (0)

// The tracked ground probe (calls N1, N2): probed again from the remembered height when the
// ground fell away by 500 or more; the result in the ground slot.
#define TRACKED_PROBE(N)                                                                       \
  do {                                                                                         \
    LANDING_PROBE(N##1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));                            \
    if (ground() <= psp_load_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT) - REPROBE_DROP) {    \
      task_object_copy_words(sp(PROBE_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 3);   \
      psp_store_float(sp(PROBE_POINT) + 4, psp_load_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT)); \
      LANDING_PROBE(N##2, sp(PROBE_POINT));                                                    \
    }                                                                                          \
  } while (0)

