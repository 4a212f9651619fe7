// TaskEffect's kind steps of the per-frame update that move the effect and leave game_sub's sparks
// or the monster overlay's effects behind it in the current area: a slowing flight with a trail
// and passing sounds, two drifts with spinning first elements and a trail by kind. Each runs in task_effect_update's frame with the update context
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
constexpr s32 BURST_SLOW_START = 30;
constexpr f32 CROSSING_HEIGHT = 3000.0f;
constexpr u32 CROSSING_SOUND = 66, CROSSING_PARAMETER = 8, PASS_SOUND = 58, PASS_SOUND_12 = 59, PASS_PARAMETER = 17;

s32 age() { return s16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER)); }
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

// The owner's sound ID with the parameter P (calls N1, N2).
#define SPAWN_OWNER_SOUND(N, ID, P)                                                                         \
  do {                                                                                                      \
    reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);                                                \
    KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                                       \
    reg(R_A3) = reg(R_V0);                                                                                  \
    reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);                                                \
    reg(R_A1) = (ID);                                                                                       \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = 0;                                                                                          \
    reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);                                                  \
    reg(R_T2) = (P);                                                                                        \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                                             \
  } while (0)

// 0x09b795d4 effect_case_trail_sounds: flight slowing after its start (30 frames for kinds 0 and
// 11, else the lifetime), in the current area a trail while young, kind 12's sound on passing
// down through 3000, and every fifth frame a passing sound, receding when it flies away from the
// own player.
KIT_BODY(effect_case_trail_sounds) {
  KIT_BEGIN(effect_case_trail_sounds);
  {
    const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
    const s32 start = k == 0 || k == 11 ? BURST_SLOW_START : kit::as_signed(reg(R_FP));
    if (start < age()) {
      const f32 f = 1.0f / static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(age()), static_cast<u32>(start))));
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(reg(R_S4) + TASK_OBJECT_VELOCITY + i, psp_load_float(reg(R_S4) + TASK_OBJECT_VELOCITY + i) * f);
      }
    }
  }
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, task_object_integrate);
  if (!task_object_in_current_area(reg(R_S4))) KIT_TAIL(effect_update_tail);
  if (age() < kit::as_signed(kit::sub(reg(R_FP), 5))) {
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
    reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
    reg(R_A3) = age() % 3 == 1 && age() != 1 ? 2 : 0;
    reg(R_T0) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(2, game_sub::spawn_class11_counted_at_position);
  }
  if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 12 &&
      psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4) >= CROSSING_HEIGHT &&
      psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 4) < CROSSING_HEIGHT) {
    SPAWN_OWNER_SOUND(3, CROSSING_SOUND, CROSSING_PARAMETER);
  }
  if (age() % 5 == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = kit::add(reg(R_S4), TASK_OBJECT_VELOCITY);
    reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    KIT_CALL_NOADDR(4, eboot::player_bearing_cosine);
    guest_regs.f[12] = guest_regs.f[0];
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(5, eboot::sound_param_curve_flag_set);
    SPAWN_OWNER_SOUND(6, psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 12 ? PASS_SOUND_12 : PASS_SOUND, PASS_PARAMETER);
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// spawn_class11_with_params (call N) at AT: CODE, the owner's kind, the yaw, BYTE, SIZE.
#define SPAWN_SPARK(N, AT, CODE, BYTE, SIZE)                                                         \
  do {                                                                                              \
    reg(R_A0) = (AT);                                                                               \
    reg(R_A1) = (CODE);                                                                             \
    reg(R_A2) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);    \
    reg(R_A3) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;                                     \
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
    reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
    reg(R_A3) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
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
