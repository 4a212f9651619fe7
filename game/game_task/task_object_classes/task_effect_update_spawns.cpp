// TaskEffect's kind steps of the per-frame update that move the effect and leave game_sub's sparks
// or the monster overlay's effects behind it in the current area: two drifts with spinning first
// elements and a trail by kind. Each runs in task_effect_update's frame with the update context
// (task_effect_update_context.h) and goes on to the update's tail. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task {
namespace {

using namespace effect_update;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SPIN_STEP = 910;
constexpr s32 FIRST_SPARK_AGE = 3;
constexpr u32 SPARK_A = 22, SPARK_B = 23, TRAIL_SPARK = 18;
constexpr f32 SLOW_DRIFT = 0.75f, FAST_DRIFT = 1.3f, SLOW_SIZE = 1.3f;
constexpr u32 SPARK_POINT = 352;  // the position's copy in the frame
constexpr u32 MONSTER_EFFECT = 0x09d1a298;  // the loaded monster overlay's entry +0x118

s32 age() { return s16(psp_load_u16(reg(R_S4) + EFFECT_AGE)); }
u32 frame_count() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
bool sparks_due() { return task_object_in_current_area(reg(R_S4)) && age() >= FIRST_SPARK_AGE; }

// Velocity += acceleration, then position += F x velocity; the first element's first two angles
// turn by 910.
void drift(f32 f) {
  const u32 e = reg(R_S4);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(e + TASK_OBJECT_VELOCITY + i,
                    psp_load_float(e + TASK_OBJECT_VELOCITY + i) + psp_load_float(e + TASK_OBJECT_ACCELERATION + i));
  }
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(e + TASK_OBJECT_POSITION + i,
                    psp_load_float(e + TASK_OBJECT_POSITION + i) + f * psp_load_float(e + TASK_OBJECT_VELOCITY + i));
  }
  for (u32 a : {TASK_OBJECT_ELEMENT_ANGLE_1, TASK_OBJECT_ELEMENT_ANGLE_2}) {
    psp_store_u16(reg(R_S7) + a, kit::add(psp_load_u16(reg(R_S7) + a), SPIN_STEP));
  }
}

}  // namespace

// spawn_class11_with_params (call N) at AT: CODE, the owner's kind, the yaw, BYTE, SIZE.
#define SPAWN_SPARK(N, AT, CODE, BYTE, SIZE)                                                         \
  do {                                                                                              \
    reg(R_A0) = (AT);                                                                               \
    reg(R_A1) = (CODE);                                                                             \
    reg(R_A2) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);    \
    reg(R_A3) = psp_load_u32(reg(R_S4) + EFFECT_YAW) & 0xFFFF;                                     \
    reg(R_T0) = (BYTE);                                                                             \
    guest_regs.f[12] = (SIZE);                                                                      \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position_c);                                      \
  } while (0)

// The two sparks of a drift at a copy of the position (calls N1, N2): spark 22 when DUE, spark 23
// every fourth frame, both of SIZE.
#define DRIFT_SPARKS(N, DUE, SIZE)                                                                 \
  do {                                                                                             \
    if (DUE) {                                                                                     \
      task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);      \
      SPAWN_SPARK(N##1, sp(SPARK_POINT), SPARK_A, 0, (SIZE));                                      \
    }                                                                                              \
    if (frame_count() % 4 == 0) {                                                                  \
      task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);      \
      SPAWN_SPARK(N##2, sp(SPARK_POINT), SPARK_B, 0, (SIZE));                                      \
    }                                                                                              \
  } while (0)

// 0x09b79b78 effect_case_drift_sparks: a slow drift, spark 22 every sixth frame.
KIT_BODY(effect_case_drift_sparks) {
  KIT_BEGIN(effect_case_drift_sparks);
  drift(SLOW_DRIFT);
  if (sparks_due()) DRIFT_SPARKS(1, frame_count() % 6 == 0, SLOW_SIZE);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b79cc4 effect_case_drift_sparks_fast: a fast drift, spark 22 every second frame, a size
// of 1.2 for kind 38.
KIT_BODY(effect_case_drift_sparks_fast) {
  KIT_BEGIN(effect_case_drift_sparks_fast);
  drift(FAST_DRIFT);
  if (sparks_due()) {
    DRIFT_SPARKS(1, frame_count() % 2 == 0,
                 psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 38 ? 1.0f * std::bit_cast<f32>(0x3F99999Au) : 1.0f);
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b79e40 effect_case_spawn_trail: flight; from age 3 in the current area kinds 28 and 40 ask
// the monster overlay for an effect at a jittered point each frame, kinds 2, 3, 13, 25, 26, 27
// drop spark 18 on odd ages.
KIT_BODY(effect_case_spawn_trail) {
  KIT_BEGIN(effect_case_spawn_trail);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, task_object_integrate);
  if (!sparks_due()) KIT_TAIL(effect_update_tail);
  if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 28 || psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 40) {
    task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::random16);
    psp_store_float(sp(SPARK_POINT), psp_load_float(sp(SPARK_POINT)) + (static_cast<f32>((reg(R_V0) & 0xFFFF) % 60) - 30.0f));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::random16);
    psp_store_float(sp(SPARK_POINT) + 4,
                    psp_load_float(sp(SPARK_POINT) + 4) + (static_cast<f32>((reg(R_V0) & 0xFFFF) % 60) - 30.0f));
    reg(R_A0) = sp(SPARK_POINT);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(reg(R_S4) + EFFECT_PITCH) & 0xFFFF;
    reg(R_A3) = psp_load_u32(reg(R_S4) + EFFECT_YAW) & 0xFFFF;
    guest_regs.f[12] = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 28 ? 1.5f * std::bit_cast<f32>(0x3FE66666u) : 1.5f;
    KIT_CALL_TO_NOADDR(4, MONSTER_EFFECT);
    KIT_TAIL(effect_update_tail);
  }
  if ((static_cast<u32>(age()) & 1) != 0) {
    const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
    f32 size = 0.0f;
    u32 extra = 0;
    if (k == 27) size = std::bit_cast<f32>(0x3FE66666u);
    if (k == 26) size = 1.5f;
    if (k == 25) {
      size = std::bit_cast<f32>(0x3F8CCCCDu);
      extra = 1;
    }
    if (k == 13) size = 2.0f;
    if (k == 3 || k == 2) size = 1.0f;
    if (size != 0.0f) SPAWN_SPARK(5, kit::add(reg(R_S4), TASK_OBJECT_POSITION), TRAIL_SPARK, extra, size);
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

}  // namespace game::game_task
