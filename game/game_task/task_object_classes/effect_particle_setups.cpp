// The EffectTaskObject's particle set-ups, one per kind family: each places a starting particle
// (AttackEffectElement) about the effect from random draws of stream 1 scaled by the owner's
// size, with its angles and spin; the sequence hand-out of kind 6; and the placement of the effect
// on its owner's joint. The order of the draws is the game's. No Part gives these frames beyond
// the joint placement's: the others open a 48-byte frame with the spread vector at +0..+15, a kept
// word at +16, s0 +32 (the effect), s1 +36 (the particle), s2 +40 (the owner), ra +44. Game thread
// only (the turns use the guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/projectile_forms.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/attack_effect_element.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {


constexpr u32 FRAME = 48, SPREAD = 0, KEPT = 16, S0_SLOT = 32, S1_SLOT = 36, S2_SLOT = 40, RA_SLOT = 44;
constexpr u32 RANDOM_STREAM = 1;

constexpr u32 SEQUENCE_END = 255;
constexpr u32 SPARK_SOUND = 26;
constexpr u32 SPARK_SPIN = 91, JOINT_SPIN = 91, SPIN_SPIN = 1820;

f32 fl(u32 at) { return psp_load_float(at); }
void set_fl(u32 at, f32 v) { psp_store_float(at, v); }
u32 effect() { return reg(R_S0); }
u32 particle() { return reg(R_S1); }
u32 owner() { return reg(R_S2); }
u32 spread_at() { return kit::add(reg(R_SP), SPREAD); }
f32 owner_size(u32 axis) { return fl(owner() + GAME_ACTOR_SIZE + 4 * axis); }

// spread(n, m) of the draw in v0: (float)((draw & m) - n).
f32 spread(u32 n, u32 m) { return static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & m, n))); }

// The spread vector turned by the effect's yaw (and first by its pitch where PITCH), added to the
// particle's position (only x and z where XZ_ONLY).
void place_spread(bool pitch, bool xz_only) {
  if (pitch) projectile::rotate_x(spread_at(), projectile::radians(psp_load_u32(effect() + TASK_OBJECT_ANGLE_X)));
  projectile::rotate_y(spread_at(), projectile::radians(psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y)));
  const u32 p = particle() + ATTACK_EFFECT_ELEMENT_POSITION;
  set_fl(p, fl(p) + fl(spread_at()));
  if (!xz_only) set_fl(p + VEC4_Y, fl(p + VEC4_Y) + fl(spread_at() + 4));
  set_fl(p + VEC4_Z, fl(p + VEC4_Z) + fl(spread_at() + 8));
}

// The joint matrix M (column j at +16 j) applied to the kind's offset: M's translation + x column 0
// + y column 1 + z column 2, into AT (three floats).
void joint_point(u32 m, u32 kind, u32 at) {
  const u32 o = EFFECT_JOINT_OFFSETS + 12 * kind;
  for (u32 i = 0; i < 12; i += 4) {
    set_fl(at + i, fl(m + MATRIX4_ROW_3 + i) + fl(o) * fl(m + i) + fl(o + VEC4_Y) * fl(m + MATRIX4_ROW_1 + i) + fl(o + VEC4_Z) * fl(m + MATRIX4_ROW_2 + i));
  }
}

}  // namespace

constexpr kit::frame_layout PARTICLE_FRAME{FRAME, {{R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}, {R_RA, RA_SLOT}}};

// The spread vector's AXIS = the owner's size on it x spread(n, m) + ADD (call N).
#define PARTICLE_SPREAD(N, AXIS, NN, M, ADD)                                              \
  do {                                                                                    \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM); \
    set_fl(spread_at() + 4 * (AXIS), owner_size(AXIS) * spread((NN), (M)) + (ADD));       \
  } while (0)
