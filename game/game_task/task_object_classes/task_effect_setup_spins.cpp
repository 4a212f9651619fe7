// TaskEffect's set-up cases that take the second draw slot and walk the elements, giving each a
// start angle and a spin: the jittered angles (after an offset by variant), the spins by speed
// (after the owner's sound 28 or a sound by variant), the forward spin, the slow spin and the
// spin at the owner's height. Each runs in task_effect_setup's frame and case context (s0 the
// effect, s1 and s3 the element count, s2 element 0, s4 the owner from the slot list) and ends in
// the set-up's finish. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_setup_context.h"

namespace game::game_task {
namespace {

using effect_setup::element;
using effect_setup::radians;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SPIN_STEP = 6554, HALVED_SPIN_STEP = 3277, SLOW_SPIN_STEP = 4369;
constexpr u32 FAR_ANGLE = 0xC000;
constexpr u32 SOUND_28 = 28, SOUND_VARIANT_1 = 39, SOUND_OTHER = 24, SOUND_HEIGHT = 55;
constexpr f32 FORWARD_STEP = 10.0f;

// The offset (x, 0 or y, z) turned by the yaw and added to the position x, y, z.
void move_by_yaw(u32 effect, f32 x, f32 y, f32 z) {
  const f32 q = radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y));
  const f32 c = vec::vcos(q), s = vec::vsin(q);
  const f32 tx = c * x + s * z, tz = c * z - s * x;
  psp_store_float(effect + TASK_OBJECT_POSITION, psp_load_float(effect + TASK_OBJECT_POSITION) + tx);
  psp_store_float(effect + TASK_OBJECT_POSITION + 4, psp_load_float(effect + TASK_OBJECT_POSITION + 4) + y);
  psp_store_float(effect + TASK_OBJECT_POSITION + 8, psp_load_float(effect + TASK_OBJECT_POSITION + 8) + tz);
}

// A turn of -1.6 to +1.5 degrees from a random value's low five bits, in 16-bit units.
u32 jitter(u32 r) {
  const f32 degrees = static_cast<f32>(kit::as_signed(kit::sub(r & 0x1F, 16))) * 0.1f;
  return kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

bool doubles(u32 kind, u32 variant) {
  return (kind == 9 && variant >= 2) || ((kind == 23 || kind == 28 || kind == 40) && variant != 0);
}
bool leveled(u32 kind) { return kind == 3 || kind == 26 || kind == 27; }

void scale_velocity(u32 effect, f32 f) {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(effect + TASK_OBJECT_VELOCITY + i, psp_load_float(effect + TASK_OBJECT_VELOCITY + i) * f);
  }
}

}  // namespace

// The owner's sound ID at the effect (calls N1, N2), T0 the request's t0.
#define SPINS_OWNER_SOUND(N, ID, T0)                                                                         \
  do {                                                                                                       \
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);                                                 \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                          \
    reg(R_A3) = reg(R_V0);                                                                                   \
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);                                                 \
    reg(R_A1) = (ID);                                                                                        \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = (T0);                                                                                        \
    reg(R_T1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                                   \
    reg(R_T2) = 1;                                                                                           \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                                              \
  } while (0)

// The spin loop at LABEL over the elements (s1 the element, s2 at it): mode 0, the counter
// four frames apart, a random start angle and the spin STEP (call N).
#define SPINS_LOOP(N, LABEL, STEP)                                                               \
  reg(R_S1) = 0;                                                                                 \
  for (;;) {                                                                                     \
    KIT_LABEL(LABEL);                                                                            \
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;                           \
    reg(R_S2) = element(reg(R_S0), reg(R_S1));                                                   \
    psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, 0);                                       \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, kit::mul(reg(R_S1), 0xFFFFFFFCu));    \
    TASK_EFFECT_RANDOM(N);                                                                             \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));                             \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, (STEP));                               \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                                          \
  }

// 0x09b7815c effect_setup_offset_by_variant: the variant's offset turned by the yaw, the second
// position copied, then the jittered angles.
KIT_BODY(effect_setup_offset_by_variant) {
  KIT_BEGIN(effect_setup_offset_by_variant);
  {
    const u32 row = VARIANT_OFFSETS + 12 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    move_by_yaw(reg(R_S0), psp_load_float(row), psp_load_float(row + 4), psp_load_float(row + 8));
  }
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  KIT_TAIL(effect_setup_jitter_angles);
  KIT_END();
}

