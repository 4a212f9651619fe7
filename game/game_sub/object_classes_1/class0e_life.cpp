// The class-0x0e particle effect's queueing (the particles' slots, or kind 2's single slot, by
// the current step), its release, its start and the particle set-up with its ten per-kind cases
// (a table of the overlay's data), which draw from random stream 1 in a fixed order. Game thread
// only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/managed_object_0e.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class0e;

constexpr u32 SETUP_CASE_COUNT = 18;
constexpr u32 KIND_SINGLE_SLOT = 2, KIND_AREA_RECORD = 3, KIND_PHASE_RESET = 10;
constexpr u32 QUEUE_LAYER = 7;
// The set-up's 128-byte frame: the record copy +0, f20 to f31 +20 to +64, s0 to s5 +68 to +88,
// ra +92, the constants -30, 5, 0.1 and 0.0005 at +100 to +112.
constexpr u32 SP_FRAME = 128, SP_RA = 92, SP_CONSTANTS = 100;

u32 count_of(u32 object) {
  return kit::sext16(psp_load_u16(PARTICLE_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
}
u32 particle() { return kit::reg(R_S2); }
u32 index() { return kit::reg(R_S1); }
u32 object() { return kit::reg(R_S3); }
f32 size() { return psp_load_float(object() + MANAGED_OBJECT0E_SIZE); }
f32 frame_constant(u32 k) { return psp_load_float(kit::reg(R_SP) + SP_CONSTANTS + 4 * k); }
void set16(u32 field, u32 v) { psp_store_u16(particle() + field, v); }
void setf(u32 field, f32 v) { psp_store_float(particle() + field, v); }
f32 centred(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))); }
void offset_at_object() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(particle() + PARTICLE0E_OFFSET + k, psp_load_u32(object() + MANAGED_OBJECT_POSITION + k));
}

}  // namespace

// 0x09c766e0 class0e_queue_slots (virtual +20): a0 the object. Under the particle step every
// shown particle slot goes into layer 7; under the single-slot step the base slot; under any
// other step nothing. 48-byte frame: s0 +0, s1 +4, s2 +8, ra +12, the record copies +16 and +32.
// The particle loop keeps the count in s0, the index in s1 and the cursor in s2; the base test
// has the object in s0.
constexpr kit::frame_layout CLASS0E_QUEUE_SLOTS_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0e_queue_slots, inner(0x09c76764), inner(0x09c767b4), inner(0x09c7681c), inner(0x09c76820));
KIT_BODY(class0e_queue_slots) {
  KIT_BEGIN(class0e_queue_slots);
  KIT_FRAME_OPEN(CLASS0E_QUEUE_SLOTS_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(reg(R_SP) + 16, STEP_QUEUE_PARTICLES);
  reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_STATE;
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0x09CF0000;
    goto base;
  }
  reg(R_S2) = reg(R_S0) + MANAGED_OBJECT0E_PARTICLES;
  reg(R_S0) = count_of(reg(R_S0));
  reg(R_S1) = 0;
  KIT_LABEL(0x09c76764);  // particle s1 of s0 at s2
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S0))) {
    {
      const u32 slot = psp_load_u32(reg(R_S2) + PARTICLE0E_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) {
      MANAGED_QUEUE_SLOT(2, QUEUE_LAYER, reg(R_A2));
    }
    reg(R_S1) += 1;
    reg(R_S2) += PARTICLE0E_SIZE;
  }
  goto ret;
base:
  KIT_LABEL(0x09c767b4);  // the single-slot step: s0 the object
  member_pointer_copy(reg(R_SP) + 32, STEP_QUEUE_BASE);
  reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_STATE;
  reg(R_A1) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(3, eboot::member_pointer_differs);
  if (reg(R_V0) == 0 && psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(4, QUEUE_LAYER, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS));
  }