// The three spreads in order x, y, z, z pushed ahead by AHEAD (calls N1..N3).
#define PARTICLE_SPREAD3(N, NN, M, AHEAD)                                        \
  do {                                                                           \
    PARTICLE_SPREAD(N##1, 0, (NN), (M), 0.0f);                                   \
    PARTICLE_SPREAD(N##2, 1, (NN), (M), 0.0f);                                   \
    PARTICLE_SPREAD(N##3, 2, (NN), (M), (AHEAD));                                \
  } while (0)

// 0x09b99a60 effect_particle_init_scatter: a0 = effect (kind 0), a1 = particle. From the effect's
// position: types 3 and 4 spread wide 2000 ahead with a size and three random angles; type 2
// spread narrower with a random spin of 20 to 40 degrees over 30 frames; type 1 only ahead, at the
// effect's height, spinning back.
KIT_ENTRIES(effect_particle_init_scatter);
KIT_BODY(effect_particle_init_scatter) {
  KIT_BEGIN(effect_particle_init_scatter);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  task_object_copy_words(particle() + ATTACK_EFFECT_ELEMENT_POSITION, effect() + TASK_OBJECT_POSITION, 4);
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 4 || psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 3) {
    PARTICLE_SPREAD3(91, 512, 1023, 2000.0f);
    place_spread(false, false);
    KIT_CALL_NOADDR(2, eboot::random_unit_fraction);
    set_fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, owner_size(0) * (freg(0) + 1.0f));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES, reg(R_V0));
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 2, reg(R_V0));
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 2) {
    PARTICLE_SPREAD3(96, 256, 511, 2000.0f);
    place_spread(false, false);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    KIT_CALL_NOADDR(8, eboot::random_unit_fraction);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4,
                  kit::trunc_w((freg(0) * 20.0f + 20.0f) / 30.0f * 65536.0f / 360.0f + 0.5f));
    if ((psp_load_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4) & 1) != 0) {
      psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, kit::neg(kit::sext16(psp_load_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4))));
    }
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 1) {
    set_fl(spread_at(), 0.0f);
    set_fl(spread_at() + 4, 0.0f);
    PARTICLE_SPREAD(9, 2, 256, 511, 0.0f);
    place_spread(false, true);
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, kit::neg(reg(R_V0) & 1023));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b99f28 effect_particle_init_spark: a0 = effect (kinds 1 and 18), a1 = particle. A type-1
// spark spread about 230 ahead (twice that for kind 18), a random bit, angle and spin direction,
// and the owner's spark sound at it. The first draw is kept at +16 across the second.
KIT_ENTRIES(effect_particle_init_spark);
KIT_BODY(effect_particle_init_spark) {
  KIT_BEGIN(effect_particle_init_spark);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  task_object_copy_words(particle() + ATTACK_EFFECT_ELEMENT_POSITION, effect() + TASK_OBJECT_POSITION, 4);
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 1) {
    PARTICLE_SPREAD(1, 0, 64, 127, 0.0f);
    PARTICLE_SPREAD(2, 1, 32, 63, 0.0f);
    PARTICLE_SPREAD(3, 2, 64, 127, 230.0f);
    if (psp_load_u8(effect() + TASK_OBJECT_KIND) == 18) set_fl(spread_at() + 8, fl(spread_at() + 8) * 2.0f);
    place_spread(false, false);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u32(reg(R_SP) + KEPT, reg(R_V0));
    psp_store_u8(particle() + ATTACK_EFFECT_ELEMENT_FLAG, reg(R_V0) & 1);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, (psp_load_u32(reg(R_SP) + KEPT) & 2) != 0 ? kit::neg(SPARK_SPIN) : SPARK_SPIN);
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(6, eboot::model_draw_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = owner();
    reg(R_A1) = SPARK_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(particle(), ATTACK_EFFECT_ELEMENT_POSITION);
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(7, actor_request_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9a170 effect_particle_init_burst: a0 = effect (kinds 4 and 17), a1 = particle, a2 = far
// flag (kept at +16). From the effect's second point: type 0 only shrinks by the owner's size
// against its kind's; types 1 to 4 spread 900 (far: 1800) ahead, turned by pitch and yaw, with a
// random angle and a spin of 15 degrees over the type's frames, speed 2.
KIT_ENTRIES(effect_particle_init_burst);
KIT_BODY(effect_particle_init_burst) {
  KIT_BEGIN(effect_particle_init_burst);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_u32(reg(R_SP) + KEPT, reg(R_A2));
  task_object_copy_words(particle() + ATTACK_EFFECT_ELEMENT_POSITION, effect() + TASK_OBJECT_SECOND_POSITION, 4);
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 0) {
    const f32 kind_size = fl(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE) +
                               ACTOR_KIND_PARAMS_REFERENCE_SIZE);
    set_fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, 1.0f - 0.1f * (owner_size(0) / kind_size));
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) <= 4) {
    set_fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, owner_size(0) * 1.5f);
    PARTICLE_SPREAD(1, 0, 128, 255, 0.0f);
    PARTICLE_SPREAD(2, 1, 128, 255, 0.0f);
    PARTICLE_SPREAD(3, 2, 128, 255, psp_load_u32(reg(R_SP) + KEPT) == 0 ? 900.0f : 1800.0f);
    place_spread(true, false);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    {
      const u32 type = psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE);
      const f32 frames = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(BURST_SPINS + 2 * type))));
      psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, kit::trunc_w(15.0f / frames * 65536.0f / 360.0f + 0.5f));
    }
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    if ((reg(R_V0) & 1) != 0) {
      psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, kit::neg(kit::sext16(psp_load_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4))));
    }
    set_fl(particle() + ATTACK_EFFECT_ELEMENT_SPEED, 2.0f);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9a4e8 effect_particle_emit_next: a0 = effect (kind 6), a1 = particle. The sequence's next
