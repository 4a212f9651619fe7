// The class-0x0e particle effect's spawners (at a position in four forms, owned by an entity, in
// front of an entity) and its deleting destructor, which withdraws the kind-5 task point. Game
// thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/game_sub/object_classes_1/managed_object_0e.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

using namespace class0e;

constexpr u32 SPIN_KINDS_BELOW = 5, KIND_B_SPIN = 17;
constexpr u32 KIND_COMPANION_A = 0, KIND_COMPANION_B = 16, COMPANION = 8, COMPANION_C = 9;
constexpr u32 KIND_SHRUNK = 11, KIND_DOUBLE_SIZE = 2, KIND_IN_FRONT = 6;
constexpr f32 SHRINK = std::bit_cast<f32>(0x3F333333u);  // 0.7

// The 16-byte position, loaded as one VFPU quad: the source's low four bits are ignored.
void copy_position(u32 object, u32 from) {
  const u32 src = from & ~15u;
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(object + MANAGED_OBJECT_POSITION + k, psp_load_u32(src + k));
}

}  // namespace

// The spin draw: a random16 value into +58 of the object in OBJECT. N numbers the call.
#define CLASS0E_SPIN(N, OBJECT)                          \
  KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  psp_store_u16((OBJECT) + MANAGED_OBJECT0E_PHASE, reg(R_V0))

// The position spawners: a0 the position, a1 the kind, f12 the size; no owner. SPIN_17 adds
// kind 17 to the spin draws, COMPANION_B16 lets kind 16 have a companion too, COMPANION_KIND is
// that companion's kind, SHRINK_11 shrinks kind 11. 32-byte frame: s0 (object) +0, s1 (position)
// +4, s2 (kind) +8, f20 (size) +12, ra +28.
constexpr kit::frame_layout CLASS0E_POSITION_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 28}}};
#define CLASS0E_AT_POSITION(SPIN_17, COMPANION_B16, COMPANION_KIND, SHRINK_11)                        \
  KIT_FRAME_OPEN(CLASS0E_POSITION_FRAME);                                                              \
  managed_save_float(20, 12);                                                                          \
  reg(R_S1) = reg(R_A0);                                                                               \
  reg(R_S2) = reg(R_A1) & 0xFF;                                                                        \
  guest_regs.f[20] = guest_regs.f[12];                                                                 \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                                        \
  KIT_CALL_NOADDR(1, new_managed_class0e);                                                             \
  if (reg(R_V0) == 0) goto done;                                                                       \
  reg(R_S0) = reg(R_V0);                                                                               \
  reg(R_A0) = reg(R_S0);                                                                               \
  KIT_CALL_NOADDR(2, managed_object_init);                                                             \
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));                                         \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);                                                  \
  psp_store_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE, guest_regs.f[20]);                                               \
  copy_position(reg(R_S0), reg(R_S1));                                                                 \
  if (reg(R_S2) < SPIN_KINDS_BELOW || ((SPIN_17) && reg(R_S2) == KIND_B_SPIN)) {                        \
    CLASS0E_SPIN(3, reg(R_S0));                                                                        \
  }                                                                                                    \
  if (reg(R_S2) == KIND_COMPANION_A || ((COMPANION_B16) && reg(R_S2) == KIND_COMPANION_B)) {            \
    reg(R_A0) = reg(R_S1);                                                                             \
    reg(R_A1) = (COMPANION_KIND);                                                                      \
    guest_regs.f[12] = guest_regs.f[20];                                                               \
    KIT_CALL_NOADDR(4, spawn_class0e_at_position);                                                     \
  }                                                                                                    \
  if ((SHRINK_11) && reg(R_S2) == KIND_SHRUNK) {                                                       \
    psp_store_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE, psp_load_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE) * SHRINK);                  \
  }                                                                                                    \
  managed_object_append(reg(R_S0));                                                                    \
done:                                                                                                  \
  managed_restore_float(20, 12);                                                                       \
  KIT_FRAME_RETURN()

// 0x09c752d0 spawn_class0e_at_position: kinds 0 and 16 with a kind-8 companion first, kind 11 at
// 0.7 times the size.
KIT_ENTRIES(spawn_class0e_at_position);
KIT_BODY(spawn_class0e_at_position) {
  KIT_BEGIN(spawn_class0e_at_position);
  CLASS0E_AT_POSITION(false, true, COMPANION, true);
  KIT_END();
}

