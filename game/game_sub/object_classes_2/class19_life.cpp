// The class-0x19 element groups: the two spawner entries, the set-up (the group's place on its
// owner, each element's start values and slot), the finish and the destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class16.h"
#include "game/game_sub/object_classes_2/class19.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class19;

constexpr u32 SUBTYPES = 7;

// Set-up frame (48 bytes): s0 (object) +0, s1 (element index) +4, s2 (element) +8, s3 (count)
// +12, ra +28, the state record +32.
constexpr u32 SETUP_FRAME = 48, SETUP_RECORD = 32;

u32 o() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S2); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 subtype() { return psp_load_u16(e() + CLASS19_ELEMENT_SUBTYPE); }
void set_spin(u32 angle, u32 step) {
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, angle);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, step);
}
void scale_factor_by(f32 k) { st(e() + CLASS19_ELEMENT_FACTOR, ld(e() + CLASS19_ELEMENT_FACTOR) * k); }
f32 masked(u32 v, u32 mask) { return static_cast<f32>(v & mask); }

}  // namespace

// The group at a joint of the owner and a local offset; N numbers the call.
#define C19_AT_JOINT(N, JOINT, OX, OY, OZ)                                          \
  do {                                                                              \
    reg(R_A0) = owner();                                                            \
    reg(R_A1) = (JOINT);                                                            \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                 \
    joint_point(reg(R_V0), (OX), (OY), (OZ), o() + MANAGED_OBJECT_POSITION);        \
  } while (0)

// 0x09c97e60 spawn_class19_unit_scale: a0 owner, a1 kind. The spawner with scale 1.0.
KIT_ENTRIES(spawn_class19_unit_scale);
KIT_BODY(spawn_class19_unit_scale) {
  KIT_BEGIN(spawn_class19_unit_scale);
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(spawn_class19);
  KIT_END();
}