// type (255: the particle is freed and the sequence stays), its delay against the effect's timer
// and its heading: type 2 backwards alternating 8192 to one side, type 1 backwards in three lanes
// 6372 apart, each with a random 0..8191 less 4096 for type 1.
KIT_ENTRIES(effect_particle_emit_next);
KIT_BODY(effect_particle_emit_next) {
  KIT_BEGIN(effect_particle_emit_next);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  {
    const u32 i = psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_MODE);
    const u32 t = psp_load_u8(SEQUENCE_TYPES + i);
    psp_store_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE, t);
    if (t != SEQUENCE_END) {
      psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_TIMER,
                    kit::sub(kit::sext16(psp_load_u16(effect() + TASK_OBJECT_FRAME_COUNTER)),
                             psp_load_u16(SEQUENCE_DELAYS + 2 * i)));
    }
  }
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 2) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    const u32 i = psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_MODE);
    const u32 side = (i & 1) != 0 ? 0 : kit::neg(8192);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 2,
                  kit::add(kit::add(kit::add(psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y), 0x8000), side), reg(R_V0) & 0x1FFF));
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 1) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    const u32 i = psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_MODE);
    const u32 lane = kit::mul(kit::sub(i % 3, 1), 6372);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 2,
                  kit::sub(kit::add(kit::add(kit::add(psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y), 0x8000), lane),
                                    reg(R_V0) & 0x1FFF),
                           4096));
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) != SEQUENCE_END) {
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 2, psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y));
  }
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) != SEQUENCE_END) {
    psp_store_u8(effect() + ATTACK_EFFECT_OBJECT_MODE, kit::add(psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_MODE), 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9a630 effect_particle_init_at_joint: a0 = effect (kind 6), a1 = particle. The particle on
// the owner's joint of the kind at the kind's offset; types 1 and 2 go out spinning (type 2 at
// half size and 15 times that speed, type 1 at 20 times its earlier size), type 0 stays at its
// height. Sub-variant 2 makes them 2.5 times as big. Its height kept at +16 across the joint call.
KIT_ENTRIES(effect_particle_init_at_joint);
KIT_BODY(effect_particle_init_at_joint) {
  KIT_BEGIN(effect_particle_init_at_joint);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_u32(reg(R_SP) + KEPT, psp_load_u32(particle() + ATTACK_EFFECT_ELEMENT_POSITION + 4));
  reg(R_A0) = owner();
  reg(R_A1) = psp_load_u8(START_JOINTS + psp_load_u8(effect() + TASK_OBJECT_KIND));
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  joint_point(reg(R_V0), psp_load_u8(effect() + TASK_OBJECT_KIND), particle() + ATTACK_EFFECT_ELEMENT_POSITION);
  if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 2 || psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 1) {
    psp_store_u8(particle() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 1);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
    psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, JOINT_SPIN);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_u8(particle() + ATTACK_EFFECT_ELEMENT_FLAG, reg(R_V0) & 1);
    {
      const f32 f = psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_VARIANT) == 2 ? 2.5f : 1.0f;
      const u32 size = particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR;
      if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 2) {
        set_fl(size, f * 0.5f);
        set_fl(particle() + ATTACK_EFFECT_ELEMENT_SPEED, fl(size) * 15.0f);
      } else {
        set_fl(particle() + ATTACK_EFFECT_ELEMENT_SPEED, fl(size) * 20.0f);
        set_fl(size, f);
      }
    }
  } else if (psp_load_u8(particle() + ATTACK_EFFECT_ELEMENT_STATE) == 0) {
    psp_store_u8(particle() + ATTACK_EFFECT_ELEMENT_SCALE_FORM, 0);
    psp_store_u32(particle() + ATTACK_EFFECT_ELEMENT_POSITION + 4, psp_load_u32(reg(R_SP) + KEPT));
    set_fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR, 1.0f);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9a838 effect_particle_init_spin: a0 = effect (kind 9), a1 = particle. A random angle, a