ret:
  KIT_LABEL(0x09c7681c);  // the return address back
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c76820);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c768f8 class0e_release: a0 the object; every particle slot goes back (the words stay) and
// the object is killed, which returns kind 2's base slot. 32-byte frame: s0 (count) +12, s1
// (index) +16, s2 (cursor) +20, s3 (object) +24, ra +28.
constexpr kit::frame_layout CLASS0E_RELEASE_FRAME{32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(class0e_release, inner(0x09c76938), inner(0x09c76968));
KIT_BODY(class0e_release) {
  KIT_BEGIN(class0e_release);
  KIT_FRAME_OPEN(CLASS0E_RELEASE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_S3) + MANAGED_OBJECT0E_PARTICLES;
  reg(R_S0) = count_of(reg(R_S3));
  reg(R_S1) = 0;
  KIT_LABEL(0x09c76938);  // particle s1 of s0 at s2
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S0))) {
    if (psp_load_u32(reg(R_S2) + PARTICLE0E_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S2) + PARTICLE0E_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));
    reg(R_S2) += PARTICLE0E_SIZE;
  }
  KIT_LABEL(0x09c76968);  // the kill: s3 the object
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c76838 class0e_start: a0 the object. An object whose owner is already gone takes the
// owner-gone step; otherwise its counters are reset and kind 2 takes its single slot, the others
// their particles. 32-byte frame: the record copy +16, s0 (object) +8, ra +12.
constexpr kit::frame_layout CLASS0E_START_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0e_start);
KIT_BODY(class0e_start) {
  KIT_BEGIN(class0e_start);
  KIT_FRAME_OPEN(CLASS0E_START_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    MANAGED_STATE_SET(1, reg(R_S0), CLASS0E_LIFE_STEP_OWNER_GONE, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0E_SPAWNER_BYTE, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0E_COLOUR_INDEX, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0E_AGE, 0);
  reg(R_A0) = reg(R_S0);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == KIND_SINGLE_SLOT) {
    KIT_CALL_NOADDR(2, class0e_setup_single_slot);
  } else {
    KIT_CALL_NOADDR(3, class0e_setup_particles);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c76990 class0e_setup_particles: a0 the object. Kind 10 clears its phase, kind 3 registers
// an area record; then every particle takes a slot of table B and its kind's start values
// (table at 0x09cfa0c8); the set-up-done step is installed. 128-byte frame: the record copy +0,
// f20 to f31 +20 to +64, s0 to s5 +68 to +88, ra +92, the frame constants +100 to +112 (-30,
// 5, 0.1, 0.0005). Through the cases: s0 the count, s1 the index, s2 the particle, s3 the object,
// s5 0xFFFF and f20 to f31 the constants 0.7, 0.0008, 360, 65536, 0.375, 2, 1, 0.5, 0.001, 20,
// 0.2 and 0.
constexpr kit::frame_layout CLASS0E_SETUP_PARTICLES_FRAME{SP_FRAME, {
    {kit::float_reg(20), 20}, {kit::float_reg(21), 24}, {kit::float_reg(22), 28}, {kit::float_reg(23), 32},
    {kit::float_reg(24), 36}, {kit::float_reg(25), 40}, {kit::float_reg(26), 44}, {kit::float_reg(27), 48},
    {kit::float_reg(28), 52}, {kit::float_reg(29), 56}, {kit::float_reg(30), 60}, {kit::float_reg(31), 64},
    {R_S0, 68}, {R_S1, 72}, {R_S2, 76}, {R_S3, 80}, {R_S4, 84}, {R_S5, 88}, {R_RA, SP_RA}}};
KIT_ENTRIES(class0e_setup_particles, inner(0x09c76b1c), inner(0x09c76b80), inner(0x09c76cc8), inner(0x09c76dac),
            inner(0x09c76e2c), inner(0x09c76e8c), inner(0x09c76ea4), inner(0x09c76ed4), inner(0x09c770a8),
            inner(0x09c770c8), inner(0x09c770ec), inner(0x09c770f0), inner(0x09c770f4), inner(0x09c77108));
KIT_BODY(class0e_setup_particles) {
  KIT_BEGIN(class0e_setup_particles);
  KIT_FRAME_OPEN(CLASS0E_SETUP_PARTICLES_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = count_of(reg(R_S3));
  reg(R_S2) = reg(R_S3) + MANAGED_OBJECT0E_PARTICLES;
  if (psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT) == KIND_PHASE_RESET) {
    psp_store_u16(reg(R_S3) + MANAGED_OBJECT0E_PHASE, 0);
  } else if (psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT) == KIND_AREA_RECORD) {
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 6;
    reg(R_A3) = 16;
    reg(R_T0) = 9;
    reg(R_T1) = reg(R_S3) + MANAGED_OBJECT_POSITION;
    reg(R_T2) = 0;
    reg(R_T3) = 96;
    psp_store_u32(reg(R_SP), psp_load_u32(reg(R_S3) + MANAGED_OBJECT_ID) >> 24);
    psp_store_u32(reg(R_SP) + 4, 0);
    psp_store_u32(reg(R_SP) + 8, 0);
    KIT_CALL_NOADDR(1, eboot::area_record_alloc);
  }
  if (kit::as_signed(reg(R_S0)) <= 0) goto end;
  freg(20) = 0.7f, freg(21) = 0.0008f, freg(22) = 360.0f, freg(23) = 65536.0f, freg(24) = 0.375f, freg(25) = 2.0f;
  freg(26) = 1.0f, freg(27) = 0.5f, freg(28) = 0.001f, freg(29) = 20.0f, freg(30) = 0.2f, freg(31) = 0.0f;
  psp_store_float(reg(R_SP) + SP_CONSTANTS, -30.0f);
  psp_store_float(reg(R_SP) + SP_CONSTANTS + 4, 5.0f);
  psp_store_float(reg(R_SP) + SP_CONSTANTS + 8, 0.1f);
  psp_store_float(reg(R_SP) + SP_CONSTANTS + 12, 0.0005f);
  reg(R_S5) = 0xFFFF;
  reg(R_S1) = 0;

particle_step:
  KIT_LABEL(0x09c76b1c);  // particle s1: its slot, then the kind's case
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_OBJECT0E_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  psp_store_u32(particle() + PARTICLE0E_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, index());
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = object();
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
  }
  set16(PARTICLE0E_AGE, 0);
  set16(PARTICLE0E_FRAME, 0);
  {
    const u32 kind = psp_load_u8(object() + MANAGED_OBJECT_VARIANT);
    if (kind < SETUP_CASE_COUNT) KIT_JUMP(psp_load_u32(CLASS0E_LIFE_SETUP_CASES + 4 * kind));
  }
  goto by_index;

  KIT_LABEL(0x09c76b80);  // a flat random spread; the first particle centred
  set16(PARTICLE0E_MODE, index());
  if (index() == 0) {
    for (u32 k = 0; k < 12; k += 4) setf(PARTICLE0E_OFFSET + k, freg(31));
  } else if (index() == 1 || index() == 2) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    if ((reg(R_V0) & 1) != 0) {
      set16(PARTICLE0E_MODE, 255);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set16(PARTICLE0E_AGE, kit::sub(kit::neg(reg(R_V0) & 3), 3));
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      setf(PARTICLE0E_OFFSET, (size() * freg(30)) * centred(reg(R_V0)));
      KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      setf(PARTICLE0E_OFFSET + 4, (size() * freg(30)) * centred(reg(R_V0)));
      setf(PARTICLE0E_OFFSET + 8, freg(31));
    }
  }
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(PARTICLE0E_SPIN, reg(R_V0));
  {
    const u32 kind = psp_load_u8(object() + MANAGED_OBJECT_VARIANT);
    if (kind == 16 && index() >= 1) {
      set16(PARTICLE0E_MODE, kit::add(index(), 2));
    } else if ((kind == 11 || kind == 0) && index() >= 1) {
      set16(PARTICLE0E_MODE, kit::add(index(), 1));
    }
  }
  goto next;

  KIT_LABEL(0x09c76cc8);  // a rising column, two frames apart
  set16(PARTICLE0E_MODE, index());
  set16(PARTICLE0E_AGE, kit::sub(kit::sub(0, 3), kit::mul(2, index())));
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_OFFSET, size() * static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x1F, 16))));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_OFFSET + 4, size() * static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x1F, 16))));
  setf(PARTICLE0E_OFFSET + 8, static_cast<f32>(kit::as_signed(kit::mul(20, index()))) + freg(29));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_SCALE_FACTOR,
       (freg(27) * (static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * freg(28)) + freg(26)) * size());
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(PARTICLE0E_SPIN, reg(R_V0));
  goto next;

  KIT_LABEL(0x09c76dac);  // the first particle fixed, the others restarted
  if (index() == 0) {
    set16(PARTICLE0E_MODE, 255);
    set16(PARTICLE0E_AGE, 0);
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set16(PARTICLE0E_FRAME, reg(R_V0) & 15);
    setf(PARTICLE0E_SCALE, freg(25));
    setf(PARTICLE0E_SCALE + 4, freg(25));
    setf(PARTICLE0E_SCALE + 8, freg(26));
    setf(PARTICLE0E_ALPHA, freg(26));
    for (u32 k = 0; k < 12; k += 4) setf(PARTICLE0E_OFFSET + k, freg(31));
  } else {
    set16(PARTICLE0E_MODE, kit::sub(index(), 1));
    reg(R_A0) = object();
    reg(R_A1) = particle();
    KIT_CALL_NOADDR(14, class0e_particle_reset_a);
    set16(PARTICLE0E_AGE, kit::mul(kit::sext16(psp_load_u16(particle() + PARTICLE0E_MODE)), 0xFFFFFFFB));
  }
  setf(PARTICLE0E_SCALE_FACTOR, freg(26));
  goto next;

  KIT_LABEL(0x09c76e2c);  // start ages from a table, at the object's position
  set16(PARTICLE0E_AGE, psp_load_u16(CLASS0E_LIFE_START_AGES + 2 * index()));
  if (kit::as_signed(index()) < 3) {
    set16(PARTICLE0E_SPIN, 0);
    set16(PARTICLE0E_MODE, index());
  } else {
    KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set16(PARTICLE0E_SPIN, reg(R_V0));
    set16(PARTICLE0E_MODE, 3);
  }
  offset_at_object();
  goto next;

  KIT_LABEL(0x09c76e8c);  // at the object's position
  set16(PARTICLE0E_MODE, index());
  offset_at_object();
  goto next;

  KIT_LABEL(0x09c76ea4);  // restarted, five frames apart
  set16(PARTICLE0E_MODE, kit::sub(index(), 1));
  reg(R_A0) = object();
  reg(R_A1) = particle();
  KIT_CALL_NOADDR(16, class0e_particle_reset_b);
  set16(PARTICLE0E_AGE, kit::mul(index(), 0xFFFFFFFB));
  setf(PARTICLE0E_SCALE_FACTOR, freg(26));
  goto next;

  KIT_LABEL(0x09c76ed4);  // a swirl: a random spin and spin step, factors and a falling start
  set16(PARTICLE0E_AGE, 0xFFFA);
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(PARTICLE0E_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(PARTICLE0E_MODE, reg(R_V0) & 7);
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 mode = psp_load_u16(particle() + PARTICLE0E_MODE);
    const f32 m = (mode & 2) == 0 ? freg(24) : freg(27);
    u32 step = kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * freg(28) * m * freg(23) / freg(22) +
                            freg(27)) & 0xFFFF;
    if ((mode & 4) != 0) step = kit::neg(step);
    set16(PARTICLE0E_SPIN_STEP, step);
  }
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_SCALE_FACTOR, static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * freg(21) + freg(20));
  KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_FACTOR_B, frame_constant(3) * static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) + freg(27));
  KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_OFFSET, (size() * freg(30)) * centred(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  setf(PARTICLE0E_OFFSET + 4, (frame_constant(2) * size()) * centred(reg(R_V0)));
  setf(PARTICLE0E_OFFSET + 8, frame_constant(0) - static_cast<f32>(kit::as_signed(index())) * frame_constant(1));
  goto next;

  KIT_LABEL(0x09c770a8);  // a random spin at full alpha
  set16(PARTICLE0E_MODE, index());
  KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(PARTICLE0E_SPIN, reg(R_V0));
  setf(PARTICLE0E_ALPHA, freg(26));
  goto next;

  KIT_LABEL(0x09c770c8);  // restarted, fifteen frames apart
  reg(R_A0) = object();
  reg(R_A1) = particle();
  KIT_CALL_NOADDR(25, class0e_particle_reset_c);
  set16(PARTICLE0E_AGE, kit::mul(index(), 0xFFFFFFF1));
  setf(PARTICLE0E_SCALE_FACTOR, freg(26));
  goto next;

by_index:
  KIT_LABEL(0x09c770ec);  // the mode is the index
  set16(PARTICLE0E_MODE, index());
next:
  KIT_LABEL(0x09c770f0);  // the next particle
  reg(R_V0) = kit::add(index(), 1);
  KIT_LABEL(0x09c770f4);  // v0 the next index
  reg(R_S1) = kit::sext16(reg(R_V0));
  reg(R_S2) += PARTICLE0E_SIZE;
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S0))) goto particle_step;
end:
  KIT_LABEL(0x09c77108);  // the set-up-done step
  MANAGED_STATE_SET(26, reg(R_S3), STEP_SET_UP, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