// 0x09c97e70 spawn_class19: a0 owner or 0, a1 kind, f12 scale. Makes and links one group; v0 as
// managed_object_init left it. 32-byte frame: s0 (object) +0, s1 (owner) +4, s2 (kind) +8, ra
// +12, f20 (scale) +16.
constexpr kit::frame_layout SPAWN_CLASS19_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class19);
KIT_BODY(spawn_class19) {
  KIT_BEGIN(spawn_class19);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS19_FRAME);
  managed_save_float(20, 16);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class19);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u16(o() + MANAGED_CLASS19_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  managed_object_append(o());
done:
  managed_restore_float(20, 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c98900 class19_setup: a0 object. The kind's placement on the owner, each element's start
// values through the kind's (and subtype's) table entry, one slot of table B per element, and the
// running state.
constexpr kit::frame_layout CLASS19_SETUP_FRAME{SETUP_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(class19_setup, inner(0x09c98980), inner(0x09c98994), inner(0x09c98a08), inner(0x09c98a94),
            inner(0x09c98b3c), inner(0x09c98bb0), inner(0x09c98c1c), inner(0x09c98c20), inner(0x09c98c68),
            inner(0x09c98cb4), inner(0x09c98d00), inner(0x09c98d0c), inner(0x09c98d24), inner(0x09c98d5c),
            inner(0x09c98d9c), inner(0x09c98e08), inner(0x09c98e78), inner(0x09c98ec4), inner(0x09c98ef8),
            inner(0x09c98f5c), inner(0x09c98f68), inner(0x09c98fa0), inner(0x09c98fc8), inner(0x09c98fe0),
            inner(0x09c99028));
KIT_BODY(class19_setup) {
  KIT_BEGIN(class19_setup);
  KIT_FRAME_OPEN(CLASS19_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(o() + MANAGED_CLASS19_CELL, 0);
  psp_store_u8(o() + MANAGED_CLASS19_CURVE_CHOICE, 0);
  psp_store_u16(o() + MANAGED_CLASS19_COUNTER, 0);
  reg(R_S3) = element_count(o());
  reg(R_S2) = o() + MANAGED_CLASS19_ELEMENTS;
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) < MANAGED_CLASS19_KINDS) KIT_JUMP(psp_load_u32(CLASS19_LIFE_PLACEMENTS + 4 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  goto elements;

  KIT_LABEL(0x09c98980);  // joint 10, a random yaw first
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS19_YAW, reg(R_V0));
  KIT_LABEL(0x09c98994);  // joint 10
  C19_AT_JOINT(2, 10, 0.0f, 50.0f, 25.0f);
  goto elements;
  KIT_LABEL(0x09c98a08);  // joint 11, only with an owner
  if (owner() != 0) C19_AT_JOINT(3, 11, std::bit_cast<f32>(0xC1D33333u), std::bit_cast<f32>(0x40333333u),
                                 std::bit_cast<f32>(0x40F66666u));
  goto elements;
  KIT_LABEL(0x09c98a94);  // joint 20, a random cell and colour curve
  C19_AT_JOINT(4, 20, 0.0f, 40.0f, 0.0f);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(o() + MANAGED_CLASS19_CELL, reg(R_V0) & 3);
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(o() + MANAGED_CLASS19_CURVE_CHOICE, reg(R_V0) & 3);
  goto elements;
  KIT_LABEL(0x09c98b3c);  // joint 18
  C19_AT_JOINT(7, 18, -8.0f, 0.0f, 70.0f);
  goto elements;
  KIT_LABEL(0x09c98bb0);  // joint 20
  C19_AT_JOINT(8, 20, 0.0f, 40.0f, 0.0f);

elements:
  KIT_LABEL(0x09c98c1c);  // the element stage: the count to the loop
  reg(R_S3) = element_count(o());
  KIT_LABEL(0x09c98c20);
  if (kit::as_signed(reg(R_S3)) < 1) goto end;
  reg(R_S1) = 0;
  reg(R_S2) = o() + MANAGED_CLASS19_ELEMENTS;
element:
  KIT_LABEL(0x09c98c68);  // the common start of element s1 at s2
  psp_store_u16(e() + CLASS19_ELEMENT_AGE, 0);
  st(e() + CLASS19_ELEMENT_FACTOR, ld(o() + MANAGED_OBJECT_SIZE));
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS19_ELEMENT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  psp_store_u16(e() + CLASS19_ELEMENT_SUBTYPE, reg(R_S1));
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) < MANAGED_CLASS19_KINDS) KIT_JUMP(psp_load_u32(CLASS19_LIFE_STARTS + 4 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  goto slot;

  KIT_LABEL(0x09c98cb4);  // the age from the index's table, then the subtype's start
  psp_store_u16(e() + CLASS19_ELEMENT_AGE, kit::sub(psp_load_u16(CLASS19_LIFE_START_AGES + 2 * reg(R_S1)), 10));
  if (subtype() < SUBTYPES) KIT_JUMP(psp_load_u32(SUBTYPE_STARTS + 4 * subtype()));
  goto slot;
  KIT_LABEL(0x09c98d00);
  set_spin(0, 0);
  goto slot;
  KIT_LABEL(0x09c98d0c);
  set_spin(0, 0);
  scale_factor_by(3.0f);
  goto slot;
  KIT_LABEL(0x09c98d24);
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x3FF, 512));
  goto slot;
  KIT_LABEL(0x09c98d5c);
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0xFF, 128));
  scale_factor_by(3.0f);
  goto slot;
  KIT_LABEL(0x09c98d9c);
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x3FF, 512));
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  scale_factor_by(masked(reg(R_V0), 0x3FF) * std::bit_cast<f32>(0x399D4952u) + 0.5f);
  goto slot;
  KIT_LABEL(0x09c98e08);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, 0);
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x7FF, 1024));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  scale_factor_by(masked(reg(R_V0), 0x3FF) * std::bit_cast<f32>(0x39D1B718u) + std::bit_cast<f32>(0x3F4CCCCDu));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_RANDOM, reg(R_V0));
  goto slot;
  KIT_LABEL(0x09c98e78);
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN_STEP, kit::sub(reg(R_V0) & 0x1FF, 256));
  KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS19_ELEMENT_RANDOM, reg(R_V0));
  goto slot;
  KIT_LABEL(0x09c98ec4);
  set_spin(subtype() == 0 ? 0x2000 : 0, 0);
  goto slot;
  KIT_LABEL(0x09c98ef8);
  if (subtype() == 0 || subtype() == 1) {
    set_spin(0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set_spin(reg(R_V0), 0);
  }
  goto slot;
  KIT_LABEL(0x09c98f5c);
  set_spin(0, 0);
  goto slot;
  KIT_LABEL(0x09c98f68);
  set_spin(subtype() == 3 ? 0x4000 : 0, 0);
  goto slot;
  KIT_LABEL(0x09c98fa0);  // staggered: element i waits 5 i + 10 frames
  psp_store_u16(e() + CLASS19_ELEMENT_AGE, kit::sub(kit::neg(kit::mul(5, reg(R_S1))), 10));
  set_spin(0x2000, 0);
  goto slot;
  KIT_LABEL(0x09c98fc8);
  psp_store_u16(e() + CLASS19_ELEMENT_AGE, 0);
  set_spin(0, 0);
  for (u32 k = 0; k < 12; k += 4) st(e() + CLASS19_ELEMENT_SCALE + k, std::bit_cast<f32>(0x3E99999Au));

slot:
  KIT_LABEL(0x09c98fe0);  // the element's slot, then the next element
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS19_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(23, managed_slots_alloc);
  psp_store_u32(e() + CLASS19_ELEMENT_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(24, managed_slot_set_owner);
  }
  reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  reg(R_S2) += CLASS19_ELEMENT_SIZE;
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S3))) goto element;

end:
  KIT_LABEL(0x09c99028);  // the running state
  MANAGED_STATE_SET(25, o(), CLASS19_STATE_RUN, reg(R_SP) + SETUP_RECORD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c99f18 class19_finish: a0 object. Frees the elements' slots (the slot words keep their
// values) and kills the object. 16-byte frame: s0 (object) +0, s1 (element index) +4, ra +12.
constexpr kit::frame_layout CLASS19_FINISH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class19_finish, inner(0x09c99f58), inner(0x09c99f88));
KIT_BODY(class19_finish) {
  KIT_BEGIN(class19_finish);
  KIT_FRAME_OPEN(CLASS19_FINISH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c99f58);  // the loop step: element s1
    if (!(kit::as_signed(reg(R_S1)) < kit::as_signed(element_count(o())))) break;
    reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS19_ELEMENTS + CLASS19_ELEMENT_SIZE * reg(R_S1) + CLASS19_ELEMENT_SLOT);
    if (reg(R_A1) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x09c99f88);  // the last step
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c99fb0 class19_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class19_destroy);
KIT_BODY(class19_destroy) {
  KIT_BEGIN(class19_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS19_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