// spin of 1820 either way, and a position of up to 40 times its size on each axis about the
// origin (set, not added).
KIT_ENTRIES(effect_particle_init_spin);
KIT_BODY(effect_particle_init_spin) {
  KIT_BEGIN(effect_particle_init_spin);
  KIT_FRAME_OPEN(PARTICLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
  psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
  psp_store_u16(particle() + ATTACK_EFFECT_ELEMENT_SPINS + 4, (reg(R_V0) & 1) != 0 ? kit::neg(SPIN_SPIN) : SPIN_SPIN);
  KIT_CALL_NOADDR(3, eboot::random_signed_fraction);
  set_fl(particle() + ATTACK_EFFECT_ELEMENT_POSITION,
         fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR) * (freg(0) * 40.0f));
  KIT_CALL_NOADDR(4, eboot::random_signed_fraction);
  set_fl(particle() + ATTACK_EFFECT_ELEMENT_POSITION + 4,
         fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR) * (freg(0) * 40.0f));
  KIT_CALL_NOADDR(5, eboot::random_signed_fraction);
  set_fl(particle() + ATTACK_EFFECT_ELEMENT_POSITION + 8,
         fl(particle() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR) * (freg(0) * 40.0f));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9a910 effect_attach_to_joint: a0 = effect. The effect on its owner's joint of the kind at
// the kind's offset (its w the joint's), the second point a copy; the yaw (kind 10: also the
// pitch) from the joint's z axis on the bases the set-up captured; kind 0's second point 700 x the
// owner's z size ahead along that yaw. 80-byte frame: s0 +4 the effect, s1 +8 the
// owner, ra +12.
constexpr kit::frame_layout EFFECT_ATTACH_TO_JOINT_FRAME{80, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(effect_attach_to_joint);
KIT_BODY(effect_attach_to_joint) {
  KIT_BEGIN(effect_attach_to_joint);
  KIT_FRAME_OPEN(EFFECT_ATTACH_TO_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(START_JOINTS + psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND));
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 o = reg(R_S0);
    const u32 m = reg(R_V0);
    const u32 kind = psp_load_u8(o + TASK_OBJECT_KIND);
    joint_point(m, kind, o + TASK_OBJECT_POSITION);
    psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(m + MATRIX4_ROW_3 + 4 * 3));
    task_object_copy_words(o + TASK_OBJECT_SECOND_POSITION, o + TASK_OBJECT_POSITION, 4);
    const u32 yaw = actor_angle::angle_units(actor_angle::atan2(fl(m + MATRIX4_ROW_2), fl(m + MATRIX4_ROW_2 + 4 * 2))) & 0xFFFF;
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u16(o + ATTACK_EFFECT_OBJECT_RELATIVE_YAW), yaw));
    if (kind == 10) {
      const f32 h = vec::vsqrt(fl(m + MATRIX4_ROW_2 + 4 * 2) * fl(m + MATRIX4_ROW_2 + 4 * 2) + fl(m + MATRIX4_ROW_2) * fl(m + MATRIX4_ROW_2));
      const u32 pitch = actor_angle::angle_units(actor_angle::atan2(fl(m + MATRIX4_ROW_2 + 4 * 1), h)) & 0xFFFF;
      psp_store_u32(o + TASK_OBJECT_ANGLE_X, kit::add(psp_load_u16(o + ATTACK_EFFECT_OBJECT_PITCH_CAPTURED), pitch));
    } else if (kind == 0) {
      // (0, 0, 700 x the owner's z size) turned about y by the new yaw.
      const f32 ahead = 700.0f * fl(reg(R_S1) + GAME_ACTOR_SIZE + 8);
      const f32 y = projectile::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
      const u32 p = o + TASK_OBJECT_SECOND_POSITION;
      set_fl(p, fl(p) + vec::vsin(y) * ahead);
      set_fl(p + VEC4_Y, fl(p + VEC4_Y) + 0.0f);
      set_fl(p + VEC4_Z, fl(p + VEC4_Z) + vec::vcos(y) * ahead);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
