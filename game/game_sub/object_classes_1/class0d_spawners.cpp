// The class-0x0d effect's spawners (at an entity's point in four forms, at a position in three,
// at joint 3 on the ground) and its deleting destructor. An entity spawner first lets the
// ground-effect check react to the point; when that check plays a ground effect instead, no
// object is made. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using namespace class0d;

constexpr u32 GROUND_JOINT = 3;
constexpr u32 KIND_WITH_COMPANION = 19, COMPANION_KIND = 10, SECOND_KIND = 14;
constexpr f32 COMPANION_SIZE = std::bit_cast<f32>(0x3E99999Au), SECOND_SIZE = std::bit_cast<f32>(0x3F666666u);

void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// The entity spawn sequence, in a 48-byte frame: the point P +0, s0 (object) +16, s1 (entity)
// +20, s2 (point index) +24, s3 (kind) +28, s4 (tag) +32, f20 (size) +36, the offset +40, ra +44. The spawner
// has put its arguments in s1 to s4 and f20; POSITION computes P into a0 (its v0 the ground-
// effect type), SETUP is the set-up routine, SIZE_FIRST says +60 is written before it (else after,
// as the owner's size times f20). N numbers the calls.
constexpr kit::frame_layout CLASS0D_ENTITY_SPAWN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 44}}};
#define CLASS0D_ENTITY_SPAWN_OPEN()            \
  KIT_FRAME_OPEN(CLASS0D_ENTITY_SPAWN_FRAME);  \
  managed_save_float(20, 36)

#define CLASS0D_ENTITY_SPAWN_CLOSE()  \
  managed_restore_float(20, 36);      \
  KIT_FRAME_RETURN()

#define CLASS0D_ENTITY_SPAWN(N, POSITION, SETUP, SIZE_FIRST, TAGGED)               \
  reg(R_A0) = reg(R_S1);                                                            \
  KIT_CALL_NOADDR(N##1, eboot::actor_id666_matches_record);                         \
  if ((reg(R_V0) & 0xFF) == 0) goto done;                                           \
  POSITION;                                                                         \
  reg(R_A0) = reg(R_S1);                                                            \
  reg(R_A1) = reg(R_SP);                                                            \
  reg(R_A2) = kit::sext16(reg(R_V0));                                               \
  reg(R_A3) = reg(R_S3);                                                            \
  guest_regs.f[12] = guest_regs.f[20];                                              \
  KIT_CALL_NOADDR(N##2, class0d_ground_effect_check);                               \
  if ((reg(R_V0) & 0xFF) == 1) goto done;                                           \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                     \
  KIT_CALL_NOADDR(N##3, new_managed_class0d);                                       \
  if (reg(R_V0) == 0) goto done;                                                    \
  reg(R_S0) = reg(R_V0);                                                            \
  reg(R_A0) = reg(R_S0);                                                            \
  KIT_CALL_NOADDR(N##4, managed_object_init);                                       \
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_SP));                        \
  if (SIZE_FIRST) psp_store_float(reg(R_S0) + MANAGED_OBJECT0D_SIZE, guest_regs.f[20]);            \
  reg(R_A0) = reg(R_S0);                                                            \
  reg(R_A1) = reg(R_S1);                                                            \
  reg(R_A2) = reg(R_S2);                                                            \
  reg(R_A3) = reg(R_S3);                                                            \
  KIT_CALL_NOADDR(N##5, SETUP);                                                     \
  if (!(SIZE_FIRST)) {                                                              \
    psp_store_float(reg(R_S0) + MANAGED_OBJECT0D_SIZE, psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE) * guest_regs.f[20]); \
  }                                                                                 \
  if (TAGGED) psp_store_u16(reg(R_S0) + MANAGED_OBJECT0D_SPAWN_TAG, reg(R_S4));                    \
  managed_object_append(reg(R_S0));                                                 \
done:                                                                               \
  CLASS0D_ENTITY_SPAWN_CLOSE()

// 0x09c6ef18 spawn_class0d_at_entity_unit: a0 entity, a1 point index (s16), a2 kind; size 1.0.
KIT_ENTRIES(spawn_class0d_at_entity_unit);
KIT_BODY(spawn_class0d_at_entity_unit) {
  KIT_BEGIN(spawn_class0d_at_entity_unit);
  CLASS0D_ENTITY_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S4) = 0;
  guest_regs.f[20] = 1.0f;
  CLASS0D_ENTITY_SPAWN(1, KIT_CALL_NOADDR_WITH(6, class0d_point_position, reg(R_SP), reg(R_S1), reg(R_S2), reg(R_S3), 0, 0), class0d_setup, true, false);
  KIT_END();
}

// 0x09c6f068 spawn_class0d_at_entity: a0 entity, a1 point index, a2 kind, a3 spawn tag (s16,
// also the point's ground flags), t0 offset vector or 0, f12 size.
KIT_ENTRIES(spawn_class0d_at_entity);
KIT_BODY(spawn_class0d_at_entity) {
  KIT_BEGIN(spawn_class0d_at_entity);
  CLASS0D_ENTITY_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S4) = kit::sext16(reg(R_A3));
  guest_regs.f[20] = guest_regs.f[12];
  psp_store_u32(reg(R_SP) + 40, reg(R_T0));  // the offset, kept in the frame until the point call
  CLASS0D_ENTITY_SPAWN(1, KIT_CALL_NOADDR_WITH(6, class0d_point_position, reg(R_SP), reg(R_S1), reg(R_S2), reg(R_S3), psp_load_u32(reg(R_SP) + 40), reg(R_S4)), class0d_setup, true, true);
  KIT_END();
}