// 0x09c75800 spawn_class0e_at_position_b: kind 17 draws a spin too; only kind 0 has the kind-8
// companion.
KIT_ENTRIES(psp_func_09C75800);
KIT_BODY(psp_func_09C75800) {
  KIT_BEGIN(psp_func_09C75800);
  CLASS0E_AT_POSITION(true, false, COMPANION, false);
  KIT_END();
}

// 0x09c75958 spawn_class0e_at_position_c: kinds 0 and 16 with a kind-9 companion.
KIT_ENTRIES(spawn_class0e_at_position_c);
KIT_BODY(spawn_class0e_at_position_c) {
  KIT_BEGIN(spawn_class0e_at_position_c);
  CLASS0E_AT_POSITION(false, true, COMPANION_C, false);
  KIT_END();
}

// 0x09c75418 spawn_class0e_at_position_default_size: a0 the position, a1 the kind; size 2 for
// kind 2, else 1; no owner, spin or companion. 16-byte frame: s0 (object) +0, s1 (position) +4,
// s2 (kind) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS0E_AT_POSITION_DEFAULT_SIZE_FRAME{
    16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class0e_at_position_default_size);
KIT_BODY(spawn_class0e_at_position_default_size) {
  KIT_BEGIN(spawn_class0e_at_position_default_size);
  KIT_FRAME_OPEN(SPAWN_CLASS0E_AT_POSITION_DEFAULT_SIZE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0e);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE, reg(R_S2) == KIND_DOUBLE_SIZE ? 2.0f : 1.0f);
  copy_position(reg(R_S0), reg(R_S1));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c75500 spawn_class0e_at_position_owned: a0 the position, a1 the kind, a2 the entity, f12
// the size; only for an entity of the current area. 32-byte frame: s0 (object) +0, s1
// (position) +4, s2 (kind) +8, s3 (entity) +12, f20 (size) +16, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0E_AT_POSITION_OWNED_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {kit::float_reg(20), 16}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0e_at_position_owned);
KIT_BODY(spawn_class0e_at_position_owned) {
  KIT_BEGIN(spawn_class0e_at_position_owned);
  KIT_FRAME_OPEN(SPAWN_CLASS0E_AT_POSITION_OWNED_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  if (reg(R_S3) == 0) goto done;
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class0e);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S3));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE, guest_regs.f[20]);
  copy_position(reg(R_S0), reg(R_S1));
  if (reg(R_S2) < SPIN_KINDS_BELOW) {
    CLASS0E_SPIN(4, reg(R_S0));
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c75620 spawn_class0e_at_entity: a0 the entity or 0, a1 the kind, a2 the position or 0, f12
// the size. Kind 6 stands 128 in front of an entity of the current area, at its base height;
// other kinds at the position (or the origin) with the entity, if any, as owner. 32-byte frame:
// s0 (object) +0, s1 (entity) +4, s2 (kind) +8, s3 (position) +12, f20 (size) +16, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0E_AT_ENTITY_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {kit::float_reg(20), 16}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0e_at_entity);
KIT_BODY(spawn_class0e_at_entity) {
  KIT_BEGIN(spawn_class0e_at_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS0E_AT_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  if (reg(R_S2) == KIND_IN_FRONT) {
    if (reg(R_S1) == 0) goto done;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class0e);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT0E_SIZE, guest_regs.f[20]);
  if (reg(R_S2) == KIND_IN_FRONT) {
    f32 v[3];
    class0d_points::yaw_offset(reg(R_S1), 0.0f, 0.0f, 128.0f, v);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION) + v[0]);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + v[1]);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 8, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION + 8) + v[2]);
  } else if (reg(R_S3) != 0) {
    copy_position(reg(R_S0), reg(R_S3));
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c75250 managed_class0e_destroy (virtual +8): a0 the object or 0, a1 the flag (i16); a
// kind-5 object withdraws its task point from the third table; v0 = a0. 16-byte frame: s0
// (object) +0, s1 (flag) +4, ra +12.
constexpr kit::frame_layout MANAGED_CLASS0E_DESTROY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(managed_class0e_destroy);
KIT_BODY(managed_class0e_destroy) {
  KIT_BEGIN(managed_class0e_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MANAGED_CLASS0E_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, CLASS0E_VTABLE);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0E_KIND_TASK_POINT) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT0E_TASK_POINT;
    KIT_CALL_NOADDR(1, game_task::task_set3_remove);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, managed_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_object_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