// 0x09b78260 effect_setup_jitter_angles: the second slot, then element 0 a random angle, elements
// 1 and 2 their base steps jittered, the others at three quarters of a turn (0x09b782f4 the
// loop's head, s3 the element).
KIT_ENTRIES(effect_setup_jitter_angles, inner(0x09b782f4));
KIT_BODY(effect_setup_jitter_angles) {
  KIT_BEGIN(effect_setup_jitter_angles);
  TASK_EFFECT_SECOND_SLOT(1, JITTER_SLOT);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x09b782f4);  // one element
    if (kit::as_signed(reg(R_S3)) >= kit::as_signed(reg(R_S1))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S3));
    if (reg(R_S3) == 0) {
      TASK_EFFECT_RANDOM(3);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));
    } else if (reg(R_S3) <= 2) {
      TASK_EFFECT_RANDOM(4);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1,
                    kit::add(psp_load_u16(BASE_STEPS_1 + 2 * kit::sub(reg(R_S3), 1)), jitter(reg(R_V0))));
      TASK_EFFECT_RANDOM(5);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_2,
                    kit::add(psp_load_u16(BASE_STEPS_2 + 2 * kit::sub(reg(R_S3), 1)), jitter(reg(R_V0))));
    } else {
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, FAR_ANGLE);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78474 effect_setup_sound_28: the owner's sound 28, then the spins by speed.
KIT_BODY(effect_setup_sound_28) {
  KIT_BEGIN(effect_setup_sound_28);
  SPINS_OWNER_SOUND(1, SOUND_28, 0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  KIT_TAIL(effect_setup_speed_by_variant);
  KIT_END();
}

// 0x09b784b8 effect_setup_sound_by_variant: the variant's value, sound 39 (variant 1) or 24, then
// through 0x09b78564 (v1 = the kind) the spins by speed.
KIT_ENTRIES(effect_setup_sound_by_variant, inner(0x09b78564));
KIT_BODY(effect_setup_sound_by_variant) {
  KIT_BEGIN(effect_setup_sound_by_variant);
  psp_store_u32(reg(R_S0) + TASK_EFFECT_VARIANT_VALUE,
                psp_load_u32(VARIANT_SIZE_FACTORS + 4 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT)));
  SPINS_OWNER_SOUND(1, psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == 1 ? SOUND_VARIANT_1 : SOUND_OTHER, 0);
  KIT_LABEL(0x09b78564);
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  KIT_TAIL(effect_setup_speed_by_variant);
  KIT_END();
}

// 0x09b78568 effect_setup_speed_by_variant: v1 = kind. The velocity doubled or scaled by the level,
// the second slot, then the spin loop (0x09b78700; kind 30 spins at half the step).
KIT_ENTRIES(effect_setup_speed_by_variant, inner(0x09b78700));
KIT_BODY(effect_setup_speed_by_variant) {
  KIT_BEGIN(effect_setup_speed_by_variant);
  {
    const u32 kind = reg(R_V1);
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    const u32 level = psp_load_u8(reg(R_S0) + TASK_EFFECT_LEVEL);
    if (doubles(kind, variant)) {
      scale_velocity(reg(R_S0), 2.0f);
    } else if (leveled(kind) && level != 0) {
      scale_velocity(reg(R_S0), psp_load_float(TASK_EFFECT_SETUP_SPINS_LEVEL_FACTORS + 4 * level));
    }
  }
  TASK_EFFECT_SECOND_SLOT(1, SPEED_SLOT);
  SPINS_LOOP(3, 0x09b78700,
             psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 30 ? HALVED_SPIN_STEP : SPIN_STEP)
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78780 effect_setup_spin_forward: the second slot, the spin loop (0x09b78804), then
// 0x09b7884c: 10.0 forward along the yaw (v0 = the step), the second position kept.
KIT_ENTRIES(effect_setup_spin_forward, inner(0x09b78804), inner(0x09b7884c));
KIT_BODY(effect_setup_spin_forward) {
  KIT_BEGIN(effect_setup_spin_forward);
  TASK_EFFECT_SECOND_SLOT(1, FORWARD_SLOT);
  SPINS_LOOP(3, 0x09b78804, SPIN_STEP)
  reg(R_V0) = std::bit_cast<u32>(FORWARD_STEP);
  KIT_LABEL(0x09b7884c);  // the forward move
  move_by_yaw(reg(R_S0), 0.0f, 0.0f, std::bit_cast<f32>(reg(R_V0)));
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b788fc effect_setup_spin_slow: the second slot and the slow spin loop (0x09b78980).
KIT_ENTRIES(effect_setup_spin_slow, inner(0x09b78980));
KIT_BODY(effect_setup_spin_slow) {
  KIT_BEGIN(effect_setup_spin_slow);
  TASK_EFFECT_SECOND_SLOT(1, SLOW_SLOT);
  SPINS_LOOP(3, 0x09b78980, SLOW_SPIN_STEP)
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78a50 effect_setup_owner_height: at the slot-list owner's landing height, the owner's sound
// 55 with the variant, the second slot, then the elements (0x09b78b18): their index as the mode,
// element 5 mode 4 and counter -5, a random angle from element 1 on.
KIT_ENTRIES(effect_setup_owner_height, inner(0x09b78b18));
KIT_BODY(effect_setup_owner_height) {
  KIT_BEGIN(effect_setup_owner_height);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_POSITION + 4, psp_load_u32(reg(R_S4) + GAME_ACTOR_GROUND_HEIGHT));
  SPINS_OWNER_SOUND(1, SOUND_HEIGHT, psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT));
  TASK_EFFECT_SECOND_SLOT(3, HEIGHT_SLOT);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09b78b18);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S1));
    psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, reg(R_S1));
    if (reg(R_S1) != 0) {
      if (reg(R_S1) == 5) {
        psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, 4);
        psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, 0xFFFB);
      }
      TASK_EFFECT_RANDOM(5);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

}  // namespace game::game_task