// 0x09c6f220 spawn_class0d_at_entity_unit_b: a0 entity, a1 point index, a2 kind; size 1.0
// unless the owner-kind set-up replaces it.
KIT_ENTRIES(spawn_class0d_at_entity_unit_b);
KIT_BODY(spawn_class0d_at_entity_unit_b) {
  KIT_BEGIN(spawn_class0d_at_entity_unit_b);
  CLASS0D_ENTITY_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S4) = 0;
  guest_regs.f[20] = 1.0f;
  CLASS0D_ENTITY_SPAWN(1, KIT_CALL_NOADDR_WITH(6, class0d_point_position, reg(R_SP), reg(R_S1), reg(R_S2), reg(R_S3), 0, 0), class0d_setup_by_owner_kind, true, false);
  KIT_END();
}

// 0x09c6f370 spawn_class0d_at_entity_scaled: a0 entity, a1 point index, a2 kind, f12 factor;
// the point by the owner's kind and the size the owner's size times the factor.
KIT_ENTRIES(spawn_class0d_at_entity_scaled);
KIT_BODY(spawn_class0d_at_entity_scaled) {
  KIT_BEGIN(spawn_class0d_at_entity_scaled);
  CLASS0D_ENTITY_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S4) = 0;
  guest_regs.f[20] = guest_regs.f[12];
  CLASS0D_ENTITY_SPAWN(1, KIT_CALL_NOADDR_WITH(6, class0d_point_position_by_owner_kind, reg(R_SP), reg(R_S1), reg(R_S2), reg(R_S3)), class0d_setup_by_owner_kind, false, false);
  KIT_END();
}

// 0x09c6f4b8 spawn_class0d_at_position: a0 position (16 bytes), a1 kind, f12 size; no owner, no
// checks, no set-up. 32-byte frame: s0 (object) +0, s1 (position) +4, s2 (kind) +8, f20 (size)
// +12, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0D_AT_POSITION_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {kit::float_reg(20), 12}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0d_at_position);
KIT_BODY(spawn_class0d_at_position) {
  KIT_BEGIN(spawn_class0d_at_position);
  KIT_FRAME_OPEN(SPAWN_CLASS0D_AT_POSITION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0d);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S1));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT0D_SIZE, guest_regs.f[20]);
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6f590 spawn_class0d_at_position_if_matched: a0 entity, a1 position, a2 kind, f12 size; only
// for an entity of the current area. 32-byte frame: s0 (position) +0, s1 (kind) +4, f20 (size)
// +8, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0D_AT_POSITION_IF_MATCHED_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {kit::float_reg(20), 8}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0d_at_position_if_matched);
KIT_BODY(spawn_class0d_at_position_if_matched) {
  KIT_BEGIN(spawn_class0d_at_position_if_matched);
  KIT_FRAME_OPEN(SPAWN_CLASS0D_AT_POSITION_IF_MATCHED_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(2, spawn_class0d_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6f5e8 spawn_class0d_at_position_b: a0 position, a1 kind, f12 size; the position may be
// moved onto the floor first, and a ground effect played there makes no object. 32-byte frame:
// s0 (position) +0, s1 (kind) +4, f20 (size) +8, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0D_AT_POSITION_B_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {kit::float_reg(20), 8}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0d_at_position_b);
KIT_BODY(spawn_class0d_at_position_b) {
  KIT_BEGIN(spawn_class0d_at_position_b);
  KIT_FRAME_OPEN(SPAWN_CLASS0D_AT_POSITION_B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, class0d_point_ground_snap);
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = kit::sext16(reg(R_V0));
  reg(R_A3) = reg(R_S1);
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(2, class0d_ground_effect_check);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(3, spawn_class0d_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6f668 spawn_class0d_at_entity_joint3: a0 entity, a1 kind, f12 size; at joint 3 on the
// entity's ground height; kind 19 also brings a class-0x11 companion and a kind-14 effect.
// 48-byte frame: the point +0, s0 (entity) +16, s1 (kind) +20, f20 (size) +24, ra +44.
constexpr kit::frame_layout SPAWN_CLASS0D_AT_ENTITY_JOINT3_FRAME{48, {
    {R_S0, 16}, {R_S1, 20}, {kit::float_reg(20), 24}, {R_RA, 44}}};
KIT_ENTRIES(spawn_class0d_at_entity_joint3);
KIT_BODY(spawn_class0d_at_entity_joint3) {
  KIT_BEGIN(spawn_class0d_at_entity_joint3);
  KIT_FRAME_OPEN(SPAWN_CLASS0D_AT_ENTITY_JOINT3_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = GROUND_JOINT;
  KIT_CALL_NOADDR(2, eboot::character_joint_world_position);
  psp_store_float(reg(R_SP) + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S1);
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(3, spawn_class0d_at_position_b);
  if ((reg(R_S1) & 0xFF) == KIND_WITH_COMPANION) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW);
    reg(R_A2) = COMPANION_KIND;
    reg(R_A3) = 0;
    guest_regs.f[12] = COMPANION_SIZE;
    KIT_CALL_NOADDR(4, spawn_class11_at_position);
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = SECOND_KIND;
    guest_regs.f[12] = SECOND_SIZE;
    KIT_CALL_NOADDR(5, spawn_class0d_at_position_b);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c751f0 managed_class0d_destroy (virtual +8): a0 object or 0, a1 flag (i16); v0 = a0.
KIT_ENTRIES(managed_class0d_destroy);
KIT_BODY(managed_class0d_destroy) {
  KIT_BEGIN(managed_class0d_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS0D_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
